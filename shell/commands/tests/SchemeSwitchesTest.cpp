#include "shell/commands/SchemeSwitches.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

class SchemeSwitches : public RecordFixture {};

struct SwitchCase {
  void (*command)();
  int code;
  const wchar_t* word;  // what the first line of the message names
};

const SwitchCase kSwitches[] = {
    {SetMaxCalcI, 62, L"расчётных токов"},
    {SetMinMaxReceiverU, 63, L"потерь напряжений на ЭП"},
    {SetMinMaxShort, 64, L"токов КЗ"},
    {SetCalcForAllIP, 65, L"расчёта для всех ИП"},
};

// Each command flips only its own code, on then off, and says the new state.
TEST_F(SchemeSwitches, FlipTheirCodeAndSaySo) {
  addSettings(L"KV_SCHEME_PREF", ncutBuildList(62, 0, 63, 0, 64, 0, 65, 0, 0));
  for (const auto& c : kSwitches) {
    printed.clear();
    c.command();
    int v = -1, other = -1;
    EXPECT_TRUE(GetIntFromRootDic(L"KV_SCHEME_PREF", c.code, v));
    EXPECT_EQ(v, 1) << c.code;
    EXPECT_NE(printed.find(c.word), std::wstring::npos) << c.code;
    EXPECT_NE(printed.find(L"ВКЛЮЧЕН"), std::wstring::npos) << c.code;
    EXPECT_EQ(printed.find(L"ВЫКЛЮЧЕН"), std::wstring::npos) << c.code;
    const int neighbour = c.code == 62 ? 63 : 62;
    EXPECT_TRUE(GetIntFromRootDic(L"KV_SCHEME_PREF", neighbour, other));
    EXPECT_EQ(other, 0) << c.code;
    printed.clear();
    c.command();
    EXPECT_TRUE(GetIntFromRootDic(L"KV_SCHEME_PREF", c.code, v));
    EXPECT_EQ(v, 0) << c.code;
    EXPECT_NE(printed.find(L"ВЫКЛЮЧЕН"), std::wstring::npos) << c.code;
  }
}

// A record without the code: the message for switching on, and the record is left as it was.
TEST_F(SchemeSwitches, MissingCodeIsOffAndNotAdded) {
  addSettings(L"KV_SCHEME_PREF", ncutBuildList(66, 0, 0));
  SetMinMaxShort();
  EXPECT_NE(printed.find(L"токов КЗ ВКЛЮЧЕН"), std::wstring::npos);
  int v = -1;
  EXPECT_FALSE(GetIntFromRootDic(L"KV_SCHEME_PREF", 64, v));
}

}  // namespace
