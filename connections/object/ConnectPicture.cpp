// The picture of a connection: its world drawing and its explosion into host entities share the marks below.

#include <cmath>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "shell/NumberTexts.h"

namespace {

// The components are both √2/2, so the vector has length 1 and a product such as kDiagonal * 5 is
// exactly 5 long.
const NcGeVector3d kDiagonal(std::sqrt(2.0) / 2, std::sqrt(2.0) / 2, 0);
const NcGeVector3d kUp(0, 0, 1);

// Receives the marks as plain geometry.
struct MarkSink {
  virtual ~MarkSink() = default;
  virtual void Line(const NcGePoint3d& a, const NcGePoint3d& b) = 0;
  virtual void Circle(const NcGePoint3d& c, double r) = 0;
  virtual void Widths(NcDbPolyline& pl) = 0;  // a three-vertex widths polyline
};

// Ten circles that read as a filled dot of the diameter, then the arrow of the height-change (or return) mark.
void HeightMark(MarkSink& sink, const ZT_Connect& c, const NcGePoint3d& v, double sign, bool returning) {
  // The radii grow in tenths up to half the diameter: with ConnectPref39 = 2 they run 0.1, 0.2 and
  // so on to 1.0.
  for (int k = 1; k <= 10; ++k) sink.Circle(v, k * c.ConnectPref39 / 20);
  NcDbPolyline pl;
  // Shaft then head for a height change; head then shaft for a return arrow, whose tip is at the vertex.
  double first = returning ? c.ConnectPref41 : c.ConnectPref40, second = returning ? c.ConnectPref40 : c.ConnectPref41;
  // A sign of 1 sends the arrow up and to the right of the vertex, -1 down and to the left. p2
  // continues from p1, so the arrow is first + second long.
  NcGePoint3d p1 = v + kDiagonal * (sign * first), p2 = p1 + kDiagonal * (sign * second);
  if (!returning) {
    // The shaft keeps the width ConnectPref42 from the vertex to p1; the head then starts at
    // ConnectPref43 and narrows to 0 at p2.
    pl.addVertexAt(0, {v.x, v.y}, 0, c.ConnectPref42, c.ConnectPref42);
    pl.addVertexAt(1, {p1.x, p1.y}, 0, c.ConnectPref43, 0);
  } else {
    // The same arrow turned round: the width opens from 0 at the vertex to ConnectPref43 at p1,
    // and the shaft follows with an even width.
    pl.addVertexAt(0, {v.x, v.y}, 0, 0, c.ConnectPref43);
    pl.addVertexAt(1, {p1.x, p1.y}, 0, c.ConnectPref42, c.ConnectPref42);
  }
  // The polyline is open, so no segment starts at this vertex and its widths have no effect.
  pl.addVertexAt(2, {p2.x, p2.y}, 0, 0, 0);
  sink.Widths(pl);
}

// The three corners of the dressing triangle at an end: tip, then the two base corners.
bool DressingTriangle(const std::vector<NcGePoint3d>& v, bool first, double size, NcGePoint3d out[3]) {
  // The direction runs from the end vertex to its neighbour, into the line. At least two vertices
  // are required; worldDraw and explode check this before they call.
  const NcGePoint3d& e = first ? v.front() : v.back();
  NcGeVector3d dir = first ? v[1] - v[0] : v[v.size() - 2] - v.back();
  // When the end vertex coincides with its neighbour there is no direction to take, and out is
  // left untouched.
  if (dir.length() == 0) return false;
  NcGeVector3d d = dir.normal() * size;
  // The middle of the base sits on the end vertex and the tip points along the line. For an end at
  // (0,0), a neighbour at (10,0) and size 4, the tip is (4,0) and the base corners are (0,2) and
  // (0,-2).
  out[0] = e + d;
  out[1] = e + d.crossProduct({0, 0, -1}) * 0.5;
  out[2] = e + d.crossProduct({0, 0, 1}) * 0.5;
  return true;
}

// Half the extent, in x and in y, of a 45° stroke that reaches 1.5 radii from its centre. For s =
// 4 it gives about 2.12, so the stroke reaches 3 from the centre while a circle of diameter 4
// reaches 2.
double Slash(double s) { return 1.5 * (s / 2) / std::sqrt(2.0); }

// Mode 1 means the start, 2 the end and 3 both; with other values neither end has the dressing.
bool EndHas(std::int16_t mode, bool first) { return first ? (mode == 1 || mode == 3) : (mode == 2 || mode == 3); }

// The display choices kept in the connection's own extension dictionary; without a dictionary
// every flag stays off and the designation stays empty.
struct Settings {
  bool marks = false, height = false, individual = false, group = false, placement = false, name = false;
  double textHeight = 0;
  CString designation;
};

Settings ReadSettings(const ZT_Connect& c) {
  Settings s;
  NcDbObjectId dict = c.extensionDictionary();
  if (!dict.isNull()) {
    GetBoolFromDic(dict, L"KVE_DRAW", 170, s.marks);
    GetBoolFromDic(dict, L"KVE_DRAW", 171, s.height);
    GetBoolFromDic(dict, L"KVE_DRAW", 172, s.individual);
    GetBoolFromDic(dict, L"KVE_DRAW", 173, s.group);
    GetBoolFromDic(dict, L"KVE_DRAW", 174, s.placement);
    GetBoolFromDic(dict, L"KVE_DRAW", 175, s.name);
    GetRealFromDic(dict, L"KVE_DRAW", 52, s.textHeight);
    GetStringFromDic(dict, L"KVE_DRAW", 2, s.designation);
  }
  // A height of 0 means the object has none of its own, so the general text height applies.
  if (s.textHeight == 0) s.textHeight = GetTextHeight();
  return s;
}

// The special name kConnectOwnLinetype selects the linetype of the entity itself; other names are
// looked up in the working database. The id stays null when there is no database or its linetype
// table does not open.
NcDbObjectId RunLinetype(const ZT_Connect& c, const std::wstring& name) {
  if (name == kConnectOwnLinetype) return c.linetypeId();
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectId id;
  if (db) {
    NcDbObjectPointer<NcDbLinetypeTable> table(db->linetypeTableId(), NcDb::kForRead);
    if (table.openStatus() == Nc::eOk) table->getAt(name.c_str(), id);
  }
  return id;
}

// The format with its one %s replaced by the value.
std::wstring Format(const wchar_t* format, const CString& value) {
  std::wstring text = format;
  // The format must contain %s, because replace throws when find returns npos. The value goes in
  // as it is, so percent signs within it are not interpreted.
  text.replace(text.find(L"%s"), 2, static_cast<const wchar_t*>(value));
  return text;
}

class DrawSink : public MarkSink {
 public:
  explicit DrawSink(NcGiWorldDraw* wd) : m_wd(wd) {}
  void Line(const NcGePoint3d& a, const NcGePoint3d& b) override {
    NcGePoint3d pts[2] = {a, b};
    m_wd->geometry().polyline(2, pts);
  }
  void Circle(const NcGePoint3d& c, double r) override { m_wd->geometry().circle(c, r, kUp); }
  void Widths(NcDbPolyline& pl) override { m_wd->geometry().pline(pl); }

 private:
  NcGiWorldDraw* m_wd;
};

// Turns the marks into new entities appended to the caller's vector, which then holds the pointers
// to them.
class ExplodeSink : public MarkSink {
 public:
  explicit ExplodeSink(std::vector<NcDbEntity*>& out) : m_out(out) {}
  void Line(const NcGePoint3d& a, const NcGePoint3d& b) override { m_out.push_back(new NcDbLine(a, b)); }
  void Circle(const NcGePoint3d& c, double r) override { m_out.push_back(new NcDbCircle(c, kUp, r)); }
  void Widths(NcDbPolyline& pl) override {
    // The polyline passed in is a local of HeightMark and dies when that returns, so its vertices
    // and widths are copied to a heap object. The bulge is written as 0 because the marks have
    // straight segments.
    auto* copy = new NcDbPolyline();
    for (unsigned int i = 0; i < pl.numVerts(); ++i) {
      NcGePoint2d p;
      double sw = 0, ew = 0;
      pl.getPointAt(i, p);
      pl.getWidthsAt(i, sw, ew);
      copy->addVertexAt(i, p, 0, sw, ew);
    }
    m_out.push_back(copy);
  }

 private:
  std::vector<NcDbEntity*>& m_out;
};

// Lines of the three leads of an end.
void Leads(MarkSink& sink, const std::vector<NcGePoint3d>& p, const NcGePoint3d& e) {
  // The points come in pairs: p[0..2] are the outer ends of the leads and p[3..5] the inner ones,
  // which the second loop joins to the end vertex. Six points are required.
  for (int k = 0; k < 3; ++k) sink.Line(p[k], p[k + 3]);
  for (int k = 3; k < 6; ++k) sink.Line(p[k], e);
}

void Terminal(MarkSink& sink, const NcGePoint3d& p, double s) {
  double h = Slash(s);
  sink.Circle(p, s / 2);
  sink.Line({p.x - h, p.y - h, 0}, {p.x + h, p.y + h, 0});
}

}  // namespace

bool ZT_Connect::worldDraw(NcGiWorldDraw* wd) {
  assertReadEnabled();
  // For the other regeneration types nothing is drawn. Every path returns true, which tells the
  // host that no separate viewportDraw is needed.
  switch (wd->regenType()) {
    case kNcGiStandardDisplay:
    case kNcGiHideOrShadeCommand:
    case kNcGiRenderCommand:
    case kNcGiSaveWorldDrawForProxy: break;
    default: return true;
  }
  const std::vector<NcGePoint3d>& v = m_vertices;
  const std::size_t n = v.size();
  // The code below reads v[1], v[n - 2] and lead points 0 to 5 without further checks, so this
  // test must stay ahead of it.
  if (n < 2 || m_startFeelerPoints.size() != 6 || m_endFeelerPoints.size() != 6) return true;
  const Settings set = ReadSettings(*this);
  NcGiSubEntityTraits& traits = wd->subEntityTraits();
  NcGiWorldGeometry& geo = wd->geometry();
  DrawSink sink(wd);
  traits.setSelectionMarker(0);
  traits.setLineType(linetypeId());

  // This runs over vertices and not fragments, so m_segmentKinds and HeightTextPoints must have an
  // entry for the last vertex too.
  for (std::size_t i = 0; i < n; ++i)
    if (m_segmentKinds[i] != 0) geo.polyline(1, &HeightTextPoints[i]);

  NcGiTextStyle style;
  style.setTextSize(set.textHeight);
  const bool labels = !extensionDictionary().isNull() &&
                      (set.height || set.individual || set.group || set.placement || set.name);
  if (m_colorCount >= 1) {
    // Remembers the direction of the latest height-change arrow. It is 0 until one has been drawn,
    // which also holds back the return arrows.
    double sign = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      NcDbObjectId lt = RunLinetype(*this, SegmentLinetypes[i]);
      if (m_segmentKinds[i] != 0) {
        traits.setLineType(lt);
        sink.Line(v[i], v[i + 1]);
      }
      bool heightMark = false;
      // Needs a drawn fragment on the incoming side, as entry i describes the fragment from vertex
      // i to i + 1. Heights of 3 and then 5 give sign 1 and an arrow upwards; 5 and then 3 give
      // -1.
      if (i >= 1 && m_segmentKinds[i - 1] != 0 && set.marks && Heights[i - 1] != Heights[i]) {
        sign = Heights[i - 1] > Heights[i] ? -1 : 1;
        HeightMark(sink, *this, v[i], sign, false);
        heightMark = true;
      } else if (i >= 1 && m_segmentKinds[i - 1] == 0 && m_segmentKinds[i] != 0 && sign != 0) {
        // The run resumes after an undrawn stretch, so the arrow lies on the opposite side from
        // the last height-change arrow.
        HeightMark(sink, *this, v[i], -sign, true);
      }
      // Must come after the marks, which do not depend on the label flags. A fragment of kind 0
      // still gets its label.
      if (!labels) continue;
      std::wstring label;
      if (set.name) label += static_cast<const wchar_t*>(set.designation);
      if (set.height) label += Format(L"H=%s", FormatDouble(Heights[i], 1));
      if (set.individual) label += L" " + LayingIndividual[i];
      if (set.group) label += L" " + LayingGroup[i];
      if (set.placement) label += L" " + LayingPlacement[i];
      NcGeVector3d dir = v[i + 1] - v[i];
      geo.text(v[i], kUp, dir, label.c_str(), -1, true, style);
      // The last vertex starts no fragment, so the designation is repeated there while the last
      // fragment is handled: with n = 3 that is i = 1.
      if (set.name && i + 2 == n) geo.text(v[i + 1], kUp, dir, set.designation, -1, true, style);
      if (set.height && heightMark) {
        // States the height of the fragment that begins here, the new level, and runs along the
        // diagonal like the arrow.
        std::wstring t = Format(L"на H=%s", FormatDouble(Heights[i], 1));
        geo.text(HeightTextPoints[i], kUp, {1, 1, 0}, t.c_str(), -1, true, style);
      }
    }
  }

  // m_startFeelerMode and m_startFeelerSize govern the triangles at both ends of the line,
  // m_endFeelerMode and m_endFeelerSize the terminals at both ends.
  for (bool first : {true, false}) {
    NcGePoint3d tri[3];
    if (EndHas(m_startFeelerMode, first) && DressingTriangle(v, first, m_startFeelerSize, tri)) geo.polygon(3, tri);
  }
  const double s = m_endFeelerSize, h = Slash(s);
  for (bool first : {true, false}) {
    const std::vector<NcGePoint3d>& p = first ? m_startFeelerPoints : m_endFeelerPoints;
    const NcGePoint3d& e = first ? v.front() : v.back();
    sink.Line(p[0], p[3]);
    sink.Line(p[1], p[4]);
    // An outer point lying on the end vertex marks a lead that is not led out, so it gets no
    // stroke. Otherwise a slash crosses the middle of the lead, with a circle at its upper end.
    if (p[1] != e) {
      NcGePoint3d m = p[1] + (p[4] - p[1]) * 0.5;
      NcGePoint3d q(m.x + h, m.y + h, 0);
      sink.Line({m.x - h, m.y - h, 0}, q);
      sink.Circle(q, s / 3);
    }
    sink.Line(p[2], p[5]);
    if (p[2] != e) {
      NcGePoint3d m = p[2] + (p[5] - p[2]) * 0.5;
      NcGePoint3d q(m.x + h, m.y + h, 0);
      sink.Line({m.x - h, m.y - h, 0}, q);
      // The third lead is told from the second by an upright bar, 2s/3 long, in place of the
      // circle.
      sink.Line({q.x, q.y + s / 3, 0}, {q.x, q.y - s / 3, 0});
    }
    for (int k = 3; k < 6; ++k) sink.Line(p[k], e);
  }
  for (bool first : {true, false}) {
    if (!EndHas(m_endFeelerMode, first)) continue;
    const std::vector<NcGePoint3d>& p = first ? m_startFeelerPoints : m_endFeelerPoints;
    const NcGePoint3d& e = first ? v.front() : v.back();
    // With all three outer points on the vertex a single terminal is drawn there, for k = 0,
    // instead of three on top of each other.
    const bool allAtEnd = p[0] == e && p[1] == e && p[2] == e;
    for (int k = 0; k < 3; ++k)
      if (p[k] != e || (k == 0 && allAtEnd)) Terminal(sink, p[k], s);
  }
  return true;
}

Nc::ErrorStatus ZT_Connect::explode(std::vector<NcDbEntity*>& out) const {
  assertReadEnabled();
  const std::vector<NcGePoint3d>& v = m_vertices;
  const std::size_t n = v.size();
  if (n < 2 || m_startFeelerPoints.size() != 6 || m_endFeelerPoints.size() != 6) return Nc::eOk;
  ExplodeSink sink(out);
  bool marks = false;
  // The marks flag comes from the root dictionary here, while worldDraw reads it from the object's
  // KVE_DRAW record.
  GetBoolFromRootDic(L"KV_CONNECT_PREF", 60, marks);
  if (m_colorCount >= 1) {
    double sign = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (m_segmentKinds[i] != 0) {
        auto* line = new NcDbLine(v[i], v[i + 1]);
        // The fragments of the run take over the connection's layer and linetype; the marks, leads
        // and terminals keep the defaults of new entities.
        line->setLayer(layerId());
        line->setLinetype(linetypeId());
        out.push_back(line);
      }
      // These conditions mirror the ones in worldDraw; change both together so that the exploded
      // arrows match the drawn ones.
      if (i >= 1 && marks && m_segmentKinds[i - 1] != 0 && Heights[i - 1] != Heights[i]) {
        sign = Heights[i - 1] > Heights[i] ? -1 : 1;
        HeightMark(sink, *this, v[i], sign, false);
      } else if (i >= 1 && m_segmentKinds[i - 1] == 0 && m_segmentKinds[i] != 0 && sign != 0) {
        HeightMark(sink, *this, v[i], -sign, true);
      }
    }
  }
  for (bool first : {true, false}) {
    NcGePoint3d tri[3];
    if (EndHas(m_startFeelerMode, first) && DressingTriangle(v, first, m_startFeelerSize, tri)) {
      // The triangle becomes three separate lines, one for each side.
      sink.Line(tri[0], tri[1]);
      sink.Line(tri[0], tri[2]);
      sink.Line(tri[1], tri[2]);
    }
  }
  for (bool first : {true, false}) Leads(sink, first ? m_startFeelerPoints : m_endFeelerPoints, first ? v.front() : v.back());
  for (bool first : {true, false}) {
    if (!EndHas(m_endFeelerMode, first)) continue;
    const std::vector<NcGePoint3d>& p = first ? m_startFeelerPoints : m_endFeelerPoints;
    const NcGePoint3d& e = first ? v.front() : v.back();
    for (int k = 0; k < 3; ++k)
      if (p[k] != e) Terminal(sink, p[k], m_endFeelerSize);
  }
  return Nc::eOk;
}
