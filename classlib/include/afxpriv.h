// Window messages the framework sends to its own windows, and the layout
// record that frames hand to their control bars.
#pragma once
#include <windows.h>

#define WM_SIZEPARENT           0x0361  // lParam: AFX_SIZEPARENTPARAMS*
#define WM_SETMESSAGESTRING     0x0362  // wParam: string id, or lParam: text
#define WM_IDLEUPDATECMDUI      0x0363  // wParam: disable items without a handler
#define WM_INITIALUPDATE        0x0364  // sent to every view before a frame is shown
#define WM_COMMANDHELP          0x0365  // asks a window for help on its current context
#define WM_RECALCPARENT         0x0368
#define WM_KICKIDLE             0x036A  // idle time inside modal loops
#define WM_POPMESSAGESTRING     0x0375

// Messages reflected from a parent to the child control that sent them are
// dispatched again with this offset, so a control's map can tell them apart.
#define WM_REFLECT_BASE         0xBC00

// All WM_CTLCOLOR* messages are dispatched as this one.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR             0x0019
#endif

// What a frame lays out: each control bar takes its part of rect and, when
// hDWP is set, moves itself through it.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Moves hWnd to lpRect (parent client coordinates) through lpLayout->hDWP
// when it is not there yet.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
