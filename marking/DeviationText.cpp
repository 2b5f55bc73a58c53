#include <cmath>
#include <vector>

#include "calculations/loads/PolusValues.h"
#include "elements/insertion/CalcValueTexts.h"
#include "marking/CalcTexts.h"
#include "shell/NumberTexts.h"

CString FormatDeviationValue(double deviation, double reference, bool percent, int decimals) {
  // A percentage of nothing has no value to show.
  if (percent && !(reference > 0)) return CString();
  const double value = percent ? deviation / reference * 100 : deviation;
  if (!std::isfinite(value)) return CString();
  return (deviation > 0 ? CString(L"+") : CString()) + FormatDouble(value, decimals);
}

CString GetVoltageDeviationText(NcDbObjectId elem, CString flags, bool caption, bool units,
                                const CString& separator) {
  if (flags.IsEmpty() || IsZeroFrom(flags, 0)) return CString();
  ads_name name = {0, 0};
  ncdbGetAdsName(name, elem);
  // [mode][component]: static and starting calculations.
  double lowest[2][3], reference[2][3], deviation[2][3] = {{0, 0, 0}, {0, 0, 0}};
  GetCalcElectricalValuesOfBoth(name, lowest, reference, deviation);
  const bool percent = FlagChar(flags, 13) == L'1';
  const CString unit = percent ? L"%" : L"В";
  static const wchar_t* const kCaptions[2][3] = {{L"dUа=", L"dUr=", L"dUs="}, {L"dUап=", L"dUrп=", L"dUsп="}};
  std::vector<CalcValueText> values;
  for (int mode = 0; mode < 2; ++mode) {
    for (int c = 0; c < 3; ++c) {
      if (!IsFlagSet(flags, mode * 4 + c)) continue;
      const CString value = FormatDeviationValue(deviation[mode][c], std::fabs(reference[mode][c]), percent, 2);
      if (!value.IsEmpty()) values.push_back({kCaptions[mode][c], value, unit});
    }
  }
  return JoinCalcValues(values, caption, units, separator);
}
