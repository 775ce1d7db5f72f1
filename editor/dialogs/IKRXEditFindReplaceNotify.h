// The way back from the find/replace dialog to the editor that opened it:
// every button of the dialog reports here, and the editor reads the
// dialog's values and runs the search.
#pragma once

#include <afx.h>

class KRXEditFindReplaceDlg;

class IKRXEditFindReplaceNotify
{
public:
    // One button of the dialog was pressed (or the dialog is closing);
    // TRUE when what it asked for succeeded.
    virtual BOOL OnFindReplace(KRXEditFindReplaceDlg* pDialog) = 0;
    // A selection is shown that a replacement could be limited to.
    virtual BOOL CanReplaceInSelection() = 0;

protected:
    ~IKRXEditFindReplaceNotify() = default;
};
