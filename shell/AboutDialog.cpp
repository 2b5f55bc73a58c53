#include "shell/AboutDialog.h"

#include "shell/ShellResources.h"

namespace {

// Keeps the module's resources current for a scope and restores the previous ones.
class ResourceScope
{
public:
    explicit ResourceScope(HINSTANCE module) : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceScope() { AfxSetResourceHandle(previous_); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE previous_;
};

} // namespace

CAboutKolvardDialog::CAboutKolvardDialog() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutKolvardDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_PRODUCTS, KV_HOST_PRODUCTS);
    return TRUE;
}

void AboutKolvard()
{
    ResourceScope resources(ShellResourceModule());
    CAboutKolvardDialog dlg;
    dlg.DoModal();
}
