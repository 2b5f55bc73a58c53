// The record steps of UpdateDrawing2 below data versions 103 to 152 that concern no element marking:
// identity words, insert-default records and their saved-element marker, settings values, leaders' values,
// converters' first outputs and the records of rooms, zones and connections.
#include <span>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kScheme = L"Схемный элемент";
constexpr const wchar_t* kDistrib = L"Устройство распределения и управления";
constexpr const wchar_t* kSwitching = L"Аппарат защиты и управления";
constexpr const wchar_t* kConnection = L"Соединение";
constexpr const wchar_t* kReceiver = L"Электроприемник";
constexpr const wchar_t* kSource = L"Источник питания";
constexpr const wchar_t* kConverter = L"Преобразователь";
constexpr const wchar_t* kMounting = L"Монтажное изделие";
constexpr const wchar_t* kSupport = L"Кабеленесущее изделие";
constexpr const wchar_t* kSupporting = L"Обеспечивающий элемент";

// ---- step 25: distribution devices ----

struct DistribWords {
  const wchar_t* type;  // code 6 read
  const wchar_t* c1;    // null: not written
  const wchar_t* c2;
  const wchar_t* c4;
  const wchar_t* c6;
};
constexpr DistribWords kDistribWords[] = {
    {L"Панель РУ", nullptr, kDistrib, L"Комплектующая секция РУ", L"Панель распределительная"},
    {L"Щит распределительный", nullptr, kDistrib, L"Комплектное устройство ввода и распределения",
     L"Щит(пункт/ящик) вводно-распределительный"},
    {L"Ящик", nullptr, kDistrib, L"Комплектное устройство ввода и распределения",
     L"Щит(пункт/ящик) вводно-распределительный"},
    {L"Коробка", nullptr, kDistrib, L"Комплектное устройство разветвления", L"Коробка распределительная"},
    {L"Корпус", kSupporting, kMounting, L"Компонент корпусного оборудования", L"Корпус щита"},
};

void RenameDistribDevice(const ads_name elem) {
  const CString type = ElemText(elem, kWhat, 6);
  for (const DistribWords& row : kDistribWords) {
    if (type != row.type) continue;
    if (row.c1) SetElemString(elem, kWhat, 1, row.c1);
    SetElemString(elem, kWhat, 2, row.c2);
    SetElemString(elem, kWhat, 4, row.c4);
    SetElemString(elem, kWhat, 6, row.c6);
    return;
  }
}

// ---- step 26: identity words of mounting parts, sockets, terminals and others ----

struct WhatWrite {
  int code;
  const wchar_t* text;
};

void WriteWords(const ads_name elem, std::initializer_list<WhatWrite> writes) {
  for (const WhatWrite& w : writes) SetElemString(elem, kWhat, w.code, w.text);
}

void RenameIdentityWords(const ads_name elem) {
  const CString kind = ElemText(elem, kWhat, 4), type = ElemText(elem, kWhat, 6), ref = ElemText(elem, kWhat, 308);
  if (type == L"Рамка" || type == L"Суппорт")
    WriteWords(elem, {{1, kSupporting}, {2, kMounting}, {3, L""}, {4, L"Компонент настенного ЭУ изделия"}});
  if (type == L"Механизм розетки силовой")
    WriteWords(elem, {{1, kScheme},
                      {2, kScheme},
                      {3, L"Промежуточный элемент"},
                      {4, L"Соединитель штепсельный"},
                      {6, L"Механизм розетки электропитания"}});
  if (type == L"Механизм розетки RJ45" || type == L"Механизм розетки RJ12" || type == L"Механизм розетки TV" ||
      type == L"Механизм розетки TV-SAT-FM")
    WriteWords(elem, {{1, kScheme}, {2, kScheme}, {3, L""}, {4, L"Соединитель штепсельный"}});
  if (type == L"Дополнительный схемный элемент") WriteWords(elem, {{2, kScheme}});
  if (type == L"Клемма")
    WriteWords(elem, {{1, kScheme},
                      {2, kScheme},
                      {4, L"Соединительное устройство"},
                      {6, L"Клемма щитовая"},
                      {308, L"Соединительные устройства"}});
  if (type == L"Шина неизолированная" && ElemText(elem, kWhat, 302) == L"АД31Т")
    SetElemString(elem, L"KVE_CONSTRUCTION", 2, L"Алюминиевый сплав АД31");
  if (kind == L"Кабельное изделие") {
    if (ref.Find(L"Линии электропередачи") >= 0)
      WriteWords(elem, {{8, L"КИ.ЛЭП"}});
    else
      WriteWords(elem, {{7, L"Кабели силовые с пластмассовой изоляцией"}, {8, L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ"}});
  }
  if (kind == L"Текст свойств элемента")
    WriteWords(elem, {{1, L"Персональный элемент отображения свойств"},
                      {2, L"Текст свойств"},
                      {4, L"Текст свойств"},
                      {6, L"Текст свойств"}});
  if (type == L"Труба") WriteWords(elem, {{2, kSupport}, {4, L"Труба"}, {6, L"Труба электротехническая"}});
  if (type == L"Лоток") WriteWords(elem, {{2, kSupport}, {4, L"Лоток"}, {6, L"Лоток комплектный"}});
  if (type == L"Короб") WriteWords(elem, {{2, kSupport}, {4, L"Короб"}, {6, L"Короб комплектный"}});
}

// ---- insert-default records ----

struct EntryKind {
  const wchar_t* entry;
  const wchar_t* group;
  const wchar_t* purpose;
};
constexpr EntryKind kEntryKinds[] = {
    {L"KV_SOURCE_INFORMATION", kSource, kScheme},
    {L"KV_CONVERTER_INFORMATION", kConverter, kScheme},
    {L"KV_DISTRIBDEV_INFORMATION", kDistrib, kScheme},
    {L"KV_CONNECTION_INFORMATION", kConnection, kScheme},
    {L"KV_RECEIVER_INFORMATION", kReceiver, kScheme},
    {L"KV_COMMUT_INFORMATION", kSwitching, kScheme},
    {L"KV_CABELSUPPORT_INFORMATION", kSupport, kSupporting},
    {L"KV_VARSCHEME_INFORMATION", kScheme, kScheme},
    {L"KV_WIRINGACCESSORE_INFORMATION", kMounting, kSupporting},
};

// The saved-element marker given to each entry that lacks it.
void AddSavedElemMarker(std::span<const wchar_t* const> entries) {
  resbuf* marker = ncutBuildList(1, L"KV_SAVEDELEM", 40, 0.0, 60, 1, 0);
  if (!marker) return;
  for (const wchar_t* entry : entries) {
    NcDbObjectId id;
    if (GetRootDicEntryId(entry, id) && !HasExtDicRec(id, L"KV_SAVEDELEM")) AddExtDicRec(id, L"KV_SAVEDELEM", marker);
  }
  FreeRb(marker);
}

// A real of a record copied to another place; nothing when it cannot be read.
void CopyReal(const ads_name elem, const wchar_t* fromRec, int fromCode, const wchar_t* toRec, int toCode) {
  double value = 0;
  if (GetElemReal(elem, fromRec, fromCode, value)) SetElemReal(elem, toRec, toCode, value);
}

void RaiseToOneTenth(const ads_name elem) {
  double value = 0;
  if (!GetElemReal(elem, kCondition, 40, value)) return;
  SetElemReal(elem, kCondition, 40, value < 0.1 ? 0.1 : value);
}

}  // namespace

namespace {

constexpr UpgradeElemPass kBelow103[] = {{true, 3, {.group = kDistrib}, RenameDistribDevice},
                                         {true, 3, {.group = L"Распределительное устройство"}, RenameDistribDevice}};
constexpr UpgradeElemPass kBelow105[] = {{true, 0, {}, RenameIdentityWords}};
constexpr UpgradeElemPass kBelow106[] = {{false, 1, {.group = kSwitching}, [](const ads_name elem) {
                                            NcDbObjectId recId;
                                            if (GetExtDicRecId(elem, L"KVE_COMMUTCONDITIONREC", recId))
                                              AppendZeroShorts(recId, 68, 75, true);
                                          }}};

}  // namespace

void UpgradeBelow103(UpgradeRun&) { RunElemPasses(kBelow103); }
std::span<const UpgradeElemPass> PassesBelow103() { return kBelow103; }

void UpgradeBelow105(UpgradeRun&) { RunElemPasses(kBelow105); }
std::span<const UpgradeElemPass> PassesBelow105() { return kBelow105; }

void UpgradeBelow106(UpgradeRun&) { RunElemPasses(kBelow106); }
std::span<const UpgradeElemPass> PassesBelow106() { return kBelow106; }

void UpgradeBelow112(UpgradeRun&) {
  for (const EntryKind& row : kEntryKinds) {
    NcDbObjectId id;
    CString group;
    if (!GetRootDicEntryId(row.entry, id) || !GetElemString(id, kWhat, 2, group) || group == row.group) continue;
    SetElemString(id, kWhat, 1, row.purpose);
    SetElemString(id, kWhat, 2, row.group);
  }
}

namespace {

constexpr UpgradeElemPass kBelow116[] = {{true, 0, {.group = kConnection}, [](const ads_name elem) {
                                            double value = 0;
                                            if (!GetElemReal(elem, L"KVE_CONSTRUCTION", 44, value)) return;
                                            SetElemReal(elem, L"KVE_CONSTRUCTION2", 39, value);
                                            SetElemReal(elem, L"KVE_CONSTRUCTION", 44, kUnsetValue);
                                          }}};

void SetSwitchingKind(const ads_name elem) { SetElemInt(elem, L"KVE_CONSTRUCTION", 66, 1); }

constexpr UpgradeElemPass kBelow118[] = {{true, 3, {.group = kSource}, [](const ads_name elem) {
                                            const CString type = ElemText(elem, kWhat, 6);
                                            if (type == L"Энергосистема")
                                              WriteWords(elem, {{4, L"Узел энергосистемы"}, {6, L"РУ ПС"}});
                                            if (type == L"Генератор") WriteWords(elem, {{6, L"Синхронный генератор"}});
                                          }}};
constexpr UpgradeElemPass kBelow119[] = {{true, 1, {.group = kDistrib}, SetSwitchingKind},
                                         {true, 1, {.group = kSwitching}, SetSwitchingKind}};
constexpr UpgradeElemPass kBelow120[] = {{true, 1, {.purpose = kScheme}, [](const ads_name elem) {
                                            CElemRecordWrite condition(IdFromEName(elem), kCondition);
                                            condition.SetReal(140, 0.5);
                                            condition.SetReal(144, 100.0);
                                            condition.SetInt(175, 0);
                                            condition.SetInt(177, 10);
                                          }}};
constexpr UpgradeElemPass kBelow121[] = {{true, 1, {.group = L"Помещение"}, [](const ads_name elem) {
                                            CElemRecordEdit draw1(IdFromEName(elem), L"KVE_DRAW1");
                                            int value = 0;
                                            const bool read = draw1.GetInt(62, value);
                                            draw1.SetInt(62, 0);
                                            if (read) draw1.SetInt(174, value);
                                          }}};
constexpr UpgradeElemPass kBelow122[] = {{true, 1, {.purpose = kScheme}, [](const ads_name elem) {
                                            CopyReal(elem, L"KVE_BELONG_CONNECT_CONDITION", 39, kCondition, 40);
                                            SetElemInt(elem, kCondition, 73, 1);
                                            RemoveExtDicRec(elem, L"KVE_BELONG_CONNECT_CONDITION");
                                            RemoveExtDicRec(elem, L"BELONG_CONNECT_CONDITION");
                                          }}};
constexpr UpgradeElemPass kBelow123[] = {{true, 1, {.purpose = kScheme, .group = kConnection}, [](const ads_name elem) {
                                            SetElemInt(elem, L"KVE_DOCUMENT", 60, 1);
                                          }}};

}  // namespace

void UpgradeBelow116(UpgradeRun&) { RunElemPasses(kBelow116); }
std::span<const UpgradeElemPass> PassesBelow116() { return kBelow116; }

void UpgradeBelow117(UpgradeRun&) {
  ModRealInRootDic(L"KV_SCHEME_PREF_SHORT", 40, 1.5);
  ModRealInRootDic(L"KV_SCHEME_PREF_SHORT", 41, 50.0);
  ModIntInRootDic(L"KV_SCHEME_PREF_SHORT", 61, 0);
}

void UpgradeBelow118(UpgradeRun&) { RunElemPasses(kBelow118); }
std::span<const UpgradeElemPass> PassesBelow118() { return kBelow118; }

void UpgradeBelow119(UpgradeRun&) { RunElemPasses(kBelow119); }
std::span<const UpgradeElemPass> PassesBelow119() { return kBelow119; }

void UpgradeBelow120(UpgradeRun&) { RunElemPasses(kBelow120); }
std::span<const UpgradeElemPass> PassesBelow120() { return kBelow120; }

void UpgradeBelow121(UpgradeRun&) { RunElemPasses(kBelow121); }
std::span<const UpgradeElemPass> PassesBelow121() { return kBelow121; }

void UpgradeBelow122(UpgradeRun&) { RunElemPasses(kBelow122); }
std::span<const UpgradeElemPass> PassesBelow122() { return kBelow122; }

void UpgradeBelow123(UpgradeRun&) { RunElemPasses(kBelow123); }
std::span<const UpgradeElemPass> PassesBelow123() { return kBelow123; }

void UpgradeBelow134(UpgradeRun&) { AddSavedElemMarker(std::span(kInsertDefaultEntries).first(9)); }

namespace {

// The groups of switching and distribution devices and cable supports, as one filter.
constexpr const wchar_t* kDeviceGroups =
    L"Аппарат защиты и управления,Устройство распределения и управления,Кабеленесущее изделие";
constexpr UpgradeElemPass kBelow126[] = {
    {true, 1, {.group = kDeviceGroups}, [](const ads_name elem) { SetElemReal(elem, kCondition, 39, 0.0); }}};
constexpr UpgradeElemPass kBelow128[] = {{true, 0, {.purpose = kScheme}, RaiseToOneTenth}};
constexpr UpgradeElemPass kBelow132[] = {{true, 0, {.purpose = kScheme, .group = kReceiver}, [](const ads_name elem) {
                                            SetElemInt(elem, kCondition, 61, 1);
                                          }}};
constexpr UpgradeElemPass kBelow133[] = {
    {true, 0, {.purpose = kScheme, .group = kReceiver, .role = L"Светильник"}, [](const ads_name elem) {
       SetElemString(elem, kWhat, 4, L"Устройство осветительное");
     }}};
constexpr UpgradeElemPass kBelow138[] = {{true, 0, {.purpose = kScheme}, [](const ads_name elem) {
                                            if (ElemText(elem, kWhat, 2) == L"Устройство защиты и управления")
                                              SetElemString(elem, kWhat, 2, kSwitching);
                                          }}};
constexpr UpgradeElemPass kBelow139[] = {{true, 0, {.purpose = kScheme, .group = kReceiver}, [](const ads_name elem) {
                                            CString kind;
                                            if (GetElemString(elem, L"KVE_ELECTRICAL_CHAR", 4, kind) && kind.IsEmpty())
                                              SetElemString(elem, L"KVE_ELECTRICAL_CHAR", 4, L"Активный и индуктивный");
                                          }}};
constexpr UpgradeElemPass kBelow143[] = {
    {true, 3, {}, [](const ads_name elem) { CreateDefaultElemRec(elem, L"KVE_BLOCK_POSITION_NUMS"); }}};
constexpr UpgradeElemPass kBelow145[] = {{true, 3, {}, [](const ads_name elem) {
                                            resbuf* chain = GetExtDicRecChain(elem, L"KVE_BLOCK_POSITION_NUMS");
                                            if (!chain) return;
                                            if (nrx::rbKind(chain->restype) == nrx::RbKind::Int16)
                                              chain->resval.rint = 0;
                                            SetExtDicRecChain(elem, chain, L"KVE_BLOCK_POSITION_NUMS");
                                            FreeRb(chain);
                                          }}};
void CopyRatedPower(const ads_name elem) { CopyReal(elem, L"KVE_ELECTRICAL_CHAR", 41, L"KVE_ELECTRICAL_CHAR", 59); }
constexpr UpgradeElemPass kBelow149[] = {{true, 0, {.purpose = kScheme, .group = kSource}, CopyRatedPower},
                                         {true, 0, {.purpose = kScheme, .group = kConverter}, CopyRatedPower}};

}  // namespace

void UpgradeBelow126(UpgradeRun&) { RunElemPasses(kBelow126); }
std::span<const UpgradeElemPass> PassesBelow126() { return kBelow126; }

namespace {

constexpr UpgradeElemPass kBelow127[] = {{true, 0, {.group = L"Выноска"}, [](const ads_name elem) {
                                            if (g_UpgradeServices.raiseLeaderValue)
                                              g_UpgradeServices.raiseLeaderValue(elem, 1.0);
                                          }}};

}  // namespace

void UpgradeBelow127(UpgradeRun&) { RunElemPasses(kBelow127); }
std::span<const UpgradeElemPass> PassesBelow127() { return kBelow127; }

void UpgradeBelow128(UpgradeRun&) { RunElemPasses(kBelow128); }
std::span<const UpgradeElemPass> PassesBelow128() { return kBelow128; }

void UpgradeBelow130(UpgradeRun&) { RunElemPasses(kBelow128); }
std::span<const UpgradeElemPass> PassesBelow130() { return kBelow128; }

void UpgradeBelow131(UpgradeRun&) { ModIntInRootDic(L"KV_SCHEME_PREF", 272, 1); }

void UpgradeBelow132(UpgradeRun&) { RunElemPasses(kBelow132); }
std::span<const UpgradeElemPass> PassesBelow132() { return kBelow132; }

void UpgradeBelow133(UpgradeRun&) { RunElemPasses(kBelow133); }
std::span<const UpgradeElemPass> PassesBelow133() { return kBelow133; }

namespace {

constexpr UpgradeElemPass kBelow135[] = {{true, 0, {.purpose = kScheme, .group = kConverter}, [](const ads_name elem) {
                                            // A converter without outputs has no first output to name; its
                                            // winding kind is still set.
                                            if (g_UpgradeServices.nameFirstOutput)
                                              g_UpgradeServices.nameFirstOutput(elem, L"обм.НН");
                                            SetElemInt(elem, kCondition, 79, 4);
                                          }}};

}  // namespace

void UpgradeBelow135(UpgradeRun&) { RunElemPasses(kBelow135); }
std::span<const UpgradeElemPass> PassesBelow135() { return kBelow135; }

void UpgradeBelow136(UpgradeRun&) { AddSavedElemMarker(std::span(kInsertDefaultEntries).first(1)); }

void UpgradeBelow138(UpgradeRun&) { RunElemPasses(kBelow138); }
std::span<const UpgradeElemPass> PassesBelow138() { return kBelow138; }

void UpgradeBelow139(UpgradeRun&) { RunElemPasses(kBelow139); }
std::span<const UpgradeElemPass> PassesBelow139() { return kBelow139; }

void UpgradeBelow140(UpgradeRun&) { ModRealInRootDic(L"KV_SCHEME_PREF", 39, 200.0); }

void UpgradeBelow141(UpgradeRun&) { AddSavedElemMarker(std::span(kInsertDefaultEntries).first(1)); }

void UpgradeBelow143(UpgradeRun&) { RunElemPasses(kBelow143); }
std::span<const UpgradeElemPass> PassesBelow143() { return kBelow143; }

void UpgradeBelow145(UpgradeRun&) { RunElemPasses(kBelow145); }
std::span<const UpgradeElemPass> PassesBelow145() { return kBelow145; }

namespace {

// The room height and reflection of the lighting settings, read as the step starts.
struct ZoneLightSettings {
  double height = 0, reflection = 0;
  bool hasHeight = false, hasReflection = false;
  ZoneLightSettings() {
    hasHeight = GetRealFromRootDic(L"KV_LIGHT_PREF", 45, height);
    hasReflection = GetRealFromRootDic(L"KV_LIGHT_PREF", 46, reflection);
  }
  void WriteTo(const ads_name elem) const {
    if (hasHeight) SetElemReal(elem, kCondition, 48, height);
    if (hasReflection) SetElemReal(elem, kCondition, 49, reflection);
  }
};

constexpr UpgradeElemPass kBelow147[] = {
    {true, 3, {.group = L"Расчетная зона освещения"}, nullptr, [](const UpgradeRun&) {
       return UpgradeElemPass::Work([settings = ZoneLightSettings()](const ads_name elem) { settings.WriteTo(elem); });
     }}};

}  // namespace

void UpgradeBelow147(UpgradeRun&) { RunElemPasses(kBelow147); }
std::span<const UpgradeElemPass> PassesBelow147() { return kBelow147; }

void UpgradeBelow149(UpgradeRun&) { RunElemPasses(kBelow149); }
std::span<const UpgradeElemPass> PassesBelow149() { return kBelow149; }

void UpgradeBelow151(UpgradeRun&) { ModStringInRootDic(L"KV_SPEC_CONDITION", 1, L". "); }
