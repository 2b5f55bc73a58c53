#include "shell/CellNumbers.h"

#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

// A list cell is read as a typed field is: "150,5" as a tray's width, "220,5" as a lamp's voltage or a negative
// count is refused with the column named and the value kept; an empty cell of a column that may stay empty
// takes the unset value.
TEST(CellNumbers, ACellIsHeldToItsColumnsDomain)
{
    GTestUser user;
    KvScopedUser scope{user};
    const std::wstring positive = L"Столбец <Ширина>: Введите число больше 0 и не больше 1000000000.";
    struct Case
    {
        const wchar_t* text;
        const wchar_t* message;   // nullptr: taken
        double after;
    };
    const Case cases[] = {
        {L"150,5", positive.c_str(), 42.0}, {L"-3", positive.c_str(), 42.0}, {L"0", positive.c_str(), 42.0},
        {L"1e400", positive.c_str(), 42.0}, {L"abc", positive.c_str(), 42.0}, {L"nan", positive.c_str(), 42.0},
        {L" 150.5 ", nullptr, 150.5},       {L"", nullptr, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UserToUtf8(c.text));
        double value = 42.0;
        if (c.message)
            user.Expect(std::wstring(L":answer ok \"") + c.message + L"\"");
        EXPECT_EQ(ReadCellNumber(c.text, KvDomain::Positive, L"Ширина", value, -1.0), c.message == nullptr);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(user.Pending(), 0u);
    }
    // Without an unset value an empty cell is refused; a count must be whole.
    double width = 42.0;
    user.Expect(L":answer ok \"Столбец <Ширина>: Введите число от 0 до 1.\"");
    EXPECT_FALSE(ReadCellNumber(L"", KvDomain::Fraction, L"Ширина", width));
    int count = 3;
    user.Expect(L":answer ok \"Столбец <Кол.>: Введите целое число от 1 до 32767.\"");
    EXPECT_FALSE(ReadCellNumber(L"2.5", KvDomain::Count, L"Кол.", count));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ReadCellNumber(L"40", KvDomain::Count, L"Кол.", count));
    EXPECT_EQ(count, 40);
    EXPECT_EQ(user.Pending(), 0u);
}
