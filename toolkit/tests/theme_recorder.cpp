/*
 * Replaces theme entry points with fakes that append to two static vectors for tests to read.
 * Those vectors are shared by the whole program, so two recorders alive at once would write to,
 * and clear, the same record.
 */
#include "theme_recorder.h"

#include "ThemeApi.h"
#include "VisualStyle.h"

#include <uxtheme.h>

namespace KRXThemeApi = skarven::foundation::KRXThemeApi;
namespace KRXVisualStyle = skarven::foundation::KRXVisualStyle;

namespace tabtest {

std::vector<std::wstring> ThemeRecorder::opened;
std::vector<std::pair<int, int>> ThemeRecorder::drawn;

namespace {

HTHEME WINAPI FakeOpen(HWND, LPCWSTR classList)
{
    ThemeRecorder::opened.push_back(classList);
    // The count after the push serves as the handle: the first open returns 1, so no open yields a
    // null handle.
    return reinterpret_cast<HTHEME>(ThemeRecorder::opened.size());
}

HRESULT WINAPI FakeClose(HTHEME)
{
    return S_OK;
}

HRESULT WINAPI DrawSucceeds(HTHEME, HDC, int part, int state, const RECT*, const RECT*)
{
    ThemeRecorder::drawn.emplace_back(part, state);
    return S_OK;
}

HRESULT WINAPI DrawFails(HTHEME, HDC, int part, int state, const RECT*, const RECT*)
{
    ThemeRecorder::drawn.emplace_back(part, state);
    return E_FAIL;
}

BOOL WINAPI Yes()
{
    return TRUE;
}

} // namespace

ThemeRecorder::ThemeRecorder(BOOL drawSucceeds)
{
    // The static record outlives each recorder, so a new one drops whatever is left.
    opened.clear();
    drawn.clear();
    KRXThemeApi::LoadCommonControls();
    m_bCommonControls6 = KRXThemeApi::SetCommonControls6(TRUE);
    m_fakes.Replace("IsThemeActive", &Yes);
    m_fakes.Replace("IsAppThemed", &Yes);
    m_fakes.Replace("OpenThemeData", &FakeOpen);
    m_fakes.Replace("CloseThemeData", &FakeClose);
    m_fakes.Replace("DrawThemeBackground", drawSucceeds ? &DrawSucceeds : &DrawFails);
    m_fakes.WindowsVersion(6);
}

ThemeRecorder::~ThemeRecorder()
{
    KRXVisualStyle::Select(1);
    // Passes back what the constructor's TRUE call returned.
    KRXThemeApi::SetCommonControls6(m_bCommonControls6);
}

void ThemeRecorder::SelectStyle(int style)
{
    KRXVisualStyle::Select(style);
}

} // namespace tabtest
