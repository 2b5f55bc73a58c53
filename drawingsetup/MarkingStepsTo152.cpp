// The marking steps of UpdateDrawing2 below data versions 108 to 152: the number parts of text-block places
// limited, the display flags folded into places and flag strings, flag strings reset, widened and split, the
// insert defaults' order records widened, orders compacted with the properties newer versions show, and
// impossible orders reset.
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/MarkingOrder.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kDraw = L"KVE_DRAW";
constexpr const wchar_t* kDraw1 = L"KVE_DRAW1";
constexpr const wchar_t* kDraw2 = L"KVE_DRAW2";

// The places of KVE_DRAW1 whose number part the steps limit or fold (all but 60 for the limit).
constexpr int kElemPlaces[] = {60, 61, 62, 63, 64, 65, 66, 68, 69, 170, 171, 172, 173, 174, 176, 177, 178, 179};
constexpr int kSchemePlaces[] = {61, 62, 63, 64, 170, 175, 176, 177, 178, 179, 270, 271, 272, 273, 274, 275, 276};
constexpr int kFoldedStrings[] = {302, 303, 308, 306, 305, 304, 307, 309};

void LimitNumber(MarkingIntItem* item, int largest) {
  if (item && item->m_nVariant > largest) item->m_nVariant = 0;
}

void LimitPlaces(NcDbObjectId elem) {
  CElemMarkingData data;
  data.ReadFromElem(elem);
  for (int code : std::span(kElemPlaces).subspan(1)) LimitNumber(data.IntItemAtCode(code), 1);
  data.WriteToElem(elem);
  CSchemeElemMarkingData scheme;
  scheme.ReadFromElem(elem);
  for (int code : {61, 63, 65}) LimitNumber(scheme.IntItemAtCode(code), 1);
  for (int code : {62, 64}) LimitNumber(scheme.IntItemAtCode(code), 2);
  scheme.WriteToElem(elem);
}

// The values of several codes of an element's record, found in one walk (none when the record is missing or
// does not open): an int as GetElemInt reads it, a text as GetElemString.
template <std::size_t N>
struct RecordCodes {
  resbuf values[N];
  bool found[N] = {};
  RecordCodes(NcDbObjectId elem, const wchar_t* rec, const int (&codes)[N]) {
    NcDbObjectId recId;
    if (!GetExtDicRecId(elem, rec, recId)) return;
    NcDbObjectPointer<NcDbXrecord> record(recId, NcDb::kForRead);
    if (record.openStatus() == Nc::eOk) record->valuesOf(codes, N, values, found);
  }
  bool Int(std::size_t i, int& value) const {
    if (!found[i]) return false;
    value = values[i].resval.rint;
    return true;
  }
};

// The number part of each place folded by d; each record is read in one walk, and what changes is set after.
void FoldDisplayFlags(NcDbObjectId elem) {
  constexpr std::size_t kPlaces = std::size(kElemPlaces), kStrings = std::size(kFoldedStrings);
  // The display switches 272 and 273, then the places.
  int codes1[2 + kPlaces] = {272, 273};
  std::copy(std::begin(kElemPlaces), std::end(kElemPlaces), codes1 + 2);
  std::vector<std::pair<int, int>> places1, places2;
  std::vector<std::pair<int, CString>> strings;
  int d = 0;
  {
    const RecordCodes draw1(elem, kDraw1, codes1);
    int value = 0;
    d = 2 * (draw1.Int(0, value) && value >= 1);
    d += draw1.Int(1, value) && value >= 1;
    for (std::size_t i = 0; i < kPlaces; ++i) {
      int place = -1;
      if (!draw1.Int(2 + i, place)) place = -1;
      int block = 0, number = 0;
      DecodeTextBlockPlace(place, block, number);
      if (number >= 1 && number <= 9) places1.emplace_back(kElemPlaces[i], EncodeTextBlockPlace(block, number + 10 * d));
    }
  }
  {
    const RecordCodes draw2(elem, kDraw2, kSchemePlaces);
    for (std::size_t i = 0; i < std::size(kSchemePlaces); ++i) {
      int place = -1;
      if (!draw2.Int(i, place)) place = -1;
      int block = 0, number = 0;
      DecodeTextBlockPlace(place, block, number);
      if (number >= 1 && number <= 9) places2.emplace_back(kSchemePlaces[i], EncodeTextBlockPlace(block, number + 10 * d));
    }
  }
  {
    const RecordCodes draw1(elem, kDraw1, kFoldedStrings);
    for (std::size_t i = 0; i < kStrings; ++i) {
      const resbuf& rb = draw1.values[i];
      if (!draw1.found[i] || nrx::rbKind(rb.restype) != nrx::RbKind::String || !rb.resval.rstring) continue;
      CString flags = rb.resval.rstring;
      if (FoldFlagString(kFoldedStrings[i], d, flags)) strings.emplace_back(kFoldedStrings[i], flags);
    }
  }
  if (!places1.empty() || !strings.empty()) {
    CElemRecordWrite draw1(elem, kDraw1);
    for (const auto& [code, place] : places1) draw1.SetInt(code, place);
    for (const auto& [code, flags] : strings) draw1.SetString(code, flags);
  }
  if (!places2.empty()) {
    CElemRecordWrite draw2(elem, kDraw2);
    for (const auto& [code, place] : places2) draw2.SetInt(code, place);
  }
}

// Each entry that holds element records, with its object.
template <class Fn>
void ForEachDefaultsEntry(Fn&& fn) {
  for (const wchar_t* entry : kInsertDefaultEntries) {
    NcDbObjectId id;
    if (GetRootDicEntryId(entry, id) && HasExtDicRec(id, L"KVE_WHAT")) fn(id);
  }
}

void ResetDisplayFlags(NcDbObjectId elem) {
  for (int code : {272, 273}) {
    int value = 0;
    if (GetElemInt(elem, kDraw1, code, value) && value != 0 && value != 1) SetElemInt(elem, kDraw1, code, 0);
  }
  NcDbObjectId rec;
  if (!GetExtDicRecId(elem, L"KVE_MARKING_ORDER", rec)) return;
  int order[kMarkingPropertyCount] = {};
  GetMarkingOrder(elem, order);
  if (std::none_of(std::begin(order), std::end(order), [](int p) { return p < 0 || p > kMarkingPropertyCount; }))
    return;
  for (int id = 0; id < kMarkingPropertyCount; ++id) order[id] = id + 1;
  SetMarkingOrder(elem, order);
}

void ResetDimensionsFlags(NcDbObjectId elem, bool (*replaced)(int length)) {
  CString flags;
  if (GetElemString(elem, kDraw1, 303, flags) && replaced(flags.GetLength()))
    SetElemString(elem, kDraw1, 303, kDefaultDimensionsFlags);
}

void SplitElemSchemeFlags(NcDbObjectId elem) {
  CString flags;
  if (GetElemString(elem, kDraw1, 308, flags)) {
    if (flags.GetLength() < 25) {
      CString name;
      GetElemString(elem, kDraw, 2, name);
      ncutPrintf(L"\n%s", name.GetString());
      flags = CString(L'0', 25);
      SetElemString(elem, kDraw1, 308, flags);
    }
    const CString split = SplitSchemeFlags(flags);
    SetElemString(elem, kDraw1, 308, flags);
    SetElemString(elem, kDraw1, 302, split);
  }
  constexpr int kCalcPower[] = {31};
  CompactElemOrder(elem, kCalcPower);
}

}  // namespace

bool FoldFlagString(int code, int d, CString& flags) {
  const int length = flags.GetLength();
  const int first = flags.Find(L'1');
  if (flags.Find(L'3') >= 0 || first < 0) return false;
  const wchar_t digit = static_cast<wchar_t>(L'0' + d);
  if (code == 303 || code == 307) {
    flags.SetAt(length - 1, digit);
  } else if (first < length - 1) {
    flags.SetAt(length - 2, flags[length - 1]);
    flags.SetAt(length - 1, digit);
  }
  return true;
}

CString SplitSchemeFlags(CString& flags) {
  CString split(L'0', 25);
  for (int at : {9, 10, 11, 12, 13, 14, 15}) {
    split.SetAt(at, flags[at]);
    flags.SetAt(at, L'0');
  }
  for (int at : {23, 24}) split.SetAt(at, flags[at]);
  return split;
}

namespace {

template <const std::span<const int>& Appended>
void Compact(const ads_name name) {
  CompactElemOrder(IdFromEName(name), Appended);
}

constexpr int kPosition[] = {1}, kConnectionProperties[] = {1, 36, 37, 18, 24},
              kReceiverProperties[] = {38, 39, 41, 40, 42, 43}, kMaterial[] = {17};
constexpr std::span<const int> kPositionAppended = kPosition, kConnectionAppended = kConnectionProperties,
                               kReceiverAppended = kReceiverProperties, kMaterialAppended = kMaterial;

void ResetShortDimensionsFlags(NcDbObjectId e) {
  ResetDimensionsFlags(e, [](int n) { return n < 46; });
}
void ResetOtherDimensionsFlags(NcDbObjectId e) {
  ResetDimensionsFlags(e, [](int n) { return n != 45; });
}

void CompactSwitchingOrMounting(const ads_name name) {
  CString group;
  GetElemString(name, L"KVE_WHAT", 2, group);
  constexpr int kSwitchingProperties[] = {18}, kMountingProperties[] = {18, 1};
  if (group == L"Монтажное изделие")
    CompactElemOrder(IdFromEName(name), kMountingProperties);
  else
    CompactElemOrder(IdFromEName(name), kSwitchingProperties);
}

void WidenPresenceFlags(NcDbObjectId e) {
  for (int code : {300, 301, 302}) {
    CString flags;
    if (!GetElemString(e, kDraw, code, flags)) continue;
    flags.Replace(L'1', L'2');
    SetElemString(e, kDraw, code, flags);
  }
}

constexpr UpgradeElemPass kBelow108[] = {{true, 3, {}, ByElemId<LimitPlaces>}};
constexpr UpgradeElemPass kBelow113[] = {
    {true, 3, {.group = L"Устройство распределения и управления"}, Compact<kPositionAppended>}};
constexpr UpgradeElemPass kBelow114[] = {{true, 3, {}, ByElemId<ResetShortDimensionsFlags>}};
constexpr UpgradeElemPass kBelow115[] = {{true, 3, {.group = L"Соединение"}, Compact<kConnectionAppended>}};
constexpr UpgradeElemPass kBelow125[] = {{true, 1, {}, ByElemId<ResetDisplayFlags>}};
constexpr UpgradeElemPass kBelow129[] = {
    {true, 3, {.group = L"Аппарат защиты и управления,Монтажное изделие"}, CompactSwitchingOrMounting}};
constexpr UpgradeElemPass kBelow142[] = {{true, 3, {}, ByElemId<FoldDisplayFlags>}};
constexpr UpgradeElemPass kBelow144[] = {{true, 3, {.group = L"Электроприемник"}, Compact<kReceiverAppended>}};
constexpr UpgradeElemPass kBelow146[] = {{true, 3, {.purpose = L"Схемный элемент"}, ByElemId<SplitElemSchemeFlags>}};
constexpr UpgradeElemPass kBelow148[] = {{true, 3, {}, ByElemId<ResetOtherDimensionsFlags>}};
constexpr UpgradeElemPass kBelow150[] = {{true, 0, {}, ByElemId<WidenPresenceFlags>}};
constexpr UpgradeElemPass kBelow152[] = {{true, 3, {.group = L"Кабеленесущее изделие"}, Compact<kMaterialAppended>}};

}  // namespace

void UpgradeBelow108(UpgradeRun&) { RunElemPasses(kBelow108); }
std::span<const UpgradeElemPass> PassesBelow108() { return kBelow108; }

void UpgradeBelow111(UpgradeRun&) {
  for (const wchar_t* entry : kInsertDefaultEntries) {
    NcDbObjectId id;
    if (!GetRootDicEntryId(entry, id)) continue;
    CString flags;
    if (HasExtDicRec(id, L"KVE_WHAT") && GetElemString(id, kDraw, 300, flags) && flags.IsEmpty()) {
      SetElemString(id, kDraw, 300, CString(L'0', 40));
      SetElemString(id, kDraw, 301, CString(L'0', 13));
      SetElemString(id, kDraw, 302, CString(L'0', 10));
    }
    NcDbObjectId order;
    if (GetExtDicRecId(id, L"KVE_MARKING_ORDER", order)) AppendZeroShorts(order, 280, 289, false);
  }
}

void UpgradeBelow113(UpgradeRun&) { RunElemPasses(kBelow113); }
std::span<const UpgradeElemPass> PassesBelow113() { return kBelow113; }

void UpgradeBelow114(UpgradeRun&) { RunElemPasses(kBelow114); }
std::span<const UpgradeElemPass> PassesBelow114() { return kBelow114; }

void UpgradeBelow115(UpgradeRun&) { RunElemPasses(kBelow115); }
std::span<const UpgradeElemPass> PassesBelow115() { return kBelow115; }

void UpgradeBelow125(UpgradeRun&) { RunElemPasses(kBelow125); }
std::span<const UpgradeElemPass> PassesBelow125() { return kBelow125; }

void UpgradeBelow129(UpgradeRun&) { RunElemPasses(kBelow129); }
std::span<const UpgradeElemPass> PassesBelow129() { return kBelow129; }

namespace {

void WidenSpecificationFlags(const ads_name elem) {
  const NcDbObjectId e = IdFromEName(elem);
  CString flags;
  if (GetElemString(e, kDraw, 300, flags) && flags.GetLength() == 40)
    SetElemString(e, kDraw, 300, flags + CString(L'0', 10));
}

// The insert defaults, which are no elements, get their flags as the walk starts; then each element.
UpgradeElemPass::Work SetDefaultsFlagsThenWiden(const UpgradeRun&) {
  ForEachDefaultsEntry([](NcDbObjectId id) { SetElemString(id, kDraw, 300, CString(L'0', 50)); });
  return WidenSpecificationFlags;
}

constexpr UpgradeElemPass kBelow137[] = {
    {true, 0, {.purpose = L"Схемный элемент,Обеспечивающий элемент"}, nullptr, SetDefaultsFlagsThenWiden}};

}  // namespace

void UpgradeBelow137(UpgradeRun&) { RunElemPasses(kBelow137); }
std::span<const UpgradeElemPass> PassesBelow137() { return kBelow137; }

void UpgradeBelow142(UpgradeRun&) { RunElemPasses(kBelow142); }
std::span<const UpgradeElemPass> PassesBelow142() { return kBelow142; }

void UpgradeBelow144(UpgradeRun&) { RunElemPasses(kBelow144); }
std::span<const UpgradeElemPass> PassesBelow144() { return kBelow144; }

void UpgradeBelow146(UpgradeRun&) { RunElemPasses(kBelow146); }
std::span<const UpgradeElemPass> PassesBelow146() { return kBelow146; }

void UpgradeBelow148(UpgradeRun&) { RunElemPasses(kBelow148); }
std::span<const UpgradeElemPass> PassesBelow148() { return kBelow148; }

void UpgradeBelow150(UpgradeRun&) { RunElemPasses(kBelow150); }
std::span<const UpgradeElemPass> PassesBelow150() { return kBelow150; }

void UpgradeBelow152(UpgradeRun&) { RunElemPasses(kBelow152); }
std::span<const UpgradeElemPass> PassesBelow152() { return kBelow152; }
