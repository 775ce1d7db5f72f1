/*
 * Lets the list tests act on a list as a user does and see what it reports. CreateReport puts a
 * TestList into a ListParent, and the helpers send mouse and key messages straight to a window, so
 * these are handled before the helper returns. Notifications arrive in the parent's WindowProc,
 * which records each one and passes it to the test's answer function, whose result goes back to
 * the list. TestList records the virtual calls it overrides in the same way. Messages that were
 * posted wait until Pump runs.
 */
#include "list_test_support.h"

#include "classlib_testkit.h"

namespace listtest {

ListParent::ListParent(int width, int height)
{
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "list test", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
             nullptr);
}

ListParent::~ListParent()
{
    // Destroyed here, while messages sent during destruction still reach this class's WindowProc
    // and its members still exist.
    DestroyWindow();
}

std::vector<Note> ListParent::Of(UINT code) const
{
    std::vector<Note> result;
    for (const Note& note : notes) {
        if (note.code == code)
            result.push_back(note);
    }
    return result;
}

LRESULT ListParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These two are recorded and go no further, so a test can inspect them without any effect on
    // the focus.
    if (message == WM_NEXTDLGCTL || message == WM_COMMAND) {
        MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
        posted.push_back(msg);
        return 0;
    }
    if (message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    Note note = {};
    note.code = pHeader->code;
    note.idFrom = pHeader->idFrom;
    note.hwndFrom = pHeader->hwndFrom;
    // -2 remains for codes that fill in no item, which keeps them apart from an index of -1.
    note.item = -2;
    note.subItem = -2;
    switch (note.code) {
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_COLUMNCLICK: {
        const NMLISTVIEW* pRecord = reinterpret_cast<const NMLISTVIEW*>(lParam);
        note.item = pRecord->iItem;
        note.subItem = pRecord->iSubItem;
        break;
    }
    case LVN_BEGINLABELEDITA:
    case LVN_ENDLABELEDITA:
    case LVN_GETDISPINFOA: {
        const NMLVDISPINFOA* pRecord = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
        note.item = pRecord->item.iItem;
        note.subItem = pRecord->item.iSubItem;
        note.mask = pRecord->item.mask;
        note.param = pRecord->item.lParam;
        // LPSTR_TEXTCALLBACK is a marker and not a readable address, so it must not count as text.
        note.hasText = pRecord->item.pszText != nullptr && pRecord->item.pszText != LPSTR_TEXTCALLBACK;
        if (note.hasText && note.code == LVN_ENDLABELEDITA)
            note.text = pRecord->item.pszText;
        break;
    }
    case LVN_KEYDOWN:
        note.key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        break;
    default:
        break;
    }
    // Recorded before the answer runs, so the note holds what the list sent and not what the
    // answer wrote into the record.
    notes.push_back(note);
    return answer ? answer(pHeader) : 0;
}

BOOL TestList::OnSelectionChanging(int nItem, int nPrevFocus, BOOL bByMouse)
{
    changing.push_back({nItem, nPrevFocus, bByMouse});
    return veto;
}

void TestList::OnSelectionChanged(int nItem, int nPrevFocus, BOOL bByMouse)
{
    changed.push_back({nItem, nPrevFocus, bByMouse});
}

void TestList::OnBeginDrag(int, int x, int y)
{
    dragStarts.emplace_back(x, y);
}

void TestList::OnBeginRightDrag(int, int x, int y)
{
    rightDragStarts.emplace_back(x, y);
}

void TestList::OnLabelEdited(int nItem, int nSubItem)
{
    labelsEdited.emplace_back(nItem, nSubItem);
}

void TestList::OnSetDispInfo(LVITEMA* pItem)
{
    dispInfoSet.push_back({pItem->iItem, pItem->iSubItem, (int)pItem->mask});
}

LRESULT TestList::OnThemeChanged()
{
    ++themeChanges;
    return KRXListCtrl::OnThemeChanged();
}

CFont* RowFont(int height)
{
    // The fonts live until the program ends, so lists can keep the returned pointer. The vector
    // holds pointers, so its growth does not move a font, and asking for the same height again
    // gives the same font.
    static std::vector<std::unique_ptr<CFont>> fonts;
    for (const auto& font : fonts) {
        LOGFONTA lf;
        font->GetLogFont(&lf);
        if (lf.lfHeight == height)
            return font.get();
    }
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    fonts.push_back(std::move(font));
    return fonts.back().get();
}

void CreateReport(TestList& list, ListParent& parent, int width, int height, DWORD style, DWORD exStyle)
{
    // Font and redraw are set before the window is created.
    list.SetItemFont(RowFont());
    list.SetAutoRedraw(TRUE);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, exStyle, CRect(0, 0, width, height), &parent, 1);
}

void AddRows(KRXListBaseC& list, int count, const char* prefix)
{
    // The numbers start at 0 in each call, even if the list already has rows.
    for (int i = 0; i < count; ++i) {
        CString text;
        text.Format("%s%d", prefix, i);
        list.InsertItem(list.GetItemCount(), text);
    }
}

void SetCellText(KRXListBaseC& list, int item, int subItem, const char* text)
{
    LVITEMA request = {};
    request.mask = LVIF_TEXT | LVIF_DI_SETITEM;
    request.iItem = item;
    request.iSubItem = subItem;
    request.pszText = const_cast<LPSTR>(text);
    list.SetItem(&request, TRUE);
}

void Press(CWnd* pWnd, CPoint point, UINT keys)
{
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
}

void Release(CWnd* pWnd, CPoint point, UINT keys)
{
    pWnd->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
}

void Click(CWnd* pWnd, CPoint point, UINT keys)
{
    Press(pWnd, point, keys);
    Release(pWnd, point, keys);
}

void RightClick(CWnd* pWnd, CPoint point)
{
    pWnd->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    pWnd->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void MoveTo(CWnd* pWnd, CPoint point, UINT keys)
{
    pWnd->SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y));
}

namespace {

void HoldKeys(bool shift, bool ctrl)
{
    // Sets the calling thread's key table, which GetKeyState reads; 0x80 is the bit for a key held
    // down. The other keys keep their state.
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(state);
}

} // namespace

void Key(CWnd* pWnd, UINT vk, bool shift, bool ctrl)
{
    HoldKeys(shift, ctrl);
    pWnd->SendMessage(WM_KEYDOWN, vk, 1);
    // Posted messages are handled while the modifiers still count as held.
    Pump();
    // The two top bits say that the key was down and is now released; the low 1 is the repeat
    // count.
    pWnd->SendMessage(WM_KEYUP, vk, 0xC0000001);
    HoldKeys(false, false);
}

void KeyBeforePaint(CWnd* pWnd, UINT vk, bool shift, bool ctrl)
{
    HoldKeys(shift, ctrl);
    // Without a Pump in between, posted messages and repaints are still waiting when the next
    // input comes.
    pWnd->SendMessage(WM_KEYDOWN, vk, 1);
    pWnd->SendMessage(WM_KEYUP, vk, 0xC0000001);
    HoldKeys(false, false);
}

void Char(CWnd* pWnd, char ch)
{
    // The cast keeps a character above 127 from being widened to a negative value.
    pWnd->SendMessage(WM_CHAR, (BYTE)ch, 1);
}

std::unique_ptr<DibCanvas> Paint(KRXListBaseC& list)
{
    CRect client;
    list.GetClientRect(&client);
    auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), RGB(1, 2, 3));
    CDC dc;
    dc.Attach(canvas->dc());
    list.Paint(&dc);
    // The canvas owns the device context; without Detach, the CDC destructor would delete it.
    dc.Detach();
    return canvas;
}

CPoint Centre(const RECT& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void Pump()
{
    krx::test::PumpPending();
}

std::vector<int> Selected(KRXListBaseC& list)
{
    std::vector<int> result;
    // The search starts after the given index, so -1 includes row 0, and -1 as the result ends the
    // loop.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i != -1; i = list.GetNextItem(i, LVNI_SELECTED))
        result.push_back(i);
    return result;
}

bool Focused(CWnd& wnd)
{
    return ::GetFocus() == wnd.m_hWnd;
}

} // namespace listtest
