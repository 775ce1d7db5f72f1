// A plain window that hosts the editor viewport over a text model, as the
// edit control does, and a fixture that shows a model of the language "C"
// (read from the programs' DevStudio.ini) in one.
#pragma once

#include <KRXEdit.h>
#include <KRXEditController.h>
#include <KRXEditCtrlWrapper.h>
#include <KRXEditFindReplaceState.h>
#include <KRXEditFontInfo.h>
#include <KRXEditViewport.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace edit_test {

class EditWnd : public KRXEditCtrlWrapper_T<CWnd, KRXEditViewport>
{
public:
    explicit EditWnd(KRXEdit* pModel) : m_pModelToShow(pModel) {}

    // A popup window, shown but not activated, whose client area is
    // exactly width x height (less any scroll bars in dwExtraStyle).
    BOOL CreateAt(int x, int y, int width, int height, DWORD dwExtraStyle = 0);

    // Focus messages reach the window only while this is set: the test says
    // when the window gains or loses the focus, whatever other processes do
    // with the desktop's activation meanwhile.
    BOOL focusByTest = FALSE;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Key-down messages that reached the window's own map.
    std::vector<UINT> keysSeen;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    KRXEdit* m_pModelToShow;
};

// A copy of a window's painting: the viewport drawn into a memory bitmap.
class Canvas
{
public:
    Canvas(EditWnd& window);
    ~Canvas();
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool Any(const RECT& r, COLORREF color) const;
    // Whether every pixel of the rectangle has the colour.
    bool All(const RECT& r, COLORREF color) const;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Sets the keyboard state that accelerators and mouse handlers read.
class HeldKeys
{
public:
    explicit HeldKeys(std::initializer_list<int> keys);
    ~HeldKeys();

private:
    BYTE m_saved[256];
};

class EditWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Replaces the text; unmodified, no history, no changed-line marks.
    // Lines split at "\n", which becomes CR LF.
    void SetText(const std::string& text);
    // The same with exactly these bytes.
    void SetBytes(const std::string& bytes);
    // Opens a window of the given client size over the model.
    EditWnd& Open(int width = 400, int height = 200, DWORD dwExtraStyle = 0);
    // The same with the client area's top-left corner at (x, y) on the
    // screen.
    EditWnd& OpenAt(int x, int y, int width, int height, DWORD dwExtraStyle = 0);
    // What the window does on gaining or losing the focus (creates or
    // destroys the caret) without depending on which window of the desktop
    // is active.
    void GiveFocus(EditWnd& window);
    void TakeFocus(EditWnd& window);
    // Posts a key press and runs the message loop, so that the key goes
    // through PreTranslateMessage as a user's key does.
    void PressKey(EditWnd& window, UINT vk, std::initializer_list<int> modifiers = {});
    // Sends a command as a menu or accelerator does.
    void Command(EditWnd& window, UINT id);
    POINT CaretPos();
    KRXEditLineCol Caret(EditWnd& window);
    std::string Text();

    int CharWidth() { return model.GetFontInfo()->GetCharWidth(); }
    int LineHeight() { return model.GetFontInfo()->GetLineHeight(); }

    KRXEdit model;
    std::vector<std::unique_ptr<EditWnd>> windows;
};

// An editor window test whose thread has COM, which the find/replace state
// needs before it first asks for the system's regular-expression object.
class FindReplaceWindowTest : public EditWindowTest
{
protected:
    static void SetUpTestSuite();
};

// Sets the process-wide find/replace state for replacing downward through
// the whole text, whole words or not as a later step sets them.
_KRX_FIND_REPLACE_STATE* SetReplaceState(const char* pszFind, const char* pszReplace, BOOL bMatchCase,
                                         BOOL bRegExp);

} // namespace edit_test
