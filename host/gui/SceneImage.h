#pragma once
// The view's picture of the drawing, kept between paints: a pan by whole pixels moves what is already drawn
// and draws only the strips that come into view; a zoom, another size or a change of what is shown draws it
// whole. What follows the cursor (snaps, grips, the pick box, the selection) is painted over it each time.
// The picture reaches a margin beyond the view on every side: the painter cuts a line at the picture's edge
// and smooths its cut end otherwise than the rest of it (some five pixels deep), and such an end must not come
// into view: a pan draws the margin that comes into view again with the strip.

#include <functional>

#include <QImage>
#include <QRect>
#include <QSize>

#include "host/gui/ScenePainter.h"

class QPainter;

class CSceneImage
{
public:
    // Draws what the rectangle (in the view's pixels, the margin included) shows, the painter already
    // clipped to it and placed so that the view's pixels are its own.
    using Draw = std::function<void(QPainter&, const QRect&)>;
    static constexpr int kMargin = 8;

    // Brings the picture of a view of this size at this transform up to date through draw.
    void Update(const CViewTransform& view, QSize size, double pixelRatio, const Draw& draw);
    // Paints the view's part of the picture at the painter's origin.
    void Paint(QPainter& painter) const;
    // The view's part of the picture, as a picture of its own.
    QImage Shown() const;
    // The next picture is drawn whole: what it shows has changed.
    void Invalidate() { valid_ = false; }

private:
    // Moves the picture by whole device pixels; false where the move cannot be made by moving.
    bool Scroll(const CViewTransform& view, const Draw& draw);
    QRectF ShownRect() const;

    QImage image_;
    QSize size_;
    CViewTransform view_;
    bool valid_ = false;
};
