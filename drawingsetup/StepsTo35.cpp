// The upgrade steps below data versions 21 to 35, and the catalogue-table prefix below 109 that runs
// among them.
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeStepTools.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr const wchar_t* kScheme = L"Схемный элемент";

// Whether the element's calculated data say it has calculated values (KVE_CALC_ELECTRICAL_CHAR 61 >= 1);
// false for found when the code is missing.
bool HasCalculation(const ads_name elem, bool& found) {
  int n = 0;
  found = GetElemInt(elem, L"KVE_CALC_ELECTRICAL_CHAR", 61, n);
  return n >= 1;
}

const wchar_t* DistribDevWord(int n) {
  switch (n) {
    case 1: return L"групповой";
    case 2: return L"распределительный";
    case 3: return L"вводной";
    case 4: return L"РУ на ТП";
    default: return L"";
  }
}

void MoveDistribDevData(const ads_name elem) {
  int n = 0;
  if (GetElemInt(elem, kCond, 170, n)) {
    SetElemInt(elem, kCond, 79, n);
    SetElemString(elem, kCond, 305, DistribDevWord(n));
  }
  SetElemString(elem, kCond, 2, L"");
  double v = 0;
  if (GetElemReal(elem, kCond, 50, v)) SetElemReal(elem, kCond, 148, v);
  if (GetElemReal(elem, kCond, 51, v)) SetElemReal(elem, kCond, 149, v);
  const int moves[][2] = {{306, 6}, {307, 7}, {308, 8}, {309, 3}};
  for (const auto& m : moves) {
    CString text;
    if (!GetElemString(elem, kCond, m[1], text)) continue;
    SetElemString(elem, kCond, m[0], text);
    SetElemString(elem, kCond, m[1], L"");
  }
}

}  // namespace

CString WithBasePrefix(const CString& table) {
  if (table.IsEmpty() || table.Find(L"IES") >= 0 || table.Find(L"LDT") >= 0) return table;
  const int at = table.Find(L"БД ");
  if (at == 0) return table;
  CString rest = table;
  if (at > 0) rest.Delete(at, 3);
  CString prefixed;
  prefixed.Format(L"БД %s", rest.GetString());
  return prefixed;
}

namespace {

constexpr UpgradeElemPass kBelow21[] = {{true, 0, {.purpose = kScheme, .group = kScheme}, [](const ads_name elem) {
                                           SetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 48, 1e-10);
                                           SetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 49, 1e-10);
                                         }}};

}  // namespace

void UpgradeBelow21(UpgradeRun&) { RunElemPasses(kBelow21); }
std::span<const UpgradeElemPass> PassesBelow21() { return kBelow21; }

namespace {

constexpr UpgradeElemPass kBelow23[] = {{true, 0, {.kind = L"Коммутатор"}, [](const ads_name elem) {
                                           const CString trip = ElemText(elem, L"KVE_COMMUTREC_LTD", 1);
                                           double v = 0;
                                           if (trip == L"Тепловой" || trip == L"Пл.вставка") {
                                             if (GetElemReal(elem, L"KVE_COMMUTREC_LTD", 40, v))
                                               SetElemReal(elem, L"KVE_COMMUTREC", 40, v);
                                           } else if (trip == L"Электронный") {
                                             if (GetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 44, v))
                                               SetElemReal(elem, L"KVE_COMMUTREC", 40, v);
                                           }
                                         }}};

}  // namespace

void UpgradeBelow23(UpgradeRun&) { RunElemPasses(kBelow23); }
std::span<const UpgradeElemPass> PassesBelow23() { return kBelow23; }

void UpgradeBelow25(UpgradeRun&) { ModIntInRootDic(L"KV_SCHEME_PREF", 69, 1); }

namespace {

// The scheme and supporting elements, as one filter.
constexpr UpgradeElemPass kBelow26[] = {
    {true, 3, {.purpose = L"Схемный элемент,Обеспечивающий элемент"}, [](const ads_name elem) {
       double v = 0;
       if (GetElemReal(elem, L"KVE_CONSTRUCTION", 50, v)) SetElemReal(elem, L"KVE_CONSTRUCTION", 39, v);
     }}};

}  // namespace

void UpgradeBelow26(UpgradeRun&) { RunElemPasses(kBelow26); }
std::span<const UpgradeElemPass> PassesBelow26() { return kBelow26; }

namespace {

constexpr UpgradeElemPass kBelow109[] = {{true, 3, {}, [](const ads_name elem) {
                                            CElemRecordEdit what(IdFromEName(elem), kWhat);
                                            CString table;
                                            if (!what.GetString(307, table)) return;
                                            const CString prefixed = WithBasePrefix(table);
                                            if (prefixed != table) what.SetString(307, prefixed);
                                          }}};

}  // namespace

void UpgradeBelow109(UpgradeRun&) { RunElemPasses(kBelow109); }
std::span<const UpgradeElemPass> PassesBelow109() { return kBelow109; }

namespace {

constexpr UpgradeElemPass kBelow28[] = {
    {true, 0, {.kind = L"Коммутатор"}, [](const ads_name elem) {
       constexpr const wchar_t* kInst = L"KVE_COMMUTREC_INST";
       const int means[][3] = {{45, 43, 44}, {46, 53, 54}, {47, 59, 140}};
       for (const auto& m : means) {
         double a = 0, b = 0;
         if (!GetElemReal(elem, kInst, m[1], a) || !GetElemReal(elem, kInst, m[2], b)) continue;
         SetElemReal(elem, kInst, m[0], IsSet(a) && IsSet(b) ? (a + b) / 2.0 : kUnsetValue);
       }
     }}};

}  // namespace

void UpgradeBelow28(UpgradeRun&) { RunElemPasses(kBelow28); }
std::span<const UpgradeElemPass> PassesBelow28() { return kBelow28; }

namespace {

constexpr UpgradeElemPass kBelow29[] = {
    {true, 0, {.kind = L"Коммутатор"}, [](const ads_name elem) { SetElemInt(elem, L"KVE_COMMUTREC_LTD", 61, 1); }}};

}  // namespace

void UpgradeBelow29(UpgradeRun&) { RunElemPasses(kBelow29); }
std::span<const UpgradeElemPass> PassesBelow29() { return kBelow29; }

namespace {

constexpr UpgradeElemPass kBelow30[] = {{true, 0, {.purpose = kScheme, .group = kScheme}, [](const ads_name elem) {
                                           for (const wchar_t* rec : {L"KVE_POLUSP", L"KVE_POLUSN", L"KVE_POLUSG"})
                                             if (const wchar_t* name = OldRecordName(elem, rec))
                                               SetElemInt(elem, name, 60, 1);
                                         }}};

}  // namespace

void UpgradeBelow30(UpgradeRun&) { RunElemPasses(kBelow30); }
std::span<const UpgradeElemPass> PassesBelow30() { return kBelow30; }

namespace {

constexpr UpgradeElemPass kBelow31[] = {{true, 0, {}, [](const ads_name elem) {
                                           if (ElemText(elem, kWhat, 4) == L"ЛЭП" &&
                                               ElemText(elem, kWhat, 6) == L"Кабель  компъютерный")
                                             SetElemInt(elem, kCond, 77, 1);
                                         }}};

}  // namespace

void UpgradeBelow31(UpgradeRun&) { RunElemPasses(kBelow31); }
std::span<const UpgradeElemPass> PassesBelow31() { return kBelow31; }

namespace {

constexpr UpgradeElemPass kBelow33[] = {{true, 0, {.kind = L"Электроприемник"}, [](const ads_name elem) {
                                           SetElemReal(elem, kCond, 141, 1.0);
                                           double v = 0;
                                           if (!GetElemReal(elem, kCond, 51, v)) return;
                                           SetElemReal(elem, kCond, 142, IsSet(v) ? v : kUnsetValue);
                                           SetElemReal(elem, kCond, 143, IsSet(v) ? v : kUnsetValue);
                                         }}};

}  // namespace

void UpgradeBelow33(UpgradeRun&) { RunElemPasses(kBelow33); }
std::span<const UpgradeElemPass> PassesBelow33() { return kBelow33; }

namespace {

constexpr UpgradeElemPass kBelow34[] = {{true, 3, {.purpose = kScheme}, [](const ads_name elem) {
                                           // Both values are of KVE_DRAW1, the kind read between them.
                                           CElemRecordWrite draw1(IdFromEName(elem), L"KVE_DRAW1");
                                           draw1.SetString(304, L"000000000000000");
                                           if (ElemText(elem, kWhat, 4) == L"ЛЭП") draw1.SetInt(174, 5);
                                         }}};

}  // namespace

void UpgradeBelow34(UpgradeRun&) { RunElemPasses(kBelow34); }
std::span<const UpgradeElemPass> PassesBelow34() { return kBelow34; }

namespace {

constexpr UpgradeElemPass kBelow35[] = {{true, 0, {.purpose = kScheme}, [](const ads_name elem) {
                                           const bool device =
                                               ElemText(elem, kWhat, 4) == L"Устройство распределения и управления";
                                           if (device) MoveDistribDevData(elem);
                                           bool found = false;
                                           const bool calculated = HasCalculation(elem, found);
                                           if (device) {
                                             if (found) SetElemInt(elem, kCond, 78, calculated ? 1 : 0);
                                             return;
                                           }
                                           CElemRecordWrite cond(IdFromEName(elem), kCond);
                                           if (found) cond.SetInt(78, calculated ? 1 : 0);
                                           cond.SetReal(148, -1.0);
                                           cond.SetReal(149, -1.0);
                                           cond.SetInt(79, 0);
                                           for (int code = 305; code <= 309; ++code) cond.SetString(code, L"");
                                         }}};

}  // namespace

void UpgradeBelow35(UpgradeRun&) { RunElemPasses(kBelow35); }
std::span<const UpgradeElemPass> PassesBelow35() { return kBelow35; }
