/*
 * Holds the chart's data, maps currents and times to drawing coordinates, and files the object to
 * DWG and DXF. The DWG form carries everything needed to redraw, including computed curve points,
 * and its reader also accepts older layouts by the version number that comes first. The DXF form
 * carries only the axes, directions and text sizes. In both forms the writer and reader must go
 * through the fields in the same order, so a change to one needs the same change in the other.
 */
#include "calculations/protection/charts/ZT_SelectivityGraph.h"

#include <cmath>
#include <cstdio>

#include "calculations/protection/charts/GraphCurves.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "platform/nrx/NcDbFiler.h"

// The DXF name given here is how files identify the class; changing it would cut existing drawings
// off from this code.
NCRX_DXF_DEFINE_MEMBERS(ZT_SelectivityGraph, NcDbEntity, 31, 1, 0, ZT_SELECTIVITYGRAPH, ZT_SelectivityGraph)

namespace {

constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1
constexpr Nc::ErrorStatus kBadDxfSequence = static_cast<Nc::ErrorStatus>(1025);

// The count goes first, then the points; ReadPoints relies on this order.
void WritePoints(NcDbDwgFiler* f, const std::vector<NcGePoint2d>& points) {
  f->writeInt16(static_cast<std::int16_t>(points.size()));
  for (const NcGePoint2d& p : points) f->writePoint2d(p);
}

void ReadPoints(NcDbDwgFiler* f, std::vector<NcGePoint2d>& points) {
  // Starting from zero means a failed read of the count leaves an empty list.
  std::int16_t n = 0;
  f->readInt16(&n);
  points.clear();
  // The filer status is tested at each step, so a damaged count cannot keep the loop running past
  // the end of the data.
  for (std::int16_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcGePoint2d p;
    f->readPoint2d(&p);
    points.push_back(p);
  }
}

// A text from the file, cut to its fixed field.
template <std::size_t N>
void ReadField(NcDbDwgFiler* f, wchar_t (&field)[N]) {
  std::wstring text;
  f->readString(text);
  CopyToField(field, text.c_str());
}

}  // namespace

CommutCurveRec* NewCommutCurveRec() { return new CommutCurveRec; }

ZT_SelectivityGraph::~ZT_SelectivityGraph() { ClearCurveRecs(); }

// The list holds raw pointers, so the records are deleted before the list is emptied. The
// destructor uses this, and dwgInFields calls it before refilling the list.
void ZT_SelectivityGraph::ClearCurveRecs() {
  for (CommutCurveRec* rec : CurveRecs) delete rec;
  CurveRecs.clear();
}

// With Origin.x = 100 and XScale = 50, a current of 1000 lies at 250 on a logarithmic axis. A zero
// or negative current gives no finite x there; callers have to check for that.
double ZT_SelectivityGraph::XOf(double current) const {
  return Origin.x + XScale * (XScaleKind == 1 ? current : std::log10(current));
}
// A time of 1 lies at the origin's height and shorter times below it: 0.1 with YScale = 40 is 40
// units lower.
double ZT_SelectivityGraph::YOf(double time) const { return Origin.y + YScale * std::log10(time); }

Nc::ErrorStatus ZT_SelectivityGraph::getPlane(NcGePoint3d&, NcGeVector3d&, NcGeVector3d&, int& planarity) const {
  planarity = 0;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_SelectivityGraph::GetXDirection(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_xDirection;
  return Nc::eOk;
}
Nc::ErrorStatus ZT_SelectivityGraph::SetXDirection(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_xDirection = v;
  return Nc::eOk;
}
Nc::ErrorStatus ZT_SelectivityGraph::GetYDirection(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_yDirection;
  return Nc::eOk;
}
Nc::ErrorStatus ZT_SelectivityGraph::SetYDirection(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_yDirection = v;
  return Nc::eOk;
}
Nc::ErrorStatus ZT_SelectivityGraph::GetNormal(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_normal;
  return Nc::eOk;
}
Nc::ErrorStatus ZT_SelectivityGraph::SetNormal(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_normal = v;
  return Nc::eOk;
}

// ---- DWG filing ----

Nc::ErrorStatus ZT_SelectivityGraph::dwgOutFields(NcDbDwgFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  // The version precedes all chart fields so that the reader can choose the layout. A new field
  // needs a higher kFilingVersion and a matching branch in dwgInFields.
  f->writeUInt16(kFilingVersion);
  f->writePoint3d(Origin);
  f->writeVector3d(m_xDirection);
  f->writeVector3d(m_yDirection);
  f->writeVector3d(m_normal);
  f->writeInt16(XScaleKind);
  f->writeInt16(YScaleKind);
  for (double v : {IMin, IMax, TMin, TMax, XScale, YScale, TextHeight, TextWidthFactor}) f->writeDouble(v);
  f->writeInt16(XDigitisation);
  f->writeDouble(BaseCurrent);
  f->writeInt16(static_cast<std::int16_t>(CurveRecs.size()));
  for (const CommutCurveRec* r : CurveRecs) {
    // A soft pointer refers to the device without owning it, so the device can be erased while the
    // chart still lists it.
    f->writeSoftPointerId(NcDbSoftPointerId(r->Device));
    f->writeDouble(r->LineWidth);
    f->writeInt16(r->Color);
    f->writeString(r->LineType);
    // MiddleCurve must stay last: the reader takes the first five for version 3 and later, and
    // this one only for version 4.
    for (std::int16_t v : {r->ShowDesignation, r->ShowMark, r->ShowLTDCurrent, r->LeaderAtEnd, r->LabelCount,
                           r->MiddleCurve})
      f->writeInt16(v);
    f->writeString(r->LowerText);
    f->writePoint3d(r->LowerTextPoint);
    f->writeString(r->LowerAttribute);
    WritePoints(f, r->Lower);
    f->writeString(r->UpperText);
    f->writePoint3d(r->UpperTextPoint);
    f->writeString(r->UpperAttribute);
    WritePoints(f, r->Upper);
  }
  f->writeInt16(static_cast<std::int16_t>(CharCurrents.size()));
  for (std::size_t i = 0; i < CharCurrents.size(); ++i) {
    // The number of currents decides how many entries are filed. Missing names, designations and
    // offsets are written as blanks or 0, so the reader finds four values per entry.
    f->writeString(i < CharNames.size() ? CharNames[i] : std::wstring());
    f->writeString(i < CharDesignations.size() ? CharDesignations[i] : std::wstring());
    f->writeDouble(CharCurrents[i]);
    f->writeDouble(i < CharOffsets.size() ? CharOffsets[i] : 0.0);
  }
  f->writeDouble(CharLineWidth);
  f->writeInt16(ShowCharNames);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_SelectivityGraph::dwgInFields(NcDbDwgFiler* f) {
  assertWriteEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  // Refused before any chart field is touched, since the layout of a later version is unknown.
  if (version > kFilingVersion) return kVersionTooNew;
  NcGeVector3d v;
  f->readPoint3d(&Origin);
  f->readVector3d(&v), SetXDirection(v);
  f->readVector3d(&v), SetYDirection(v);
  f->readVector3d(&v), SetNormal(v);
  f->readInt16(&XScaleKind);
  f->readInt16(&YScaleKind);
  for (double* d : {&IMin, &IMax, &TMin, &TMax, &XScale, &YScale, &TextHeight, &TextWidthFactor}) f->readDouble(d);
  f->readInt16(&XDigitisation);
  f->readDouble(&BaseCurrent);
  std::int16_t count = 0;
  f->readInt16(&count);
  ClearCurveRecs();
  double commonWidth = 0.0;
  // Version 2 keeps one line width for all records, placed between the count and the first record.
  if (version == 2) f->readDouble(&commonWidth);
  for (std::int16_t i = 0; i < count && f->filerStatus() == Nc::eOk; ++i) {
    CommutCurveRec* r = NewCommutCurveRec();
    // Listed at once, so the chart owns the record even if the rest of it fails to read.
    CurveRecs.push_back(r);
    NcDbSoftPointerId device;
    f->readSoftPointerId(&device);
    r->Device = device;
    if (version >= 3) {
      f->readDouble(&r->LineWidth);
      f->readInt16(&r->Color);
      ReadField(f, r->LineType);
      for (std::int16_t* s : {&r->ShowDesignation, &r->ShowMark, &r->ShowLTDCurrent, &r->LeaderAtEnd, &r->LabelCount})
        f->readInt16(s);
    } else if (version == 2) {
      // Version 2 has no style per record: all get the common width, and the colours run 1, 2, 3
      // in order of filing.
      r->LineWidth = commonWidth;
      r->Color = static_cast<std::int16_t>(i + 1);
      r->ShowMark = 1;
    }
    // Records from earlier versions keep the default 0, curves with tolerances.
    if (version == 4) f->readInt16(&r->MiddleCurve);
    if (version >= 2) {
      ReadField(f, r->LowerText);
      f->readPoint3d(&r->LowerTextPoint);
      if (version >= 3) ReadField(f, r->LowerAttribute);
      ReadPoints(f, r->Lower);
      ReadField(f, r->UpperText);
      f->readPoint3d(&r->UpperTextPoint);
      if (version >= 3) ReadField(f, r->UpperAttribute);
      ReadPoints(f, r->Upper);
      // The two attributes are not in the version 2 file, so the words for lower and upper are
      // filled in.
      if (version == 2) {
        CopyToField(r->LowerAttribute, L"нижняя");
        CopyToField(r->UpperAttribute, L"верхняя");
      }
    }
  }
  if (version == 2)
    for (int k = 0; k < 3; ++k) {
      // These three numbers are no longer used but must be read, or everything after them would be
      // taken from the wrong place.
      std::int16_t skipped = 0;
      f->readInt16(&skipped);
    }
  if (version == 1) {
    // In version 1 the common width comes after the records, not before them as in version 2.
    f->readDouble(&commonWidth);
    // The oldest drawings keep only the devices: their curves and labels are computed afresh.
    CalcGraphCurves(*this);
    MakeGraphCurveLabels(*this);
    std::int16_t ordinal = 0;
    for (CommutCurveRec* r : CurveRecs) {
      // Runs after the label step, so the first point of each curve replaces whatever position
      // that step chose. A record without a curve keeps its own.
      if (!r->Lower.empty()) r->LowerTextPoint = {r->Lower.front().x, r->Lower.front().y, 0};
      if (!r->Upper.empty()) r->UpperTextPoint = {r->Upper.front().x, r->Upper.front().y, 0};
      r->Color = ++ordinal;
      r->LineWidth = commonWidth;
    }
  }
  // Reading replaces the old entries. The four lists are then filled together and so keep equal
  // lengths.
  CharNames.clear();
  CharDesignations.clear();
  CharCurrents.clear();
  CharOffsets.clear();
  std::int16_t chars = 0;
  f->readInt16(&chars);
  for (std::int16_t i = 0; i < chars && f->filerStatus() == Nc::eOk; ++i) {
    std::wstring name, designation;
    double current = 0, offset = 0;
    f->readString(name);
    f->readString(designation);
    f->readDouble(&current);
    f->readDouble(&offset);
    CharNames.push_back(name);
    CharDesignations.push_back(designation);
    CharCurrents.push_back(current);
    CharOffsets.push_back(offset);
  }
  f->readDouble(&CharLineWidth);
  f->readInt16(&ShowCharNames);
  return f->filerStatus();
}

// ---- DXF filing: the header only; the host keeps the binary fields beside it ----

Nc::ErrorStatus ZT_SelectivityGraph::dxfOutFields(NcDbDxfFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  f->writeString(100, L"ZT_SelectivityGraph");
  f->writeInt16(70, static_cast<std::int16_t>(kFilingVersion));
  f->writePoint3d(10, Origin);
  f->writeVector3d(11, m_xDirection);
  f->writeVector3d(12, m_yDirection);
  f->writeVector3d(13, m_normal);
  f->writeInt16(71, XScaleKind);
  f->writeInt16(72, YScaleKind);
  const double reals[] = {IMin, IMax, TMin, TMax, XScale, YScale, TextHeight, TextWidthFactor};
  // Paired with the reals by position, and 45 is skipped. dxfInFields has the same table, and the
  // two must stay equal.
  const int codes[] = {41, 42, 43, 44, 46, 47, 48, 49};
  for (int i = 0; i < 8; ++i) f->writeDouble(codes[i], reals[i]);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_SelectivityGraph::dxfInFields(NcDbDxfFiler* f) {
  assertWriteEnabled();
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"ZT_SelectivityGraph")) return f->filerStatus();
  resbuf rb{};
  // The next item, which must carry the code; otherwise it is pushed back and the filer marked.
  const auto next = [&](int code) {
    // The end of the file is tested first, so nothing is read past it. A wrong code also ends
    // here, which makes the order of the groups binding.
    if (!f->atEOF() && f->readItem(&rb) == Nc::eOk && rb.restype == code) return true;
    if (!f->atEOF() || rb.restype != 0) f->pushBackItem();
    wchar_t message[64];
    std::swprintf(message, 64, L"\nОшибка: ожидался код группы %d", code);
    f->setError(kBadDxfSequence, message);
    return false;
  };
  if (!next(70)) return f->filerStatus();
  // The unsigned cast turns a negative number into a large one, so -1 becomes 65535 and is refused
  // too.
  if (static_cast<std::uint16_t>(rb.resval.rint) > kFilingVersion) return kVersionTooNew;
  // Read into a copy first: a form cut short changes nothing.
  NcGePoint3d origin;
  NcGeVector3d dirs[3];
  std::int16_t kinds[2] = {};
  double reals[8] = {};
  const auto point = [&] { return NcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); };
  if (!next(10)) return f->filerStatus();
  origin = point();
  for (int i = 0; i < 3; ++i) {
    if (!next(11 + i)) return f->filerStatus();
    // The filer delivers a point; subtracting the zero point turns it into a vector.
    dirs[i] = point() - NcGePoint3d(0, 0, 0);
  }
  for (int i = 0; i < 2; ++i) {
    if (!next(71 + i)) return f->filerStatus();
    kinds[i] = rb.resval.rint;
  }
  const int codes[] = {41, 42, 43, 44, 46, 47, 48, 49};
  for (int i = 0; i < 8; ++i) {
    if (!next(codes[i])) return f->filerStatus();
    reals[i] = rb.resval.rreal;
  }
  // Reached only when every expected group has been read, so the chart changes as a whole or not
  // at all.
  Origin = origin;
  SetXDirection(dirs[0]);
  SetYDirection(dirs[1]);
  SetNormal(dirs[2]);
  XScaleKind = kinds[0];
  YScaleKind = kinds[1];
  // Same order as the codes above: reals[4], read from group 46, goes to XScale.
  double* fields[] = {&IMin, &IMax, &TMin, &TMax, &XScale, &YScale, &TextHeight, &TextWidthFactor};
  for (int i = 0; i < 8; ++i) *fields[i] = reals[i];
  return f->filerStatus();
}
