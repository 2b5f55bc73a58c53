// Editing a placed breaker of the sample catalogue through the breaker selection (dialog 118): another row
// chosen in the edit gives the device that row's mark, article, curve and settings, and a later OK without
// a change finds the same row again.
#include <gtest/gtest.h>

#include "elements/commutcatalogue/tests/CommutSelectionFixture.h"

namespace {

constexpr wchar_t kBreakers[] = L"Автоматические выключатели";

// What a device keeps of its row: mark, article, curve, instantaneous setting and rating.
struct Kept {
  CString mark, number, curve;
  double i3, ibn;
};

class BreakerEdit : public CommutSelection {
 protected:
  // A ВА47-29 breaker taken from the row of the series' list: a single-phase device whose pole count is free of
  // its port's, so every row of the series is listed.
  NcDbObjectId Place(int row, const wchar_t* mark) {
    return Insert(kBreakers, L"choose 37531 \"Выключатель автоматический\"\nchoose 40641 \"L1\"\nuncheck 1599\nchoose 37533 \"ВА47-29\"\n"
                             L"click 2061\n:dialog 118\nrows 2021 " +
                                 std::to_wstring(row) + L"\nclick 1\n:end\nexpect 1787 \"" + mark + L"\"\n");
  }
  static Kept KeptOf(NcDbObjectId q) {
    return {Text(q, L"KVE_WHAT", 303), Text(q, L"KVE_WHAT", 304), Text(q, L"KVE_COMMUTREC_LTD", 2),
            Real(q, L"KVE_COMMUTREC_INST", 40), Real(q, L"KVE_COMMUTREC", 40)};
  }
  static void ExpectKept(NcDbObjectId q, const Kept& k) {
    const Kept got = KeptOf(q);
    EXPECT_EQ(got.mark, k.mark);
    EXPECT_EQ(got.number, k.number);
    EXPECT_EQ(got.curve, k.curve);
    EXPECT_DOUBLE_EQ(got.i3, k.i3);
    EXPECT_DOUBLE_EQ(got.ibn, k.ibn);
  }
};

const Kept k16B{L"ВА47-29 1P 16А B", L"MVA20-1-016-B", L"Время-токовая характеристика B", 64.0, 16.0};
const Kept k16C{L"ВА47-29 1P 16А C", L"MVA20-1-016-C", L"Время-токовая характеристика C", 120.0, 16.0};

// Row 2 (16 A, curve B) changed to row 3 (16 A, curve C): the whole new row is written, not the curve alone;
// an edit that changes nothing of the catalogue then saves without the conflict question and keeps it.
TEST_F(BreakerEdit, AnotherRowChosenInTheEditIsWrittenWholeAndFoundAgain) {
  NcDbObjectId q = Place(2, k16B.mark);
  ASSERT_FALSE(q.isNull());
  ExpectKept(q, k16B);
  ASSERT_TRUE(Edit(q, L"click 2061\n:dialog 118\nrows 2021 3\nclick 1\n:end\nexpect 1787 \"ВА47-29 1P 16А C\"\nclick 1\n"));
  ExpectKept(q, k16C);
  ASSERT_TRUE(Edit(q, L"set 908 \"30\"\nclick 1\n"));
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_CONDITION", 58), 30.0);
  ExpectKept(q, k16C);
}

// A breaker given only its series has no mark, and an empty mark is no row of the catalogue: OK does not
// place it but says so and keeps the dialog; once a row is chosen it is placed.
TEST_F(BreakerEdit, ABreakerWithoutAMarkMatchesNoRow) {
  m_user.Expect(L":dialog 114\nchoose 37529 \"Автоматические выключатели\"\nchoose 37531 \"Выключатель автоматический\"\n"
                L"choose 40641 \"L1\"\nuncheck 1599\nchoose 37533 \"ВА47-29\"\nset 1022 \"Q1\"\nclick 1\n"
                L":answer ok \"противоречат каталожным свойствам\"\nexpect 1787 \"\"\n"
                L"click 2061\n:dialog 118\nrows 2021 2\nclick 1\n:end\nclick 1\n:end\n10,20\n");
  NcDbObjectIdArray elems;
  EXPECT_TRUE(InsertCommutElems(elems, 1));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  ExpectKept(elems.front(), k16B);
}

// A device of the class "КИ.КОММУТАТОР" is of no kind the catalogue has rows for: its table existing is no
// match, and only a device without a catalogue passes.
TEST_F(BreakerEdit, ACommutatorMatchesNoRowButPassesWithoutACatalogue) {
  const struct {
    const wchar_t* table;
    BOOL matched;
  } cases[] = {{kBreakers, FALSE}, {L"Без доступа к базе", TRUE}};
  for (const auto& c : cases) {
    CInsertCommutDialog dlg;
    dlg.m_sInterfaceCode = L"КИ.КОММУТАТОР";
    dlg.m_sDatabase = L"Apparatus.mdb";
    dlg.m_sTable = c.table;
    EXPECT_EQ(GetCommutDialogServices().ReloadCatalogRecord(dlg, NcDbObjectId(), false), c.matched)
        << KvToUtf8(c.table);
    EXPECT_FALSE(dlg.m_db.IsOpen());
  }
}

}  // namespace
