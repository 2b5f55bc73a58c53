#include "platform/mfc/DataExchange.h"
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

HINSTANCE Module()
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
    AfxSetResourceHandle(Module());
    GTestUser user;
    KvScopedUser scope(user);
    CGeneralPage general;
    CLimitsPage limits;
    CPropertySheet sheet(L"Параметры");
    sheet.AddPage(&general);
    sheet.AddPage(&limits);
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
    AfxSetResourceHandle(Module());
    GTestUser user;
    KvScopedUser scope(user);
    CGeneralPage general;
    general.m_title = L"прежний";
    CPropertySheet sheet(L"Параметры");
    sheet.AddPage(&general);
    user.Expect(L":dialog \"Параметры\"\nexpect 710 \"прежний\"\nset 710 \"новый\"\nclose\n:end");
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(general.m_title, L"прежний");
    EXPECT_EQ(general.applied, 0);
    AfxSetResourceHandle(nullptr);
}
