/*
 * Holds one shared table of function pointers through which lists of luminaires are built and
 * freed, and recognises luminaire elements by their stored strings. The table starts with defaults
 * that build nothing, so callers can call a member without a null test.
 */
#include "elements/receivers/LumGroups.h"

#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"

namespace {

LumGroupServices Defaults() {
  LumGroupServices s;
  s.GetLumLightData = [](const resbuf*) -> LumLightData* { return nullptr; };
  s.GetRoomLumList = [](const ads_name) -> LumLightData* { return nullptr; };
  s.FreeLumDataList = [](LumLightData*& head) { head = nullptr; };
  s.ResetReaderReports = [] {};
  return s;
}

LumGroupServices& Current() {
  static LumGroupServices services = Defaults();
  return services;
}

}  // namespace

const LumGroupServices& GetLumGroupServices() { return Current(); }

// No null gets into the table, so passing the returned copy back restores the former state in
// full.
LumGroupServices SetLumGroupServices(const LumGroupServices& services) {
  LumGroupServices before = Current();
  if (services.GetLumLightData) Current().GetLumLightData = services.GetLumLightData;
  if (services.GetRoomLumList) Current().GetRoomLumList = services.GetRoomLumList;
  if (services.FreeLumDataList) Current().FreeLumDataList = services.FreeLumDataList;
  if (services.ResetReaderReports) Current().ResetReaderReports = services.ResetReaderReports;
  return before;
}

void ResetLumGroupServices() { Current() = Defaults(); }

bool IsLuminaireElem(NcDbObjectId id) {
  CString group, cls, code;
  if (!GetElemString(id, L"KVE_WHAT", 2, group) || group != kReceiverGroup) return false;
  GetElemString(id, L"KVE_WHAT", 6, cls);
  GetElemString(id, L"KVE_WHAT", 8, code);
  // The class must match exactly, while the code may hold the word anywhere, as in
  // "КИ.СВЕТИЛЬНИК.LDT".
  return cls == L"Светильник" || code.Find(L"СВЕТИЛЬНИК") >= 0;
}
