/*
 * Runs dialogs built from in-memory templates under a scripted user instead of a person. The
 * script's acts reach the controls, message maps and data exchange respond, and the tests compare
 * members, return codes and a log of notifications. The fixture makes the template module current
 * and installs the user, so a test fills the members, queues its script and then calls DoModal, in
 * that order. Later tests leave modal runs aside and create windows directly, to check reflected
 * notifications, position overrides, detaching and self-deleting objects.
 */
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/WndState.h"
#include "platform/user/GTestUser.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/TerminalUser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

enum : int
{
    IDD_ORDER = 500,
    IDD_NOTE = 501,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_URGENT = 1003,
    IDC_KIND = 1004,
    IDC_FAST = 1005,
    IDC_SLOW = 1006,
    IDC_NOTE = 1007,
    IDC_THROW = 1008,
    IDC_POST = 1009,
    IDC_LABEL = 1010,
    IDC_NOTETEXT = 2001,
};

HINSTANCE OrderModule()
{
    // The static is initialised on the first call and the same handle is returned afterwards, so
    // the templates are added once however many fixtures ask for the module.
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"dialog tests");
        // WS_GROUP on IDC_FAST opens the radio group and WS_GROUP on IDC_NOTE closes it, so the
        // group is IDC_FAST (0) and IDC_SLOW (1). IDC_NAME alone is given a symbolic name here,
        // which lets scripts write either IDC_NAME or 1001.
        KvAddDialogTemplate(m, {IDD_ORDER, L"IDD_ORDER", L"Заказ", WS_POPUP | WS_CAPTION, {0, 0, 300, 200},
                                {{IDC_LABEL, L"Static", WS_VISIBLE, L"Имя:", {5, 5, 50, 20}},
                                 {IDC_NAME, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {60, 5, 200, 20}, L"IDC_NAME"},
                                 {IDC_COUNT, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {60, 30, 200, 45}},
                                 {IDC_URGENT, L"Button", WS_VISIBLE | BS_AUTOCHECKBOX, L"Срочно", {5, 50, 100, 65}},
                                 {IDC_KIND, L"ComboBox", WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, L"", {5, 70, 100, 85}},
                                 {IDC_FAST, L"Button", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, L"Быстро", {5, 90, 100, 105}},
                                 {IDC_SLOW, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"Медленно", {5, 110, 100, 125}},
                                 {IDC_NOTE, L"Button", WS_VISIBLE | WS_GROUP, L"Заметка…", {5, 130, 100, 145}},
                                 {IDC_THROW, L"Button", WS_VISIBLE, L"Сбой", {5, 150, 100, 165}},
                                 {IDC_POST, L"Button", WS_VISIBLE, L"Позже", {5, 170, 100, 185}},
                                 {IDOK, L"Button", WS_VISIBLE | BS_DEFPUSHBUTTON, L"OK", {200, 170, 250, 185}},
                                 {IDCANCEL, L"Button", WS_VISIBLE, L"Отказаться", {255, 170, 295, 185}}}});
        // The template name is empty, so the script below recognises this dialog by its caption.
        KvAddDialogTemplate(m, {IDD_NOTE, L"", L"Заметка", WS_POPUP | WS_CAPTION, {0, 0, 200, 100},
                                {{IDC_NOTETEXT, L"Edit", WS_VISIBLE | WS_TABSTOP, L"", {5, 5, 190, 20}},
                                 {IDOK, L"Button", WS_VISIBLE, L"OK", {5, 70, 50, 85}}}});
        return m;
    }();
    return module;
}

// The exchange copies the edit into m_text on OK, so the caller can read it after the window has
// gone.
class CNoteDialog : public CDialog
{
public:
    CNoteDialog() : CDialog(IDD_NOTE) {}
    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NOTETEXT, m_text); }
};

// A dialog that records the notifications its map receives.
class COrderDialog : public CDialog
{
public:
    COrderDialog() : CDialog(IDD_ORDER) {}

    CString m_name;
    // Starts inside the range 1 to 99, so OK passes validation when a script leaves the count
    // alone.
    int m_count = 1;
    int m_urgent = 0;
    // -1 stands for no button of the group being selected.
    int m_speed = -1;
    CString m_kind;
    CString m_note;
    // Entries stay in order of arrival and outlive the window, so tests can inspect them after
    // DoModal returns.
    std::vector<std::wstring> log;
    // Has no window until the first exchange binds it to IDC_KIND.
    CComboBox m_kindBox;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The first exchange, made by CDialog::OnInitDialog, binds the member here. OnInitDialog
        // below relies on that when it adds rows.
        DDX_Control(pDX, IDC_KIND, m_kindBox);
        DDX_Text(pDX, IDC_NAME, m_name);
        // Each DDV call directly follows the DDX call for its member, because a failed check sends
        // the focus to the control exchanged last. Here it also limits typing in the edit to 10
        // characters.
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Check(pDX, IDC_URGENT, m_urgent);
        // Takes the first button of the group and stores the index of the selected one: IDC_FAST
        // gives 0, IDC_SLOW gives 1.
        DDX_Radio(pDX, IDC_FAST, m_speed);
        // The loading exchange runs before the rows are added, so the combo is still empty then;
        // the chosen text is picked up on saving.
        DDX_CBString(pDX, IDC_KIND, m_kind);
    }
    BOOL OnInitDialog() override
    {
        // Must come first: m_kindBox is bound inside this call, and AddString needs its window.
        CDialog::OnInitDialog();
        // CBS_SORT orders the rows regardless of insertion, giving Кабель 0, Лоток 1, Труба 2.
        m_kindBox.AddString(L"Труба");
        m_kindBox.AddString(L"Кабель");
        m_kindBox.AddString(L"Лоток");
        // TRUE leaves the initial focus to the dialog, which is where the first "setfocus" entry
        // comes from.
        return TRUE;
    }
    void OnCancel() override
    {
        // Read before the base call ends the dialog. A null focus is logged as 0.
        CWnd* focus = GetFocus();
        log.push_back(L"cancel, focus on " + std::to_wstring(focus ? focus->GetDlgCtrlID() : 0));
        CDialog::OnCancel();
    }
    void OnNameSetFocus() { log.push_back(L"setfocus"); }
    void OnNameChange() { log.push_back(L"change"); }
    void OnNameKillFocus() { log.push_back(L"killfocus"); }
    // Logs the index in the sorted list, so choosing Кабель gives "kind 0" though it was added
    // second.
    void OnKindChange() { log.push_back(L"kind " + std::to_wstring(m_kindBox.GetCurSel())); }
    // An automatic check box has changed its state before BN_CLICKED arrives, so this logs the new
    // state.
    void OnUrgent() { log.push_back(L"urgent " + std::to_wstring(IsDlgButtonChecked(IDC_URGENT))); }
    void OnNote()
    {
        // Runs a second modal dialog inside the handler, so the outer dialog gets no further act
        // until this one closes. Any result but IDOK leaves m_note as it was.
        CNoteDialog note;
        if (note.DoModal() == IDOK)
            m_note = note.m_text;
    }
    void OnThrow() { throw std::runtime_error("handler failed"); }
    void OnPost()
    {
        // Posting queues the message and returns at once, so "posted" is logged before OnPosted
        // runs. Sending it would reverse the two entries.
        PostMessage(WM_APP + 1, 7, 0);
        log.push_back(L"posted");
    }
    LRESULT OnPosted(WPARAM wParam, LPARAM)
    {
        log.push_back(L"delivered " + std::to_wstring(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The radio buttons have no entries, as their state is read by the exchange alone. IDOK and
// IDCANCEL reach the virtual OnOK and OnCancel through the map of CDialog.
BEGIN_MESSAGE_MAP(COrderDialog, CDialog)
    ON_EN_SETFOCUS(IDC_NAME, &COrderDialog::OnNameSetFocus)
    ON_EN_CHANGE(IDC_NAME, &COrderDialog::OnNameChange)
    ON_EN_KILLFOCUS(IDC_NAME, &COrderDialog::OnNameKillFocus)
    ON_CBN_SELCHANGE(IDC_KIND, &COrderDialog::OnKindChange)
    ON_BN_CLICKED(IDC_URGENT, &COrderDialog::OnUrgent)
    ON_BN_CLICKED(IDC_NOTE, &COrderDialog::OnNote)
    ON_BN_CLICKED(IDC_THROW, &COrderDialog::OnThrow)
    ON_BN_CLICKED(IDC_POST, &COrderDialog::OnPost)
    ON_MESSAGE(WM_APP + 1, &COrderDialog::OnPosted)
END_MESSAGE_MAP()

class DialogRun : public testing::Test
{
protected:
    DialogRun() { AfxSetResourceHandle(OrderModule()); }
    ~DialogRun() override { AfxSetResourceHandle(nullptr); }
    GTestUser user;
    // Declared after user and therefore destroyed before it, so the scope never outlives the
    // object it refers to.
    KvScopedUser scope{user};
};

} // namespace

TEST_F(DialogRun, ActsSendTheNotificationsAndDataExchangeFillsTheMembers)
{
    COrderDialog dlg;
    dlg.m_name = L"Щит";
    // Setting 1002 takes the focus from the name field, hence "killfocus" right after "change";
    // the count itself has no map entry and logs nothing. The script's "кабель" finds the row
    // Кабель despite the different case.
    user.Expect(LR"(:dialog IDD_ORDER
expect IDC_NAME "Щит"
set IDC_NAME "Щит 2"
set 1002 "12"
check 1003
choose 1004 "кабель"
check 1006
click 1
:end)");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, L"Щит 2");
    EXPECT_EQ(dlg.m_count, 12);
    EXPECT_EQ(dlg.m_urgent, 1);
    EXPECT_EQ(dlg.m_speed, 1);
    EXPECT_EQ(dlg.m_kind, L"Кабель");
    // The dialog's first focus goes to the first tab stop (the name field); the combo is sorted.
    std::vector<std::wstring> expected = {L"setfocus", L"change", L"killfocus", L"urgent 1", L"kind 0"};
    EXPECT_EQ(dlg.log, expected);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
    EXPECT_EQ(dlg.m_kindBox.m_hWnd, nullptr);   // detached with the window
}

TEST_F(DialogRun, FailedExchangeShowsTheMessageAndKeepsTheDialogOpenOnThatControl)
{
    COrderDialog dlg;
    // One dialog run covers three attempts at OK. "1,5" is not an integer, 150 is one but lies
    // outside 1 to 99, and 5 passes. After each message the script goes on in the same open
    // dialog.
    user.Expect(LR"(:dialog 500
set 1002 "1,5"
click 1
:answer ok "Введите целое число."
set 1002 "150"
click 1
:answer ok "Введите целое число от 1 до 99."
set 1002 "5"
set 1001 "слишком длинное имя"
click 1
:end)");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_EQ(dlg.m_name, L"слишком дл");   // the field took no more than DDV_MaxChars allows
}

TEST_F(DialogRun, FocusStaysOnTheFieldThatFailed)
{
    COrderDialog dlg;
    // "x" fails the integer exchange, and the dialog is then closed without correcting it, so
    // OnCancel can log where the focus was left.
    user.Expect(L":dialog 500\nset 1002 \"x\"\nclick 1\n:answer ok\nclose\n:end");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.log.back(), L"cancel, focus on 1002");
    EXPECT_EQ(dlg.m_count, 1);   // Cancel leaves the members
}

TEST_F(DialogRun, NestedDialogPostedMessagesAndCloseBox)
{
    COrderDialog dlg;
    // The inner block stands between the outer acts because click 1007 does not finish until the
    // note dialog ends. The handler assigns m_note itself rather than through the exchange, so the
    // text survives the cancelled outer dialog.
    user.Expect(LR"(:dialog 500
click 1007
:dialog "Заметка"
set 2001 "позвонить"
click 1
:end
click 1009
close
:end)");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_note, L"позвонить");
    // The posted message arrives after the act that posted it, before the next one.
    auto posted = std::find(dlg.log.begin(), dlg.log.end(), L"posted");
    // Both assertions guard the dereference below: the entry must exist and must have a successor.
    ASSERT_NE(posted, dlg.log.end());
    ASSERT_NE(posted + 1, dlg.log.end());
    EXPECT_EQ(*(posted + 1), L"delivered 7");
}

TEST_F(DialogRun, HandlerExceptionPassesThroughAndTheWindowIsGone)
{
    COrderDialog dlg;
    // The script has no ":end", since the exception leaves DoModal before the dialog could finish
    // normally.
    user.Expect(L":dialog 500\nclick 1008");
    EXPECT_THROW(dlg.DoModal(), std::runtime_error);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
    user.Verify();
}

TEST_F(DialogRun, RefusedActsStopTheScript)
{
    struct Case
    {
        const wchar_t* act;
        const wchar_t* why;
    };
    // Each act names an existing control but asks for something it cannot do: a row the combo
    // lacks, clearing a radio button, typing into a drop-down list, clicking a label.
    const Case cases[] = {
        {L"choose 1004 \"Нет такого\"", L"нет строки"},
        {L"uncheck 1006", L"переключатель"},
        {L"set 1004 \"x\"", L"не принимает ввод текста"},
        {L"click 1010", L"не кнопка"},
    };
    for (const auto& c : cases) {
        COrderDialog dlg;
        // A refused act ends its script with an exception, so each case gets a fresh script and
        // dialog. The inner scope puts this script in place of the fixture's user for one pass.
        ScriptUser script(std::wstring(L":dialog 500\n") + c.act + L"\n:end\n");
        script.SetEcho(nullptr);
        KvScopedUser s(script);
        try {
            dlg.DoModal();
            // Reached only if DoModal returned, meaning that the act was accepted.
            ADD_FAILURE() << "accepted: " << UserToUtf8(c.act);
        } catch (const UserScriptError& e) {
            EXPECT_NE(e.Message().find(c.why), std::wstring::npos) << UserToUtf8(e.Message());
        }
    }
}

TEST_F(DialogRun, MissingTemplateFailsWithMinusOneAndAsksNobody)
{
    // No template with this number was added to the module.
    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
    AfxSetResourceHandle(nullptr);
    COrderDialog elsewhere;   // the module's templates are not current
    // The resource handle is already null. Clearing the instance handle too leaves no current
    // module in which IDD_ORDER could be found.
    KvSetInstanceHandle(nullptr);
    EXPECT_EQ(elsewhere.DoModal(), -1);
    KvSetInstanceHandle(OrderModule());
}

TEST_F(DialogRun, DialogWithoutWindowIsAPlainDataHolder)
{
    COrderDialog dlg;
    dlg.m_name = L"x";
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(dlg.DialogId(), IDD_ORDER);
    // The caption comes from the template, as no window exists to ask, while the list of controls
    // stays empty until there is one.
    EXPECT_EQ(dlg.Caption(), L"Заказ");
    EXPECT_TRUE(dlg.Controls().empty());
}

TEST_F(DialogRun, NobodyToActCancelsTheDialog)
{
    KvSetCurrentUser(nullptr);   // the fallback user cancels every dialog
    COrderDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Makes the fixture's user current again before its scope is destroyed.
    KvSetCurrentUser(&user);
}

TEST_F(DialogRun, TerminalShowsTheFormAndTakesTheActs)
{
    // The unknown control 7777 is reported in the output and the terminal goes on to the next
    // line, unlike ScriptUser, which throws on a refused act. The final click 2 is IDCANCEL.
    std::istringstream in("set IDC_NAME \"Ввод\"\nclick 7777\nclick 2\n");
    std::ostringstream out;
    TerminalUser terminal(in, out);
    KvScopedUser s(terminal);
    COrderDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    std::string shown = out.str();
    EXPECT_NE(shown.find("-- dialog 500 \"Заказ\" --"), std::string::npos) << shown;
    // The edit has no caption of its own; the text shown is that of the static placed before it in
    // the template.
    EXPECT_NE(shown.find("[1001] edit \"Имя:\" = \"Ввод\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("[1003] check \"Срочно\" [ ]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("#0  Кабель"), std::string::npos) << shown;
    EXPECT_NE(shown.find("нет элемента 7777"), std::string::npos) << shown;
}

// ---------------------------------------------------------------------------------------------
// Message routing without a dialog run

namespace {

// Handles its own click before the parent sees it, and decides by the return value whether the
// parent gets it as well.
class CReflectingButton : public CButton
{
public:
    BOOL m_passOn = FALSE;
    int clicks = 0;

protected:
    // TRUE means handled and stops the notification here; FALSE lets it go on to the parent. With
    // m_passOn FALSE the first click counts 1 here and 0 in the parent.
    BOOL OnClicked()
    {
        ++clicks;
        return !m_passOn;
    }
    DECLARE_MESSAGE_MAP()
};

// The _EX form is needed because the plain reflecting macro takes a handler without a result,
// which could not pass the click on.
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingButton::OnClicked)
END_MESSAGE_MAP()

class CParent : public CWnd
{
public:
    int clicks = 0;
    WINDOWPOS seen{};

protected:
    // Counts just the clicks that the child let through.
    void OnButton() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_BN_CLICKED(77, &CParent::OnButton)
END_MESSAGE_MAP()

// Keeps its position whatever its owner asks, as an editor pinned to a cell does.
class CPinnedEdit : public CEdit
{
protected:
    // Changes the proposed position in place before it is applied. The width is raised to 100 if
    // smaller, and the height stays as asked.
    void OnWindowPosChanging(WINDOWPOS* pos)
    {
        pos->x = 40;
        pos->y = 9;
        pos->cx = std::max(pos->cx, 100);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPinnedEdit, CEdit)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

} // namespace

TEST(MessageMap, ReflectedNotificationReachesTheControlFirst)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CReflectingButton button;
    // The ID must be 77 to match the entry in the map of CParent.
    ASSERT_TRUE(button.Create(L"B", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 10, 10), &parent, 77));
    button.KvClick();
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(parent.clicks, 0);   // handled by the control
    button.m_passOn = TRUE;
    button.KvClick();
    EXPECT_EQ(button.clicks, 2);
    EXPECT_EQ(parent.clicks, 1);   // the _EX handler let the parent see it
    // A plain wrapper from GetDlgItem reaches the same window.
    auto* same = static_cast<CButton*>(parent.GetDlgItem(77));
    EXPECT_EQ(same, &button);
    same->SetCheck(BST_CHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(77), static_cast<UINT>(BST_CHECKED));
}

TEST(MessageMap, WindowPositionChangingCanOverrideAMove)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(10, 20, 300, 300), nullptr, 0));
    CPinnedEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
    // The request (1, 2, 30, 16) becomes (40, 9, 100, 16). With the parent at (10, 20) the left
    // top is (50, 29), and adding the size gives (150, 45).
    edit.MoveWindow(1, 2, 30, 16);
    CRect r;
    edit.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 29, 150, 45));   // screen: the parent's origin plus the pinned place
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(40, 9, 140, 25));
}

TEST(MessageMap, DestroyingTheParentDetachesItsControls)
{
    auto parent = std::make_unique<CParent>();
    ASSERT_TRUE(parent->Create(L"Test", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CButton button;
    ASSERT_TRUE(button.Create(L"B", WS_VISIBLE, CRect(0, 0, 10, 10), parent.get(), 77));
    // Saved first, because destruction clears button.m_hWnd and the old handle could not be tested
    // afterwards.
    HWND child = button.m_hWnd;
    // Destroys the parent window and with it the child, while the button object on the stack lives
    // on and must not keep a stale handle.
    parent.reset();
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(button.m_hWnd, nullptr);
}

// A control no object is bound to is handed out by GetDlgItem as an object of its own class, so treating it as
// the control it is (as dialogs do) is sound.
TEST(MessageMap, UnboundControlsAreHandedOutAsTheirOwnClass)
{
    CParent parent;
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // Pairs a window class with a test of the run-time type. The lambdas capture nothing, so they
    // convert to plain function pointers.
    const struct {
        const wchar_t* cls;
        bool (*is)(CWnd*);
    } cases[] = {
        {WC_BUTTON, [](CWnd* w) { return dynamic_cast<CButton*>(w) != nullptr; }},
        {WC_EDIT, [](CWnd* w) { return dynamic_cast<CEdit*>(w) != nullptr; }},
        {WC_COMBOBOX, [](CWnd* w) { return dynamic_cast<CComboBox*>(w) != nullptr; }},
        {WC_LISTBOX, [](CWnd* w) { return dynamic_cast<CListBox*>(w) != nullptr; }},
        {WC_STATIC, [](CWnd* w) { return dynamic_cast<CStatic*>(w) != nullptr; }},
    };
    int id = 100;
    for (const auto& c : cases) {
        // Creates a bare window with no C++ object attached. The ID is raised before use, so the
        // controls get 101 to 105 and GetDlgItem(id) asks for the one just made.
        ASSERT_NE(KvCreateWindow(c.cls, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, reinterpret_cast<KvWindow*>(parent.m_hWnd), ++id),
                  nullptr);
        EXPECT_TRUE(c.is(parent.GetDlgItem(id))) << id;
    }
}

namespace {

// A window that deletes itself when destroyed, as modeless dialogs do.
class CSelfDeleting : public CWnd
{
public:
    explicit CSelfDeleting(int& deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { ++m_deleted; }

protected:
    // The last call a window makes on its object, so deleting here is possible. The object must
    // come from new, and nothing may touch it afterwards.
    void PostNcDestroy() override { delete this; }

private:
    // Refers to the test's counter, which must outlive the windows.
    int& m_deleted;
};

} // namespace

// Windows still open when the session ends are destroyed, so a modeless window's object is freed.
TEST(MessageMap, TopLevelWindowsLeftOpenAreDestroyedAtTheEnd)
{
    int deleted = 0;
    for (int i = 0; i < 2; ++i) {
        // No delete follows: once created, the window frees its object through PostNcDestroy.
        auto* w = new CSelfDeleting(deleted);
        ASSERT_TRUE(w->Create(L"Test", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    KvDestroyTopLevelWindows();
    EXPECT_EQ(deleted, 2);
}
