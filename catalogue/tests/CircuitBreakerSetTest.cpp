// The switching-device data parts and the circuit-breaker recordset over the
// sample breaker table.
#include "catalogue/BaseLepSet.h"
#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

TEST(CommutCatalogData, FreshPartsHoldTheirResetValues) {
  CSchemeElemCatalogData scheme;
  EXPECT_DOUBLE_EQ(scheme.CosFi, 0.92);
  EXPECT_DOUBLE_EQ(scheme.Pnom, 0.0);
  EXPECT_DOUBLE_EQ(scheme.AuxReal1, 50.0);
  EXPECT_GT(scheme.Unom, 7777777777.0);
  EXPECT_GT(scheme.Inom, 7777777777.0);
  EXPECT_DOUBLE_EQ(scheme.R, kSetTolerance);
  EXPECT_DOUBLE_EQ(scheme.X0, kSetTolerance);
  EXPECT_EQ(scheme.PolusCount, 0);
  EXPECT_TRUE(scheme.IzolNat.IsEmpty());

  CCommutCommonDopCatalogData dop;
  EXPECT_EQ(dop.SwitchMechanismDriveCnt, 1);
  EXPECT_GT(dop.Icw, 7777777777.0);

  CFullTripCatalogData trip;
  trip.STDGBreaker = L"Электронный";
  trip.BreakerMark = L"MP211";
  trip.LTDBreaker = L"Тепловой";
  trip.I3MainVal = 2500.0;
  trip.SetDefaults();
  for (const CString* kind : {&trip.TripBreaker, &trip.LTDBreaker, &trip.STDBreaker, &trip.INSTMainBreaker,
                              &trip.INSTGMainBreaker, &trip.INSTRezBreaker, &trip.DifBreaker}) {
    EXPECT_EQ(*kind, L"Нет");
  }
  // The earth short-time texts and the trip-unit mark are not reset.
  EXPECT_EQ(trip.STDGBreaker, L"Электронный");
  EXPECT_EQ(trip.BreakerMark, L"MP211");
  EXPECT_GT(trip.I3MainVal, 7777777777.0);
  EXPECT_TRUE(CFullTripCatalogData().STDGBreaker.IsEmpty());
}

TEST(CommutCatalogData, SchemeAssignmentKeepsAuxText7) {
  CSchemeElemCatalogData a, b;
  a.Inom = 25.0;
  a.IzolNat = L"ПВХ";
  a.AuxText7 = L"из источника";
  a.MaxPickIDopList = L"1,2";
  b.AuxText7 = L"своё";
  b = a;
  EXPECT_DOUBLE_EQ(b.Inom, 25.0);
  EXPECT_EQ(b.IzolNat, L"ПВХ");
  EXPECT_EQ(b.MaxPickIDopList, L"1,2");
  EXPECT_EQ(b.AuxText7, L"своё");
}

class CircuitBreakers : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_kind));
  }
  // The breaker rows of one mark, as the selection dialogs ask for them.
  int OpenMark(CCircuitBreakerSet& rs, const CString& mark) {
    g_strSQL.Format(L"SELECT * FROM \"Автоматические выключатели\" WHERE ClassName='%s' AND Mark='%s' "
                    L"ORDER BY Mark, Inom",
                    SqlText(L"Выключатель автоматический").GetString(), SqlText(mark).GetString());
    return rs.OpenSQL(g_strSQL);
  }
  CDatabaseEx m_kind;
};

TEST_F(CircuitBreakers, ElectronicBreakerRowFillsEveryTripUnitZone) {
  CCircuitBreakerSet rs(&m_kind);
  EXPECT_EQ(rs.m_nFields, 136u);
  ASSERT_EQ(OpenMark(rs, L"ВА88-37 3P 250А MP211"), 1);
  EXPECT_EQ(rs.GetODBCFieldCount(), 136);
  EXPECT_EQ(rs.ClassName, L"Выключатель автоматический");
  EXPECT_EQ(rs.Seria, L"ВА88 Электронный");
  EXPECT_EQ(rs.ExtSeria, L"ВА88-37");
  EXPECT_EQ(rs.CoverNat, L"Пластмасса");
  EXPECT_EQ(rs.SwitchMechanismDrive, L"Ручной");
  EXPECT_EQ(rs.SignalDevice, L"Светодиод");
  EXPECT_DOUBLE_EQ(rs.VarUnom, 400.0);
  EXPECT_GT(rs.ConstUnom, 7777777777.0);  // NULL
  EXPECT_EQ(rs.VarIcuList, L"35000,50000");
  EXPECT_DOUBLE_EQ(rs.Inom, 250.0);
  EXPECT_GT(rs.Icw, 7777777777.0);  // NULL
  EXPECT_EQ(rs.PolusCount, 3);
  EXPECT_EQ(rs.PolusCountCopy1, 3);
  EXPECT_EQ(rs.PolusCountCopy2, 3);
  EXPECT_EQ(rs.BreakerMark, L"MP211");
  EXPECT_EQ(rs.BreakPolusCount, 3);
  EXPECT_DOUBLE_EQ(rs.Kv, 0.95);
  // Long-time zone.
  EXPECT_EQ(rs.LTDBreaker, L"Электронный");
  EXPECT_EQ(rs.I1From, L"Ibn");
  EXPECT_EQ(rs.I1List, L"0.4,0.5,0.6,0.7,0.8,0.9,0.95,1");
  EXPECT_DOUBLE_EQ(rs.KbLTDLow, 1.05);
  EXPECT_DOUBLE_EQ(rs.KbLTDUpp, 1.3);
  EXPECT_EQ(rs.I1fFrom, L"I1");
  EXPECT_EQ(rs.I1f, L"6");
  EXPECT_EQ(rs.T1fList, L"3,6,12,18");
  EXPECT_EQ(rs.DT1Low, L"-20");
  EXPECT_EQ(rs.LTDName, L"Электронный L");
  // Instantaneous zones: main given and switchable, earth absent, reserve fixed.
  EXPECT_EQ(rs.INSTMainBreaker, L"Электронный");
  EXPECT_TRUE(rs.INSTMainOff);
  EXPECT_EQ(rs.I3MainList, L"2,3,4,6,8,10,12");
  EXPECT_DOUBLE_EQ(rs.DI3MainLow, -20.0);
  EXPECT_EQ(rs.DT3MainUpp, L"0.01");
  EXPECT_EQ(rs.INSTGMainBreaker, L"Нет");
  EXPECT_FALSE(rs.INSTGMainOff);
  EXPECT_GT(rs.DI3GMainLow, 7777777777.0);
  EXPECT_TRUE(rs.I3GMainList.IsEmpty());
  EXPECT_EQ(rs.INSTRezBreaker, L"Электромагнитный");
  EXPECT_EQ(rs.I3RezList, L"15");
  EXPECT_DOUBLE_EQ(rs.DI3RezUpp, 20.0);
  // Residual-current zone absent.
  EXPECT_EQ(rs.DifBreaker, L"Нет");
  EXPECT_GT(rs.Inm, 7777777777.0);
  EXPECT_GT(rs.IDm, 7777777777.0);
  // Short-time zones.
  EXPECT_EQ(rs.STDBreaker, L"Электронный");
  EXPECT_TRUE(rs.STDOff);
  EXPECT_EQ(rs.I2From, L"I1");
  EXPECT_EQ(rs.I2List, L"1.5,2,3,4,5,6,8,10");
  EXPECT_DOUBLE_EQ(rs.DI2Upp, 10.0);
  EXPECT_EQ(rs.T2fOnList, L"0.1,0.2,0.3,0.4");
  EXPECT_EQ(rs.STDName, L"Электронный S");
  EXPECT_EQ(rs.DT2OffLow, L"-0.02");
  EXPECT_EQ(rs.STDGBreaker, L"Электронный");
  EXPECT_EQ(rs.I2GList, L"0.2,0.3,0.4,0.5,0.6,0.8,1");
  EXPECT_EQ(rs.STDGName, L"Электронный G");
  EXPECT_EQ(rs.T2fGOffList, L"0.1,0.2,0.3,0.4");
  // Connection and construction.
  EXPECT_EQ(rs.IogrTablName, L"Ограничение тока ВА88");
  EXPECT_DOUBLE_EQ(rs.CSchemeElemCatalogData::R, 0.0012);
  EXPECT_EQ(rs.WireSMinText, L"70");
  EXPECT_EQ(rs.WireSMaxText, L"240");
  EXPECT_GT(rs.WireSMin, 7777777777.0);
  EXPECT_GT(rs.WireSMax, 7777777777.0);
  EXPECT_EQ(rs.AddContacts, L"1НО+1НЗ");
  EXPECT_DOUBLE_EQ(rs.SizeL1, 140.0);
  EXPECT_TRUE(rs.SizeC1Text.IsEmpty());
  EXPECT_GT(rs.SizeC1, 7777777777.0);
  EXPECT_EQ(rs.Weight, L"4.6");
  EXPECT_EQ(rs.Standard, L"ГОСТ IEC 60947-2-2021");
  EXPECT_EQ(rs.BaseCondImageFile, L"QF3");
  EXPECT_TRUE(rs.ViewFile.IsEmpty());
}

TEST_F(CircuitBreakers, NullColumnsGetTheMapsReplacements) {
  CCircuitBreakerSet rs(&m_kind);
  ASSERT_EQ(OpenMark(rs, L"Без данных"), 1);
  // An empty kind text stays empty; NULL kinds read "Нет".
  EXPECT_EQ(rs.LTDBreaker, L"");
  for (const CString* kind : {&rs.INSTMainBreaker, &rs.INSTGMainBreaker, &rs.DifBreaker, &rs.STDBreaker,
                              &rs.STDGBreaker, &rs.INSTRezBreaker}) {
    EXPECT_EQ(*kind, L"Нет");
  }
  EXPECT_DOUBLE_EQ(rs.CSchemeElemCatalogData::R, kSetTolerance);
  for (double value : {rs.Inom, rs.Kv, rs.VarUnom, rs.KbLTDLow, rs.DI2Low, rs.DI3RezUpp, rs.Im, rs.IDc, rs.SizeH1}) {
    EXPECT_DOUBLE_EQ(value, kCatalogUnset);
  }
  // Counts and flags have no replacement: the database layer's 0.
  EXPECT_EQ(rs.PolusCount, 0);
  EXPECT_EQ(rs.BreakPolusCount, 0);
  EXPECT_FALSE(rs.STDOff);
  EXPECT_TRUE(rs.Description.IsEmpty());
}

TEST_F(CircuitBreakers, SeriesRowsComeByRatedCurrentAndFollowEachMove) {
  CCircuitBreakerSet rs(&m_kind);
  g_strSQL.Format(L"SELECT * FROM \"Автоматические выключатели\" WHERE ClassName='%s' AND Seria='%s' AND "
                  L"ExSeria='%s' AND PolusCount=%d ORDER BY Mark, Inom",
                  L"Выключатель автоматический", L"ВА47-29", L"ВА47-29 C", 1);
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(rs.GetRecordCount(), 9);
  // One of them has a NULL [R1].
  bool sawNullR = false;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    EXPECT_EQ(rs.PolusCountCopy1, 1);
    EXPECT_EQ(rs.IbnList, FormatLepNumber(rs.Inom));
    EXPECT_EQ(rs.LTDName, L"Время-токовая характеристика C");
    EXPECT_EQ(rs.DifBreaker, L"Нет");
    if (rs.Inom == 40.0) {
      sawNullR = true;
      EXPECT_DOUBLE_EQ(rs.CSchemeElemCatalogData::R, kSetTolerance);
    } else {
      EXPECT_GT(rs.CSchemeElemCatalogData::R, kSetTolerance);
    }
  }
  EXPECT_TRUE(sawNullR);

  ASSERT_EQ(OpenMark(rs, L"АВДТ32 C16 30мА"), 1);
  EXPECT_EQ(rs.DifBreaker, L"Электронный");
  EXPECT_EQ(rs.IDnList, L"30");
  EXPECT_EQ(rs.IDn0List, L"15");
  EXPECT_EQ(rs.DIFName, L"Тип A");
  EXPECT_DOUBLE_EQ(rs.IDm, 3000.0);
  EXPECT_EQ(rs.PolusSet, L"1P+N");
  EXPECT_EQ(rs.PolusCountCopy2, 2);
}

TEST_F(CircuitBreakers, AMarkWithAnApostropheFindsNothingAndBreaksNothing) {
  CCircuitBreakerSet rs(&m_kind);
  EXPECT_EQ(OpenMark(rs, L"ВА'47"), 0);
  EXPECT_FALSE(rs.IsOpen());
}

}  // namespace
