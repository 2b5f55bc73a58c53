#include "platform/nrx/NcGiDraw.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiTextLayout.h"
#include "platform/nrx/NrxInternal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Block references inside blocks deeper than this are a cycle.
constexpr int kMaxNesting = 16;
int g_nesting = 0;

using Points = std::vector<NcGePoint3d>;

void Polyline(NcGiWorldDraw* wd, const Points& pts) {
  if (!pts.empty()) wd->geometry().polyline(static_cast<unsigned>(pts.size()), pts.data());
}

Points Closed(Points pts) {
  if (pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

// Points along an elliptical arc: centre, major axis (from the centre), minor/major ratio, parameters in radians.
Points EllipsePoints(const NcGePoint3d& c, const NcGeVector3d& major, double ratio, double start, double end) {
  double sweep = end - start;
  while (sweep <= 1e-12) sweep += 2 * kPi;
  const NcGeVector3d minor = NcGeVector3d(-major.y, major.x, 0) * ratio;
  const int n = std::max(8, static_cast<int>(std::ceil(sweep / (kPi / 32))));
  Points pts;
  for (int i = 0; i <= n; ++i) {
    double t = start + sweep * i / n;
    pts.push_back(c + major * std::cos(t) + minor * std::sin(t));
  }
  return pts;
}

// Points along a B-spline (rational when weights are given) by de Boor's algorithm.
Points SplinePoints(int degree, const std::vector<double>& knots, const Points& ctrl, std::vector<double> weights) {
  const std::size_t n = ctrl.size();
  if (degree < 1 || n < 2 || knots.size() != n + static_cast<std::size_t>(degree) + 1) return ctrl;
  if (weights.size() != n) weights.assign(n, 1.0);
  const double t0 = knots[static_cast<std::size_t>(degree)], t1 = knots[n];
  const int samples = static_cast<int>(std::max<std::size_t>(32, n * 12));
  Points pts;
  for (int s = 0; s <= samples; ++s) {
    double t = t0 + (t1 - t0) * s / samples;
    std::size_t k = static_cast<std::size_t>(degree);
    while (k + 1 < n && knots[k + 1] <= t) ++k;
    std::vector<std::array<double, 4>> d;
    for (std::size_t j = 0; j <= static_cast<std::size_t>(degree); ++j) {
      const NcGePoint3d& p = ctrl[k - static_cast<std::size_t>(degree) + j];
      double w = weights[k - static_cast<std::size_t>(degree) + j];
      d.push_back({p.x * w, p.y * w, p.z * w, w});
    }
    for (int r = 1; r <= degree; ++r)
      for (int j = degree; j >= r; --j) {
        std::size_t i = k - static_cast<std::size_t>(degree) + static_cast<std::size_t>(j);
        double den = knots[i + static_cast<std::size_t>(degree - r) + 1] - knots[i];
        double a = den == 0 ? 0 : (t - knots[i]) / den;
        for (int c = 0; c < 4; ++c) d[j][c] = (1 - a) * d[j - 1][c] + a * d[j][c];
      }
    const auto& q = d[static_cast<std::size_t>(degree)];
    pts.push_back({q[0] / q[3], q[1] / q[3], q[2] / q[3]});
  }
  return pts;
}

// ---------------------------------------------------------------------------------------------
// Texts

// The special codes of a single-line text: %%c diameter, %%d degree, %%p plus-minus, %%% percent; %%u, %%o are
// underline and overline switches, not shown.
std::wstring ShownText(const std::wstring& s) {
  std::wstring out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'%' && i + 2 < s.size() && s[i + 1] == L'%') {
      wchar_t c = s[i + 2];
      i += 2;
      if (c == L'c' || c == L'C') out += L'\u2300';
      else if (c == L'd' || c == L'D') out += L'\u00b0';
      else if (c == L'p' || c == L'P') out += L'\u00b1';
      else if (c == L'%') out += L'%';
      else if (c != L'u' && c != L'U' && c != L'o' && c != L'O') out += std::wstring(L"%%") + c;
      continue;
    }
    out += s[i];
  }
  return out;
}

void Text(NcGiWorldDraw* wd, const NcGePoint3d& at, const NcGeVector3d& dir, const std::wstring& text, double height,
          int horizontal, int vertical, double widthFactor = 1, double oblique = 0, double fitWidth = 0) {
  NcGiTextStyle style;
  style.setTextSize(height);
  style.setXScale(widthFactor);
  style.setObliquingAngle(oblique);
  style.setFitWidth(fitWidth);
  style.setAlignment(horizontal, vertical);
  wd->geometry().text(at, {0, 0, 1}, dir, text.c_str(), -1, true, style);
}

bool DrawTextShowing(NcDbText* t, const std::wstring& shown, NcGiWorldDraw* wd) {
  NcGeVector3d dir(std::cos(t->rotation()), std::sin(t->rotation()), 0);
  NcGePoint3d at = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
  const std::wstring text = ShownText(shown);
  int h = t->horizontalMode(), v = t->verticalMode();
  double height = t->height(), fit = 0;
  if (h == NcDb::kTextAlign || h == NcDb::kTextFit) {
    // Between its two points, along the line through them: "fit" keeps its height, "aligned" its proportions.
    NcGeVector3d span = t->alignmentPoint() - t->position();
    if (span.length() > 0 && !text.empty()) {
      dir = span.normal();
      fit = span.length();
      if (h == NcDb::kTextAlign)
        height = fit / (kNcGiCharWidth * std::max(t->widthFactor(), 1e-6) * static_cast<double>(text.size()));
    }
    at = t->position() + span * 0.5;
    h = 1, v = 0;
  } else if (h == NcDb::kTextMid) {
    h = 1, v = 2;
  }
  Text(wd, at, dir, text, height, h, v, t->widthFactor(), t->oblique(), fit);
  return true;
}

bool DrawText(NcDbText* t, NcGiWorldDraw* wd) { return DrawTextShowing(t, t->textString(), wd); }
// A definition outside a reference shows its tag.
bool DrawAttributeDefinition(NcDbAttributeDefinition* a, NcGiWorldDraw* wd) { return DrawTextShowing(a, a->tag(), wd); }
bool DrawAttribute(NcDbAttribute* a, NcGiWorldDraw* wd) { return DrawText(a, wd); }

// A multiline text: its lines laid out from its codes, wrapped at its reference width, placed by its
// attachment point (each line aligned on it) along its direction; a run of its own colour drawn in it.
bool DrawMText(NcDbMText* m, NcGiWorldDraw* wd) {
  const int attachment = std::clamp(static_cast<int>(m->attachment()), 1, 9);
  NcGeVector3d dir = m->direction();
  dir = dir.length() > 0 ? dir.normal() : NcGeVector3d(1, 0, 0);
  const NcGeVector3d up(-dir.y, dir.x, 0);
  const std::vector<NcGiTextLine> lines = ncgiLayoutMText(m->contents(), m->textHeight(), m->width());
  if (lines.empty()) return true;
  double total = lines.front().height;
  for (std::size_t i = 1; i < lines.size(); ++i) total += ncgiLineSpacing(lines[i].height);
  const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
  // The first line's baseline below the attachment point: under the top, at the middle, above the bottom.
  double baseline = row == 0 ? lines.front().height : row == 1 ? lines.front().height - total / 2 : lines.front().height - total;
  const NcGiSubEntityTraits traits = wd->subEntityTraits();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) baseline += ncgiLineSpacing(lines[i].height);
    const NcGiTextLine& line = lines[i];
    const double start = -line.width * column / 2;
    for (const NcGiTextRun& run : line.runs) {
      if (run.color >= 0) wd->subEntityTraits().setColor(run.color);
      if (run.rgb >= 0) wd->subEntityTraits().setTrueColor(run.rgb);
      // Runs of a line that changes its looks are drawn as long as the layout made them, to meet.
      const double fit = line.runs.size() > 1 ? run.width : 0;
      Text(wd, m->location() + dir * (start + run.x) - up * baseline, dir, run.text, run.height, 0, 0,
           run.widthFactor, run.oblique, fit);
      wd->subEntityTraits() = traits;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Blocks

NcDbObjectId LayerZero(NcDbDatabase* db) {
  NcDbObjectId id;
  NcDbObjectPointer<NcDbLayerTable> layers(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  if (layers.openStatus() == Nc::eOk) layers->getAt(L"0", id);
  return id;
}

void DrawNested(NcDbObjectId id, NcGiWorldDraw* wd) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (ent.openStatus() != Nc::eOk || ent->visibility() == NcDb::kInvisible) return;
  // A reference shows its attributes in place of the definitions; constant ones stay in the block.
  if (auto* def = NcDbAttributeDefinition::cast(ent.object()); def && !def->isConstant()) return;
  NcGiSubEntityTraits saved = wd->subEntityTraits();
  ncgiSetTraitsFrom(ent.object(), wd);
  ent->worldDraw(wd);
  wd->subEntityTraits() = saved;
}

// The entities of a block, mapped through the transform, with the reference's traits for those "by block".
void DrawBlock(NcDbObjectId block, const NcGeMatrix3d& xform, NcDbDatabase* db, NcGiWorldDraw* wd) {
  if (g_nesting >= kMaxNesting) return;
  NcDbObjectPointer<NcDbBlockTableRecord> rec(block, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk) return;
  NcDbObjectIdArray ids = rec->entityIds();
  rec.close();
  ++g_nesting;
  wd->geometry().pushBlock(xform, wd->subEntityTraits(), LayerZero(db));
  for (NcDbObjectId id : ids) DrawNested(id, wd);
  wd->geometry().popBlock();
  --g_nesting;
}

// A reference, each copy of its rows and columns with its attributes.
bool DrawReference(NcDbBlockReference* ref, NcGiWorldDraw* wd) {
  const NcGeMatrix3d turn = NcGeMatrix3d::rotation(ref->rotation(), NcGeVector3d::kZAxis);
  for (int row = 0; row < ref->rowCount(); ++row)
    for (int column = 0; column < ref->columnCount(); ++column) {
      const NcGeMatrix3d shift = NcGeMatrix3d::translation(
          turn * NcGeVector3d(column * ref->columnSpacing(), row * ref->rowSpacing(), 0));
      DrawBlock(ref->blockTableRecord(), shift * ref->blockTransform(), ref->database(), wd);
      const bool moved = row != 0 || column != 0;
      if (moved) wd->geometry().pushBlock(shift, wd->subEntityTraits(), NcDbObjectId());
      for (NcDbObjectId id : ref->attributeIds()) {
        NcDbObjectPointer<NcDbAttribute> attr(id, NcDb::kForRead);
        if (attr.openStatus() == Nc::eOk && !attr->isInvisible()) DrawNested(id, wd);
      }
      if (moved) wd->geometry().popBlock();
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Entities kept as groups

double Number(const std::string& s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Reads the groups of one entity in order.
class Groups {
 public:
  explicit Groups(const std::vector<NcDxfGroup>& g) : m_g(g) {}
  bool done() const { return m_i >= m_g.size(); }
  int code() const { return done() ? -1 : m_g[m_i].code; }
  const std::string& text() const { return m_g[m_i].value; }
  void next() { ++m_i; }
  // The value of the group here when it has the code (and steps past it); otherwise def.
  double real(int c, double def = 0) {
    if (code() != c) return def;
    double v = Number(text());
    next();
    return v;
  }
  // A point: x of code c, then y (c + 10) and z (c + 20) when they follow.
  NcGePoint3d point(int c) {
    NcGePoint3d p;
    p.x = real(c);
    p.y = real(c + 10);
    p.z = real(c + 20);
    return p;
  }
  // Moves to the next group of the code; false at the end.
  bool seek(int c) {
    while (!done() && code() != c) next();
    return !done();
  }
  // The first value of a code anywhere, or def.
  double first(int c, double def = 0) const {
    for (const auto& g : m_g)
      if (g.code == c) return Number(g.value);
    return def;
  }
  const std::string* firstText(int c) const {
    for (const auto& g : m_g)
      if (g.code == c) return &g.value;
    return nullptr;
  }
  // Every point of a code, in order.
  Points all(int c) const {
    Points pts;
    for (std::size_t i = 0; i < m_g.size(); ++i)
      if (m_g[i].code == c) {
        NcGePoint3d p{Number(m_g[i].value), 0, 0};
        if (i + 1 < m_g.size() && m_g[i + 1].code == c + 10) p.y = Number(m_g[i + 1].value);
        if (i + 2 < m_g.size() && m_g[i + 2].code == c + 20) p.z = Number(m_g[i + 2].value);
        pts.push_back(p);
      }
    return pts;
  }
  std::vector<double> reals(int c) const {
    std::vector<double> v;
    for (const auto& g : m_g)
      if (g.code == c) v.push_back(Number(g.value));
    return v;
  }

 private:
  const std::vector<NcDxfGroup>& m_g;
  std::size_t m_i = 0;
};

NcDbObjectId RecordNamed(NcDbObjectId tableId, const std::string& name) {
  NcDbObjectId id;
  NcDbObjectPointer<NcDbSymbolTable> table(tableId, NcDb::kForRead);
  if (table.openStatus() == Nc::eOk) table->getAt(nrx::fromUtf8(name).c_str(), id);
  return id;
}

// The traits an entity kept as groups names: layer (8), colour (62, 420), linetype scale (48), line weight (370).
void TraitsFromGroups(const Groups& g, NcDbDatabase* db, NcGiWorldDraw* wd) {
  NcGiSubEntityTraits& t = wd->subEntityTraits();
  if (const std::string* layer = g.firstText(8); layer && db) t.setLayer(RecordNamed(db->layerTableId(), *layer));
  t.setColor(static_cast<short>(g.first(62, 256)));
  t.setTrueColor(static_cast<long>(g.first(420, -1)));
  t.setLineTypeScale(g.first(48, 1) > 0 ? g.first(48, 1) : 1);
  t.setLineWeight(static_cast<int>(g.first(370, -1)));
}

void DrawEllipse(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*) {
  Points c = g.all(10), major = g.all(11);
  if (c.empty() || major.empty()) return;
  Polyline(wd, EllipsePoints(c[0], major[0].asVector(), g.first(40, 1), g.first(41, 0), g.first(42, 2 * kPi)));
}

void DrawSpline(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*) {
  Points ctrl = g.all(10);
  if (ctrl.size() >= 2) {
    Polyline(wd, SplinePoints(static_cast<int>(g.first(71, 3)), g.reals(40), ctrl, g.reals(41)));
    return;
  }
  // Fit points only: a curve through them, each span a Catmull-Rom segment.
  Points fit = g.all(11), pts;
  for (std::size_t i = 0; i + 1 < fit.size(); ++i) {
    const NcGePoint3d& p0 = fit[i ? i - 1 : 0];
    const NcGePoint3d &p1 = fit[i], &p2 = fit[i + 1];
    const NcGePoint3d& p3 = fit[i + 2 < fit.size() ? i + 2 : i + 1];
    for (int k = 0; k < 16; ++k) {
      double t = k / 16.0, t2 = t * t, t3 = t2 * t;
      auto at = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
      };
      pts.push_back({at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y), at(p0.z, p1.z, p2.z, p3.z)});
    }
  }
  if (!fit.empty()) pts.push_back(fit.back());
  Polyline(wd, pts);
}

// An arc of a hatch edge: degrees, counter-clockwise unless ccw is 0 (then the angles are mirrored).
Points EdgeArc(const NcGePoint3d& c, const NcGeVector3d& major, double ratio, double start, double end, bool ccw) {
  double a = start * kPi / 180, b = end * kPi / 180;
  if (ccw) return EllipsePoints(c, major, ratio, a, b);
  Points pts = EllipsePoints(c, major, ratio, -b, -a);
  return Points(pts.rbegin(), pts.rend());
}

// One boundary path of a hatch, as a loop of points.
Points HatchPath(Groups& g) {
  Points loop;
  const int flags = static_cast<int>(g.real(92));
  auto append = [&loop](const Points& pts) {
    for (const auto& p : pts)
      if (loop.empty() || !loop.back().isEqualTo(p)) loop.push_back(p);
  };
  if (flags & 2) {
    const bool bulges = g.real(72) != 0;
    const bool closed = g.real(73, 1) != 0;
    const int n = static_cast<int>(g.real(93));
    NcDbPolyline pl;
    for (int i = 0; i < n && !g.done(); ++i) {
      NcGePoint3d p = g.point(10);
      double bulge = bulges ? g.real(42) : 0;
      pl.addVertexAt(static_cast<unsigned>(i), {p.x, p.y}, bulge);
    }
    pl.setClosed(closed);
    std::vector<NcGiPrimitive> out;
    NcGiSubEntityTraits traits;
    NcGiWorldGeometry(out, traits).pline(pl);
    if (!out.empty()) append(out.front().points);
    return loop;
  }
  const int edges = static_cast<int>(g.real(93));
  for (int e = 0; e < edges && !g.done(); ++e) {
    switch (static_cast<int>(g.real(72))) {
      case 1: {
        NcGePoint3d a = g.point(10), b = g.point(11);
        append({a, b});
        break;
      }
      case 2: {
        NcGePoint3d c = g.point(10);
        double r = g.real(40), s = g.real(50), t = g.real(51);
        append(EdgeArc(c, {r, 0, 0}, 1, s, t, g.real(73, 1) != 0));
        break;
      }
      case 3: {
        NcGePoint3d c = g.point(10), m = g.point(11);
        double ratio = g.real(40), s = g.real(50), t = g.real(51);
        append(EdgeArc(c, m.asVector(), ratio, s, t, g.real(73, 1) != 0));
        break;
      }
      case 4: {
        int degree = static_cast<int>(g.real(94));
        bool rational = g.real(73) != 0;
        g.real(74);
        int nk = static_cast<int>(g.real(95)), nc = static_cast<int>(g.real(96));
        std::vector<double> knots, weights;
        Points ctrl;
        for (int i = 0; i < nk && g.code() == 40; ++i) knots.push_back(g.real(40));
        for (int i = 0; i < nc && g.code() == 10; ++i) {
          ctrl.push_back(g.point(10));
          if (rational) weights.push_back(g.real(42, 1));
        }
        int nf = static_cast<int>(g.real(97));
        Points fit;
        for (int i = 0; i < nf && g.code() == 11; ++i) fit.push_back(g.point(11));
        while (g.code() == 12 || g.code() == 22 || g.code() == 13 || g.code() == 23) g.next();
        append(ctrl.size() >= 2 ? SplinePoints(degree, knots, ctrl, weights) : fit);
        break;
      }
      default:
        return loop;
    }
  }
  return loop;
}

// One line family of a hatch pattern: lines at the angle through the base point, each the next by the
// offset, dashed by the lengths (a dash, a negative gap, a zero dot); the values are the drawing's, the
// pattern's angle and scale applied.
struct PatternLine {
  double angle = 0;
  NcGePoint3d base, offset;
  std::vector<double> dashes;
};

std::vector<PatternLine> PatternLines(Groups& g) {
  std::vector<PatternLine> lines;
  if (!g.seek(78)) return lines;
  const int count = static_cast<int>(g.real(78));
  for (int i = 0; i < count && g.code() == 53; ++i) {
    PatternLine line;
    line.angle = g.real(53) * kPi / 180;
    line.base.x = g.real(43), line.base.y = g.real(44);
    line.offset.x = g.real(45), line.offset.y = g.real(46);
    const int dashes = static_cast<int>(g.real(79));
    for (int k = 0; k < dashes && g.code() == 49; ++k) line.dashes.push_back(g.real(49));
    lines.push_back(std::move(line));
  }
  return lines;
}

// Where the line through o along u crosses the loops' edges, as distances along it, in order.
std::vector<double> Crossings(const std::vector<Points>& loops, const NcGePoint3d& o, const NcGeVector3d& u) {
  std::vector<double> ts;
  const NcGeVector3d n(-u.y, u.x, 0);
  for (const Points& loop : loops)
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const NcGePoint3d& a = loop[i];
      const NcGePoint3d& b = loop[(i + 1) % loop.size()];
      const double da = (a - o).dotProduct(n), db = (b - o).dotProduct(n);
      // Half-open on each edge, so a line through a vertex crosses once.
      if ((da > 0) == (db > 0)) continue;
      const double k = da / (da - db);
      ts.push_back((a + (b - a) * k - o).dotProduct(u));
    }
  std::sort(ts.begin(), ts.end());
  return ts;
}

// More dashes than this are a pattern too fine to see (a scale mistaken by a thousand): the boundary is drawn
// alone then.
constexpr double kMaxPatternSegments = 200000;

// The dashes of the lines of a pattern clipped to the loops (inside by the even-odd rule); false when the
// pattern is too fine to draw.
bool PatternSegments(const std::vector<Points>& loops, const std::vector<PatternLine>& lines,
                     std::vector<std::pair<NcGePoint3d, NcGePoint3d>>& out) {
  for (const PatternLine& line : lines) {
    const NcGeVector3d u(std::cos(line.angle), std::sin(line.angle), 0), n(-u.y, u.x, 0);
    const NcGeVector3d step = line.offset.asVector();
    const double spacing = step.dotProduct(n);
    if (std::fabs(spacing) < 1e-9) continue;
    double lo = 1e300, hi = -1e300;
    for (const Points& loop : loops)
      for (const NcGePoint3d& p : loop) {
        const double d = (p - line.base).dotProduct(n);
        lo = std::min(lo, d), hi = std::max(hi, d);
      }
    if (lo > hi) continue;
    const double k0 = std::ceil(std::min(lo / spacing, hi / spacing)), k1 = std::floor(std::max(lo / spacing, hi / spacing));
    if (k1 - k0 > kMaxPatternSegments) return false;
    double period = 0;
    for (double d : line.dashes) period += std::fabs(d);
    for (double k = k0; k <= k1; ++k) {
      const NcGePoint3d o = line.base + step * k;
      const std::vector<double> ts = Crossings(loops, o, u);
      for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double t0 = ts[i], t1 = ts[i + 1];
        if (period <= 1e-12) {
          out.push_back({o + u * t0, o + u * t1});
          continue;
        }
        if ((t1 - t0) / period * static_cast<double>(line.dashes.size()) > kMaxPatternSegments) return false;
        // The dashes start at the line's origin and repeat along it both ways.
        for (double at = std::floor(t0 / period) * period; at < t1;) {
          for (double d : line.dashes) {
            const double a = at, b = at + std::fabs(d);
            at = b;
            if (d < 0 || b < t0 || a > t1) continue;
            out.push_back({o + u * std::max(a, t0), o + u * std::min(b, t1)});
          }
        }
        if (out.size() > kMaxPatternSegments) return false;
      }
    }
  }
  return true;
}

void DrawHatch(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*) {
  // A gradient fills as its first colour.
  const bool solid = g.first(70) != 0 || g.first(450) != 0;
  if (g.first(450) != 0) {
    const std::vector<double> colours = g.reals(421);
    if (!colours.empty()) wd->subEntityTraits().setTrueColor(static_cast<long>(colours.front()) & 0xFFFFFF);
  }
  if (!g.seek(91)) return;
  const int paths = static_cast<int>(g.real(91));
  std::vector<Points> loops;
  for (int i = 0; i < paths && g.seek(92); ++i) {
    loops.push_back(HatchPath(g));
    // The boundary objects the path came from.
    const int sources = static_cast<int>(g.real(97));
    for (int k = 0; k < sources && g.code() == 330; ++k) g.next();
  }
  std::erase_if(loops, [](const Points& loop) { return loop.size() < 3; });
  if (solid) {
    wd->geometry().fill(loops);
    return;
  }
  std::vector<std::pair<NcGePoint3d, NcGePoint3d>> segments;
  if (!PatternSegments(loops, PatternLines(g), segments) || segments.empty()) {
    for (const auto& loop : loops) Polyline(wd, Closed(loop));
    return;
  }
  for (const auto& [a, b] : segments) Polyline(wd, {a, b});
}

void DrawFromBlock(Groups& g, NcGiWorldDraw* wd, NcDbDatabase* db) {
  const std::string* name = g.firstText(2);
  if (!name || !db) return;
  DrawBlock(RecordNamed(db->blockTableId(), *name), NcGeMatrix3d::kIdentity, db, wd);
}

void DrawLeader(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*) {
  Points pts = g.all(10);
  Polyline(wd, pts);
  if (pts.size() >= 2 && g.first(71, 1) != 0)
    ncgiDrawArrow(wd, pts[0], pts[1], std::min(2.5, (pts[1] - pts[0]).length() / 3));
}

// An old-style polyline: its vertices follow it in its block, up to the sequence end.
void DrawOldPolyline(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*, const NcDbEntity* self) {
  const int flags = static_cast<int>(g.first(70));
  NcDbObjectPointer<NcDbBlockTableRecord> owner(self->ownerId(), NcDb::kForRead);
  if (owner.openStatus() != Nc::eOk) return;
  const NcDbObjectIdArray& ids = owner->entityIds();
  std::size_t at = 0;
  while (at < ids.size() && ids[at] != self->objectId()) ++at;
  NcDbPolyline flat;
  Points pts;
  std::vector<std::array<int, 4>> faces;
  const double sw = g.first(40), ew = g.first(41);
  for (std::size_t i = at + 1; i < ids.size(); ++i) {
    NcDbObjectPointer<NcDbProxyEntity> v(ids[i], NcDb::kForRead);
    if (v.openStatus() != Nc::eOk || v->originalDxfName() != "VERTEX") break;
    Groups vg(v->data().groups);
    const int vflags = static_cast<int>(vg.first(70));
    if ((flags & 64) && (vflags & 128) && !(vflags & 64)) {
      faces.push_back({static_cast<int>(vg.first(71)), static_cast<int>(vg.first(72)), static_cast<int>(vg.first(73)),
                       static_cast<int>(vg.first(74))});
      continue;
    }
    if (vflags & 16) continue;  // a spline frame's control point
    Points p = vg.all(10);
    if (p.empty()) continue;
    pts.push_back(p[0]);
    flat.addVertexAt(flat.numVerts(), {p[0].x, p[0].y}, vg.first(42), vg.first(40, sw), vg.first(41, ew));
  }
  if (flags & 64) {
    for (const auto& f : faces) {
      Points face;
      for (int k : f)
        if (k != 0 && static_cast<std::size_t>(std::abs(k)) <= pts.size()) face.push_back(pts[std::abs(k) - 1]);
      Polyline(wd, Closed(face));
    }
    return;
  }
  if (flags & (8 | 16)) {
    Polyline(wd, (flags & 1) ? Closed(pts) : pts);
    return;
  }
  flat.setClosed(flags & 1);
  flat.setElevation(g.first(30));
  wd->geometry().pline(flat);
}

// Four corners: a solid and a trace are filled (corners in the order 1 2 4 3), a face is outlined.
void DrawCorners(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*, bool filled) {
  Points a = g.all(10), b = g.all(11), c = g.all(12), d = g.all(13);
  if (a.empty() || b.empty() || c.empty()) return;
  NcGePoint3d p4 = d.empty() ? c[0] : d[0];
  if (filled) {
    NcGePoint3d quad[4] = {a[0], b[0], p4, c[0]};
    wd->geometry().polygon(4, quad);
  } else {
    Polyline(wd, {a[0], b[0], c[0], p4, a[0]});
  }
}

// An image or a wipeout: the frame of its pixels.
void DrawImageFrame(Groups& g, NcGiWorldDraw* wd, NcDbDatabase*) {
  Points at = g.all(10), u = g.all(11), v = g.all(12), size = g.all(13);
  if (at.empty() || u.empty() || v.empty() || size.empty()) return;
  NcGeVector3d du = u[0].asVector() * size[0].x, dv = v[0].asVector() * size[0].y;
  Polyline(wd, {at[0], at[0] + du, at[0] + du + dv, at[0] + dv, at[0]});
}

using GroupDrawer = std::function<void(Groups&, NcGiWorldDraw*, NcDbDatabase*, const NcDbEntity*)>;

template <class F>
GroupDrawer Plain(F f) {
  return [f](Groups& g, NcGiWorldDraw* wd, NcDbDatabase* db, const NcDbEntity*) { f(g, wd, db); };
}

const std::vector<std::pair<std::string, GroupDrawer>>& GroupDrawers() {
  static const std::vector<std::pair<std::string, GroupDrawer>> drawers = {
      {"ELLIPSE", Plain(DrawEllipse)},
      {"SPLINE", Plain(DrawSpline)},
      {"HATCH", Plain(DrawHatch)},
      {"DIMENSION", Plain(DrawFromBlock)},
      {"ARC_DIMENSION", Plain(DrawFromBlock)},
      {"LEADER", Plain(DrawLeader)},
      {"POLYLINE", DrawOldPolyline},
      {"SOLID", Plain([](Groups& g, NcGiWorldDraw* wd, NcDbDatabase* db) { DrawCorners(g, wd, db, true); })},
      {"TRACE", Plain([](Groups& g, NcGiWorldDraw* wd, NcDbDatabase* db) { DrawCorners(g, wd, db, true); })},
      {"3DFACE", Plain([](Groups& g, NcGiWorldDraw* wd, NcDbDatabase* db) { DrawCorners(g, wd, db, false); })},
      {"IMAGE", Plain(DrawImageFrame)},
      {"WIPEOUT", Plain(DrawImageFrame)},
  };
  return drawers;
}

bool DrawProxy(NcDbProxyEntity* proxy, NcGiWorldDraw* wd) {
  for (const auto& [name, draw] : GroupDrawers()) {
    if (name != proxy->originalDxfName()) continue;
    Groups g(proxy->data().groups);
    if (g.first(60) != 0) return true;  // invisible
    TraitsFromGroups(g, proxy->database(), wd);
    draw(g, wd, proxy->database(), proxy);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The built-in classes

bool DrawLine(NcDbLine* l, NcGiWorldDraw* wd) {
  Polyline(wd, {l->startPoint(), l->endPoint()});
  return true;
}
bool DrawCircle(NcDbCircle* c, NcGiWorldDraw* wd) {
  wd->geometry().circle(c->center(), c->radius(), {0, 0, 1});
  return true;
}
bool DrawArc(NcDbArc* a, NcGiWorldDraw* wd) {
  wd->geometry().circularArc(a->center(), a->radius(), {0, 0, 1}, a->startAngle(), a->endAngle());
  return true;
}
bool DrawPoint(NcDbPoint* p, NcGiWorldDraw* wd) {
  Polyline(wd, {p->position()});
  return true;
}
bool DrawPolyline(NcDbPolyline* pl, NcGiWorldDraw* wd) {
  wd->geometry().pline(*pl);
  return true;
}
// A multiline: one line for each element of its style, offset from the path (mitred at the vertices) by the
// element's offset times the scale, moved by the justification.
bool DrawMline(NcDbMline* m, NcGiWorldDraw* wd) {
  Points path;
  for (int i = 0; i < m->numVertices(); ++i) path.push_back(m->vertexAt(i));
  if (path.size() < 2) return true;
  const bool closed = m->closedMline() && path.size() > 2;
  std::vector<double> offsets = {0.5, -0.5};
  NcDbObjectPointer<NcDbMlineStyle> style(m->style(), NcDb::kForRead);
  if (style.openStatus() == Nc::eOk && style->numElements() > 0) {
    offsets.clear();
    for (const auto& e : style->elements()) offsets.push_back(e.offset);
  }
  const double top = *std::max_element(offsets.begin(), offsets.end()),
               bottom = *std::min_element(offsets.begin(), offsets.end());
  const double shift = m->justification() == Mline::kTop ? -top : m->justification() == Mline::kBottom ? -bottom : 0;
  const std::size_t n = path.size();
  auto left = [](NcGeVector3d d) { return d.length() > 0 ? NcGeVector3d(-d.y, d.x, 0).normal() : NcGeVector3d(0, 1, 0); };
  for (double offset : offsets) {
    Points line;
    for (std::size_t i = 0; i < n; ++i) {
      bool first = i == 0 && !closed, last = i + 1 == n && !closed;
      NcGeVector3d in = first ? path[1] - path[0] : path[i] - path[(i + n - 1) % n];
      NcGeVector3d out = last ? path[i] - path[i - 1] : path[(i + 1) % n] - path[i];
      NcGeVector3d miter = left(in) + left(out);
      miter = miter.length() > 1e-9 ? miter.normal() : left(in);
      double along = miter.dotProduct(left(in));
      line.push_back(path[i] + miter * ((offset + shift) * m->scale() / (std::fabs(along) > 0.1 ? along : 0.1)));
    }
    Polyline(wd, closed ? Closed(line) : line);
  }
  return true;
}

template <class T>
std::pair<NcRxClass*, std::function<bool(NcDbEntity*, NcGiWorldDraw*)>> Kind(bool (*draw)(T*, NcGiWorldDraw*)) {
  return {T::desc(), [draw](NcDbEntity* e, NcGiWorldDraw* wd) { return draw(static_cast<T*>(e), wd); }};
}

}  // namespace

bool ncgiDrawHostEntity(NcDbEntity* ent, NcGiWorldDraw* wd) {
  // Looked up by the exact class: a subclass of an application draws itself or is not drawn.
  static const std::vector<std::pair<NcRxClass*, std::function<bool(NcDbEntity*, NcGiWorldDraw*)>>> kinds = {
      Kind(DrawLine),     Kind(DrawCircle),     Kind(DrawArc),   Kind(DrawPoint), Kind(DrawPolyline),
      Kind(DrawText),     Kind(DrawAttribute),  Kind(DrawAttributeDefinition),    Kind(DrawMText), Kind(DrawReference),  Kind(DrawMline), Kind(DrawProxy),
  };
  if (!ent || !wd) return false;
  for (const auto& [cls, draw] : kinds)
    if (ent->isA() == cls) return draw(ent, wd);
  return false;
}

void ncgiSetTraitsFrom(const NcDbEntity* ent, NcGiWorldDraw* wd) {
  NcGiSubEntityTraits& t = wd->subEntityTraits();
  t.setColor(static_cast<short>(ent->colorIndex()));
  t.setTrueColor(ent->trueColor());
  t.setLineTypeScale(ent->linetypeScale());
  t.setLayer(ent->layerId());
  t.setLineType(ent->linetypeId());
  t.setLineWeight(ent->lineWeight());
}

void ncgiDrawArrow(NcGiWorldDraw* wd, const NcGePoint3d& tip, const NcGePoint3d& from, double size) {
  NcGeVector3d d = from - tip;
  if (d.length() == 0 || size <= 0) return;
  d = d.normal();
  NcGeVector3d n(-d.y, d.x, 0);
  NcGePoint3d tri[3] = {tip, tip + d * size + n * (size / 6), tip + d * size - n * (size / 6)};
  wd->geometry().polygon(3, tri);
}
