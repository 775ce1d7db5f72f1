#include "KRXEditHeldText.h"

#include <algorithm>
#include <cstring>

KRXEditHeldText& KRXEditHeldText::operator=(LPCSTR pszText)
{
    return *this = CString(pszText);
}

KRXEditHeldText& KRXEditHeldText::operator=(const CString& text)
{
    m_head = text;
    m_blocks.clear();
    m_tail.Empty();
    return *this;
}

KRXEditHeldText& KRXEditHeldText::operator+=(LPCSTR pszText)
{
    (m_blocks.empty() ? m_head : m_tail) += pszText;
    return *this;
}

void KRXEditHeldText::Preallocate(int nLength)
{
    if (m_blocks.empty())
        m_head.Preallocate(nLength);
    else
        m_tail.Preallocate(std::max(m_tail.GetLength(), nLength - (GetLength() - m_tail.GetLength())));
}

int KRXEditHeldText::GetLength() const
{
    int length = m_head.GetLength() + m_tail.GetLength();
    for (const std::unique_ptr<KRXEditBufferArray>& pBlock : m_blocks)
        length += pBlock->GetTextLength();
    return length;
}

char KRXEditHeldText::operator[](int nIndex) const
{
    char found = '\0';
    bool done = false;
    ForEachPiece([&](const char* p, int n) {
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
    if (m_blocks.empty())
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
