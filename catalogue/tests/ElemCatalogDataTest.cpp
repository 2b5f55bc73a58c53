// The catalogue part of an element made ready for a new catalogue row.

#include "catalogue/ElemCatalogData.h"

#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"

namespace {

TEST(ElemCatalogData, SetDefaultKeepsTheClassAndTheKeptTextsAndClearsTheRest) {
  CElemCatalogData data;
  data.ClassName = L"КИ.АВТОМАТ";
  data.ListSeria = L"Все серии";
  data.TWorkRange = L"-40";
  data.FireProtRate = L"нг(А)";
  data.Seria = L"ВА47";
  data.Mark = L"ВА47-29";
  data.Factory = L"Завод";
  data.Catalog = L"Каталог";
  data.BaseCondImageFile = L"QF";
  data.SizeL1 = data.SizeB1 = data.SizeH2 = data.WeightValue = data.IzolU = 12.5;
  data.IzolR = 3.0;
  data.SetDefault();
  EXPECT_EQ(data.ClassName, L"КИ.АВТОМАТ");
  EXPECT_EQ(data.ListSeria, L"Все серии");
  EXPECT_EQ(data.TWorkRange, L"-40");
  EXPECT_EQ(data.FireProtRate, L"нг(А)");
  for (const CString* cleared : {&data.Seria, &data.Mark, &data.Factory, &data.Catalog, &data.BaseCondImageFile})
    EXPECT_TRUE(cleared->IsEmpty());
  for (double unset : {data.SizeL1, data.SizeB1, data.SizeH2, data.WeightValue, data.IzolU})
    EXPECT_GT(unset, 7777777777.0);
  EXPECT_DOUBLE_EQ(data.IzolR, 1e-10);
  // A fresh one starts the same way.
  CElemCatalogData fresh;
  EXPECT_TRUE(fresh.ClassName.IsEmpty());
  EXPECT_GT(fresh.SizeC2, 7777777777.0);
  EXPECT_EQ(fresh.SizeC2, kCatalogUnset);
}

}  // namespace
