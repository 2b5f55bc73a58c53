// The setting combinations of the sample breakers and of rows made for one case each.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/commut/CommutSettingsList.h"

namespace {

constexpr const wchar_t* kTable = L"\"Автоматические выключатели\"";

bool Unset(double v) { return v > 7777777777.0; }

class SettingsList : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_kind));
  }
  void TearDown() override {
    FreeCommutSettingsList(m_list);
    if (m_set.IsOpen()) m_set.Close();
    m_kind.Close();
    CatalogueTest::TearDown();
  }
  // A row of its own for one case: a copy of a one-setting modular breaker with the columns changed.
  void AddRow(const wchar_t* mark, const wchar_t* columns) {
    CString sql;
    sql.Format(L"INSERT INTO %s SELECT * FROM %s WHERE Mark='ВА47-29 1P 6А C'", kTable, kTable);
    m_kind.ExecuteSQL(sql);
    sql.Format(L"UPDATE %s SET Mark='%s', %s WHERE rowid=(SELECT max(rowid) FROM %s)", kTable, mark, columns, kTable);
    m_kind.ExecuteSQL(sql);
  }
  // The rows whose mark matches, in mark order, expanded at 400 V AC.
  std::vector<CCircuitBreakerSet*> Expand(const wchar_t* markLike, std::vector<int> fixed = {}) {
    g_strSQL.Format(L"SELECT * FROM %s WHERE Mark LIKE '%s' ORDER BY Mark, Inom", kTable, markLike);
    EXPECT_NE(m_set.OpenSQL(g_strSQL), 2);
    BOOL flags[kCommutFixFlagCount] = {};
    for (int f : fixed) flags[f] = TRUE;
    FreeCommutSettingsList(m_list);
    m_list = MakeCommutSettingsList(400.0, 1, &m_set, flags, m_partial);
    std::vector<CCircuitBreakerSet*> out;
    for (POSITION pos = m_list->GetHeadPosition(); pos;)
      out.push_back(static_cast<CCircuitBreakerSet*>(m_list->GetNext(pos)));
    return out;
  }

  CDatabaseEx m_kind;
  CCircuitBreakerSet m_set{&m_kind};
  CPtrList* m_list = nullptr;
  BOOL m_partial = TRUE;
};

enum Fix { kI0, kI1, kI1r, kT1f, kI2, kT2fOn, kT2fOff, kI2G, kT2fGOn, kT2fGOff, kI3Main, kI3GMain, kI3Rez, kIdif };

TEST_F(SettingsList, AnElectronicBreakerExpandsInNestingOrder) {
  // I1 and T1f free, every other list cut to its first item.
  auto list = Expand(L"ВА88-37 3P 250А MP211", {kI2, kT2fOn, kT2fOff, kI2G, kT2fGOff, kI3Main});
  EXPECT_FALSE(m_partial);
  const double i1[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1};
  const double t1f[] = {3, 6, 12, 18};
  ASSERT_EQ(list.size(), 32u);
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(testing::Message() << a << "," << b);
      const CCircuitBreakerSet& c = *list[a * 4 + b];
      const double I1 = std::floor(i1[a] * 250 / 0.01) * 0.01;
      EXPECT_EQ(c.Mark, L"ВА88-37 3P 250А MP211");
      EXPECT_EQ(c.CatalogNumber, L"SVT250-3-MP211");  // the product code goes with the mark
      EXPECT_DOUBLE_EQ(c.IbnVal, 250);
      EXPECT_DOUBLE_EQ(c.I0Val, 62500);  // the list's 250 is a multiple of Ibn
      EXPECT_DOUBLE_EQ(c.I1BaseVal, 250);
      EXPECT_DOUBLE_EQ(c.I1Val, I1);
      EXPECT_DOUBLE_EQ(c.I1rVal, I1);
      EXPECT_DOUBLE_EQ(c.T1fVal, t1f[b]);
      EXPECT_DOUBLE_EQ(c.I2BaseVal, I1);  // [I2From] "I1"
      EXPECT_DOUBLE_EQ(c.I2Val, std::floor(1.5 * I1 / 0.01) * 0.01);
      EXPECT_DOUBLE_EQ(c.I2GVal, 50);
      EXPECT_TRUE(Unset(c.T2fGOnVal));  // a NULL list is the one item "Нет"
      EXPECT_DOUBLE_EQ(c.I3MainVal, 500);
      EXPECT_DOUBLE_EQ(c.I3RezBaseVal, 250);  // "In" is no accepted name: Ibn
      EXPECT_DOUBLE_EQ(c.I3RezVal, 3750);
      EXPECT_DOUBLE_EQ(c.T3MainVal, 0.05);
      EXPECT_DOUBLE_EQ(c.DT1LowVal, -20);
      EXPECT_DOUBLE_EQ(c.DT1UppVal, 20);
      EXPECT_TRUE(Unset(c.DT2GOnLowVal));
      EXPECT_TRUE(Unset(c.IcuVal));  // "35000,50000" is no voltage table
      EXPECT_EQ(c.LTDName, L"Электронный L");
      EXPECT_DOUBLE_EQ(c.Inom, 250);
      EXPECT_EQ(c.PolusCount, 3);
    }
}

TEST_F(SettingsList, AHugeExpansionAsksAndANoSaysTheListIsPartial) {
  m_user.Expect(L":answer no \"При выборе коммутатора ВА88-37 3P 250А MP211 и формирования списка комбинаций "
              L"настроек количество комбинаций составит 802816. На формирование и обработку списка может быть затрачено значительное время. "
                L"Рекомендуется зафиксировать некоторые настройки.\"");
  // The 250 A moulded-case breaker of another series comes first and is kept.
  auto list = Expand(L"ВА88-3%250А%");
  EXPECT_TRUE(m_partial);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->Mark, L"ВА88-35 3P 250А");
  EXPECT_EQ(m_set.Mark, L"ВА88-37 3P 250А MP211");  // the recordset stays on the declined row
}

// Texts longer than a column's 255 characters are cut, so the counts come from two lists.
CString Items(int n) {
  CString items;
  for (int i = 1; i <= n; ++i) items.AppendFormat(i == 1 ? L"%d" : L",%d", i);
  return items;
}

TEST_F(SettingsList, FiveHundredCombinationsNeedNoQuestionMoreDo) {
  AddRow(L"Т500", L"IbnList='" + Items(20) + L"', I1List='" + Items(25) + L"'");
  EXPECT_EQ(Expand(L"Т500").size(), 500u);
  AddRow(L"Т504", L"IbnList='" + Items(24) + L"', I1List='" + Items(21) + L"'");
  m_user.Expect(L":answer yes \"При выборе коммутатора Т504 и формирования списка комбинаций настроек количество "
                L"комбинаций составит 504. На формирование и обработку списка может быть затрачено значительное "
                L"время. Рекомендуется зафиксировать некоторые настройки.\"");
  EXPECT_EQ(Expand(L"Т504").size(), 504u);
  EXPECT_FALSE(m_partial);
}

TEST_F(SettingsList, CombinationsOfOneMarkMoveAheadOfLargerOnes) {
  AddRow(L"Т-порядок", L"IbnList='63,40,50'");
  auto list = Expand(L"Т-порядок");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_DOUBLE_EQ(list[0]->IbnVal, 40);
  EXPECT_DOUBLE_EQ(list[1]->IbnVal, 50);
  EXPECT_DOUBLE_EQ(list[2]->IbnVal, 63);
  EXPECT_DOUBLE_EQ(list[0]->I3MainVal, 300);
}

TEST_F(SettingsList, ItemsAndBasesGiveTheirCurrents) {
  AddRow(L"Т-база1", L"IbnList='250', I0List='0.4,0.5,0.6', I2From='400A', I2List='2'");
  AddRow(L"Т-база2", L"IbnList='250', I0List='250A', I2From='A400', I2List='2'");
  AddRow(L"Т-база3", L"IbnList='100', I0List='0.33379', I3MainFrom='I0', I3MainList='10', IDnList='0.03'");
  AddRow(L"Т-база4", L"IbnList='250', I0List='0.8', DT1Low='0.2', DT1Upp='0.05c'");
  auto list = Expand(L"Т-база%", {kI0});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_DOUBLE_EQ(list[0]->I0Val, 100);  // fixed: only the first multiple
  EXPECT_DOUBLE_EQ(list[0]->I2BaseVal, 400);
  EXPECT_DOUBLE_EQ(list[0]->I2Val, 800);
  EXPECT_DOUBLE_EQ(list[1]->I0Val, 250);
  EXPECT_DOUBLE_EQ(list[1]->I2BaseVal, 250);  // a leading letter names no ampere base
  EXPECT_DOUBLE_EQ(list[2]->I0Val, 33.37);    // cut down, never raised
  EXPECT_DOUBLE_EQ(list[2]->I3MainBaseVal, 33.37);
  EXPECT_DOUBLE_EQ(list[2]->IDnVal, 0.03);
  EXPECT_DOUBLE_EQ(list[3]->I0Val, 200);
  EXPECT_DOUBLE_EQ(list[3]->DT1LowVal, 0.2);
  EXPECT_DOUBLE_EQ(list[3]->DT1UppVal, 100.05);
  EXPECT_TRUE(Unset(list[3]->DT2OnLowVal));
}

TEST_F(SettingsList, EmptyAndNullLists) {
  EXPECT_TRUE(Expand(L"нет такой марки").empty());
  EXPECT_FALSE(m_partial);
  // Every list NULL: one combination, every setting unset.
  auto list = Expand(L"Без данных");
  ASSERT_EQ(list.size(), 1u);
  for (double v : {list[0]->IbnVal, list[0]->I0Val, list[0]->I1Val, list[0]->I3MainVal, list[0]->T1fVal,
                   list[0]->IDnVal, list[0]->DT3RezUppVal})
    EXPECT_TRUE(Unset(v));
  // An empty text has no items: the row gives nothing.
  AddRow(L"Т-пусто", L"I1List=''");
  EXPECT_TRUE(Expand(L"Т-пусто").empty());
}

TEST(CommutCombinationCount, SaturatesInsteadOfWrapping) {
  const int small[] = {8, 4, 8};
  EXPECT_EQ(CountCommutCombinations(small, 3), 256);
  std::vector<int> huge(18, 20000);
  EXPECT_EQ(CountCommutCombinations(huge.data(), 18), LLONG_MAX);
  huge[17] = 0;
  EXPECT_EQ(CountCommutCombinations(huge.data(), 18), 0);
  // 2^32 wraps an int to 0 and would skip the question; the count keeps it.
  const int wraps[] = {65536, 65536};
  EXPECT_EQ(CountCommutCombinations(wraps, 2), 4294967296LL);
}

}  // namespace
