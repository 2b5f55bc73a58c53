#include "platform/win/WinDef.h"

#include <gtest/gtest.h>

TEST(WinDef, ColourAndWordMacrosSplitAsWindowsDoes)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    LONG l = MAKELONG(0xBEEF, 0x1234);
    EXPECT_EQ(LOWORD(l), 0xBEEF);
    EXPECT_EQ(HIWORD(l), 0x1234);
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2);
}
