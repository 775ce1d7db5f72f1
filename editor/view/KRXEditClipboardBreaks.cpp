/*
 * Rewrites line breaks between the model's own and the clipboard's, in either direction. Both
 * functions ask HasOwnLineBreaks first and leave the text alone when the model ends its lines with
 * LF or the text holds no break to change.
 */
#include "KRXEditClipboardBreaks.h"

#include "KRXEdit.h"

#include <cstring>
#include <string>

namespace {

// Whether the model breaks its lines otherwise than at LF, the ending the
// clipboard's CR LF shares.
BOOL HasOwnLineBreaks(KRXEdit* pEdit, char* pTerminator1, CString* pLineBreak)
{
    const CString terminator1 = pEdit->GetTerminatorString();
    if (terminator1 == "\n")
        return FALSE;
    *pTerminator1 = terminator1[0];
    *pLineBreak = pEdit->GetTerminator2String() + terminator1;
    return TRUE;
}

} // namespace

void KRXEditBreaksToClipboard(KRXEdit* pEdit, CString* pText)
{
    char terminator1 = 0;
    CString lineBreak;
    const int length = pText->GetLength();
    const char* p = *pText;
    if (!HasOwnLineBreaks(pEdit, &terminator1, &lineBreak) || !std::memchr(p, terminator1, (size_t)length))
        return;
    std::string out;
    // Each break grows by one byte, so an eighth more room is enough for lines that average 7
    // bytes or more before their break.
    out.reserve((size_t)length + (size_t)length / 8);
    for (int i = 0; i < length; ++i) {
        if (p[i] == terminator1)
            out += "\r\n";
        else
            out += p[i];
    }
    *pText = CString(out.data(), (int)out.size());
}

BOOL KRXEditBreaksFromClipboard(KRXEdit* pEdit, const char* pText, int nLength, CString* pOut)
{
    char terminator1 = 0;
    CString lineBreak;
    if (!HasOwnLineBreaks(pEdit, &terminator1, &lineBreak) || !std::memchr(pText, '\n', (size_t)nLength))
        return FALSE;
    std::string out;
    out.reserve((size_t)nLength);
    for (int i = 0; i < nLength; ++i) {
        // The CR of a CR LF is dropped and its LF then writes the model's break, so the pair gives
        // one break and not two. A CR without an LF after it is kept.
        if (pText[i] == '\r' && i + 1 < nLength && pText[i + 1] == '\n')
            continue;
        if (pText[i] == '\n')
            out.append(lineBreak, (size_t)lineBreak.GetLength());
        else
            out += pText[i];
    }
    *pOut = CString(out.data(), (int)out.size());
    return TRUE;
}
