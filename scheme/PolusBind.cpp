#include "scheme/PolusBind.h"

#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcEdOutput.h"

CString GetPartnerIdText(const ads_name partner) {
  // The word of the name that tells entities of one drawing apart (the other one names the drawing), so two
  // partners at the same end get two records.
  CString text;
  text.Format(L"%lld", static_cast<long long>(partner[1]));
  return text;
}

CString GetBindRecName(const wchar_t* type, wchar_t pole, int side, int number, int partnerSide, int partnerNumber,
                       const ads_name partner) {
  CString name;
  name.Format(L"%s%c%d%d%d%d_%s", type, pole, side, number, partnerSide, partnerNumber,
              GetPartnerIdText(partner).GetString());
  return name;
}

namespace {

CString DirectedRecName(const wchar_t* type, wchar_t pole, int number, int partnerNumber, const ads_name partner) {
  CString name;
  name.Format(L"%s%c%d%d_%s", type, pole, number, partnerNumber, GetPartnerIdText(partner).GetString());
  return name;
}

CString Designation(const ads_name elem) {
  CString text;
  GetElemString(elem, L"KVE_DRAW", 2, text);
  return text;
}

// Removes the links of the prefix on elem that name other, each announced when report is set.
void RemoveBindsTo(const ads_name elem, const CString& prefix, const ads_name other, bool report, wchar_t pole) {
  resbuf* names = GetExtDicRecNames(elem, prefix.GetString());
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    ads_name partner;
    if (!GetENameFromExtDic(elem, rb->resval.rstring, 330, partner)) continue;
    // The names are compared first: a partner that is other is live exactly when other is.
    if (!IsEqualEName(partner, other) || !IsValidEName(partner) || !RemoveExtDicRec(elem, rb->resval.rstring))
      continue;
    if (report)
      ncutPrintf(L"\nУдалена существующая связь по полюсу %c между %s и %s ", pole, Designation(elem).GetString(),
                 Designation(other).GetString());
  }
  FreeRb(names);
}

}  // namespace

bool WriteBind(const ads_name elem, const wchar_t* recName, const ads_name partner) {
  resbuf* chain = ncutBuildList(1, L"", 330, partner, 331, partner, 332, partner, 333, partner, 60, 0, 0);
  if (!chain) {
    ncutPrintf(L"\nWriteBind: Ошибки при построении списка xrecord\n");
    return false;
  }
  bool added = AddExtDicRec(elem, recName, chain);
  ncutRelRb(chain);
  return added;
}

void DeleteExistingBind(const ads_name a, int, int, const ads_name b, int, int, const wchar_t* type, wchar_t pole) {
  CString prefix;
  prefix.Format(L"%s%c", type, pole);
  RemoveBindsTo(a, prefix, b, true, pole);
  RemoveBindsTo(b, prefix, a, false, pole);
}

void WritePolusBind(const ads_name a, int sideA, int numberA, const ads_name b, int sideB, int numberB,
                    const wchar_t* type, wchar_t pole) {
  DeleteExistingBind(a, sideA, numberA, b, sideB, numberB, type, pole);
  const std::wstring kind = type;
  if (kind == L"KVE_NDER" || kind == L"KVE_ISCT") {
    WriteBind(a, GetBindRecName(type, pole, sideA, numberA, sideB, numberB, b).GetString(), b);
    WriteBind(b, GetBindRecName(type, pole, sideB, numberB, sideA, numberA, a).GetString(), a);
    return;
  }
  const wchar_t* mirror = kind == L"KVE_NEXT" ? L"KVE_PREV" : L"KVE_NEXT";
  WriteBind(a, DirectedRecName(type, pole, numberA, numberB, b).GetString(), b);
  WriteBind(b, DirectedRecName(mirror, pole, numberB, numberA, a).GetString(), a);
}
