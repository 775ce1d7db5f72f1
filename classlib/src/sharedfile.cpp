/*
 * Keeps the contents of a memory file in a global memory block, so that the data can be handed
 * over as a handle. Alloc, Realloc and Free supply the base class with its buffer; they work on
 * m_hGlobalMemory, which stays locked while the file uses it, and the latter two ignore the
 * pointer they are given. Detach passes the block to the caller, and SetHandle replaces the
 * current buffer with a block from outside.
 */
#include "afx_file.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // The base's destructor could no longer reach this class's Free.
    FreeBuffer();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == NULL)
        return NULL;
    BYTE* lpMem = static_cast<BYTE*>(::GlobalLock(hMem));
    if (lpMem == NULL) {
        ::GlobalFree(hMem);
        return NULL;
    }
    m_hGlobalMemory = hMem;
    return lpMem;
}

BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes)
{
    // Growth is refused for a block adopted with bAllowGrow FALSE, and when there is no block to
    // resize.
    if (!m_bAllowGrow || m_hGlobalMemory == NULL)
        return NULL;
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE | (m_nAllocFlags & GMEM_ZEROINIT));
    // A failed resize leaves the old block valid, so it is locked again and remains the file's
    // buffer.
    if (hNew == NULL) {
        ::GlobalLock(m_hGlobalMemory);
        return NULL;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(::GlobalLock(hNew));
}

void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory == NULL)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = NULL;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != NULL)
        ::GlobalUnlock(hMem);
    // Clearing the handle and the buffer fields makes the file empty and keeps the destructor from
    // freeing a block that now belongs to the caller.
    m_hGlobalMemory = NULL;
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    FreeBuffer();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    // The whole block counts as file content. GlobalSize may be larger than the size once
    // requested, so the length can include bytes after the real data.
    m_nBufferSize = m_nFileSize = m_lpBuffer != NULL ? ::GlobalSize(hGlobalMemory) : 0;
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    // From here on the file owns the adopted block, and the caller must not free it.
    m_bAutoDelete = TRUE;
}
