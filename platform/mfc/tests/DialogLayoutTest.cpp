// What a screen needs of a dialog: the template's rectangles and font, the default button, a property
// page placed inside its sheet, what was painted; and the header and row check box acts of a list.
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogLayout.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The scripts name 620 and 622 as numbers. The label's id is used in both templates, which works
// because each test looks at only one of them.
enum : int { IDD_LAYOUT = 620, IDD_PAGE = 621, IDC_SORTED = 622, IDC_LAYOUT_LABEL = 623, IDC_OTHER = 624, IDC_PAINTED = 625 };

// Hands the open form to the test, then cancels it.
class LookingUser : public User
{
public:
    std::function<void(UserForm&)> look;
    // Every request is answered with Cancel, so DoModal returns as soon as the form has been
    // looked at. The form is handed over only for dialog requests.
    UserAnswer Ask(const UserRequest& request) override
    {
        if (request.kind == UserRequestKind::Dialog && look)
            look(*request.form);
        UserAnswer a;
        a.status = UserStatus::Cancel;
        return a;
    }
};

HINSTANCE LayoutModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"dialog layout tests");
        // The default style is on the "Другое" button and not on OK, so the test can tell the
        // template's choice from a fallback to IDOK.
        KvAddDialogTemplate(m, {IDD_LAYOUT, L"IDD_LAYOUT", L"Раскладка", WS_POPUP | WS_CAPTION, {0, 0, 240, 150},
                                {{IDC_LAYOUT_LABEL, L"Static", WS_VISIBLE | SS_CENTER, L"Подпись", {7, 7, 100, 17}},
                                 {IDC_SORTED, L"SysListView32", WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_EDITLABELS, L"", {7, 20, 233, 110}},
                                 {IDC_PAINTED, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", {110, 7, 130, 17}},
                                 {IDC_OTHER, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Другое", {7, 125, 57, 139}},
                                 {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP, L"OK", {120, 125, 170, 139}},
                                 {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP, L"Отмена", {176, 125, 226, 139}}}});
        // The font is attached by dialog id after the template has been added, as the template
        // entry does not carry it.
        KvSetDialogFont(m, IDD_LAYOUT, UserFont{L"Tahoma", 9});
        KvAddDialogTemplate(m, {IDD_PAGE, L"IDD_PAGE", L"Страница", WS_CHILD, {0, 0, 200, 100},
                                {{IDC_LAYOUT_LABEL, L"Static", WS_VISIBLE, L"На странице", {10, 10, 100, 20}}}});
        return m;
    }();
    return module;
}

class CSortedList : public CMFCListCtrl
{
public:
    // Compares item data and returns only the sign, which avoids a subtraction that could lose
    // bits in an int. The column is ignored, as the list has just one.
    int OnCompareItems(LPARAM a, LPARAM b, int) override { return a < b ? -1 : a > b ? 1 : 0; }
};

class CLayoutDialog : public CDialog
{
public:
    CLayoutDialog() : CDialog(IDD_LAYOUT) {}
    CSortedList m_list;
    // Counts every LVN_ITEMCHANGED of the list, whatever changed in the row.
    int changes = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_SORTED, m_list); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        m_list.InsertColumn(0, L"Имя", LVCFMT_LEFT, 100);
        const wchar_t* names[] = {L"в", L"а", L"б"};
        for (int i = 0; i < 3; ++i) {
            m_list.InsertItem(i, names[i]);
            // The first letter's code is the sort key. The rows go in as "в", "а", "б", and their
            // codes put them in the order "а", "б", "в".
            m_list.SetItemData(i, static_cast<DWORD_PTR>(names[i][0]));
        }
        CClientDC dc(this);
        // Paints the top left corner from inside OnInitDialog, before the user sees the form, so
        // that the picture taken later has a known first pixel.
        dc.FillSolidRect(0, 0, 4, 4, 0x0000FF);
        return TRUE;
    }
    void OnChanged(NMHDR*, LRESULT*) { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLayoutDialog, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SORTED, &CLayoutDialog::OnChanged)
END_MESSAGE_MAP()

const UserControlLayout* Find(const UserFormLayout& layout, int id)
{
    // Returns a pointer into the layout's own vector, so it is good only while that layout lives
    // and its controls are not changed.
    for (const auto& c : layout.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

TEST(DialogLayout, TheFormGivesTheTemplatesRectanglesFontAndDefaultButton)
{
    AfxSetResourceHandle(LayoutModule());
    LookingUser user;
    KvScopedUser scope{user};
    CLayoutDialog dlg;
    bool looked = false;
    // The checks run inside DoModal, because the form is open only then. A fatal assertion here
    // leaves the lambda, not the test.
    user.look = [&](UserForm& form) {
        // Set before the first assertion, so the check after DoModal fails only when the callback
        // was never called.
        looked = true;
        UserFormLayout layout;
        ASSERT_TRUE(KvFormLayout(form, layout));
        EXPECT_EQ(layout.frame, (UserRect{0, 0, 240, 150}));
        EXPECT_EQ(layout.font, (UserFont{L"Tahoma", 9}));
        EXPECT_FALSE(layout.sizable);   // no sizing frame
        ASSERT_EQ(layout.controls.size(), form.Controls().size());
        const UserControlLayout* list = Find(layout, IDC_SORTED);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rect, (UserRect{7, 20, 233, 110}));
        // The check boxes come from the extended style set in OnInitDialog, not from the template,
        // so the layout has to reflect the live control.
        EXPECT_TRUE(list->rowChecks);
        // True because the list lacks LVS_SINGLESEL.
        EXPECT_TRUE(list->multiSelect);
        EXPECT_TRUE(list->tabStop);
        EXPECT_TRUE(Find(layout, IDC_LAYOUT_LABEL)->centered);
        EXPECT_TRUE(Find(layout, IDC_PAINTED)->frame);
        // The template's default push button is the default, not OK.
        EXPECT_TRUE(Find(layout, IDC_OTHER)->isDefault);
        EXPECT_FALSE(Find(layout, IDOK)->isDefault);
        // What the dialog painted on itself, at its size in dialog units.
        UserPicture picture;
        // Id 0 asks for the dialog's own surface. The button asked for below has had nothing
        // painted on it, so there is no picture to give.
        ASSERT_TRUE(KvFormPicture(form, 0, picture));
        EXPECT_EQ(picture.width, 240);
        EXPECT_EQ(picture.height, 150);
        EXPECT_EQ(picture.pixels[0], 0xFF0000u);   // red, painted as the COLORREF 0x0000FF
        EXPECT_FALSE(KvFormPicture(form, IDC_OTHER, picture));
    };
    dlg.DoModal();
    EXPECT_TRUE(looked);
    AfxSetResourceHandle(nullptr);
}

// A form that is no dialog of the framework has no layout to give.
TEST(DialogLayout, OtherFormsHaveNoLayout)
{
    // Implements the form interface directly, with no dialog behind it, so KvFormLayout has to
    // report false instead of filling the layout.
    class CBareForm : public UserForm
    {
    public:
        int DialogId() const override { return 1; }
        std::wstring Caption() const override { return L"форма"; }
        std::vector<UserControl> Controls() const override { return {}; }
        UserActResult Act(const UserAct&) override { return UserActResult::Accept(); }
        bool IsOpen() const override { return true; }
    } bare;
    UserFormLayout layout;
    EXPECT_FALSE(KvFormLayout(bare, layout));
}

TEST(DialogLayout, HeaderClicksSortAndRowCheckBoxesNotify)
{
    AfxSetResourceHandle(LayoutModule());
    GTestUser user;
    KvScopedUser scope{user};
    CLayoutDialog dlg;
    // "click 622 0" is a click on the header of column 0. The first sorts upwards and puts "а" in
    // row 0, the second reverses the order and brings "в" there.
    user.Expect(L":dialog 620\nclick 622 0\nexpect 622 0 0 \"а\"\nexpect 622 2 0 \"в\"\n"
                L"click 622 0\nexpect 622 0 0 \"в\"\n"
                L"check 622 1\nuncheck 622 1\ncheck 622 2\nclick 1\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(user.Verify());
    // One notification for each of check, uncheck and check. Filling the list and sorting it twice
    // add none.
    EXPECT_EQ(dlg.changes, 3);

    // A column the list lacks and a row outside it are refused.
    for (const wchar_t* act : {L"click 622 3", L"check 622 7"}) {
        // A new dialog for each act, since the exception breaks off the run of the one before.
        CLayoutDialog refused;
        // The list has one column and three rows, so column 3 and row 7 both lie outside it.
        ScriptUser script(std::wstring(L":dialog 620\n") + act + L"\n:end\n");
        script.SetEcho(nullptr);
        KvScopedUser s(script);
        try {
            refused.DoModal();
            // Reached only if DoModal returns normally, which means that the act was accepted.
            ADD_FAILURE() << "accepted: " << UserToUtf8(act);
        } catch (const UserScriptError& e) {
            EXPECT_NE(e.Message().find(L"в списке нет"), std::wstring::npos) << UserToUtf8(e.Message());
        }
    }
    AfxSetResourceHandle(nullptr);
}

TEST(DialogLayout, APageLiesInsideItsSheetsTabControl)
{
    AfxSetResourceHandle(LayoutModule());
    LookingUser user;
    KvScopedUser scope{user};
    CPropertyPage page(IDD_PAGE);
    CPropertySheet sheet(L"Лист");
    // The sheet is given the page's address. The page is declared first and so outlives the sheet.
    sheet.AddPage(&page);
    bool looked = false;
    user.look = [&](UserForm& form) {
        looked = true;
        UserFormLayout layout;
        ASSERT_TRUE(KvFormLayout(form, layout));
        // The sheet's own controls and those of its page come in one list, with the page's
        // rectangles already moved to their place in the sheet.
        ASSERT_EQ(layout.controls.size(), form.Controls().size());
        const UserControlLayout* tab = Find(layout, AFX_IDC_TAB_CONTROL);
        const UserControlLayout* label = Find(layout, IDC_LAYOUT_LABEL);
        ASSERT_TRUE(tab && label);
        EXPECT_GT(label->rect.top, tab->rect.top + 10);   // below the row of tabs
        // The label stands 10 units in from the page's edges. Its top must lie further down than
        // that because of the tabs, while on the left the page may start right at the tab
        // control's edge.
        EXPECT_GE(label->rect.left, tab->rect.left + 10);
        EXPECT_LE(label->rect.right, tab->rect.right);
        EXPECT_TRUE(Find(layout, IDOK)->isDefault);
    };
    sheet.DoModal();
    EXPECT_TRUE(looked);
    AfxSetResourceHandle(nullptr);
}

} // namespace
