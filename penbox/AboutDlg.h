// The dialog sample's about box.
#pragma once

#include <afxwin.h>

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
