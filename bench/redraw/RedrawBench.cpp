// The window's redraw: the 100,000-entity benchmark drawing painted whole by the view's painter, beside a bare
// Qt painter pass that draws the same lines, arcs and texts (their screen coordinates and pens worked out
// beforehand, nothing looked up); and a view of a tenth of the drawing (a tenth of its area, about its centre)
// beside the full redraw. Texts too small to read (under a pixel high) are drawn by neither. Both go into an image of the size of a large view, offscreen.
// Usage: kv_redraw_bench [benchmark flags]; prints the ratios after the runs.

#include <cmath>
#include <cstdio>
#include <vector>
#include <utility>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/BenchDrawing.h"
#include "bench/RatioReporter.h"
#include "bench/ResultDigest.h"
#include "host/gui/Scene.h"
#include "host/gui/ScenePainter.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGiLook.h"

namespace {

constexpr int kEntities = 100000;
constexpr int kRepetitions = 15;
constexpr int kWidth = 1600, kHeight = 1000;

// What the bare pass draws: one Qt call each, in screen coordinates, with its pen.
struct BareItem {
  enum Kind { kLine, kPolyline, kEllipse, kArc, kText } kind;
  std::vector<QPointF> points;
  QRectF rect;
  int start = 0, span = 0;
  QString text;
  QPen pen;
};

struct Fixture {
  NcDbDatabase db{true};
  CScene scene;
  CViewTransform full, tenth;
  std::vector<BareItem> bare;
  QFont font{QString::fromLatin1(kNcGiTextFace)};  // the face the view draws texts in
  QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

  Fixture() {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, db.modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
      NcDbEntity* ent = KvBenchEntity(i);
      ms->appendNcDbEntity(ent);
      ent->close();
    }
    ms->close();
    scene.Build(&db);
    full = CViewTransform::Fit(scene.Extents(), kWidth, kHeight);
    // A tenth of the drawing's area, about its centre, in the view's proportions.
    const CSceneBox& all = scene.Extents();
    const double area = (all.x1 - all.x0) * (all.y1 - all.y0) / 10;
    const double h = std::sqrt(area * kHeight / kWidth), w = area / h;
    const double cx = (all.x0 + all.x1) / 2, cy = (all.y0 + all.y1) / 2;
    tenth.scale = std::min(kWidth / w, kHeight / h);
    tenth.ox = kWidth / 2.0 - cx * tenth.scale;
    tenth.oy = kHeight / 2.0 + cy * tenth.scale;
    MakeBare();
  }

  // The square on screen around a circle or an arc.
  QRectF Square(const NcGiPrimitive& p) const {
    const QPointF o = full.Map(p.points[0]);
    const double r = p.radius * full.scale;
    return QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r);
  }

  void MakeBare() {
    const CScene::Look* looks = scene.Looks().data();
    std::size_t k = 0;
    for (const NcGiPrimitive& p : scene.Primitives()) {
      const CScene::Look& look = looks[k++];
      BareItem b;
      const QColor c(static_cast<int>(look.rgb >> 16 & 0xFF), static_cast<int>(look.rgb >> 8 & 0xFF),
                     static_cast<int>(look.rgb & 0xFF));
      const double w = ScreenLineWidth(look.lineWeight);
      b.pen = QPen(c, w <= 1 ? 0 : w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      switch (p.kind) {
        case NcGiPrimitive::kPolyline:
        case NcGiPrimitive::kWidthsPolyline:
          b.kind = p.points.size() == 2 ? BareItem::kLine : BareItem::kPolyline;
          for (const NcGePoint3d& pt : p.points) b.points.push_back(full.Map(pt));
          break;
        case NcGiPrimitive::kCircle:
          b.kind = BareItem::kEllipse;
          b.rect = Square(p);
          break;
        case NcGiPrimitive::kArc: {
          b.kind = BareItem::kArc;
          b.rect = Square(p);
          b.start = static_cast<int>(std::lround(p.startAngle * 180 / M_PI * 16));
          b.span = static_cast<int>(std::lround(std::fmod(p.endAngle - p.startAngle + 4 * M_PI, 2 * M_PI) * 180 / M_PI * 16));
          break;
        }
        case NcGiPrimitive::kText:
          // Texts too small to read are left out, as the view leaves them out.
          if (p.textSize * full.scale < kLeastTextPixels) continue;
          b.kind = BareItem::kText;
          b.points.push_back(full.Map(ncgiTextBaseline(p)));
          b.text = look.text;
          font.setPixelSize(std::max(1, static_cast<int>(std::lround(p.textSize / kNcGiCapHeight * full.scale))));
          break;
        default:
          continue;
      }
      bare.push_back(std::move(b));
    }
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void BareQtPass(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    QPainter painter(&f.image);
    painter.fillRect(f.image.rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(f.font);
    const QPen* pen = nullptr;
    for (const BareItem& b : f.bare) {
      if (!pen || *pen != b.pen) painter.setPen(*(pen = &b.pen));
      switch (b.kind) {
        case BareItem::kLine: painter.drawLine(b.points[0], b.points[1]); break;
        case BareItem::kPolyline: painter.drawPolyline(b.points.data(), static_cast<int>(b.points.size())); break;
        case BareItem::kEllipse: painter.drawEllipse(b.rect); break;
        case BareItem::kArc: painter.drawArc(b.rect, b.start, b.span); break;
        case BareItem::kText: painter.drawText(b.points[0], b.text); break;
      }
    }
  }
}

void Redraw(benchmark::State& state, const CViewTransform& view) {
  Fixture& f = Data();
  std::vector<std::uint32_t> painted;
  for (auto _ : state) {
    QPainter painter(&f.image);
    PaintScene(painter, f.scene, view, f.image.rect(), painted);
  }
  state.counters["entities"] = static_cast<double>(painted.size());
}

void FullRedraw(benchmark::State& state) { Redraw(state, Data().full); }
void ZoomTenth(benchmark::State& state) { Redraw(state, Data().tenth); }
// One step of a pan by the middle button: the whole view moved by 40 pixels.
void PanStep(benchmark::State& state) {
  CViewTransform moved = Data().full;
  moved.ox += 40;
  Redraw(state, moved);
}

// After the timed runs: each view painted once more on a white page, and the digest of its pixels, the same
// before and after a change of speed where no pixel moved.
void PrintPictureDigests() {
  Fixture& f = Data();
  const std::pair<const char*, const CViewTransform*> views[] = {{"full redraw", &f.full}, {"zoom into a tenth", &f.tenth}};
  std::vector<std::uint32_t> painted;
  for (const auto& [name, view] : views) {
    f.image.fill(Qt::white);
    {
      QPainter painter(&f.image);
      PaintScene(painter, f.scene, *view, f.image.rect(), painted);
    }
    Digest d;
    for (int y = 0; y < f.image.height(); ++y)
      d.Add(f.image.constScanLine(y), static_cast<std::size_t>(f.image.width()) * (f.image.depth() / 8));
    std::printf("digest of the pixels, %s: %016llx\n", name, static_cast<unsigned long long>(d.h));
  }
}

}  // namespace

BENCHMARK(BareQtPass)->Apply([](auto* b) { ShuffledRepetitions(b, kRepetitions); });
BENCHMARK(FullRedraw)->Apply([](auto* b) { ShuffledRepetitions(b, kRepetitions); });
BENCHMARK(ZoomTenth)->Apply([](auto* b) { ShuffledRepetitions(b, kRepetitions); });
BENCHMARK(PanStep)->Apply([](auto* b) { ShuffledRepetitions(b, kRepetitions); });

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<char*> args = ShuffledArgs(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  Data();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("The full redraw over the bare Qt painter pass (to stay within 3):\n");
  PrintShuffledRatios(reporter, "BareQtPass", "FullRedraw", kRepetitions);
  std::printf("The zoom into a tenth over the full redraw (to stay under 0.1):\n");
  PrintShuffledRatios(reporter, "FullRedraw", "ZoomTenth", kRepetitions);
  std::printf("A pan step over the full redraw (to stay under 0.2):\n");
  PrintShuffledRatios(reporter, "FullRedraw", "PanStep", kRepetitions);
  PrintPictureDigests();
  return 0;
}
