#include "calculations/loads/ElemProtectDevices.h"

#include <set>
#include <utility>

#include "drawingdata/RecordValues.h"
#include "scheme/SchemeNavigation.h"

bool IsProtectingDevice(const ads_name elem) {
  const std::pair<const wchar_t*, int> releases[] = {
      {L"KVE_COMMUTREC_LTD", 1}, {L"KVE_COMMUTREC_STD", 1}, {L"KVE_COMMUTREC_INST", 1}, {L"KVE_COMMUTREC_INST", 3}};
  for (const auto& [rec, code] : releases) {
    CString value;
    GetElemString(elem, rec, code, value);
    if (value != L"Нет") return true;
  }
  return false;
}

int GetElemProtectDevices(const ads_name elem, ads_name mainDevice, ads_name reserveDevice) {
  mainDevice[0] = mainDevice[1] = reserveDevice[0] = reserveDevice[1] = 0;
  ads_name at = {elem[0], elem[1]};
  short side = 0, number = 0;
  // A scheme whose links run in a circle would bring the walk back: an element is passed once.
  std::set<std::pair<std::int64_t, std::int64_t>> passed;
  while (passed.insert({at[0], at[1]}).second) {
    CString kind, role;
    GetElemString(at, L"KVE_WHAT", 2, kind);
    GetElemString(at, L"KVE_WHAT", 3, role);
    if (kind == L"Аппарат защиты и управления" && IsProtectingDevice(at)) {
      if (mainDevice[0] == 0 && mainDevice[1] == 0) {
        ads_name_set(at, mainDevice);
      } else {
        ads_name_set(at, reserveDevice);
        return 1;
      }
    }
    if (role == L"Источник питания") return 1;
    bool ends = false;
    if (kind == L"Электроприемник" && GetBoolFromExtDic(at, L"KVE_CONDITION", 75, ends) && ends) return 1;
    ads_name prev = {0, 0};
    short prevSide = 0, prevNumber = 0;
    if (!GetPrevElem(at, L"F", side, number, prev, prevSide, prevNumber)) return 0;
    ads_name_set(prev, at);
    side = prevSide;
    number = prevNumber;
  }
  return 0;
}
