// The upgrade steps below data versions 1 to 20.
#include <charconv>
#include <iterator>
#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";

// The value of a code, when the element has it.
bool Real(const ads_name e, const wchar_t* rec, int code, double& v) { return GetElemReal(e, rec, code, v); }
bool Int(const ads_name e, const wchar_t* rec, int code, int& v) { return GetElemInt(e, rec, code, v); }

// The lists the step below 1 asks for, found in one walk of the drawing while nothing changes it.
constexpr ElemFilterTexts kLeaderGroup{.group = L"ВЫНОСКА"};
constexpr ElemFilterTexts kLeaderKind{.kind = L"Выноска"};

// An element list of the working drawing, from the batch when there is one.
resbuf* StepElems(CElemListBatch* batch, bool embedded, const ElemFilterTexts& filter) {
  return batch ? GetElemList(batch, batch->Database(), embedded, filter) : StepElems(embedded, 0, filter);
}

// Label links of early versions: an element whose KVE_DRAW 338 names a label entity ("ЭТИКЕТКА") is linked
// to it again, with object snaps off.
void RelinkLabelEntities(CElemListBatch& batch) {
  ForEachElem(StepElems(&batch, true, {}), [](const ads_name elem) {
    ads_name ref;
    if (!GetElemEName(elem, L"KVE_DRAW", 338, ref) || !IsValidEName(ref) || IsEqualEName(ref, elem)) return;
    if (ElemText(ref, kWhat, 2) != L"ЭТИКЕТКА" || ElemText(elem, kWhat, 4).IsEmpty()) return;
    if (!g_UpgradeServices.restoreElemLinks) return;
    short saved = 0;
    SaveOsmode(saved);
    ads_name source, copy;
    ads_name_set(elem, source);
    ads_name_set(elem, copy);
    g_UpgradeServices.restoreElemLinks(source, copy, ref);
    RestoreOsmode(saved);
  });
}

// An old busbar's pole data of the earliest format ("POLUSF", or the first of "POLUSP", "POLUSN",
// "POLUSG") moved into its construction record.
void UpgradeOldBusbar(const ads_name elem) {
  constexpr const wchar_t* kCons = L"KVE_CONSTRUCTION";
  SetElemString(elem, kCons, 1, L"прямоугольная");
  if (const wchar_t* polusF = OldRecordName(elem, L"KVE_POLUSF")) {
    CString text;
    int n = 0;
    if (GetElemString(elem, polusF, 3, text)) SetElemString(elem, kWhat, 302, text);
    if (GetElemString(elem, polusF, 4, text)) SetElemString(elem, kCons, 2, text);
    if (Int(elem, polusF, 60, n)) SetElemInt(elem, kCons, 66, n);
    SetElemReal(elem, kCons, 42, kUnsetValue);
    SetElemReal(elem, kCons, 43, kUnsetValue);
    const CString size = ElemText(elem, polusF, 6);
    if (size.IsEmpty()) {
      SetElemReal(elem, kCons, 40, kUnsetValue);
      SetElemReal(elem, kCons, 41, kUnsetValue);
    } else {
      const BusbarSize read = ReadBusbarSize(size);
      SetElemReal(elem, kCons, 40, read.width);
      SetElemReal(elem, kCons, 41, read.thickness);
      SetElemString(elem, kCons, 1, size);
    }
  } else {
    for (const wchar_t* name : {L"KVE_POLUSP", L"KVE_POLUSN", L"KVE_POLUSG"}) {
      const wchar_t* rec = OldRecordName(elem, name);
      if (!rec) continue;
      CString text;
      if (GetElemString(elem, rec, 3, text)) SetElemString(elem, kWhat, 302, text);
      if (GetElemString(elem, rec, 4, text)) SetElemString(elem, kCons, 2, text);
      break;
    }
  }
  double r = 0;
  if (Real(elem, kCons, 50, r) && r == 0.0) SetElemReal(elem, kCons, 50, 0.5);
  int type = 0;
  if (Int(elem, L"KVE_DRAW", 61, type) && (type == 0 || type == 1)) SetElemInt(elem, L"KVE_DRAW", 61, type == 0 ? 1 : 9);
}

// The upper-case part names of the early time-current charts.
struct ChartPart {
  const wchar_t* old;
  const wchar_t* kind;
};
constexpr ChartPart kChartParts[] = {
    {L"ТОЧКА_НАЧАЛА_КООРДИНАТ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Начало к-т время-токовой зоны"},
    {L"ТОЧКА_ОСИ_ТОКА_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Ось тока время-токовой зоны"},
    {L"ТОЧКА_ОСИ_ВРЕМЕНИ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Ось времени время-токовой зоны"},
    {L"ТОЧКА_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Точка время-токовой зоны"},
    {L"КРИВАЯ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Кривая время-токовой зоны"},
    {L"СЕТКА_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"Сетка время-токовой зоны"},
};

void UpgradeBusbarsChartsInteriors(CElemListBatch& batch) {
  ForEachElem(StepElems(&batch, true, {}), [](const ads_name elem) {
    const CString group = ElemText(elem, kWhat, 2);
    if (ElemText(elem, kWhat, 6) == L"Шина неизолированная") UpgradeOldBusbar(elem);
    for (const ChartPart& part : kChartParts) {
      if (group != part.old) continue;
      SetElemString(elem, kWhat, 1, L"Элемент графиков");
      SetElemString(elem, kWhat, 2, L"Элемент графиков");
      SetElemString(elem, kWhat, 4, part.kind);
    }
    if (group == L"ИНТЕРЬЕР") {
      SetElemString(elem, kWhat, 4, L"Интерьер");
      SetElemString(elem, kWhat, 2, L"");
    }
  });
}

// Leader objects of an old class become elements. Their element marker is added at version 0 without a
// message (the default records have none for it).
void UpgradeOldLeaderObjects() {
  resbuf* filter = ncutBuildList(RTDXF0, L"ZT_LEPLIDER", 0);
  ads_name ss;
  const int found = ncedSSGet(L"X", nullptr, nullptr, filter, ss);
  ncutRelRb(filter);
  if (found != RTNORM) return;
  std::int32_t n = 0;
  ncedSSLength(ss, &n);
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name leader;
    if (ncedSSName(ss, i, leader) != RTNORM || HasExtDic(leader)) continue;
    CreateDefaultElemRec(leader, kWhat);
    if (!HasExtDicRec(leader, kWhat)) continue;
    SetElemString(leader, kWhat, 1, L"Вспомогательный элемент");
    SetElemString(leader, kWhat, 4, L"Выноска");
    CreateDefaultElemRec(leader, L"KVE_DRAW");
    if (!HasExtDicRec(leader, L"KV_UPDATE")) {
      resbuf* marker = BuildUpdateChain(0);
      AddExtDicRec(leader, L"KV_UPDATE", marker);
      ncutRelRb(marker);
    }
  }
  ncedSSFree(ss);
}

// An old leader's group word becomes its kind.
void SetLeaderKindWord(const ads_name elem) {
  SetElemString(elem, kWhat, 4, L"Выноска");
  SetElemString(elem, kWhat, 2, L"");
}

void OldLeaderGroupWord(CElemListBatch& batch) {
  ForEachElem(StepElems(&batch, false, kLeaderGroup), SetLeaderKindWord);
}

// The first leader's element marker stands for the drawing's version.
void LeaderVersion(UpgradeRun& run, CElemListBatch& batch) {
  resbuf* leaders = StepElems(&batch, false, kLeaderKind);
  int v = 0;
  if (leaders && leaders->restype == RTENAME && GetIntFromExtDic(leaders->resval.rlname, L"KV_UPDATE", 60, v))
    run.version = v;
  FreeRb(leaders);
}

}  // namespace

BusbarSize ReadBusbarSize(const CString& size) {
  // Old size texts were typed with the Cyrillic "х" as often as with the Latin one.
  int x = size.Find(L'x');
  const int cyrillic = size.Find(L'\u0445');
  if (x < 0 || (cyrillic >= 0 && cyrillic < x)) x = cyrillic;
  return {LeadingNumber(size.Left(x + 1)), LeadingNumber(size.Mid(x + 1))};
}

double LeadingNumber(const wchar_t* text) {
  std::string ascii;
  for (const wchar_t* p = text; p && *p && *p < 128; ++p) ascii += static_cast<char>(*p);
  double v = 0.0;
  const char* begin = ascii.c_str();
  if (*begin == '+') ++begin;
  if (std::from_chars(begin, ascii.c_str() + ascii.size(), v).ec != std::errc()) return 0.0;
  return v;
}

int RecodeLabelPlace(int a, int b) {
  switch (a) {
    case 0: return 4;
    case 1: return 0;
    case 2: return 1;
    case 6: return 2;
    case 7: return 3;
    default: break;
  }
  static constexpr int kByOld278[3][4] = {{5, 11, 11, 9}, {6, 12, 10, 8}, {7, 5, 9, 7}};
  if (a >= 3 && a <= 5 && b >= 0 && b <= 3) return kByOld278[a - 3][b];
  return 0;
}

void UpgradeBelow1(UpgradeRun& run) {
  {
    CElemListBatch batch(ncdbHostApplicationServices()->workingDatabase(),
                         {{true, {}}, {false, kLeaderGroup}, {false, kLeaderKind}});
    RelinkLabelEntities(batch);
    UpgradeBusbarsChartsInteriors(batch);
    UpgradeOldLeaderObjects();
    OldLeaderGroupWord(batch);
    LeaderVersion(run, batch);
  }
  RecaptureLeaderObjects(run);
}

namespace {

// The labels, then the elements.
constexpr UpgradeElemPass kBelow2[] = {
    {true, 2, {}, [](const ads_name label) {
       SetElemInt(label, L"KVE_DRAW", 61, 9);
       SetElemString(label, kWhat, 9, L"Ярлык");
       SetElemString(label, kWhat, 1, L"Схемный элемент");
       CompleteMarkingRecs(label);
     }},
    {true, 0, {}, [](const ads_name elem) {
       SetElemInt(elem, L"KVE_CONSTRUCTION", 71, 1);
       // Which of them the element holds, told with its dictionary opened once: a record made adds only itself.
       constexpr const wchar_t* kAsked[] = {L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CALC_SHORT_CHAR1", L"KVE_DOCUMENT",
                                            L"KVE_MARKING_ORDER", L"KVE_DRAW2"};
       bool has[std::size(kAsked)];
       {
         const CExtDicRecs recs(IdFromEName(elem));
         for (std::size_t i = 0; i < std::size(kAsked); ++i) has[i] = recs.Has(kAsked[i]);
       }
       if (!has[0]) CreateDefaultElemRec(elem, kAsked[0]);
       if (!has[1]) {
         CreateDefaultElemRec(elem, L"KVE_CALC_SHORT_CHAR1");
         CreateDefaultElemRec(elem, L"KVE_CALC_SHORT_CHAR2");
       }
       for (std::size_t i = 2; i < std::size(kAsked); ++i)
         if (!has[i]) CreateDefaultElemRec(elem, kAsked[i]);
     }}};

}  // namespace

void UpgradeBelow2(UpgradeRun&) { RunElemPasses(kBelow2); }
std::span<const UpgradeElemPass> PassesBelow2() { return kBelow2; }

namespace {

constexpr UpgradeElemPass kBelow4[] = {{true, 0, {.kind = L"Коммутатор"}, [](const ads_name elem) {
                                          for (int code : {48, 49}) {
                                            double v = 0;
                                            if (Real(elem, L"KVE_COMMUTREC_LTD", code, v) && IsUnset(v))
                                              SetElemReal(elem, L"KVE_COMMUTREC_LTD", code, 0.0);
                                          }
                                        }}};

}  // namespace

void UpgradeBelow4(UpgradeRun&) { RunElemPasses(kBelow4); }
std::span<const UpgradeElemPass> PassesBelow4() { return kBelow4; }

namespace {

// Whether the drawing is older than version 5 is known as the step starts.
void UpgradeSupplyVoltages(const ads_name elem, bool below5) {
  constexpr const wchar_t* kCond = L"KVE_CONDITION";
  const CString kind = ElemText(elem, kWhat, 4);
  double v = 0;
  if (kind == L"Электроприемник") {
    if (Real(elem, kCond, 42, v)) SetElemReal(elem, kCond, 45, v);
  } else if (kind == L"Преобразователь") {
    if (Real(elem, kCond, 42, v)) SetElemReal(elem, kCond, 50, v);
    double high = 0, low = 0;
    const bool hasHigh = Real(elem, kCond, 40, high), hasLow = Real(elem, kCond, 41, low);
    if (below5 && hasHigh && hasLow) {
      SetElemReal(elem, kCond, 40, low);
      SetElemReal(elem, kCond, 41, high);
      std::swap(high, low);
    }
    if (hasLow) {
      // Other primary voltages have no rated value of their own: 43 keeps what it holds.
      if (low == 6000.0) SetElemReal(elem, kCond, 43, 6300.0);
      else if (low == 10000.0) SetElemReal(elem, kCond, 43, 10500.0);
      SetElemReal(elem, kCond, 44, low);
    }
    SetElemReal(elem, kCond, 45, kUnsetValue);
  }
  SetElemReal(elem, kCond, 40, 400.0);
  SetElemReal(elem, kCond, 41, 380.0);
  SetElemReal(elem, kCond, 42, 220.0);
  SetElemInt(elem, kCond, 60, 0);
}

constexpr UpgradeElemPass kBelow6[] = {
    {true, 0, {.purpose = L"Схемный элемент"}, nullptr, [](const UpgradeRun& run) {
       return UpgradeElemPass::Work(
           [below5 = run.version < 5](const ads_name elem) { UpgradeSupplyVoltages(elem, below5); });
     }}};

// Each old line's vertex texts from its condition text.
constexpr UpgradeElemPass kBelow10[] = {{true, 0, {}, [](const ads_name elem) {
                                           if (ElemText(elem, kWhat, 4) != L"ЛЭП") return;
                                           CString text;
                                           if (g_UpgradeServices.setConnectVertexTexts &&
                                               GetElemString(elem, L"KVE_CONDITION", 4, text))
                                             g_UpgradeServices.setConnectVertexTexts(elem, text);
                                           SetElemString(elem, kWhat, 307, L"ЛЭП");
                                         }}};

}  // namespace

void UpgradeBelow6(UpgradeRun& run) { RunElemPasses(kBelow6, run); }
std::span<const UpgradeElemPass> PassesBelow6() { return kBelow6; }

void UpgradeBelow10(UpgradeRun&) { RunElemPasses(kBelow10); }
std::span<const UpgradeElemPass> PassesBelow10() { return kBelow10; }

namespace {

constexpr UpgradeElemPass kBelow12[] = {{true, 0, {.group = L"ПРОИЗВОЛЬНЫЙ"}, [](const ads_name elem) {
                                           CString kind;
                                           if (GetElemString(elem, kWhat, 4, kind)) SetElemString(elem, kWhat, 308, kind);
                                           if (ElemText(elem, kWhat, 1) == L"Вспомогательный элемент")
                                             SetElemString(elem, kWhat, 1, L"Обеспечивающий элемент");
                                         }}};

}  // namespace

void UpgradeBelow12(UpgradeRun&) { RunElemPasses(kBelow12); }
std::span<const UpgradeElemPass> PassesBelow12() { return kBelow12; }

namespace {

// The label places recoded, then the old leaders' group word.
constexpr UpgradeElemPass kBelow13[] = {{true, 3, {}, [](const ads_name elem) {
                                           CElemRecordEdit draw1(IdFromEName(elem), L"KVE_DRAW1");
                                           int a = 0, b = 0;
                                           if (!draw1.GetInt(275, a)) return;
                                           draw1.GetInt(278, b);
                                           draw1.SetInt(275, RecodeLabelPlace(a, b));
                                         }},
                                        {false, 0, kLeaderGroup, SetLeaderKindWord}};

}  // namespace

void UpgradeBelow13(UpgradeRun&) { RunElemPasses(kBelow13); }
std::span<const UpgradeElemPass> PassesBelow13() { return kBelow13; }

namespace {

constexpr UpgradeElemPass kBelow14[] = {
    {true, 3, {}, [](const ads_name elem) { SetElemInt(elem, L"KVE_DRAW1", 278, 0); }}};

}  // namespace

void UpgradeBelow14(UpgradeRun&) { RunElemPasses(kBelow14); }
std::span<const UpgradeElemPass> PassesBelow14() { return kBelow14; }

void UpgradeBelow15(UpgradeRun& run) {
  ForEachElem(StepElems(run, true, 3), [](const ads_name elem) {
    // The handles are read before any is written: the writes go to the texts' records, never to the element's.
    const COtherEntityTest other(elem);
    for (const CodeEName& entry : ElemENames(elem, {L"KVE_DRAW", L"KVE_DRAW1"}, 330, 339)) {
      const auto& ref = entry.name;
      if (!other(ref) || HasExtDicRec(ref, kWhat)) continue;
      CreateDefaultElemRec(ref, kWhat);
      SetElemString(ref, kWhat, 1, L"Персональный элемент отображения свойств");
      for (int word : {2, 4, 6}) SetElemString(ref, kWhat, word, L"Текст свойств");
      SetElemEName(ref, kWhat, 330, elem);
    }
  });
}

namespace {

constexpr UpgradeElemPass kBelow16[] = {{true, 3, {}, [](const ads_name elem) {
                                           CElemRecordEdit what(IdFromEName(elem), kWhat);
                                           CString kind;
                                           what.GetString(4, kind);
                                           if (kind == L"ЛЭП") {
                                             what.SetString(8, L"Соединение");
                                           } else if (kind == L"Выноска") {
                                             what.SetString(1, L"Групповой элемент отображения свойств");
                                             what.SetString(2, L"Выноска");
                                           } else if (kind == L"Интерьер" || kind == L"Площадка") {
                                             what.SetString(1, L"Элемент конструкции");
                                             what.SetString(2, L"Элемент конструкции");
                                           }
                                         }}};

}  // namespace

void UpgradeBelow16(UpgradeRun&) { RunElemPasses(kBelow16); }
std::span<const UpgradeElemPass> PassesBelow16() { return kBelow16; }

namespace {

constexpr UpgradeElemPass kBelow17[] = {{true, 0, {.kind = L"Электроприемник"}, [](const ads_name elem) {
                                           int v = 0;
                                           if (Int(elem, L"KVE_CONSTRUCTION", 71, v))
                                             SetElemInt(elem, L"KVE_CONSTRUCTION", 66, v);
                                         }}};

}  // namespace

void UpgradeBelow17(UpgradeRun&) { RunElemPasses(kBelow17); }
std::span<const UpgradeElemPass> PassesBelow17() { return kBelow17; }

namespace {

constexpr UpgradeElemPass kBelow18[] = {
    {true, 0, {.kind = L"Коммутатор"}, [](const ads_name elem) { SetElemReal(elem, L"KVE_CONDITION", 58, 20.0); }}};

}  // namespace

void UpgradeBelow18(UpgradeRun&) { RunElemPasses(kBelow18); }
std::span<const UpgradeElemPass> PassesBelow18() { return kBelow18; }

namespace {

constexpr UpgradeElemPass kBelow19[] = {
    {true, 3, {}, [](const ads_name elem) { SetElemString(elem, L"KVE_DRAW1", 2, L" "); }}};

}  // namespace

void UpgradeBelow19(UpgradeRun&) { RunElemPasses(kBelow19); }
std::span<const UpgradeElemPass> PassesBelow19() { return kBelow19; }

namespace {

constexpr UpgradeElemPass kBelow20[] = {
    {true, 3, {}, [](const ads_name elem) {
       CElemRecordEdit draw1(IdFromEName(elem), L"KVE_DRAW1");
       int v = -1;
       if (!draw1.GetInt(278, v) || (v != 0 && v != 1)) return;
       draw1.SetString(3, v == 0 ? L" " : L"/ ");
     }},
    {true, 0, {.purpose = L"Схемный элемент"}, [](const ads_name elem) {
       CElemRecordEdit cond(IdFromEName(elem), L"KVE_CONDITION");
       int v = 0;
       if (cond.GetInt(60, v) && (v == 1 || v == 2)) cond.SetInt(60, v * 10 + 1);
       if (cond.GetInt(61, v) && v >= 1 && v <= 3) cond.SetInt(61, v == 2 ? 21 : 11);
     }}};

}  // namespace

void UpgradeBelow20(UpgradeRun&) { RunElemPasses(kBelow20); }
std::span<const UpgradeElemPass> PassesBelow20() { return kBelow20; }
