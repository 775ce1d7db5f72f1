// The editor view over the fixture's text model, in a frame with a titled
// document (a single pane or a dynamic splitter), and a device context that
// records what printing writes.
#pragma once

#include "edit_window.h"

#include <KRXEditView.h>

#include <afxext.h>

#include <string>
#include <vector>

namespace edit_test {

// Shows the model the test names; records the clip box of every paint.
class ModelView : public KRXEditView
{
    DECLARE_DYNCREATE(ModelView)

public:
    static KRXEdit* s_pModel;
    // Printing knobs: a body of that many lines (0: the page's), and header
    // and footer heights (-1: the view's own).
    static int s_bodyLines;
    static int s_headerHeight;
    static int s_footerHeight;

    KRXEdit* GetEdit() override { return s_pModel; }
    void Draw(CDC* pDC) override;
    void GetPrintMargins(CDC* pDC, RECT* pRect) override;
    int GetHeaderHeight(CDC* pDC) override;
    int GetFooterHeight(CDC* pDC) override;

    std::vector<CRect> paintedClips;
};

class TitledDoc : public CDocument
{
public:
    explicit TitledDoc(const char* title) { SetTitle(title); }
};

class SplitFrame : public CFrameWnd
{
public:
    explicit SplitFrame(bool split) : m_bSplit(split) {}
    CSplitterWnd splitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

private:
    bool m_bSplit;
};

// Writes through to a memory context of the screen and records the texts.
class RecordingDC : public CDC
{
public:
    struct Text
    {
        int x, y;
        std::string text;
        int tabStop, tabOrigin;
    };
    RecordingDC();
    ~RecordingDC() override;

    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) override;
    CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                        int nTabOrigin) override;
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) override;

    std::vector<Text> body;      // tabbed lines
    std::vector<std::string> texts; // plain texts (page number)
    std::vector<std::string> titles;
};

class EditViewTest : public EditWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame over a document titled title with one view (or a dynamic splitter).
    ModelView* OpenFrame(const char* title = "notes.c", bool split = false);
    // Lines "line 000", "line 001", ...
    void SetNumberedLines(int count);

    TitledDoc* doc = nullptr;
    SplitFrame* frame = nullptr;
};

} // namespace edit_test
