// Per-thread state of the window layer: handle maps, the window being
// created, and the message being handled. Private to the class library.
#pragma once
#include <windows.h>

#include <memory>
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

// The temporary object of a handle that has no permanent one, made on the
// first look-up. It is entered only once made, so that running out of
// memory leaves no empty entry behind.
template <class OBJECT, class HANDLE_TYPE>
OBJECT* AfxTemporaryObject(std::unordered_map<HANDLE_TYPE, OBJECT*>& temporary, HANDLE_TYPE h,
                           HANDLE_TYPE OBJECT::*handle)
{
    const auto found = temporary.find(h);
    if (found != temporary.end())
        return found->second;
    std::unique_ptr<OBJECT> pObject(new OBJECT);
    temporary.emplace(h, pObject.get());
    pObject.get()->*handle = h;
    return pObject.release();
}

// Reports an exception a message handler let through (null: not a class-
// library exception) and answers the message's result.
LRESULT AfxReportWndProcException(CException* e, const MSG* pMsg);
// Reports the exception being handled, in a catch block, as one that the
// handler of the message let through (the thread's report, or the class
// library's), and answers the message's result. The standard library's
// running out of memory reads as the class library's.
LRESULT AfxReportCaughtException(const MSG& msg);
