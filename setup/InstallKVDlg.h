#pragma once
// The installation dialog (template 102): the CAD product, its profile and the folder of the product
// folder; "Установить" writes the product key, configures the CAD and, for a new installation,
// fills the working folders and makes the shortcut.

#include <memory>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "setup/CadProducts.h"

// Set at start when the registered installation path holds the edition folder "Kolvard7"; never cleared.
extern bool g_bEditionFolder;

class CInstallKVDlg : public CDialog
{
public:
    explicit CInstallKVDlg(CWnd* pParent = nullptr);

    CListBox m_ProfileList;
    CEdit m_OtherProfileEdit;
    CListBox m_ProductList;
    CButton m_Os32Button;
    CButton m_Os64Button;

    HICON m_hIcon = nullptr;
    std::unique_ptr<CadVersion> m_pCadVersions;
    CString m_strProduct;
    CString m_strProfile;
    int m_nOsBits = 0;
    // The root of the installation medium: the program's current folder when the dialog was made.
    CString m_strMedium;

    void OnSysCommand(UINT nID, LPARAM lParam);
    HICON OnQueryDragIcon();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowseInstallFolder();
    void OnProductListSelChange();
    void OnProfileListSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void ReadProductKey();
    bool WriteProductKey(const CString& installPath, const CString& versionKey, const CString& product,
                         const CString& profile, const CString& location);
};

// The about box (template 100).
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
