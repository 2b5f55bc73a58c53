#include <gtest/gtest.h>

#include <string>

#include "platform/nrx/NcDbRealText.h"
#include "platform/nrx/Resbuf.h"

// Runs a table of values through ncdbRToS, comparing status and text, then tries a value too long
// for the buffer and a unit it refuses.
TEST(RealText, DecimalAndScientificUnitsKeepTheirZerosAndRefuseWhatDoesNotFit) {
  // 0.85 is stored slightly below itself, hence 0.8; -2.25 is an exact tie and goes to the even
  // digit; -0.0004 loses its sign with its digits.
  const struct {
    double value;
    int unit, prec;
    const wchar_t* text;
  } cases[] = {
      {12.5, 2, 3, L"12.500"},   {0.85, 2, 1, L"0.8"},     {0.86, -1, 1, L"0.9"}, {150, 2, 0, L"150"},
      {-0.0004, 2, 3, L"0.000"}, {-2.25, 2, 1, L"-2.2"},   {1234.5, 1, 2, L"1.23E+03"},
  };
  for (const auto& c : cases) {
    wchar_t text[kNcdbRealTextMax];
    EXPECT_EQ(ncdbRToS(c.value, c.unit, c.prec, text), RTNORM) << c.value;
    EXPECT_EQ(std::wstring(text), c.text) << c.value;
  }
  // Filled beforehand, so the empty result proves that a failure clears the buffer.
  wchar_t text[kNcdbRealTextMax] = L"x";
  EXPECT_EQ(ncdbRToS(1e80, 2, 3, text), RTERROR);
  EXPECT_EQ(std::wstring(text), L"");
  EXPECT_EQ(ncdbRToS(1.0, 4, 3, text), RTERROR);  // architectural units are not offered
}
