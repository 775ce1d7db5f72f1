// Message-map entries. Each entry keeps a small function that cracks the
// message into the handler's arguments and calls the handler through a
// member pointer of the exact signature, so a handler with the wrong
// signature does not compile. Entries expand inside BEGIN_MESSAGE_MAP, where
// ThisClass names the class whose map is being defined.
#pragma once
#include "afx_cmdtarget.h"
#include "afxpriv.h"

// The member function `name` of ThisClass with the given signature.
#define AFX_PMF(ret, name, params) static_cast<ret(ThisClass::*) params>(&ThisClass::name)
// Takes a ready member pointer such as &CMyDlg::OnOk, where AFX_PMF builds one from a bare name.
// The static_cast picks the matching overload, accepts a handler inherited from a base class, and
// rejects other parameter lists at compile time.
#define AFX_PMF_OF(ret, fxn, params) static_cast<ret(ThisClass::*) params>(fxn)

// An entry for a window message; the body sees `self` (ThisClass*) and `call`.
#define AFX_MSG_ENTRY(message, ...)                                                         \
    {(UINT)(message), 0, 0, 0, AfxSig_msg, nullptr,                                        \
     [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> LRESULT {                               \
         ThisClass* self = static_cast<ThisClass*>(pTarget_);                                \
         (void)call;                                                                        \
         __VA_ARGS__                                                                        \
     }},

// An entry for a command-like handler (commands, control notifications, WM_NOTIFY).
#define AFX_CMD_ENTRY(message, code, id, idLast, sig, ...)                                  \
    {(UINT)(message), (UINT)(code), (UINT)(id), (UINT)(idLast), sig, nullptr,              \
     [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> LRESULT {                               \
         ThisClass* self = static_cast<ThisClass*>(pTarget_);                                \
         (void)call;                                                                        \
         __VA_ARGS__                                                                        \
     }},

// LOWORD and HIWORD give unsigned values, so the cast to short restores the sign: 0xFFF6 becomes
// -10 rather than 65526. Without it, points left of or above the origin would turn into large
// positive ones.
#define AFX_LPARAM_POINT  CPoint((int)(short)LOWORD(call.lParam), (int)(short)HIWORD(call.lParam))
// Expands to two arguments, the header and the result pointer. pExtra is dereferenced unchecked,
// so it must point to an AFX_NOTIFY whenever a WM_NOTIFY entry, direct or reflected, is run.
#define AFX_NOTIFY_ARGS   static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call.pExtra)->pResult

// ---- Commands and notifications -------------------------------------------

#define ON_COMMAND(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, ()))(); return TRUE;)
// The handler's own BOOL becomes the entry's result, so it can decline the command. ON_COMMAND
// returns TRUE whatever its handler did.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, (UINT)))(call.nID);)
// One handler serves the whole span of ids and receives call.nID to tell them apart. TRUE is
// returned whatever the handler did.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, (UINT)))(call.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, (UINT)))(call.nID);)
// Shares WM_COMMAND and the id with the command's own entry; only the code CN_UPDATE_COMMAND_UI
// and the signature kind differ. One map can therefore hold both for the same id. pExtra must
// carry a CCmdUI here.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_cmdUI, \
        (self->*AFX_PMF_OF(void, memberFxn, (CCmdUI*)))(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSig_cmdUI, \
        (self->*AFX_PMF_OF(void, memberFxn, (CCmdUI*)))(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)

// The notification code takes the place of CN_COMMAND. The cast to WORD matches the 16 bits in
// which WM_COMMAND carries it. The handler gets no arguments, so use the range form if it must
// know which control sent the notification.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, id, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, ()))(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, idLast, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, (UINT)))(call.nID); return TRUE;)

// WM_NOTIFY codes are negative numbers, cut here to 16 bits: NM_CLICK is -2 and is stored as
// 0xFFFE. Whatever is compared with the entry must be cut the same way. The TRUE returned only
// says that the entry ran; the handler gives its answer to the sender through the LRESULT pointer.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, (NMHDR*, LRESULT*)))(AFX_NOTIFY_ARGS); return TRUE;)
// AFX_NOTIFY_ARGS supplies two arguments, so with call.nID in front the handler receives three.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, (UINT, NMHDR*, LRESULT*)))(call.nID, AFX_NOTIFY_ARGS); return TRUE;)
// Passes the id although only one is matched, so the same handler can also be used with
// ON_NOTIFY_EX_RANGE. Its BOOL is returned as the entry's result, separately from the answer
// written through the LRESULT pointer.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, (UINT, NMHDR*, LRESULT*)))(call.nID, AFX_NOTIFY_ARGS);)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, (UINT, NMHDR*, LRESULT*)))(call.nID, AFX_NOTIFY_ARGS);)

// Notifications a control handles itself after its parent reflected them.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, ()))(); return TRUE;)
// Adding WM_REFLECT_BASE keeps a reflected notification apart from a WM_COMMAND that the control
// receives from its own children. The id is 0 because the map belongs to the control itself. The
// handler's BOOL is returned, whereas the plain form returns TRUE.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, ()))();)
// Uses the same 16-bit code as ON_NOTIFY, so only the message number separates the two kinds of
// entry.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSig_cmd, \
        (self->*AFX_PMF_OF(void, memberFxn, (NMHDR*, LRESULT*)))(AFX_NOTIFY_ARGS); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSig_cmd, \
        return (self->*AFX_PMF_OF(BOOL, memberFxn, (NMHDR*, LRESULT*)))(AFX_NOTIFY_ARGS);)

// Control notifications by name.
#define ON_BN_CLICKED(id, memberFxn)        ON_CONTROL(BN_CLICKED, id, memberFxn)
// These wrappers only fill in the code: ON_BN_DOUBLECLICKED(id, fxn) becomes
// ON_CONTROL(BN_DOUBLECLICKED, id, fxn), so each handler is a void function without parameters.
#define ON_BN_DOUBLECLICKED(id, memberFxn)  ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)       ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)      ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)         ON_CONTROL(EN_CHANGE, id, memberFxn)
// An edit control sends EN_UPDATE before it redraws the changed text and EN_CHANGE afterwards, so
// a handler that resizes the control to fit belongs here.
#define ON_EN_UPDATE(id, memberFxn)         ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)       ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)      ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn)        ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)     ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn)        ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn)      ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn)     ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)    ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn)    ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)      ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)       ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)      ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn)  ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)     ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)        ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn)      ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn)     ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// A static control sends this only when it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn)       ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- User-defined and registered messages ---------------------------------

#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, return (self->*AFX_PMF_OF(LRESULT, memberFxn, (WPARAM, LPARAM)))(call.wParam, call.lParam);)
// The number comes from RegisterWindowMessage at run time, so the entry keeps the variable's
// address instead of a value that may not be set when the map is built. The variable must outlive
// the map. The entry is written out in full because AFX_MSG_ENTRY puts a null pointer in that
// slot.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                  \
    {0xC000, 0, 0, 0, AfxSig_msg, &(nMessageVariable),                                     \
     [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> LRESULT {                               \
         ThisClass* self = static_cast<ThisClass*>(pTarget_);                                \
         return (self->*AFX_PMF_OF(LRESULT, memberFxn, (WPARAM, LPARAM)))(call.wParam, call.lParam); \
     }},

// ---- Window messages --------------------------------------------------------

#define AFX_ON_VOID(message, name) \
    AFX_MSG_ENTRY(message, (self->*AFX_PMF(void, name, ()))(); return 0;)
// wParam goes through whole as the first argument, and its meaning depends on the message: key and
// button flags for client-area messages, a hit-test code for the non-client ones.
#define AFX_ON_MOUSE(message, name) \
    AFX_MSG_ENTRY(message, (self->*AFX_PMF(void, name, (UINT, CPoint)))((UINT)call.wParam, AFX_LPARAM_POINT); return 0;)
// Splits lParam into repeat count and flags: 0x001E0001 gives a count of 1 and flags of 0x1E. Flag
// bits are thus shifted down by 16, so bit 30 of lParam, the previous key state, is 0x4000 in the
// handler's third argument.
#define AFX_ON_KEY(message, name) \
    AFX_MSG_ENTRY(message, (self->*AFX_PMF(void, name, (UINT, UINT, UINT)))( \
        (UINT)call.wParam, (UINT)LOWORD(call.lParam), (UINT)HIWORD(call.lParam)); return 0;)
// The thumb position has only the 16 bits of the high word, so a range above 65535 needs
// GetScrollInfo in the handler. lParam is a window handle only when a scroll-bar control sent the
// message; for a window's own scroll bars it is null.
#define AFX_ON_SCROLL(message, name) \
    AFX_MSG_ENTRY(message, (self->*AFX_PMF(void, name, (UINT, UINT, CScrollBar*)))( \
        (UINT)LOWORD(call.wParam), (UINT)HIWORD(call.wParam), \
        static_cast<CScrollBar*>(CWnd::FromHandle((HWND)call.lParam))); return 0;)

// The handler's int is widened with its sign, so -1 reaches the system as -1 and stops the
// window's creation; 0 lets it go on.
#define ON_WM_CREATE() \
    AFX_MSG_ENTRY(WM_CREATE, return (self->*AFX_PMF(int, OnCreate, (LPCREATESTRUCT)))((LPCREATESTRUCT)call.lParam);)
// Unlike WM_CREATE, zero is the refusal here: a handler that returns FALSE stops the creation.
#define ON_WM_NCCREATE() \
    AFX_MSG_ENTRY(WM_NCCREATE, return (self->*AFX_PMF(BOOL, OnNcCreate, (LPCREATESTRUCT)))((LPCREATESTRUCT)call.lParam);)
// The macros without arguments fix the handler's name and signature, so ThisClass must declare or
// inherit a member with exactly that name. A virtual handler still reaches its override, since the
// call goes through a member pointer.
#define ON_WM_DESTROY()         AFX_ON_VOID(WM_DESTROY, OnDestroy)
#define ON_WM_NCDESTROY()       AFX_ON_VOID(WM_NCDESTROY, OnNcDestroy)
#define ON_WM_CLOSE()           AFX_ON_VOID(WM_CLOSE, OnClose)
// The handler has to validate the update region, as BeginPaint does; otherwise the system keeps
// sending WM_PAINT.
#define ON_WM_PAINT()           AFX_ON_VOID(WM_PAINT, OnPaint)
// The update region in wParam is not passed on to the handler.
#define ON_WM_NCPAINT()         AFX_ON_VOID(WM_NCPAINT, OnNcPaint)
#define ON_WM_SYSCOLORCHANGE()  AFX_ON_VOID(WM_SYSCOLORCHANGE, OnSysColorChange)
#define ON_WM_CANCELMODE()      AFX_ON_VOID(WM_CANCELMODE, OnCancelMode)
#define ON_WM_CHILDACTIVATE()   AFX_ON_VOID(WM_CHILDACTIVATE, OnChildActivate)
#define ON_WM_MOUSELEAVE()      AFX_ON_VOID(WM_MOUSELEAVE, OnMouseLeave)
// Not built on AFX_ON_VOID, because this handler returns an LRESULT of its own.
#define ON_WM_THEMECHANGED() \
    AFX_MSG_ENTRY(WM_THEMECHANGED, return (self->*AFX_PMF(LRESULT, OnThemeChanged, ()))();)
// Width and height are left unsigned, unlike the coordinates of ON_WM_MOVE, so they range from 0
// to 65535.
#define ON_WM_SIZE() \
    AFX_MSG_ENTRY(WM_SIZE, (self->*AFX_PMF(void, OnSize, (UINT, int, int)))( \
        (UINT)call.wParam, (int)LOWORD(call.lParam), (int)HIWORD(call.lParam)); return 0;)
// Positions can be negative, so both halves are sign-extended: lParam 0x0014FFF6 gives x = -10 and
// y = 20.
#define ON_WM_MOVE() \
    AFX_MSG_ENTRY(WM_MOVE, (self->*AFX_PMF(void, OnMove, (int, int)))( \
        (int)(short)LOWORD(call.lParam), (int)(short)HIWORD(call.lParam)); return 0;)
// The handler's BOOL is the message result; nonzero tells the system that the background has been
// erased.
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, return (self->*AFX_PMF(BOOL, OnEraseBkgnd, (CDC*)))(CDC::FromHandle((HDC)call.wParam));)
#define ON_WM_ICONERASEBKGND() \
    AFX_MSG_ENTRY(WM_ICONERASEBKGND, (self->*AFX_PMF(void, OnIconEraseBkgnd, (CDC*)))(CDC::FromHandle((HDC)call.wParam)); return 0;)
// The id keeps its full pointer width, so an address used as a timer id survives in 64-bit
// programs. The callback address in lParam is not passed on.
#define ON_WM_TIMER() \
    AFX_MSG_ENTRY(WM_TIMER, (self->*AFX_PMF(void, OnTimer, (UINT_PTR)))((UINT_PTR)call.wParam); return 0;)
#define ON_WM_HSCROLL()         AFX_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL()         AFX_ON_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_SETFOCUS() \
    AFX_MSG_ENTRY(WM_SETFOCUS, (self->*AFX_PMF(void, OnSetFocus, (CWnd*)))(CWnd::FromHandle((HWND)call.wParam)); return 0;)
#define ON_WM_KILLFOCUS() \
    AFX_MSG_ENTRY(WM_KILLFOCUS, (self->*AFX_PMF(void, OnKillFocus, (CWnd*)))(CWnd::FromHandle((HWND)call.wParam)); return 0;)
#define ON_WM_KEYDOWN()         AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP()           AFX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN()      AFX_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP()        AFX_ON_KEY(WM_SYSKEYUP, OnSysKeyUp)
// Has the same shape as the key-down entries, but the first argument is a character code, not a
// virtual-key code.
#define ON_WM_CHAR()            AFX_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR()         AFX_ON_KEY(WM_SYSCHAR, OnSysChar)
#define ON_WM_MOUSEMOVE()       AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN()     AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP()       AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()   AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()     AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP()       AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()   AFX_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()     AFX_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP()       AFX_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK()   AFX_ON_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEHOVER()      AFX_ON_MOUSE(WM_MOUSEHOVER, OnMouseHover)
// The first argument is a hit-test code such as HTCAPTION, and the point is in screen coordinates
// rather than client coordinates. The same holds for ON_WM_NCMBUTTONDBLCLK.
#define ON_WM_NCLBUTTONDOWN()   AFX_ON_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCMBUTTONDBLCLK() AFX_ON_MOUSE(WM_NCMBUTTONDBLCLK, OnNcMButtonDblClk)
// The wheel distance is signed, hence the cast to short: a high word of 0xFF88 becomes -120, one
// notch towards the user. The point is in screen coordinates.
#define ON_WM_MOUSEWHEEL() \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL, return (self->*AFX_PMF(BOOL, OnMouseWheel, (UINT, short, CPoint)))( \
        (UINT)LOWORD(call.wParam), (short)HIWORD(call.wParam), AFX_LPARAM_POINT);)
// The point is in screen coordinates, and the handler's hit-test code goes back unchanged as the
// result.
#define ON_WM_NCHITTEST() \
    AFX_MSG_ENTRY(WM_NCHITTEST, return (self->*AFX_PMF(LRESULT, OnNcHitTest, (CPoint)))(AFX_LPARAM_POINT);)
// The hit-test code arrives zero-extended, so HTERROR, which is -2, appears as 65534 and has to be
// compared as a 16-bit value.
#define ON_WM_SETCURSOR() \
    AFX_MSG_ENTRY(WM_SETCURSOR, return (self->*AFX_PMF(BOOL, OnSetCursor, (CWnd*, UINT, UINT)))( \
        CWnd::FromHandle((HWND)call.wParam), (UINT)LOWORD(call.lParam), (UINT)HIWORD(call.lParam));)
// When the menu is asked for from the keyboard, lParam is -1 and the sign extension yields the
// point (-1, -1). The handler must then choose a position itself.
#define ON_WM_CONTEXTMENU() \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, (self->*AFX_PMF(void, OnContextMenu, (CWnd*, CPoint)))( \
        CWnd::FromHandle((HWND)call.wParam), AFX_LPARAM_POINT); return 0;)
#define ON_WM_GETDLGCODE() \
    AFX_MSG_ENTRY(WM_GETDLGCODE, return (self->*AFX_PMF(UINT, OnGetDlgCode, ()))();)
#define ON_WM_MOUSEACTIVATE() \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE, return (self->*AFX_PMF(int, OnMouseActivate, (CWnd*, UINT, UINT)))( \
        CWnd::FromHandle((HWND)call.wParam), (UINT)LOWORD(call.lParam), (UINT)HIWORD(call.lParam));)
// The minimised state is the raw high word, so test it for nonzero rather than comparing it with
// TRUE. The other window comes from lParam here, not from wParam as in the focus messages.
#define ON_WM_ACTIVATE() \
    AFX_MSG_ENTRY(WM_ACTIVATE, (self->*AFX_PMF(void, OnActivate, (UINT, CWnd*, BOOL)))( \
        (UINT)LOWORD(call.wParam), CWnd::FromHandle((HWND)call.lParam), (BOOL)HIWORD(call.wParam)); return 0;)
#define ON_WM_ENABLE() \
    AFX_MSG_ENTRY(WM_ENABLE, (self->*AFX_PMF(void, OnEnable, (BOOL)))((BOOL)call.wParam); return 0;)
#define ON_WM_SHOWWINDOW() \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, (self->*AFX_PMF(void, OnShowWindow, (BOOL, UINT)))( \
        (BOOL)call.wParam, (UINT)call.lParam); return 0;)
#define ON_WM_CAPTURECHANGED() \
    AFX_MSG_ENTRY(WM_CAPTURECHANGED, (self->*AFX_PMF(void, OnCaptureChanged, (CWnd*)))( \
        CWnd::FromHandle((HWND)call.lParam)); return 0;)
// The system uses the low four bits of wParam, and they are not removed here. A handler must mask
// with 0xFFF0 before comparing: 0xF012 becomes 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, (self->*AFX_PMF(void, OnSysCommand, (UINT, LPARAM)))( \
        (UINT)call.wParam, call.lParam); return 0;)
#define ON_WM_QUERYDRAGICON() \
    AFX_MSG_ENTRY(WM_QUERYDRAGICON, return (LRESULT)(self->*AFX_PMF(HCURSOR, OnQueryDragIcon, ()))();)
// The window passed is the one that changed the palette. It can be the receiving window itself,
// which must then not realise its palette again, or the messages would go round in a loop.
#define ON_WM_PALETTECHANGED() \
    AFX_MSG_ENTRY(WM_PALETTECHANGED, (self->*AFX_PMF(void, OnPaletteChanged, (CWnd*)))( \
        CWnd::FromHandle((HWND)call.wParam)); return 0;)
#define ON_WM_QUERYNEWPALETTE() \
    AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, return (self->*AFX_PMF(BOOL, OnQueryNewPalette, ()))();)
// There is no result to return; the handler answers by changing the structure in place, and the
// system reads it afterwards.
#define ON_WM_GETMINMAXINFO() \
    AFX_MSG_ENTRY(WM_GETMINMAXINFO, (self->*AFX_PMF(void, OnGetMinMaxInfo, (MINMAXINFO*)))( \
        (MINMAXINFO*)call.lParam); return 0;)
// Changes the handler makes to the structure take effect, because the message arrives before the
// window moves. In ON_WM_WINDOWPOSCHANGED the move is already done.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, (self->*AFX_PMF(void, OnWindowPosChanging, (WINDOWPOS*)))( \
        (WINDOWPOS*)call.lParam); return 0;)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, (self->*AFX_PMF(void, OnWindowPosChanged, (WINDOWPOS*)))( \
        (WINDOWPOS*)call.lParam); return 0;)
// When the BOOL is FALSE, lParam points to a single RECT, so the handler may use only rgrc[0]. The
// entry returns 0 in both cases, so a handler cannot pass back WVR_ flags.
#define ON_WM_NCCALCSIZE() \
    AFX_MSG_ENTRY(WM_NCCALCSIZE, (self->*AFX_PMF(void, OnNcCalcSize, (BOOL, NCCALCSIZE_PARAMS*)))( \
        (BOOL)call.wParam, (NCCALCSIZE_PARAMS*)call.lParam); return 0;)
// The CMenu may be a temporary object made by FromHandle, so a handler should not keep the pointer
// after it returns.
#define ON_WM_INITMENUPOPUP() \
    AFX_MSG_ENTRY(WM_INITMENUPOPUP, (self->*AFX_PMF(void, OnInitMenuPopup, (CMenu*, UINT, BOOL)))( \
        CMenu::FromHandle((HMENU)call.wParam), (UINT)LOWORD(call.lParam), (BOOL)HIWORD(call.lParam)); return 0;)
// The menu is passed as a raw handle, with no CMenu object made. When a menu closes, the flags are
// 0xFFFF and the handle is null.
#define ON_WM_MENUSELECT() \
    AFX_MSG_ENTRY(WM_MENUSELECT, (self->*AFX_PMF(void, OnMenuSelect, (UINT, UINT, HMENU)))( \
        (UINT)LOWORD(call.wParam), (UINT)HIWORD(call.wParam), (HMENU)call.lParam); return 0;)
#define ON_WM_DRAWITEM() \
    AFX_MSG_ENTRY(WM_DRAWITEM, (self->*AFX_PMF(void, OnDrawItem, (int, LPDRAWITEMSTRUCT)))( \
        (int)call.wParam, (LPDRAWITEMSTRUCT)call.lParam); return 0;)
#define ON_WM_MEASUREITEM() \
    AFX_MSG_ENTRY(WM_MEASUREITEM, (self->*AFX_PMF(void, OnMeasureItem, (int, LPMEASUREITEMSTRUCT)))( \
        (int)call.wParam, (LPMEASUREITEMSTRUCT)call.lParam); return 0;)
// The handler's int is returned with its sign, so -1, 0 and 1 keep their meaning as a sort order.
#define ON_WM_COMPAREITEM() \
    AFX_MSG_ENTRY(WM_COMPAREITEM, return (self->*AFX_PMF(int, OnCompareItem, (int, LPCOMPAREITEMSTRUCT)))( \
        (int)call.wParam, (LPCOMPAREITEMSTRUCT)call.lParam);)
#define ON_WM_DELETEITEM() \
    AFX_MSG_ENTRY(WM_DELETEITEM, (self->*AFX_PMF(void, OnDeleteItem, (int, LPDELETEITEMSTRUCT)))( \
        (int)call.wParam, (LPDELETEITEMSTRUCT)call.lParam); return 0;)

// Scroll messages of a scroll-bar control, reflected to the control.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, (self->*AFX_PMF(void, HScroll, (UINT, UINT)))( \
        (UINT)LOWORD(call.wParam), (UINT)HIWORD(call.wParam)); return 0;)
// Calls VScroll with only the code and position; the scroll bar is self, so no CScrollBar pointer
// is needed.
#define ON_WM_VSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, (self->*AFX_PMF(void, VScroll, (UINT, UINT)))( \
        (UINT)LOWORD(call.wParam), (UINT)HIWORD(call.wParam)); return 0;)

// All WM_CTLCOLOR* messages come here as one, with the kind of control in nCtlColor.
struct AFX_CTLCOLOR {
    HWND hWnd;      // the control
    HDC hDC;
    UINT nCtlType;  // CTLCOLOR_*
};
// lParam must point to a live AFX_CTLCOLOR for the length of the call, because the handles are
// read from it here. The brush is cast since a handle does not convert to LRESULT by itself. The
// system uses the brush after the handler returns, so the handler must keep it alive.
#define ON_WM_CTLCOLOR() \
    AFX_MSG_ENTRY(WM_CTLCOLOR, AFX_CTLCOLOR* ctl_ = (AFX_CTLCOLOR*)call.lParam; \
        return (LRESULT)(self->*AFX_PMF(HBRUSH, OnCtlColor, (CDC*, CWnd*, UINT)))( \
            CDC::FromHandle(ctl_->hDC), CWnd::FromHandle(ctl_->hWnd), ctl_->nCtlType);)
// Calls CtlColor without a window argument, as the control is self; hWnd in the structure is not
// read.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AFX_CTLCOLOR* ctl_ = (AFX_CTLCOLOR*)call.lParam; \
        return (LRESULT)(self->*AFX_PMF(HBRUSH, CtlColor, (CDC*, UINT)))(CDC::FromHandle(ctl_->hDC), ctl_->nCtlType);)
