/*
 * Opens the display information context with zeroed metrics, and on destruction frees the fonts
 * and the context.
 */
#include "KRXEditFontInfo.h"

#include <cstring>

KRXEditFontInfo::KRXEditFontInfo()
    : m_nCharWidth(0), m_nLineHeight(0), m_nTabGlyphWidth(0), m_nSpaceWidth(0), m_nPointSize(0)
{
    std::memset(&m_metrics, 0, sizeof m_metrics);
    if (m_infoDC.CreateIC("DISPLAY", "", "", NULL))
        m_infoDC.SetMapMode(MM_TEXT);
}

KRXEditFontInfo::~KRXEditFontInfo()
{
    // Without a context, as when CreateIC failed, there is nothing to select into.
    if (m_infoDC.GetSafeHdc())
        m_infoDC.SelectStockObject(DEFAULT_GUI_FONT);
    for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i)
        delete m_fonts[i];
    m_fonts.RemoveAll();
    m_infoDC.DeleteDC();
}
