// The fonts and metrics with which the editor measures and paints text:
// an information context on the display, the fonts (the first is the text
// font), the average character width, the line height and the widths of the
// whitespace glyphs. The editor assumes a fixed-pitch font: every position
// is converted to pixels through the character width and the line height.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

class KRXEditFontInfo
{
public:
    // Makes the information context (MM_TEXT); no font yet.
    KRXEditFontInfo();
    // Selects the stock GUI font back into the context, so that no own font
    // stays selected, then deletes the fonts and the context.
    virtual ~KRXEditFontInfo();
    KRXEditFontInfo(const KRXEditFontInfo&) = delete;
    KRXEditFontInfo& operator=(const KRXEditFontInfo&) = delete;

    int GetCharWidth() const { return m_nCharWidth; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetTabExtra() const { return m_nTabGlyphWidth; }

    CDC m_infoDC;
    TEXTMETRICA m_metrics;
    CTypedPtrArray<CPtrArray, CFont*> m_fonts;
    int m_nCharWidth;
    int m_nLineHeight;
    int m_nTabGlyphWidth;
    int m_nSpaceWidth;
    CString m_strFaceName;
    int m_nPointSize;
};
