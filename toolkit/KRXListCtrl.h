#pragma once

#include "KRXListBase.h"

// The toolkit's list control over a plain window.
class KRXListCtrl : public KRXListBaseC {
    DECLARE_DYNAMIC(KRXListCtrl)

public:
    KRXListCtrl();
    ~KRXListCtrl() override;

    LRESULT OnThemeChanged() override;

    DECLARE_MESSAGE_MAP()
};

// Puts the list in the place of a placeholder control of the dialog on the
// first exchange; a list that has its window already is left alone.
void DDX_KRXList(CDataExchange* pDX, int nIDC, KRXListCtrl& rControl);
