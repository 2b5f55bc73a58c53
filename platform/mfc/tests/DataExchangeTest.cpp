/*
 * Moves values between controls and variables through the DDX and DDV calls, on a plain window
 * rather than a running dialog. A recording user takes the place of the message box: a refused
 * value first leaves its message in the fixture's string and then throws CUserException, or makes
 * the direct read return false. The tests can therefore check the message, the control and the
 * variable after each exchange. The direction comes from the CDataExchange flag, TRUE for control
 * to variable and FALSE for variable to control.
 */
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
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
        // WS_GROUP opens the radio group at id 2, the id given to DDX_Radio. The second button has
        // no such style and so belongs to the same group.
        EXPECT_TRUE(first.Create(L"1", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 30, 50, 40), &parent, 2));
        EXPECT_TRUE(second.Create(L"2", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 50), &parent, 3));
        EXPECT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 60, 100, 80), &parent, 4));
        EXPECT_TRUE(list.Create(WS_VISIBLE, CRect(0, 90, 100, 190), &parent, 5));
        // Neither box is created with a sort style, so "Медь" stays at index 0 and "Алюминий" at
        // 1, as the selection checks expect.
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
            // The user has been asked by the time the exception arrives, so the string already
            // holds this failure's message.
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
    // Keeps only the text of the latest request and gives a default answer, so a message never
    // waits for anybody.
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
    // The recorder has no target until this runs, so nothing may ask the user before SetUp.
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
    // Blanks around a number are accepted, but trailing letters, a comma, an empty text and a
    // number too big for an int all give the same parse message.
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
    // A value beyond the double range would read as infinity, which no field can hold.
    const Case reals[] = {{L"1.5", nullptr, 1.5},           {L"1e3", nullptr, 1000},
                          {L"-.25", nullptr, -0.25},        {L"1,5", KvDdxText::ParseReal, 0},
                          {L".", KvDdxText::ParseReal, 0},  {L"", KvDdxText::ParseReal, 0},
                          {L"1e400", KvDdxText::ParseReal, 0}, {L"-1e400", KvDdxText::ParseReal, 0},
                          {L"nan", KvDdxText::ParseReal, 0}, {L"inf", KvDdxText::ParseReal, 0}};
    for (const auto& c : reals) {
        double v = 0;
        shown.clear();
        EXPECT_EQ(Save(c.text, v), c.message ? c.message : L"") << UserToUtf8(c.text);
        if (!c.message) {
            EXPECT_EQ(v, c.value);
        }
    }
    UINT u = 0;
    // A minus sign is refused for an unsigned field instead of wrapping round to a huge value.
    EXPECT_EQ(Save(L"-1", u), KvDdxText::ParseUInt);
    EXPECT_EQ(Save(L"5", u), L"");
    EXPECT_EQ(u, 5u);
}

TEST_F(Exchange, RangeAndLengthMessagesNameTheLimits)
{
    CDataExchange dx(&parent, TRUE);
    // The DDV checks rely on the exchange knowing which control is at fault. A DDX call normally
    // tells it; here it is done by hand because the checks run alone.
    dx.PrepareEditCtrl(1);
    EXPECT_THROW(DDV_MinMaxDouble(&dx, 11.0, 0.5, 10.0), CUserException);
    // The limits are written in their short form, so 10.0 appears as "10".
    EXPECT_EQ(shown, L"Введите число от 0.5 до 10.");
    EXPECT_THROW(DDV_MinMaxInt(&dx, -1, 0, 100), CUserException);
    EXPECT_EQ(shown, L"Введите целое число от 0 до 100.");
    EXPECT_THROW(DDV_MaxChars(&dx, CString(L"длинный"), 3), CUserException);
    EXPECT_EQ(shown, L"Введите не более 3 символов.");
    // The upper limit itself is allowed: 10.0 passes where 11.0 failed.
    EXPECT_NO_THROW(DDV_MinMaxDouble(&dx, 10.0, 0.5, 10.0));
}

TEST_F(Exchange, LoadingWritesTheFrameworkForms)
{
    CDataExchange load(&parent, FALSE);
    double d = 0.1;
    DDX_Text(&load, 1, d);
    CString text;
    edit.GetWindowText(text);
    // The double nearest to 0.1 is not exactly 0.1, yet the field shows the short text and not a
    // long row of digits.
    EXPECT_EQ(text, L"0.1");
    float f = 2.5f;
    DDX_Text(&load, 1, f);
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"2.5");

    int radio = 1;
    // The value is a zero-based place in the group that starts at id 2, so 1 checks the second
    // button and clears the first.
    DDX_Radio(&load, 2, radio);
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    // Matches the start of "Алюминий" without regard to case, which selects index 1.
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
    // With no button checked, saving gives -1 and replaces the earlier 1.
    EXPECT_EQ(radio, -1);
    DDX_LBString(&save, 5, item);
    EXPECT_EQ(item, L"Медь");
    // A missing control is a mistake in the program, not in the input, so it raises a different
    // exception from the one for refused values.
    EXPECT_THROW(DDX_Text(&save, 77, d), std::logic_error);   // no such control
}

// The texts a designer may type into any number field, against the shared domains: each is either refused with
// the message naming the range, the member as it was, or taken within the domain.
TEST_F(Exchange, ADomainRefusesWhatItCannotHoldAndKeepsTheMember)
{
    const std::wstring fraction = L"Введите число от 0 до 1.";
    const std::wstring positive = L"Введите число больше 0 и не больше 1000000000.";
    const std::wstring count = L"Введите целое число от 1 до 32767.";
    struct Case
    {
        const wchar_t* text;
        const wchar_t* fraction;   // the message for a reflectance; nullptr: taken
        const wchar_t* positive;   // for a length
        const wchar_t* count;      // for a count
    };
    const wchar_t* real = KvDdxText::ParseReal;
    const wchar_t* whole = KvDdxText::ParseInt;
    // The same text can fail for different reasons. "99999999999" reads as a real and only then
    // breaks the range, but does not fit an int at all, so the count gives the parse message. "0"
    // lies in the first domain and is excluded from the second, and "40000" suits only the length.
    const Case cases[] = {
        {L"-1", fraction.c_str(), positive.c_str(), count.c_str()},
        {L"0", nullptr, positive.c_str(), count.c_str()},
        {L"1e400", real, real, whole},
        {L"nan", real, real, whole},
        {L"0,5", real, real, whole},
        {L"99999999999", fraction.c_str(), positive.c_str(), whole},
        {L"", real, real, whole},
        {L"abc", real, real, whole},
        {L"0.5", nullptr, nullptr, whole},
        {L"40000", fraction.c_str(), nullptr, count.c_str()},
        {L"1", nullptr, nullptr, nullptr},
    };
    auto save = [&](const wchar_t* text, auto& value, const KvNumberDomain& domain) {
        edit.SetWindowText(text);
        shown.clear();
        CDataExchange dx(&parent, TRUE);
        try {
            DDX_Number(&dx, 1, value, domain);
        } catch (const CUserException&) {
            return shown;
        }
        // Written as a full std::wstring because all returns of a lambda without a stated type
        // must deduce the same one, and the other returns the recorded message.
        return std::wstring();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UserToUtf8(c.text));
        // These start values differ from every number the cases accept, so a member that still
        // holds its own was really left untouched.
        double reflectance = 0.7, length = 2.5;
        int vertices = 2;
        EXPECT_EQ(save(c.text, reflectance, KvDomain::Fraction), c.fraction ? c.fraction : L"");
        EXPECT_EQ(save(c.text, length, KvDomain::Positive), c.positive ? c.positive : L"");
        EXPECT_EQ(save(c.text, vertices, KvDomain::Count), c.count ? c.count : L"");
        if (c.fraction) {
            EXPECT_EQ(reflectance, 0.7);
        } else {
            EXPECT_TRUE(KvDomain::Fraction.Holds(reflectance));
        }
        if (c.positive) {
            EXPECT_EQ(length, 2.5);
        }
        if (c.count) {
            EXPECT_EQ(vertices, 2);
        }
    }
    // Loading shows the member as it is, whatever the domain.
    double outside = -3;
    CDataExchange load(&parent, FALSE);
    // The domain is not applied in this direction: -3 lies outside the positive numbers and is
    // shown all the same.
    DDX_Number(&load, 1, outside, KvDomain::Positive);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"-3");
}

TEST_F(Exchange, AReadAtOkHoldsTheSameDomain)
{
    edit.SetWindowText(L"1.5");
    double factor = 0.5;
    // Reads without a CDataExchange and reports a refusal by returning false after the message, so
    // there is no exception to catch.
    EXPECT_FALSE(KvReadDlgNumber(&parent, 1, KvDomain::Fraction, factor));
    EXPECT_EQ(shown, L"Введите число от 0 до 1.");
    EXPECT_EQ(factor, 0.5);
    edit.SetWindowText(L" 0.25 ");
    EXPECT_TRUE(KvReadDlgNumber(&parent, 1, KvDomain::Fraction, factor));
    EXPECT_EQ(factor, 0.25);
    int start = 7;
    edit.SetWindowText(L"-5");
    EXPECT_FALSE(KvReadDlgNumber(&parent, 1, KvNumberDomain{0, 32767}, start));
    EXPECT_EQ(shown, L"Введите целое число от 0 до 32767.");
    EXPECT_EQ(start, 7);
    // The third field excludes the lower bound. For whole numbers the smallest value allowed is
    // then 1, so the message says "от 1" although the bound is 0.
    EXPECT_EQ(KvNumberDomain({0, 10, true}).Message(true), L"Введите целое число от 1 до 10.");
}
