// The step below data version 69: the resistances and reactances of connections, stored for the whole
// connection at its conductor temperature, brought to one cable at 20 °C, with the loop resistances and
// impedances computed anew from them.
#include <cmath>
#include <optional>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"

namespace {

constexpr const wchar_t* kLep = L"KVE_LEP_ELECTRICAL_CHAR";
constexpr const wchar_t* kElec = L"KVE_ELECTRICAL_CHAR";

using Value = std::optional<double>;

Value Read(const ads_name elem, const wchar_t* rec, int code) {
  double v = 0;
  if (!GetRealFromExtDic(elem, rec, code, v)) return std::nullopt;
  return v;
}

// Writes a value that could be computed; a code the record lacks stays missing.
Value Write(const ads_name elem, const wchar_t* rec, int code, Value v) {
  if (!v) return std::nullopt;
  ModRealInExtDic(elem, rec, code, *v);
  return Read(elem, rec, code);
}

Value Scaled(const ads_name elem, const wchar_t* rec, int code, double factor) {
  const Value v = Read(elem, rec, code);
  return Write(elem, rec, code, v ? Value(*v * factor) : std::nullopt);
}

Value Sum(Value a, Value b) { return a && b ? Value(*a + *b) : std::nullopt; }
Value Modulus(Value r, Value x) { return r && x ? Value(std::sqrt(*r * *r + *x * *x)) : std::nullopt; }

void ConvertConnection(const ads_name elem) {
  double t = 0;
  int cables = 0;
  if (!GetRealFromExtDic(elem, L"KVE_CONDITION", 50, t) || !GetIntFromExtDic(elem, L"KVE_CONSTRUCTION", 66, cables))
    return;
  const double k = g_UpgradeServices.temperatureFactor(ElemText(elem, L"KVE_CONSTRUCTION", 2), t);
  // An unset temperature, or one at which the factor is no longer positive, gives no conversion: the
  // connection keeps its values.
  if (IsUnset(t) || !(k > 0.0)) return;
  const double n = cables, r = n / k;
  for (int code : {48, 50, 54}) Scaled(elem, kElec, code, n);
  for (int code : {49, 53}) Scaled(elem, kElec, code, r);
  const Value r39 = Scaled(elem, kLep, 39, r), r40 = Scaled(elem, kLep, 40, r);
  const Value r41 = Scaled(elem, kLep, 41, r), r42 = Scaled(elem, kLep, 42, r);
  Scaled(elem, kLep, 43, r);
  const Value x45 = Scaled(elem, kLep, 45, n);
  const Value loop1 = Write(elem, kLep, 141, r39 ? Value(2.0 * *r39) : std::nullopt);
  Write(elem, kLep, 46, Modulus(loop1, x45));
  const Value x47 = Scaled(elem, kLep, 47, n);
  Write(elem, kLep, 48, Modulus(Write(elem, kLep, 142, Sum(r39, r40)), x47));
  const Value x49 = Scaled(elem, kLep, 49, n);
  Write(elem, kLep, 50, Modulus(Write(elem, kLep, 143, Sum(r39, r41)), x49));
  const Value loop4 = Write(elem, kLep, 144, Sum(r39, r42));
  Write(elem, kLep, 52, Modulus(loop4, Scaled(elem, kLep, 51, n)));

  int closure = 0;
  if (!GetIntFromExtDic(elem, L"KVE_CONDITION", 171, closure) || closure != 40) return;
  ads_name other;
  Value through;
  if (GetElemEName(elem, L"KVE_CONDITION", 334, other) && IsValidEName(other))
    if (const Value v = Read(other, kLep, 39)) through = *v * r;
  const Value loop = Write(elem, kLep, 147, Sum(r39, through));
  Write(elem, kLep, 58, Modulus(loop, Scaled(elem, kLep, 57, n)));
}

}  // namespace

void UpgradeBelow69(UpgradeRun& run) {
  if (!g_UpgradeServices.temperatureFactor) return;
  ForEachElem(StepElems(run, false, 3, {.group = L"Соединение"}), ConvertConnection);
}
