#include <cmath>
#include <vector>

#include "calculations/loads/PolusValues.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/CalcValueTexts.h"
#include "marking/CalcTexts.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kCalc = L"KVE_CALC_ELECTRICAL_CHAR";

enum UnitKind { kP, kQ, kS };

// The calculated powers of positions 3 to 14, with their captions; 0 to 2 come from the nominal data.
struct StoredPower {
  const wchar_t* caption;
  int code;
  UnitKind kind;
};
constexpr StoredPower kStoredPowers[12] = {
    {L"Ру=", 39, kP},   {L"Qу=", 40, kQ},   {L"Sу=", 41, kS},   {L"Pум=", 43, kP},
    {L"Qум=", 44, kQ},  {L"Sум=", 45, kS},  {L"Pр=", 140, kP},  {L"Qр=", 141, kQ},
    {L"Sр=", 142, kS},  {L"Pрм=", 47, kP},  {L"Qрм=", 48, kQ},  {L"Sрм=", 49, kS},
};

}  // namespace

CString GetPowerText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator) {
  if (flags.GetLength() <= 12 || IsZeroFrom(flags, 0)) return CString();
  const wchar_t digit = FlagChar(flags, 23);
  const double divisor = digit == L'1' ? 0.001 : digit == L'2' ? 1000.0 : 1.0;
  static const wchar_t* const kUnitTexts[3][3] = {
      {L"кВт", L"кВар", L"кВА"}, {L"Вт", L"Вар", L"ВА"}, {L"мВт", L"мВар", L"мВА"}};
  const int scale = digit == L'1' ? 1 : digit == L'2' ? 2 : 0;
  const bool knownDigit = digit == L'0' || digit == L'1' || digit == L'2';
  auto unitOf = [&](UnitKind kind) { return knownDigit ? CString(kUnitTexts[scale][kind]) : CString(); };

  double s = kUnsetValue, cosPhi = 0;
  {
    const CElemRecordRead electrical(elem, kElectrical);
    electrical.GetReal(39, s);
    electrical.GetReal(42, cosPhi);
  }
  if (IsUnset(s)) return caption ? CString(L"Sпс=??") : CString();
  if (IsUnset(cosPhi)) return CString();

  const CElemRecordRead calc(elem, kCalc);
  std::vector<CalcValueText> values;
  values.reserve(15);
  auto add = [&](const wchar_t* text, double stored, UnitKind kind) {
    const double value = stored / divisor;
    values.push_back({text, FormatDouble(value, GetDecimalCount(value)), unitOf(kind)});
  };
  if (IsFlagSet(flags, 0)) add(L"Рпс=", s * cosPhi, kP);
  if (IsFlagSet(flags, 1)) add(L"Qпс=", s * std::sin(std::acos(cosPhi)), kQ);
  if (IsFlagSet(flags, 2)) add(L"Sпс=", s, kS);
  for (int p = 3; p < 15; ++p) {
    if (!IsFlagSet(flags, p)) continue;
    const StoredPower& v = kStoredPowers[p - 3];
    double stored = 0;
    calc.GetReal(v.code, stored);
    add(v.caption, stored, v.kind);
  }
  return JoinCalcValues(values, caption, units, separator);
}

CString GetCurrentText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator) {
  if (flags.IsEmpty() || IsZeroFrom(flags, 0)) return CString();
  ads_name name = {0, 0};
  ncdbGetAdsName(name, elem);
  // The largest static phase current (absolute parts) and the largest starting one (signed parts).
  double staticRe = 0, staticIm = 0, staticMax = 0;
  GetMaxPhasePower(name, &staticRe, &staticIm, &staticMax);
  double startRe = 0, startIm = 0, startMax = 0, mechanical = 0;
  int count = 0;
  GetMaxPhaseCurrentEx(name, &startRe, &startIm, &startMax, &count, &mechanical);
  double nominal[3] = {0, 0, 0};
  {
    const CElemRecordRead calc(elem, kCalc);
    for (int i = 0; i < 3; ++i) calc.GetReal(57 + i, nominal[i]);
  }
  const struct {
    const wchar_t* caption;
    double value;
  } currents[9] = {
      {L"Iан=", nominal[0]}, {L"Iа=", staticRe}, {L"Iап=", startRe},
      {L"Irн=", nominal[1]}, {L"Ir=", staticIm}, {L"Irп=", startIm},
      {L"Isн=", nominal[2]}, {L"Is=", staticMax}, {L"Isп=", startMax},
  };
  std::vector<CalcValueText> values;
  values.reserve(9);
  for (int p = 0; p < 9; ++p) {
    if (!IsFlagSet(flags, p)) continue;
    values.push_back({currents[p].caption, FormatDouble(currents[p].value, GetDecimalCount2(currents[p].value)), L"А"});
  }
  return JoinCalcValues(values, caption, units, separator);
}
