/*
 * Locks the CF_TEXT block of a data object or of the system clipboard and exposes it in place.
 * Both sources end in Lock, which also finds the length, and m_pText, m_medium and m_bOpen record
 * what the destructor has to give back. When no text can be locked, m_pText stays NULL and the
 * length 0.
 */
#include "KRXEditClipboardText.h"

#include "KRXEditByteScan.h"

#include <algorithm>
#include <climits>

KRXEditClipboardText::KRXEditClipboardText(COleDataObject* pData, UINT nColumnFormat)
    : m_medium(), m_bOpen(FALSE), m_hBlock(NULL), m_pText(NULL), m_nLength(0), m_bColumn(FALSE)
{
    ReadDataObject(pData, nColumnFormat);
}

KRXEditClipboardText::KRXEditClipboardText(HWND hWnd, UINT nColumnFormat)
    : m_medium(), m_bOpen(FALSE), m_hBlock(NULL), m_pText(NULL), m_nLength(0), m_bColumn(FALSE)
{
    if (COleDataSource::GetClipboardOwner()) {
        if (m_clipboardData.AttachClipboard())
            ReadDataObject(&m_clipboardData, nColumnFormat);
        return;
    }
    m_bOpen = ::OpenClipboard(hWnd);
    if (!m_bOpen)
        return;
    Lock(::GetClipboardData(CF_TEXT));
    if (m_pText)
        m_bColumn = ::IsClipboardFormatAvailable(nColumnFormat);
}

KRXEditClipboardText::~KRXEditClipboardText()
{
    // The block is unlocked first, since releasing the medium or closing the clipboard may end its
    // life. A block from GetClipboardData belongs to the clipboard and is not freed here.
    if (m_pText)
        ::GlobalUnlock(m_hBlock);
    if (m_medium.tymed != TYMED_NULL)
        ::ReleaseStgMedium(&m_medium);
    if (m_bOpen)
        ::CloseClipboard();
}

void KRXEditClipboardText::ReadDataObject(COleDataObject* pData, UINT nColumnFormat)
{
    FORMATETC format = {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (!pData->GetData(CF_TEXT, &m_medium, &format)) {
        // Tells the destructor that there is no medium to release.
        m_medium.tymed = TYMED_NULL;
        return;
    }
    if (m_medium.tymed == TYMED_HGLOBAL)
        Lock(m_medium.hGlobal);
    if (m_pText)
        m_bColumn = pData->IsDataAvailable(static_cast<CLIPFORMAT>(nColumnFormat));
}

void KRXEditClipboardText::Lock(HGLOBAL hBlock)
{
    if (!hBlock)
        return;
    m_pText = static_cast<const char*>(::GlobalLock(hBlock));
    if (!m_pText)
        return;
    m_hBlock = hBlock;
    const int size = static_cast<int>(std::min<SIZE_T>(::GlobalSize(hBlock), INT_MAX));
    // A 16-byte block that holds "abc" and a zero byte gives a length of 3; one without a zero
    // byte gives 16.
    const int length = KRXEditFindFirstByte(m_pText, size, '\0');
    m_nLength = length >= 0 ? length : size;
}
