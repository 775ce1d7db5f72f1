/*
 * Decode adds each piece to the bytes still waiting, converts the whole units and leaves the rest
 * for the next call. The pieces must come in order, with bLast set on the final one.
 */
#include "KRXEditUtf16Decoder.h"

void KRXEditUtf16Decoder::Decode(const BYTE* pBytes, int nLength, BOOL bLast, std::string* pOut)
{
    m_pending.insert(m_pending.end(), pBytes, pBytes + nLength);
    if (bLast && m_pending.size() % 2 == 1) {
        m_nOddByte = m_pending.back();
        m_pending.pop_back();
    }
    size_t count = m_pending.size() / 2;
    m_units.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_units[i] = (wchar_t)(m_pending[2 * i] | (m_pending[2 * i + 1] << 8));
    // A high surrogate at the end, such as 0xD83D, waits for its other half.
    if (!bLast && count > 0 && m_units[count - 1] >= 0xD800 && m_units[count - 1] <= 0xDBFF)
        --count;
    m_pending.erase(m_pending.begin(), m_pending.begin() + (ptrdiff_t)(count * 2));
    pOut->clear();
    if (count == 0)
        return;
    BOOL lost = FALSE;
    // This call only detects loss: without best-fit matches a look-alike counts as lost too, while
    // the conversion below still uses it.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, m_units.data(), (int)count, NULL, 0, NULL, &lost);
    if (lost)
        m_bLost = TRUE;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, m_units.data(), (int)count, NULL, 0, NULL, NULL);
    if (size <= 0)
        return;
    pOut->resize((size_t)size);
    WideCharToMultiByte(CP_ACP, 0, m_units.data(), (int)count, &(*pOut)[0], size, NULL, NULL);
}
