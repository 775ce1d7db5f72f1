// The editor viewport made a window: one object that is both a window of
// the class library (Base) and the viewport (Viewport). It creates the
// viewport with the window, offers the window's messages to the viewport
// (and so to the controller) before its own map, sends commands to the
// controller when the window's own routing leaves them, applies the
// controller's keyboard map, keeps the scroll bars in step with the
// viewport's origin, scrolls the text from them and registers the window as
// a drop target.
//
// The class that instantiates it binds WM_HSCROLL to OnHScroll and
// WM_VSCROLL to OnVScroll in its message map and gives the viewport its
// model when the window is created; it may bind WM_SIZE, WM_PAINT and
// WM_ERASEBKGND to the handlers here, which size and paint the viewport.
//
// Names that both bases declare are qualified below: Invalidate,
// InvalidateRect, ValidateRect, GetUpdateRect, SetParent, Create and
// OnPrepareDC.
#pragma once

#include <afxole.h>
#include <afxwin.h>

#include "KRXEditController.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <algorithm>

template <class Base, class Viewport>
class KRXEditCtrlWrapper_T : public Base, public Viewport
{
public:
    KRXEditCtrlWrapper_T()
        : m_pDropTarget(nullptr), m_bAutoDeleteDropTarget(TRUE), m_previousClientRect{0, 0, 0, 0},
          m_bScrolling(FALSE)
    {
    }
    ~KRXEditCtrlWrapper_T() override
    {
        if (m_bAutoDeleteDropTarget)
            delete m_pDropTarget;
    }

    // Added operations, in this order.
    virtual int GetLineHeight()
    {
        KRXEditFontInfo* info = this->GetFontInfo();
        return info ? info->GetLineHeight() : 0;
    }
    virtual int GetCharWidth()
    {
        KRXEditFontInfo* info = this->GetFontInfo();
        return info ? info->GetCharWidth() : 0;
    }
    virtual void UpdateScrollBars()
    {
        if (!this->GetController())
            return;
        const Counts n = GetCounts();
        const POINT origin = this->GetLogOrigin();
        UpdateScrollBar(SB_VERT, WS_VSCROLL, n.totalLines, n.visibleLines, n.firstLine, origin.y != 0);
        UpdateScrollBar(SB_HORZ, WS_HSCROLL, n.totalColumns, n.visibleColumns, n.firstColumn, origin.x != 0);
    }
    // One line of scrolling while text is dragged over the window: whether
    // the view can move in the direction asked, and with bDoScroll the step
    // itself. The low byte of nCode asks horizontally (0 left, 1 right), the
    // next byte vertically (0 up, 1 down); other values ask nothing. The
    // answer is the vertical one when that was asked, else the horizontal.
    virtual BOOL ScrollStep(UINT nCode, UINT nPos, BOOL bDoScroll)
    {
        const Counts n = GetCounts();
        const UINT horizontal = LOBYTE(nCode);
        const UINT vertical = HIBYTE(nCode);
        BOOL answer = FALSE;
        if (horizontal == 0)
            answer = n.firstColumn > 0;
        else if (horizontal == 1)
            answer = n.firstColumn < n.totalColumns - n.visibleColumns;
        if (answer && bDoScroll)
            OnHScroll(horizontal == 0 ? SB_LINELEFT : SB_LINERIGHT, nPos, nullptr);
        if (vertical == 0 || vertical == 1) {
            answer = vertical == 0 ? n.firstLine > 0 : n.firstLine < n.totalLines - n.visibleLines;
            if (answer && bDoScroll)
                OnVScroll(vertical == 0 ? SB_LINEUP : SB_LINEDOWN, nPos, nullptr);
        }
        return answer;
    }
    // Drops on the window go to the controller. A view's drop target calls
    // these as the view's own handlers; a plain window's drop target calls
    // them itself. Points are in client pixels.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
    {
        KRXEditController* controller = this->GetController();
        return controller ? controller->OnDragEnter(pDataObject, dwKeyState, point.x, point.y) : DROPEFFECT_NONE;
    }
    virtual void OnDragLeave()
    {
        if (KRXEditController* controller = this->GetController())
            controller->OnDragLeave();
    }
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
    {
        KRXEditController* controller = this->GetController();
        return controller ? controller->OnDragOver(pDataObject, dwKeyState, point.x, point.y) : DROPEFFECT_NONE;
    }
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
    {
        KRXEditController* controller = this->GetController();
        return controller && controller->OnDrop(pDataObject, dropEffect, point.x, point.y);
    }
    // Scroll bars that are not needed stay visible but disabled.
    virtual BOOL AutoHideScrollBars() { return FALSE; }
    virtual COleDropTarget* CreateDropTarget(BOOL* pAutoDelete)
    {
        *pAutoDelete = TRUE;
        return new COleDropTarget;
    }
    // Makes the window a drop target (creating the target once); FALSE
    // when none could be made or registered.
    virtual BOOL RegisterDropTarget()
    {
        if (!m_pDropTarget) {
            m_pDropTarget = CreateDropTarget(&m_bAutoDeleteDropTarget);
            if (!m_pDropTarget)
                return FALSE;
        }
        return m_pDropTarget->Register(this);
    }

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override
    {
        this->m_pWnd = this;
        Viewport::SetParent(nullptr);
        if (!Base::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
            return FALSE;
        const BOOL created = Viewport::Create(this, nullptr);
        if (created && this->GetController())
            this->GetController()->SetModel(this->GetModel());
        return created;
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_IBEAM), nullptr, nullptr);
        return Base::PreCreateWindow(cs);
    }
    // The window's own routing first (a view's map, then its document's),
    // then the controller.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return Viewport::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // The viewport (and its controller) first, then the window's own map.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (Viewport::OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return Base::OnWndMsg(message, wParam, lParam, pResult);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        KRXEditController* controller = this->GetController();
        if (controller && controller->PreTranslateMessage(pMsg))
            return TRUE;
        return Base::PreTranslateMessage(pMsg);
    }
    void OnInitialUpdate() override
    {
        RECT client;
        Base::GetClientRect(&client);
        this->SetSize(client.right - client.left, client.bottom - client.top);
        UpdateScrollBars();
    }
    void UpdateVirtualSize(int, int) override { UpdateScrollBars(); }

    // The view's drag scrolling asks ScrollStep.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE)
    {
        return ScrollStep(nScrollCode, nPos, bDoScroll);
    }

    afx_msg void OnVScroll(UINT nSBCode, UINT, CScrollBar*)
    {
        const Counts n = GetCounts();
        int d = 0;
        if (!ScrollDistance(SB_VERT, nSBCode, n.firstLine, n.visibleLines, n.totalLines - n.visibleLines, &d))
            return;
        const int h = GetLineHeight();
        m_bScrolling = TRUE;
        POINT origin;
        this->MoveLogOrigin(&origin, 0, d * h);
        m_bScrolling = FALSE;
        const Counts moved = GetCounts();
        UpdateScrollBar(SB_VERT, WS_VSCROLL, moved.totalLines, moved.visibleLines, moved.firstLine, FALSE);
        Base::ScrollWindow(0, -(d * h));
        Base::UpdateWindow();
    }
    afx_msg void OnHScroll(UINT nSBCode, UINT, CScrollBar*)
    {
        const Counts n = GetCounts();
        int d = 0;
        if (!ScrollDistance(SB_HORZ, nSBCode, n.firstColumn, n.visibleColumns, n.totalColumns - n.visibleColumns, &d))
            return;
        const int w = GetCharWidth();
        m_bScrolling = TRUE;
        POINT origin;
        this->MoveLogOrigin(&origin, d * w, 0);
        m_bScrolling = FALSE;
        const Counts moved = GetCounts();
        UpdateScrollBar(SB_HORZ, WS_HSCROLL, moved.totalColumns, moved.visibleColumns, moved.firstColumn, FALSE);
        // The gutter stays where it is.
        RECT text;
        Base::GetClientRect(&text);
        text.left += this->GetController()->GetGutterWidth();
        Base::ScrollWindow(-(d * w), 0, nullptr, &text);
        this->GetController()->RepositionCaret();
        Base::UpdateWindow();
    }

    // The viewport follows the client area. Only what the new size exposes
    // is repainted while the window keeps its top-left corner; a move (or
    // the first size) repaints everything.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        Base::UpdateWindow();
        Base::OnSize(nType, cx, cy);
        if (this->GetModel()) {
            this->SetSize(cx, cy);
            this->SetLogSize(cx, cy);
            UpdateScrollBars();
        }
        Base::ValidateRect(nullptr);
        CRect client;
        Base::GetClientRect(&client);
        CRect previous(m_previousClientRect);
        Base::ScreenToClient(&previous);
        if (client.TopLeft() == previous.TopLeft())
            InvalidateExposed(client, previous);
        else
            Base::Invalidate(TRUE);
        Base::UpdateWindow();
        Base::ClientToScreen(&client);
        m_previousClientRect = client;
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        this->Draw(&dc);
    }
    // The viewport covers the whole window when it paints.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }

protected:
    // Repaints the strips that lie in one rectangle but not the other.
    void InvalidateExposed(const CRect& client, const CRect& previous)
    {
        HRGN now = ::CreateRectRgnIndirect(&client);
        HRGN before = ::CreateRectRgnIndirect(&previous);
        if (now && before && ::CombineRgn(now, now, before, RGN_XOR) != ERROR)
            ::InvalidateRgn(Base::m_hWnd, now, TRUE);
        else
            Base::Invalidate(TRUE);
        if (now)
            ::DeleteObject(now);
        if (before)
            ::DeleteObject(before);
    }

    // Lines and columns: in the text, visible, and the first visible one.
    // Without font metrics the pixel values stand for them.
    struct Counts
    {
        int totalLines, totalColumns, visibleLines, visibleColumns, firstLine, firstColumn;
    };

    Counts GetCounts()
    {
        const int h = GetLineHeight();
        const int w = GetCharWidth();
        const RECT v = this->GetLogRect();
        const SIZE size = this->GetVirtualSize();
        KRXEditController* controller = this->GetController();
        const int gutter = controller ? controller->GetGutterWidth() : 0;
        Counts n;
        n.totalLines = h > 0 ? size.cy / h : size.cy;
        n.totalColumns = w > 0 ? size.cx / w : size.cx;
        n.visibleLines = h > 0 ? (v.bottom - v.top) / h : v.bottom - v.top;
        n.visibleColumns = w > 0 ? (v.right - v.left - gutter) / w : v.right - v.left - gutter;
        n.firstLine = v.top > 0 ? (h > 0 ? v.top / h : v.top) : 0;
        n.firstColumn = v.left > 0 ? (w > 0 ? v.left / w : v.left) : 0;
        return n;
    }

    void UpdateScrollBar(int nBar, DWORD dwStyle, int nTotal, int nVisible, int nFirst, BOOL bScrolled)
    {
        CScrollBar* control = Base::GetScrollBarCtrl(nBar);
        if (!control && !(Base::GetStyle() & dwStyle))
            return;
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (!(control && AutoHideScrollBars()))
            info.fMask |= SIF_DISABLENOSCROLL;
        info.nMin = 0;
        if (nVisible < nTotal) {
            // The caret may take the view past the last full page (eight
            // columns beyond a line's end, a page down near the end): the
            // range then reaches as far as the view, so that the thumb
            // stays on its first line or column.
            info.nMax = std::max(nTotal, nFirst + nVisible) - 1;
            info.nPage = static_cast<UINT>(std::max(0, nVisible));
            info.nPos = nFirst;
        } else {
            // Everything fits: the text goes back to its origin.
            info.nMax = std::max(0, nVisible);
            info.nPage = static_cast<UINT>(std::max(0, nVisible) + 1);
            info.nPos = 0;
            if (!AutoHideScrollBars() && bScrolled) {
                Base::SetScrollPos(nBar, 0, FALSE);
                if (nBar == SB_VERT)
                    OnVScroll(SB_THUMBPOSITION, 0, nullptr);
                else
                    OnHScroll(SB_THUMBPOSITION, 0, nullptr);
            }
        }
        // Drawing a scroll bar costs more than the rest of most edits, and an
        // edit asks for the bars several times: a bar that already shows
        // this range, page and position is left as it is.
        SCROLLINFO shown = {};
        if (!Base::GetScrollInfo(nBar, &shown, SIF_RANGE | SIF_PAGE | SIF_POS) || shown.nMin != info.nMin ||
            shown.nMax != info.nMax || shown.nPage != info.nPage || shown.nPos != info.nPos)
            Base::SetScrollInfo(nBar, &info, TRUE);
        if (control && !AutoHideScrollBars())
            control->EnableScrollBar(info.nMax - info.nMin >= static_cast<int>(info.nPage) ? ESB_ENABLE_BOTH
                                                                                          : ESB_DISABLE_BOTH);
    }

    // The step of a scroll request from position p with a page of nPage and
    // the last start nLastStart; FALSE when nothing moves.
    BOOL ScrollDistance(int nBar, UINT nSBCode, int p, int nPage, int nLastStart, int* pStep)
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        Base::GetScrollInfo(nBar, &info, SIF_ALL);
        switch (nSBCode) {
        case SB_LINEUP:
            *pStep = -1;
            return p >= 1;
        case SB_LINEDOWN:
            *pStep = 1;
            return p < nLastStart;
        case SB_PAGEUP:
            *pStep = -std::min(nPage, p);
            return p >= 1;
        case SB_PAGEDOWN:
            *pStep = std::min(nPage, nLastStart - p);
            return p < nLastStart;
        case SB_THUMBPOSITION:
            *pStep = info.nPos - p;
            return *pStep != 0;
        case SB_THUMBTRACK:
            *pStep = info.nTrackPos - p;
            return *pStep != 0;
        default:
            return FALSE;
        }
    }

    COleDropTarget* m_pDropTarget;
    BOOL m_bAutoDeleteDropTarget;
    // The client rectangle in screen coordinates at the last size change.
    RECT m_previousClientRect;
    // Set while a scroll-bar message moves the origin.
    BOOL m_bScrolling;
};

// The wrapper over a view: the class library's initial update first, and
// no drawing of its own (the paint message paints the viewport).
template <class Base, class Viewport>
class KRXEditViewWrapper_T : public KRXEditCtrlWrapper_T<Base, Viewport>
{
public:
    void OnInitialUpdate() override
    {
        Base::OnInitialUpdate();
        KRXEditCtrlWrapper_T<Base, Viewport>::OnInitialUpdate();
    }
    void OnDraw(CDC*) override {}
};
