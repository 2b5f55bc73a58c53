/*
 * Checks the current-user switch and the text helpers behind it. The first two tests cover nested
 * scoped users and the answers given when none is set. The others cover UTF-8 conversion and case
 * mapping.
 */
#include "platform/user/TestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

TEST(CurrentUser, ScopedSetterRestoresThePreviousUser)
{
    User& fallback = KvCurrentUser();
    TestUser outer;
    {
        KvScopedUser a(outer);
        EXPECT_EQ(&KvCurrentUser(), &outer);
        {
            // Declared before b, so b puts outer back before inner is destroyed.
            TestUser inner;
            KvScopedUser b(inner);
            EXPECT_EQ(&KvCurrentUser(), &inner);
        }
        EXPECT_EQ(&KvCurrentUser(), &outer);
    }
    EXPECT_EQ(&KvCurrentUser(), &fallback);
}

TEST(CurrentUser, WithNobodySetABoxTakesItsDefaultAndPromptsAreCancelled)
{
    testing::internal::CaptureStdout();
    User& nobody = KvCurrentUser();
    // The last argument picks the default by position from 0: among Yes, No, Cancel, 1 means No.
    EXPECT_EQ(nobody.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel, UserIcon::Question, 1),
              UserButton::No);
    EXPECT_EQ(nobody.AskPoint(L"").status, UserStatus::Cancel);
    EXPECT_EQ(nobody.AskCommand(L"").status, UserStatus::End);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Kolvard: Удалить?\n");
}

TEST(UserText, Utf8RoundTripAndInvalidBytes)
{
    std::wstring text = L"Щит ЩО-1 ≤ 𝄞";
    EXPECT_EQ(UserFromUtf8(UserToUtf8(text)), text);
    // The literal is split because "\xFFb" would read b as another hex digit. The trailing \xD0 is
    // a lead byte with nothing after it.
    EXPECT_EQ(UserFromUtf8("a\xFF" "b\xD0"), L"a\uFFFDb\uFFFD");
    EXPECT_EQ(UserFromUtf8("\xC0\xAF"), L"\uFFFD\uFFFD");   // overlong
    EXPECT_EQ(UserFromUtf8("\xE2\x82z"), L"\uFFFDz");       // a cut-off sequence is one U+FFFD
    EXPECT_EQ(UserFromUtf8("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");   // a surrogate
    // 0x110000 is one past the last code point, U+10FFFF, so it is written as U+FFFD.
    EXPECT_EQ(UserToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    EXPECT_TRUE(UserSameFolded(L"ДА Ёж", L"да ёЖ"));
    EXPECT_FALSE(UserSameFolded(L"да", L"дай"));
}

TEST(UserText, CaseMappingCoversLatinGreekAndCyrillic)
{
    struct Case {
        wchar_t upper;
        wchar_t lower;
    };
    const Case pairs[] = {
        {L'Q', L'q'}, {L'Ä', L'ä'}, {L'Ÿ', L'ÿ'}, {L'Ł', L'ł'}, {L'Ž', L'ž'},
        {L'Σ', L'σ'}, {L'Ώ', L'ώ'}, {L'Ж', L'ж'}, {L'Ё', L'ё'}, {L'Ў', L'ў'},
        {L'Ґ', L'ґ'}, {L'Ӂ', L'ӂ'},
    };
    for (const Case& c : pairs) {
        EXPECT_EQ(UserUpperChar(c.lower), c.upper) << static_cast<int>(c.lower);
        EXPECT_EQ(UserLowerChar(c.upper), c.lower) << static_cast<int>(c.upper);
        EXPECT_EQ(UserUpperChar(c.upper), c.upper) << static_cast<int>(c.upper);
        EXPECT_EQ(UserLowerChar(c.lower), c.lower) << static_cast<int>(c.lower);
    }
    // One way only: Σ lowers to σ, so ς can't join the pairs above.
    EXPECT_EQ(UserUpperChar(L'ς'), L'Σ');
    // × and ÷ sit among the Latin-1 letters, so shifting that whole range by a fixed offset would
    // fail here.
    for (wchar_t c : {L'÷', L'×', L'1', L'-', L'ß'})
        EXPECT_EQ(UserUpperChar(c), c);
    EXPECT_TRUE(UserSameFolded(L"Ärger ΣΊΣΥΦΟΣ", L"ärger σίσυφοσ"));
}
