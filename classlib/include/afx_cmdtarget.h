// Command targets: message maps, command routing and command-UI updates.
#pragma once
#include "afx.h"

// Marks message handlers in class declarations.
#define afx_msg

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

// Codes that OnCmdMsg receives besides control notification codes.
#define CN_COMMAND              0           // a menu, accelerator or button command
#define CN_UPDATE_COMMAND_UI    ((UINT)(-1)) // pExtra is the CCmdUI to update

// Everything a message-map entry's thunk needs to crack its arguments.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // commands: the command or control id
    void* pExtra;   // CCmdUI* for updates, AFX_NOTIFY* for notifications
};

// Calls one handler. Window-message thunks return the message result,
// command thunks whether the command was handled.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// What kind of handler an entry holds; decides how it is looked up.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_msg,     // window message
    AfxSig_cmd,     // command, control or notification handler
    AfxSig_cmdUI,   // command-UI update handler
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // window message; WM_COMMAND or WM_NOTIFY (+reflection) for commands
    UINT nCode;             // control or notification code (low word)
    UINT nID;               // first command or control id
    UINT nLastID;           // last id of a range
    AfxSig nSig;
    const UINT* pnMessage;  // registered messages: where the message number is kept
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();   // null: the map has no base
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// OnCmdMsg fills this instead of calling the handler when asked whether one exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// What WM_NOTIFY handlers receive through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
public:                                                         \
    virtual const AFX_MSGMAP* GetMessageMap() const;            \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const                       \
    {                                                                       \
        return GetThisMessageMap();                                         \
    }                                                                       \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                         \
    {                                                                       \
        typedef theClass ThisClass;                                         \
        typedef baseClass TheBaseClass;                                     \
        static_assert(sizeof(ThisClass) > 0, "complete class");             \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                   \
            {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}                      \
        };                                                                  \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]};         \
        return &messageMap;                                                 \
    }

// The first entry of a map that matches the message, code and id; window
// messages are matched with code and id 0.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, AfxSig nSig,
                                            UINT nMessage, UINT nCode, UINT nID);

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks the command up in this object's message maps, derived map first.
    // With pHandlerInfo set, reports the handler instead of calling it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    DECLARE_MESSAGE_MAP()
};

// The state of one user-interface item (menu item, button, bar pane) while
// the command target that handles its command updates it. Bars derive their
// own versions.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the update pass on to the next command target.
    void ContinueRouting();

    // Asks pTarget to update this item; disables it when nobody handles its
    // command and bDisableIfNoHndler is set. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;              // position in m_pMenu
    CMenu* m_pMenu = nullptr;       // the menu that holds the item
    CMenu* m_pSubMenu = nullptr;    // the popup the item opens, if any
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;       // a window standing for the item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;           // item count of m_pMenu; updates that add items raise it
};
