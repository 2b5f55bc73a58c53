// The short-circuit conditions dialog driven through the user: the fault distance as typed, the heating
// checks, refused negative values, the hidden distance of elements that are not connections, and the
// insert dialog's members it works on.
#include "calculations/shortcircuit/ElementShortConditionDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

namespace {

class ShortConditionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"short-condition-test");
    AddShortConditionResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Условия КЗ\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  bool RunEdit(CSchemeElemInsertDialog& owner, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Условия КЗ\"\n" + acts + L":end");
    const bool accepted = EditSchemeElemShortConditions(owner);
    EXPECT_TRUE(m_user.Verify());
    return accepted;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

// Notes at acceptance whether the distance and its label are shown and which arc buttons can be chosen.
class ProbedConditionDialog : public CElementShortConditionDialog {
 public:
  bool distanceShown = false, labelShown = false, factorEnabled = true, spacingEnabled = true;

 protected:
  void OnOK() override {
    distanceShown = GetDlgItem(1655)->IsWindowVisible();
    labelShown = GetDlgItem(891)->IsWindowVisible();
    factorEnabled = GetDlgItem(553)->IsWindowEnabled();
    spacingEnabled = GetDlgItem(557)->IsWindowEnabled() || GetDlgItem(578)->IsWindowEnabled();
    CElementShortConditionDialog::OnOK();
  }
};

// A distance is a whole number, in metres with its unit letter at the end, otherwise a share of the cable's
// length: anything else is refused with the field named, and the value is left as it was.
TEST_F(ShortConditionDialog, DistanceIsReadStrictlyWithItsRange) {
  const std::wstring field = std::wstring(L"В окне <") + kShortDistanceCaption + L">";
  const std::wstring comma = field + L" использована запятая в качестве разделительного знака";
  const std::wstring share = field + L" недопустимое значение. " + KvDomain::Fraction.Message().GetString();
  const std::wstring metresRange = field + L" недопустимое значение. " + KvDomain::NonNegative.Message().GetString();
  const std::wstring low = field + L" значение равно 0 или менее допустимого";
  const std::wstring empty = field + L" пустое значение";
  const std::wstring longText(400, L'9');
  const struct {
    std::wstring text;
    double value;  // -1: refused
    bool metres;
    std::wstring message;
  } rows[] = {{L"12.5 м", 12.5, true, L""}, {L"25 М", 25, true, L""}, {L"7M", 7, true, L""},
              {L"0.3", 0.3, false, L""},    {L".5", 0.5, false, L""},  {L"0", 0, false, L""},
              {L"", -1, false, empty},      {L"0,5", -1, false, comma}, {L"1,5 м", -1, true, comma},
              {L"1.2.3", -1, false, share}, {L"abc", -1, false, share}, {L"1.5", -1, false, share},
              {L"−1", -1, false, share},    {L"-3 м", -1, true, low},   {L"1e309", -1, false, share},
              {L"nan", -1, false, share},   {L"inf м", -1, true, metresRange}, {longText, -1, false, share}};
  for (const auto& r : rows) {
    if (!r.message.empty()) m_user.Expect(L":answer ok \"" + r.message + L"\"");
    double value = 42;
    bool metres = !r.metres;
    EXPECT_EQ(ReadShortDistance(r.text.c_str(), value, metres), r.value >= 0) << r.text.size();
    EXPECT_DOUBLE_EQ(value, r.value >= 0 ? r.value : 42) << r.text.size();
    EXPECT_EQ(metres, r.metres) << r.text.size();
    EXPECT_TRUE(m_user.Verify()) << r.text.size();
  }
}

TEST_F(ShortConditionDialog, ConnectionDistanceInMetresAndFields) {
  ProbedConditionDialog d;
  d.m_bShowDistance = 1;
  d.m_nArcMode = 3;
  d.m_dArcResistance = 15;
  d.m_dShortDistance = 0.25;
  d.m_dDuration = 0.5;
  ASSERT_EQ(Run(d, L"expect 1655 \"0.25\"\nexpect 1090 \"0.5\"\nexpect 579 \"15\"\nset 1655 \"12.5 м\"\ncheck 552\n"
                   L"check 919\nset 1090 \"0.2\"\nset 1789 \"5\"\nset 1790 \"50\"\nclick 1\n"),
            IDOK);
  EXPECT_TRUE(d.distanceShown && d.labelShown);
  EXPECT_FALSE(d.factorEnabled);
  EXPECT_FALSE(d.spacingEnabled);
  EXPECT_DOUBLE_EQ(d.m_dShortDistance, 12.5);
  EXPECT_EQ(d.m_bDistanceInMetres, 1);
  EXPECT_EQ(d.m_nArcMode, 0);
  EXPECT_EQ(d.m_nHeating, 1);
  EXPECT_DOUBLE_EQ(d.m_dDuration, 0.2);
  EXPECT_EQ(d.m_nIterations, 5);
  EXPECT_DOUBLE_EQ(d.m_dAccuracy, 50);

  // Shown again: the metres come back with their sign; a refused distance keeps the dialog open; a bare
  // share clears the flag.
  ProbedConditionDialog again;
  again.m_bShowDistance = 1;
  again.m_dShortDistance = 12.5;
  again.m_bDistanceInMetres = 1;
  ASSERT_EQ(Run(again, L"expect 1655 \"12.5 м\"\nset 1655 \"1,5\"\nclick 1\n"
                       L":answer ok \"В окне <Расстояние до точки КЗ> использована запятая в качестве разделительного "
                       L"знака\"\nset 1655 \"0.3\"\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(again.m_dShortDistance, 0.3);
  EXPECT_EQ(again.m_bDistanceInMetres, 0);
}

TEST_F(ShortConditionDialog, HeatingWithZerosIsRefusedUntilGiven) {
  CElementShortConditionDialog d;
  d.m_nHeating = 1;
  d.m_dDuration = 0;
  d.m_nIterations = 0;
  d.m_dAccuracy = 0;
  ASSERT_EQ(Run(d, L"click 1\n:answer ok \"Не задано время воздействия тока КЗ\"\n"
                   L":answer ok \"Не задано ограничивающее количество итераций расчета\"\n"
                   L":answer ok \"Не задана точность расчета токов КЗ\"\n"
                   L"set 1790 \"10\"\nclick 1\n"
                   L":answer ok \"Не задано время воздействия тока КЗ\"\n"
                   L":answer ok \"Не задано ограничивающее количество итераций расчета\"\n"
                   L"set 1090 \"1\"\nset 1789 \"3\"\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(d.m_dDuration, 1);
  EXPECT_EQ(d.m_nIterations, 3);
  EXPECT_DOUBLE_EQ(d.m_dAccuracy, 10);

  // Heating off takes the zeros; a negative value is refused whatever the heating, by the field's range, and
  // the member keeps what it had.
  CElementShortConditionDialog off;
  off.m_dDuration = 0;
  off.m_nIterations = 0;
  off.m_dAccuracy = 0;
  EXPECT_EQ(Run(off, L"click 1\n"), IDOK);
  CElementShortConditionDialog negative;
  const int iterations = negative.m_nIterations;
  EXPECT_EQ(Run(negative, L"set 1789 \"-2\"\nclick 1\n:answer ok \"Введите целое число от 0 до 32767.\"\nclick 2\n"),
            IDCANCEL);
  EXPECT_EQ(negative.m_nIterations, iterations);
}

TEST_F(ShortConditionDialog, NotAConnectionHidesTheDistance) {
  ProbedConditionDialog d;
  d.m_dDuration = 7777777778.0;
  ASSERT_EQ(Run(d, L"expect 1090 \"7777777778\"\nclick 1\n"), IDOK);
  EXPECT_FALSE(d.distanceShown);
  EXPECT_FALSE(d.labelShown);
  EXPECT_DOUBLE_EQ(d.m_dShortDistance, 0.0);
}

}  // namespace

namespace {

// The insert dialog's members go into the dialog and come back; the distance only for a connection.
TEST_F(ShortConditionDialog, InsertDialogMembersRoundTrip) {
  CSchemeElemInsertDialog board(9105);
  board.m_sGroup = L"Устройство распределения и управления";
  board.m_dShortDistance = 4;
  board.m_bShortDistanceInMetres = 1;
  ASSERT_TRUE(RunEdit(board, L"expect 579 \"15\"\nexpect 578 \"5\"\nexpect 1790 \"100\"\nset 579 \"20\"\nclick 1\n"));
  EXPECT_DOUBLE_EQ(board.m_dArcResistance, 20);
  EXPECT_EQ(board.m_nArcMode, 3);
  EXPECT_DOUBLE_EQ(board.m_dShortDistance, 0.0);
  EXPECT_EQ(board.m_bShortDistanceInMetres, 0);

  CSchemeElemInsertDialog line(9105);
  line.m_sGroup = L"Соединение";
  line.m_dShortDistance = 0.5;
  ASSERT_TRUE(RunEdit(line, L"expect 1655 \"0.5\"\nset 1655 \"30м\"\ncheck 919\nclick 1\n"));
  EXPECT_DOUBLE_EQ(line.m_dShortDistance, 30);
  EXPECT_EQ(line.m_bShortDistanceInMetres, 1);
  EXPECT_EQ(line.m_nShortHeating, 1);
  // Cancelled, nothing changes.
  EXPECT_FALSE(RunEdit(line, L"set 1655 \"1\"\nuncheck 919\nclick 2\n"));
  EXPECT_DOUBLE_EQ(line.m_dShortDistance, 30);
  EXPECT_EQ(line.m_nShortHeating, 1);
}

}  // namespace
