// Set-up of the editor viewport, its coordinates and its reaction to the
// model's messages.
#include "KRXEditViewport.h"

#include <MessageTests.h>

#include "KRXEdit.h"
#include "KRXEditCommand.h"
#include "KRXEditCompositeCommand.h"
#include "KRXEditFontInfo.h"
#include "KRXEditPaintMsg.h"
#include "KRXEditSpliceCommand.h"
#include "editor_resource.h"

#include <utility>

KRXEditViewport::KRXEditViewport()
    : MvcViewport(nullptr), m_pGutterBrush(nullptr), m_pGutterEdit(nullptr), m_nGutterPass(0),
      m_gutterOfPass{0, 0, 0, 0}
{
    SetMapMode(MM_TEXT);
}

KRXEditViewport::~KRXEditViewport()
{
    delete m_pGutterBrush;
}

BOOL KRXEditViewport::CreateController()
{
    KRXEditController* controller = new KRXEditController;
    SetController(controller, true);
    return controller != nullptr;
}

BOOL KRXEditViewport::OnCreate()
{
    if (!MvcViewport::OnCreate())
        return FALSE;
    delete m_pGutterBrush;
    m_pGutterBrush = nullptr;
    CBitmap pattern;
    if (pattern.LoadBitmap(IDB_KRXEDIT_GUTTER)) {
        m_pGutterBrush = new CBrush;
        if (!m_pGutterBrush->CreatePatternBrush(&pattern)) {
            delete m_pGutterBrush;
            m_pGutterBrush = nullptr;
        }
    }
    return TRUE;
}

KRXEdit* KRXEditViewport::GetEdit()
{
    return dynamic_cast<KRXEdit*>(GetModel());
}

KRXEditFontInfo* KRXEditViewport::GetFontInfo()
{
    KRXEdit* edit = GetEdit();
    return edit ? edit->GetFontInfo() : nullptr;
}

IKRXEditLangConfig* KRXEditViewport::GetLangConfig()
{
    KRXEdit* edit = GetEdit();
    return edit ? edit->GetLangConfig() : nullptr;
}

KRXEditController* KRXEditViewport::GetController()
{
    return static_cast<KRXEditController*>(m_pController);
}

IKRXEditPresentationState* KRXEditViewport::GetPresentationState()
{
    return GetController();
}

BOOL KRXEditViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    m_pGutterEdit = nullptr;
    const BOOL handled = MvcViewport::OnWndMsg(message, wParam, lParam, pResult);
    if (handled || !skarven::foundation::IsMouseMessage(message) || !GetController())
        return handled;
    // Mouse messages outside the bounds (a selection dragged out of the
    // window), and those the first pass left unanswered, still reach the
    // controller. A wheel inside the bounds has had its turn already: a
    // second one would scroll twice; turned with the mouse elsewhere it
    // still scrolls the editor that has the focus.
    if (message == WM_MOUSEWHEEL && IsMessageInBounds(message, wParam, lParam))
        return handled;
    return GetController()->OnWndMsg(message, wParam, lParam, pResult);
}

POINT* KRXEditViewport::MoveLogOrigin(POINT* pOut, int dx, int dy)
{
    *pOut = OffsetLogOrigin(dx, dy);
    return pOut;
}

SIZE KRXEditViewport::GetVirtualSize()
{
    KRXEdit* edit = GetEdit();
    KRXEditFontInfo* info = GetFontInfo();
    if (!edit || !info)
        return SIZE{0, 0};
    return SIZE{edit->GetMaxLineLength() * info->GetCharWidth(), edit->GetLineCount() * info->GetLineHeight()};
}

POINT KRXEditViewport::SetLogOrigin(int x, int y)
{
    if (KRXEditFontInfo* info = GetFontInfo()) {
        if (info->GetCharWidth() > 0)
            x -= x % info->GetCharWidth();
        if (info->GetLineHeight() > 0)
            y -= y % info->GetLineHeight();
    }
    return MvcViewport::SetLogOrigin(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

void KRXEditViewport::LPtoDPSize(SIZE*) {}

void KRXEditViewport::DPtoLPSize(SIZE*) {}

void KRXEditViewport::LPtoDPRect(RECT* pRect)
{
    LPtoDPPoints(reinterpret_cast<POINT*>(pRect), 2);
}

void KRXEditViewport::DPtoLPRect(RECT* pRect)
{
    DPtoLPPoints(reinterpret_cast<POINT*>(pRect), 2);
}

void KRXEditViewport::LPtoDPPoints(POINT* pPoints, int nCount)
{
    const POINT origin = GetLogOrigin();
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x -= origin.x;
        pPoints[i].y -= origin.y;
    }
}

void KRXEditViewport::DPtoLPPoints(POINT* pPoints, int nCount)
{
    const POINT origin = GetLogOrigin();
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x += origin.x;
        pPoints[i].y += origin.y;
    }
}

bool KRXEditViewport::HasLiveWindow()
{
    return m_pWnd && m_pWnd->m_hWnd && ::IsWindow(m_pWnd->m_hWnd);
}

void KRXEditViewport::InvalidateLines(int nFirst, int nLast)
{
    if (KRXEditController* controller = GetController())
        if (controller->DeferLineInvalidation(nFirst, nLast))
            return;
    KRXEditFontInfo* info = GetFontInfo();
    if (!info)
        return;
    const int h = info->GetLineHeight();
    RECT r = GetLogRect();
    r.top = nFirst * h;
    if (nLast != -1)
        r.bottom = (nLast + 1) * h;
    LPtoDPRect(&r);
    // Lines outside the window have nothing to repaint. Colouring the end of
    // a long text finds every comment above it and asks for each one's
    // lines: lines above the window are passed over without asking the
    // system anything, the others are held against the client area.
    RECT lines = r;
    if (lines.top > lines.bottom)
        std::swap(lines.top, lines.bottom);
    if (lines.bottom <= 0 || !HasLiveWindow())
        return;
    RECT client, shown;
    ::GetClientRect(m_pWnd->m_hWnd, &client);
    if (!::IntersectRect(&shown, &lines, &client))
        return;
    ::InvalidateRect(m_pWnd->m_hWnd, &r, FALSE);
}

void KRXEditViewport::InvalidateGutter(ISubject* pSubject)
{
    // With no other observer, only this viewport runs between two
    // notifications of one marking pass: the strip it invalidated for the
    // pass is still the one to invalidate, unmeasured.
    if (m_pGutterEdit && pSubject == m_pGutterEdit && m_pGutterEdit->GetMarkingPass() == m_nGutterPass &&
        m_pGutterEdit->GetObserverCount() == 1)
        return;
    if (KRXEditController* controller = GetController())
        if (controller->DeferGutterInvalidation())
            return;
    InvalidateGutterStrip();
}

void KRXEditViewport::InvalidateGutterStrip()
{
    IKRXEditPresentationState* state = GetPresentationState();
    const RECT gutter = {0, 0, state ? state->GetGutterWidth() : 0, GetSize().cy};
    // A pending strip was invalidated in a live window, whose destruction
    // would have reached this viewport and ended it. Both strips start at
    // the window's corner.
    if (m_pGutterEdit && GetModel() == m_pGutterEdit && m_pGutterEdit->GetMarkingPass() == m_nGutterPass &&
        gutter.right == m_gutterOfPass.right && gutter.bottom == m_gutterOfPass.bottom)
        return;
    m_pGutterEdit = nullptr;
    if (!HasLiveWindow())
        return;
    ::InvalidateRect(m_pWnd->m_hWnd, &gutter, FALSE);
    KRXEdit* edit = GetEdit();
    if (edit && edit->GetMarkingPass() != 0) {
        m_pGutterEdit = edit;
        m_nGutterPass = edit->GetMarkingPass();
        m_gutterOfPass = gutter;
    }
}

void KRXEditViewport::OnUpdate(ISubject* pSubject, IMessage* pMessage)
{
    if (!pMessage) {
        m_pGutterEdit = nullptr;
        if (HasLiveWindow())
            Invalidate(TRUE, FALSE);
        UpdateVirtualSize(0, 0);
        return;
    }
    const UINT type = pMessage->GetTypeID();
    if (type == EDITMSG_INVALIDATE_GUTTER) {
        InvalidateGutter(pSubject);
        return;
    }
    m_pGutterEdit = nullptr;
    if (type == EDITMSG_INVALIDATE_LINES) {
        if (KRXEditPaintMsg* paint = dynamic_cast<KRXEditPaintMsg*>(pMessage))
            InvalidateLines(paint->m_nFirstLine, paint->m_nLastLine);
        return;
    }
    if (type == EDITMSG_COMPOSITE_COMMAND) {
        if (KRXEditSpliceCommand* splices = dynamic_cast<KRXEditSpliceCommand*>(pMessage))
            OnSplices(pSubject, splices);
        else if (KRXEditCompositeCommand* group = dynamic_cast<KRXEditCompositeCommand*>(pMessage))
            group->ForEachCommand(pSubject, static_cast<IObserver*>(this));
        return;
    }
    KRXEditController* controller = GetController();
    if (!controller)
        return;
    controller->OnModelUpdate(pSubject, pMessage);
    if (type == EDITMSG_INIT_CONTROLLER) {
        UpdateVirtualSize(0, 0);
        if (HasLiveWindow())
            Invalidate(TRUE, FALSE);
    } else if (type == EDITMSG_COMMAND) {
        KRXEditCommand* command = dynamic_cast<KRXEditCommand*>(pMessage);
        if (!command || !HasLiveWindow())
            return;
        const KRXEditLineColPair range = command->Normalize();
        if (range.start.line == range.end.line) {
            KRXEditPaintMsg paint(range.start.line, range.start.line);
            OnUpdate(pSubject, &paint);
        } else {
            KRXEditPaintMsg paint(range.start.line, -1);
            OnUpdate(pSubject, &paint);
            if (!controller->DeferVirtualSizeUpdate())
                UpdateVirtualSize(0, 0);
        }
    } else {
        if (HasLiveWindow())
            Invalidate(TRUE, FALSE);
        UpdateVirtualSize(0, 0);
    }
}

void KRXEditViewport::OnSplices(ISubject* pSubject, KRXEditSpliceCommand* pSplices)
{
    const KRXEditSpliceMap* map = pSplices->GetMap();
    KRXEditController* controller = GetController();
    if (!map || map->IsEmpty() || !controller)
        return;
    controller->OnModelUpdate(pSubject, pSplices);
    if (!HasLiveWindow())
        return;
    // As each edit would: the lines it changed, and every line below and
    // the scroll range when lines came or went.
    const int first = map->GetFirst().afterStart.line;
    if (map->ChangesLines()) {
        InvalidateLines(first, -1);
        if (!controller->DeferVirtualSizeUpdate())
            UpdateVirtualSize(0, 0);
    } else {
        InvalidateLines(first, map->GetLast().afterEnd.line);
    }
}

bool KRXEditViewport::QueryGuid(const GUID& iid, void** out)
{
    if (IsEqualGUID(iid, IID_IKRXEditUpdateBatch)) {
        *out = static_cast<IKRXEditUpdateBatch*>(this);
        return true;
    }
    return MvcViewport::QueryGuid(iid, out);
}

void KRXEditViewport::HoldUpdates()
{
    if (KRXEditController* controller = GetController())
        controller->SuspendCaretUpdates(FALSE);
}

void KRXEditViewport::ResumeUpdates()
{
    if (KRXEditController* controller = GetController())
        controller->SuspendCaretUpdates(TRUE);
}
