/*
 * Keeps one table of hooks for the whole program, created on first use with a do-nothing default,
 * and reads a receiver's load data from its records. The hook can be called without a null test,
 * because the setter passes over null members and the reset puts the default back. The reading
 * part shares no state with the hooks.
 */
#include "calculations/loads/LoadCalcServices.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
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
  // Taken by value before the change, so the caller can pass it back later to restore the previous
  // hook.
  const LoadCalcServices old = Services();
  if (services.MoveElemToBaseLayer) Services().MoveElemToBaseLayer = services.MoveElemToBaseLayer;
  return old;
}

void ResetLoadCalcServices() { Services() = Defaults(); }

void ReadReceiverLoadData(const ads_name r, ReceiverLoadData& d) {
  NcDbObjectId id;
  // When the name gives no object id, d stays at its presets.
  if (!ENameToId(r, id)) return;
  // Each record found and opened once for all its values.
  CElemRecordRead(id, L"KVE_DRAW").ReadString(2, d.designation);
  CElemRecordRead(id, L"KVE_WHAT").ReadString(6, d.category);
  {
    const CElemRecordRead condition(id, L"KVE_CONDITION");
    const struct {
      int code;
      CString* text;
    } texts[] = {{2, &d.normDoc},       {4, &d.group},          {9, &d.subgroup},  {305, &d.purpose},
                 {306, &d.buildGroup},  {307, &d.buildSubgroup}, {308, &d.buildProfil}, {309, &d.construct}};
    for (const auto& t : texts) condition.ReadString(t.code, *t.text);
    condition.GetInt(170, d.calcMethod);
    condition.GetBool(172, d.ownBuildData);
    condition.GetBool(63, d.reserve);
    condition.GetBool(64, d.divideByEfficiency);
    const struct {
      int code;
      double* value;
    } reals[] = {{50, &d.ki}, {51, &d.k51}, {141, &d.k141}, {142, &d.k142}, {143, &d.k143}, {52, &d.k52}};
    for (const auto& v : reals) condition.GetReal(v.code, *v.value);
  }
  // A stored 0 and a missing count look the same to the caller, as the preset is 0 too.
  CElemRecordRead(id, L"KVE_CONSTRUCTION").GetInt(66, d.count);
  const CElemRecordRead electrical(id, L"KVE_ELECTRICAL_CHAR");
  electrical.ReadString(4, d.loadType);
  electrical.GetReal(39, d.s);
  electrical.GetReal(42, d.cos);
  electrical.GetReal(43, d.efficiency);
}
