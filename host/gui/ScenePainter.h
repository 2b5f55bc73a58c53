#pragma once
// The scene painted on a Qt painter: the world drawing's primitives (polylines, filled areas, circles, arcs,
// texts, polylines with widths) at the view's scale, line weights in screen pixels as a CAD screen shows them.

#include <cstdint>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include "host/gui/Scene.h"

class QPainter;

// World (y up) to the view's pixels (y down): x' = ox + x * scale, y' = oy - y * scale.
struct CViewTransform
{
    double scale = 1, ox = 0, oy = 0;
    QPointF Map(double x, double y) const { return {ox + x * scale, oy - y * scale}; }
    QPointF Map(const NcGePoint3d& p) const { return Map(p.x, p.y); }
    double X(QPointF pixel) const { return (pixel.x() - ox) / scale; }
    double Y(QPointF pixel) const { return (oy - pixel.y()) / scale; }
    // The world box a rectangle of the view shows.
    CSceneBox WorldBox(const QRectF& pixels) const;
    // Fits the box into a view of this size with a margin.
    static CViewTransform Fit(const CSceneBox& box, double width, double height);
};

// The level of detail, as CAD screens draw a large drawing: a text under kLeastTextPixels high leaves
// nothing, one under kTextBoxPixels (too small to be read) is drawn as its box, and an entity whose extents
// are under a pixel both ways is drawn as one point.
constexpr double kLeastTextPixels = 1;
constexpr double kTextBoxPixels = 4;

// How far beyond a rectangle of the view the entities are looked for that may reach into it: half the widest
// line weight drawn, and the smoothing of edges.
constexpr double kReachPixels = 6;

// A line weight (hundredths of a millimetre) as pixels on screen: 0.25 mm and thinner one pixel.
double ScreenLineWidth(int lineWeight);

// Paints what a view of the scene shows into the rectangle: the white page, then the items in view, found
// through the scene's index (returned in painted). Whatever lies beyond the rectangle is left as it was where
// the painter is clipped to it. A layout's sheet, where one is given, is a white paper with its shadow on grey
// and its printable area's margins dashed.
void PaintScene(QPainter& painter, const CScene& scene, const CViewTransform& view, const QRect& rect,
                std::vector<std::uint32_t>& painted, const CSceneBox& sheet = {});

class CScenePainter
{
public:
    CScenePainter(QPainter& painter, const CViewTransform& view);

    // Draws the items (indexes into the scene's items) in their colours, at the level of detail of the view.
    void Draw(const CScene& scene, const std::vector<std::uint32_t>& items);
    // Draws one item highlighted (selected): in the highlight colour, dashed.
    void DrawHighlighted(const CScene& scene, std::uint32_t item);

private:
    void Primitive(const NcGiPrimitive& p, const CScene::Look& look);
    void Widths(const NcGiPrimitive& p);
    // The next vertex of the polyline in points_ (started when points_ is empty): the vertices before it that
    // a chord passes within a fraction of a pixel of are left out; the last is always drawn.
    void Vertex(const NcGePoint3d& at);
    // A circle or an arc (angles counter-clockwise, as in the drawing) as a polyline of chords.
    void Chords(const NcGePoint3d& centre, double radius, double start, double sweep);
    void SetPen(unsigned long rgb, int lineWeight);
    void Text(const NcGiPrimitive& p, const CScene::Look& look, const QColor& colour);
    // Points of items under a pixel wait here, all in one colour and weight, until another look or a
    // primitive drawn whole comes: one call draws them, in the order of the items still.
    void Dot(const CSceneBox& box, const CScene::Look& look);
    void DrawDots();

    QPainter& painter_;
    CViewTransform view_;
    bool highlight_ = false;
    bool havePen_ = false;
    unsigned long penRgb_ = 0;
    int penWeight_ = 0;
    QPen pen_;
    QColor colour_;
    std::vector<QPointF> points_;
    NcGePoint3d anchor_;            // the vertex of points_ the chords start from, in the drawing
    std::vector<NcGePoint3d> run_;  // the vertices added since it
    std::vector<QPointF> dots_;
    unsigned long dotRgb_ = 0;
    int dotWeight_ = 0;
    QFont font_, fallbackFont_;
    int fontPixels_ = 0;
    QFontMetricsF metrics_, fallbackMetrics_;
};
