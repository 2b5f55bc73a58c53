/*
 * Runs the list, tree, tab, list box and popup menu wrappers in two ways. One way opens a modal
 * dialog whose user is a script: its acts raise notifications, the message map hands them to
 * handlers that append a line to the dialog's log, and the test compares the log in order. The
 * other way creates a bare list control on a plain window and calls it directly, for sorting, hit
 * tests, cell texts and fitted column widths. The scripted tests need the resource module and a
 * scoped user in place before DoModal, which the first fixture sees to.
 */
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/user/GTestUser.h"
#include "platform/user/ScriptUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scripts write these ids as plain numbers, such as "rclick 601 1" or "click 32771", so a
// value changed here has to be changed in the script texts too.
enum : int
{
    IDD_PICK = 600,
    IDC_ROWS = 601,
    IDC_TREE = 602,
    IDC_PAGES = 603,
    IDC_MANY = 604,
    ID_ROW_DELETE = 32771,
    ID_ROW_COPY = 32772,
};

HINSTANCE PickModule()
{
    // Built on the first call and shared by the tests after it, so the template is added once
    // however many fixtures ask for the module.
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"control tests");
        // The styles matter to the tests: LVS_SINGLESEL is why a second row is refused, LBS_NOTIFY
        // lets the list box report its selection changes, and LBS_EXTENDEDSEL lets it hold several
        // rows at once.
        KvAddDialogTemplate(m, {IDD_PICK, L"IDD_PICK", L"Выбор", WS_POPUP | WS_CAPTION, {0, 0, 400, 300},
                                {{IDC_ROWS, L"SysListView32", WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, L"", {0, 0, 300, 120}},
                                 {IDC_TREE, L"SysTreeView32", WS_VISIBLE, L"", {0, 130, 150, 250}},
                                 {IDC_PAGES, L"SysTabControl32", WS_VISIBLE, L"", {160, 130, 390, 250}},
                                 {IDC_MANY, L"ListBox", WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, L"", {310, 0, 390, 120}},
                                 {IDOK, L"Button", WS_VISIBLE, L"OK", {0, 270, 50, 290}}}});
        return m;
    }();
    return module;
}

class CPickDialog : public CDialog
{
public:
    CPickDialog() : CDialog(IDD_PICK) {}
    CListCtrl m_rows;
    CTreeCtrl m_tree;
    CTabCtrl m_pages;
    CListBox m_many;
    std::vector<std::wstring> log;
    // Goes out as the answer to TCN_SELCHANGING, where a nonzero result keeps the current page. It
    // is read at each attempt, so a test sets it before DoModal.
    bool keepPage = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_ROWS, m_rows);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_PAGES, m_pages);
        DDX_Control(pDX, IDC_MANY, m_many);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, which binds the members to the template's controls.
        // The lines after it use those members, so it has to come first.
        CDialog::OnInitDialog();
        m_rows.InsertColumn(0, L"Имя", LVCFMT_LEFT, 100);
        m_rows.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        for (int i = 0; i < 4; ++i)
            m_rows.InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
        m_rows.SetCheck(2, TRUE);
        HTREEITEM top = m_tree.InsertItem(L"Щит");
        m_tree.InsertItem(L"Автомат", top);
        m_tree.InsertItem(L"Кабель");
        m_pages.InsertItem(0, L"Общие");
        m_pages.InsertItem(1, L"Расчёт");
        for (const wchar_t* e : {L"a", L"b", L"c"})
            m_many.AddString(e);
        // Whatever filling the controls has logged is dropped here, so the log holds only what the
        // script's acts cause.
        log.clear();
        return TRUE;
    }
    void OnItemChanged(NMHDR* h, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(h);
        // The XOR leaves the bits that changed, so a change of focus or check box alone logs
        // nothing. Going from 0 to LVIS_SELECTED on row 1 gives "changed 1+", and losing that bit
        // gives "changed 1-".
        if ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED)
            log.push_back(L"changed " + std::to_wstring(nm->iItem) + ((nm->uNewState & LVIS_SELECTED) ? L"+" : L"-"));
    }
    void OnKey(NMHDR* h, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLVKEYDOWN*>(h);
        // Records the focused row as it stands during the notification, which shows whether the
        // key has already moved it.
        log.push_back(L"key " + std::to_wstring(nm->wVKey) + L" focus " + std::to_wstring(m_rows.GetNextItem(-1, LVNI_FOCUSED)));
    }
    void OnRClick(NMHDR* h, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMITEMACTIVATE*>(h);
        // Logged before the menu opens, because the chosen command runs inside TrackPopupMenu and
        // would otherwise come first in the log.
        log.push_back(L"rclick " + std::to_wstring(nm->iItem));
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_ROW_DELETE, L"Удалить");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, ID_ROW_COPY, L"Копировать");
        POINT p;
        GetCursorPos(&p);
        // Without TPM_RETURNCMD the choice is not returned but sent to this dialog as a command,
        // and so reaches OnRowDelete through the message map.
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, this);
        *result = 1;
    }
    void OnRowDelete()
    {
        // Takes the row from the selection, as a command carries no row. This works because the
        // right click has selected its row by then.
        int row = m_rows.GetNextItem(-1, LVNI_SELECTED);
        log.push_back(L"delete " + std::to_wstring(row));
        m_rows.DeleteItem(row);
    }
    void OnTreeChanged(NMHDR* h, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(h);
        log.push_back(L"tree " + m_tree.GetItemText(nm->itemNew.hItem).str());
    }
    // True becomes 1 and refuses the change, false becomes 0 and lets it through. OnPageChanged is
    // reached only in the second case.
    void OnPageChanging(NMHDR*, LRESULT* result) { *result = keepPage; }
    void OnPageChanged(NMHDR*, LRESULT*) { log.push_back(L"page " + std::to_wstring(m_pages.GetCurSel())); }
    void OnManyChanged() { log.push_back(L"many " + std::to_wstring(m_many.GetSelCount())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickDialog, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ROWS, &CPickDialog::OnItemChanged)
    ON_NOTIFY(LVN_KEYDOWN, IDC_ROWS, &CPickDialog::OnKey)
    ON_NOTIFY(NM_RCLICK, IDC_ROWS, &CPickDialog::OnRClick)
    ON_COMMAND(ID_ROW_DELETE, &CPickDialog::OnRowDelete)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CPickDialog::OnTreeChanged)
    ON_NOTIFY(TCN_SELCHANGING, IDC_PAGES, &CPickDialog::OnPageChanging)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PAGES, &CPickDialog::OnPageChanged)
    ON_LBN_SELCHANGE(IDC_MANY, &CPickDialog::OnManyChanged)
END_MESSAGE_MAP()

class Controls : public testing::Test
{
protected:
    Controls() { AfxSetResourceHandle(PickModule()); }
    ~Controls() override { AfxSetResourceHandle(nullptr); }
    GTestUser user;
    // Declared after the user it refers to, so it is built later and destroyed first, and the user
    // outlives its scope.
    KvScopedUser scope{user};
};

} // namespace

TEST_F(Controls, RowMenuPicksACommandThroughANestedForm)
{
    CPickDialog dlg;
    // Each menu is a form of its own with its own ":dialog menu" and ":end", nested in the act
    // that opened it. The second is closed without a choice, and "click 1" presses OK.
    user.Expect(LR"(:dialog 600
rclick 601 1
:dialog menu
click 32771
:end
rclick 601 0
:dialog menu
close
:end
click 1
:end)");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // No "changed 1-" follows the delete: the selected row goes away without a deselection being
    // logged. The closed menu likewise leaves nothing after "rclick 0".
    std::vector<std::wstring> expected = {L"changed 1+", L"rclick 1", L"delete 1", L"changed 0+", L"rclick 0"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(Controls, GrayedMenuCommandIsRefused)
{
    CPickDialog dlg;
    ScriptUser script(L":dialog 600\nrclick 601 1\n:dialog menu\nclick 32772\n");
    script.SetEcho(nullptr);
    // Takes over from the fixture's user until the test ends, so this script answers the dialog
    // and keeps the error that is checked below.
    KvScopedUser s(script);
    // The refusal happens in the nested menu, and the exception passes through OnRClick and the
    // dialog out to this call.
    EXPECT_THROW(dlg.DoModal(), UserScriptError);
    ASSERT_TRUE(script.Error().has_value());
    EXPECT_NE(script.Error()->Message().find(L"команда недоступна"), std::wstring::npos);
}

TEST_F(Controls, SingleSelectionListTakesOneRow)
{
    CPickDialog dlg;
    // Asks for rows 1 and 2 in one act, which the list's LVS_SINGLESEL style does not allow.
    ScriptUser script(L":dialog 600\nrows 601 1 2\n:end\n");
    script.SetEcho(nullptr);
    KvScopedUser s(script);
    EXPECT_THROW(dlg.DoModal(), UserScriptError);
    ASSERT_TRUE(script.Error().has_value());
    EXPECT_NE(script.Error()->Message().find(L"выбирается одна строка"), std::wstring::npos);
}

TEST_F(Controls, KeysNotifyFirstThenMoveTheSelection)
{
    CPickDialog dlg;
    user.Expect(L":dialog 600\nrows 601 2\nkey 601 down\nkey 601 home\nkey 601 up\nclick 1\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Each key line shows the row focused before the move: 40 (down) at row 2, then 2 is
    // deselected and 3 selected; 36 (home) at row 3, then row 0. The last key, 38 (up), is
    // notified at row 0 but has nowhere to go, so no change follows.
    std::vector<std::wstring> expected = {L"changed 2+", L"key 40 focus 2", L"changed 2-", L"changed 3+",
                                          L"key 36 focus 3", L"changed 3-", L"changed 0+", L"key 38 focus 0"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(Controls, CheckBoxesTreeTabsAndMultipleSelection)
{
    CPickDialog dlg;
    dlg.keepPage = false;
    user.Expect(LR"(:dialog 600
choose 602 "Автомат"
key 602 down
tab 603 1
rows 604 0 2
expect 603 "Расчёт"
expect 602 "Кабель"
click 1
:end)");
    // Sits between the dialog and the scripted user: it notes the list's checked rows whenever a
    // dialog asks, then passes the request on unchanged, so the script still runs the form.
    struct Probe : User
    {
        User* inner;
        std::vector<int> checked;
        UserAnswer Ask(const UserRequest& r) override
        {
            if (r.kind == UserRequestKind::Dialog)
                for (const auto& c : r.form->Controls())
                    if (c.id == IDC_ROWS)
                        checked = c.checkedRows;
            return inner->Ask(r);
        }
    } probe;
    // Has to be set before the dialog runs, since every Ask goes on through this pointer.
    probe.inner = &user;
    KvScopedUser s(probe);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(probe.checked, std::vector<int>{2});
    // Down from the child "Автомат" goes on to "Кабель", the next item at the level above. Rows 0
    // and 2 of the list box are taken in one act and give a single line with the count 2.
    std::vector<std::wstring> expected = {L"tree Автомат", L"tree Кабель", L"page 1", L"many 2"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(Controls, TabChangeCanBeRefused)
{
    CPickDialog dlg;
    dlg.keepPage = true;
    user.Expect(L":dialog 600\ntab 603 1\nexpect 603 \"Общие\"\nclick 1\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // An empty log proves that the refused change sent no TCN_SELCHANGE.
    EXPECT_TRUE(dlg.log.empty());
}

namespace {

// A report list in a window of its own, with no columns yet.
class ListControl : public testing::Test
{
protected:
    void SetUp() override
    {
        // These checks are in SetUp rather than a constructor because a fatal assertion returns
        // from its function, which a constructor does not permit.
        ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 200), &parent, 9));
    }
    // Declared before the list, so the child control is destroyed ahead of its parent.
    CWnd parent;
    CListCtrl list;
};

} // namespace

TEST_F(ListControl, SortItemsComparesItemDataAndSelectionIterates)
{
    list.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"B", LVCFMT_LEFT, 50);
    const int keys[] = {30, 10, 20};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, std::to_wstring(keys[i]).c_str());
        list.SetItemData(i, static_cast<DWORD_PTR>(keys[i]));
    }
    // The comparer receives the rows' item data, not their indexes or texts, which is why each key
    // was stored with SetItemData. Keys 30, 10, 20 end as rows 10, 20, 30.
    list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0);
    EXPECT_EQ(list.GetItemText(0, 0), L"10");
    EXPECT_EQ(list.GetItemText(2, 0), L"30");
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // GetNextSelectedItem returns the row at pos and moves pos on, leaving it null after the last
    // one, so the loop needs no step of its own.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);

    // Hit tests and cell rectangles agree.
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_LABEL, cell));
    LVHITTESTINFO hit{};
    hit.pt = cell.CenterPoint();
    // The call returns the row and writes the column into the same structure.
    EXPECT_EQ(list.SubItemHitTest(&hit), 2);
    EXPECT_EQ(hit.iSubItem, 1);
    LVFINDINFO find{LVFI_PARAM, nullptr, 20};
    // LVFI_PARAM searches by item data, and after the sort the key 20 lies in row 1.
    EXPECT_EQ(list.FindItem(&find), 1);
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_GT(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
}

// A column's texts repeat at every distance, some cells are given their text again or another, and a row is
// written through its writer: each cell reads back what it was last given.
TEST_F(ListControl, CellsReadBackTheirTextsWhateverTheColumnRepeats)
{
    list.InsertColumn(0, L"N", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"V", LVCFMT_LEFT, 50);
    const wchar_t* const values[] = {L"a", L"bb", L"a", L"cc", L"dd", L"ee", L"bb", L"ff", L"a", L"", L"cc", L"b"};
    std::vector<std::wstring> expected;
    for (int i = 0; i < 36; ++i) {
        // As 5 and 12 share no factor, every 12 rows visit all the values in a new order. Rows 0
        // to 3 take entries 0, 5, 10 and 3: "a", "ee", "cc", "cc", so equal texts also meet in
        // neighbouring rows.
        const std::wstring v = values[(i * 5) % 12];
        list.InsertItem(i, std::to_wstring(i).c_str());
        if (i % 3 == 0)
            list.SetItemText(i, 1, v.c_str());
        else
            list.KvTextsOfRow(i).Set(1, v.c_str());
        expected.push_back(v);
    }
    for (int i : {0, 7, 35}) {
        list.SetItemText(i, 1, expected[static_cast<std::size_t>(i)].c_str());
        // The row after the rewritten one gets a new text. Row 35 has none after it, so the index
        // wraps to row 1, which is then given the same text twice.
        list.SetItemText(i + 1 < 36 ? i + 1 : 1, 1, L"новое");
        expected[static_cast<std::size_t>(i + 1 < 36 ? i + 1 : 1)] = L"новое";
    }
    for (int i = 0; i < 36; ++i) {
        // Column 0 is checked as well, to show that writing column 1 left the labels alone.
        EXPECT_EQ(list.GetItemText(i, 1), CString(expected[static_cast<std::size_t>(i)].c_str())) << i;
        EXPECT_EQ(list.GetItemText(i, 0), CString(std::to_wstring(i).c_str())) << i;
    }
}

TEST_F(ListControl, AutosizedColumnsFitTheirLongestTextAsTheCellsChange)
{
    list.InsertColumn(0, L"N", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"Header", LVCFMT_LEFT, 50);
    // 7 pixels a character and a margin of 12, the header counting with USEHEADER.
    auto fitted = [&](int column, int how) {
        // Fits the column anew on each call and leaves it at that width, so a result reflects the
        // cells as they are at that moment.
        list.SetColumnWidth(column, how);
        return list.GetColumnWidth(column);
    };
    // With no rows the width is 0, without even the margin; three rows of empty cells below give
    // 12.
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 0);
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE_USEHEADER), 6 * 7 + 12);
    list.DeleteAllItems();
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, std::to_wstring(i).c_str());
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 12);
    list.SetItemText(0, 1, L"abcdefghij");
    list.SetItemText(1, 1, L"abcdefgh");
    list.SetItemText(2, 1, L"abc");
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE_USEHEADER), 10 * 7 + 12);
    // The longest text shortened, then lengthened past the others; its row deleted.
    list.SetItemText(0, 1, L"a");
    // The longest text is now the 8 letters in row 1, so the width has to fall from 82 to 68
    // instead of staying at the old maximum.
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 8 * 7 + 12);
    list.SetItemText(2, 1, L"abcdefghijkl");
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 12 * 7 + 12);
    list.DeleteItem(2);
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 8 * 7 + 12);
    // A column put before it moves its texts along; the new one is empty.
    list.InsertColumn(1, L"New", LVCFMT_LEFT, 50);
    EXPECT_EQ(fitted(2, LVSCW_AUTOSIZE), 8 * 7 + 12);
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE_USEHEADER), 3 * 7 + 12);
    list.DeleteColumn(1);
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 8 * 7 + 12);
    list.SetItemText(1, 0, L"longer label");
    EXPECT_EQ(fitted(0, LVSCW_AUTOSIZE), 12 * 7 + 12);
    // A row's texts written through its writer: the same cells and widths, a column past the header's kept.
    CListCtrl::KvRowTexts row = list.KvTextsOfRow(0);
    EXPECT_TRUE(row.Set(1, L"abcdefghijklmnop"));
    EXPECT_TRUE(row.Set(0, L"x"));
    // The list has columns 0 and 1 only. The text for column 3 is still stored and can be read
    // back, while a negative column is refused.
    EXPECT_TRUE(row.Set(3, L"past"));
    EXPECT_FALSE(row.Set(-1, L"no"));
    EXPECT_EQ(list.GetItemText(0, 1), L"abcdefghijklmnop");
    EXPECT_EQ(list.GetItemText(0, 3), L"past");
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 16 * 7 + 12);
    // Shortening row 0's label to "x" changes nothing here, as row 1 still holds the 12 characters
    // of "longer label".
    EXPECT_EQ(fitted(0, LVSCW_AUTOSIZE), 12 * 7 + 12);
    row.Set(1, nullptr);
    EXPECT_EQ(list.GetItemText(0, 1), L"");
    // A null text empties the cell, so the 16 letters stop counting and row 1's 8 decide again.
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE), 8 * 7 + 12);
    // Only rows 0 and 1 are left. A writer for row 5 can be obtained, but its Set reports failure.
    EXPECT_FALSE(list.KvTextsOfRow(5).Set(1, L"no row"));
    list.DeleteAllItems();
    EXPECT_EQ(fitted(1, LVSCW_AUTOSIZE_USEHEADER), 6 * 7 + 12);
}
