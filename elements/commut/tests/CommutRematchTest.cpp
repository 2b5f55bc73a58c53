// The re-match of breakers with the sample breaker table, and the setting arrays of the match tests.
#include <gtest/gtest.h>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutRematch.h"
#include "elements/commut/SettingTexts.h"

namespace {

TEST(CommutSettingArray, ListsScaleWithTheNamedBase) {
  const CommutBaseCurrents b{250, 100, 200, 180, 1000, 2500};
  const struct {
    const wchar_t *list, *from;
    double first;
    int count;
  } cases[] = {
      {L"0.4,0.5", L"I0", 40, 2},   {L"2,3", L"I1", 400, 2},     {L"2", L"I1r", 360, 1},
      {L"1.5", L"I2", 1500, 1},     {L"2", L"I3", 5000, 1},      {L"0.8", L"In", 200, 1},
      {L"2", L"400A", 800, 1},      {L"630A,800A", L"I1", 630, 2}, {L"0.33379", L"Ibn", 83.44, 1},
      {L"Нет", L"I1", kUnsetValue, 1},        {L"", L"I1", kUnsetValue, 1},
  };
  for (const auto& c : cases) {
    CArray<double, double> values;
    FillSettingArray(b, c.list, c.from, values);
    ASSERT_EQ(values.GetSize(), c.count) << KvToUtf8(c.list);
    EXPECT_NEAR(values[0], c.first, 1e-9) << KvToUtf8(c.list) << " " << KvToUtf8(c.from);
  }
}

class BreakerRematch : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_kind));
    d.m_strKind = kCommutKindBreaker;
    d.m_strCatalogTable = L"Автоматические выключатели";
    d.Inputs[0].PolusFlags[0] = d.Inputs[0].PolusFlags[1] = d.Inputs[0].PolusFlags[2] = 1;  // 380 V
    // The 25 A three-pole modular breaker as the drawing keeps it.
    d.PolusCount = 3;
    d.IbnVal = 25;
    d.I1Val = 25;
    d.I3MainVal = 187.5;
    d.TripMark = L"Термомагнитный расцепитель";
    d.KbLTDLow = 1.13;
    d.KbLTDUpp = 1.45;
    d.IcnVal = d.IcuVal = d.IcsVal = 4.5;  // kA; the table keeps 4500 A
  }
  void TearDown() override {
    m_kind.Close();
    CatalogueTest::TearDown();
  }
  CDatabaseEx m_kind;
  CCommutElemData d;
};

TEST_F(BreakerRematch, TheDeviceFindsItsRowOrMisses) {
  EXPECT_TRUE(ReloadCatalogRecord(d, m_kind, {}));
  d.IbnVal = 30;
  EXPECT_FALSE(ReloadCatalogRecord(d, m_kind, {}));

  // With its settings free the first admitting row is taken, with the first value of each list.
  CommutCatalogStates free;
  for (CommutMark m : {CommutMark::Ibn, CommutMark::I1, CommutMark::I3}) free.SetFree(m);
  EXPECT_TRUE(ReloadCatalogRecord(d, m_kind, free));
  EXPECT_DOUBLE_EQ(d.IbnVal, 16);
  EXPECT_DOUBLE_EQ(d.I1Val, 30);  // the list scales with the device's values as the reading began
  EXPECT_DOUBLE_EQ(d.I3MainVal, 225);
}

TEST_F(BreakerRematch, EveryMarkFreeTakesTheFirstRow) {
  CommutCatalogStates all;
  all.SetAllFree();
  d.PolusCount = 4;
  EXPECT_TRUE(ReloadCatalogRecord(d, m_kind, all));
  EXPECT_DOUBLE_EQ(d.IbnVal, 6);
  EXPECT_DOUBLE_EQ(d.I1Val, 25);  // "1" of Ibn as the reading began
  EXPECT_DOUBLE_EQ(d.IcnVal, 4.5);
  EXPECT_DOUBLE_EQ(d.IcuVal, 4.5);
  EXPECT_EQ(d.LTDName, L"");  // not a catalogue value of the match
}

TEST_F(BreakerRematch, CapacitiesByVoltageRange) {
  m_kind.ExecuteSQL(L"UPDATE \"Автоматические выключатели\" SET VarIcuList='U0-400:50000,U400-690:25000' "
                    L"WHERE Mark='ВА47-29 3P 25А C'");
  d.IcuVal = 25;
  EXPECT_FALSE(ReloadCatalogRecord(d, m_kind, {}));
  d.IcuVal = 50;
  EXPECT_TRUE(ReloadCatalogRecord(d, m_kind, {}));
  CommutCatalogStates freeIcu;
  freeIcu.SetFree(CommutMark::Icu);
  d.Inputs[0].UnomPhase = 660;
  d.IcuVal = kUnsetValue;
  EXPECT_TRUE(ReloadCatalogRecord(d, m_kind, freeIcu));
  EXPECT_DOUBLE_EQ(d.IcuVal, 25);
}

TEST_F(BreakerRematch, NoCatalogueUnknownTablesAndOtherKinds) {
  d.m_strCatalogTable = L"Без доступа к базе";
  CDatabaseEx closed;
  EXPECT_TRUE(ReloadCatalogRecord(d, closed, {}));
  d.m_strCatalogTable = L"Автоматические выключатели\" WHERE 1=1 --";
  EXPECT_FALSE(ReloadCatalogRecord(d, m_kind, {}));
  d.m_strCatalogTable = L"Автоматические выключатели";
  d.m_strKind = kCommutKindFuse;
  EXPECT_FALSE(ReloadCatalogRecord(d, m_kind, {}));
  // The insertion level's comparison, when given, must agree too.
  d.m_strKind = kCommutKindBreaker;
  SchemeCatalogLevel scheme;
  scheme.IsEqual = [](const CCommutElemData&, const CCommutCommonSet& rs) { return rs.Mark == L"ВА47-29 3P 32А C"; };
  EXPECT_FALSE(ReloadCatalogRecord(d, m_kind, {}, scheme));
}

TEST(CommutKindMatch, SwitchesMatchByTheirListsAndRewriteTheRow) {
  CCommutElemData d;
  d.UseCategory = L"AC-3";
  d.Inputs[0].PolusFlags[0] = d.Inputs[0].PolusFlags[1] = d.Inputs[0].PolusFlags[2] = 1;  // 380 V
  d.SwitchMechanismDrive = L"ручной (Р)";
  d.ClimaExecution = L"умеренный (У3)";
  CSwitchSet row;
  row.InomList = L"AC-1U0-400:63/AC-3U0-400:40/AC-3U400-690:25";
  row.Mark = L"ВН-[Привод механизма переключения] [Климатическое исполнение]";
  row.SwitchMechanismDrive = L"ручной (Р),моторный (М)";
  row.SwitchMechanismPlace = L"Нет";
  row.OperatingPlane = L"";
  EXPECT_TRUE(IsSwitchCatalogEqual(d, row));
  EXPECT_DOUBLE_EQ(row.Inom, 40);
  EXPECT_EQ(row.Mark, L"ВН-Р У3");
  d.SwitchMechanismPlace = L"спереди";  // the row's "Нет" admits only an empty value
  EXPECT_FALSE(IsSwitchCatalogEqual(d, row));

  CContactorSet contactor;
  contactor.Mark = L"КМ [(Uном катушки)]";
  contactor.CoilUnomList = L"24 В (24AC),230 В (230AC)";
  contactor.SwitchMechanismDrive = d.SwitchMechanismDrive;
  d.CoilUnom = L"230 В (230AC)";
  EXPECT_TRUE(IsContactorCatalogEqual(d, contactor));
  EXPECT_EQ(contactor.Mark, L"КМ 230AC");
  d.CoilUnom = L"110 В";
  EXPECT_FALSE(IsContactorCatalogEqual(d, contactor));
}

TEST(CommutKindMatch, FusesAndInstallationSwitchesByTheirExpandedMarks) {
  CCommutElemData d;
  d.ClimaExecution = L"умеренный (У3)";
  d.SignalDevice = L"индикатор (И)";
  d.RangeAndCategory = L"gG";
  d.Mark = L"ПН2-И-У3";
  CFuzelinkSet fuse;
  fuse.Mark = L"ПН2-[Сигнальное устройство]-[Климатическое исполнение]";
  fuse.RangeAndCategory = L"gG";
  EXPECT_TRUE(IsFuseCatalogEqual(d, fuse));
  fuse.RangeAndCategory = L"aM";
  EXPECT_FALSE(IsFuseCatalogEqual(d, fuse));
  d.Mark.Empty();
  ReadFuseRecord(d, fuse);
  EXPECT_EQ(d.Mark, L"ПН2-И-У3");

  CElInstallSvitchSet install;
  install.Mark = L"ВС-[Сигнальное устройство]";
  d.SwitchMechanismDrive = L"клавишный (К)";
  d.Mark = L"ВС-К";
  EXPECT_TRUE(IsInstallSwitchCatalogEqual(d, install));

  CRelaySet relay;
  relay.I0List = L"10,16";
  d.I0Val = 16;
  EXPECT_TRUE(IsRelayCatalogEqual(d, relay, {}));
  d.I0Val = 12;
  EXPECT_FALSE(IsRelayCatalogEqual(d, relay, {}));
  CommutCatalogStates freeI0;
  freeI0.SetFree(CommutMark::I0);
  EXPECT_TRUE(IsRelayCatalogEqual(d, relay, freeI0));
}

}  // namespace
