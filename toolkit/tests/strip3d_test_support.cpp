/*
 * Creates the strip under its recording parent and answers questions about its tabs and text
 * widths; Make has to run first, because the other methods query the created window.
 */
#include "strip3d_test_support.h"

#include <gtest/gtest.h>

namespace tabtest {

void Strip3DFixture::Make(DWORD style, int width, int height, std::initializer_list<const char*> labels)
{
    ASSERT_TRUE(strip.Create(style | WS_VISIBLE, CRect(0, 0, width, height), &parent, 21));
    int i = 0;
    // Each label takes its own entry of pages, which has eight, so a longer list would run past
    // the array.
    for (const char* label : labels)
        strip.AddTab(label, &pages[i++], nullptr, 0);
}

CRect Strip3DFixture::Rect(int index)
{
    CRect rect;
    strip.GetTabRect(index, &rect);
    return rect;
}

int Strip3DFixture::Active()
{
    int index = -1;
    // A strip without an active tab gives -1.
    return strip.GetActiveTab(index) ? index : -1;
}

int Strip3DFixture::Extent(const char* text)
{
    CClientDC dc(&strip);
    CFont* old = dc.SelectObject(&strip.m_fonts[KRX3DTabControl::stateActive]);
    const int extent = dc.GetTextExtent(CString(text)).cx;
    dc.SelectObject(old);
    return extent;
}

} // namespace tabtest
