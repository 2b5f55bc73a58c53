/*
 * Runs property sheets under a scripted user and checks how pages and sheet share the work. A page
 * gets its window when first shown, its data is validated when the user leaves it, and Cancel
 * keeps the members as they were. The sheet takes pages by pointer, so each test declares them
 * before the sheet and they outlive it. The last test adds a style callback, a list created at run
 * time and a page that ends the sheet itself.
 */
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/user/GTestUser.h"

#include <gtest/gtest.h>

namespace {

enum : int
{
    IDD_PAGE_GENERAL = 700,
    IDD_PAGE_LIMITS = 701,
    IDC_TITLE = 710,
    IDC_LIMIT = 711,
};

HINSTANCE SheetModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"sheet tests");
        KvAddDialogTemplate(m, {IDD_PAGE_GENERAL, L"", L"Общие", WS_CHILD, {0, 0, 300, 200},
                                {{IDC_TITLE, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {5, 5, 200, 20}}}});
        KvAddDialogTemplate(m, {IDD_PAGE_LIMITS, L"", L"Пределы", WS_CHILD, {0, 0, 300, 200},
                                {{IDC_LIMIT, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {5, 5, 200, 20}}}});
        return m;
    }();
    return module;
}

class CGeneralPage : public CPropertyPage
{
public:
    CGeneralPage() : CPropertyPage(IDD_PAGE_GENERAL) {}
    CString m_title;
    // Counts OnOK calls, which shows whether the sheet was accepted: 1 after OK, 0 after Cancel.
    int applied = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TITLE, m_title); }
    void OnOK() override { ++applied; }
};

class CLimitsPage : public CPropertyPage
{
public:
    CLimitsPage() : CPropertyPage(IDD_PAGE_LIMITS) {}
    int m_limit = 5;
    // Counts window creations, so returning to the page can be told from making it again.
    int inits = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_LIMIT, m_limit);
        DDV_MinMaxInt(pDX, m_limit, 1, 10);
    }
    BOOL OnInitDialog() override
    {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
};

} // namespace

TEST(PropertySheet, PagesAreMadeWhenShownAndOkAppliesThemAll)
{
    AfxSetResourceHandle(SheetModule());
    GTestUser user;
    KvScopedUser scope(user);
    CGeneralPage general;
    CLimitsPage limits;
    CPropertySheet sheet(L"Параметры");
    sheet.AddPage(&general);
    sheet.AddPage(&limits);
    // Leaving the second page with 50 fails the check for 1 to 10, so the sheet stays there and
    // the next act can still set 711. With 7 the switch succeeds, and coming back once more must
    // not raise inits.
    user.Expect(LR"(:dialog sheet
set 710 "Щит 1"
tab sheet 1
expect 711 "5"
set 711 "50"
tab sheet 0
:answer ok "Введите целое число от 1 до 10."
set 711 "7"
tab sheet 0
tab sheet 1
click 1
:end)");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(general.m_title, L"Щит 1");
    EXPECT_EQ(limits.m_limit, 7);
    EXPECT_EQ(limits.inits, 1);       // made once, when first shown
    EXPECT_EQ(general.applied, 1);
    EXPECT_EQ(general.m_hWnd, nullptr);
    AfxSetResourceHandle(nullptr);
}

TEST(PropertySheet, CancelLeavesThePagesData)
{
    AfxSetResourceHandle(SheetModule());
    GTestUser user;
    KvScopedUser scope(user);
    CGeneralPage general;
    general.m_title = L"прежний";
    CPropertySheet sheet(L"Параметры");
    sheet.AddPage(&general);
    user.Expect(L":dialog \"Параметры\"\nexpect 710 \"прежний\"\nset 710 \"новый\"\nclose\n:end");
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The edit already held the new text, but closing skips the saving exchange.
    EXPECT_EQ(general.m_title, L"прежний");
    EXPECT_EQ(general.applied, 0);
    AfxSetResourceHandle(nullptr);
}

namespace {

enum : int
{
    IDC_END_TEN = 712,
    IDC_SHEET_LIST = 720,
};

// A page with a button that ends its sheet with a code of its own.
class CEndingPage : public CPropertyPage
{
public:
    // Borrows the limits template without exchanging its data, so the edit serves purely as a
    // trigger.
    CEndingPage() : CPropertyPage(IDD_PAGE_LIMITS) {}
    // The cast relies on the page's parent being the sheet, which holds while the page is shown in
    // one. The 10 becomes the result of DoModal.
    void EndTen() { static_cast<CPropertySheet*>(GetParent())->EndDialog(10); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND carries the control ID in the low word and the notification code in the high
        // word. Any change of the text therefore ends the sheet, and TRUE stops further routing.
        if (LOWORD(wParam) == IDC_LIMIT && HIWORD(wParam) == EN_CHANGE) {
            EndTen();
            return TRUE;
        }
        return CPropertyPage::OnCommand(wParam, lParam);
    }
};

// Only for PSCB_PRECREATE does lParam point to the dialog template. The styles are added at that
// moment because the window is then created from it.
int SizingCallback(HWND hwnd, UINT message, LPARAM lParam)
{
    int result = AfxPropSheetCallback(hwnd, message, lParam);
    if (message == PSCB_PRECREATE)
        reinterpret_cast<LPDLGTEMPLATE>(lParam)->style |= WS_THICKFRAME | DS_3DLOOK;
    return result;
}

// A sizable sheet without Apply and Help that makes a list of its own beside the pages and answers its
// clicks and keys.
class CListSheet : public CPropertySheet
{
public:
    CListSheet() : CPropertySheet(L"Список") {}
    INT_PTR DoModal() override
    {
        // Set before the base call, which builds the sheet from m_psh. Without PSH_USECALLBACK the
        // callback pointer would be ignored.
        m_psh.dwFlags |= PSH_USECALLBACK | PSH_NOAPPLYNOW;
        m_psh.pfnCallback = SizingCallback;
        return CPropertySheet::DoModal();
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first so that the active page and the buttons can be looked up. The
        // findings go into members because the window is gone once DoModal returns.
        BOOL result = CPropertySheet::OnInitDialog();
        style = GetStyle();
        pageMade = GetActivePage() && GetActivePage()->m_hWnd;
        apply = GetDlgItem(ID_APPLY_NOW) != nullptr;
        help = GetDlgItem(ID_HELP) != nullptr;
        // The sheet is the list's parent, so its notifications arrive at the sheet's own map under
        // IDC_SHEET_LIST.
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 100, 200), this, IDC_SHEET_LIST);
        list.InsertColumn(0, L"Узел", LVCFMT_LEFT, 100);
        for (const wchar_t* row : {L"А", L"Б", L"В"})
            list.InsertItem(list.GetItemCount(), row);
        return result;
    }
    // Starting from -1 makes the search include row 0.
    void OnClickList(NMHDR*, LRESULT*) { seen += L"click " + std::to_wstring(list.GetNextItem(-1, LVNI_SELECTED)) + L";"; }
    void OnKeyList(NMHDR* pNMHDR, LRESULT*)
    {
        seen += L"key " + std::to_wstring(reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey) + L";";
    }

    CListCtrl list;
    DWORD style = 0;
    // The two buttons start as true, so finding false later proves that OnInitDialog looked for
    // them.
    bool pageMade = false, apply = true, help = true;
    std::wstring seen;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListSheet, CPropertySheet)
    ON_NOTIFY(NM_CLICK, IDC_SHEET_LIST, &CListSheet::OnClickList)
    ON_NOTIFY(LVN_KEYDOWN, IDC_SHEET_LIST, &CListSheet::OnKeyList)
END_MESSAGE_MAP()

} // namespace

TEST(PropertySheet, CallbackStylesRunTimeControlsAndAPageEndingTheSheet)
{
    AfxSetResourceHandle(SheetModule());
    GTestUser user;
    KvScopedUser scope(user);
    CEndingPage page;
    page.m_psp.dwFlags = PSP_USECALLBACK;
    CListSheet sheet;
    sheet.AddPage(&page);
    // Selecting row 1 logs "click 1;", and End logs its key code 35 and moves to row 2, "В".
    // Setting 711 then raises EN_CHANGE, which ends the sheet with 10, so no button is clicked.
    user.Expect(LR"(:dialog sheet
rows 720 1
key 720 end
expect 720 2 0 "В"
set 711 "1"
:end)");
    EXPECT_EQ(sheet.DoModal(), 10);
    EXPECT_TRUE(user.Verify());
    EXPECT_TRUE(sheet.style & WS_THICKFRAME);
    EXPECT_TRUE(sheet.style & DS_3DLOOK);
    EXPECT_TRUE(sheet.pageMade);
    EXPECT_FALSE(sheet.apply);
    EXPECT_FALSE(sheet.help);
    EXPECT_EQ(sheet.seen, L"click 1;key 35;");
    AfxSetResourceHandle(nullptr);
}
