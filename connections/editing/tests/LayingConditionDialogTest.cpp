// "Способы прокладки": the table of a connection's laying conditions.
#include <gtest/gtest.h>

#include "connections/editing/LayingConditionDialog.h"
#include "connections/editing/tests/EditingFixture.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Edits the laying table of dialog 503 from scripts and checks what OK hands back and what is
// refused. Run gives the dialog a primitive line in percent mode, fills in three rows if the test
// brought none, queues the script and returns the result of DoModal. In a script, "cell 2021 r c"
// types into row r and column c of the table, and "expect 2021 r c" reads it. The text below is
// the message that answers OK when the percent lengths do not total 100.
const wchar_t* const kPercentTotal =
    L"Для соединения-стандартного КАД-примитива (полилинии, мультилинии..) суммарная длина по условиям прокладки "
    L"должна быть равна 100";

CConnectionLayingConditionStruct Row(const wchar_t* fragments, const wchar_t* individual, double elevation,
                                     double length) {
  CConnectionLayingConditionStruct e;
  e.m_strFragments = fragments;
  e.m_strIndividual = individual;
  e.m_dElevation = elevation;
  e.m_dLength = length;
  return e;
}

class LayingConditionDialog : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    AddLayingConditionDialogResources(ShellResourceModule());
    m_line = add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
  }
  // A primitive connection of three rows in percent mode.
  int Run(CConnectionLayingConditionDialog& dlg, const std::wstring& acts) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    dlg.m_ConnectionId = m_line;
    dlg.m_nLengthMode = 1;
    // Rows already put in by the test are kept. The default rows have length 0, so a script that
    // closes with OK must first type lengths that total 100.
    if (dlg.m_Conditions.GetSize() == 0)
      for (const wchar_t* f : {L"1", L"2", L"3"}) dlg.m_Conditions.Add(Row(f, L"в трубе", 0, 0));
    m_user.Expect((L":dialog 503\n" + acts + L"\n:end").c_str());
    return static_cast<int>(dlg.DoModal());
  }
  NcDbObjectId m_line;
};

TEST_F(LayingConditionDialog, PercentLengthsMustSumToOneHundredWithinRounding) {
  struct Case {
    const wchar_t* lengths[3];
    bool closes;
  } cases[] = {
      {{L"30", L"30", L"40"}, true},
      {{L"0.1", L"64.1", L"35.8"}, true},  // 99.99999999999999 in doubles
      {{L"30", L"30", L"30"}, false},
      {{L"30", L"30", L"сорок"}, false},
  };
  // 30 + 30 + 40 closes and 30 + 30 + 30 = 90 does not. A last cell that is no number gets the
  // same message as a wrong total.
  for (const Case& c : cases) {
    CConnectionLayingConditionDialog dlg;
    std::wstring acts;
    for (int r = 0; r < 3; ++r) acts += L"cell 2021 " + std::to_wstring(r) + L" 6 \"" + c.lengths[r] + L"\"\n";
    // A refused OK leaves the dialog open, so after the message is answered the script still has
    // to leave by click 2, which gives IDCANCEL.
    acts += c.closes ? L"click 1" : std::wstring(L"click 1\n:answer ok \"") + kPercentTotal + L"\"\nclick 2";
    EXPECT_EQ(Run(dlg, acts), c.closes ? IDOK : IDCANCEL) << UserToUtf8(c.lengths[2]);
    if (c.closes) {
      EXPECT_DOUBLE_EQ(dlg.m_Conditions[2].m_dLength, std::wcstod(c.lengths[2], nullptr));
    }
  }
}

TEST_F(LayingConditionDialog, RowsGoToTheirFragmentsAndABadNumberIsRefused) {
  CConnectionLayingConditionDialog dlg;
  // Row 0 names fragment 3, row 2 fragment 1: the records are placed by number.
  ASSERT_EQ(Run(dlg, L"cell 2021 0 1 \"3\"\ncell 2021 2 1 \"1\"\ncell 2021 0 2 \"на лотке\"\ncell 2021 0 6 \"100\"\nclick 1"), IDOK);
  // Rows 0 and 2 swap their numbers, which leaves 1, 2 and 3 each used once. The text typed into
  // row 0 therefore lands at index 2, the place of fragment 3.
  EXPECT_EQ(dlg.m_Conditions[2].m_strIndividual, L"на лотке");
  EXPECT_EQ(dlg.m_Conditions[2].m_strFragments, L"3");
  // With three rows, 4 is out of range, 2 is already taken by row 1 and x is no number. The length
  // of 100 is typed so that the percent total cannot be the reason for the refusal.
  for (const wchar_t* bad : {L"4", L"2", L"x"}) {
    CConnectionLayingConditionDialog again;
    const std::wstring acts = std::wstring(L"cell 2021 0 1 \"") + bad + L"\"\ncell 2021 0 6 \"100\"\nclick 1\n:answer ok\nclick 2";
    EXPECT_EQ(Run(again, acts), IDCANCEL) << UserToUtf8(bad);
    EXPECT_EQ(again.m_Conditions[0].m_strFragments, L"1");  // the caller's array untouched
  }
}

TEST_F(LayingConditionDialog, ElevationEditsSetTheRiseAndDeletingRenumbers) {
  CConnectionLayingConditionDialog dlg;
  // All elevations start at 0. Raising row 1 to 2.5 gives it a rise of 2.5 - 0 = 2.5 and row 2 a
  // rise of 0 - 2.5 = -2.5, each taken against the row before. Column 8 is empty while row 1 has a
  // rise and shows "-" once the rise is 0 again. Deleting the middle row leaves two rows, numbered
  // 1 and 2.
  EXPECT_EQ(Run(dlg, L"click 1839\n:answer ok \"Не выбраны условия для удаления\"\ncell 2021 1 5 \"2.5\"\nexpect 2021 1 7 \"2.5\"\nexpect 2021 1 8 \"\"\nexpect 2021 2 7 \"-2.5\"\n"
                     L"cell 2021 1 5 \"0\"\nexpect 2021 1 7 \"0\"\nexpect 2021 1 8 \"-\"\n"
                     L"rows 2021 1\nclick 1839\nexpect 2021 0 1 \"1\"\nexpect 2021 1 1 \"2\"\nclick 2"),
            IDCANCEL);
}

TEST_F(LayingConditionDialog, CompactViewMergesFragmentsOfEqualConditions) {
  CConnectionLayingConditionArray five;
  const wchar_t* methods[5] = {L"в трубе", L"на лотке", L"в трубе", L"в трубе", L"открыто"};
  // The lengths are 10, 20, 30, 40 and 50, so the three rows "в трубе" merge into 10 + 30 + 40 =
  // 80. Merged rows stand in the order in which their method first appears: 1,3,4, then 2, then 5.
  for (int i = 0; i < 5; ++i) five.Add(Row(std::to_wstring(i + 1).c_str(), methods[i], 0, 10.0 * (i + 1)));
  CConnectionLayingConditionArray compact;
  CompactLayingConditions(five, compact);
  ASSERT_EQ(compact.GetSize(), 3);
  EXPECT_EQ(compact[0].m_strFragments, L"1,3,4");
  EXPECT_DOUBLE_EQ(compact[0].m_dLength, 10 + 30 + 40);
  EXPECT_EQ(compact[2].m_strFragments, L"5");
  // The dialog shows it, and the full view again when the box is cleared.
  CConnectionLayingConditionDialog dlg;
  // Filled before Run, so the default rows are not added. The lengths total 150, which does not
  // matter here because the script cancels.
  dlg.m_Conditions.Copy(five);
  EXPECT_EQ(Run(dlg, L"check 1838\nexpect 2021 0 1 \"1,3,4\"\nexpect 2021 0 6 \"80\"\nexpect 2021 1 2 \"на лотке\"\n"
                     L"uncheck 1838\nexpect 2021 4 1 \"5\"\nclick 2"),
            IDCANCEL);
}

}  // namespace
