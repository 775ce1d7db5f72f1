/*
 * Makes the tree base creatable at run time, with its own message map.
 */
#pragma once
// The concrete tree view.

#include "KRXTreeBaseV.h"

class KRXTreeView : public KRXTreeBaseV {
    DECLARE_DYNCREATE(KRXTreeView)

public:
    KRXTreeView();
    ~KRXTreeView() override;

    DECLARE_MESSAGE_MAP()
};
