#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"

#include <cwchar>
#include <new>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/String.h"

namespace {

using K = RunKind;

constexpr RecordRun Text(int a, int b) { return {short(a), short(b), K::Text}; }
constexpr RecordRun Text(int a, int b, const wchar_t* t) { return {short(a), short(b), K::Text, 0, t}; }
constexpr RecordRun Point(int a, int b) { return {short(a), short(b), K::Point}; }
constexpr RecordRun Real(int a, int b, double v = 0.0) { return {short(a), short(b), K::Real, v}; }
constexpr RecordRun Int(int a, int b, int v = 0) { return {short(a), short(b), K::Int, double(v)}; }
constexpr RecordRun Self(int a, int b) { return {short(a), short(b), K::Self}; }
constexpr RecordRun Ordinal(int a, int b, int from, int times = 1) {
  return {short(a), short(b), K::Ordinal, double(from), L"", short(times)};
}

// The text head 1-4, 6-9 (code 5 is never used) and the block 300-309.
#define KV_HEAD Text(1, 4), Text(6, 9)
#define KV_HEAD300 KV_HEAD, Text(300, 309)
// Integers 60-73 with 61, 62 and 66 set to 1.
#define KV_FLAGS_TO(last) Int(60, 60), Int(61, 62, 1), Int(63, 65), Int(66, 66, 1), Int(67, last)

constexpr RecordRun kWhat[] = {KV_HEAD300, Real(39, 42), Int(60, 62), Self(330, 335), Self(340, 345)};
constexpr RecordRun kDraw[] = {KV_HEAD300,  Point(10, 14), Real(39, 55),   Int(60, 60, 1), Int(61, 69),
                               Int(170, 179), Int(270, 279), Self(330, 339)};
constexpr RecordRun kDraw1[] = {KV_HEAD300, Real(39, 55), Int(60, 69), Int(170, 179), Int(270, 289), Self(330, 339)};
constexpr RecordRun kDraw2[] = {KV_HEAD300,    Point(10, 14), Real(39, 55),  Int(60, 69),
                                Int(170, 179), Int(270, 289), Self(330, 339)};
constexpr RecordRun kConstruction[] = {KV_HEAD300, Real(39, 59), KV_FLAGS_TO(73)};
constexpr RecordRun kConstruction2[] = {KV_HEAD300, Real(39, 59), Int(60, 73)};
constexpr RecordRun kCommutConstruction[] = {KV_HEAD300, Real(39, 50), KV_FLAGS_TO(69)};
constexpr RecordRun kCondition[] = {KV_HEAD300,       Real(39, 59),        Int(60, 64),    Int(65, 66, 1),
                                    Int(67, 79),      Real(140, 147),      Real(148, 149, -1.0), Int(170, 176),
                                    Int(177, 177, 10), Int(178, 179),      Self(330, 336)};
constexpr RecordRun kElectricalChar[] = {{1, 1, K::Name}, Text(2, 4),     Text(6, 9),          Text(300, 306),
                                         Real(39, 47),    Real(48, 54, 1e-10), Real(55, 59),   Real(140, 149),
                                         Int(60, 62)};
constexpr RecordRun kCalcElectricalChar[] = {KV_HEAD, Text(300, 306), Real(39, 59), Real(140, 149), Int(60, 62)};
constexpr RecordRun kCharWithInts[] = {KV_HEAD, Real(39, 59), Real(140, 149), Int(60, 62)};
constexpr RecordRun kLepElectricalChar[] = {KV_HEAD, Real(39, 58, 1e-10), Real(59, 59), Real(140, 149, 1e-10),
                                            Int(60, 62)};
constexpr RecordRun kLepElectricalChar2[] = {KV_HEAD, Real(39, 52, 1.0), Real(53, 59), Real(140, 149), Int(60, 62)};
constexpr RecordRun kMechanicalChar[] = {KV_HEAD, Real(40, 59), Int(60, 65)};
constexpr RecordRun kDocument[] = {KV_HEAD, Int(60, 79)};
constexpr RecordRun kBelong[] = {KV_HEAD, Text(300, 307), Text(309, 309), Real(40, 59), KV_FLAGS_TO(73), Self(330, 333)};
constexpr RecordRun kPlotProperty[] = {KV_HEAD,        Text(300, 307), Text(309, 309), Real(40, 49), Int(60, 60, 1),
                                       Int(61, 61),    Int(62, 62, 1), Int(63, 65),    Int(66, 66, 1), Int(67, 73)};
constexpr RecordRun kCommutRec[] = {KV_HEAD, Real(39, 59), Real(140, 149), Int(60, 67)};
constexpr RecordRun kCommutConditionRec[] = {KV_HEAD, Real(39, 59), Int(60, 73), Real(140, 149)};
constexpr RecordRun kMarkingOrder[] = {KV_HEAD, Real(39, 50), Ordinal(60, 79, 0), Ordinal(170, 179, 20),
                                       Ordinal(270, 289, 30)};
constexpr RecordRun kBlockPositionNums[] = {Ordinal(60, 60, 0, 20)};
constexpr RecordRun kConnectionLayingCondition[] = {Text(1, 1, L"1"), Text(4, 4),     Text(6, 7),
                                                    Real(39, 40),  Text(304, 304, L"-"), Text(306, 307, L"-")};
constexpr RecordRun kLightChar[] = {KV_HEAD300,     Real(39, 39, 90.0), Real(40, 40), Real(41, 41, 1.25), Real(42, 59),
                                    Real(140, 149), Int(60, 60, 1),     Int(61, 69)};
constexpr RecordRun kLampData[] = {KV_HEAD300, Real(39, 57), Int(60, 62)};
constexpr RecordRun kCurveData[] = {Text(1, 4), Text(6, 8), Real(39, 59), Real(140, 149)};
constexpr RecordRun kSoundCalcCondition[] = {KV_HEAD300, Real(39, 59), Int(60, 79), Int(170, 179)};
constexpr RecordRun kWire[] = {KV_HEAD, Real(39, 50), Int(60, 62)};

#undef KV_HEAD
#undef KV_HEAD300
#undef KV_FLAGS_TO

struct NamedLayout {
  const wchar_t* name;
  std::span<const RecordRun> layout;
};

constexpr NamedLayout kElemRecs[] = {
    {L"KVE_WHAT", kWhat},
    {L"KVE_DRAW", kDraw},
    {L"KVE_DRAW1", kDraw1},
    {L"KVE_DRAW2", kDraw2},
    {L"KVE_CONSTRUCTION", kConstruction},
    {L"KVE_CONSTRUCTION2", kConstruction2},
    {L"KVE_COMMUT_CONSTRUCTION", kCommutConstruction},
    {L"KVE_CONDITION", kCondition},
    {L"KVE_ELECTRICAL_CHAR", kElectricalChar},
    {L"KVE_CALC_ELECTRICAL_CHAR", kCalcElectricalChar},
    {L"KVE_CALC_SHORT_CHAR1", kCharWithInts},
    {L"KVE_CALC_SHORT_CHAR2", kCharWithInts},
    {L"KVE_LEP_ELECTRICAL_CHAR", kLepElectricalChar},
    {L"KVE_LEP_ELECTRICAL_CHAR2", kLepElectricalChar2},
    {L"KVE_GENER_ELECTRICAL_CHAR", kCharWithInts},
    {L"KVE_MECHANICAL_CHAR", kMechanicalChar},
    {L"KVE_DOCUMENT", kDocument},
    {L"KVE_BELONG", kBelong},
    {L"KVE_PLOT_PROPERTY", kPlotProperty},
    {L"KVE_COMMUTREC", kCommutRec},
    {L"KVE_COMMUTREC_LTD", kCommutRec},
    {L"KVE_COMMUTREC_STD", kCommutRec},
    {L"KVE_COMMUTREC_INST", kCommutRec},
    {L"KVE_COMMUTREC_DIF", kCommutRec},
    {L"KVE_COMMUTCONDITIONREC", kCommutConditionRec},
    {L"KVE_MARKING_ORDER", kMarkingOrder},
    {L"KVE_BLOCK_POSITION_NUMS", kBlockPositionNums},
    {L"KVE_CONNECTION_LAYING_CONDITION", kConnectionLayingCondition},
    {L"KVE_LIGHT_CHAR", kLightChar},
    {L"KVE_LTU_LAMPDATA", kLampData},
    {L"KVE_LTU_CURVEDATA_P0_AL0_90", kCurveData},
    {L"KVE_LTU_CURVEDATA_P0_AL95_180", kCurveData},
    {L"KVE_LTU_CURVEDATA_P90_AL0_90", kCurveData},
    {L"KVE_LTU_CURVEDATA_P90_AL95_180", kCurveData},
    {L"KVE_LTU_CURVEDATA_P180_AL0_90", kCurveData},
    {L"KVE_LTU_CURVEDATA_P180_AL95_180", kCurveData},
    {L"KVE_SOUND_CALC_CONDITION", kSoundCalcCondition},
};

const wchar_t kPropertyTextPurpose[] = L"Персональный элемент отображения свойств";
const wchar_t kPropertyTextKind[] = L"Текст свойств";

}  // namespace

std::span<const RecordRun> GetDefaultElemRecLayout(const wchar_t* recName) {
  if (!recName) return {};
  for (const NamedLayout& rec : kElemRecs)
    if (std::wcscmp(rec.name, recName) == 0) return rec.layout;
  if (std::wcsstr(recName, L"KVE_MEASURE_WIRE") || std::wcsstr(recName, L"KVE_PROTECT_WIRE")) return kWire;
  return {};
}

bool CreateDefaultElemRec(NcDbObjectId elem, const wchar_t* recName) {
  ads_name self;
  if (!elem.isValid() || ncdbGetAdsName(self, elem) != Nc::eOk) return false;
  std::span<const RecordRun> layout = GetDefaultElemRecLayout(recName);
  if (layout.empty()) {
    CString message;
    message.Format(L"Не существует записи %s", recName ? recName : L"");
    AfxMessageBox(message, MB_OK);
    return false;
  }
  // The values packed once for the layout; a layout a pattern cannot serve is stored from its chain.
  std::vector<resbuf> values;
  try {
    if (const CLayoutPattern& pattern = CLayoutPattern::Of(layout); pattern.ok())
      return pattern.AddTo(elem, self, recName);
    values = BuildRecordValues(layout, recName, self);
  } catch (const std::bad_alloc&) {
    values.clear();
  }
  if (values.empty()) {
    // A record stored without values could never be written later, so nothing is stored.
    CString message;
    message.Format(L"Ошибки при построении списка записи %s", recName);
    AfxMessageBox(message, MB_OK);
    return false;
  }
  return AddExtDicRec(elem, recName, values.data());
}

bool CreateDefaultElemRec(const ads_name elem, const wchar_t* recName) {
  return CreateDefaultElemRec(IdFromEName(elem), recName);
}

void MarkAsPropertyText(const ads_name text) {
  if (!HasExtDicRec(text, L"KVE_WHAT")) CreateDefaultElemRec(text, L"KVE_WHAT");
  SetElemString(text, L"KVE_WHAT", 1, kPropertyTextPurpose);
  SetElemString(text, L"KVE_WHAT", 2, kPropertyTextKind);
  SetElemString(text, L"KVE_WHAT", 4, kPropertyTextKind);
}

void LinkPropertyText(const ads_name elem, const wchar_t* recName, int code, const ads_name text) {
  if (!IsValidEName(text)) return;
  SetElemEName(elem, recName, code, text);
  // Marked first: a text without KVE_WHAT gets the record before its owner reference is set.
  MarkAsPropertyText(text);
  SetElemEName(text, L"KVE_WHAT", 330, elem);
}
