// The upgrade steps below data versions 39 to 54: label markers, the layer-group names of the scheme
// settings, marking flag strings, the active power source, connection label settings and identity words.
#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeStepTools.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kDraw1 = L"KVE_DRAW1";
constexpr const wchar_t* kScheme = L"KV_SCHEME_PREF";

// A label place of early versions kept its hundreds in a marking code: v / 100 taken down, and whether v
// had a rest beside them.
struct Hundreds {
  int q = 0;
  bool rest = false;
};
bool ReadHundreds(const CElemRecordEdit& draw1, int code, Hundreds& h) {
  int v = 0;
  if (!draw1.GetInt(code, v)) return false;
  h.q = static_cast<int>(std::floor(v / 100.0));
  h.rest = v > 100 * h.q;
  return true;
}

// One of the three flag strings that early versions left empty: its form chosen by the hundreds of a
// marking code. A group the step does not name gets the form without the flag, never one left from
// another element.
void FillEmptyFlags(CElemRecordEdit& draw1, int code, const CString& group, const wchar_t* flagged,
                    const wchar_t* plain) {
  CString flags;
  if (!draw1.GetString(code, flags)) return;
  const int length = static_cast<int>(std::wcslen(plain));
  if (!flags.IsEmpty()) {
    if (flags.GetLength() < length) draw1.SetString(code, PadFlags(flags, length, length));
    return;
  }
  const bool connection = group == L"Соединение";
  const bool deviceOrReceiver = group == L"Устройство распределения и управления" || group == L"Электроприемник";
  bool flag = false;
  Hundreds h;
  if (code == 305 && connection && ReadHundreds(draw1, 67, h)) {
    flag = h.rest;
  } else if (code == 306 && deviceOrReceiver && ReadHundreds(draw1, 67, h)) {
    flag = h.rest;
    draw1.SetInt(67, h.q);
  } else if (code == 307) {
    if (connection && ReadHundreds(draw1, 62, h)) {
      flag = h.rest;
      draw1.SetInt(62, h.q);
    }
    if ((deviceOrReceiver || group == L"Схемный элемент") && ReadHundreds(draw1, 66, h)) {
      flag = h.rest;
      draw1.SetInt(66, h.q);
    }
  }
  draw1.SetString(code, flag ? flagged : plain);
}

void PadFlagsOf(CElemRecordEdit& draw1, int code, int from, int length) {
  CString flags;
  // A string long enough already is left as it is, with no copy made.
  if (!draw1.GetString(code, flags) || flags.GetLength() >= from || flags.GetLength() >= length) return;
  draw1.SetString(code, PadFlags(flags, from, length));
}

void SetWords(const ads_name elem, std::initializer_list<int> codes, const wchar_t* word) {
  for (int code : codes) SetElemString(elem, kWhat, code, word);
}

bool IsOneOf(const CString& text, std::initializer_list<const wchar_t*> words) {
  for (const wchar_t* w : words)
    if (text == w) return true;
  return false;
}

constexpr const wchar_t* kChartKinds[] = {
    L"Начало к-т время-токовой зоны", L"Ось тока время-токовой зоны", L"Ось времени время-токовой зоны",
    L"Точка время-токовой зоны",      L"Кривая время-токовой зоны",  L"Сетка время-токовой зоны",
    L"Линия сетки время-токовой зоны"};
constexpr const wchar_t* kChartGridLabel = L"Маркировка линии сетки время-токовой зоны";

// The identity words of chart parts, rooms, leaders, lighting texts, capture elements, sheets and current
// transformers, by the words the element had when the step began.
void RenameKindWords(const ads_name elem, const CString& w1, const CString& w2, const CString& w4) {
  if (w1 == L"Элемент графиков") {
    bool chart = false;
    for (const wchar_t* kind : kChartKinds)
      if (w4 == kind) {
        SetWords(elem, {2}, kind);
        chart = true;
      }
    if (w4 == kChartGridLabel) {
      SetWords(elem, {1}, L"Персональный элемент отображения свойств");
      SetWords(elem, {2}, kChartGridLabel);
      chart = true;
    }
    if (chart) SetWords(elem, {6}, w4);
  }
  if (w4 == L"Помещение") {
    if (GetObjKind(elem) == 0) SetWords(elem, {2, 4, 6}, L"Расчетная зона освещения");
    else SetWords(elem, {2, 6}, L"Помещение");
  }
  const struct {
    const wchar_t* kind;
    const wchar_t* word;
  } groups[] = {{L"Выноска", L"Выноска"}, {L"Элемент захвата", L"Элемент захвата"}, {L"Лист", L"Лист"}};
  for (const auto& g : groups)
    if (w4 == g.kind) {
      SetWords(elem, {1}, L"Групповой элемент отображения свойств");
      SetWords(elem, {2, 6}, g.word);
    }
  if (w4 == L"Текст освещённости" || w2 == L"ОСВЕЩЁННОСТЬ") {
    SetWords(elem, {1}, L"Персональный элемент отображения свойств");
    SetWords(elem, {2, 4, 6}, L"Текст расчета освещённости");
    CString text;
    if (GetElemString(elem, L"KVE_DRAW", 1, text) && text.IsEmpty()) SetElemString(elem, L"KVE_DRAW", 1, L"1");
  }
  if (w4 == L"Измерительный трансформатор") {
    SetWords(elem, {1, 2}, L"Схемный элемент");
    SetWords(elem, {6}, L"Измерительный трансформатор тока");
  }
}

// The catalogue database of the element's group (no extension yet at this version); a later test wins.
void SetDatabaseName(const ads_name elem, const CString& w2, const CString& w4, const CString& w6) {
  const wchar_t* base = nullptr;
  if (w4 == L"Источник питания") base = L"Источники";
  if (w2 == L"Преобразователь") base = L"Преобразователи";
  if (w2 == L"Аппарат защиты и управления") base = L"Коммутаторы";
  if (w2 == L"Устройство распределения и управления") base = L"Распределительные устройства";
  if (w2 == L"Электроприемник") base = L"Электроприемники";
  if (w6 == L"Светильник") base = L"Светильники";
  if (base) SetElemString(elem, kWhat, 308, base);
}

// Wiring devices get the pole records of their two ends and the net records of their inputs.
void AddWiringDevicePoles(const ads_name elem) {
  for (int side : {0, 1})
    for (int letter : {kPolusA, kPolusN, kPolusG}) CreatePolusRec(elem, side, 1, letter);
  for (int number : {0, 1}) CreateNetRecs(elem, NetRecName(0, number));
}

void UpgradeIdentity(const ads_name elem) {
  CString words[4];
  CElemRecordRead(IdFromEName(elem), kWhat).GetStrings({1, 2, 4, 6}, words);
  const CString &w1 = words[0], &w2 = words[1], &w4 = words[2], &w6 = words[3];
  {
    CElemRecordWrite construction(IdFromEName(elem), L"KVE_CONSTRUCTION");
    construction.SetReal(44, kUnsetValue);
    construction.SetReal(45, kUnsetValue);
  }
  if (IsOneOf(w6, {L"Выключатель электроустановочный", L"Розетка электропитания", L"Коробка распределительная"}))
    AddWiringDevicePoles(elem);
  RenameKindWords(elem, w1, w2, w4);
  SetDatabaseName(elem, w2, w4, w6);
  if (w2 == L"Соединение") {
    CString table;
    if (GetElemString(elem, kWhat, 307, table)) {
      if (table == L"ЛЭП") SetElemString(elem, kWhat, 307, L"БД ЛЭП");
      else if (table == L"Кабели силовые стационарные  Кольчугино" || table == L"Кабели силовые Кольчугино")
        SetElemString(elem, kWhat, 307, L"БД Кабели силовые Кольчугино");
    }
  }
  const CString designation = LuminaireDesignation(ElemText(elem, kWhat, 302), w6);
  if (!designation.IsEmpty()) SetElemString(elem, kWhat, 8, designation);
}

}  // namespace

CString PadFlags(const CString& flags, int from, int length) {
  if (flags.GetLength() >= from || flags.GetLength() >= length) return flags;
  // The zeros are added in one piece.
  return flags + CString(L'0', length - flags.GetLength());
}

CString LuminaireDesignation(const CString& photometry, const CString& type) {
  if (photometry.Find(L"IES") >= 0 || photometry.Find(L"ies") >= 0) return L"КИ.СВЕТИЛЬНИК.IES";
  if (photometry.Find(L"LDT") >= 0 || photometry.Find(L"ldt") >= 0) return L"КИ.СВЕТИЛЬНИК.LDT";
  if (type == L"Светильник") return L"КИ.СВЕТИЛЬНИК";
  return L"";
}

namespace {

constexpr UpgradeElemPass kBelow39[] = {
    {true, 1, {}, [](const ads_name elem) {
       for (const wchar_t* rec : {L"KVE_CONDITION", L"KVE_POLUSA", L"KVE_POLUSB", L"KVE_POLUSC", L"KVE_POLUSP",
                                  L"KVE_POLUSN", L"KVE_POLUSG", L"KVE_CONSTRUCTION", L"KVE_BELONG", L"KVE_DOCUMENT"})
         if (OldRecordName(elem, rec)) {
           SetElemString(elem, kWhat, 9, L"");
           return;
         }
     }}};

}  // namespace

void UpgradeBelow39(UpgradeRun&) { RunElemPasses(kBelow39); }
std::span<const UpgradeElemPass> PassesBelow39() { return kBelow39; }

namespace {

constexpr UpgradeElemPass kBelow42[] = {{true, 0, {}, [](const ads_name elem) {
                                           int v = 0;
                                           if (GetElemInt(elem, L"KVE_DOCUMENT", 60, v) && v == 2)
                                             SetElemInt(elem, L"KVE_DOCUMENT", 60, 1);
                                         }}};

}  // namespace

void UpgradeBelow42(UpgradeRun&) { RunElemPasses(kBelow42); }
std::span<const UpgradeElemPass> PassesBelow42() { return kBelow42; }

void UpgradeBelow43(UpgradeRun&) {
  const wchar_t* names[] = {L"Элементы", L"Маркировка", L"Справочные записи", L"Габариты", L"Расстояния", L"Ярлыки"};
  for (int i = 0; i < 6; ++i) ModStringInRootDic(kScheme, 301 + i, names[i]);
}

namespace {

constexpr UpgradeElemPass kBelow44[] = {{true, 3, {.purpose = L"Схемный элемент"}, [](const ads_name elem) {
                                           SetElemInt(elem, L"KVE_DRAW", 170, 1);
                                           // Every value below is of KVE_DRAW1 but the group.
                                           CElemRecordEdit draw1(IdFromEName(elem), kDraw1);
                                           PadFlagsOf(draw1, 303, 15, 15);
                                           PadFlagsOf(draw1, 304, 15, 15);
                                           const CString group = ElemText(elem, kWhat, 2);
                                           FillEmptyFlags(draw1, 305, group, L"000001000000000", L"000000000000000");
                                           FillEmptyFlags(draw1, 306, group, L"000100000000000", L"000000000000000");
                                           FillEmptyFlags(draw1, 307, group, L"0000000100000000000",
                                                          L"0000000000000000000");
                                           PadFlagsOf(draw1, 308, 25, 25);
                                           PadFlagsOf(draw1, 309, 25, 90);
                                         }}};

}  // namespace

void UpgradeBelow44(UpgradeRun&) { RunElemPasses(kBelow44); }
std::span<const UpgradeElemPass> PassesBelow44() { return kBelow44; }

void UpgradeBelow45(UpgradeRun& run) {
  ModIntInRootDic(kScheme, 177, 1);
  resbuf* sources = StepElems(run, true, 0, {.role = L"Источник питания"});
  for (const resbuf* rb = sources; rb; rb = rb->rbnext) {
    int active = 0;
    if (rb->restype != RTENAME || !GetElemInt(rb->resval.rlname, L"KVE_CONDITION", 170, active) || active < 1)
      continue;
    ModStringInRootDic(kScheme, 307, ncdbHostApplicationServices()->workingDatabase()->originalFileName());
    wchar_t handle[17];
    GetHandleText(rb->resval.rlname, handle);
    ModStringInRootDic(kScheme, 308, handle);
    break;
  }
  FreeRb(sources);
}

namespace {

constexpr UpgradeElemPass kBelow47[] = {
    {true, 3, {}, [](const ads_name elem) { SetElemString(elem, kDraw1, 303, L"LBH000000000000"); }}};

}  // namespace

void UpgradeBelow47(UpgradeRun&) { RunElemPasses(kBelow47); }
std::span<const UpgradeElemPass> PassesBelow47() { return kBelow47; }

namespace {

// The connection label settings of the drawing, read as the step starts.
struct ConnectLabelSettings {
  // Label codes and the settings codes they take: 49 and 50 take 42 and 41 crosswise.
  static constexpr int kReals[][2] = {{47, 39}, {48, 40}, {49, 42}, {50, 41}, {51, 43}};
  int mode = 0;
  bool hasMode = false;
  double values[5] = {};
  bool has[5] = {};
  ConnectLabelSettings() {
    hasMode = GetIntFromRootDic(L"KV_CONNECT_PREF", 60, mode);
    for (int i = 0; i < 5; ++i) has[i] = GetRealFromRootDic(L"KV_CONNECT_PREF", kReals[i][1], values[i]);
  }
  void WriteTo(const ads_name label) const {
    if (hasMode) SetElemInt(label, L"KVE_DRAW", 170, mode);
    for (int i = 0; i < 5; ++i)
      if (has[i]) SetElemReal(label, L"KVE_DRAW", kReals[i][0], values[i]);
  }
};

constexpr UpgradeElemPass kBelow49[] = {
    {true, 2, {.group = L"Соединение"}, nullptr, [](const UpgradeRun&) {
       return UpgradeElemPass::Work(
           [settings = ConnectLabelSettings()](const ads_name label) { settings.WriteTo(label); });
     }}};

constexpr UpgradeElemPass kBelow54[] = {{true, 3, {}, UpgradeIdentity}};

}  // namespace

void UpgradeBelow49(UpgradeRun&) { RunElemPasses(kBelow49); }
std::span<const UpgradeElemPass> PassesBelow49() { return kBelow49; }

void UpgradeBelow54(UpgradeRun&) { RunElemPasses(kBelow54); }
std::span<const UpgradeElemPass> PassesBelow54() { return kBelow54; }
