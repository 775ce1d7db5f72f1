// Set-up of the controller, the routing of messages and commands, its
// reaction to the model's messages and its accessors.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCommand.h"
#include "KRXEditSpliceCommand.h"
#include "KRXEditFindReplaceState.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"
#include "editor_resource.h"

// Windows gives the same number to every program that registers this name, so a column block can
// be recognised across programs.
UINT KRXEditController::s_nColumnSelectFormat = ::RegisterClipboardFormatA("MSDEVColumnSelect");

namespace {

// The gutter cursor of the program's resources; NULL when it is missing.
HCURSOR LoadGutterCursor()
{
    // The module that holds the cursor is looked up first, as it may be an extension DLL and not
    // the program itself.
    const LPCSTR id = MAKEINTRESOURCEA(IDC_KRXEDIT_GUTTER);
    return ::LoadCursorA(AfxFindResourceHandle(id, RT_GROUP_CURSOR), id);
}

} // namespace

// Sets the start values only; the window and the visual are attached later by Initialize. The
// accelerator table may be NULL, which its users test for. The position (-1, -1) lies in no text
// and stands for "no last match".
KRXEditController::KRXEditController()
    : m_bScrollByMessages(FALSE),
      m_bModalFindDialog(TRUE),
      m_bAllowBeyondEnd(FALSE),
      m_bAlwaysShowSelection(FALSE),
      m_bFocusInSplitter(FALSE),
      m_pLastTypingCommand(NULL),
      m_nPendingLeadByte(0),
      m_nSelectionTimer(0),
      m_bCaretOverGutter(TRUE),
      m_bLineChangeBusy(FALSE),
      m_nLastCaretLine(0),
      m_hAccelerators(::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_KRXEDIT_ACCELERATORS))),
      m_hGutterCursor(LoadGutterCursor()),
      m_nMarkerMarginWidth(20),
      m_bDropAccepted(FALSE),
      m_bDragCaretVisible(FALSE),
      m_bMouseSelecting(FALSE),
      m_bAltServedMouse(FALSE),
      m_nWheelRemainder(0),
      m_bCaretUpdatesEnabled(TRUE),
      m_nSuspendCount(0),
      m_bCaretPlacementPending(FALSE),
      m_bViewRefreshPending(FALSE),
      m_bVirtualSizePending(FALSE),
      m_nPendingFirstLine(-1),
      m_nPendingLastLine(-1),
      m_bGutterPending(FALSE),
      m_caretPoint{0, 0},
      m_blockDragPoint{0, 0},
      m_blockAnchorPoint{0, 0},
      m_nRememberedX(0),
      m_bRestoreX(TRUE),
      m_bCaretExists(FALSE),
      m_bCaretBeyondEnd(FALSE),
      m_bLastSearchFound(FALSE),
      m_lastMatchEnd(-1, -1),
      m_lastMatchCaret(-1, -1),
      m_bReplacingMatch(FALSE),
      m_nStatusNumberBase(1),
      m_bPointBeyondEnd(FALSE),
      m_nGutterLayout(KRXEDIT_GUTTER_MARKERS),
      m_nLineNumberWidth(-1),
      m_nLineNumberDigits(-1),
      m_pLineNumberFontInfo(new KRXEditFontInfo),
      m_lineNumberColor(RGB(0, 0, 0))
{
    // The face need not exist: font creation falls back to the closest
    // match of the height and width.
    m_pLineNumberFontInfo->m_strFaceName = "Ariel";
    // The height and width have to be set before CreateLineNumberFont is called.
    m_pLineNumberFontInfo->m_nLineHeight = 12;
    m_pLineNumberFontInfo->m_nCharWidth = 8;
    CreateLineNumberFont();
}

KRXEditController::~KRXEditController()
{
    // The dialog is closed first, while the members of the controller still exist.
    CloseOwnedFindReplaceDialog();
    // The array holds plain pointers, so its fonts are deleted one by one before the object that
    // holds the array. The gutter cursor needs no such step: LoadCursor hands out shared cursors.
    for (INT_PTR i = 0; i < m_pLineNumberFontInfo->m_fonts.GetSize(); ++i)
        delete m_pLineNumberFontInfo->m_fonts[i];
    m_pLineNumberFontInfo->m_fonts.RemoveAll();
    delete m_pLineNumberFontInfo;
    if (m_hAccelerators)
        ::DestroyAcceleratorTable(m_hAccelerators);
}

// The selection is cleared before attaching, so that whatever AttachTo sets off finds none left
// from before.
BOOL KRXEditController::Initialize(CWnd* host, skarven::foundation::CMvcVisualComponent* visual)
{
    m_selection.Clear();
    return AttachTo(host, visual);
}

BOOL KRXEditController::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return MvcController::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL KRXEditController::PreTranslateMessage(MSG* pMsg)
{
    // The range covers the keyboard messages, WM_SYSKEYDOWN among them, so accelerators with Alt
    // work too. A translated key has already been sent on as a command; returning TRUE keeps it
    // from being dispatched as a key as well.
    if (m_hAccelerators && pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_UNICHAR
        && ::TranslateAcceleratorA(m_hWnd, m_hAccelerators, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// The messages listed here get a second chance: when MvcController does not handle one, it goes to
// KRXWndPlugIn. For the others the answer of MvcController is final.
BOOL KRXEditController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_SYSKEYUP:
    case WM_TIMER:
        // The foundation's filter passes none of these but the timer.
        if (MvcController::OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return KRXWndPlugIn::OnWndMsg(message, wParam, lParam, pResult);
    default:
        return MvcController::OnWndMsg(message, wParam, lParam, pResult);
    }
}

// NULL while no KRXEditViewport is attached, so callers must test the result.
KRXEditFontInfo* KRXEditController::GetFontInfo()
{
    KRXEditViewport* viewport = GetViewport();
    return viewport ? viewport->GetFontInfo() : NULL;
}

IKRXEditLangConfig* KRXEditController::GetLangConfig()
{
    KRXEdit* edit = GetEdit();
    return edit ? edit->GetLangConfig() : NULL;
}

// NULL when there is no model or it is of another type. GetLangConfig passes that NULL on, while
// IsReadOnly, RefreshViews and GetLineTextOf use the result directly and so need an attached
// model.
KRXEdit* KRXEditController::GetEdit()
{
    return dynamic_cast<KRXEdit*>(GetModel());
}

KRXEditViewport* KRXEditController::GetViewport()
{
    return dynamic_cast<KRXEditViewport*>(GetVisual());
}

BOOL KRXEditController::IsMouseSelecting()
{
    return m_bMouseSelecting;
}

BOOL KRXEditController::IsReadOnly()
{
    return GetEdit()->IsReadOnly();
}

// The line range is ignored: the observers are told without a message, which stands for no
// particular change. OnModelUpdate itself returns at once on such a NULL message.
BOOL KRXEditController::RefreshViews(int, int)
{
    GetEdit()->UpdateAllObservers(NULL, NULL);
    return TRUE;
}

// While the mouse is still dragging out the selection, its extent is not settled and it does not
// count as replaceable.
BOOL KRXEditController::CanReplaceInSelection()
{
    return HasNonEmptySelection() && !IsMouseSelecting();
}

BOOL KRXEditController::ShowsSelectionWithoutFocus()
{
    return m_bAlwaysShowSelection || m_bFocusInSplitter;
}

_KRX_FIND_REPLACE_STATE* KRXEditController::GetFindReplaceState()
{
    _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
    // Throws where the state is missing, so callers can use the result without a test for NULL.
    if (!state)
        AfxThrowInvalidArgException();
    return state;
}

void KRXEditController::OnModelUpdate(ISubject*, IMessage* pMessage)
{
    if (!pMessage)
        return;
    const UINT type = pMessage->GetTypeID();
    // The text may have changed under the last match, so its end is forgotten. This comes before
    // the switch and holds even for a command that the casts below do not recognise.
    if (type == EDITMSG_INIT_CONTROLLER || type == EDITMSG_COMMAND || type == EDITMSG_COMPOSITE_COMMAND)
        m_lastMatchEnd = KRXEditLineCol(-1, -1);
    switch (type) {
    case EDITMSG_FONT_UPDATE:
    case EDITMSG_REFRESH_COLORING: {
        // Keep the same line and column at the top-left after the metrics
        // changed: snap the corner to the cell there.
        KRXEditViewport* viewport = GetViewport();
        const RECT visible = viewport->GetLogRect();
        POINT corner = {visible.left, visible.top};
        KRXEditLineCol position;
        // The call is made for its effect on the corner, which it moves to the start of the cell;
        // the position itself is not used further.
        PointToPosition(&position, &corner, TRUE);
        viewport->SetLogOrigin(corner.x, corner.y);
        break;
    }
    case EDITMSG_INIT_CONTROLLER:
        ResetState();
        break;
    case EDITMSG_COMPOSITE_COMMAND:
        // Only a splice command that has a map moves anything here; other composite commands pass
        // without effect beyond the forgotten match.
        if (KRXEditSpliceCommand* splices = dynamic_cast<KRXEditSpliceCommand*>(pMessage))
            if (const KRXEditSpliceMap* map = splices->GetMap())
                OnSplicesApplied(*map);
        break;
    case EDITMSG_COMMAND:
        if (KRXEditCommand* command = dynamic_cast<KRXEditCommand*>(pMessage)) {
            OnCommandExecuted(command);
            // The selection is first carried along with the edit. A view with a caret then clears
            // it and updates the caret, while a view without one keeps the adjusted selection.
            AdjustSelectionForCommand(command);
            if (m_bCaretExists) {
                ClearSelection(TRUE);
                UpdateCaret();
            }
        }
        break;
    default:
        break;
    }
}

// Fetches a line as a pointer and a length, with pCopy as the storage offered to GetLineText. The
// result is false when the model reports a negative length, and that length stays in *pLength.
bool KRXEditController::GetLineTextOf(int nLine, CString* pCopy, const char** ppText, int* pLength)
{
    *ppText = NULL;
    *pLength = GetEdit()->GetLineText(nLine, pCopy, ppText);
    if (*pLength < 0)
        return false;
    // On success *ppText is never NULL, so callers can pass it on or scan it without a test.
    if (!*ppText)
        *ppText = "";
    return true;
}
