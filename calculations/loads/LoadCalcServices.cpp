#include "calculations/loads/LoadCalcServices.h"

#include "drawingdata/RecordValues.h"

namespace {

LoadCalcServices Defaults() {
  LoadCalcServices s;
  s.MoveElemToBaseLayer = [](const ads_name) {};
  return s;
}

LoadCalcServices& Services() {
  static LoadCalcServices services = Defaults();
  return services;
}

}  // namespace

const LoadCalcServices& GetLoadCalcServices() { return Services(); }

LoadCalcServices SetLoadCalcServices(const LoadCalcServices& services) {
  const LoadCalcServices old = Services();
  if (services.MoveElemToBaseLayer) Services().MoveElemToBaseLayer = services.MoveElemToBaseLayer;
  return old;
}

void ResetLoadCalcServices() { Services() = Defaults(); }

void ReadReceiverLoadData(const ads_name r, ReceiverLoadData& d) {
  GetElemString(r, L"KVE_DRAW", 2, d.designation);
  GetElemString(r, L"KVE_WHAT", 6, d.category);
  const struct {
    int code;
    CString* text;
  } texts[] = {{2, &d.normDoc},       {4, &d.group},          {9, &d.subgroup},  {305, &d.purpose},
               {306, &d.buildGroup},  {307, &d.buildSubgroup}, {308, &d.buildProfil}, {309, &d.construct}};
  for (const auto& t : texts) GetElemString(r, L"KVE_CONDITION", t.code, *t.text);
  GetElemString(r, L"KVE_ELECTRICAL_CHAR", 4, d.loadType);
  GetElemInt(r, L"KVE_CONDITION", 170, d.calcMethod);
  GetElemBool(r, L"KVE_CONDITION", 172, d.ownBuildData);
  GetElemBool(r, L"KVE_CONDITION", 63, d.reserve);
  GetElemBool(r, L"KVE_CONDITION", 64, d.divideByEfficiency);
  const struct {
    int code;
    double* value;
  } reals[] = {{50, &d.ki}, {51, &d.k51}, {141, &d.k141}, {142, &d.k142}, {143, &d.k143}, {52, &d.k52}};
  for (const auto& v : reals) GetElemReal(r, L"KVE_CONDITION", v.code, *v.value);
  GetElemInt(r, L"KVE_CONSTRUCTION", 66, d.count);
  GetElemReal(r, L"KVE_ELECTRICAL_CHAR", 39, d.s);
  GetElemReal(r, L"KVE_ELECTRICAL_CHAR", 42, d.cos);
  GetElemReal(r, L"KVE_ELECTRICAL_CHAR", 43, d.efficiency);
}
