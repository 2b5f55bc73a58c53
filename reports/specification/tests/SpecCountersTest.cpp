// What a specification row adds per element (pieces per pole, designations) and the equality tests of
// switching devices, measuring transformers and lamps, over elements and holders of fixture records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "elements/commut/InsertCommutDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "reports/common/SumRec.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/journals/tests/ElemRecords.h"
#include "reports/specification/SpecCounters.h"

namespace {

class SpecCounters : public ReportFixture {
 protected:
  // A breaker of three phase poles (and a neutral flagged in its current input's record when asked).
  NcDbObjectId AddBreaker(const wchar_t* name, int pieces, int perPole, bool neutral = false) {
    const NcDbObjectId id = add(new NcDbLine({0, 0, 0}, {10, 10, 0}));
    Rec(id, L"KVE_WHAT", {{1, L"Схемный элемент"}, {2, L"Аппарат защиты и управления"}});
    Rec(id, L"KVE_DRAW", {{2, name}});
    Rec(id, L"KVE_CONDITION", {{65, 1}, {66, 1}});
    Rec(id, L"KVE_CONSTRUCTION", {{60, perPole}, {66, pieces}});
    for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"}) Rec(id, pole, {{60, 1}});
    if (neutral) Rec(id, L"KVE_POLUSN11", {{60, 1}});
    return id;
  }
};

// Two breakers counted per pole, of 1 and 2 pieces: 9 poles and both designations; counted by pieces, 3.
TEST_F(SpecCounters, PiecesPerPoleAndDesignations) {
  const struct {
    int perPole;
    bool neutral;
    int expected;
  } cases[] = {{1, false, 9}, {0, false, 3}, {1, true, 12}};
  for (const auto& c : cases) {
    SumRecHead row;
    ads_name a, b;
    ncdbGetAdsName(a, AddBreaker(L"QF1", 1, c.perPole, c.neutral));
    ncdbGetAdsName(b, AddBreaker(L"QF2", 2, c.perPole, c.neutral));
    for (const ads_name* e : {&a, &b}) {
      AddElemPolusCount(row, *e);
      AddElemDesignation(row, *e);
    }
    EXPECT_EQ(row.m_nCount, c.expected) << c.perPole << c.neutral;
    EXPECT_EQ(row.m_strDesignations, CString(L"QF1 QF2"));
    AddElemCount(row, a);
    EXPECT_EQ(row.m_nCount, c.expected + 1);
  }
  // An empty designation after another adds a lone space.
  SumRecHead row;
  ads_name e, f;
  ncdbGetAdsName(e, AddBreaker(L"QF3", 1, 0));
  ncdbGetAdsName(f, AddBreaker(L"", 1, 0));
  AddElemDesignation(row, e);
  AddElemDesignation(row, f);
  EXPECT_EQ(row.m_strDesignations, CString(L"QF3 "));
}

// Switching devices differ by any one of their compared values; the other copies of the device data
// (the device level's catalogue) are not compared.
TEST_F(SpecCounters, SwitchingDevicesAndTransformersCompared) {
  const std::function<void(CInsertCommutDialog&)> changes[] = {
      [](CInsertCommutDialog& d) { d.TripMark = L"D"; },       [](CInsertCommutDialog& d) { d.IbnVal = 25; },
      [](CInsertCommutDialog& d) { d.IDnVal = 0.1; },          [](CInsertCommutDialog& d) { d.IcuVal = 10; },
      [](CInsertCommutDialog& d) { d.IcnVal = 4.5; },          [](CInsertCommutDialog& d) { d.IcsVal = 3; },
      [](CInsertCommutDialog& d) { d.IpksVal = 1; },           [](CInsertCommutDialog& d) { d.UseCategory = L"AC-3"; },
      [](CInsertCommutDialog& d) { d.ElemCatalog().Mark = L"ВА88"; },
      [](CInsertCommutDialog& d) { d.SchemeCatalog().PolusSet = L"3P"; }};
  SumRecNode row;
  auto* holder = new CInsertCommutDialog();
  row.m_pElem = holder;
  row.m_pSchemeElem = holder;
  holder->TripMark = L"C";
  holder->IbnVal = 16;
  for (const auto& change : changes) {
    CInsertCommutDialog other;
    other.TripMark = L"C";
    other.IbnVal = 16;
    EXPECT_TRUE(IsSameCommutSpecData(row, other));
    change(other);
    EXPECT_FALSE(IsSameCommutSpecData(row, other));
  }
  CInsertCommutDialog same;
  same.TripMark = L"C";
  same.IbnVal = 16;
  same.Device().Mark = L"другая";  // the device level's own copy
  EXPECT_TRUE(IsSameCommutSpecData(row, same));
  CInsertVarSchemeElemDialog transformer;
  EXPECT_FALSE(IsSameMeasureTransfData(row, transformer));  // no transformer in the row

  // Transformers: every slot counts, also one beyond the winding count.
  SumRecNode trow;
  auto* t = new CInsertVarSchemeElemDialog();
  trow.m_pElem = t;
  trow.m_pSchemeElem = t;
  t->m_nMeasureCnt = 1;
  t->m_Measure[0].Pres = L"0.5";
  CInsertVarSchemeElemDialog other;
  other.m_nMeasureCnt = 1;
  other.m_Measure[0].Pres = L"0.5";
  EXPECT_TRUE(IsSameMeasureTransfData(trow, other));
  other.m_Measure[4].Snom = 10;
  EXPECT_FALSE(IsSameMeasureTransfData(trow, other));
  other.m_Measure[4].Snom = t->m_Measure[4].Snom;
  other.m_Protect[2].Inom = 5;
  EXPECT_FALSE(IsSameMeasureTransfData(trow, other));

  // Lamps: mark and power.
  SumRecHead lrow;
  auto* lum = new CInsertReceiverDialog();
  lrow.m_pElem = lum;
  lum->m_Lamp.Mark = L"ЛН";
  lum->LampPower = 60;
  CInsertReceiverDialog lamp;
  lamp.m_Lamp.Mark = L"ЛН";
  lamp.LampPower = 60;
  EXPECT_TRUE(IsSameLampData(lrow, lamp));
  lamp.LampPower = 100;
  EXPECT_FALSE(IsSameLampData(lrow, lamp));
}

}  // namespace
