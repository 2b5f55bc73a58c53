#pragma once
// The framework offers here: CPropertySheet, a modal window of tabbed pages (CPropertyPage, each a
// dialog template), with OK, Cancel and Apply for all pages.
// Our stand-in: the sheet is a dialog of our own (its class derives from CDialog, where the
// framework's derives from CWnd) holding a tab control (id AFX_IDC_TAB_CONTROL, symbolic "sheet"),
// OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help (when a page has PSP_HASHELP, which pages have
// by default, as in an application with a help file); a page's window is made inside the sheet when it
// is first shown, and gets WM_INITDIALOG then; the start page is shown by the sheet's own
// OnInitDialog, so a derived sheet finds it made after calling it. With PSH_USECALLBACK the callback
// sees PSCB_PRECREATE with the sheet's template head, whose style the window then takes, and
// PSCB_INITIALIZED once the window exists. A page ends the sheet with a code of its own through its
// parent: static_cast<CPropertySheet*>(GetParent())->EndDialog(code). Controls that the sheet makes
// at run time (Create with the sheet as parent) are the sheet's own, acted on like its buttons.
// The user sees the sheet's buttons and tab with the active page's controls:
//   tab sheet 2        switches to page 2 (the page left must accept OnKillActive)
//   click 1 / click 2  OK (the active page's OnKillActive, then every made page's OnApply) / Cancel
// Every other act goes to the active page's controls.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

#include <vector>

#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_HELP 0xE146
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSP_DEFAULT 0x00000000
#define PSP_HASHELP 0x00000020
#define PSP_USECALLBACK 0x00000080
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

typedef int (*PFNPROPSHEETCALLBACK)(HWND hwnd, UINT message, LPARAM lParam);
// The framework's own sheet callback, which a sheet's callback passes every message to.
int AfxPropSheetCallback(HWND hwnd, UINT message, LPARAM lParam);

class CPropertySheet;

class CPropertyPage : public CDialog
{
public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    virtual BOOL OnSetActive();     // the data goes to the controls again (not on the first showing)
    virtual BOOL OnKillActive();    // UpdateData(TRUE): FALSE keeps the page
    virtual BOOL OnApply();         // OnOK; TRUE
    virtual void OnReset();         // OnCancel
    virtual BOOL OnQueryCancel() { return TRUE; }
    void OnOK() override {}         // a page does not end the sheet
    void OnCancel() override {}
    void SetModified(BOOL bChanged = TRUE) { m_bModified = bChanged; }
    BOOL IsModified() const { return m_bModified; }

    CString m_strCaption;           // the tab's text (the template's caption when empty)

    struct
    {
        DWORD dwFlags = PSP_USECALLBACK | PSP_HASHELP;
    } m_psp;

private:
    friend class CPropertySheet;
    bool m_bFirstSetActive = true;
    BOOL m_bModified = FALSE;
};

class CPropertySheet : public CDialog
{
public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

    // -1 when a page's template is missing.
    INT_PTR DoModal() override;

    struct
    {
        DWORD dwFlags = 0;
        UINT nStartPage = 0;
        PFNPROPSHEETCALLBACK pfnCallback = nullptr;
    } m_psh;

    // UserForm
    int DialogId() const override { return 0; }
    std::wstring DialogName() const override { return L"sheet"; }
    std::wstring Caption() const override;
    std::vector<UserControl> Controls() const override;
    std::vector<UserControl> ControlHeads() const override;
    UserActResult Act(const UserAct& act) override;

protected:
    static std::vector<UserControl> SheetControls(const CPropertySheet& sheet, bool rows);
    BOOL OnInitDialog() override;   // shows the start page, then the dialog's own
    void OnOK() override;
    void OnCancel() override;
    void OnApplyNow();
    void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    bool ShowPage(int nPage);   // makes the page's window when needed; false when it cannot be made
    int StartPage() const;

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = 0;
};
