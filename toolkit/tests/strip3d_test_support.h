#pragma once
// The three-dimensional strip with its state open to the tests, in a parent
// that records its notifications.
#include "KRX3DTabControl.h"
#include "tab_test_support.h"

#include <initializer_list>

namespace tabtest {

class Test3DStrip : public KRX3DTabControl {
public:
    using KRX3DTabControl::m_bLabelsShown;
    using KRX3DTabControl::m_fonts;
    using KRX3DTabControl::m_textColours;
    using KRX3DTabControl::m_toolTip;
};

class Strip3DFixture {
protected:
    // A strip of the style and size given with tabs of the labels given.
    void Make(DWORD style, int width, int height, std::initializer_list<const char*> labels);
    CRect Rect(int index);
    int Active();
    // Extent of a text in the strip's active font.
    int Extent(const char* text);

    NotifyRecorder parent{700, 400};
    Test3DStrip strip;
    CWnd pages[8];
};

} // namespace tabtest
