#include "platform/nrx/NcPlPlot.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/NcGiLook.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/Resbuf.h"
#include "platform/nrx/SvgRender.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;


// A map from drawing coordinates to the page (points, y down).
struct Mapping {
  double ox = 0, oy = 0, scale = 1;
  // Model space seen through a viewport: first into paper space.
  bool viaViewport = false;
  NcGePoint2d viewCenter, paperCenter;
  double viewScale = 1;

  NcGePoint2d paper(const NcGePoint3d& p) const {
    if (!viaViewport) return {p.x, p.y};
    return {paperCenter.x + (p.x - viewCenter.x) * viewScale, paperCenter.y + (p.y - viewCenter.y) * viewScale};
  }
  void apply(const NcGePoint3d& p, double& x, double& y) const {
    const NcGePoint2d q = paper(p);
    x = ox + q.x * scale, y = oy - q.y * scale;
  }
  double length(double l) const { return l * scale * (viaViewport ? viewScale : 1); }
};

class Plotter {
 public:
  Plotter(NcDbDatabase* db, cairo_t* cr) : m_db(db), m_cr(cr) {}

  void page(const NcPlPage& page) {
    m_layerFilter.clear();
    for (const std::wstring& name : page.layers) m_layerFilter.push_back(ncdbFoldKey(name.c_str()));
    m_looks.clear();
    m_plotted.clear();
    const double pw = page.paperWidth * kPointsPerMm, ph = page.paperHeight * kPointsPerMm;
    cairo_save(m_cr);
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    const double ww = std::max(page.windowMax.x - page.windowMin.x, 1e-9);
    const double wh = std::max(page.windowMax.y - page.windowMin.y, 1e-9);
    Mapping m;
    m.scale = std::min(pw / ww, ph / wh);
    m.ox = (pw - ww * m.scale) / 2 - page.windowMin.x * m.scale;
    m.oy = (ph + wh * m.scale) / 2 + page.windowMin.y * m.scale;
    rectangleClip(m, NcGePoint3d(page.windowMin.x, page.windowMin.y, 0),
                  NcGePoint3d(page.windowMax.x, page.windowMax.y, 0));
    space(page.space, m, {});
    flush();
    cairo_restore(m_cr);
    cairo_show_page(m_cr);
  }

 private:
  void rectangleClip(const Mapping& m, const NcGePoint3d& a, const NcGePoint3d& b) {
    double x0, y0, x1, y1;
    m.apply(a, x0, y0);
    m.apply(b, x1, y1);
    cairo_rectangle(m_cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    cairo_clip(m_cr);
  }

  void space(NcDbObjectId blockId, const Mapping& m, const NcDbObjectIdArray& frozen) {
    NcDbObjectIdArray ids;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
      if (block.openStatus() != Nc::eOk) return;
      ids = block->entityIds();
    }
    const bool model = blockId == m_db->modelSpaceId();
    for (NcDbObjectId id : ids) {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      if (ent.openStatus() != Nc::eOk || ent->visibility() == NcDb::kInvisible) continue;
      if (!model) {
        if (NcDbViewport* vp = NcDbViewport::cast(ent.object())) {
          if (vp->number() >= 2) viewport(*vp, m);
          continue;
        }
      }
      NcGiWorldDraw wd;
      ncgiSetTraitsFrom(ent.object(), &wd);
      ent->worldDraw(&wd);
      for (const NcGiPrimitive& p : wd.primitives()) {
        if (!plotted(p.traits.layerId())) continue;
        if (std::find(frozen.begin(), frozen.end(), p.traits.layerId()) != frozen.end()) continue;
        draw(p, m);
      }
    }
  }

  void viewport(const NcDbViewport& vp, const Mapping& outer) {
    if (vp.width() <= 0 || vp.height() <= 0 || vp.viewHeight() <= 0) return;
    const NcGePoint3d c = vp.centerPoint();
    flush();
    cairo_save(m_cr);
    rectangleClip(outer, NcGePoint3d(c.x - vp.width() / 2, c.y - vp.height() / 2, 0),
                  NcGePoint3d(c.x + vp.width() / 2, c.y + vp.height() / 2, 0));
    Mapping m = outer;
    m.viaViewport = true;
    m.viewCenter = vp.viewCenter();
    m.paperCenter = NcGePoint2d(c.x, c.y);
    m.viewScale = vp.height() / vp.viewHeight();
    NcDbObjectIdArray frozen;
    vp.getFrozenLayerList(frozen);
    space(m_db->modelSpaceId(), m, frozen);
    flush();
    cairo_restore(m_cr);
  }

  // Whether a layer is plotted: shown, plottable, and among the page's layers when it names some.
  bool plotted(NcDbObjectId layer) {
    auto it = m_plotted.find(layer);
    if (it != m_plotted.end()) return it->second;
    bool on = m_looks.layer(layer).plottable;
    if (on && !m_layerFilter.empty()) {
      NcDbObjectPointer<NcDbLayerTableRecord> rec(layer, NcDb::kForRead);
      on = rec.openStatus() == Nc::eOk &&
           std::find(m_layerFilter.begin(), m_layerFilter.end(), rec->foldedName()) != m_layerFilter.end();
    }
    return m_plotted[layer] = on;
  }

  unsigned long colour(const NcGiSubEntityTraits& t) { return m_looks.rgb(t); }

  void setSource(unsigned long rgb) {
    cairo_set_source_rgb(m_cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  }

  // A fill or a text: what is still to be stroked goes first, in its own colour.
  void source(const NcGiSubEntityTraits& t) {
    flush();
    setSource(colour(t));
  }

  // Lines drawn with one pen (colour and width) one after another are stroked together: the path grows
  // until the pen changes or something else is drawn.
  void pen(const NcGiSubEntityTraits& t) {
    const unsigned long rgb = colour(t);
    const int lw = m_looks.lineWeight(t);
    if (m_pending && rgb == m_penColour && lw == m_penWeight) return;
    flush();
    setSource(rgb);
    cairo_set_line_width(m_cr, lw / 100.0 * kPointsPerMm);
    m_pending = true, m_penColour = rgb, m_penWeight = lw;
  }

  void flush() {
    if (!m_pending) return;
    cairo_stroke(m_cr);
    m_pending = false;
  }

  void path(const std::vector<NcGePoint3d>& pts, const Mapping& m, std::size_t from, std::size_t count) {
    for (std::size_t i = 0; i < count && from + i < pts.size(); ++i) {
      double x, y;
      m.apply(pts[from + i], x, y);
      if (i == 0) cairo_move_to(m_cr, x, y);
      else cairo_line_to(m_cr, x, y);
    }
  }

  void draw(const NcGiPrimitive& p, const Mapping& m) {
    switch (p.kind) {
      case NcGiPrimitive::kPolyline:
        if (p.points.size() == 1) {
          source(p.traits);
          double x, y;
          m.apply(p.points[0], x, y);
          cairo_arc(m_cr, x, y, 0.5, 0, 2 * M_PI);
          cairo_fill(m_cr);
          return;
        }
        pen(p.traits);
        path(p.points, m, 0, p.points.size());
        return;
      case NcGiPrimitive::kPolygon: {
        source(p.traits);
        std::vector<std::size_t> loops = p.loopSizes.empty() ? std::vector<std::size_t>{p.points.size()} : p.loopSizes;
        std::size_t at = 0;
        for (std::size_t n : loops) {
          path(p.points, m, at, n);
          cairo_close_path(m_cr);
          at += n;
        }
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(m_cr);
        return;
      }
      case NcGiPrimitive::kCircle:
      case NcGiPrimitive::kArc: {
        pen(p.traits);
        double x, y;
        m.apply(p.points[0], x, y);
        cairo_new_sub_path(m_cr);
        // The page's y points down: angles turn the other way.
        if (p.kind == NcGiPrimitive::kCircle) cairo_arc(m_cr, x, y, m.length(p.radius), 0, 2 * M_PI);
        else cairo_arc_negative(m_cr, x, y, m.length(p.radius), -p.startAngle, -p.endAngle);
        return;
      }
      case NcGiPrimitive::kWidthsPolyline:
        widths(p, m);
        return;
      case NcGiPrimitive::kText:
        source(p.traits);
        text(p, m);
        return;
    }
  }

  void widths(const NcGiPrimitive& p, const Mapping& m) {
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
      const NcGeVector3d d = p.points[i + 1] - p.points[i];
      const double a = i < p.startWidths.size() ? p.startWidths[i] / 2 : 0;
      const double b = i < p.endWidths.size() ? p.endWidths[i] / 2 : 0;
      if ((a == 0 && b == 0) || d.length() == 0) {
        pen(p.traits);
        path(p.points, m, i, 2);
        continue;
      }
      source(p.traits);
      const NcGeVector3d n = NcGeVector3d(-d.y, d.x, 0).normal();
      path({p.points[i] + n * a, p.points[i + 1] + n * b, p.points[i + 1] - n * b, p.points[i] - n * a}, m, 0, 4);
      cairo_close_path(m_cr);
      cairo_fill(m_cr);
    }
  }

  void text(const NcGiPrimitive& p, const Mapping& m) {
    if (p.text.empty() || p.textSize <= 0) return;
    const NcGeVector3d dir = p.direction.length() > 0 ? p.direction.normal() : NcGeVector3d(1, 0, 0);
    const NcGePoint3d base = ncgiTextBaseline(p);
    double x, y;
    m.apply(base, x, y);
    const std::string utf8 = nrx::toUtf8(p.text);
    cairo_save(m_cr);
    cairo_select_font_face(m_cr, kNcGiTextFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, m.length(p.textSize) / kNcGiCapHeight);
    cairo_translate(m_cr, x, y);
    cairo_rotate(m_cr, -std::atan2(dir.y, dir.x));
    cairo_text_extents_t ext;
    cairo_text_extents(m_cr, utf8.c_str(), &ext);
    // A text the ISO face has no glyphs for is drawn in the fallback face at the ISO face's width.
    double narrowed = 1;
    if (ncgiTextNeedsFallbackFace(p.text)) {
      const double iso = ext.x_advance;
      cairo_select_font_face(m_cr, kNcGiFallbackTextFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_text_extents(m_cr, utf8.c_str(), &ext);
      if (iso > 0 && ext.x_advance > 0) narrowed = iso / ext.x_advance;
    }
    // A fitted text is stretched to its length; another is as wide as its width factor makes it.
    const double stretch = p.fitWidth > 0 && ext.x_advance > 0 ? m.length(p.fitWidth) / ext.x_advance
                                                                : (p.widthFactor > 0 ? p.widthFactor : 1) * narrowed;
    // The page's y points down: a slant to the right leans the glyphs' tops towards +x.
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, stretch, 0, -std::tan(p.oblique), 1, 0, 0);
    cairo_transform(m_cr, &shear);
    cairo_move_to(m_cr, -ext.x_advance * std::clamp(p.horizontalAlignment, 0, 2) / 2, 0);
    cairo_show_text(m_cr, utf8.c_str());
    cairo_restore(m_cr);
  }

  NcDbDatabase* m_db;
  cairo_t* m_cr;
  std::vector<std::wstring> m_layerFilter;
  NcGiLooks m_looks;
  std::map<NcDbObjectId, bool> m_plotted;
  bool m_pending = false;
  unsigned long m_penColour = 0;
  int m_penWeight = 0;
};

// The extents of what a space holds; false when it holds nothing with extents.
bool SpaceExtents(NcDbObjectId spaceId, NcGePoint2d& lo, NcGePoint2d& hi) {
  NcDbObjectPointer<NcDbBlockTableRecord> space(spaceId, NcDb::kForRead);
  if (space.openStatus() != Nc::eOk) return false;
  bool any = false;
  for (NcDbObjectId id : space->entityIds()) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    NcDbExtents ext;
    if (ent.openStatus() != Nc::eOk || NcDbViewport::cast(ent.object()) || ent->getGeomExtents(ext) != Nc::eOk)
      continue;
    if (!any) lo = {ext.minPoint().x, ext.minPoint().y}, hi = {ext.maxPoint().x, ext.maxPoint().y};
    lo.x = std::min(lo.x, ext.minPoint().x), lo.y = std::min(lo.y, ext.minPoint().y);
    hi.x = std::max(hi.x, ext.maxPoint().x), hi.y = std::max(hi.y, ext.maxPoint().y);
    any = true;
  }
  return any;
}

}  // namespace

Nc::ErrorStatus ncplPlotPages(NcDbDatabase* db, const std::vector<NcPlPage>& pages, const wchar_t* device,
                              const std::wstring& fileName) {
  if (!db || pages.empty() || !device) return Nc::eInvalidInput;
  const std::wstring dev = device;
  if (dev != L"PDF" && !(dev == L"SVG" && pages.size() == 1)) return Nc::eInvalidInput;
  const std::string file = nrx::toUtf8(fileName);
  const double w = pages[0].paperWidth * kPointsPerMm, h = pages[0].paperHeight * kPointsPerMm;
  cairo_surface_t* surface =
      dev == L"PDF" ? cairo_pdf_surface_create(file.c_str(), w, h) : cairo_svg_surface_create(file.c_str(), w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return Nc::eFileAccessErr;
  }
  cairo_t* cr = cairo_create(surface);
  Plotter plotter(db, cr);
  for (const NcPlPage& page : pages) {
    if (dev == L"PDF")
      cairo_pdf_surface_set_size(surface, page.paperWidth * kPointsPerMm, page.paperHeight * kPointsPerMm);
    plotter.page(page);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? Nc::eOk : Nc::eFileAccessErr;
}

namespace {

// A page of model space at its extents with a margin of a twentieth each side (a point or a line still gets
// a window), on paper of width by height points.
NcPlPage ModelPage(NcDbDatabase* db, int width, int height) {
  NcPlPage page;
  page.space = db->modelSpaceId();
  page.paperWidth = width / kPointsPerMm;
  page.paperHeight = height / kPointsPerMm;
  if (SpaceExtents(page.space, page.windowMin, page.windowMax)) {
    const double margin = std::max({page.windowMax.x - page.windowMin.x, page.windowMax.y - page.windowMin.y, 1e-6}) / 20;
    page.windowMin = {page.windowMin.x - margin, page.windowMin.y - margin};
    page.windowMax = {page.windowMax.x + margin, page.windowMax.y + margin};
  }
  return page;
}

// The page drawn on an image of width by height pixels, a point a pixel; null when there is no memory for it.
cairo_surface_t* PlotImage(NcDbDatabase* db, const NcPlPage& page, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  Plotter plotter(db, cr);
  NcPlPage pixels = page;
  pixels.paperWidth = width / kPointsPerMm;
  pixels.paperHeight = height / kPointsPerMm;
  plotter.page(pixels);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace

Nc::ErrorStatus ncplPlotFilePicture(const wchar_t* fileName, int width, int height, std::vector<std::uint32_t>& pixels) {
  if (width <= 0 || height <= 0) return Nc::eInvalidInput;
  NcDbDatabase db(false, true);
  const Nc::ErrorStatus read = db.readDwgFile(fileName);
  if (read != Nc::eOk) return read;
  cairo_surface_t* surface = PlotImage(&db, ModelPage(&db, width, height), width, height);
  if (!surface) return Nc::eOutOfMemory;
  // RGB24 keeps each pixel as a native 32-bit 0x00RRGGBB, rows a stride apart.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = row[x] & 0xFFFFFFu;
  }
  cairo_surface_destroy(surface);
  return Nc::eOk;
}

Nc::ErrorStatus ncplPlotModelPng(NcDbDatabase* db, const NcGePoint2d* windowMin, const NcGePoint2d* windowMax,
                                 int width, int height, const std::wstring& fileName) {
  if (!db || width <= 0 || height <= 0) return Nc::eInvalidInput;
  NcPlPage page = ModelPage(db, width, height);
  if (windowMin && windowMax) page.windowMin = *windowMin, page.windowMax = *windowMax;
  cairo_surface_t* surface = PlotImage(db, page, width, height);
  if (!surface) return Nc::eOutOfMemory;
  const bool ok = cairo_surface_write_to_png(surface, nrx::toUtf8(fileName).c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? Nc::eOk : Nc::eFileAccessErr;
}

namespace {

bool g_publisherLoaded = false;

}  // namespace

int ncedNrxLoad(const wchar_t* appName) {
  if (!appName || std::wstring(appName) != kNcPublisherModule) return RTERROR;
  g_publisherLoaded = true;
  return RTNORM;
}

Nc::ErrorStatus ncplPublishExecute(NcDbDatabase* db, const NcPlDSDData& data) {
  if (!g_publisherLoaded) return Nc::eNotApplicable;
  if (!db || data.sheetType() != 6 || data.getDSDEntries().empty()) return Nc::eInvalidInput;
  std::vector<NcPlPage> pages;
  NcDbObjectPointer<NcDbDictionary> layouts(db->layoutDictionaryId(), NcDb::kForRead);
  if (layouts.openStatus() != Nc::eOk) return layouts.openStatus();
  for (const NcPlDSDEntry& entry : data.getDSDEntries()) {
    NcDbObjectId layoutId;
    if (layouts->getAt(entry.layout(), layoutId) != Nc::eOk) return Nc::eInvalidInput;
    NcDbObjectPointer<NcDbLayout> layout(layoutId, NcDb::kForRead);
    if (layout.openStatus() != Nc::eOk) return layout.openStatus();
    NcPlPage page;
    page.space = layout->getBlockTableRecordId();
    page.paperWidth = 420, page.paperHeight = 297;
    if (!SpaceExtents(page.space, page.windowMin, page.windowMax))
      page.windowMin = {0, 0}, page.windowMax = {420, 297};
    pages.push_back(page);
  }
  layouts.close();
  return ncplPlotPages(db, pages, L"PDF", data.destinationName());
}
