// The marking steps of UpdateDrawing2 (data versions 78 to 101): the label orders of old layouts re-indexed, reset or
// compacted, the text-block places moved to the current codes and the flag string widened.
#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/MarkingOrder.h"
#include "drawingdata/MeasureTransformerDopMarkingData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeStepTools.h"

namespace {

constexpr const wchar_t* kDraw1 = L"KVE_DRAW1";
constexpr const wchar_t* kDraw2 = L"KVE_DRAW2";

// ---- orders ----

constexpr MarkingOrderRow kConnectionRows[] = {{0, 0},   {2, 5},   {4, 8},   {6, 22},  {8, 15},  {10, 23}, {12, 20},
                                               {14, 21}, {16, 28}, {18, 26}, {19, 27}, {20, 29}, {22, 35}};
constexpr int kConnectionAppended[] = {3, 4, 7};
constexpr MarkingOrderRow kDistribRows[] = {{0, 0},   {2, 3},   {4, 5},   {6, 22},  {8, 23},  {12, 20}, {14, 21},
                                            {16, 28}, {18, 25}, {20, 29}, {22, 16}, {24, 15}, {26, 14}};
constexpr int kDistribAppended[] = {7};
constexpr MarkingOrderRow kReceiverRows[] = {{0, 0},   {1, 1},   {2, 3},   {4, 5},   {6, 11},  {8, 22},
                                             {10, 21}, {12, 20}, {14, 25}, {16, 28}, {18, 29}, {20, 16},
                                             {22, 15}, {24, 14}, {26, 9},  {28, 18}, {30, 35}, {32, 36}};
constexpr MarkingOrderRow kPlugRows[] = {{0, 0},   {1, 1},   {2, 3},   {4, 5},   {6, 11},  {8, 22},
                                         {10, 21}, {12, 20}, {14, 25}, {16, 28}, {18, 29}, {20, 16},
                                         {22, 15}, {24, 14}, {26, 9},  {28, 18}};
constexpr int kPlugAppended[] = {4, 2, 24, 23};
constexpr MarkingOrderRow kTransformerRows[] = {{0, 0},   {4, 3},   {8, 5},   {10, 11}, {12, 13}, {14, 22},
                                                {16, 24}, {17, 25}, {18, 23}, {20, 20}, {22, 21}, {24, 28},
                                                {26, 29}, {28, 35}, {30, 36}, {32, 14}, {36, 7}};
constexpr int kTransformerAppended[] = {4, 2, 1, 9};
constexpr MarkingOrderRow kSchemeRows[] = {{0, 0},   {2, 2},   {4, 3},   {8, 5},   {10, 11}, {12, 13}, {14, 22},
                                           {16, 24}, {17, 25}, {18, 23}, {20, 20}, {22, 21}, {24, 28}, {25, 26},
                                           {26, 29}, {28, 15}, {30, 14}, {32, 16}, {34, 9},  {36, 7}};
constexpr int kFourth[] = {4};
constexpr MarkingOrderRow kSupportRows[] = {{0, 0},   {2, 3},   {6, 5},  {8, 11}, {12, 15},
                                            {14, 14}, {16, 16}, {18, 9}, {20, 7}};

constexpr const wchar_t* kTransformerKind = L"Измерительный трансформатор";

void ReindexElem(NcDbObjectId elem, std::span<const MarkingOrderRow> rows, std::span<const int> appended) {
  ChangeMarkingOrder(elem, [&](const int* order, int* result) { ReindexMarkingOrder(order, rows, appended, result); });
}

void ResetElem(NcDbObjectId elem) {
  int order[kMarkingPropertyCount];
  SwitchingDeviceDefaultOrder(order);
  SetMarkingOrder(elem, order);
}

void CompactElem(NcDbObjectId elem, int appended) { CompactElemOrder(elem, std::span(&appended, 1)); }

// ---- text-block places ----

enum class Take { Place, PlaceNumberTo0, PlaceNumberTo1, BlockOnly, Value };

struct Code {
  bool draw2;
  int code;
};
constexpr Code D1(int c) { return {false, c}; }
constexpr Code D2(int c) { return {true, c}; }

struct Move {
  Code from;
  Code to;
  Take take = Take::Place;
};
constexpr Take V = Take::Value;

struct AfterMove {
  int from;  // KVE_DRAW1
  int to;    // KVE_DRAW2
};

// The codes every group carries unchanged: caption, unit and joined-blocks flags.
#define KV_LABEL_FLAGS \
  {D1(273), D1(273), V}, {D1(272), D1(272), V}, { D1(289), D1(289), V }

const Move kConnectionMoves[] = {
    {D1(6), D1(6), V},     {D1(60), D1(60)},      {D1(308), D1(308), V}, {D1(61), D1(280), V},  {D1(307), D1(307), V},
    {D1(62), D1(284), V},  {D1(303), D1(303), V}, {D1(63), D2(61)},      {D1(64), D1(68)},      {D1(66), D1(65)},
    {D1(305), D1(305), V}, {D1(304), D1(304), V}, {D1(67), D1(282), V},  {D1(174), D1(283), V}, {D1(69), D2(62)},
    {D1(170), D2(63)},     {D1(309), D1(309), V}, {D1(171), D1(285), V}, {D1(173), D1(64)},     {D1(176), D1(63)},
    {D1(270), D1(286), V}, KV_LABEL_FLAGS};
const AfterMove kConnectionAfter[] = {{65, 170}};

const Move kDistribMoves[] = {{D1(6), D1(6), V},    {D1(62), D1(63)},     {D1(63), D1(65)},     {D1(65), D2(61)},
                              {D1(68), D2(62)},     {D1(170), D1(177)},   {D1(171), D1(176)},   {D1(172), D1(174)},
                              {D1(173), D2(63)},    {D2(60), D1(66)},     {D2(61), D1(171)},    {D2(62), D1(173)},
                              {D2(63), D1(172)},    {D2(65), D2(64)},     {D2(67), D1(170)},    {D2(68), D1(178)},
                              {D1(64), D1(280), V}, {D2(64), D1(286), V}, {D1(66), D1(284), V}, {D1(67), D1(281), V},
                              {D1(69), D1(285), V}, KV_LABEL_FLAGS};

const Move kReceiverMoves[] = {
    {D1(6), D1(6), V},    {D1(60), D1(60)},   {D1(62), D1(63)},      {D1(63), D1(65)},     {D1(308), D1(308), V},
    {D1(64), D1(280), V}, {D1(65), D2(61)},   {D1(307), D1(307), V}, {D1(66), D1(284), V}, {D1(306), D1(306), V},
    {D1(67), D1(281), V}, {D1(68), D2(62)},   {D1(309), D1(309), V}, {D1(69), D1(285), V}, {D1(170), D1(177)},
    {D1(171), D1(176)},   {D1(172), D1(174)}, {D1(173), D1(69)},     {D1(174), D1(171)},   {D1(176), D1(179)},
    {D2(60), D1(61)},     KV_LABEL_FLAGS};
const AfterMove kReceiverAfter[] = {{177, 175}, {178, 176}};

const Move kSwitchingMoves[] = {{D1(6), D1(6), V},    {D1(60), D1(60)},  {D1(61), D1(65)},
                                {D1(64), D2(63)},     {D1(67), D2(62)},  {D1(309), D1(309), V},
                                {D1(69), D1(285), V}, {D1(178), D1(64)}, KV_LABEL_FLAGS};
const AfterMove kSwitchingAfter[] = {{62, 175},  {63, 176},  {171, 177}, {172, 178}, {176, 179}, {65, 270},
                                     {177, 271}, {173, 272}, {66, 273},  {174, 274}, {170, 275}, {68, 276}};

// D1 179 → D1 69 stands last so that current transformers can leave it out.
const Move kSchemeMoves[] = {{D1(60), D1(60)},
                             {D1(61), D1(62), Take::PlaceNumberTo0},
                             {D1(62), D1(63)},
                             {D1(63), D1(65), Take::PlaceNumberTo1},
                             {D1(308), D1(308), V},
                             {D1(64), D1(280), V},
                             {D1(65), D2(61)},
                             {D1(305), D1(305), V},
                             {D1(307), D1(307), V},
                             {D1(66), D1(284), V},
                             {D1(306), D1(306), V},
                             {D1(67), D1(281), V},
                             {D1(68), D2(62)},
                             {D1(309), D1(309), V},
                             {D1(69), D1(285), V},
                             {D1(170), D1(177)},
                             {D1(171), D1(176)},
                             {D1(172), D1(174), Take::PlaceNumberTo1},
                             {D1(173), D2(63)},
                             {D1(176), D1(171)},
                             {D1(177), D1(173)},
                             {D1(178), D2(64)},
                             {D1(270), D1(286), Take::BlockOnly},
                             {D2(60), D1(282), V},
                             KV_LABEL_FLAGS,
                             {D1(179), D1(69)}};

#define KV_SOURCE_MOVES(d2From64)                                                                                   \
  {D1(60), D1(60)}, {D1(62), D1(63)}, {D1(63), D1(65)}, {D1(308), D1(308), V}, {D1(64), D1(280), V},                \
      {D1(307), D1(307), V}, {D1(65), D1(284), V}, {D1(d2From64), D2(64)}, {D1(67), D2(62)}, {D1(309), D1(309), V}, \
      {D1(68), D1(285), V}, {D1(69), D1(177)}, {D1(170), D1(176)}, {D1(171), D1(174)}, {D1(305), D1(305), V},       \
      {D1(172), D1(282), V}, KV_LABEL_FLAGS

const Move kSourceMoves[] = {KV_SOURCE_MOVES(178)};
const Move kConverterMoves[] = {{D1(6), D1(6), V}, KV_SOURCE_MOVES(66)};

const Move kSupportMoves[] = {{D1(6), D1(6), V},     {D1(60), D1(60)},
                              {D1(62), D1(63)},      {D1(63), D1(65)},
                              {D1(170), D1(177)},    {D1(171), D1(176)},
                              {D1(172), D1(174)},    {D1(177), D1(171)},
                              {D1(179), D1(69)},     {D1(270), D1(286), Take::BlockOnly},
                              {D1(303), D1(303), V}, KV_LABEL_FLAGS};

struct Layout {
  std::span<const Move> moves;
  std::span<const AfterMove> after;
  bool scheme = true;  // the scheme marking data is written too
};

struct Targets {
  CElemMarkingData elem;
  CSchemeElemMarkingData scheme;
};

// The string a move writes to, or null for a number.
CString* StringTarget(Targets& t, Code to) {
  if (to.draw2) return nullptr;
  if (to.code == 6) return &t.elem.m_strExtraText;
  if (to.code == 303) return &t.elem.m_DimensionsItem.m_strFlags;
  MarkingFlagItem* flag = t.scheme.FlagItemAtStringCode(to.code);
  return flag ? &flag->m_strFlags : nullptr;
}

int* ValueTarget(Targets& t, Code to) {
  if (to.draw2) return nullptr;
  switch (to.code) {
    case 273:
      return &t.elem.m_nShowCaptions;
    case 272:
      return &t.elem.m_nShowUnits;
    case 289:
      return &t.elem.m_nJoinBlocks;
    case 286:
      return &t.elem.m_DimensionsItem.m_nBlock;
  }
  MarkingFlagItem* flag = t.scheme.FlagItemAtBlockCode(to.code);
  return flag ? &flag->m_nBlock : nullptr;
}

MarkingIntItem* PlaceTarget(Targets& t, Code to) {
  return to.draw2 ? t.scheme.IntItemAtCode(to.code) : t.elem.IntItemAtCode(to.code);
}

// The two records the moves read, each opened once for all of them.
struct Sources {
  explicit Sources(NcDbObjectId elem) : draw1(elem, kDraw1), draw2(elem, kDraw2) {}
  const CElemRecordRead& Of(Code from) const { return from.draw2 ? draw2 : draw1; }
  CElemRecordRead draw1, draw2;
};

void ReadMove(const Sources& from, const Move& m, Targets& t) {
  const CElemRecordRead& rec = from.Of(m.from);
  if (CString* text = StringTarget(t, m.to)) {
    CString value;
    if (rec.ReadString(m.from.code, value)) *text = value;
    return;
  }
  if (int* value = ValueTarget(t, m.to)) {
    if (m.take == Take::BlockOnly) {
      int number = 0;
      GetRecBlockAndNum(rec, m.from.code, *value, number);
    } else {
      rec.GetInt(m.from.code, *value);
    }
    return;
  }
  MarkingIntItem* item = PlaceTarget(t, m.to);
  if (!item) return;
  GetRecBlockAndNum(rec, m.from.code, item->m_nBlock, item->m_nVariant);
  if (m.take == Take::PlaceNumberTo0 && item->m_nVariant > 1) item->m_nVariant = 0;
  if (m.take == Take::PlaceNumberTo1 && item->m_nVariant > 1) item->m_nVariant = 1;
}

int OldPlace(const Sources& from, int code) {
  int block = 0, number = 0;
  GetRecBlockAndNum(from.draw1, code, block, number);
  return EncodeTextBlockPlace(block, number);
}

// Reads every old code first, then writes the current layout: what a move reads is never a code another move of the
// same element has already written.
void MoveElem(NcDbObjectId elem, const Layout& layout, std::span<const Move> moves,
              const CMeasureTransformerDopMarkingData* transformer = nullptr) {
  Targets t;
  std::vector<int> after;
  {
    const Sources from(elem);
    for (const Move& m : moves) ReadMove(from, m, t);
    for (const AfterMove& a : layout.after) after.push_back(OldPlace(from, a.from));
  }
  if (layout.scheme) t.scheme.WriteToElem(elem);
  t.elem.WriteToElem(elem);
  if (transformer) {
    ads_name name;
    if (ncdbGetAdsName(name, elem) == Nc::eOk) transformer->WriteToElem(name);
  }
  if (after.empty()) return;
  CElemRecordWrite draw2(elem, kDraw2);
  for (std::size_t i = 0; i < after.size(); ++i) draw2.SetInt(layout.after[i].to, after[i]);
}

void MoveElem(NcDbObjectId elem, const Layout& layout) { MoveElem(elem, layout, layout.moves); }

const Layout kConnectionLayout{kConnectionMoves, kConnectionAfter};
const Layout kDistribLayout{kDistribMoves, {}};
const Layout kReceiverLayout{kReceiverMoves, kReceiverAfter};
const Layout kSwitchingLayout{kSwitchingMoves, kSwitchingAfter};
const Layout kSchemeLayout{kSchemeMoves, {}};
const Layout kSourceLayout{kSourceMoves, {}};
const Layout kConverterLayout{kConverterMoves, {}};
const Layout kSupportLayout{kSupportMoves, {}, false};

// A current transformer's two places go to its own marking data, and code 69 keeps the default.
void MoveTransformer(NcDbObjectId elem) {
  CMeasureTransformerDopMarkingData transformer;
  GetRecBlockAndNum(elem, kDraw1, 170, transformer.Block36, transformer.Number36);
  GetRecBlockAndNum(elem, kDraw1, 179, transformer.Block35, transformer.Number35);
  const std::span<const Move> moves(kSchemeMoves);
  MoveElem(elem, kSchemeLayout, moves.first(moves.size() - 1), &transformer);
}

constexpr const wchar_t* kConnection = L"Соединение";
constexpr const wchar_t* kDistrib = L"Устройство распределения и управления";
constexpr const wchar_t* kReceiver = L"Электроприемник";
constexpr const wchar_t* kSwitching = L"Аппарат защиты и управления";
constexpr const wchar_t* kSchemeGroup = L"Схемный элемент";
constexpr const wchar_t* kSource = L"Источник питания";
constexpr const wchar_t* kConverter = L"Преобразователь";
constexpr const wchar_t* kSupport = L"Кабеленесущее изделие";
constexpr const wchar_t* kMounting = L"Монтажное изделие";

}  // namespace

void ReindexMarkingOrder(const int old[50], std::span<const MarkingOrderRow> rows, std::span<const int> appended,
                         int result[50]) {
  int moved[kMarkingPropertyCount] = {};
  for (const MarkingOrderRow& r : rows) moved[r.newId] = old[r.oldIndex];
  int inverse[kMarkingPropertyCount];
  std::fill(std::begin(inverse), std::end(inverse), -1);
  // A position outside the array leaves its property unshown.
  for (const MarkingOrderRow& r : rows)
    if (moved[r.newId] >= 0 && moved[r.newId] < kMarkingPropertyCount) inverse[moved[r.newId]] = r.newId;
  std::fill(result, result + kMarkingPropertyCount, 0);
  int next = 1;
  for (int p = 0; p < kMarkingPropertyCount; ++p)
    if (inverse[p] != -1) result[inverse[p]] = next++;
  for (int id : appended) result[id] = next++;
}

void CompactMarkingOrder(const int old[50], std::span<const int> appended, int result[50]) {
  std::fill(result, result + kMarkingPropertyCount, 0);
  int next = 1;
  for (int id = 0; id < kMarkingPropertyCount; ++id)
    if (old[id] != 0) result[id] = next++;
  for (int id : appended) result[id] = next++;
}

void CompactMarkingOrder(const int old[50], int appended, int result[50]) {
  CompactMarkingOrder(old, std::span(&appended, 1), result);
}

void CompactElemOrder(NcDbObjectId elem, std::span<const int> appended) {
  ChangeMarkingOrder(elem, [&](const int* order, int* result) { CompactMarkingOrder(order, appended, result); });
}

void SwitchingDeviceDefaultOrder(int order[50]) {
  for (int id = 0; id < kMarkingPropertyCount; ++id) {
    const bool shown = id <= 18 || (id >= 20 && id <= 30) || (id >= 35 && id <= 46);
    order[id] = shown ? id + 1 : 0;
  }
}

CString WidenedFlagString(const CString& old) {
  CString flags = kDefaultDimensionsFlags;
  if (old.GetLength() != 15) return old;
  for (int i = 0; i < 5; ++i) flags.SetAt(36 + i, old[10 + i]);
  return flags;
}

namespace {

// The work of the marking passes on each element of a group, labels too.
void ReindexConnection(NcDbObjectId e) { ReindexElem(e, kConnectionRows, kConnectionAppended); }
void ReindexDistrib(NcDbObjectId e) { ReindexElem(e, kDistribRows, kDistribAppended); }
void MoveConnection(NcDbObjectId e) { MoveElem(e, kConnectionLayout); }
void MoveDistrib(NcDbObjectId e) { MoveElem(e, kDistribLayout); }
void ReindexMoveReceiver(NcDbObjectId e) {
  ReindexElem(e, kReceiverRows, {});
  MoveElem(e, kReceiverLayout);
}
void MoveResetSwitching(NcDbObjectId e) {
  MoveElem(e, kSwitchingLayout);
  ResetElem(e);
}
void ReindexMoveScheme(NcDbObjectId e) {
  CString kind;
  GetElemString(e, L"KVE_WHAT", 4, kind);
  if (kind == L"Соединитель штепсельный") {
    ReindexElem(e, kPlugRows, kPlugAppended);
  } else if (kind == kTransformerKind) {
    ReindexElem(e, kTransformerRows, kTransformerAppended);
  } else {
    ReindexElem(e, kSchemeRows, kFourth);
  }
  if (kind == kTransformerKind)
    MoveTransformer(e);
  else
    MoveElem(e, kSchemeLayout);
}
void ResetMoveSource(NcDbObjectId e) {
  ResetElem(e);
  MoveElem(e, kSourceLayout);
}
void ResetMoveConverter(NcDbObjectId e) {
  ResetElem(e);
  MoveElem(e, kConverterLayout);
}
void ReindexMoveSupport(NcDbObjectId e) {
  ReindexElem(e, kSupportRows, kFourth);
  MoveElem(e, kSupportLayout);
}
template <int Appended>
void Compact(NcDbObjectId e) {
  CompactElem(e, Appended);
}
void WidenDimensionsFlags(const ads_name e) {
  CString flags;
  if (!GetElemString(e, kDraw1, 303, flags) || flags.GetLength() != 15) return;
  ModStringInExtDic(e, kDraw1, 303, WidenedFlagString(flags));
}

constexpr UpgradeElemPass kBelow78[] = {{true, 3, {.group = kConnection}, ByElemId<ReindexConnection>},
                                        {true, 3, {.group = kDistrib}, ByElemId<ReindexDistrib>}};
constexpr UpgradeElemPass kBelow79[] = {{true, 3, {.group = kConnection}, ByElemId<MoveConnection>},
                                        {true, 3, {.group = kDistrib}, ByElemId<MoveDistrib>}};
constexpr UpgradeElemPass kBelow80[] = {{true, 3, {.group = kReceiver}, ByElemId<ReindexMoveReceiver>}};
constexpr UpgradeElemPass kBelow82[] = {{true, 3, {.group = kSwitching}, ByElemId<MoveResetSwitching>}};
constexpr UpgradeElemPass kBelow83[] = {{true, 3, {.group = kSchemeGroup}, ByElemId<ReindexMoveScheme>}};
constexpr UpgradeElemPass kBelow84[] = {{true, 3, {.group = kSource}, ByElemId<ResetMoveSource>}};
constexpr UpgradeElemPass kBelow85[] = {{false, 3, {.group = kConverter}, ByElemId<ResetMoveConverter>}};
constexpr UpgradeElemPass kBelow86[] = {{true, 3, {.group = kSupport}, ByElemId<ReindexMoveSupport>}};
constexpr UpgradeElemPass kBelow87[] = {{true, 3, {.group = kMounting}, ByElemId<ReindexMoveSupport>}};
constexpr UpgradeElemPass kBelow89[] = {{true, 0, {.group = kReceiver}, ByElemId<Compact<37>>}};
constexpr UpgradeElemPass kBelow93[] = {{true, 3, {.group = kSupport}, ByElemId<Compact<8>>}};
constexpr UpgradeElemPass kBelow94[] = {{true, 3, {}, WidenDimensionsFlags}};
constexpr UpgradeElemPass kBelow100[] = {
    {false, 3, {.group = kConverter}, ByElemId<Compact<2>>}, {false, 3, {.group = kSource}, ByElemId<Compact<2>>},
    {true, 3, {.group = kReceiver}, ByElemId<Compact<2>>},   {true, 3, {.group = kConnection}, ByElemId<Compact<2>>},
    {true, 3, {.group = kSwitching}, ByElemId<Compact<2>>},  {true, 3, {.group = kSupport}, ByElemId<Compact<2>>},
    {true, 3, {.group = kMounting}, ByElemId<Compact<2>>}};
constexpr UpgradeElemPass kBelow101[] = {{true, 3, {.group = kConnection}, ByElemId<Compact<25>>}};

}  // namespace

void UpgradeBelow78(UpgradeRun&) { RunElemPasses(kBelow78); }
std::span<const UpgradeElemPass> PassesBelow78() { return kBelow78; }

void UpgradeBelow79(UpgradeRun&) { RunElemPasses(kBelow79); }
std::span<const UpgradeElemPass> PassesBelow79() { return kBelow79; }

void UpgradeBelow80(UpgradeRun&) { RunElemPasses(kBelow80); }
std::span<const UpgradeElemPass> PassesBelow80() { return kBelow80; }

void UpgradeBelow82(UpgradeRun&) { RunElemPasses(kBelow82); }
std::span<const UpgradeElemPass> PassesBelow82() { return kBelow82; }

void UpgradeBelow83(UpgradeRun&) { RunElemPasses(kBelow83); }
std::span<const UpgradeElemPass> PassesBelow83() { return kBelow83; }

void UpgradeBelow84(UpgradeRun&) { RunElemPasses(kBelow84); }
std::span<const UpgradeElemPass> PassesBelow84() { return kBelow84; }

void UpgradeBelow85(UpgradeRun&) { RunElemPasses(kBelow85); }
std::span<const UpgradeElemPass> PassesBelow85() { return kBelow85; }

void UpgradeBelow86(UpgradeRun&) { RunElemPasses(kBelow86); }
std::span<const UpgradeElemPass> PassesBelow86() { return kBelow86; }

void UpgradeBelow87(UpgradeRun&) { RunElemPasses(kBelow87); }
std::span<const UpgradeElemPass> PassesBelow87() { return kBelow87; }

void UpgradeBelow89(UpgradeRun&) { RunElemPasses(kBelow89); }
std::span<const UpgradeElemPass> PassesBelow89() { return kBelow89; }

void UpgradeBelow93(UpgradeRun&) { RunElemPasses(kBelow93); }
std::span<const UpgradeElemPass> PassesBelow93() { return kBelow93; }

void UpgradeBelow94(UpgradeRun&) { RunElemPasses(kBelow94); }
std::span<const UpgradeElemPass> PassesBelow94() { return kBelow94; }

void UpgradeBelow100(UpgradeRun&) { RunElemPasses(kBelow100); }
std::span<const UpgradeElemPass> PassesBelow100() { return kBelow100; }

void UpgradeBelow101(UpgradeRun&) { RunElemPasses(kBelow101); }
std::span<const UpgradeElemPass> PassesBelow101() { return kBelow101; }
