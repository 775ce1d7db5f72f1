/*
 * Builds the about box from the dialog resource IDD_ABOUTBOX.
 */
#include "AboutDlg.h"

#include "penbox_resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}
