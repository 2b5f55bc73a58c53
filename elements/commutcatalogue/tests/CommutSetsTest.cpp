// The column maps of the device tables on the sample catalogue: every family reads its rows in place,
// and a row whose numbers are all NULL reads with its family's replacements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutSets.h"

namespace {

class CommutSets : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_db));
  }
  void TearDown() override {
    m_db.Close();
    CatalogueTest::TearDown();
  }
  // The rows of the table whose mark is the given one.
  int Open(CKVRecordset& rs, const wchar_t* table, const wchar_t* mark) {
    rs.m_pDatabase = &m_db;
    KVQuery q;
    q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE Mark=?", table);
    q.params = {mark};
    return rs.OpenSQL(q);
  }
  CDatabaseEx m_db;
};

constexpr double kUnset = kCatalogUnset;

// The row "Без данных" of each family: what its NULL numbers, counts and release kinds read as.
TEST_F(CommutSets, NullNumbersReadAsTheFamilyReplacements) {
  struct Case {
    const wchar_t* table;
    std::function<std::unique_ptr<CCommutCommonSet>()> make;
    int supplyPoles;
    double varUnom;
    double r1;
    std::function<void(CCommutCommonSet&)> more;
  };
  const Case cases[] = {
      {L"Выключатели электроустановочные", [] { return std::make_unique<CElInstallSvitchSet>(); }, 1, 230.0, 1e-10,
       [](CCommutCommonSet& s) {
         EXPECT_EQ(s.ElemPolusCnt, 1);
         EXPECT_EQ(s.ElemPolusCntCopy2, 1);
         EXPECT_FALSE(s.ProtPolus);
         EXPECT_EQ(s.SwitchMechanismDriveCnt, 1);
         EXPECT_DOUBLE_EQ(s.Inom, 6.3);
         EXPECT_DOUBLE_EQ(s.SizeC1, kUnset);
       }},
      {L"Выключатели нагрузки", [] { return std::make_unique<CSwitchSet>(); }, 2, kUnset, 1e-10,
       [](CCommutCommonSet& s) {
         EXPECT_DOUBLE_EQ(s.Ith, kUnset);
         EXPECT_DOUBLE_EQ(s.Icw, kUnset);
         EXPECT_TRUE(s.ConstUnomText.IsEmpty());
       }},
      {L"Контакторы", [] { return std::make_unique<CContactorSet>(); }, 2, kUnset, 1e-10, nullptr},
      {L"Предохранители", [] { return std::make_unique<CFuzelinkSet>(); }, 2, kUnset, 1e-10,
       [](CCommutCommonSet& s) {
         auto& f = static_cast<CFuzelinkSet&>(s);
         EXPECT_DOUBLE_EQ(f.KbLTDLow, kUnset);
         EXPECT_DOUBLE_EQ(f.WireSMin, kUnset);
         EXPECT_DOUBLE_EQ(f.PowerLoss, kUnset);
       }},
      {L"Реле перегрузки", [] { return std::make_unique<CRelaySet>(); }, 2, kUnset, 1e-10,
       [](CCommutCommonSet& s) {
         auto& r = static_cast<CRelaySet&>(s);
         EXPECT_EQ(r.LTDBreaker, L"Нет");
         EXPECT_EQ(r.LTDName, L"Нет");
         EXPECT_EQ(r.STDBreaker, L"Нет");
         EXPECT_DOUBLE_EQ(r.Inom, kUnset);
       }},
      {L"Выключатели дифференциальные", [] { return std::make_unique<CVDTSet>(); }, 2, kUnset, 1e-10,
       [](CCommutCommonSet& s) { EXPECT_DOUBLE_EQ(static_cast<CVDTSet&>(s).Inm, kUnset); }},
      {L"Блоки релейной защиты", [] { return std::make_unique<CTripSet>(); }, 2, kUnset, kUnset,
       [](CCommutCommonSet& s) {
         auto& t = static_cast<CTripSet&>(s);
         // The unit's own pole count follows its supply poles instead of a driver's null marker.
         EXPECT_EQ(t.BreakPolusCount, 2);
         EXPECT_EQ(t.INSTMainBreaker, L"Нет");
         EXPECT_EQ(t.DifBreaker, L"Нет");
         EXPECT_FALSE(t.STDOff);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.table));
    auto set = c.make();
    ASSERT_EQ(Open(*set, c.table, L"Без данных"), 1);
    EXPECT_EQ(set->SupplyPolusCnt, c.supplyPoles);
    EXPECT_EQ(set->SupplyPolusCntCopy1, c.supplyPoles);
    EXPECT_DOUBLE_EQ(set->VarUnom, c.varUnom);
    if (c.r1 != kUnset) {
      EXPECT_DOUBLE_EQ(set->R, c.r1);
    }
    EXPECT_DOUBLE_EQ(set->SizeL1, kUnset);
    EXPECT_TRUE(set->Factory.IsEmpty());
    if (c.more) c.more(*set);
  }
}

// Full rows land in their fields: the columns after the family's own ones stand where the map expects.
TEST_F(CommutSets, FullRowsReadEveryColumnInPlace) {
  CSwitchSet sw;
  ASSERT_EQ(Open(sw, L"Выключатели нагрузки", L"ВН-32 3P 63А [Привод механизма переключения]"), 1);
  EXPECT_EQ(sw.ExtSeria, L"ВН-32 3P");
  EXPECT_EQ(sw.ConstUnomText, L"1p:250/2p:500");
  EXPECT_EQ(sw.InomList, L"AC-22U0-440:63/AC-23U0-440:50");
  EXPECT_EQ(sw.InsProtectDevList, L"Нет");
  EXPECT_EQ(sw.ConnectConstruct, L"винтовой зажим (S),шинный вывод (W)");
  EXPECT_EQ(sw.EarthContacts, L"Нет");
  EXPECT_EQ(sw.SizeC1Text, L"3 мод.");
  EXPECT_EQ(sw.ViewFile, L"");
  EXPECT_EQ(sw.BaseCondImageFile, L"QS1,QS2");

  CElInstallSvitchSet install;
  ASSERT_EQ(Open(install, L"Выключатели электроустановочные", L"ВС16-1-1"), 1);
  EXPECT_EQ(install.SupplyPolusCnt, 2);
  EXPECT_TRUE(install.ProtPolus);
  EXPECT_DOUBLE_EQ(install.ConstUnom, 110.0);
  EXPECT_EQ(install.Color, L"белый");
  EXPECT_EQ(install.BaseCondImageFile, L"SA1,SA2");

  CFuzelinkSet fuse;
  ASSERT_EQ(Open(fuse, L"Предохранители", L"ППН-33 100А"), 1);
  EXPECT_DOUBLE_EQ(fuse.Inom, 100.0);
  EXPECT_EQ(fuse.IOffNomList, L"100000");
  EXPECT_EQ(fuse.RangeAndCategory, L"gG");
  EXPECT_DOUBLE_EQ(fuse.KbLTDUpp, 1.6);
  EXPECT_EQ(fuse.LTDName, L"gG ППН");
  EXPECT_DOUBLE_EQ(fuse.WireSMax, 50.0);

  CVDTSet vdt;
  ASSERT_EQ(Open(vdt, L"Выключатели дифференциальные", L"ВД1-63 4P 40А"), 1);
  EXPECT_EQ(vdt.IDnList, L"0.03,0.1,0.3");
  EXPECT_EQ(vdt.SupplyPolusCnt, 4);
  EXPECT_EQ(vdt.TWorkRange, L"-25");
  EXPECT_DOUBLE_EQ(vdt.SizeC1, 4.0);

  CTripSet trip;
  ASSERT_EQ(Open(trip, L"Блоки релейной защиты", L"MP211 250"), 1);
  EXPECT_EQ(trip.BreakPolusCount, 3);
  EXPECT_EQ(trip.I2List, L"Нет");
  EXPECT_EQ(trip.DT1Upp, L"0.05с");
  EXPECT_TRUE(trip.INSTMainOff);
  EXPECT_DOUBLE_EQ(trip.WireSMax, kUnset);
  EXPECT_EQ(trip.CatalogNumber, L"SVT250-MP211");
}

// The relay's rated current is the lesser thermal current; an unset one leaves the other.
TEST_F(CommutSets, RelayRatedCurrentIsTheLesserThermalCurrent) {
  const struct {
    const wchar_t* mark;
    double inom;
    const wchar_t* settings;
  } cases[] = {{L"РТИ-1322", 20.0, L"10A,16A,25A"}, {L"РТИ-1316", 25.0, L"9A,13A"}};
  for (const auto& c : cases) {
    CRelaySet relay;
    ASSERT_EQ(Open(relay, L"Реле перегрузки", c.mark), 1);
    EXPECT_DOUBLE_EQ(relay.Inom, c.inom) << KvToUtf8(c.mark);
    EXPECT_EQ(relay.I0List, c.settings);
  }
}

// The starter columns are read only for starters: a contactor table without them opens with the
// contactor marker, a starter table gives its built-in protection with the starter marker.
TEST_F(CommutSets, StarterColumnsFollowTheClassMarker) {
  CContactorSet contactor;
  contactor.m_strRecClass = kCommutKindContactor;
  ASSERT_EQ(Open(contactor, L"Контакторы", L"КМИ-12510 [Uном катушки]"), 1);
  EXPECT_EQ(contactor.CoilUnomList, L"~24В (024),~230В (230)");
  EXPECT_EQ(contactor.AddContacts, L"1НО");
  EXPECT_EQ(contactor.Catalog, L"Контакторы КМИ");

  CContactorSet starter;
  starter.m_strRecClass = kCommutKindStarter;
  ASSERT_EQ(Open(starter, L"Пускатели", L"ПМЛ-1100 [Uном катушки]"), 1);
  EXPECT_EQ(starter.InsProtectDevList, L"Нет,реле РТЛ (Р)");
  EXPECT_EQ(starter.ControlConnectionType, L"кнопочный пост");
  EXPECT_EQ(starter.CatalogNumber, L"PML1100");
}

}  // namespace
