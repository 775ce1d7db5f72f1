#pragma once
// Windows and helpers shared by the tab tests: a parent that records the
// strips' notifications, mouse clicks as a user's input produces them, and
// the pixels a window painted.
#include "KRXTabControlBase.h"

#include "dib_canvas.h"

#include <memory>
#include <vector>

namespace tabtest {

// One notification a parent received, with a copy of its record.
struct Note {
    UINT message;
    WPARAM wParam;
    bool hasInfo;
    TabActivateInfo info;
};

// A visible top-level window that records every tab notification sent to it
// and answers each with 0.
class NotifyRecorder : public CWnd {
public:
    explicit NotifyRecorder(int width = 400, int height = 200, DWORD style = WS_POPUP | WS_VISIBLE);
    ~NotifyRecorder() override;

    std::vector<Note> notes;
    // The notifications of one kind.
    std::vector<Note> Of(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Left button down and up at the point, with extra key flags (MK_CONTROL,
// MK_SHIFT) in both.
void Click(CWnd* pWnd, CPoint point, UINT nKeys = 0);
void DoubleClick(CWnd* pWnd, CPoint point);
// A press whose release is already queued, as when the user lets go at once.
void QuickPress(CWnd* pWnd, CPoint point);

// The centre of a rectangle.
CPoint Centre(const RECT& rect);

// Paints the window now and copies its client area.
std::unique_ptr<DibCanvas> Capture(CWnd* pWnd);

// Handles what is queued, painting included.
void Pump();

} // namespace tabtest
