// Dialogs on screen as their templates lay them out, worked with the mouse and the keyboard: each kind of
// control as its widget, states following the message map, the default button, Esc, a refused number, a
// list's cell edit and header click, tab pages, property sheet pages, nested dialogs and menus, and what the
// person did written as a script that replays to the same result.
#include <gtest/gtest.h>

#include "host/gui/dialog/tests/WindowUser.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogLayout.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/UserText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Written scripts name controls by these numbers. Tests that search a script for "key 1402 up" or
// "set 1001" fail if the ids here are renumbered.
enum : int
{
    IDD_ORDER = 700, IDD_NESTED = 701, IDD_PAGE_ONE = 702, IDD_PAGE_TWO = 703, IDD_BIG_FONT = 704, IDD_RANGES = 705,
    IDC_NAME = 1001, IDC_AMOUNT = 1002, IDC_URGENT = 1003, IDC_KIND = 1004, IDC_FAST = 1005, IDC_SLOW = 1006,
    IDC_REMARK = 1007, IDC_ROWS = 1008, IDC_TABS = 1009, IDC_PAGE_A = 1010, IDC_PAGE_B = 1011, IDC_MORE = 1012,
    IDC_GROUP = 1013, IDC_TREE = 1014, IDC_LIST = 1015, IDC_PROGRESS = 1016, IDC_LABEL = 1017,
    IDC_NESTED_NOTE = 1101, IDC_PAGE_VALUE = 1201, IDC_PAGE_FLAG = 1301, ID_MENU_DROP = 40001, ID_MENU_KEEP = 40002,
    IDC_COUNT = 1401, IDC_COUNT_SPIN = 1402, IDC_LEVEL = 1403,
    IDD_TYPED = 706, IDC_TYPED_LINE = 1501, IDC_TYPED_TEXT = 1502, IDC_TYPED_COMBO = 1503,
};

// The module is built on the first call and shared by the tests after it, so a change to one
// template reaches each test that opens it.
HINSTANCE Module()
{
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"form window tests");
        // Rectangles are left, top, right and bottom in dialog units: the name's {55, 7, 150, 19}
        // is 95 wide and 12 high. The amount starts disabled and the second page's check box has
        // no WS_VISIBLE, which the tests of the urgent box and of the tabs start from. The two
        // page controls share one rectangle, as only one of them is shown at a time.
        KvAddDialogTemplate(m, {IDD_ORDER, L"IDD_ORDER", L"Заказ", WS_POPUP | WS_CAPTION, {0, 0, 320, 230},
            {{IDC_LABEL, L"Static", WS_VISIBLE, L"&Имя:", {7, 9, 50, 19}},
             {IDC_NAME, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {55, 7, 150, 19}},
             {IDC_AMOUNT, L"Edit", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, L"", {55, 23, 150, 35}},
             {IDC_URGENT, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"Срочно", {160, 7, 240, 19}},
             {IDC_KIND, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, L"", {160, 23, 240, 100}},
             {IDC_GROUP, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Скорость", {245, 3, 315, 45}},
             {IDC_FAST, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, L"Быстро", {250, 13, 310, 25}},
             {IDC_SLOW, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"Медленно", {250, 28, 310, 40}},
             {IDC_TABS, L"SysTabControl32", WS_VISIBLE | WS_TABSTOP, L"", {7, 48, 150, 95}},
             {IDC_PAGE_A, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {14, 68, 140, 80}},
             {IDC_PAGE_B, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"На второй", {14, 68, 140, 80}},
             {IDC_TREE, L"SysTreeView32", WS_VISIBLE | WS_TABSTOP, L"", {160, 48, 240, 95}},
             {IDC_LIST, L"ListBox", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL, L"", {245, 48, 315, 95}},
             {IDC_ROWS, L"SysListView32", WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_EDITLABELS, L"", {7, 100, 315, 170}},
             {IDC_REMARK, L"Edit", WS_VISIBLE | WS_TABSTOP | ES_MULTILINE, L"", {7, 174, 200, 200}},
             {IDC_PROGRESS, L"msctls_progress32", WS_VISIBLE, L"", {205, 174, 315, 184}},
             {IDC_MORE, L"Button", WS_VISIBLE | WS_TABSTOP, L"Ещё…", {7, 208, 67, 222}},
             {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {190, 208, 250, 222}},
             {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP, L"Отмена", {255, 208, 315, 222}}}});
        KvAddDialogTemplate(m, {IDD_NESTED, L"", L"Примечание", WS_POPUP | WS_CAPTION, {0, 0, 160, 60},
            {{IDC_NESTED_NOTE, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {7, 7, 153, 19}},
             {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {50, 38, 100, 52}}}});
        KvAddDialogTemplate(m, {IDD_PAGE_ONE, L"", L"Первая", WS_CHILD, {0, 0, 200, 80},
            {{IDC_PAGE_VALUE, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {7, 7, 100, 19}}}});
        KvAddDialogTemplate(m, {IDD_PAGE_TWO, L"", L"Вторая", WS_CHILD, {0, 0, 200, 80},
            {{IDC_PAGE_FLAG, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"Флаг", {7, 7, 100, 19}}}});
        // Same size and button as the nested dialog, so the font set below is what makes the two
        // windows differ.
        KvAddDialogTemplate(m, {IDD_BIG_FONT, L"", L"Крупно", WS_POPUP | WS_CAPTION, {0, 0, 160, 60},
            {{IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {50, 38, 100, 52}}}});
        KvSetDialogFont(m, IDD_BIG_FONT, UserFont{L"MS Shell Dlg", 12});
        // UDS_SETBUDDYINT makes the spin write its position into the edit beside it, which is how
        // the test reads the steps.
        KvAddDialogTemplate(m, {IDD_RANGES, L"", L"Уровни", WS_POPUP | WS_CAPTION, {0, 0, 160, 70},
            {{IDC_COUNT, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {7, 7, 50, 19}},
             {IDC_COUNT_SPIN, L"msctls_updown32", WS_VISIBLE | UDS_SETBUDDYINT, L"", {50, 7, 60, 19}},
             {IDC_LEVEL, L"msctls_trackbar32", WS_VISIBLE | WS_TABSTOP, L"", {7, 25, 153, 40}},
             {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {100, 50, 153, 64}}}});
        // One edit of each kind that takes typed text: a single line, several lines and an
        // editable combo box. They carry no handlers, so a plain CDialog can run them.
        KvAddDialogTemplate(m, {IDD_TYPED, L"", L"Набор", WS_POPUP | WS_CAPTION, {0, 0, 160, 90},
            {{IDC_TYPED_LINE, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {7, 7, 153, 19}},
             {IDC_TYPED_TEXT, L"Edit", WS_VISIBLE | WS_TABSTOP | ES_MULTILINE, L"", {7, 23, 153, 45}},
             {IDC_TYPED_COMBO, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, L"", {7, 49, 153, 100}},
             {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {100, 70, 153, 84}}}});
        return m;
    }();
    return module;
}

class CNestedDialog : public CDialog
{
public:
    CNestedDialog() : CDialog(IDD_NESTED) {}
    CString m_note;

protected:
    // The same exchange runs both ways: the member goes to the edit when the dialog starts and the
    // edit's text comes back on OK. After a cancel the member keeps its old value.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NESTED_NOTE, m_note); }
};

// Both results start at -1, outside the ranges 0 to 9 and 0 to 50, so a value read on OK can't be
// mistaken for the initial one.
class CRangesDialog : public CDialog
{
public:
    CRangesDialog() : CDialog(IDD_RANGES) {}
    int count = -1;
    int level = -1;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COUNT_SPIN));
        spin->SetBuddy(GetDlgItem(IDC_COUNT));
        spin->SetRange(0, 9);
        // The start the arrows are counted from: two steps up show 6 and one down shows 5.
        spin->SetPos(4);
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_LEVEL))->SetRange(0, 50);
        return TRUE;
    }
    void OnOK() override
    {
        // Read before the base call ends the dialog, because the controls can no longer be asked
        // once it has closed.
        count = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COUNT_SPIN))->GetPos();
        level = static_cast<CSliderCtrl*>(GetDlgItem(IDC_LEVEL))->GetPos();
        CDialog::OnOK();
    }
};

// The dialog most tests here work with. Its handlers leave their traces in public members, which a
// test reads after DoModal, when the controls are gone.
class COrderDialog : public CDialog
{
public:
    COrderDialog() : CDialog(IDD_ORDER) {}
    CString m_name;
    // Shown as "1.5" in the disabled edit, and still the value after a cancelled run.
    double m_amount = 1.5;
    BOOL m_urgent = FALSE;
    CString m_remark;
    CString m_note;
    CString m_pageA;
    CListCtrl m_rows;
    CTabCtrl m_tabs;
    CComboBox m_kind;
    // The column of the last header click, or -1 when there was none.
    int sorted = -1;
    bool dropped = false;
    // What the controls showed at OK (their windows are gone after the run).
    int kindChosen = -1;
    int tabChosen = -1;
    CString secondRow;

protected:
    void OnOK() override
    {
        // These are taken at each press of OK, also at one the exchange then refuses. The next
        // press overwrites them, so after the run they hold the state of the accepted one.
        kindChosen = m_kind.GetCurSel();
        tabChosen = m_tabs.GetCurSel();
        secondRow = m_rows.GetItemText(1, 0);
        CDialog::OnOK();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The three controls are bound to members here as well, which is what lets OnInitDialog
        // fill them and OnOK read them.
        DDX_Control(pDX, IDC_ROWS, m_rows);
        DDX_Control(pDX, IDC_TABS, m_tabs);
        DDX_Control(pDX, IDC_KIND, m_kind);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Check(pDX, IDC_URGENT, m_urgent);
        DDX_Text(pDX, IDC_AMOUNT, m_amount);
        DDX_Text(pDX, IDC_REMARK, m_remark);
        DDX_Text(pDX, IDC_PAGE_A, m_pageA);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the exchange that binds m_kind, m_tabs and m_rows. It has to come
        // first, since the lines below work through those members.
        CDialog::OnInitDialog();
        for (const wchar_t* k : {L"Щит", L"Шкаф", L"Пульт"})
            m_kind.AddString(k);
        m_tabs.InsertItem(0, L"Первая");
        m_tabs.InsertItem(1, L"Вторая");
        m_rows.InsertColumn(0, L"Обозначение", LVCFMT_LEFT, 80);
        m_rows.InsertColumn(1, L"Мощность", LVCFMT_LEFT, 80);
        // Gives the rows ЭП-1, ЭП-2 and ЭП-3 with 10, 20 and 30 in the second column; for i = 2
        // the cell is 30, which the widget test looks up at row 2, column 1.
        for (int i = 0; i < 3; ++i) {
            m_rows.InsertItem(i, (L"ЭП-" + std::to_wstring(i + 1)).c_str());
            m_rows.SetItemText(i, 1, std::to_wstring((i + 1) * 10).c_str());
        }
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
        HTREEITEM root = tree->InsertItem(L"Здание");
        // Passing the root's handle puts this item one level below it, so the window must show it
        // as a child and not as a second top item.
        tree->InsertItem(L"Этаж 1", root);
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        list->AddString(L"A");
        list->AddString(L"B");
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(40);
        return TRUE;
    }
    // The amount is typed only for an urgent order.
    void OnUrgent() { GetDlgItem(IDC_AMOUNT)->EnableWindow(IsDlgButtonChecked(IDC_URGENT)); }
    // The notification comes after the selection has changed, so GetCurSel is already the new
    // page. One control is hidden and the other shown, and the window has to follow both.
    void OnTab(NMHDR*, LRESULT*)
    {
        const bool second = m_tabs.GetCurSel() == 1;
        GetDlgItem(IDC_PAGE_A)->ShowWindow(second ? SW_HIDE : SW_SHOW);
        GetDlgItem(IDC_PAGE_B)->ShowWindow(second ? SW_SHOW : SW_HIDE);
    }
    // DoModal runs the nested dialog to its end inside this handler, so the click that led here
    // doesn't return before then. The note is taken over only on OK.
    void OnMore()
    {
        CNestedDialog nested;
        if (nested.DoModal() == IDOK)
            m_note = nested.m_note;
    }
    void OnEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // A null text means the edit was cancelled. A nonzero result accepts the typed text; with
        // zero the row would keep its old name.
        auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
        *pResult = info->item.pszText != nullptr;
    }
    void OnHeader(NMHDR* pNMHDR, LRESULT*) { sorted = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem; }
    void OnRClick(NMHDR*, LRESULT* pResult)
    {
        // TPM_RETURNCMD hands back the chosen command's id instead of sending a command message,
        // so the choice is compared right here. A menu closed without a choice returns 0 and
        // leaves dropped false.
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_MENU_DROP, L"Удалить строку");
        menu.AppendMenu(MF_STRING, ID_MENU_KEEP, L"Оставить");
        if (menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, this) == ID_MENU_DROP)
            dropped = true;
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

// Ties acts on the controls to the handlers above. Without its entry a click on the urgent box
// would still check it, but the amount would stay disabled.
BEGIN_MESSAGE_MAP(COrderDialog, CDialog)
    ON_BN_CLICKED(IDC_URGENT, &COrderDialog::OnUrgent)
    ON_BN_CLICKED(IDC_MORE, &COrderDialog::OnMore)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &COrderDialog::OnTab)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_ROWS, &COrderDialog::OnEndEdit)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_ROWS, &COrderDialog::OnHeader)
    ON_NOTIFY(NM_RCLICK, IDC_ROWS, &COrderDialog::OnRClick)
END_MESSAGE_MAP()

class FormWindowTest : public ::testing::Test
{
protected:
    // Dialogs find their templates through the resource handle, so it is set before a test opens
    // one and cleared again afterwards.
    void SetUp() override { AfxSetResourceHandle(Module()); }
    void TearDown() override
    {
        user.Verify();
        AfxSetResourceHandle(nullptr);
    }
    WindowUser user;
    // Built from user, so it is declared after it: members go in reverse order, and the scope ends
    // while user still exists.
    KvScopedUser scope{user};
};

// Gives the control's widget as W, or else its first child of that type: a tab control's widget is
// a plain box with the QTabBar inside. The result is null for an id without a widget or with no
// match, so callers assert it before longer use.
template <class W>
W* As(CFormWindow& window, int id)
{
    QWidget* w = window.ControlWidget(id);
    W* typed = qobject_cast<W*>(w);
    if (!typed)
        for (W* child : w ? w->findChildren<W*>() : QList<W*>())
            return child;
    return typed;
}

// Each control is the widget of its kind, where its template puts it, showing the dialog's state.
TEST_F(FormWindowTest, EveryControlIsItsWidgetWhereTheTemplatePutsIt)
{
    COrderDialog dlg;
    // Drivers play the person and are queued before DoModal, which returns only once the dialog
    // has ended. What they check is therefore the window while it is open.
    user.drivers.push_back([](CFormWindow& w) {
        const CDialogUnits& u = w.Units();
        EXPECT_EQ(w.size(), QSize(u.X(320), u.Y(230)));
        // The size is the difference of the converted edges, not the converted size: with
        // rounding, X(150) - X(55) can be a pixel off X(95).
        EXPECT_EQ(w.ControlWidget(IDC_NAME)->geometry(), QRect(u.X(55), u.Y(7), u.X(150) - u.X(55), u.Y(19) - u.Y(7)));
        // A combo's rectangle holds its dropped list: on screen it is one line high.
        EXPECT_LT(w.ControlWidget(IDC_KIND)->height(), u.Y(100) - u.Y(23));
        EXPECT_EQ(As<QLabel>(w, IDC_LABEL)->text(), QStringLiteral("Имя:"));
        EXPECT_TRUE(As<QLineEdit>(w, IDC_NAME));
        EXPECT_FALSE(As<QLineEdit>(w, IDC_AMOUNT)->isEnabled());
        EXPECT_EQ(As<QLineEdit>(w, IDC_AMOUNT)->text(), QStringLiteral("1.5"));
        EXPECT_TRUE(As<QCheckBox>(w, IDC_URGENT));
        EXPECT_EQ(As<QComboBox>(w, IDC_KIND)->count(), 3);
        EXPECT_EQ(As<QGroupBox>(w, IDC_GROUP)->title(), QStringLiteral("Скорость"));
        EXPECT_TRUE(As<QRadioButton>(w, IDC_FAST));
        EXPECT_EQ(As<QTabBar>(w, IDC_TABS)->count(), 2);
        EXPECT_FALSE(w.ControlWidget(IDC_PAGE_B)->isVisible());
        EXPECT_EQ(As<QTreeWidget>(w, IDC_TREE)->topLevelItem(0)->child(0)->text(0), QStringLiteral("Этаж 1"));
        EXPECT_EQ(As<QListWidget>(w, IDC_LIST)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QTableWidget* rows = As<QTableWidget>(w, IDC_ROWS);
        // A failed ASSERT leaves only this driver function, not the test: DoModal and the check
        // after it still have their turn.
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->columnCount(), 2);
        EXPECT_EQ(rows->rowCount(), 3);
        EXPECT_EQ(rows->item(2, 1)->text(), QStringLiteral("30"));
        EXPECT_EQ(rows->horizontalHeaderItem(1)->text(), QStringLiteral("Мощность"));
        EXPECT_EQ(As<QProgressBar>(w, IDC_PROGRESS)->value(), 40);
        EXPECT_TRUE(As<QPushButton>(w, IDOK)->isDefault());
        EXPECT_FALSE(As<QPushButton>(w, IDCANCEL)->isDefault());
        SaveScreenshot(w, "order");
        // Ends the dialog as a cancel, which is the result checked below.
        person::Key(w.ControlWidget(IDC_NAME), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A larger template font gives larger dialog units, and a larger window for the same template size.
TEST_F(FormWindowTest, DialogUnitsFollowTheTemplatesFont)
{
    QSize small, big;
    CNestedDialog nested;
    user.drivers.push_back([&](CFormWindow& w) {
        small = w.size();
        person::Click(w.ControlWidget(IDOK));
    });
    nested.DoModal();
    CDialog large(IDD_BIG_FONT);
    user.drivers.push_back([&](CFormWindow& w) {
        big = w.size();
        person::Click(w.ControlWidget(IDOK));
    });
    large.DoModal();
    // More than a quarter larger is asked for, so a pixel of rounding can't pass for a larger
    // font: a small width of 200 needs a big one above 250. Multiplying before dividing keeps the
    // integer arithmetic from losing the fraction.
    EXPECT_GT(big.width(), small.width() * 5 / 4);
    EXPECT_GT(big.height(), small.height() * 5 / 4);
}

// Typing and clicking land in the dialog's members through its exchange; the check box's handler enables
// the amount as the person clicks; Enter presses the default button.
TEST_F(FormWindowTest, TypedAndClickedValuesLandInTheMembers)
{
    COrderDialog dlg;
    user.drivers.push_back([](CFormWindow& w) {
        person::Type(w.ControlWidget(IDC_NAME), QStringLiteral("Щит ЩР-1"));
        person::Click(w.ControlWidget(IDC_URGENT));
        // Checked straight after the click: the handler has run and the window shows its effect
        // before the click returns. The typing below needs this, as a disabled edit takes no keys.
        EXPECT_TRUE(w.ControlWidget(IDC_AMOUNT)->isEnabled());
        person::Type(w.ControlWidget(IDC_AMOUNT), QStringLiteral("2.75"));
        auto* remark = w.ControlWidget(IDC_REMARK);
        // The focus is put in the remark by hand because the keys go to it one by one, with a
        // Return in the middle that has to stay in the text.
        remark->setFocus();
        person::Keys(remark, QStringLiteral("строка"));
        QTest::keyClick(remark, Qt::Key_Return);   // a new line in a multiline edit, not OK
        person::Keys(remark, QStringLiteral("ещё"));
        EXPECT_TRUE(w.Form().IsOpen());
        person::Key(w.ControlWidget(IDC_NAME), Qt::Key_Return);   // focus leaves the remark, Enter: OK
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, L"Щит ЩР-1");
    EXPECT_TRUE(dlg.m_urgent);
    EXPECT_DOUBLE_EQ(dlg.m_amount, 2.75);
    // The widget's line break arrives in the member as the pair \r\n, as a Windows edit gives it.
    EXPECT_EQ(dlg.m_remark, L"строка\r\nещё");
}

// A number the strict reader refuses shows its message and keeps the dialog open with the typed text; Esc
// then changes nothing.
TEST_F(FormWindowTest, ARefusedNumberKeepsTheDialogOpenWithTheText)
{
    COrderDialog dlg;
    // Written as a script line: the message box with this text is to be answered with ok. It is
    // set up before the run because the box opens in the middle of it.
    user.Expect(L":answer ok \"Введите число.\"");
    user.drivers.push_back([](CFormWindow& w) {
        person::Click(w.ControlWidget(IDC_URGENT));
        // The comma is what gets refused; the same number with a point, "2.75", is accepted in the
        // test above.
        person::Type(w.ControlWidget(IDC_AMOUNT), QStringLiteral("2,75"));
        person::Click(w.ControlWidget(IDOK));
        EXPECT_TRUE(w.Form().IsOpen());
        EXPECT_EQ(As<QLineEdit>(w, IDC_AMOUNT)->text(), QStringLiteral("2,75"));
        SaveScreenshot(w, "order-refused-number");
        person::Key(w.ControlWidget(IDC_NAME), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Esc runs no exchange, so the member still has its initial value although the edit showed
    // other text.
    EXPECT_DOUBLE_EQ(dlg.m_amount, 1.5);
}

// A cell typed in place reaches the list through its label edit; a header click and a row's right click
// reach the dialog, and the menu it opens takes a click.
TEST_F(FormWindowTest, ListCellEditHeaderClickAndRowMenu)
{
    COrderDialog dlg;
    UserScriptWriter writer;
    // Records the session; in this test the script only serves to explain a failure of the row
    // check at the end.
    user.writer = &writer;
    user.drivers.push_back([](CFormWindow& w) {
        QTableWidget* rows = As<QTableWidget>(w, IDC_ROWS);
        ASSERT_TRUE(rows);
        // An item view takes its mouse events on the viewport, and visualItemRect is in the
        // viewport's coordinates, so both must be used together.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1, 0)).center());
        // F2 opens the cell's editor, as in the framework's list.
        rows->setFocus();
        rows->setCurrentCell(1, 0);
        QTest::keyClick(rows, Qt::Key_F2);
        // The editor is a child of the viewport and exists only while a cell is being edited, so
        // finding it also shows that F2 worked.
        QLineEdit* editor = rows->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        // Selects the old name so that the typed one replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        person::Keys(editor, QStringLiteral("ЭП-20"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();   // the view commits an editor's text from its loop
        EXPECT_EQ(As<QTableWidget>(w, IDC_ROWS)->item(1, 0)->text(), QStringLiteral("ЭП-20")) << UserToUtf8(w.LastRefusal());
        QHeaderView* header = As<QTableWidget>(w, IDC_ROWS)->horizontalHeader();
        // Five pixels into the section of column 1, so the notification carries iSubItem 1, the
        // value expected in sorted.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
        // The right click's menu: its first command is chosen with the keyboard.
        QTimer::singleShot(0, [] {
            // Runs inside the menu's own loop. The timer is set before the right click because
            // sendEvent below doesn't return until the menu has closed, so keys sent after it
            // would come too late.
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_TRUE(menu);
            // The first Down highlights the first command, the one that sets dropped; Return
            // chooses it.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        rows = As<QTableWidget>(w, IDC_ROWS);
        const QPoint at = rows->visualItemRect(rows->item(0, 1)).center();
        // The context menu event is made by hand, since a simulated right click from QTest brings
        // none along. It needs the point twice, in the viewport's coordinates and in the screen's.
        QContextMenuEvent menuClick(QContextMenuEvent::Mouse, at, rows->viewport()->mapToGlobal(at));
        QApplication::sendEvent(rows->viewport(), &menuClick);
        person::Click(w.ControlWidget(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.secondRow, L"ЭП-20") << UserToUtf8(writer.Text());
    EXPECT_EQ(dlg.sorted, 1);
    EXPECT_TRUE(dlg.dropped);
}

// A tab switch runs the dialog's handler, whose shown and hidden controls the window follows.
TEST_F(FormWindowTest, ATabSwitchShowsThePagesControls)
{
    COrderDialog dlg;
    user.drivers.push_back([](CFormWindow& w) {
        QTabBar* tabs = As<QTabBar>(w, IDC_TABS);
        ASSERT_TRUE(tabs);
        // A real click is needed here: the control listens for clicks on the bar, so setting the
        // current index from code would send no act and the dialog's handler wouldn't run.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 1);
        // Both controls still have their widgets after the switch; only their visibility has
        // changed.
        EXPECT_FALSE(w.ControlWidget(IDC_PAGE_A)->isVisible());
        EXPECT_TRUE(w.ControlWidget(IDC_PAGE_B)->isVisible());
        SaveScreenshot(w, "order-second-tab");
        person::Click(w.ControlWidget(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A property sheet shows the active page's controls inside its tab; a page change shows the other page's,
// and OK applies what was typed on the first.
TEST_F(FormWindowTest, APropertySheetChangesPages)
{
    class CFirstPage : public CPropertyPage
    {
    public:
        CFirstPage() : CPropertyPage(IDD_PAGE_ONE) {}
        CString m_value;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_VALUE, m_value); }
    } first;
    // A plain page is enough, as the test only looks for its check box and reads no value from it.
    CPropertyPage second(IDD_PAGE_TWO);
    CPropertySheet sheet(L"Свойства");
    // The sheet is given pointers, so both pages have to live until DoModal has returned.
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    user.drivers.push_back([](CFormWindow& w) {
        QWidget* value = w.ControlWidget(IDC_PAGE_VALUE);
        ASSERT_TRUE(value);
        EXPECT_TRUE(w.rect().contains(value->geometry()));
        // The page's template puts the edit at 7 units from its own top; in the sheet it has to
        // lie lower than the top of the tab control that holds the page.
        EXPECT_GT(value->y(), w.ControlWidget(AFX_IDC_TAB_CONTROL)->y());
        person::Type(value, QStringLiteral("Значение"));
        QTabBar* tabs = As<QTabBar>(w, AFX_IDC_TAB_CONTROL);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Unlike the hidden controls of the order dialog, those of an inactive page have no widget
        // at all, so value must not be used from here on.
        EXPECT_EQ(w.ControlWidget(IDC_PAGE_VALUE), nullptr);
        EXPECT_TRUE(w.ControlWidget(IDC_PAGE_FLAG));
        SaveScreenshot(w, "sheet-second-page");
        person::Click(w.ControlWidget(IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The text was typed on a page no longer shown when OK was pressed, and it must still reach
    // that page's member.
    EXPECT_EQ(first.m_value, L"Значение");
}

// A nested dialog opens over the dialog; while the person picks in the drawing the dialogs step aside and
// come back.
TEST_F(FormWindowTest, NestedDialogsOpenOverTheDialogAndStepAsideForPicks)
{
    COrderDialog dlg;
    CFormWindow* outer = nullptr;
    user.drivers.push_back([&](CFormWindow& w) {
        outer = &w;
        // Returns only after the nested dialog has ended, so the second driver runs in the middle
        // of this one. That is why outer is set before the click.
        person::Click(w.ControlWidget(IDC_MORE));
        EXPECT_TRUE(w.isVisible());
        person::Click(w.ControlWidget(IDOK));
    });
    user.drivers.push_back([&](CFormWindow& w) {
        EXPECT_EQ(w.parentWidget(), outer);
        {
            // The dialogs are hidden for as long as this object lives; the inner braces end it,
            // and the checks after them see the windows back.
            CFormWindowsHidden aside;
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(outer->isVisible());
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(outer->isVisible());
        person::Type(w.ControlWidget(IDC_NESTED_NOTE), QStringLiteral("вложенный"));
        person::Click(w.ControlWidget(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The nested text has passed through two dialogs: OK in the nested one filled its member, and
    // OnMore copied it.
    EXPECT_EQ(dlg.m_note, L"вложенный");
}

// A spin's arrows step its buddy edit and a slider's keys and drag move its thumb, each as the script act
// (`key`, `set`) that replays to the same positions.
TEST_F(FormWindowTest, SpinArrowsAndSliderMovesAreTheScriptsActs)
{
    UserScriptWriter writer;
    user.writer = &writer;
    CRangesDialog byHand;
    user.drivers.push_back([](CFormWindow& w) {
        const QList<QToolButton*> arrows = w.ControlWidget(IDC_COUNT_SPIN)->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // The order of the two buttons is not taken for granted; each is told by the arrow it
        // shows.
        QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
        QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_EQ(As<QLineEdit>(w, IDC_COUNT)->text(), QStringLiteral("6"));
        QTest::mouseClick(down, Qt::LeftButton);
        EXPECT_EQ(As<QLineEdit>(w, IDC_COUNT)->text(), QStringLiteral("5"));
        QSlider* level = As<QSlider>(w, IDC_LEVEL);
        ASSERT_TRUE(level);
        level->setFocus();
        // End goes to the upper limit, 50, set by the dialog and not by the widget's default
        // range.
        QTest::keyClick(level, Qt::Key_End);
        EXPECT_EQ(As<QSlider>(w, IDC_LEVEL)->value(), 50);
        // The thumb dragged to 30 and let go there.
        level = As<QSlider>(w, IDC_LEVEL);
        // The drag goes through the slider's own press, move and release, because the pixel that
        // stands for 30 depends on the style.
        level->setSliderDown(true);
        level->setSliderPosition(30);
        level->setSliderDown(false);
        EXPECT_EQ(As<QSlider>(w, IDC_LEVEL)->value(), 30);
        SaveScreenshot(w, "ranges");
        person::Click(w.ControlWidget(IDOK));
    });
    ASSERT_EQ(byHand.DoModal(), IDOK);
    // The writer is detached before its text is read, so the script holds the session by hand and
    // nothing from the replay.
    user.writer = nullptr;
    EXPECT_EQ(byHand.count, 5);
    EXPECT_EQ(byHand.level, 30);
    const std::wstring script = writer.Text();
    // Looks for each act by control id, 1402 for the spin and 1403 for the slider. Order and
    // number aren't checked here; the replay below does that, since a lost step would end at
    // another position than 5.
    for (const wchar_t* line : {L"key 1402 up", L"key 1402 down", L"key 1403 end", L"set 1403 \"30\""})
        EXPECT_NE(script.find(line), std::wstring::npos) << UserToUtf8(line) << " in\n" << UserToUtf8(script);

    ScriptUser replay(script, L"written");
    replay.SetEcho(nullptr);
    // Takes the place of the fixture's user until the test ends, so the second dialog is worked by
    // the script and needs no driver.
    KvScopedUser again(replay);
    CRangesDialog byScript;
    ASSERT_EQ(byScript.DoModal(), IDOK);
    EXPECT_FALSE(replay.Error().has_value());
    EXPECT_EQ(byScript.count, 5);
    EXPECT_EQ(byScript.level, 30);
}

// A dialog that ends with text typed in an edit and not yet set sends no act for it: neither the window's
// hiding at its end nor its going reaches the edit's control, which goes first (an edit of one line, one
// of several lines, an editable combo box; the focus stays in the edit).
TEST_F(FormWindowTest, AnEndingDialogSendsNoActFromItsEdits)
{
    // The driver below returns without closing its dialog, which the other tests never do on
    // purpose.
    user.mayLeaveOpen = true;
    for (const int id : {IDC_TYPED_LINE, IDC_TYPED_TEXT, IDC_TYPED_COMBO}) {
        SCOPED_TRACE(id);
        UserScriptWriter writer;
        user.writer = &writer;
        CDialog dlg(IDD_TYPED);
        user.drivers.push_back([id](CFormWindow& w) {
            QWidget* edit = w.ControlWidget(id);
            ASSERT_TRUE(edit);
            // The text of an editable combo box is typed into its inner line edit, so the focus
            // and the keys have to go there.
            if (auto* combo = qobject_cast<QComboBox*>(edit))
                edit = combo->lineEdit();
            ASSERT_TRUE(edit);
            edit->setFocus();
            person::Keys(edit, QStringLiteral("не задано"));
            // The focus must still be in the edit when the dialog ends. Had it moved on, the text
            // would have been left in the ordinary way and the case would not arise.
            EXPECT_TRUE(edit->hasFocus());
            // Left open: its owner ends it as Esc would.
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        user.writer = nullptr;
        const std::wstring script = writer.Text();
        // Searches only for a set act on this control, such as "set 1501"; other lines in the
        // script are no failure.
        EXPECT_EQ(script.find(L"set " + std::to_wstring(id)), std::wstring::npos) << UserToUtf8(script);
    }
}

// A window that only shows a dialog (as a script works it) goes with the focus in its edit and text typed
// there: the edit's leaving reaches no control, and the dialog gets no act from it.
TEST_F(FormWindowTest, AShowingWindowGoesWithoutActingFromItsEdit)
{
    CNestedDialog nested;
    user.drivers.push_back([](CFormWindow& w) {
        {
            // A second window over the same form, opened non-modal as the script's windows are.
            // The braces destroy it while its edit has the focus and holds typed text.
            CFormWindow shown(&w, w.Form());
            shown.setWindowModality(Qt::NonModal);
            shown.show();
            // Keyboard focus needs an active window, so activation moves here first and goes back
            // to the dialog's own window before OK is clicked.
            QApplication::setActiveWindow(&shown);
            QWidget* edit = shown.ControlWidget(IDC_NESTED_NOTE);
            ASSERT_TRUE(edit);
            edit->setFocus();
            person::Keys(edit, QStringLiteral("не задано"));
        }
        QApplication::setActiveWindow(&w);
        person::Click(w.ControlWidget(IDOK));
    });
    ASSERT_EQ(nested.DoModal(), IDOK);
    // OK reads the note from the form, which the text typed in the other window must never have
    // reached.
    EXPECT_EQ(nested.m_note, L"");
}

// What the person did is written as script lines; the script replays to the same members.
TEST_F(FormWindowTest, ASessionByHandReplaysFromItsScript)
{
    UserScriptWriter writer;
    user.writer = &writer;
    COrderDialog byHand;
    // The refused amount "abc" brings up this message once, in the middle of the session.
    user.Expect(L":answer ok \"Введите число.\"");
    user.drivers.push_back([](CFormWindow& w) {
        person::Type(w.ControlWidget(IDC_NAME), QStringLiteral("Пульт 7"));
        person::Click(w.ControlWidget(IDC_URGENT));
        person::Type(w.ControlWidget(IDC_AMOUNT), QStringLiteral("abc"));
        person::Click(w.ControlWidget(IDOK));   // refused: the message box, the dialog stays
        person::Type(w.ControlWidget(IDC_AMOUNT), QStringLiteral("12"));
        QComboBox* kind = As<QComboBox>(w, IDC_KIND);
        kind->setFocus();
        // The combo starts with nothing chosen, and Down moves it to an entry. The test later asks
        // only that some entry was chosen and that the replay chose the same.
        QTest::keyClick(kind, Qt::Key_Down);
        QTabBar* tabs = As<QTabBar>(w, IDC_TABS);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTableWidget* rows = As<QTableWidget>(w, IDC_ROWS);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(2, 0)).center());
        person::Click(w.ControlWidget(IDOK));
    });
    ASSERT_EQ(byHand.DoModal(), IDOK);
    user.writer = nullptr;
    const std::wstring script = writer.Text();
    EXPECT_NE(script.find(L"set 1001 \"Пульт 7\""), std::wstring::npos) << UserToUtf8(script);
    // The answer to the message box is part of the script, so the replay meets the refused number
    // again and gets past it with no expectation set up for it.
    EXPECT_NE(script.find(L":answer ok"), std::wstring::npos) << UserToUtf8(script);

    ScriptUser replay(script, L"written");
    replay.SetEcho(nullptr);
    KvScopedUser again(replay);
    COrderDialog byScript;
    ASSERT_EQ(byScript.DoModal(), IDOK);
    EXPECT_FALSE(replay.Error().has_value());
    EXPECT_EQ(byScript.m_name, byHand.m_name);
    EXPECT_EQ(byScript.m_urgent, byHand.m_urgent);
    // The value typed after the refusal; the refused "abc" is replayed too but must leave no trace
    // in the member.
    EXPECT_DOUBLE_EQ(byScript.m_amount, 12);
    EXPECT_GE(byHand.kindChosen, 0);
    EXPECT_EQ(byScript.kindChosen, byHand.kindChosen);
    EXPECT_EQ(byHand.tabChosen, 1);
    // The tab is compared as the dialog saw it at OK, since its control can't be asked after the
    // run.
    EXPECT_EQ(byScript.tabChosen, 1);
}

} // namespace
