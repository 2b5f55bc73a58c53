// The trip-unit selection from the device dialog on the sample catalogue: a row taken in dialog 20006 is
// the row the device dialog's catalogue check finds again, at the insertion and at a later edit.
#include <gtest/gtest.h>

#include "elements/commutcatalogue/tests/CommutSelectionFixture.h"

namespace {

// The dialog lists no climate, protection or placement column, so the device has no combo to take them
// from the row by: a fresh device (none of them set) must still carry the row's, or its own row
// contradicts it and the insertion is refused.
TEST_F(CommutSelection, EveryAcceptedTripUnitRowMatchesTheDeviceItWasTakenInto) {
  struct Case {
    int row;
    const wchar_t* mark;
  };
  // A new device has a 380 V port: the 230 V unit of row 1 is refused there (the selection stays open).
  const std::wstring refused = L"rows 2021 1\nclick 1\n:answer ok \"Номинальное напряжение по переменному току не "
                               L"соответствует напряжению сети\"\n";
  for (const Case c : {Case{0, L"MP211 250"}, Case{2, L"MP211 400"}}) {
    SCOPED_TRACE(c.row);
    const std::wstring pick = L"rows 2021 " + std::to_wstring(c.row) + L"\n";
    NcDbObjectId q = Insert(L"Блоки релейной защиты", L"choose 37531 \"КИ.БЛОК РЕЛЕЙНОЙ ЗАЩИТЫ\"\nchoose 37533 \"MP211\"\n"
                                                      L"click 2061\n:dialog 20006\n" + refused + pick +
                                                      L"click 1\n:end\nexpect 1787 \"" + c.mark + L"\"\n");
    ASSERT_FALSE(q.isNull());
    EXPECT_EQ(Text(q, L"KVE_WHAT", 303), c.mark);
    EXPECT_EQ(Text(q, L"KVE_CONSTRUCTION", 305), L"УХЛ3");
    EXPECT_EQ(Text(q, L"KVE_CONSTRUCTION", 303), L"IP20");
    EXPECT_EQ(Text(q, L"KVE_CONSTRUCTION", 301), L"в выключатель");
    EXPECT_EQ(Text(q, L"KVE_COMMUTREC_LTD", 1), L"Электронный");
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC_LTD", 41), 1.05);
    // An edit that takes nothing from the catalogue saves without the conflict question.
    EXPECT_TRUE(Edit(q, L"set 908 \"30\"\nclick 1\n"));
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_CONDITION", 58), 30.0);
  }
}

}  // namespace
