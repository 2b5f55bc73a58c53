// The script's rows act on a list control that selects several rows at once.
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

#include <gtest/gtest.h>

namespace {

enum : int { IDD_MANY_ROWS = 610, IDC_MANY_ROWS = 611, IDC_ROW_COUNT = 612 };

class CRowsDialog : public CDialog
{
public:
    CRowsDialog() : CDialog(IDD_MANY_ROWS) {}
    CListCtrl m_rows;
    std::vector<int> selected;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_MANY_ROWS, m_rows); }
    BOOL OnInitDialog() override
    {
        // Binds m_rows through the exchange, so columns and rows can be added only after it.
        CDialog::OnInitDialog();
        m_rows.InsertColumn(0, L"Имя", LVCFMT_LEFT, 100);
        for (int i = 0; i < 5; ++i)
            m_rows.InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
        return TRUE;
    }
    void OnCount()
    {
        // Starts afresh, so a second click would not append to the earlier result.
        selected.clear();
        // GetNextSelectedItem returns the row at pos and moves pos to the next selected one,
        // leaving it null after the last.
        POSITION pos = m_rows.GetFirstSelectedItemPosition();
        while (pos)
            selected.push_back(m_rows.GetNextSelectedItem(pos));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRowsDialog, CDialog)
    ON_BN_CLICKED(IDC_ROW_COUNT, &CRowsDialog::OnCount)
END_MESSAGE_MAP()

TEST(ListRows, EveryRowTheActNamesStaysSelected)
{
    HINSTANCE module = KvCreateResourceModule(L"list rows tests");
    // The list has no LVS_SINGLESEL style, so several rows can be selected together.
    KvAddDialogTemplate(module, {IDD_MANY_ROWS, L"IDD_MANY_ROWS", L"Строки", WS_POPUP | WS_CAPTION, {0, 0, 300, 200},
                                 {{IDC_MANY_ROWS, L"SysListView32", WS_VISIBLE | LVS_REPORT, L"", {0, 0, 300, 120}},
                                  {IDC_ROW_COUNT, L"Button", WS_VISIBLE, L"Счёт", {0, 130, 50, 150}},
                                  {IDOK, L"Button", WS_VISIBLE, L"OK", {60, 130, 110, 150}}}});
    AfxSetResourceHandle(module);
    GTestUser user;
    KvScopedUser scope{user};
    CRowsDialog dlg;
    // The count button is clicked before OK because the selection can be read only while the list
    // window exists. The script names 3, 0, 4, and the walk from the top collects 0, 3, 4.
    user.Expect(L":dialog 610\nrows 611 3 0 4\nclick 612\nclick 1\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(dlg.selected, (std::vector<int>{0, 3, 4}));
    // Leaves no current module behind for later tests.
    AfxSetResourceHandle(nullptr);
}

} // namespace
