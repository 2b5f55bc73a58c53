#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

namespace {

// A window with an edit, radio buttons, a combo and a list box, exchanged without a dialog run.
class Exchange : public testing::Test
{
protected:
    Exchange()
    {
        EXPECT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        EXPECT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
        EXPECT_TRUE(first.Create(L"1", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 30, 50, 40), &parent, 2));
        EXPECT_TRUE(second.Create(L"2", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 50), &parent, 3));
        EXPECT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 60, 100, 80), &parent, 4));
        EXPECT_TRUE(list.Create(WS_VISIBLE, CRect(0, 90, 100, 190), &parent, 5));
        for (const wchar_t* e : {L"Медь", L"Алюминий"}) {
            combo.AddString(e);
            list.AddString(e);
        }
    }

    // Saves the edit's text into a value; returns the message shown, "" when it passed.
    template <typename T>
    std::wstring Save(const wchar_t* text, T& value)
    {
        edit.SetWindowText(text);
        CDataExchange dx(&parent, TRUE);
        try {
            DDX_Text(&dx, 1, value);
        } catch (const CUserException&) {
            return shown;
        }
        return L"";
    }

    CWnd parent;
    CEdit edit;
    CButton first;
    CButton second;
    CComboBox combo;
    CListBox list;
    std::wstring shown;
    struct Recorder : User
    {
        std::wstring* shown;
        UserAnswer Ask(const UserRequest& r) override
        {
            *shown = r.text;
            return {};
        }
    } user;
    KvScopedUser scope{user};

public:
    void SetUp() override { user.shown = &shown; }
};

} // namespace

TEST_F(Exchange, NumbersMustBeWholeAndInRange)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* message;   // nullptr: accepted
        double value;
    };
    const Case ints[] = {{L"12", nullptr, 12},      {L" -7 ", nullptr, -7},          {L"12a", KvDdxText::ParseInt, 0},
                         {L"", KvDdxText::ParseInt, 0}, {L"99999999999", KvDdxText::ParseInt, 0}, {L"1,5", KvDdxText::ParseInt, 0}};
    for (const auto& c : ints) {
        int v = 0;
        shown.clear();
        std::wstring m = Save(c.text, v);
        EXPECT_EQ(m, c.message ? c.message : L"") << UserToUtf8(c.text);
        if (!c.message) {
            EXPECT_EQ(v, static_cast<int>(c.value));
        }
    }
    const Case reals[] = {{L"1.5", nullptr, 1.5}, {L"1e3", nullptr, 1000}, {L"-.25", nullptr, -0.25},
                          {L"1,5", KvDdxText::ParseReal, 0}, {L".", KvDdxText::ParseReal, 0}, {L"", KvDdxText::ParseReal, 0}};
    for (const auto& c : reals) {
        double v = 0;
        shown.clear();
        EXPECT_EQ(Save(c.text, v), c.message ? c.message : L"") << UserToUtf8(c.text);
        if (!c.message) {
            EXPECT_EQ(v, c.value);
        }
    }
    UINT u = 0;
    EXPECT_EQ(Save(L"-1", u), KvDdxText::ParseUInt);
    EXPECT_EQ(Save(L"5", u), L"");
    EXPECT_EQ(u, 5u);
}

TEST_F(Exchange, RangeAndLengthMessagesNameTheLimits)
{
    CDataExchange dx(&parent, TRUE);
    dx.PrepareEditCtrl(1);
    EXPECT_THROW(DDV_MinMaxDouble(&dx, 11.0, 0.5, 10.0), CUserException);
    EXPECT_EQ(shown, L"Введите число от 0.5 до 10.");
    EXPECT_THROW(DDV_MinMaxInt(&dx, -1, 0, 100), CUserException);
    EXPECT_EQ(shown, L"Введите целое число от 0 до 100.");
    EXPECT_THROW(DDV_MaxChars(&dx, CString(L"длинный"), 3), CUserException);
    EXPECT_EQ(shown, L"Введите не более 3 символов.");
    EXPECT_NO_THROW(DDV_MinMaxDouble(&dx, 10.0, 0.5, 10.0));
}

TEST_F(Exchange, LoadingWritesTheFrameworkForms)
{
    CDataExchange load(&parent, FALSE);
    double d = 0.1;
    DDX_Text(&load, 1, d);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"0.1");
    float f = 2.5f;
    DDX_Text(&load, 1, f);
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"2.5");

    int radio = 1;
    DDX_Radio(&load, 2, radio);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    CString metal = L"алю";
    DDX_CBString(&load, 4, metal);   // a prefix selects
    EXPECT_EQ(combo.GetCurSel(), 1);
    CString other = L"Сталь";
    DDX_CBStringExact(&load, 4, other);   // no entry: an editable combo takes the text
    combo.GetWindowText(text);
    EXPECT_EQ(text, L"Сталь");
    CString item = L"Медь";
    DDX_LBString(&load, 5, item);
    EXPECT_EQ(list.GetCurSel(), 0);

    CDataExchange save(&parent, TRUE);
    first.SetCheck(BST_UNCHECKED);
    second.SetCheck(BST_UNCHECKED);
    DDX_Radio(&save, 2, radio);
    EXPECT_EQ(radio, -1);
    DDX_LBString(&save, 5, item);
    EXPECT_EQ(item, L"Медь");
    EXPECT_THROW(DDX_Text(&save, 77, d), std::logic_error);   // no such control
}
