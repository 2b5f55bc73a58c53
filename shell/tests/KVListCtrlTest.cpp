/*
 * Drives the list control inside a small dialog whose template is built in memory. The dialog
 * fills six known rows, counts the edit messages its list sends, and copies the rows when OK is
 * pressed. Scripted tests run it modally through KVList, while the others create it modeless
 * through ListHost and call the list directly. Both set the resource handle before a dialog is
 * created and clear it afterwards.
 */
#include "shell/KVListCtrl.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/GTestUser.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDD_LIST = 9100;
constexpr int IDC_LIST = 9101;

HINSTANCE ListModule()
{
    // Built on the first call and reused by later ones, so the template is added to the module
    // once.
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"list tests");
        // LVS_EDITLABELS is what allows cells to be edited in place at all.
        KvAddDialogTemplate(m, {IDD_LIST, L"", L"Строки", WS_POPUP | WS_CAPTION, {0, 0, 640, 400},
                                {{IDC_LIST, L"SysListView32",
                                  WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
                                  {10, 10, 630, 350}},
                                 {IDOK, L"Button", WS_VISIBLE, L"OK", {10, 360, 60, 380}}}});
        return m;
    }();
    return module;
}

// A dialog owning a list of six rows: "N", "a<N>", "b<N>" with item data N.
class CListDialog : public CDialog
{
public:
    CListDialog() : CDialog(IDD_LIST) {}
    CKVListCtrl m_List;
    int edits = 0;
    // Copied while the message is being handled, which shows that the list sets its text before it
    // tells the parent.
    CString textAtMessage;
    // There is no column 1000, yet with this entry edits in columns 1 and 2 are accepted. A list
    // of real columns restricts editing to them, and an empty one refuses the edit tried here.
    std::vector<int> editColumns = {1000};
    std::vector<std::wstring> numbers;
    std::vector<std::wstring> columnA;
    std::vector<int> selected;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_List); }
    BOOL OnInitDialog() override
    {
        // Has to come first: the base class runs the data exchange that binds m_List to its
        // window, and the calls below need that window.
        CDialog::OnInitDialog();
        m_List.m_dReferenceWidth = 600;
        // Passed by reference; each insertion puts the index of the new column into it.
        int index = 0;
        m_List.InsertColumnByShare(0, L"№", index, LVCFMT_LEFT, 10, 0);
        m_List.InsertColumnByShare(1, L"A", index, LVCFMT_LEFT, 4, 1);
        m_List.InsertColumnByShare(2, L"B", index, LVCFMT_CENTER, 4, 2);
        for (int i = 0; i < 6; ++i) {
            // Creates the row and its first column; the other columns can be set only once the row
            // exists.
            m_List.InsertItem(i, std::to_wstring(i).c_str());
            m_List.SetItemText(i, 1, (L"a" + std::to_wstring(i)).c_str());
            m_List.SetItemText(i, 2, (L"b" + std::to_wstring(i)).c_str());
            // Keeps the original row number with the row, so that a test can tell where each row
            // went.
            m_List.SetItemData(i, static_cast<DWORD_PTR>(i));
        }
        m_List.m_EditColumns.RemoveAll();
        for (int c : editColumns)
            m_List.m_EditColumns.Add(c);
        return TRUE;
    }
    // The rows are copied before the base call closes the dialog, because after DoModal returns
    // the list window is gone and cannot be asked.
    void OnOK() override
    {
        // What the rows show when OK closes the dialog.
        numbers.clear();
        columnA.clear();
        for (int i = 0; i < m_List.GetItemCount(); ++i) {
            numbers.push_back(m_List.GetItemText(i, 0).str());
            columnA.push_back(m_List.GetItemText(i, 1).str());
        }
        selected.clear();
        // GetNextSelectedItem moves pos forward and sets it to null after the last selected row,
        // which ends the loop.
        for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;)
            selected.push_back(m_List.GetNextSelectedItem(pos));
        CDialog::OnOK();
    }
    LRESULT OnEdited(WPARAM, LPARAM)
    {
        ++edits;
        textAtMessage = m_List.m_strLastEditText;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
    ON_MESSAGE(WM_KVLIST_EDITED, &CListDialog::OnEdited)
END_MESSAGE_MAP()

class KVList : public testing::Test
{
protected:
    KVList() { AfxSetResourceHandle(ListModule()); }
    ~KVList() override { AfxSetResourceHandle(nullptr); }

    void Run(CListDialog& dlg, const std::wstring& acts)
    {
        // Queued before DoModal, which does not return until the dialog closes. The final click on
        // OK makes OnOK copy the rows.
        user.Expect(L":dialog 9100\n" + acts + L"\nclick 1\n:end");
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }

    GTestUser user;
    KvScopedUser scope{user};
};

// A modeless host for tests that call the list directly.
struct ListHost
{
    ListHost()
    {
        AfxSetResourceHandle(ListModule());
        EXPECT_TRUE(dlg.Create(IDD_LIST));
    }
    ~ListHost()
    {
        // The window is destroyed while the dialog object is still whole; the member itself goes
        // only after this body.
        dlg.DestroyWindow();
        AfxSetResourceHandle(nullptr);
    }
    CListDialog dlg;
};

} // namespace

TEST(KVListMove, SelectedRowsMoveAsAskedAndStopAtTheEnds)
{
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        bool up;
        bool oneStep;
        bool allColumns;
        std::vector<int> selectedAfter;
        std::vector<std::wstring> columnA;
        std::vector<std::wstring> columnNumber;
        std::vector<int> data;
    };
    const std::vector<std::wstring> numbers = {L"0", L"1", L"2", L"3", L"4", L"5"};
    const std::vector<std::wstring> untouched = {L"a0", L"a1", L"a2", L"a3", L"a4", L"a5"};
    // Moving to an end shifts the selection as a block: rows 3 and 5 go up by three to 0 and 2,
    // and the other rows fill the places between and after in their old order. Without allColumns
    // the numbers in column 0 stay where they are while the item data travels with the rows; with
    // it, the numbers travel too.
    const Case cases[] = {
        {"up with row 0 does nothing", {0}, true, true, false, {0}, untouched, numbers, {0, 1, 2, 3, 4, 5}},
        {"rows 3 and 5 to the top keep their gap", {3, 5}, true, false, false, {0, 2},
         {L"a3", L"a0", L"a5", L"a1", L"a2", L"a4"}, numbers, {3, 0, 5, 1, 2, 4}},
        {"the last row to the bottom does nothing", {5}, false, false, false, {5}, untouched, numbers,
         {0, 1, 2, 3, 4, 5}},
        {"one step down with all columns", {1}, false, true, true, {2}, {L"a0", L"a2", L"a1", L"a3", L"a4", L"a5"},
         {L"0", L"2", L"1", L"3", L"4", L"5"}, {0, 2, 1, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, so that no case starts from rows already moved.
        ListHost host;
        CKVListCtrl& list = host.dlg.m_List;
        for (int r : c.selected)
            list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        list.MoveSelectedRows(c.up, c.oneStep, c.allColumns);
        std::vector<int> selected;
        for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
            selected.push_back(list.GetNextSelectedItem(pos));
        EXPECT_EQ(selected, c.selectedAfter) << c.what;
        std::vector<std::wstring> a, number;
        std::vector<int> data;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            a.push_back(list.GetItemText(i, 1).str());
            number.push_back(list.GetItemText(i, 0).str());
            data.push_back(static_cast<int>(list.GetItemData(i)));
        }
        EXPECT_EQ(a, c.columnA) << c.what;
        EXPECT_EQ(number, c.columnNumber) << c.what;
        EXPECT_EQ(data, c.data) << c.what;
    }
}

TEST(KVListMove, NothingSelectedIsReported)
{
    GTestUser user;
    KvScopedUser scope(user);
    ListHost host;
    user.Expect(L":answer ok \"Не выбраны строки для перемещения\"");
    host.dlg.m_List.MoveSelectedRows(true, true, false);
}

TEST(KVListCells, GettersKnowTheUnsetValueAndColumnsTakeTheirShare)
{
    ListHost host;
    CKVListCtrl& list = host.dlg.m_List;
    list.SetItemText(0, 1, L"");
    // Reading stops at the comma, so the cell yields 12 and not 12.5.
    list.SetItemText(1, 1, L"12,5");
    double real = 1;
    list.GetCellReal(0, 1, real);
    EXPECT_EQ(real, 7777777778.0);
    list.GetCellReal(1, 1, real);
    EXPECT_EQ(real, 12.0);
    real = 3;
    // A column of -1 means there is nothing to read, and the caller's variable keeps its value.
    list.GetCellReal(1, -1, real);
    EXPECT_EQ(real, 3);
    int n = 5;
    list.GetCellInt(0, 1, n);
    // An empty cell read as an integer gives 0; the large unset value belongs to the real getter.
    EXPECT_EQ(n, 0);
    CString text = L"keep";
    list.GetCellText(2, -1, text);
    EXPECT_EQ(text, L"keep");
    list.GetCellText(2, 2, text);
    EXPECT_EQ(text, L"b2");

    // 605 does not divide evenly: a share of 10 comes to 60.5 and the column gets 60. A share of 0
    // gives a column of zero width.
    list.m_dReferenceWidth = 605;
    int index = -1;
    EXPECT_EQ(list.InsertColumnByShare(3, L"C", index, LVCFMT_LEFT, 10, 3), 3);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.GetColumnWidth(3), 60);
    EXPECT_EQ(list.InsertColumnByShare(4, L"D", index, LVCFMT_LEFT, 0, 4), 4);
    EXPECT_EQ(list.GetColumnWidth(4), 0);
}

TEST(KVListSort, TextSortOrdersAsTextAndRenumbersTheItemData)
{
    ListHost host;
    CKVListCtrl& list = host.dlg.m_List;
    list.DeleteAllItems();
    // As numbers these would sort 1, 2, 10; compared as text, "10" comes before "2".
    const wchar_t* texts[] = {L"2", L"10", L"1"};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, L"");
        list.SetItemText(i, 1, texts[i]);
        list.SetItemData(i, static_cast<DWORD_PTR>(i));
    }
    list.KvClickHeader(1);
    std::vector<std::wstring> sorted;
    std::vector<int> data;
    for (int i = 0; i < 3; ++i) {
        sorted.push_back(list.GetItemText(i, 1).str());
        data.push_back(static_cast<int>(list.GetItemData(i)));
    }
    EXPECT_EQ(sorted, (std::vector<std::wstring>{L"1", L"10", L"2"}));
    // Had the data travelled with the rows it would read 2, 1, 0. It is numbered afresh from the
    // new order.
    EXPECT_EQ(data, (std::vector<int>{0, 1, 2}));
    list.KvClickHeader(1);   // the same column again: descending
    EXPECT_EQ(list.GetItemText(0, 1), L"2");
    EXPECT_EQ(list.GetItemText(2, 1), L"1");
    // With sorting on, a third click would turn the order round again and bring "1" to the top;
    // the rows have to stay as they are.
    list.m_bSortEnabled = false;
    list.KvClickHeader(1);
    EXPECT_EQ(list.GetItemText(0, 1), L"2");
}

TEST_F(KVList, CellEditWritesTheCellAndTellsTheParent)
{
    CListDialog dlg;
    // The act names the control, then row 1 and column 2, both counted from 0, then the text
    // typed.
    Run(dlg, L"cell 9101 1 2 \"новое\"");
    EXPECT_EQ(dlg.edits, 1);
    EXPECT_EQ(dlg.textAtMessage, L"новое");
    EXPECT_EQ(dlg.m_List.m_nEditedRow, 1);
    EXPECT_EQ(dlg.m_List.m_nEditedColumn, 2);
    // The column being edited falls back to -1 when the edit ends, while the edited row and column
    // above keep the last cell for the parent to read.
    EXPECT_EQ(dlg.m_List.m_nEditColumn, -1);
    EXPECT_EQ(dlg.selected, (std::vector<int>{1}));   // the edited row is selected again
}

TEST_F(KVList, CellEditsAsTheRowsShowThem)
{
    struct Case
    {
        const char* what;
        std::vector<int> editColumns;
        const wchar_t* act;
        std::vector<std::wstring> columnA;
        const wchar_t* lastText;
    };
    const std::vector<std::wstring> untouched = {L"a0", L"a1", L"a2", L"a3", L"a4", L"a5"};
    // In the two refused cases the typed "x" still reaches the parent with the message although
    // the cell keeps its text. After a cancelled edit the reported text is empty.
    const Case cases[] = {
        {"an edit of column 1", {1000}, L"cell 9101 3 1 \"x\"", {L"a0", L"a1", L"a2", L"x", L"a4", L"a5"}, L"x"},
        {"a column outside the editable ones", {2, 3}, L"cell 9101 3 1 \"x\"", untouched, L"x"},
        {"no editable columns", {}, L"cell 9101 3 1 \"x\"", untouched, L"x"},
        {"a cancelled edit", {1000}, L"cell 9101 3 1 :esc", untouched, L""},
    };
    for (const auto& c : cases) {
        CListDialog dlg;
        dlg.editColumns = c.editColumns;
        Run(dlg, c.act);
        EXPECT_EQ(dlg.columnA, c.columnA) << c.what;
        EXPECT_EQ(dlg.numbers, (std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"5"})) << c.what;
        EXPECT_EQ(dlg.edits, 1) << c.what;   // every finished edit is reported, a cancelled one too
        EXPECT_EQ(dlg.textAtMessage, c.lastText) << c.what;
    }
}

TEST(KVListEdit, EditorIsPinnedOnTheCellAndShowsItsText)
{
    GTestUser user;
    KvScopedUser scope(user);
    ListHost host;
    CKVListCtrl& list = host.dlg.m_List;
    // EditLabel is given only a row, so the column to edit has to come from this click.
    list.KvClickRow(2, 2);   // the cursor on the cell
    CEdit* editor = list.EditLabel(2);
    ASSERT_EQ(editor, &list.m_CellEdit);
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(2, 2, LVIR_LABEL, cell));
    CRect at;
    editor->GetWindowRect(&at);
    // GetWindowRect answers in screen coordinates, while the cell's rectangle is in those of the
    // list.
    list.ScreenToClient(&at);
    // The list placed its editor over the first column; the editor kept the cell's place and size.
    EXPECT_EQ(at, CRect(cell.left, cell.top - 1, cell.right, cell.bottom - 1));
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, L"b2");
    list.KvEndLabelEdit(true);
    // Ending the edit also destroys the editor's window, so the next edit can create it anew.
    EXPECT_EQ(list.m_CellEdit.m_hWnd, nullptr);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(host.dlg.edits, 1);
}
