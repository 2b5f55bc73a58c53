/*
 * Draws the model space of a drawing as SVG text, and turns colour indexes into RGB. A Picture
 * first collects the primitives of the shown entities, then measures them to fix the view and the
 * scale, then writes them one by one in the order collected. Stroke widths depend on the scale, so
 * the measuring has to come before the writing. Drawing coordinates have y pointing up and SVG has
 * it pointing down, so y is negated wherever a point is written.
 */
#include "platform/nrx/SvgRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/NcGiLook.h"
#include "platform/nrx/NrxInternal.h"

namespace {

// The picture is sized so that its median text reads at this many points, within these widths.
constexpr double kMedianTextPoints = 14;
// Both limits are applied to the longer side of the picture, so a tall drawing is bounded by its
// height.
constexpr double kMinPictureWidth = 1200, kMaxPictureWidth = 12000;
// The thinnest stroke drawn, in points, so a hairline on a large plan still shows.
constexpr double kMinStrokePoints = 0.75;

// Millimetres in one drawing unit ($INSUNITS); a unitless drawing is taken as millimetres.
double MillimetresPerUnit(NcDb::UnitsValue u) {
  switch (u) {
    case NcDb::kUnitsInches: return 25.4;
    case NcDb::kUnitsFeet: return 304.8;
    case NcDb::kUnitsCentimeters: return 10;
    case NcDb::kUnitsDecimeters: return 100;
    case NcDb::kUnitsMeters: return 1000;
    case NcDb::kUnitsKilometers: return 1e6;
    default: return 1;
  }
}

// Working byte by byte is enough, as the bytes of a multi-byte UTF-8 character never equal these
// ASCII signs. Quotes are left as they are, so the result fits element text but not an attribute
// value.
std::string Escape(const std::wstring& text) {
  std::string out;
  for (char c : nrx::toUtf8(text)) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

}  // namespace

unsigned long AciToRgb(int index) {
  static const unsigned long kBasic[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                           0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static const unsigned long kGrays[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
  if (index >= 0 && index < 10) return kBasic[index];
  if (index >= 250 && index <= 255) return kGrays[index - 250];
  // Only 10 to 249 go on to the computed colours; other indexes give black.
  if (index < 10 || index > 249) return 0;
  // 24 hues 15 degrees apart; in each, five values, every other one pale (half the saturation).
  static const double kValues[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  // Index 33 gives k 23, hue 2 and shade 3, so v is 0.8, s is 0.5 and h is 0.5 in sector 0. Then p
  // is 0.4 and t is 0.6, and the row {v, t, p} becomes 204, 153, 102, that is 0xCC9966.
  const int k = index - 10, hue = k / 10, shade = k % 10;
  const double v = kValues[shade / 2], s = shade % 2 ? 0.5 : 1.0, h = hue * 15.0 / 60.0;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  // The small addend keeps a product that should be 153 but comes out a hair less from being cut
  // to 152.
  auto byte = [](double x) { return static_cast<unsigned long>(std::floor(x * 255 + 1e-9)); };
  return byte(rgb[sector][0]) << 16 | byte(rgb[sector][1]) << 8 | byte(rgb[sector][2]);
}

namespace {

// Call collect first, then drawn or svg. The database is only pointed to and must outlive the
// picture. The same m_looks that ncgiDrawShown receives is asked later for colours and line
// weights.
class Picture {
 public:
  explicit Picture(NcDbDatabase* db) : m_db(db) {}

  Nc::ErrorStatus collect() {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db->modelSpaceId(), NcDb::kForRead);
    if (ms.openStatus() != Nc::eOk) return ms.openStatus();
    ncgiDrawShown(ms->entityIds(), m_looks, [this](NcDbObjectId id, const NcGiPrimitive& p) {
      // An entity may give many primitives; comparing with the last id lists it once as long as
      // they come in a row. Primitives without points do not make an entity count as drawn.
      if (!p.points.empty() && (m_drawn.empty() || m_drawn.back() != id)) m_drawn.push_back(id);
      m_prims.push_back(p);
    });
    return Nc::eOk;
  }

  const NcDbObjectIdArray& drawn() const { return m_drawn; }

  std::string svg() {
    fit();
    std::ostringstream svg;
    // The default six digits would write 1234567.25 as 1.23457e+06 and shift drawings that lie far
    // from the origin.
    svg.precision(10);
    // The top edge is -m_maxY because y is flipped: with m_maxY 50 and m_h 60 the view runs from
    // -50 to 10, which is drawing y from 50 down to -10.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << m_minX << ' ' << -m_maxY << ' ' << m_w << ' '
        << m_h << "\" width=\"" << std::round(m_w * m_scale) << "\" height=\""
        << std::max(1.0, std::round(m_h * m_scale)) << "\">\n"
        << "<rect x=\"" << m_minX << "\" y=\"" << -m_maxY << "\" width=\"" << m_w << "\" height=\"" << m_h
        << "\" fill=\"white\"/>\n<g fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
    for (const NcGiPrimitive& p : m_prims) write(svg, p);
    svg << "</g>\n</svg>\n";
    return svg.str();
  }

 private:
  std::string color(const NcGiSubEntityTraits& t) {
    // Room for the hash sign, six hex digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%06lx", m_looks.rgb(t));
    return text;
  }

  // Needs m_scale from fit. A weight of 50 in a drawing in centimetres is 0.05 units; at 10 points
  // per unit the thinnest stroke is 0.075 units, so that is used.
  double stroke(const NcGiSubEntityTraits& t) {
    // A line weight is hundredths of a millimetre on paper: as thick in the drawing as the drawing's unit says.
    return std::max(m_looks.lineWeight(t) / 100.0 / MillimetresPerUnit(m_db->insunits()), kMinStrokePoints / m_scale);
  }

  void fit() {
    // The box starts inside out, so the first point sets all four sides.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    auto grow = [&](const NcGePoint3d& p, double r) {
      minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
      minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    };
    for (const NcGiPrimitive& p : m_prims) {
      if (p.kind != NcGiPrimitive::kText) {
        // An arc is measured as its whole circle, which can leave more room than it fills.
        for (const NcGePoint3d& pt : p.points) grow(pt, p.radius);
        continue;
      }
      NcGePoint3d corners[4];
      ncgiTextCorners(p, corners);
      for (const NcGePoint3d& c : corners) grow(c, 0);
    }
    // With nothing to draw, a unit square stands in for the extents. The margin is then 0.02, the
    // width 1.04 and the scale 1200 / 1.04.
    if (m_prims.empty()) minX = minY = 0, maxX = maxY = 1;
    // A margin of a fiftieth around the drawing's extents, and at least two median texts high.
    const double text = medianTextSize();
    double margin = std::max(std::max(maxX - minX, maxY - minY) / 50, 2 * text);
    m_minX = minX - margin, m_maxY = maxY + margin;
    // The lower bound keeps the divisions below from dividing by zero when a single point is all
    // there is.
    m_w = std::max(maxX - minX + 2 * margin, 1e-9), m_h = std::max(maxY - minY + 2 * margin, 1e-9);
    // Points per drawing unit: the median text at its reading size, unless the picture would be too narrow
    // or too wide for that.
    const double longer = std::max(m_w, m_h);
    // Text is written with a font size of its height divided by kNcGiCapHeight, so this scale
    // brings the median text to a font size of 14 points.
    m_scale = text > 0 ? kMedianTextPoints * kNcGiCapHeight / text : kMinPictureWidth / longer;
    // For a longer side of 100 units the scale is held between 12 and 120 points per unit.
    m_scale = std::clamp(m_scale, kMinPictureWidth / longer, kMaxPictureWidth / longer);
  }

  // The median height of the drawn texts (0 without texts).
  double medianTextSize() const {
    std::vector<double> sizes;
    for (const NcGiPrimitive& p : m_prims)
      if (p.kind == NcGiPrimitive::kText && p.textSize > 0) sizes.push_back(p.textSize);
    if (sizes.empty()) return 0;
    // Only the middle element needs to be in its sorted place. With an even count the upper of the
    // two middle ones is taken: 2, 3, 5, 8 gives 5.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    return sizes[sizes.size() / 2];
  }

  static void points(std::ostream& svg, const std::vector<NcGePoint3d>& pts) {
    for (const NcGePoint3d& p : pts) svg << p.x << ',' << -p.y << ' ';
  }

  // Uses the scale through stroke, so fit must have run.
  void write(std::ostream& svg, const NcGiPrimitive& p) {
    const std::string c = color(p.traits);
    const double sw = stroke(p.traits);
    const std::string stroked = "stroke=\"" + c + "\" stroke-width=\"" + std::to_string(sw) + "\"";
    switch (p.kind) {
      case NcGiPrimitive::kPolyline:
        // A polyline of one point would show nothing, so it becomes a filled dot three stroke
        // widths across.
        if (p.points.size() == 1) {
          svg << "<circle cx=\"" << p.points[0].x << "\" cy=\"" << -p.points[0].y << "\" r=\"" << 1.5 * sw
              << "\" fill=\"" << c << "\"/>\n";
          break;
        }
        svg << "<polyline points=\"";
        points(svg, p.points);
        svg << "\" " << stroked << "/>\n";
        break;
      case NcGiPrimitive::kPolygon: {
        svg << "<path fill=\"" << c << "\" fill-rule=\"evenodd\" stroke=\"none\" d=\"";
        // Without loop sizes all points form one loop. Sizes 4 and 3 split seven points into 0 to
        // 3 and 4 to 6, and the even-odd rule makes a loop inside another a hole whichever way it
        // runs.
        std::vector<std::size_t> loops = p.loopSizes.empty() ? std::vector<std::size_t>{p.points.size()} : p.loopSizes;
        std::size_t at = 0;
        for (std::size_t n : loops) {
          // The second test stops the reading when the sizes add up to more points than there are.
          for (std::size_t i = 0; i < n && at + i < p.points.size(); ++i)
            svg << (i ? " L " : "M ") << p.points[at + i].x << ' ' << -p.points[at + i].y;
          svg << " Z ";
          at += n;
        }
        svg << "\"/>\n";
        break;
      }
      case NcGiPrimitive::kCircle:
        svg << "<circle " << stroked << " cx=\"" << p.points[0].x << "\" cy=\"" << -p.points[0].y << "\" r=\""
            << p.radius << "\"/>\n";
        break;
      case NcGiPrimitive::kArc: {
        const NcGePoint3d& o = p.points[0];
        // Adding two full turns before the remainder makes a negative difference positive: from
        // 350 to 10 degrees is -340, then 380, then 20, so the small arc is chosen.
        double sweep = std::fmod(p.endAngle - p.startAngle + 4 * M_PI, 2 * M_PI);
        // The sweep flag stays 0, which is counterclockwise on the page, the way the arc runs from
        // start to end angle with y up.
        svg << "<path " << stroked << " d=\"M " << o.x + p.radius * std::cos(p.startAngle) << ' '
            << -(o.y + p.radius * std::sin(p.startAngle)) << " A " << p.radius << ' ' << p.radius << " 0 "
            << (sweep > M_PI ? 1 : 0) << " 0 " << o.x + p.radius * std::cos(p.endAngle) << ' '
            << -(o.y + p.radius * std::sin(p.endAngle)) << "\"/>\n";
        break;
      }
      case NcGiPrimitive::kWidthsPolyline:
        widths(svg, p, c, stroked);
        break;
      case NcGiPrimitive::kText: {
        NcGePoint3d at = ncgiTextBaseline(p);
        double angle = std::atan2(p.direction.y, p.direction.x) * 180 / M_PI;
        // Alignments outside 0 to 2 are clamped to the nearest anchor.
        const char* anchor[3] = {"start", "middle", "end"};
        svg << "<text x=\"" << at.x << "\" y=\"" << -at.y << "\" font-size=\"" << p.textSize / kNcGiCapHeight
            << "\" font-family=\"" << (ncgiTextNeedsFallbackFace(p.text) ? kNcGiFallbackTextFace : kNcGiTextFace)
            << ", sans-serif\" text-anchor=\""
            << anchor[std::clamp(p.horizontalAlignment, 0, 2)] << "\" fill=\"" << c << "\" stroke=\"none\"";
        // A fitted text runs its whole length, its glyphs stretched to it.
        if (p.fitWidth > 0) svg << " textLength=\"" << p.fitWidth << "\" lengthAdjust=\"spacingAndGlyphs\"";
        // The angle is negated because SVG turns clockwise for positive angles.
        svg << " transform=\"rotate(" << -angle << ' ' << at.x << ' ' << -at.y << ")";
        // A width factor narrows or widens the glyphs along the baseline about the text's place, an oblique
        // angle slants them.
        const bool wide = p.fitWidth <= 0 && p.widthFactor != 1 && p.widthFactor > 0;
        // SVG applies the list from right to left: the text's point moves to the origin, the
        // glyphs are slanted, then scaled, then moved back, and the rotation comes last. The slant
        // is negated because y points down.
        if (wide || p.oblique != 0)
          svg << " translate(" << at.x << ' ' << -at.y << ") scale(" << (wide ? p.widthFactor : 1)
              << " 1) skewX(" << -p.oblique * 180 / M_PI << ") translate(" << -at.x << ' ' << at.y << ")";
        svg << "\">" << Escape(p.text) << "</text>\n";
        break;
      }
    }
  }

  // A polyline with widths: its thin segments as lines, the wide ones as quadrilaterals tapering from the start
  // width to the end width.
  void widths(std::ostream& svg, const NcGiPrimitive& p, const std::string& c, const std::string& stroked) {
    std::vector<NcGePoint3d> thin;
    auto flush = [&] {
      if (thin.size() >= 2) {
        svg << "<polyline points=\"";
        points(svg, thin);
        svg << "\" " << stroked << "/>\n";
      }
      thin.clear();
    };
    if (p.points.size() == 1) thin = p.points;
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
      NcGeVector3d d = p.points[i + 1] - p.points[i];
      double a = p.startWidths[i] / 2, b = p.endWidths[i] / 2;
      if (a == 0 && b == 0) {
        // A run takes its first segment's start once; after that each segment adds only its end.
        if (thin.empty()) thin.push_back(p.points[i]);
        thin.push_back(p.points[i + 1]);
        continue;
      }
      // The thin run so far is written before the wide segment, which keeps the segments in
      // drawing order.
      flush();
      // A segment without length has no direction to take a normal from.
      if (d.length() == 0) continue;
      NcGeVector3d n = NcGeVector3d(-d.y, d.x, 0).normal();
      svg << "<polygon fill=\"" << c << "\" stroke=\"" << c << "\" stroke-width=\"" << stroke(p.traits) / 4
          << "\" points=\"";
      // Half of each width goes to either side. From (0,0) to (10,0) with widths 2 and 1 the
      // corners are (0,1), (10,0.5), (10,-0.5) and (0,-1).
      points(svg, {p.points[i] + n * a, p.points[i + 1] + n * b, p.points[i + 1] - n * b, p.points[i] - n * a});
      svg << "\"/>\n";
    }
    flush();
  }

  NcDbDatabase* m_db;
  std::vector<NcGiPrimitive> m_prims;
  NcDbObjectIdArray m_drawn;
  NcGiLooks m_looks;
  double m_minX = 0, m_maxY = 0, m_w = 1, m_h = 1;
  double m_scale = 1;  // points per drawing unit
};

}  // namespace

// A model space that cannot be opened gives an empty list, just like a drawing with nothing shown.
NcDbObjectIdArray SvgDrawnEntities(NcDbDatabase* db) {
  Picture picture(db);
  if (picture.collect() != Nc::eOk) return {};
  return picture.drawn();
}

Nc::ErrorStatus RenderDrawingToSvg(NcDbDatabase* db, const std::wstring& fileName) {
  Picture picture(db);
  // Collecting comes before the file is opened, so a failure here leaves an existing file as it
  // was.
  if (Nc::ErrorStatus es = picture.collect(); es != Nc::eOk) return es;
  std::ofstream out(nrx::toUtf8(fileName), std::ios::binary);
  out << picture.svg();
  // A file that could not be opened makes the write above fail, so that case ends here too.
  return out.good() ? Nc::eOk : Nc::eFileAccessErr;
}
