#include "platform/nrx/SvgRender.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"

namespace {

// The built-in entities as primitives.
void DrawBuiltIn(NcDbEntity* ent, NcGiWorldDraw& wd) {
  NcGiWorldGeometry& g = wd.geometry();
  if (auto* line = NcDbLine::cast(ent)) {
    NcGePoint3d pts[2] = {line->startPoint(), line->endPoint()};
    g.polyline(2, pts);
  } else if (auto* arc = NcDbArc::cast(ent)) {
    g.circularArc(arc->center(), arc->radius(), {0, 0, 1}, arc->startAngle(), arc->endAngle());
  } else if (auto* circle = NcDbCircle::cast(ent)) {
    g.circle(circle->center(), circle->radius(), {0, 0, 1});
  } else if (auto* pl = NcDbPolyline::cast(ent)) {
    g.pline(*pl);
  } else if (auto* text = NcDbText::cast(ent)) {
    NcGiTextStyle style;
    style.setTextSize(text->height());
    g.text(text->position(), {0, 0, 1}, {std::cos(text->rotation()), std::sin(text->rotation()), 0},
           text->textString(), -1, true, style);
  } else if (auto* mtext = NcDbMText::cast(ent)) {
    NcGiTextStyle style;
    style.setTextSize(mtext->textHeight());
    g.text(mtext->location(), {0, 0, 1}, {1, 0, 0}, mtext->contents(), -1, true, style);
  }
}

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

Nc::ErrorStatus RenderDrawingToSvg(NcDbDatabase* db, const std::wstring& fileName) {
  std::vector<NcGiPrimitive> prims;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForRead);
    if (ms.openStatus() != Nc::eOk) return ms.openStatus();
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      if (ent.openStatus() != Nc::eOk) continue;
      NcGiWorldDraw wd;
      if (!ent->worldDraw(&wd)) DrawBuiltIn(ent.object(), wd);
      prims.insert(prims.end(), wd.primitives().begin(), wd.primitives().end());
    }
  }
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  auto grow = [&](const NcGePoint3d& p, double r) {
    minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
    minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
  };
  for (const NcGiPrimitive& p : prims) {
    for (const NcGePoint3d& pt : p.points) grow(pt, p.radius + p.textSize);
    // A text reaches about 0.6 of its size per character along its direction.
    if (p.kind == NcGiPrimitive::kText && p.direction.length() > 0)
      grow(p.points[0] + p.direction.normal() * (0.6 * p.textSize * static_cast<double>(p.text.size())), p.textSize);
  }
  if (prims.empty()) minX = minY = 0, maxX = maxY = 1;
  const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
  const double stroke = std::max(w, h) / 800;

  std::ostringstream svg;
  svg.precision(10);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << minX << ' ' << -maxY << ' ' << w << ' ' << h
      << "\" width=\"1200\" height=\"" << std::max(1.0, std::round(1200 * h / w)) << "\">\n"
      << "<rect x=\"" << minX << "\" y=\"" << -maxY << "\" width=\"" << w << "\" height=\"" << h
      << "\" fill=\"white\"/>\n<g fill=\"none\" stroke=\"black\" stroke-width=\"" << stroke << "\">\n";
  auto points = [&svg](const std::vector<NcGePoint3d>& pts) {
    for (const NcGePoint3d& p : pts) svg << p.x << ',' << -p.y << ' ';
  };
  for (const NcGiPrimitive& p : prims) {
    switch (p.kind) {
      case NcGiPrimitive::kPolyline:
        if (p.points.size() == 1) {
          svg << "<circle cx=\"" << p.points[0].x << "\" cy=\"" << -p.points[0].y << "\" r=\"" << stroke
              << "\" fill=\"black\"/>\n";
          break;
        }
        svg << "<polyline points=\"";
        points(p.points);
        svg << "\"/>\n";
        break;
      case NcGiPrimitive::kPolygon:
        svg << "<polygon fill=\"black\" points=\"";
        points(p.points);
        svg << "\"/>\n";
        break;
      case NcGiPrimitive::kCircle:
        svg << "<circle cx=\"" << p.points[0].x << "\" cy=\"" << -p.points[0].y << "\" r=\"" << p.radius << "\"/>\n";
        break;
      case NcGiPrimitive::kArc: {
        const NcGePoint3d& c = p.points[0];
        double sweep = std::fmod(p.endAngle - p.startAngle + 4 * M_PI, 2 * M_PI);
        svg << "<path d=\"M " << c.x + p.radius * std::cos(p.startAngle) << ' ' << -(c.y + p.radius * std::sin(p.startAngle))
            << " A " << p.radius << ' ' << p.radius << " 0 " << (sweep > M_PI ? 1 : 0) << " 0 "
            << c.x + p.radius * std::cos(p.endAngle) << ' ' << -(c.y + p.radius * std::sin(p.endAngle)) << "\"/>\n";
        break;
      }
      case NcGiPrimitive::kWidthsPolyline:
        // Each segment as a quadrilateral tapering from its start width to its end width.
        for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
          NcGeVector3d d = p.points[i + 1] - p.points[i];
          if (d.length() == 0) continue;
          NcGeVector3d n = NcGeVector3d(-d.y, d.x, 0).normal();
          double a = p.startWidths[i] / 2, b = p.endWidths[i] / 2;
          svg << "<polygon fill=\"black\" points=\"";
          points({p.points[i] + n * a, p.points[i + 1] + n * b, p.points[i + 1] - n * b, p.points[i] - n * a});
          svg << "\"/>\n";
        }
        break;
      case NcGiPrimitive::kText: {
        double angle = std::atan2(p.direction.y, p.direction.x) * 180 / M_PI;
        svg << "<text x=\"" << p.points[0].x << "\" y=\"" << -p.points[0].y << "\" font-size=\"" << p.textSize
            << "\" font-family=\"sans-serif\" fill=\"black\" stroke=\"none\" transform=\"rotate(" << -angle << ' '
            << p.points[0].x << ' ' << -p.points[0].y << ")\">" << Escape(p.text) << "</text>\n";
        break;
      }
    }
  }
  svg << "</g>\n</svg>\n";
  std::ofstream out(nrx::toUtf8(fileName), std::ios::binary);
  out << svg.str();
  return out.good() ? Nc::eOk : Nc::eFileAccessErr;
}
