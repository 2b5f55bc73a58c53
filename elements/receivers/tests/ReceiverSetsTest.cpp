// The receiver and lamp tables of the sample catalogue read through their recordsets: every column in its
// field, the NULLs of a row entered by hand replaced, and the derived voltages and apparent power.
#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "elements/receivers/ReceiverSets.h"

namespace {

class ReceiverSets : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &m_db));
  }
  void TearDown() override {
    m_db.Close();
    CatalogueTest::TearDown();
  }
  CDatabaseEx m_db;
};

TEST_F(ReceiverSets, ArbitraryReceiverRowsWithDerivedValuesAndNullsReplaced) {
  CArbitraryReceiverSet set(&m_db);
  ASSERT_EQ(set.OpenSQL(L"SELECT * FROM \"Электроприемники\""), 1);
  EXPECT_EQ(set.ClassName, L"Электроприемник общего назначения");
  EXPECT_EQ(set.Type, L"Нагреватель");
  EXPECT_EQ(set.Mark, L"ЭВН-1,5");
  EXPECT_EQ(set.ProtRate, L"IP24");
  EXPECT_EQ(set.InstPlace, L"помещение");
  EXPECT_EQ(set.ElectrProtRate, L"I");
  EXPECT_EQ(set.PolusCount, 1);
  EXPECT_TRUE(set.ProtPolus);
  EXPECT_DOUBLE_EQ(set.Unom, 230.0);
  EXPECT_DOUBLE_EQ(set.VarUnom, 230.0);
  EXPECT_DOUBLE_EQ(set.ConstUnom, 230.0);
  // 1.5 kW at cos 0.75.
  EXPECT_DOUBLE_EQ(set.Snom, 2.0);
  EXPECT_DOUBLE_EQ(set.SizeH1, 700.0);
  EXPECT_DOUBLE_EQ(set.WireSMax, 2.5);
  EXPECT_EQ(set.CatalogNumber, L"ЭВН-15");
  EXPECT_EQ(set.BaseCondImageFile, L"EK1");

  set.MoveNext();
  EXPECT_EQ(set.PolusCount, 3);
  EXPECT_FALSE(set.ProtPolus);
  EXPECT_DOUBLE_EQ(set.VarUnom, 400.0);
  EXPECT_DOUBLE_EQ(set.Snom, 4.0 / 0.84);

  set.MoveNext();
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.Mark, L"Без данных");
  EXPECT_EQ(set.PolusCount, 2);
  EXPECT_TRUE(set.ProtPolus);
  EXPECT_DOUBLE_EQ(set.Unom, 230.0);
  EXPECT_DOUBLE_EQ(set.CosFi, 0.92);
  EXPECT_DOUBLE_EQ(set.Pnom, kCatalogUnset);
  EXPECT_DOUBLE_EQ(set.Snom, kCatalogUnset);
  for (double v : {set.Inom, set.SizeL1, set.SizeB1, set.SizeH1, set.WireSMin, set.WireSMax})
    EXPECT_DOUBLE_EQ(v, kCatalogUnset);
}

TEST_F(ReceiverSets, LampRowsWithTheirLampDataAndNullsUnset) {
  CLampsSet set(&m_db);
  ASSERT_EQ(set.OpenSQL(L"SELECT * FROM \"Лампы\""), 1);
  EXPECT_EQ(set.Mark, L"Б 230-100");
  EXPECT_EQ(set.GroupName, L"Накаливания");
  EXPECT_EQ(set.Presure, L"вакуум");
  EXPECT_EQ(set.PolusCount, 2);
  EXPECT_DOUBLE_EQ(set.Pnom, 0.1);
  EXPECT_DOUBLE_EQ(set.Inom, 0.43);
  EXPECT_DOUBLE_EQ(set.LightStream, 1340.0);
  EXPECT_DOUBLE_EQ(set.ColorT, 2700.0);
  EXPECT_DOUBLE_EQ(set.ColorInd, 100.0);
  EXPECT_EQ(set.SocleType, L"E27");
  EXPECT_DOUBLE_EQ(set.SizeL1, 105.0);
  EXPECT_DOUBLE_EQ(set.SizeB1, 60.0);
  EXPECT_DOUBLE_EQ(set.ServiceLive, 1000.0);
  EXPECT_EQ(set.Standard, L"ГОСТ 2239-79");

  set.MoveNext();
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.SocleType, L"G13");
  for (double v : {set.Inom, set.LightStream, set.ColorT, set.ColorInd, set.SizeL1, set.SizeB1})
    EXPECT_DOUBLE_EQ(v, kCatalogUnset);

  const CLampDopBaseData fresh;
  EXPECT_TRUE(fresh.GroupName.IsEmpty());
  for (double v : {fresh.LightStream, fresh.ColorT, fresh.ColorInd, fresh.ServiceLive}) EXPECT_DOUBLE_EQ(v, kCatalogUnset);
}

}  // namespace
