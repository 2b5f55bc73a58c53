#include "host/gui/DragPreview.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygonF>

#include "host/gui/ScenePainter.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/NcGiLook.h"

void CDragPreview::Take(const std::optional<nced::Drag>& drag)
{
    primitives_.clear();
    if (!drag || drag->block.isNull())
        return;
    // A reference of no drawing at the origin: the block as the insertion will place it, moved to the cursor.
    NcDbBlockReference ref(NcGePoint3d(0, 0, 0), drag->block);
    ref.setScaleFactors(NcGeScale3d(drag->scaleX, drag->scaleY, drag->scaleX));
    ref.setRotation(drag->rotation);
    NcGiWorldDraw wd;
    ref.worldDraw(&wd);
    for (const NcGiPrimitive& p : wd.primitives())
        if (!p.points.empty())
            primitives_.push_back(p);
}

void CDragPreview::Paint(QPainter& painter, const CViewTransform& view, double x, double y) const
{
    if (primitives_.empty())
        return;
    auto at = [&](const NcGePoint3d& p) { return view.Map(p.x + x, p.y + y); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0xE8, 0xC0, 0x40), 0));
    painter.setBrush(Qt::NoBrush);
    for (const NcGiPrimitive& p : primitives_) {
        switch (p.kind) {
        case NcGiPrimitive::kCircle: {
            const double r = p.radius * view.scale;
            painter.drawEllipse(at(p.points[0]), r, r);
            break;
        }
        case NcGiPrimitive::kArc: {
            // Counter-clockwise from the start angle, in the world's sense (y up).
            QPolygonF arc;
            double span = std::fmod(p.endAngle - p.startAngle + 4 * M_PI, 2 * M_PI);
            if (span == 0 && p.endAngle != p.startAngle)
                span = 2 * M_PI;
            const int steps = std::max(4, static_cast<int>(span / (M_PI / 32)));
            for (int i = 0; i <= steps; ++i) {
                const double a = p.startAngle + span * i / steps;
                arc << at({p.points[0].x + p.radius * std::cos(a), p.points[0].y + p.radius * std::sin(a), 0});
            }
            painter.drawPolyline(arc);
            break;
        }
        case NcGiPrimitive::kText: {
            // A text as its box: enough to place the symbol by.
            NcGePoint3d corners[4];
            ncgiTextCorners(p, corners);
            QPolygonF box;
            for (const NcGePoint3d& c : corners)
                box << at(c);
            painter.drawPolygon(box);
            break;
        }
        default: {
            QPolygonF line;
            for (const NcGePoint3d& v : p.points)
                line << at(v);
            if (p.kind == NcGiPrimitive::kPolygon)
                painter.drawPolygon(line);
            else
                painter.drawPolyline(line);
        }
        }
    }
    painter.restore();
}
