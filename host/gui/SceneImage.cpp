#include "host/gui/SceneImage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QPainter>

void CSceneImage::Update(const CViewTransform& view, QSize size, double pixelRatio, const Draw& draw)
{
    const QSize whole = size + QSize(2 * kMargin, 2 * kMargin);
    const QSize device(static_cast<int>(std::lround(whole.width() * pixelRatio)),
                       static_cast<int>(std::lround(whole.height() * pixelRatio)));
    if (image_.size() != device || image_.devicePixelRatio() != pixelRatio) {
        image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(pixelRatio);
        valid_ = false;
    }
    size_ = size;
    if (valid_ && view.scale == view_.scale && view.ox == view_.ox && view.oy == view_.oy)
        return;
    if (!valid_ || view.scale != view_.scale || !Scroll(view, draw)) {
        QPainter painter(&image_);
        painter.translate(kMargin, kMargin);
        draw(painter, QRect(-kMargin, -kMargin, whole.width(), whole.height()));
    }
    view_ = view;
    valid_ = true;
}

QRectF CSceneImage::ShownRect() const
{
    const double r = image_.devicePixelRatio();
    return QRectF(kMargin * r, kMargin * r, size_.width() * r, size_.height() * r);
}

void CSceneImage::Paint(QPainter& painter) const
{
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size_)), image_, ShownRect());
}

QImage CSceneImage::Shown() const
{
    return image_.copy(ShownRect().toRect());
}

bool CSceneImage::Scroll(const CViewTransform& view, const Draw& draw)
{
    // A move by a part of a pixel places every line anew, and so does a fractional pixel ratio.
    const double ratio = image_.devicePixelRatio();
    const double mx = view.ox - view_.ox, my = view.oy - view_.oy;
    if (ratio != std::round(ratio) || mx != std::round(mx) || my != std::round(my))
        return false;
    const int r = static_cast<int>(ratio);
    const int dx = static_cast<int>(mx) * r, dy = static_cast<int>(my) * r;
    const int w = image_.width(), h = image_.height();
    if (std::abs(dx) + kMargin * r >= w || std::abs(dy) + kMargin * r >= h)
        return false;

    // Each row that stays moves within the image (rows taken in the order that reads a row before it is
    // overwritten), then the strips uncovered are drawn.
    const qsizetype line = image_.bytesPerLine();
    const int pixel = image_.depth() / 8;
    const std::size_t bytes = static_cast<std::size_t>(w - std::abs(dx)) * pixel;
    uchar* bits = image_.bits();
    auto move = [&](int y) {
        std::memmove(bits + y * line + std::max(dx, 0) * pixel, bits + (y - dy) * line + std::max(-dx, 0) * pixel, bytes);
    };
    if (dy > 0)
        for (int y = h - 1; y >= dy; --y)
            move(y);
    else
        for (int y = 0; y < h + dy; ++y)
            move(y);

    // The strips uncovered, and the margin beside each that came into view with them: the picture's edge cut
    // what was drawn there.
    const int lw = w / r, lh = h / r, lx = dx / r, ly = dy / r, m = kMargin;
    QRect strips[2];
    if (lx > 0)
        strips[0] = QRect(0, 0, lx + m, lh);
    else if (lx < 0)
        strips[0] = QRect(lw + lx - m, 0, m - lx, lh);
    const int x0 = lx > 0 ? lx + m : 0, x1 = lx < 0 ? lw + lx - m : lw;
    if (ly > 0)
        strips[1] = QRect(x0, 0, x1 - x0, ly + m);
    else if (ly < 0)
        strips[1] = QRect(x0, lh + ly - m, x1 - x0, m - ly);
    QPainter painter(&image_);
    painter.translate(kMargin, kMargin);
    for (const QRect& strip : strips) {
        if (strip.isEmpty())
            continue;
        const QRect at = strip.translated(-kMargin, -kMargin);
        painter.save();
        painter.setClipRect(at);
        draw(painter, at);
        painter.restore();
    }
    return true;
}
