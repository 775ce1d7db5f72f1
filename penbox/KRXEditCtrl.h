// The editor as a child-window control for dialogs and other plain windows
// that have no document and view. It can take the place of a placeholder
// control of a dialog template, tells its parent when it gains and loses
// the focus as an edit control does, wants every key but hands Esc on to
// its parent, and creates and owns its text model unless it is given one.
#pragma once

#include <afxole.h>
#include <afxwin.h>

#include <KRXEditCtrlWrapper.h>
#include <KRXEditViewport.h>

class KRXEdit;

class KRXEditCtrl : public KRXEditCtrlWrapper_T<CWnd, KRXEditViewport>
{
    DECLARE_DYNAMIC(KRXEditCtrl)
public:
    KRXEditCtrl();
    ~KRXEditCtrl() override;

    // Creates the control over the dialog's child nID: its place, size,
    // identifier and position in the tab order; the placeholder goes.
    // dwExStyle is added to the control's extended style. FALSE (and the
    // placeholder stays) when the control cannot be created.
    virtual BOOL ReplaceDlgItem(UINT nID, CWnd* pParent, DWORD dwExStyle);
    // The model, made (empty) on first use; never null.
    KRXEdit* GetEdit() override;
    // Shows model instead of the current one, which is deleted when the
    // control owned it; with bOwnsModel the control deletes model in turn.
    virtual void SetEdit(KRXEdit* pModel, BOOL bOwnsModel);
    // The current model, or a new empty one bound to the control.
    virtual KRXEdit* CreateEdit();

    COleDropTarget* CreateDropTarget(BOOL* pAutoDelete) override;
    // Esc goes to the control's key handler, which hands it to the dialog,
    // rather than to the keyboard map.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL OwnsModel() const { return m_bOwnsModel; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg UINT OnGetDlgCode();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    // Tells the parent as an edit control does (EN_SETFOCUS, EN_KILLFOCUS).
    void NotifyParent(WORD wCode);
    // The viewport stops observing its model, and an owned model is deleted.
    void ReleaseModel();

    BOOL m_bOwnsModel;
};
