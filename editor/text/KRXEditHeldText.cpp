/*
 * Keeps a text as head bytes, optional blocks and a tail, and makes them read as one string.
 * Without blocks all bytes are in the head and appending goes there; with blocks it goes to the
 * tail, so the order of the pieces stays the order of the text.
 */
#include "KRXEditHeldText.h"

#include <algorithm>
#include <cstring>

KRXEditHeldText& KRXEditHeldText::operator=(LPCSTR pszText)
{
    return *this = CString(pszText);
}

KRXEditHeldText& KRXEditHeldText::operator=(const CString& text)
{
    // Copied before the blocks are freed, so text may even be this object's own tail.
    m_head = text;
    m_pBlocks.reset();
    return *this;
}

KRXEditHeldText& KRXEditHeldText::operator+=(LPCSTR pszText)
{
    (m_pBlocks ? m_pBlocks->tail : m_head) += pszText;
    return *this;
}

void KRXEditHeldText::Preallocate(int nLength)
{
    if (!m_pBlocks) {
        m_head.Preallocate(nLength);
        return;
    }
    CString& tail = m_pBlocks->tail;
    // Only the tail grows: with a head of 10, blocks of 500 and a tail of 20, nLength 600 asks for
    // 600 - (530 - 20) = 90.
    tail.Preallocate(std::max(tail.GetLength(), nLength - (GetLength() - tail.GetLength())));
}

int KRXEditHeldText::GetLength() const
{
    int length = m_head.GetLength();
    if (m_pBlocks) {
        length += m_pBlocks->tail.GetLength();
        for (const std::unique_ptr<KRXEditBufferArray>& pBlock : m_pBlocks->list)
            length += pBlock->GetTextLength();
    }
    return length;
}

char KRXEditHeldText::operator[](int nIndex) const
{
    char found = '\0';
    bool done = false;
    ForEachPiece([&](const char* p, int n) {
        // ForEachPiece cannot be stopped early, so the pieces after the hit are passed over here.
        if (done)
            return;
        if (nIndex < n) {
            found = p[nIndex];
            done = true;
        }
        nIndex -= n;
    });
    if (!done)
        AfxThrowInvalidArgException();
    return found;
}

CString KRXEditHeldText::GetCopy() const
{
    if (!m_pBlocks)
        return m_head;
    CString copy;
    const int length = GetLength();
    char* p = copy.GetBufferSetLength(length);
    ForEachPiece([&p](const char* piece, int n) {
        std::memcpy(p, piece, (size_t)n);
        p += n;
    });
    copy.ReleaseBuffer(length);
    return copy;
}

const CString& KRXEditHeldText::GetTail() const
{
    static const CString none;
    return m_pBlocks ? m_pBlocks->tail : none;
}

void KRXEditHeldText::KeepLent()
{
    // The buffer holds the blocks already: the text lets go of them.
    GiveBack([](KRXEditBufferArray*) {});
}
