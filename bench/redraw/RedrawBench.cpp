// The window's redraw: the 100,000-entity benchmark drawing painted whole by the view's painter, beside a bare
// Qt painter pass that draws the same lines, arcs and texts in full (their screen coordinates and pens worked
// out beforehand, nothing looked up); a view of a tenth of the drawing (a tenth of its area, about its centre)
// beside the full redraw; and a pan step of the view's kept picture (moved by 40 pixels, the strip that comes
// into view drawn) beside the full redraw. The view draws at its level of detail (what is under a pixel as a
// point, texts under a few pixels as their boxes); texts under a pixel high are drawn by neither. All go into
// an image of the size of a large view, offscreen. After the runs: the digests of the pictures, and the
// picture of a view reached by pan steps beside the full redraw of that view (KV_REDRAW_PICTURES=<folder>
// saves them as PNG files).
// Usage: kv_redraw_bench [benchmark flags]; prints the ratios after the runs.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <utility>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/BenchDrawing.h"
#include "bench/RatioReporter.h"
#include "bench/ResultDigest.h"
#include "host/gui/Scene.h"
#include "host/gui/SceneImage.h"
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

// The view's picture as the window keeps it, drawn through the view's painter.
struct Picture {
  CSceneImage image;
  CViewTransform view;
  std::vector<std::uint32_t> painted;
  void At(const CViewTransform& at) {
    view = at;
    image.Update(view, QSize(kWidth, kHeight), 1, [this](QPainter& painter, const QRect& rect) {
      PaintScene(painter, Data().scene, view, rect, painted);
    });
  }
};

// One step of a pan by the middle button: the picture of the whole view moved by 40 pixels and the strip that
// comes into view drawn, to and fro so that every step draws a strip of the drawing.
void PanStep(benchmark::State& state) {
  static Picture picture;
  static double step = 40;
  CViewTransform view = Data().full;
  picture.At(view);
  for (auto _ : state) {
    view.ox += step;
    picture.At(view);
    step = -step;
  }
  state.counters["entities"] = static_cast<double>(picture.painted.size());
}

// The pixels of two pictures of one view: how many differ, and by how much at most in a channel.
void PrintDifference(const char* name, const QImage& a, const QImage& b) {
  long differing = 0;
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (p[x] == q[x]) continue;
      ++differing;
      most = std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                       std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
  }
  std::printf("%s against the whole redraw of the same view: %ld pixels differ, by at most %d of 255\n", name,
              differing, most);
}

void PrintDigest(const char* name, const QImage& image) {
  Digest d;
  for (int y = 0; y < image.height(); ++y)
    d.Add(image.constScanLine(y), static_cast<std::size_t>(image.width()) * (image.depth() / 8));
  std::printf("digest of the pixels, %s: %016llx\n", name, static_cast<unsigned long long>(d.h));
}

// After the timed runs: each view painted once more on a white page, and the digest of its pixels, the same
// before and after a change of speed where no pixel moved; and the picture of a view reached by pan steps
// (of the full view and of the zoom) beside the full redraw of that view.
void PrintPictures() {
  Fixture& f = Data();
  const std::pair<const char*, const CViewTransform*> views[] = {{"full redraw", &f.full}, {"zoom into a tenth", &f.tenth}};
  std::vector<std::uint32_t> painted;
  for (const auto& [name, view] : views) {
    f.image.fill(Qt::white);
    {
      QPainter painter(&f.image);
      PaintScene(painter, f.scene, *view, f.image.rect(), painted);
    }
    PrintDigest(name, f.image);
    // Steps of every direction, some of them diagonal, as a hand moves the mouse.
    Picture panned;
    CViewTransform at = *view;
    panned.At(at);
    const int steps[][2] = {{40, 0}, {-17, 23}, {0, -41}, {-93, -7}, {61, 58}, {3, -1}};
    for (const auto& s : steps) {
      at.ox += s[0], at.oy += s[1];
      panned.At(at);
    }
    // The same view drawn whole, as a zoom to it would draw it.
    Picture drawn;
    drawn.At(at);
    const QImage moved = panned.image.Shown(), whole = drawn.image.Shown();
    PrintDifference((std::string(name) + ", panned in six steps then drawn,").c_str(), moved, whole);
    if (const char* out = std::getenv("KV_REDRAW_PICTURES")) {
      const std::string stem = std::string(out) + "/" + (view == &f.full ? "full" : "tenth");
      f.image.save(QString::fromStdString(stem + ".png"));
      // A corner of the view four times larger, where each entity can be told.
      f.image.copy(700, 400, 200, 125).scaled(800, 500).save(QString::fromStdString(stem + "-detail.png"));
      moved.save(QString::fromStdString(stem + "-panned.png"));
      whole.save(QString::fromStdString(stem + "-panned-whole.png"));
    }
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
  std::printf("The zoom into a tenth over the whole drawing drawn in full detail (the bare Qt pass):\n");
  PrintShuffledRatios(reporter, "BareQtPass", "ZoomTenth", kRepetitions);
  std::printf("A pan step over the full redraw (to stay under 0.2):\n");
  PrintShuffledRatios(reporter, "FullRedraw", "PanStep", kRepetitions);
  PrintPictures();
  return 0;
}
