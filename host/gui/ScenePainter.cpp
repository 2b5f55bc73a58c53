#include "host/gui/ScenePainter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiLook.h"

namespace {

constexpr unsigned long kHighlight = 0x1E6FD9;
// How much of a text's box its glyphs cover when it is a few pixels high.
constexpr int kTextBoxAlpha = 90;
// Circles and arcs up to this radius in pixels are drawn as polylines whose chords stray from the curve by no
// more than kChordPixels: the painter's own curves cost several times as much at these sizes.
constexpr double kChordRadius = 64;
constexpr double kChordPixels = 0.125;
// A polyline's vertices are left out while the chord that spans them strays from none of them by more than
// kChordPixels, over at most kChordRun vertices (each new one is measured against all it spans).
constexpr std::size_t kChordRun = 32;

QColor ColourOf(unsigned long rgb)
{
    return QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

} // namespace

CSceneBox CViewTransform::WorldBox(const QRectF& pixels) const
{
    CSceneBox box;
    box.Add(X(pixels.topLeft()), Y(pixels.topLeft()));
    box.Add(X(pixels.bottomRight()), Y(pixels.bottomRight()));
    return box;
}

CViewTransform CViewTransform::Fit(const CSceneBox& box, double width, double height)
{
    CViewTransform t;
    if (box.Empty() || width <= 0 || height <= 0) {
        t.ox = width / 2, t.oy = height / 2;
        return t;
    }
    const double w = std::max(box.x1 - box.x0, 1e-9), h = std::max(box.y1 - box.y0, 1e-9);
    // A margin of a twentieth on each side.
    t.scale = std::min(width / w, height / h) / 1.1;
    t.ox = width / 2 - (box.x0 + box.x1) / 2 * t.scale;
    t.oy = height / 2 + (box.y0 + box.y1) / 2 * t.scale;
    return t;
}

double ScreenLineWidth(int lineWeight)
{
    return std::max(1.0, lineWeight / 25.0);
}

void PaintScene(QPainter& painter, const CScene& scene, const CViewTransform& view, const QRect& rect,
                std::vector<std::uint32_t>& painted, const CSceneBox& sheet)
{
    painter.fillRect(rect, ColourOf(scene.Background()));
    if (!sheet.Empty()) {
        const QRectF paper = QRectF(view.Map(sheet.x0, sheet.y1), view.Map(sheet.x1, sheet.y0)).normalized();
        painter.fillRect(rect, QColor(0xA0, 0xA4, 0xAA));
        painter.fillRect(paper.translated(4, 4), QColor(0x50, 0x50, 0x50));
        painter.fillRect(paper, Qt::white);
        // The printable area: a margin of a seventieth of the sheet's longer side (6 mm of an A3).
        const double margin = std::max(sheet.x1 - sheet.x0, sheet.y1 - sheet.y0) / 70 * view.scale;
        painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0, Qt::DashLine));
        painter.drawRect(paper.adjusted(margin, margin, -margin, -margin));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    scene.Query(view.WorldBox(QRectF(rect).adjusted(-kReachPixels, -kReachPixels, kReachPixels, kReachPixels)), painted);
    CScenePainter(painter, view).Draw(scene, painted);
}

CScenePainter::CScenePainter(QPainter& painter, const CViewTransform& view)
    : painter_(painter), view_(view), metrics_(font_), fallbackMetrics_(fallbackFont_)
{
    font_.setFamily(QString::fromLatin1(kNcGiTextFace));
    fallbackFont_.setFamily(QString::fromLatin1(kNcGiFallbackTextFace));
    painter_.setBrush(Qt::NoBrush);
}

void CScenePainter::Draw(const CScene& scene, const std::vector<std::uint32_t>& items)
{
    highlight_ = false;
    const auto& prims = scene.Primitives();
    const auto& looks = scene.Looks();
    for (std::uint32_t i : items) {
        const CScene::Item& item = scene.Items()[i];
        if ((item.box.x1 - item.box.x0) * view_.scale < 1 && (item.box.y1 - item.box.y0) * view_.scale < 1) {
            Dot(item.box, looks[item.first]);
            continue;
        }
        DrawDots();
        for (std::uint32_t k = item.first; k < item.first + item.count; ++k)
            Primitive(prims[k], looks[k]);
    }
    DrawDots();
}

void CScenePainter::Dot(const CSceneBox& box, const CScene::Look& look)
{
    if (!dots_.empty() && (look.rgb != dotRgb_ || look.lineWeight != dotWeight_))
        DrawDots();
    dotRgb_ = look.rgb, dotWeight_ = look.lineWeight;
    dots_.push_back(view_.Map((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2));
}

void CScenePainter::DrawDots()
{
    if (dots_.empty())
        return;
    SetPen(dotRgb_, dotWeight_);
    painter_.drawPoints(dots_.data(), static_cast<int>(dots_.size()));
    dots_.clear();
}

void CScenePainter::DrawHighlighted(const CScene& scene, std::uint32_t i)
{
    highlight_ = true;
    havePen_ = false;
    const CScene::Item& item = scene.Items()[i];
    for (std::uint32_t k = item.first; k < item.first + item.count; ++k)
        Primitive(scene.Primitives()[k], scene.Looks()[k]);
    highlight_ = false;
    havePen_ = false;
}

void CScenePainter::SetPen(unsigned long rgb, int lineWeight)
{
    if (highlight_)
        rgb = kHighlight, lineWeight = std::max(lineWeight, 50);
    if (havePen_ && rgb == penRgb_ && lineWeight == penWeight_)
        return;
    havePen_ = true, penRgb_ = rgb, penWeight_ = lineWeight;
    colour_ = ColourOf(rgb);
    const double w = ScreenLineWidth(lineWeight);
    pen_ = QPen(colour_, w <= 1 ? 0 : w, highlight_ ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter_.setPen(pen_);
}

void CScenePainter::Primitive(const NcGiPrimitive& p, const CScene::Look& look)
{
    if (p.points.empty())
        return;
    SetPen(look.rgb, look.lineWeight);
    switch (p.kind) {
    case NcGiPrimitive::kPolyline:
        if (p.points.size() == 1) {
            const QPointF at = view_.Map(p.points[0]);
            painter_.drawPoint(at);
            return;
        }
        if (p.points.size() == 2) {
            painter_.drawLine(view_.Map(p.points[0]), view_.Map(p.points[1]));
            return;
        }
        points_.clear();
        for (const NcGePoint3d& pt : p.points)
            Vertex(pt);
        painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        return;
    case NcGiPrimitive::kPolygon: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        std::vector<std::size_t> loops = p.loopSizes.empty() ? std::vector<std::size_t>{p.points.size()} : p.loopSizes;
        std::size_t at = 0;
        for (std::size_t n : loops) {
            for (std::size_t i = 0; i < n && at + i < p.points.size(); ++i) {
                const QPointF q = view_.Map(p.points[at + i]);
                i ? path.lineTo(q) : path.moveTo(q);
            }
            path.closeSubpath();
            at += n;
        }
        painter_.fillPath(path, highlight_ ? ColourOf(kHighlight) : colour_);
        return;
    }
    case NcGiPrimitive::kCircle: {
        const double r = p.radius * view_.scale;
        if (r <= kChordRadius)
            return Chords(p.points[0], p.radius, 0, 2 * M_PI);
        painter_.drawEllipse(view_.Map(p.points[0]), r, r);
        return;
    }
    case NcGiPrimitive::kArc: {
        const double r = p.radius * view_.scale;
        const QPointF c = view_.Map(p.points[0]);
        // The screen's y points down, but angles are seen as in the drawing: counter-clockwise from +x.
        double sweep = std::fmod(p.endAngle - p.startAngle + 4 * M_PI, 2 * M_PI);
        if (sweep == 0 && p.endAngle != p.startAngle)
            sweep = 2 * M_PI;
        if (r <= kChordRadius)
            return Chords(p.points[0], p.radius, p.startAngle, sweep);
        painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(p.startAngle * 180 / M_PI * 16)),
                         static_cast<int>(std::lround(sweep * 180 / M_PI * 16)));
        return;
    }
    case NcGiPrimitive::kText:
        Text(p, look, highlight_ ? ColourOf(kHighlight) : colour_);
        return;
    case NcGiPrimitive::kWidthsPolyline:
        Widths(p);
        return;
    }
}

void CScenePainter::Widths(const NcGiPrimitive& p)
{
    // Runs of thin segments as polylines, wide segments as quadrilaterals tapering from the start width to
    // the end width.
    points_.clear();
    auto flush = [this] {
        if (points_.size() >= 2)
            painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        points_.clear();
    };
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
        const double a = i < p.startWidths.size() ? p.startWidths[i] / 2 : 0;
        const double b = i < p.endWidths.size() ? p.endWidths[i] / 2 : 0;
        if (a == 0 && b == 0) {
            if (points_.empty())
                Vertex(p.points[i]);
            Vertex(p.points[i + 1]);
            continue;
        }
        flush();
        const NcGeVector3d d = p.points[i + 1] - p.points[i];
        if (d.length() == 0)
            continue;
        const NcGeVector3d n = NcGeVector3d(-d.y, d.x, 0).normal();
        QPainterPath path;
        path.moveTo(view_.Map(p.points[i] + n * a));
        path.lineTo(view_.Map(p.points[i + 1] + n * b));
        path.lineTo(view_.Map(p.points[i + 1] - n * b));
        path.lineTo(view_.Map(p.points[i] - n * a));
        path.closeSubpath();
        painter_.fillPath(path, highlight_ ? ColourOf(kHighlight) : colour_);
    }
    flush();
    if (p.points.size() == 1)
        painter_.drawPoint(view_.Map(p.points[0]));
}

void CScenePainter::Vertex(const NcGePoint3d& at)
{
    // Measured in the drawing's units, so that a pan leaves out the same vertices.
    if (points_.empty()) {
        anchor_ = at;
        run_.clear();
        points_.push_back(view_.Map(at));
        return;
    }
    run_.push_back(at);
    if (run_.size() >= 2 && run_.size() <= kChordRun) {
        // The last vertex drawn is left out when the chord from the anchor to this one passes near enough to
        // every vertex since the anchor.
        const double dx = at.x - anchor_.x, dy = at.y - anchor_.y, length = std::hypot(dx, dy);
        const double tolerance = kChordPixels / view_.scale;
        bool near = length > 0;
        for (std::size_t k = 0; near && k + 1 < run_.size(); ++k) {
            const double ux = run_[k].x - anchor_.x, uy = run_[k].y - anchor_.y;
            const double along = (ux * dx + uy * dy) / (length * length);
            near = along >= 0 && along <= 1 && std::fabs(ux * dy - uy * dx) / length <= tolerance;
        }
        if (near) {
            points_.back() = view_.Map(at);
            return;
        }
    }
    // The last vertex drawn stays, and the chords start again from it.
    if (run_.size() >= 2) {
        anchor_ = run_[run_.size() - 2];
        run_.erase(run_.begin(), run_.end() - 1);
    }
    points_.push_back(view_.Map(at));
}

void CScenePainter::Chords(const NcGePoint3d& centre, double radius, double start, double sweep)
{
    const double r = radius * view_.scale;
    const double step = 2 * std::acos(1 - std::min(kChordPixels / r, 1.0));
    const int n = std::max(2, static_cast<int>(std::ceil(sweep / step)));
    // The vertices are placed in the drawing and mapped as every other vertex is, so that a pan moves each
    // by whole pixels exactly.
    points_.clear();
    for (int i = 0; i <= n; ++i) {
        const double a = start + sweep * i / n;
        points_.push_back(view_.Map(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
    painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

void CScenePainter::Text(const NcGiPrimitive& p, const CScene::Look& look, const QColor& colour)
{
    const double em = p.textSize / kNcGiCapHeight * view_.scale;
    if (look.text.isEmpty() || p.textSize * view_.scale < kLeastTextPixels)
        return;
    if (p.textSize * view_.scale < kTextBoxPixels) {
        // Shaded about as much as the glyphs of so small a text would shade it, and drawn as a line as wide
        // as the box is high, along its middle: the painter fills that much faster than a polygon.
        NcGePoint3d c[4];  // along the baseline, then along the top
        ncgiTextCorners(p, c);
        QColor shade = colour;
        shade.setAlpha(kTextBoxAlpha);
        painter_.setPen(QPen(shade, p.textSize * view_.scale, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(view_.Map((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2),
                          view_.Map((c[1].x + c[3].x) / 2, (c[1].y + c[3].y) / 2));
        painter_.setPen(pen_);
        return;
    }
    const int pixels = std::max(1, static_cast<int>(std::lround(em)));
    if (pixels != fontPixels_) {
        font_.setPixelSize(pixels);
        fallbackFont_.setPixelSize(pixels);
        painter_.setFont(font_);
        fontPixels_ = pixels;
        metrics_ = QFontMetricsF(font_);
        fallbackMetrics_ = QFontMetricsF(fallbackFont_);
    }
    const QPointF at = view_.Map(ncgiTextBaseline(p));
    const double angle = std::atan2(p.direction.y, p.direction.x);
    double width = p.widthFactor > 0 ? p.widthFactor : 1;
    // A text the ISO face has no glyphs for is drawn in the fallback face at the ISO face's width.
    const QFontMetricsF& drawn = look.fallbackFace ? fallbackMetrics_ : metrics_;
    if (look.fallbackFace) {
        painter_.setFont(fallbackFont_);
        const double iso = metrics_.horizontalAdvance(look.text), own = drawn.horizontalAdvance(look.text);
        if (iso > 0 && own > 0)
            width *= iso / own;
    }
    // The laid-out text's origin is its top left: it is drawn one ascent above the baseline.
    const double ascent = drawn.ascent();
    const bool fitted = p.fitWidth > 0 || p.horizontalAlignment > 0;
    const double advance = fitted ? drawn.horizontalAdvance(look.text) : 0;
    // A fitted text is stretched to run its whole length.
    if (p.fitWidth > 0 && advance > 0)
        width = p.fitWidth * view_.scale / advance;
    double shift = 0;
    if (p.horizontalAlignment > 0)
        shift = -advance * std::min(p.horizontalAlignment, 2) / 2;
    painter_.setPen(colour);
    if (std::fabs(angle) < 1e-9 && width == 1 && p.oblique == 0) {
        painter_.drawStaticText(QPointF(at.x() + shift, at.y() - ascent), look.laidOut);
    } else {
        const QTransform before = painter_.transform();
        painter_.translate(at);
        painter_.rotate(-angle * 180 / M_PI);
        painter_.scale(width, 1);
        // The screen's y points down: a slant to the right leans the glyphs' tops towards +x.
        if (p.oblique != 0)
            painter_.shear(-std::tan(p.oblique), 0);
        painter_.drawStaticText(QPointF(shift, -ascent), look.laidOut);
        painter_.setTransform(before);
    }
    if (look.fallbackFace)
        painter_.setFont(font_);
    painter_.setPen(pen_);
}
