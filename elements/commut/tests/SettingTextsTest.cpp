// The evaluation of the device tables' setting texts.
#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"
#include "elements/commut/SettingTexts.h"

namespace {

constexpr double U = kCatalogUnset;

struct Case {
  const wchar_t* category;
  double unom;
  const wchar_t* text;
  double want;
};

void ExpectValue(double got, double want, const wchar_t* text) {
  if (want > 7777777777.0) {
    EXPECT_GT(got, 7777777777.0) << KvToUtf8(text);
  } else {
    EXPECT_DOUBLE_EQ(got, want) << KvToUtf8(text);
  }
}

TEST(SettingTexts, ByCategoryAndVoltage) {
  const wchar_t* table = L"AC-1U0-400:63/AC-3U0-400:40/AC-3U400-690:25";
  const Case cases[] = {
      {L"AC-3", 660, table, 25},
      {L"AC-3", 400, table, 40},  // the upper bound belongs to the range
      {L"AC-3", 0, table, U},     // the lower bound does not
      {L"AC-1", 230, table, 63},
      {L"AC-7a", 230, table, U},  // a "U" text never reads as a plain number
      {L"AC-2", 230, L"AC-20U0-400:16", 16},  // the category is a substring test
      {L"", 230, table, 63},                  // an empty category takes the first piece in range
      {L"нет", 230, L"63", 63},
      {L"нет", 230, L"0.5", 0.5},
      {L"нет", 230, L"1.2.3", 1.2},
      {L"нет", 230, L"", 0},
      {L"нет", 230, L"63A", U},
      {L"нет", 230, L"-5", U},
      {L"нет", 230, L"0,5", U},
      {L"нет", 230, L" 63", U},
      // Fields longer than any fixed width are read whole.
      {L"AC-3-очень-длинная-категория", 100000, L"AC-3-очень-длинная-категорияU0-1000000:123456789", 123456789},
  };
  for (const Case& c : cases) ExpectValue(ParseSettingValue(c.category, c.unom, c.text), c.want, c.text);
}

TEST(SettingTexts, ByPoleCount) {
  const struct {
    int poles;
    const wchar_t* text;
    double want;
  } cases[] = {
      {2, L"1p:16/2p:25/3p:32", 25},
      {3, L"1p:16/2p:25/3p:32", 32},
      {4, L"1p:16/2p:25/3p:32", U},
      {1, L"11p:5/1p:3", 5},  // the key is found inside a longer number
      {1, L"40", 40},
      {1, L"", 0},
      {1, L"40A", U},
      {2, L"1p:16/2p", U},  // no ":" after the key
  };
  for (const auto& c : cases) ExpectValue(ParseSettingValueByPolus(c.poles, c.text), c.want, c.text);
}

TEST(SettingTexts, ByVoltageAndByKey) {
  const Case byUnom[] = {
      {L"", 380, L"U0-400:50,U400-690:25", 50},
      {L"", 690, L"U0-400:50,U400-690:25", 25},
      {L"", 400, L"U0-400:50,U400-690:25", 50},
      {L"", 1000, L"U0-400:50,U400-690:25", U},
      {L"", 380, L"", U},
      {L"", 380, L"6000", 6000},
      {L"", 380, L"35000,50000", U},
      {L"", 380, L"10,U0-400:50", 50},  // parts without a "U" are passed over
  };
  for (const Case& c : byUnom) ExpectValue(ParseSettingValueByUnom(c.unom, c.text), c.want, c.text);

  const Case byKey[] = {
      {L"Udc", 110, L"Uac0-250:10,Udc0-30:10,Udc30-220:0.5", 0.5},
      {L"Udc", 24, L"Uac0-250:10,Udc0-30:10,Udc30-220:0.5", 10},
      {L"Uac", 230, L"Uac0-250:10,Udc0-30:10,Udc30-220:0.5", 10},
      {L"Uac", 400, L"Uac0-250:10,Udc0-30:10,Udc30-220:0.5", U},
      {L"Uac", 230, L"", U},
      {L"Uac", 230, L"16", 16},
  };
  for (const Case& c : byKey) ExpectValue(ParseSettingValueByKey(c.category, c.unom, c.text), c.want, c.text);
}

TEST(SettingTexts, TolerancesInSecondsAreStoredAbove100) {
  EXPECT_DOUBLE_EQ(ReadToleranceText(L"0.2", false), 0.2);
  EXPECT_DOUBLE_EQ(ReadToleranceText(L"0.05c", false), 100.05);
  EXPECT_DOUBLE_EQ(ReadToleranceText(L"0.1С", false), 100.1);  // Cyrillic letter
  EXPECT_DOUBLE_EQ(ReadToleranceText(L"-20", false), -20.0);
  EXPECT_GT(ReadToleranceText(L"", true), 7777777777.0);
}

}  // namespace
