#include "catalogue/LumDataStruct.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr double kUnset = 7777777778.0;

TEST(LumDataStruct, AFreshRecordHoldsItsStartValues) {
  auto lum = std::make_unique<LumDataStruct>();
  EXPECT_EQ(lum->LampCount, 1);
  for (double v : {lum->LampPower, lum->PRALoss, lum->KPD, lum->ProtDegree, lum->OptAxisAlong, lum->OptAxisRepr,
                   lum->CLumDopBaseData::Weight, lum->SuspenHMax, lum->SuspenHMin, lum->AuxValue})
    EXPECT_EQ(v, kUnset);
  EXPECT_EQ(lum->FluxBasis, 1000.0);
  EXPECT_TRUE(lum->LampType.IsEmpty());
  EXPECT_TRUE(lum->View.IsEmpty());
  // The three dimensions the luminaire tables bind carry their own mark; the others stay unset.
  EXPECT_EQ(lum->SizeL1, 555.555);
  EXPECT_EQ(lum->SizeB1, 555.555);
  EXPECT_EQ(lum->SizeH1, 555.555);
  EXPECT_EQ(lum->SizeB2, kUnset);
  const unsigned char flags[6] = {1, 0, 0, 0, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lum->Flags[i], flags[i]);
  EXPECT_EQ(lum->Values[0], 230.0);
  EXPECT_EQ(lum->Values[1], 0.93);
  EXPECT_EQ(lum->Values[2], 100.0);
  EXPECT_EQ(lum->FileText[0], L'\0');
  EXPECT_EQ(lum->Mode, 0);
  EXPECT_EQ(lum->Factors[0], 1.0);
  EXPECT_EQ(lum->Factors[1], 1.0);
  EXPECT_EQ(lum->Count, 1);
  EXPECT_EQ(lum->CPlaneCount, 1);
  EXPECT_EQ(lum->GammaCount, 1);
  EXPECT_EQ(lum->TotalFlux, 1000.0);
  EXPECT_EQ(lum->LampSetCount, 0);
  for (int i = 0; i < LumDataStruct::kAngles; ++i) {
    ASSERT_EQ(lum->Gamma[i], 0.0f);
    ASSERT_EQ(lum->CurveC0[i] + lum->CurveC90[i] + lum->CurveC180[i] + lum->CurveC270[i], 0.0f);
    for (int j = 0; j <= LumDataStruct::kAngles; ++j) ASSERT_EQ(lum->Table[i][j], 0.0f) << i << "," << j;
  }
  for (const LumLampSet& set : lum->LampSets) {
    EXPECT_EQ(set.LampCount, 1);
    EXPECT_EQ(set.Value1, 0.0);
    EXPECT_EQ(set.Voltage, 220.0);
    EXPECT_EQ(set.FluxPerLamp, 1.0);
    EXPECT_EQ(set.LampType[0], L'\0');
    EXPECT_EQ(set.Wattage[0], L'\0');
  }
}

TEST(LumDataStruct, ALampSetOnItsOwnStartsWithItsOwnFlux) {
  LumLampSet set;
  EXPECT_EQ(set.Value1, 0.0);
  EXPECT_EQ(set.FluxPerLamp, 10000.0);
}

}  // namespace
