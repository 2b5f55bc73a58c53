/*
 * Shows the about box: AboutKolvard switches the resources before the dialog is made, and
 * OnInitDialog then fills in the product names.
 */
#include "shell/AboutDialog.h"

#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"


CAboutKolvardDialog::CAboutKolvardDialog() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutKolvardDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_PRODUCTS, KV_HOST_PRODUCTS);
    return TRUE;
}

void AboutKolvard()
{
    CTemporaryResourceOverride resources(ShellResourceModule());
    CAboutKolvardDialog dlg;
    dlg.DoModal();
}
