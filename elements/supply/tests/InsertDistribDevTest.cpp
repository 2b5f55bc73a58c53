// Distribution devices placed and edited through their dialog on the sample catalogue: the level of supply
// with the building's texts and the refusal of an input board without them, the coefficients not given, a
// catalogue row chosen by series (or all series) at the element's voltage, and a group edit that changes only
// the coefficient its flag names.
#include <gtest/gtest.h>

#include "elements/supply/DistribDevSelectDialogs.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/tests/SupplyFixture.h"

namespace {

using InsertDistribDev = SupplyTest;

// A board of the 400 V series chosen in the catalogue, at the level of a building input.
constexpr wchar_t kInputBoard[] = LR"(:dialog 280
choose 37529 "Устройства распределения и управления"
expect 37531 "Щит распределительный"
choose 37533 "ЩР-П"
click 2061
:dialog 196
rows 2021 1
click 1
:end
set 1022 "ЩР1"
check 1421
set 2018 "Общественные здания"
set 2019 "Магазины"
click 1
:answer ok "Не назначены расчётные параметры сооружения"
set 2020 "P1"
set 531 "Торговый зал"
click 1
:end
10,20
)";

NcDbObjectId PlaceDistribDev() {
  NcDbObjectIdArray elems;
  EXPECT_EQ(DoInsertDistribDev(elems), 1);
  return elems.size() == 1 ? elems.front() : NcDbObjectId();
}

TEST_F(InsertDistribDev, AnInputBoardNeedsItsBuildingAndLeavesCoefficientsNotGiven) {
  m_user.Expect(kInputBoard);
  const NcDbObjectId board = PlaceDistribDev();
  ASSERT_TRUE(m_user.Verify());
  ASSERT_FALSE(board.isNull());
  EXPECT_EQ(Text(board, L"KVE_WHAT", 2), L"Устройство распределения и управления");
  EXPECT_EQ(Text(board, L"KVE_WHAT", 3), L"Промежуточный элемент");
  EXPECT_EQ(Text(board, L"KVE_WHAT", 8), L"КИ.УСТРОЙСТВО РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ");
  // The list holds the 400 V rows of the series; the row without a rated voltage is left out.
  EXPECT_EQ(Text(board, L"KVE_WHAT", 303), L"ЩР-П-250");
  int level = 0;
  GetElemInt(board, L"KVE_CONDITION", 79, level);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 305), L"вводной");
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 306), L"Общественные здания");
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 307), L"Магазины");
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 308), L"P1");
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 309), L"Торговый зал");
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 148), -1.0);
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 149), -1.0);

  // Reopened, the coefficients not given show empty; a 0 typed is stored but not shown again; the group
  // level empties the building.
  m_user.Expect(L":dialog 280\nexpect 1779 \"\"\nexpect 2020 \"P1\"\nset 1779 \"0\"\nset 1780 \"0.85\"\n"
                L"click 1784\nexpect 2018 \"\"\nclick 1\n:end");
  EXPECT_EQ(RedactDistribDev({board}, {board}), 1);
  ASSERT_TRUE(m_user.Verify());
  GetElemInt(board, L"KVE_CONDITION", 79, level);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(Text(board, L"KVE_CONDITION", 305), L"групповой");
  for (int code : {306, 307, 308, 309}) EXPECT_EQ(Text(board, L"KVE_CONDITION", code), L"") << code;
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 148), 0.0);
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 149), 0.85);
  m_user.Expect(L":dialog 280\nexpect 1779 \"\"\nexpect 1780 \"0.850\"\nset 1780 \"0,9\"\nclick 1\n"
                L":answer ok \"Введите число.\"\nclick 2\n:end");
  EXPECT_EQ(RedactDistribDev({board}, {board}), 0);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 149), 0.85);

  // A negative coefficient (which the load calculation takes for "not given") and one above 1 are refused
  // in the dialog, the typed text kept.
  m_user.Expect(L":dialog 280\nset 1779 \"-0.5\"\nclick 1\n:answer ok \"Введите число от 0 до 1.\"\n"
                L"expect 1779 \"-0.5\"\nset 1779 \"0.5\"\nset 1780 \"7\"\nclick 1\n"
                L":answer ok \"Введите число от 0 до 1.\"\nexpect 1780 \"7\"\nclick 2\n:end");
  EXPECT_EQ(RedactDistribDev({board}, {board}), 0);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 148), 0.0);
  EXPECT_DOUBLE_EQ(Real(board, L"KVE_CONDITION", 149), 0.85);
}

NcDbObjectId PlaceWithCoefficients(GTestUser& user, const wchar_t* name, const wchar_t* ksP, const wchar_t* ksQ) {
  CString script;
  script.Format(L":dialog 280\nchoose 37529 \"Устройства распределения и управления\"\nchoose 37533 \"ЩР-П\"\n"
                L"click 2061\n:dialog 196\nrows 2021 0\nclick 1\n:end\nset 1022 \"%s\"\nset 1779 \"%s\"\n"
                L"set 1780 \"%s\"\nclick 1\n:end\n10,20\n",
                name, ksP, ksQ);
  user.Expect(script.GetString());
  const NcDbObjectId id = PlaceDistribDev();
  EXPECT_TRUE(user.Verify());
  return id;
}

// A group edit with only "Кс на активн. мощность" set gives every device the dialog's active coefficient and
// leaves each its own reactive one; without any flag the user is asked first.
TEST_F(InsertDistribDev, AGroupEditChangesOnlyTheFlaggedCoefficient) {
  const NcDbObjectId a = PlaceWithCoefficients(m_user, L"ЩР1", L"0.5", L"0.6");
  const NcDbObjectId b = PlaceWithCoefficients(m_user, L"ЩР2", L"0.7", L"0.8");
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  m_user.Expect(L":dialog 280\nclick 1\n:answer no \"Проверьте, назначены ли признаки группового редактирования.\\n\\n\\n"
                L"Продолжить?\"\nclick 1467\n:dialog 227\ncheck 597\nclick 1\n:end\nset 1779 \"0.9\"\n"
                L"set 1780 \"0.1\"\nclick 1\n:end");
  EXPECT_EQ(RedactDistribDev({a, b}, {a, b}), 1);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(a, L"KVE_CONDITION", 148), 0.9);
  EXPECT_DOUBLE_EQ(Real(b, L"KVE_CONDITION", 148), 0.9);
  EXPECT_DOUBLE_EQ(Real(a, L"KVE_CONDITION", 149), 0.6);
  EXPECT_DOUBLE_EQ(Real(b, L"KVE_CONDITION", 149), 0.8);
}

// The device list: the class's series (or all of them) at or above the voltage of the current input; a class
// text with a quote is a value, never part of the query.
TEST_F(InsertDistribDev, TheDeviceListFollowsSeriesAndVoltage) {
  const struct {
    const wchar_t* className;
    const wchar_t* seria;
    const wchar_t* listSeria;
    double unom;
    std::vector<CString> marks;
  } cases[] = {
      {L"Щит распределительный", L"ЩРУ", L"ЩРУ", 220.0, {L"ЩРУ-63", L"ЩРУ-100"}},
      {L"Щит распределительный", L"ЩРУ", L"Все серии", 220.0, {L"ЩРУ-63", L"ЩРУ-100", L"ЩР-П-100", L"ЩР-П-250"}},
      {L"Щит распределительный", L"ЩРУ", L"Все серии", 380.0, {L"ЩР-П-100", L"ЩР-П-250"}},
      {L"Щит распределительный", L"", L"", 380.0, {L"ЩР-П-100", L"ЩР-П-250"}},
      {L"Щит' OR '1'='1", L"ЩРУ", L"Все серии", 0.0, {}},
  };
  CInsertDistribDevDialog dlg;
  dlg.m_sTable = L"Устройства распределения";
  CDistribDevSelectDialog select;
  select.m_pDistrib = &dlg;
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Distrib\\Distrib.mdb", &db));
  for (const auto& c : cases) {
    dlg.ClassName = c.className;
    dlg.Seria = c.seria;
    dlg.ListSeria = c.listSeria;
    ElemSupply in;
    in.NetMode = 1;
    in.UnomPhase = c.unom;
    dlg.m_aInputs = {in};
    dlg.m_nCurInput = 0;
    select.m_dSupplyUnom = c.unom;
    CDistribDevSet rows(&db);
    std::vector<CString> marks;
    if (rows.OpenSQL(select.BuildQuery()) == 1)
      for (; !rows.IsEOF(); rows.MoveNext()) marks.push_back(rows.Mark);
    EXPECT_EQ(marks, c.marks) << c.className << " " << c.listSeria << " " << c.unom;
  }
}

// NULL cells: a device without a rated voltage has none for either current; a box without counts gets three
// cable entries and no terminal blocks.
TEST_F(InsertDistribDev, NullCatalogueCellsGiveTheirDefaults) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Distrib\\Distrib.mdb", &db));
  CDistribDevSet dev(&db);
  ASSERT_EQ(dev.OpenSQL(CString(L"SELECT * FROM \"Устройства распределения\" WHERE Mark='ЩР-П-Н'")), 1);
  EXPECT_EQ(dev.Unom, kCatalogUnset);
  EXPECT_EQ(dev.VarUnom, kCatalogUnset);
  EXPECT_EQ(dev.ConstUnom, kCatalogUnset);
  EXPECT_EQ(dev.ViewFile, L"");
  dev.Close();
  CSplitBoxSet box(&db);
  ASSERT_EQ(box.OpenSQL(CString(L"SELECT * FROM \"Коробки распределительные\"")), 1);
  std::vector<std::pair<int, int>> counts;
  for (; !box.IsEOF(); box.MoveNext()) counts.push_back({box.CabelEnterCount, box.KlemBlockCount});
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{4, 1}, {3, 0}, {6, 2}}));
  box.Close();
}

}  // namespace
