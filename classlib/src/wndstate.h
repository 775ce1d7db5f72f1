// Per-thread state of the window layer: handle maps, the window being
// created, and the message being handled. Private to the class library.
#pragma once
#include <windows.h>

#include <unordered_map>
#include <vector>

class CWnd;
class CMenu;
class CException;

struct AfxWindowThreadState {
    std::unordered_map<HWND, CWnd*> permanentWnds;
    std::unordered_map<HWND, CWnd*> temporaryWnds;
    std::unordered_map<HMENU, CMenu*> permanentMenus;
    std::unordered_map<HMENU, CMenu*> temporaryMenus;

    CWnd* pWndInit = nullptr;   // attached by the creation hook to the next window
    HHOOK hHookCbt = nullptr;
    int nHookUsers = 0;

    MSG lastSentMsg = {};       // the message being handled, for Default()
    MSG msgCur = {};            // the message the pump took last
    HWND hLockoutNotifyWindow = nullptr; // its control notifications are ignored (during UpdateData)
};

AfxWindowThreadState& AfxGetWindowThreadState();

// Reports an exception a message handler let through (null: not a class-
// library exception) and answers the message's result.
LRESULT AfxReportWndProcException(CException* e, const MSG* pMsg);
