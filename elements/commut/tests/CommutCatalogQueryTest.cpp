// The device dialog's catalogue list queries per kind and pole option.
#include <gtest/gtest.h>

#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "elements/commut/CommutCatalogQuery.h"

namespace {

class CommutCatalogQuery : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_kind));
  }
  void TearDown() override {
    m_kind.Close();
    CatalogueTest::TearDown();
  }
  CDatabaseEx m_kind;
};

TEST_F(CommutCatalogQuery, PoleConditionByKindAndOptions) {
  const CString table = L"Автоматические выключатели";
  const struct {
    const wchar_t* kind;
    int poles;
    bool asSupply, singlePole;
    const wchar_t* condition;
  } cases[] = {
      {kCommutKindSwitch, 4, true, false, L"SupplyPolusCnt=4"},
      {kCommutKindSwitch, 4, false, false, L"SupplyPolusCnt>=4"},
      {kCommutKindContactor, 3, false, true, L"SupplyPolusCnt>=1"},
      {kCommutKindVDT, 2, false, false, L"SupplyPolusCnt>=2"},
      {kCommutKindFuse, 3, false, false, L"SupplyPolusCnt=3"},
      {kCommutKindRelay, 3, false, true, L"SupplyPolusCnt=1"},
      {kCommutKindTrip, 3, false, false, L"SupplyPolusCnt=3"},
      {kCommutKindBreaker, 3, false, false, L"PolusCount>=3"},
      {kCommutKindBreaker, 0, true, true, L"PolusCount=0"},
  };
  for (const auto& c : cases) {
    KVQuery q;
    ASSERT_TRUE(MakeCommutCatalogQuery(m_kind, c.kind, table, L"Выключатель автоматический", c.poles, c.asSupply, c.singlePole, q));
    EXPECT_EQ(q.strSQL, L"SELECT * FROM \"" + table + L"\" WHERE ClassName=? AND " + c.condition)
        << KvToUtf8(c.kind);
    ASSERT_EQ(q.params.size(), 1u);
    EXPECT_EQ(q.params[0], L"Выключатель автоматический");
  }
  KVQuery q;
  EXPECT_FALSE(MakeCommutCatalogQuery(m_kind, L"КИ.КОММУТАТОР", table, L"К", 3, true, false, q));
  EXPECT_FALSE(MakeCommutCatalogQuery(m_kind, kCommutKindBreaker, L"Нет такой таблицы", L"К", 3, true, false, q));
}

TEST_F(CommutCatalogQuery, TheBreakerQueryListsTheClassRowsOfThePoles) {
  KVQuery q;
  ASSERT_TRUE(MakeCommutCatalogQuery(m_kind, kCommutKindBreaker, L"Автоматические выключатели", L"Выключатель автоматический", 3,
                                     true, false, q));
  CCircuitBreakerSet rs(&m_kind);
  ASSERT_EQ(rs.OpenSQL(q), 1);
  int rows = 0;
  for (; !rs.IsEOF(); rs.MoveNext(), ++rows) EXPECT_EQ(rs.PolusCount, 3);
  EXPECT_GT(rows, 10);
}

}  // namespace
