/*
 * Routes commands through static message maps. A target's virtual GetMessageMap gives the map to
 * start from, and OnCmdMsg walks from there through the base maps until AfxFindMessageEntry finds
 * a match. The wait cursor calls pass +1, -1 or 0 to the application object and do nothing when
 * there is none.
 */
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root of every map: no entries and no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, AfxSig nSig, UINT nMessage,
                                            UINT nCode, UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        // An entry is skipped when just one of it and the request is AfxSig_msg. A search with
        // AfxSig_cmd therefore also finds AfxSig_cmdUI entries.
        if ((lpEntry->nSig == AfxSig_msg) != (nSig == AfxSig_msg))
            continue;
        // With pnMessage set, the message number is read from a variable at search time.
        UINT entryMessage = lpEntry->pnMessage != nullptr ? *lpEntry->pnMessage : lpEntry->nMessage;
        if (entryMessage == nMessage && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Notifications arrive with their message in the high word of the code.
    UINT nMessage = WM_COMMAND;
    UINT nEntryCode = (UINT)nCode;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        nMessage = HIWORD((UINT)nCode);
        // For example, 0x004E0005 gives message 0x4E with code 5, while plain 3 has no high word
        // and stays WM_COMMAND.
        nEntryCode = LOWORD((UINT)nCode);
        if (nMessage == 0)
            nMessage = WM_COMMAND;
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, AfxSig_cmd, nMessage, nEntryCode, nID);
        if (lpEntry == nullptr)
            continue;
        // A non-null pHandlerInfo makes this a query: the handler is reported but not run.
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = lpEntry->pfn;
            return TRUE;
        }
        AFX_MSGCALL call = {nMessage, 0, 0, nID, pExtra};
        if (lpEntry->nSig == AfxSig_cmdUI) {
            CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->m_bContinueRouting = FALSE;
            lpEntry->pfn(this, call);
            BOOL bHandled = !pCmdUI->m_bContinueRouting;
            pCmdUI->m_bContinueRouting = FALSE;
            return bHandled;
        }
        // The first match ends the walk, so a handler that returns FALSE does not lead to the base
        // maps being tried.
        return (BOOL)lpEntry->pfn(this, call);
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
