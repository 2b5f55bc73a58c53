/*
 * Carries a zone's values between CalcZoneData and the element's records by way of three tables,
 * for texts, reals and integers, which reading and writing both walk. A new zone first gets its
 * records with default codes, and only then can its values be written into them. The candidate
 * luminaires stay outside the tables: they travel as a flat chain of texts in a record of their
 * own, six per luminaire. Area and perimeter are not stored values but are measured on the contour
 * at each call.
 */
#include "lighting/calculation/CalcZoneRecords.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "lighting/calculation/RoomGeometry.h"

namespace {

const wchar_t kWhat[] = L"KVE_WHAT";
const wchar_t kDraw[] = L"KVE_DRAW";
const wchar_t kConstr[] = L"KVE_CONSTRUCTION";
const wchar_t kCond[] = L"KVE_CONDITION";
// Unlike the four records above, this one is read and written as a whole chain and not code by
// code.
const wchar_t kVariants[] = L"KVE_LT_UN_VARN";

// One stored value: its record, its code and its member.
template <class T>
struct Field {
  const wchar_t* rec;
  int code;
  // Functions are used in place of pointers to members because some values lie one level deeper,
  // such as placement.m_dRowPitch, which a pointer to a member of CalcZoneData cannot name. The
  // first gives the reader a place to store into, the second serves the writer's constant data.
  T& (*member)(CalcZoneData&);
  const T& (*value)(const CalcZoneData&);
};

// Lambdas without captures convert to the plain function pointers of Field, and auto& yields a
// reference of the member's own type. A member placed in a table of the wrong type therefore does
// not compile.
#define KV_ZONE_FIELD(rec, code, m) \
  {rec, code, [](CalcZoneData& d) -> auto& { return d.m; }, [](const CalcZoneData& d) -> auto& { return d.m; }}

// A code has meaning only together with its record: 301 is construction301 in one and the subgroup
// in the other. A new stored value needs one row here or in the tables below, and reading and
// writing both follow.
const Field<CString> kTexts[] = {
    KV_ZONE_FIELD(kDraw, 2, designation),
    KV_ZONE_FIELD(kConstr, 1, lumDatabase),      KV_ZONE_FIELD(kConstr, 2, lumSeries),
    KV_ZONE_FIELD(kConstr, 3, lumMark),          KV_ZONE_FIELD(kConstr, 4, lumLamp),
    KV_ZONE_FIELD(kConstr, 9, lumTable),         KV_ZONE_FIELD(kConstr, 6, media),
    KV_ZONE_FIELD(kConstr, 7, fireZone),         KV_ZONE_FIELD(kConstr, 8, breakZone),
    KV_ZONE_FIELD(kConstr, 301, construction301),
    KV_ZONE_FIELD(kCond, 1, name),               KV_ZONE_FIELD(kCond, 2, normDoc),
    KV_ZONE_FIELD(kCond, 3, horMode),            KV_ZONE_FIELD(kCond, 4, horSubmode),
    KV_ZONE_FIELD(kCond, 6, room),               KV_ZONE_FIELD(kCond, 7, docKind),
    KV_ZONE_FIELD(kCond, 8, vertMode),           KV_ZONE_FIELD(kCond, 9, vertSubmode),
    KV_ZONE_FIELD(kCond, 300, buildGroup),       KV_ZONE_FIELD(kCond, 301, subgroup),
    KV_ZONE_FIELD(kCond, 302, profile),          KV_ZONE_FIELD(kCond, 303, condition303),
    KV_ZONE_FIELD(kCond, 304, condition304),
};

// Here too the codes repeat between records: 44 is the wall reflectance under KVE_CONSTRUCTION and
// the cylindrical illuminance under KVE_CONDITION.
const Field<double> kReals[] = {
    KV_ZONE_FIELD(kConstr, 43, direction),
    KV_ZONE_FIELD(kConstr, 44, refWall),
    KV_ZONE_FIELD(kConstr, 45, refCeil),
    KV_ZONE_FIELD(kConstr, 46, refSurf),
    KV_ZONE_FIELD(kConstr, 47, maintenance),
    KV_ZONE_FIELD(kConstr, 49, placement.m_dRowPitch),
    KV_ZONE_FIELD(kConstr, 50, placement.m_dElemPitch),
    KV_ZONE_FIELD(kConstr, 51, placement.m_dRowEdge),
    KV_ZONE_FIELD(kConstr, 52, placement.m_dElemEdge),
    KV_ZONE_FIELD(kConstr, 53, overhang),
    KV_ZONE_FIELD(kConstr, 54, calcLightment),
    KV_ZONE_FIELD(kConstr, 55, calc55),
    KV_ZONE_FIELD(kConstr, 56, level),
    KV_ZONE_FIELD(kCond, 39, mountHeight),
    KV_ZONE_FIELD(kCond, 40, eHorCommon),
    KV_ZONE_FIELD(kCond, 41, eHorCommonInCombin),
    KV_ZONE_FIELD(kCond, 42, eHorCombin),
    KV_ZONE_FIELD(kCond, 44, eCyl),
    KV_ZONE_FIELD(kCond, 45, pulsRate),
    KV_ZONE_FIELD(kCond, 46, blindRate),
    KV_ZONE_FIELD(kCond, 47, diskomfRate),
    KV_ZONE_FIELD(kCond, 48, stepX),
    KV_ZONE_FIELD(kCond, 49, stepY),
    KV_ZONE_FIELD(kCond, 50, horPlaneHeight),
    KV_ZONE_FIELD(kCond, 51, vertPlaneHeight),
    KV_ZONE_FIELD(kCond, 52, eVertCommon),
    KV_ZONE_FIELD(kCond, 53, eVertCommonInCombin),
    KV_ZONE_FIELD(kCond, 54, eVertCombin),
};

// The layout is spread over two records: its row count and total lie in KVE_CONSTRUCTION, its two
// modes in KVE_CONDITION.
const Field<int> kInts[] = {
    KV_ZONE_FIELD(kDraw, 61, graphKind),
    KV_ZONE_FIELD(kConstr, 60, placement.m_nRows),
    KV_ZONE_FIELD(kConstr, 61, placement.m_nTotal),
    KV_ZONE_FIELD(kConstr, 65, lightSystem),
    KV_ZONE_FIELD(kCond, 62, normLightment),
    KV_ZONE_FIELD(kCond, 63, normPlanes),
    KV_ZONE_FIELD(kCond, 64, horPlane),
    KV_ZONE_FIELD(kCond, 65, vertPlane),
    KV_ZONE_FIELD(kCond, 66, normMedia),
    KV_ZONE_FIELD(kCond, 69, condition69),
    KV_ZONE_FIELD(kCond, 70, condition70),
    KV_ZONE_FIELD(kCond, 72, countMode),
    KV_ZONE_FIELD(kCond, 73, placement.m_nRowsMode),
    KV_ZONE_FIELD(kCond, 74, placement.m_nLayoutMode),
};

#undef KV_ZONE_FIELD

}  // namespace

bool IsCalcZone(NcDbObjectId elem) {
  CString kind;
  return GetElemString(elem, kWhat, 4, kind) && kind == kCalcZoneKind;
}

bool CreateCalcZoneRecords(NcDbObjectId zone) {
  // Creation stops at the first record that fails, and the records made before it stay. The
  // identity texts follow only when all seven exist.
  for (const wchar_t* rec : {kWhat, kDraw, kConstr, kCond, L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    if (!CreateDefaultElemRec(zone, rec)) return false;
  SetElemString(zone, kWhat, 1, L"Вспомогательный элемент");
  // Code 4 is the one IsCalcZone tests; without it the object would not be recognised as a zone.
  for (int code : {2, 4, 6}) SetElemString(zone, kWhat, code, kCalcZoneKind);
  return true;
}

void ReadCalcZoneData(NcDbObjectId zone, CalcZoneData& data) {
  for (const auto& f : kTexts) {
    // A text is read into a local first and reaches the member only on success, so the defaults of
    // a new CalcZoneData survive a missing code.
    CString value;
    if (GetElemString(zone, f.rec, f.code, value)) f.member(data) = value;
  }
  for (const auto& f : kReals) GetElemReal(zone, f.rec, f.code, f.member(data));
  for (const auto& f : kInts) GetElemInt(zone, f.rec, f.code, f.member(data));
}

void WriteCalcZoneData(NcDbObjectId zone, const CalcZoneData& data) {
  // Values that are merely kept as read, such as condition303, return to their codes through the
  // same rows they came from.
  for (const auto& f : kTexts) SetElemString(zone, f.rec, f.code, f.value(data));
  for (const auto& f : kReals) SetElemReal(zone, f.rec, f.code, f.value(data));
  for (const auto& f : kInts) SetElemInt(zone, f.rec, f.code, f.value(data));
}

LumVariantList ReadZoneVariants(NcDbObjectId zone) {
  LumVariantList variants;
  resbuf* chain = GetExtDicRecChain(zone, kVariants);
  std::vector<CString> texts;
  // Entries of other codes are skipped. A null text still counts as an empty one, since dropping
  // it would shift every later text into the wrong member.
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 300) texts.emplace_back(rb->resval.rstring ? rb->resval.rstring : L"");
  FreeRb(chain);
  // Only full groups of six are taken: with 13 texts the loop runs for 0 and 6 and stops at 12,
  // giving two variants. The order is that of LumVariant's members and has to match the one
  // WriteZoneVariants uses.
  for (std::size_t i = 0; i + 6 <= texts.size(); i += 6)
    variants.push_back({texts[i], texts[i + 1], texts[i + 2], texts[i + 3], texts[i + 4], texts[i + 5]});
  return variants;
}

bool WriteZoneVariants(NcDbObjectId zone, const LumVariantList& variants) {
  // An empty list counts as success, and the stored variants stay untouched.
  if (variants.empty()) return true;
  resbuf* head = nullptr;
  // tail points at the link to be filled next, at first head itself and then the rbnext of the
  // newest entry, so the first text needs no special case.
  resbuf** tail = &head;
  for (const LumVariant& v : variants)
    for (const CString* text : {&v.series, &v.mark, &v.lamp, &v.table, &v.database, &v.file}) {
      *tail = ncutBuildList(300, text->GetString(), 0);
      tail = &(*tail)->rbnext;
    }
  // A zone that has variants gets the new ones in place of them.
  bool written = false;
  // An existing record is overwritten in place and must be closed again whatever the result;
  // otherwise a new one is added. The chain remains this function's own on both paths and is freed
  // after them.
  if (NcDbXrecord* rec = GetXRecFromExtDict(zone, kVariants)) {
    written = rec->setFromRbChain(*head) == Nc::eOk;
    rec->close();
  } else {
    written = AddExtDicRec(zone, kVariants, head);
  }
  FreeRb(head);
  return written;
}

bool GetCalcZoneContour(NcDbObjectId zone, NcDbObjectId& contour) { return GetEmbedHostElem(zone, contour); }

bool GetCalcZoneAreaAndLength(NcDbObjectId zone, double& area, double& length) {
  // Cleared first, so that both are 0 even when no contour is found and the measuring is never
  // reached.
  area = length = 0.0;
  NcDbObjectId contour;
  return GetCalcZoneContour(zone, contour) && GetCurveAreaAndLength(contour, area, length);
}

resbuf* GetCalcZoneList(NcDbDatabase* db, const ads_name ss) {
  ElemFilterTexts filter;
  // The same text that CreateCalcZoneRecords writes, so the list and IsCalcZone agree on what a
  // zone is.
  filter.kind = kCalcZoneKind;
  return GetElemList(db, ss, true, 0, filter, false, {});
}
