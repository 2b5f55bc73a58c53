#include "catalogue/LumDataStruct.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr double kUnset = 7777777778.0;

TEST(LumDataStruct, AFreshRecordHoldsItsStartValues) {
  auto lum = std::make_unique<LumDataStruct>();
  EXPECT_EQ(lum->LampCount, 1);
  for (double v : {lum->LampPower, lum->PRALoss, lum->KPD, lum->ProtDegree, lum->OptAxisAlong, lum->OptAxisRepr,
                   lum->CLumDopBaseData::Weight, lum->SuspenHMax, lum->SuspenHMin, lum->NadirIntensity})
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
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lum->PoleFlags[i], flags[i]);
  EXPECT_EQ(lum->RatedVoltage, 230.0);
  EXPECT_EQ(lum->PowerFactor, 0.93);
  EXPECT_EQ(lum->Power, 100.0);
  EXPECT_EQ(lum->FormatLine[0], L'\0');
  EXPECT_EQ(lum->PhotometricType, 0);
  EXPECT_EQ(lum->CandelaMultiplier, 1.0);
  EXPECT_EQ(lum->BallastFactor, 1.0);
  EXPECT_EQ(lum->BallastLampFactor, 1);
  EXPECT_EQ(lum->PlaneCount, 1);
  EXPECT_EQ(lum->GammaCount, 1);
  EXPECT_EQ(lum->SymmetryIndicator, LumCurveData::kNoSymmetry);
  EXPECT_EQ(lum->ReferenceFlux, 1000.0);
  EXPECT_EQ(lum->LampSetCount, 0);
  for (int i = 0; i < LumCurveData::kAngles; ++i) {
    for (int r = 0; r < 5; ++r) ASSERT_EQ(lum->MainCurves[r][i], 0.0f);
    for (int j = 0; j <= LumCurveData::kAngles; ++j) ASSERT_EQ(lum->PlaneTable[i][j], 0.0f) << i << "," << j;
  }
  for (const LampSetRecord& set : lum->LampSets) {
    EXPECT_EQ(set.LampCount, 1);
    EXPECT_EQ(set.PowerPerLamp, 0.0);
    EXPECT_EQ(set.Unom, 220.0);
    EXPECT_EQ(set.FluxPerLamp, 1.0);
    EXPECT_EQ(set.LampType[0], L'\0');
    EXPECT_EQ(set.LampText[0], L'\0');
  }
}

}  // namespace
