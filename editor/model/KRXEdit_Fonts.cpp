// The text model's fonts: built from the language configuration's face,
// size, bold and italic whenever the configuration or the fonts change.
#include "KRXEdit.h"

#include "KRXEditDoubleByte.h"
#include "KRXEditFontInfo.h"

#include <cstring>
#include <memory>

KRXEditFontInfo* KRXEdit::CreateFontInfo()
{
    return new KRXEditFontInfo;
}

void KRXEdit::CreateFonts()
{
    // The new fonts are made aside and take the old ones' place: when memory
    // runs out, the model keeps the fonts it had.
    std::unique_ptr<KRXEditFontInfo> pInfo(CreateFontInfo());
    // Without a configuration the new info stays as constructed, yet it still replaces the old
    // one.
    if (pInfo && m_pLangConfig)
        MakeFonts(*pInfo);
    delete m_pFontInfo;
    m_pFontInfo = pInfo.release();
}

void KRXEdit::MakeFonts(KRXEditFontInfo& info)
{
    const BOOL bold = m_pLangConfig->GetBold();
    const BOOL italic = m_pLangConfig->GetItalic();
    const CString face = m_pLangConfig->GetFontFace();
    const int pointSize = m_pLangConfig->GetFontSize();

    LOGFONTA logFont;
    std::memset(&logFont, 0, sizeof logFont);
    // The stock font fills the fields not set below, such as the character set; its face name is
    // cleared so that strncpy, stopping one short, always leaves a terminator.
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    std::memset(logFont.lfFaceName, 0, sizeof logFont.lfFaceName);
    std::strncpy(logFont.lfFaceName, face, sizeof logFont.lfFaceName - 1);
    logFont.lfItalic = (BYTE)(italic ? TRUE : FALSE);
    logFont.lfPitchAndFamily = FIXED_PITCH;
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    HDC hScreen = GetDC(NULL);
    // A negative height asks for character height without internal leading: 10 points at 96 dots
    // per inch gives -13.
    logFont.lfHeight = -MulDiv(pointSize, GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ReleaseDC(NULL, hScreen);

    info.m_nPointSize = pointSize;
    info.m_strFaceName = face;
    std::unique_ptr<CFont> pFont(new CFont);
    pFont->CreateFontIndirect(&logFont);
    // Released only after Add returns, so that a throwing Add still frees the font.
    info.m_fonts.Add(pFont.get());
    CFont* pAdded = pFont.release();
    CDC& dc = info.m_infoDC;
    // Without a device context the font is kept, but nothing is measured.
    if (!dc.GetSafeHdc())
        return;
    dc.SelectObject(pAdded);
    if (dc.GetTextMetrics(&info.m_metrics)) {
        info.m_nLineHeight = info.m_metrics.tmHeight;
        info.m_nCharWidth = info.m_metrics.tmAveCharWidth;
    }
    const char glyph = GetWhitespaceGlyph(TRUE);
    info.m_nTabGlyphWidth = dc.GetTextExtent(&glyph, 1).cx;
    info.m_nSpaceWidth = dc.GetTextExtent(" ", 1).cx;
}

char KRXEdit::GetWhitespaceGlyph(BOOL bTab)
{
    // The double-byte case uses the ASCII characters ^ and `, because bytes above 127 can be lead
    // bytes there.
    if (KRXEditIsDoubleByte())
        return bTab ? (char)94 : (char)96;
    return bTab ? (char)187 : (char)183;
}

int KRXEdit::GetTabPixelWidth(KRXEditFontInfo* pInfo)
{
    const int tabSize = GetTabSize();
    // The visible glyph takes the place of one space: with tab size 4, spaces 8 wide and a glyph 9
    // wide, the tab is 33 instead of 32.
    if (m_pLangConfig && m_pLangConfig->GetShowWhitespace())
        return (tabSize - 1) * pInfo->m_nSpaceWidth + pInfo->m_nTabGlyphWidth;
    return tabSize * pInfo->m_nSpaceWidth;
}

int KRXEdit::GetFontCharSet()
{
    // The system's OEM code page decides, not the configured face.
    switch (GetOEMCP()) {
    case 932:
        return SHIFTJIS_CHARSET;
    case 936:
        return GB2312_CHARSET;
    case 949:
        return HANGEUL_CHARSET;
    case 950:
        return CHINESEBIG5_CHARSET;
    case 1361:
        return JOHAB_CHARSET;
    default:
        return ANSI_CHARSET;
    }
}
