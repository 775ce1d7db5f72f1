#pragma once
// Stands in for the visual-styles library: records which theme classes were
// opened and which parts and states were drawn, and selects a drawing style
// as the tests need it.
#include "theme_fakes.h"

#include <string>
#include <utility>
#include <vector>

namespace tabtest {

class ThemeRecorder {
public:
    // drawSucceeds FALSE makes every themed drawing fail.
    explicit ThemeRecorder(BOOL drawSucceeds = TRUE);
    ~ThemeRecorder();
    ThemeRecorder(const ThemeRecorder&) = delete;
    ThemeRecorder& operator=(const ThemeRecorder&) = delete;

    // Selects the style; style 4 with the visual styles taken as active.
    void SelectStyle(int style);

    static std::vector<std::wstring> opened;
    static std::vector<std::pair<int, int>> drawn; // part, state

private:
    ThemeFakes m_fakes;
    BOOL m_bCommonControls6;
};

} // namespace tabtest
