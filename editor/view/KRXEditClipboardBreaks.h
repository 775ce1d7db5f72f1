// Line breaks of text handed over through the clipboard or a drag: CR LF,
// as other programs expect. A text whose lines end at a lone CR (the line
// ends of older systems) converts its line breaks on the way out, and the
// CR LF and LF breaks of text coming in on the way in, so that pasted lines
// stay lines; a text with LF line ends hands its bytes over as they are.
#pragma once

#include <afx.h>

class KRXEdit;

// Each line break of the text copied out of the model becomes CR LF.
void KRXEditBreaksToClipboard(KRXEdit* pEdit, CString* pText);
// The nLength bytes at pText with each CR LF and lone LF as the model's
// line break, into *pOut. FALSE, with *pOut untouched, when the bytes go in
// as they are.
BOOL KRXEditBreaksFromClipboard(KRXEdit* pEdit, const char* pText, int nLength, CString* pOut);
