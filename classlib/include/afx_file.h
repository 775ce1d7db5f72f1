// Files: CFile over a platform file handle, CMemFile over memory and
// CMirrorFile, which writes beside its target and replaces the target only
// when it is closed successfully.
#pragma once

#include "afx_except.h"
#include "afx_time.h"

struct CFileStatus
{
    CTime m_ctime;        // creation time
    CTime m_mtime;        // last write time
    CTime m_atime;        // last access time
    ULONGLONG m_size;     // bytes
    BYTE m_attribute;     // CFile::Attribute bits
    char m_szFullName[MAX_PATH];
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000
    };

    enum Attribute
    {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };

    enum SeekPosition
    {
        begin = 0x0,
        current = 0x1,
        end = 0x2
    };

    static const HANDLE hFileNull;

    CFile();
    explicit CFile(HANDLE hFile);
    // Opens the file or raises CFileException.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    // Closes an open file; errors are not reported from the destructor.
    ~CFile() override;

    // FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin();
    ULONGLONG SeekToEnd();
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;

    // Bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes everything or raises CFileException (diskFull when short).
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();

    // Raises CFileException when closing fails.
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCSTR lpszNewName);

    BOOL GetStatus(CFileStatus& rStatus) const;
    // FALSE when the file does not exist.
    static BOOL PASCAL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    static void PASCAL Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static void PASCAL Remove(LPCSTR lpszFileName);

    operator HANDLE() const { return m_hFile; }

    HANDLE m_hFile;

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// A file in memory: either over caller's bytes (fixed size unless nGrowBytes
// is given) or growing in steps of nGrowBytes.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the memory to the caller (who frees it with free() when the file
    // allocated it) and empties the file.
    BYTE* Detach();

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    // Raises CMemoryException when a fixed file would have to grow.
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

protected:
    // Where the bytes live; CSharedFile keeps them in global memory.
    virtual BYTE* Alloc(SIZE_T nBytes);
    // Null when the block cannot grow (the old one stays valid).
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);

    void GrowFile(SIZE_T dwNewLen);
    // Releases the buffer (when the file owns it) and empties the file.
    void FreeBuffer();

    UINT m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};

// A memory file in global memory, for the clipboard and for data objects.
class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Hands the memory block (unlocked, at least as long as the file) to
    // the caller and empties the file.
    HGLOBAL Detach();
    // Takes over hGlobalMemory, whose whole size is the file's contents;
    // without bAllowGrow writing past its end fails.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};

// Opened with modeCreate, it writes to a temporary file in the target's
// folder; Close moves that file over the target, Abort (or destruction
// without Close) deletes it and leaves the target as it was. An existing
// target that is read-only (access denied), or that CFile refuses to open
// with the same flags (held by another program), is refused before any
// temporary file is made. Without modeCreate, or when no temporary file can
// be made there, it opens the target itself like CFile.
class CMirrorFile : public CFile
{
    DECLARE_DYNAMIC(CMirrorFile)
public:
    CMirrorFile() = default;
    ~CMirrorFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    // Raises CFileException when the data cannot be completed or the target
    // cannot be replaced; the target then keeps its old contents.
    void Close() override;
    void Abort() override;

protected:
    CString m_strMirrorName;
};
