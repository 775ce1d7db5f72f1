/*
 * Gives the tree tests a real parent window and a tree view inside it, and turns what happens
 * there into plain values to compare. Each WM_NOTIFY goes first to the test's onNotify handler,
 * then into the list of notes, and is last answered from the answers map. The list grows until a
 * test clears it, so a test that wants the notes of one action clears it just before.
 */
#include "tree_test_support.h"

#include <cctype>

namespace treetest {

TreeParent::TreeParent()
{
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "tree test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
             nullptr);
}

TreeParent::~TreeParent()
{
    // Done here while the members still exist and WindowProc is still this class's, so messages
    // sent during destruction can be recorded.
    DestroyWindow();
}

std::vector<Note> TreeParent::Of(UINT code) const
{
    std::vector<Note> result;
    for (const Note& note : notes) {
        if (note.code == code)
            result.push_back(note);
    }
    return result;
}

std::vector<UINT> TreeParent::Codes() const
{
    std::vector<UINT> codes;
    for (const Note& note : notes)
        codes.push_back(note.code);
    return codes;
}

LRESULT TreeParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number is a run-time value, so it cannot be a case label. Its note keeps code 0.
    if (message == KRXTreeCtrlNotifyEndLabelEditRegMsg) {
        Note note = {};
        note.wParam = wParam;
        note.lParam = lParam;
        notes.push_back(note);
        return 0;
    }
    if (message != WM_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // Runs before the record is copied, so the note holds what the handler filled in, such as a
    // label for TVN_GETDISPINFOA.
    if (onNotify)
        onNotify(pHeader);
    Note note = {};
    note.code = pHeader->code;
    note.wParam = wParam;
    switch (note.code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGEDA:
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA:
    case TVN_DELETEITEMA: {
        const NMTREEVIEWA* pRecord = reinterpret_cast<const NMTREEVIEWA*>(pHeader);
        note.action = pRecord->action;
        note.hOld = pRecord->itemOld.hItem;
        note.hNew = pRecord->itemNew.hItem;
        note.newState = pRecord->itemNew.state;
        note.mask = pRecord->itemOld.mask;
        // A deletion describes its item in itemOld; the other codes here take the lParam from
        // itemNew.
        note.lParam = note.code == TVN_DELETEITEMA ? pRecord->itemOld.lParam : pRecord->itemNew.lParam;
        break;
    }
    case TVN_GETDISPINFOA:
    case TVN_SETDISPINFOA:
    case TVN_BEGINLABELEDITA:
    case TVN_ENDLABELEDITA: {
        const NMTVDISPINFOA* pRecord = reinterpret_cast<const NMTVDISPINFOA*>(pHeader);
        note.hNew = pRecord->item.hItem;
        note.mask = pRecord->item.mask;
        note.lParam = pRecord->item.lParam;
        // LPSTR_TEXTCALLBACK is a marker and not the address of a string, so it must be ruled out
        // before the text is copied.
        note.hasText = pRecord->item.pszText != nullptr && pRecord->item.pszText != LPSTR_TEXTCALLBACK;
        if (note.hasText && (pRecord->item.mask & TVIF_TEXT) != 0)
            note.text = pRecord->item.pszText;
        break;
    }
    case TVN_KEYDOWN:
        note.key = reinterpret_cast<const NMTVKEYDOWN*>(pHeader)->wVKey;
        break;
    // Other codes, LVN_GETDISPINFOA among them, are noted with just their code and wParam.
    default:
        break;
    }
    notes.push_back(note);
    auto answer = answers.find(note.code);
    return answer != answers.end() ? answer->second : 0;
}

std::string TestNameOf(const char* pszName)
{
    std::string name;
    // The cast keeps characters above 127 from reaching isalnum as negative values. For example,
    // "a-b c" becomes "a_b_c".
    for (const char* pc = pszName; *pc != '\0'; ++pc)
        name += std::isalnum((unsigned char)*pc) ? *pc : '_';
    return name;
}

TreeFixture::TreeFixture(DWORD dwTreeStyle, DWORD dwExStyle, CRect rect) : tree(new KRXTreeView)
{
    tree->Create(WS_CHILD | WS_VISIBLE | dwTreeStyle, dwExStyle, rect, &parent, kTreeID);
}

TreeFixture::~TreeFixture()
{
    // The view's window goes before the parent member is destroyed, so notifications sent on the
    // way still find the parent whole.
    if (::IsWindow(tree->GetSafeHwnd()))
        tree->DestroyWindow();
}

std::string TreeFixture::Rows()
{
    std::string s;
    for (int row = 0; row < tree->GetItemCount(); ++row) {
        _Node* pNode = tree->ItemOfRow(row);
        s += (s.empty() ? "" : " ") + (pNode != nullptr ? Label(pNode->GetHandle()) : std::string("?"));
    }
    return s;
}

std::string TreeFixture::Label(HTREEITEM hItem)
{
    // A missing item gets a readable name, so a comparison with an expected label fails with text
    // to show.
    if (hItem == nullptr)
        return "null";
    return (LPCSTR)tree->GetItemText(hItem, 0);
}

} // namespace treetest
