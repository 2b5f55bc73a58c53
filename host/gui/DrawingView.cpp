#include "host/gui/DrawingView.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "host/gui/GuiText.h"
#include "host/gui/GuiWindow.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdGeometry.h"
#include "platform/nrx/NrxApp.h"

namespace {

// A press and release closer than this many pixels is a click, not a drag.
constexpr double kDragPixels = 4;

NcDbDatabase* Working()
{
    return ncdbHostApplicationServices()->workingDatabase();
}

bool SameBox(const CSceneBox& a, const CSceneBox& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool TakesPoint(UserRequestKind kind)
{
    using K = UserRequestKind;
    return kind == K::Point || kind == K::Corner || kind == K::Distance || kind == K::Angle;
}

} // namespace

CDrawingView::CDrawingView(CGuiWindow& window) : QWidget(&window), window_(window)
{
    setMinimumSize(320, 240);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDrawingView::~CDrawingView() = default;

void CDrawingView::Refresh()
{
    NcDbDatabase* db = Working();
    const std::vector<Viewport> viewports = viewports_;
    const CSceneBox sheet = sheet_;
    if (scene_.Stale(db) || (db && !db->tilemode() && model_.Stale(db)))
        picture_.Invalidate();
    ReadViewports(db);
    auto same = [](const Viewport& a, const Viewport& b) {
        return SameBox(a.paper, b.paper) && a.viewX == b.viewX && a.viewY == b.viewY && a.scale == b.scale;
    };
    if (!std::equal(viewports.begin(), viewports.end(), viewports_.begin(), viewports_.end(), same) || !SameBox(sheet, sheet_))
        picture_.Invalidate();
    if (scene_.Stale(db)) {
        // Another drawing or another space is shown whole; a change of the same one keeps the view.
        const NcDbObjectId space = db ? db->currentSpaceId() : NcDbObjectId();
        const bool other = db != shownDb_ || space != shownSpace_ || scene_.Items().empty();
        shownDb_ = db, shownSpace_ = space;
        scene_.Build(db);
        selected_.clear();
        gripHandle_.clear();
        grips_.clear();
        if (other || !fitted_)
            ZoomExtents();
    }
    FollowViewport();
    update();
}

void CDrawingView::ReadViewports(NcDbDatabase* db)
{
    viewports_.clear();
    sheet_ = {};
    if (!db || db->tilemode()) {
        if (!model_.Items().empty())
            model_.Build(nullptr);
        return;
    }
    if (model_.Stale(db))
        model_.Build(db, true);
    for (NcDbObjectId id : ncdbLayoutViewports(db)) {
        NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
        if (!vp || vp->width() <= 0 || vp->height() <= 0 || vp->viewHeight() <= 0)
            continue;
        Viewport v;
        const NcGePoint3d c = vp->centerPoint();
        v.paper.Add(c.x - vp->width() / 2, c.y - vp->height() / 2);
        v.paper.Add(c.x + vp->width() / 2, c.y + vp->height() / 2);
        // The layout's own viewport is its sheet: shown whole with the rest, not looked through.
        if (vp->number() < 2) {
            sheet_ = v.paper;
            continue;
        }
        v.viewX = vp->viewCenter().x, v.viewY = vp->viewCenter().y;
        v.scale = vp->height() / vp->viewHeight();
        viewports_.push_back(v);
    }
}

void CDrawingView::PaintViewports(QPainter& painter, const QRect& rect)
{
    // Model space through each floating viewport: clipped to its rectangle, at its scale about its centre.
    for (const Viewport& v : viewports_) {
        const QRectF frame = QRectF(view_.Map(v.paper.x0, v.paper.y1), view_.Map(v.paper.x1, v.paper.y0)).normalized();
        const QRectF clip = frame & QRectF(rect);
        if (clip.isEmpty())
            continue;
        CViewTransform t;
        const double cx = (v.paper.x0 + v.paper.x1) / 2, cy = (v.paper.y0 + v.paper.y1) / 2;
        t.scale = view_.scale * v.scale;
        t.ox = view_.ox + (cx - v.viewX * v.scale) * view_.scale;
        t.oy = view_.oy - (cy - v.viewY * v.scale) * view_.scale;
        painter.save();
        painter.setClipRect(clip);
        std::vector<std::uint32_t> items;
        model_.Query(t.WorldBox(clip.adjusted(-kReachPixels, -kReachPixels, kReachPixels, kReachPixels)), items);
        CScenePainter(painter, t).Draw(model_, items);
        painter.restore();
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
        painter.drawRect(frame);
    }
}

void CDrawingView::FollowViewport()
{
    NcDbDatabase* db = Working();
    if (!db)
        return;
    NcDbObjectPointer<NcDbViewportTable> table(db->viewportTableId(), NcDb::kForRead);
    NcDbObjectId id;
    if (!table || table->getAt(L"*Active", id) != Nc::eOk)
        return;
    table.close();
    NcDbObjectPointer<NcDbViewportTableRecord> vp(id, NcDb::kForRead);
    if (!vp)
        return;
    const double x = vp->centerPoint().x, y = vp->centerPoint().y, h = vp->height();
    if (x == vpX_ && y == vpY_ && h == vpH_)
        return;
    const bool first = vpH_ == 0;
    vpX_ = x, vpY_ = y, vpH_ = h;
    // The view the drawing was saved with is not taken on opening: the drawing is shown whole then.
    if (first || h <= 0 || height() <= 0)
        return;
    view_.scale = height() / h;
    view_.ox = width() / 2.0 - x * view_.scale;
    view_.oy = height() / 2.0 + y * view_.scale;
}

void CDrawingView::ZoomExtents()
{
    // A layout shows its sheet and viewports whole with what is drawn on its paper.
    CSceneBox all = scene_.Extents();
    all.Add(sheet_);
    for (const Viewport& v : viewports_)
        all.Add(v.paper);
    view_ = CViewTransform::Fit(all, width(), height());
    fitted_ = width() > 0 && !all.Empty();
    update();
}

void CDrawingView::SetTransform(const CViewTransform& view)
{
    view_ = view;
    fitted_ = true;
    update();
}

void CDrawingView::Take(const UserRequest* request)
{
    request_ = request;
    corner_.reset();
    snap_.reset();
    // A block the command drags follows the cursor at its point request.
    drag_.Take(request && request->kind == UserRequestKind::Point ? nced::draggedBlock() : std::nullopt);
    if (ModeOf(request) != Mode::Select)
        selected_.clear();
    update();
}

CDrawingView::Mode CDrawingView::ModeOf(const UserRequest* request) const
{
    if (!request)
        return Mode::None;
    if (TakesPoint(request->kind))
        return Mode::Point;
    if (request->kind == UserRequestKind::EntityPick)
        return Mode::Pick;
    if (request->kind == UserRequestKind::Selection)
        return Mode::Select;
    return Mode::None;
}

std::optional<std::wstring> CDrawingView::EndSelection()
{
    if (ModeOf(request_) != Mode::Select || selected_.empty())
        return std::nullopt;
    std::wstring line = L":select";
    for (const std::wstring& h : SelectedHandles())
        line += L" " + h;
    return line;
}

std::vector<std::wstring> CDrawingView::SelectedHandles() const
{
    std::vector<std::wstring> out;
    for (std::uint32_t i : selected_)
        out.push_back(scene_.Items()[i].handle);
    return out;
}

UserPoint CDrawingView::WorldOf(QPointF pixel) const
{
    return {view_.X(pixel), view_.Y(pixel), 0};
}

UserPoint CDrawingView::Near(QPointF pixel, double radius, std::vector<std::uint32_t>& items) const
{
    const UserPoint at = WorldOf(pixel);
    CSceneBox box;
    box.Add(at.x, at.y, radius / view_.scale);
    scene_.Query(box, items);
    return at;
}

int CDrawingView::ItemAt(QPointF pixel) const
{
    const double r = kPickBox / view_.scale;
    std::vector<std::uint32_t> near;
    const UserPoint at = Near(pixel, kPickBox, near);
    int best = -1;
    double bestDistance = r;
    for (std::uint32_t i : near) {
        NcDbEntityPointer ent(scene_.Items()[i].id, NcDb::kForRead);
        if (!ent)
            continue;
        const double d = nced::distanceTo(nced::outlineOf(ent.object()), {at.x, at.y});
        if (d <= bestDistance)
            bestDistance = d, best = static_cast<int>(i);
    }
    return best;
}

std::optional<nced::SnapPoint> CDrawingView::SnapAt(QPointF pixel) const
{
    const int modes = nced::pickSnapModes(Working());
    if (modes == 0)
        return std::nullopt;
    std::vector<std::uint32_t> near;
    const UserPoint at = Near(pixel, kSnapAperture, near);
    std::deque<NcDbEntityPointer> open;
    std::vector<const NcDbEntity*> ents;
    for (std::uint32_t i : near) {
        open.emplace_back(scene_.Items()[i].id, NcDb::kForRead);
        if (open.back())
            ents.push_back(open.back().object());
    }
    std::optional<NcGePoint3d> base;
    if (request_ && request_->base)
        base = NcGePoint3d(request_->base->x, request_->base->y, 0);
    return nced::snapAt(ents, modes, {at.x, at.y, 0}, kSnapAperture / view_.scale, base ? &*base : nullptr);
}

UserPoint CDrawingView::PointAt(QPointF pixel) const
{
    if (auto snap = SnapAt(pixel))
        return {snap->point.x, snap->point.y, 0};
    UserPoint p = WorldOf(pixel);
    if (!drafting_)
        return p;
    if (drafting_->step && drafting_->stepSize > 0) {
        p.x = std::round(p.x / drafting_->stepSize) * drafting_->stepSize;
        p.y = std::round(p.y / drafting_->stepSize) * drafting_->stepSize;
    }
    if (drafting_->ortho && request_ && request_->base && request_->kind != UserRequestKind::Corner) {
        if (std::fabs(p.x - request_->base->x) >= std::fabs(p.y - request_->base->y))
            p.y = request_->base->y;
        else
            p.x = request_->base->x;
    }
    return p;
}

void CDrawingView::PaintGrid(QPainter& painter)
{
    if (!drafting_ || !drafting_->grid || drafting_->gridSize <= 0)
        return;
    // A grid denser than a few pixels would hide the drawing: its step doubles until it is not.
    double step = drafting_->gridSize;
    while (step * view_.scale < 8)
        step *= 2;
    const double x0 = std::floor(view_.X(QPointF(0, 0)) / step) * step, x1 = view_.X(QPointF(width(), 0));
    const double y0 = std::floor(view_.Y(QPointF(0, height())) / step) * step, y1 = view_.Y(QPointF(0, 0));
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    for (double x = x0; x <= x1; x += step)
        for (double y = y0; y <= y1; y += step)
            painter.drawPoint(view_.Map(x, y));
}

void CDrawingView::Clicked(QPointF pixel)
{
    switch (ModeOf(request_)) {
    case Mode::Point:
        return window_.Answer(GuiPoint(PointAt(pixel)));
    case Mode::Pick: {
        const int item = ItemAt(pixel);
        if (item < 0)
            return window_.Output(L"\nОбъект не найден.");
        return window_.Answer(L":pick " + scene_.Items()[item].handle);
    }
    case Mode::Select: {
        if (corner_)
            return SelectRectangle(*corner_, pixel);
        const int item = ItemAt(pixel);
        if (item < 0) {
            corner_ = pixel;  // an empty place starts a window; the second click or the release ends it
            return update();
        }
        selected_.insert(static_cast<std::uint32_t>(item));
        return update();
    }
    case Mode::None:
        if (request_ && request_->kind == UserRequestKind::Command)
            ClickedAtPrompt(pixel);
        return;
    }
}

void CDrawingView::ClickedAtPrompt(QPointF pixel)
{
    for (std::size_t k = 0; k < grips_.size(); ++k)
        if (QLineF(view_.Map(grips_[k]), pixel).length() <= kPickBox + 2) {
            const std::wstring handle = std::exchange(gripHandle_, std::wstring());
            grips_.clear();
            gripPressed_ = pixel;  // a drag from the grip ends where the button is let go
            return window_.RunLines({L"_GRIPEDIT", L":pick " + handle, std::to_wstring(k)});
        }
    gripHandle_.clear();
    grips_.clear();
    if (const int item = ItemAt(pixel); item >= 0) {
        NcDbEntityPointer ent(scene_.Items()[item].id, NcDb::kForRead);
        if (ent && ent->getGripPoints(grips_) == Nc::eOk && !grips_.empty())
            gripHandle_ = scene_.Items()[item].handle;
        else
            grips_.clear();
    }
    update();
}

void CDrawingView::PaintGrips(QPainter& painter)
{
    if (grips_.empty() || !request_ || request_->kind != UserRequestKind::Command)
        return;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(0x1E, 0x6F, 0xD9));
    for (const NcGePoint3d& g : grips_) {
        const QPointF at = view_.Map(g);
        painter.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
    }
    painter.setBrush(Qt::NoBrush);
}

void CDrawingView::SelectRectangle(QPointF from, QPointF to)
{
    corner_.reset();
    const bool window = to.x() >= from.x();
    const UserPoint a = WorldOf(from), b = WorldOf(to);
    const auto poly = nced::rectangle({a.x, a.y}, {b.x, b.y});
    CSceneBox box;
    box.Add(a.x, a.y);
    box.Add(b.x, b.y);
    std::vector<std::uint32_t> near;
    scene_.Query(box, near);
    std::size_t found = 0;
    for (std::uint32_t i : near) {
        // A window takes only what its box already holds whole.
        if (window && !box.Contains(scene_.Items()[i].box))
            continue;
        NcDbEntityPointer ent(scene_.Items()[i].id, NcDb::kForRead);
        if (!ent)
            continue;
        const auto outline = nced::outlineOf(ent.object());
        if (window ? nced::insidePolygon(outline, poly) : nced::crossingPolygon(outline, poly))
            found += selected_.insert(i).second ? 1 : 0;
    }
    window_.Output(L"\nНайдено: " + std::to_wstring(found) + L", выбрано объектов: " + std::to_wstring(selected_.size()));
    update();
}

void CDrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    picture_.Update(view_, size(), devicePixelRatioF(), [this](QPainter& p, const QRect& r) {
        PaintScene(p, scene_, view_, r, painted_, sheet_);
        PaintViewports(p, r);
    });
    picture_.Paint(painter);
    CScenePainter highlighted(painter, view_);
    for (std::uint32_t i : selected_)
        highlighted.DrawHighlighted(scene_, i);
    PaintOverlay(painter);
}

void CDrawingView::PaintOverlay(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintGrid(painter);
    PaintGrips(painter);
    const Mode mode = ModeOf(request_);
    // The rubber band from the base point: a line, or the rectangle of a corner request.
    if (mode == Mode::Point && request_->base && inside_) {
        const QPointF base = view_.Map(request_->base->x, request_->base->y);
        const UserPoint p = PointAt(cursor_);
        const QPointF to = view_.Map(p.x, p.y);
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 0, Qt::DashLine));
        if (request_->kind == UserRequestKind::Corner)
            painter.drawRect(QRectF(base, to).normalized());
        else
            painter.drawLine(base, to);
    }
    if (mode == Mode::Point && inside_ && !drag_.Empty()) {
        const UserPoint p = PointAt(cursor_);
        drag_.Paint(painter, view_, p.x, p.y);
    }
    // The selection window: blue and solid left to right (window), green and dashed right to left (crossing).
    if (mode == Mode::Select && corner_ && inside_) {
        const bool window = cursor_.x() >= corner_->x();
        const QColor c = window ? QColor(0x1E, 0x6F, 0xD9) : QColor(0x2E, 0xA0, 0x43);
        painter.setPen(QPen(c, 0, window ? Qt::SolidLine : Qt::DashLine));
        QColor fill = c;
        fill.setAlpha(40);
        painter.setBrush(fill);
        painter.drawRect(QRectF(*corner_, cursor_).normalized());
        painter.setBrush(Qt::NoBrush);
    }
    // The snap marker: a square at an endpoint, a triangle at a midpoint, a circle at a centre, a cross at a
    // node, a doubled square at an insertion point, a crossed square at an intersection, the perpendicular's
    // sign, an hourglass at a nearest point.
    if (snap_ && mode == Mode::Point) {
        const QPointF s = view_.Map(snap_->point);
        const double k = 6;
        painter.setPen(QPen(QColor(0xE0, 0x8A, 0x00), 2));
        switch (snap_->mode) {
        case nced::kSnapMid: {
            const QPointF tri[3] = {{s.x() - k, s.y() + k}, {s.x() + k, s.y() + k}, {s.x(), s.y() - k}};
            painter.drawPolygon(tri, 3);
            break;
        }
        case nced::kSnapCen:
            painter.drawEllipse(s, k, k);
            break;
        case nced::kSnapNode:
            painter.drawLine(QPointF(s.x() - k, s.y() - k), QPointF(s.x() + k, s.y() + k));
            painter.drawLine(QPointF(s.x() - k, s.y() + k), QPointF(s.x() + k, s.y() - k));
            break;
        case nced::kSnapIns:
            painter.drawRect(QRectF(s.x() - k, s.y() - k, 2 * k, 2 * k));
            painter.drawRect(QRectF(s.x() - k / 2, s.y() - k / 2, k, k));
            break;
        case nced::kSnapInt:
            painter.drawLine(QPointF(s.x() - k, s.y() - k), QPointF(s.x() + k, s.y() + k));
            painter.drawLine(QPointF(s.x() - k, s.y() + k), QPointF(s.x() + k, s.y() - k));
            painter.drawRect(QRectF(s.x() - k, s.y() - k, 2 * k, 2 * k));
            break;
        case nced::kSnapPerp:
            painter.drawLine(QPointF(s.x() - k, s.y() + k), QPointF(s.x() + k, s.y() + k));
            painter.drawLine(QPointF(s.x(), s.y() + k), QPointF(s.x(), s.y() - k));
            break;
        case nced::kSnapNear: {
            const QPointF glass[4] = {{s.x() - k, s.y() - k}, {s.x() + k, s.y() - k}, {s.x() - k, s.y() + k},
                                      {s.x() + k, s.y() + k}};
            painter.drawPolygon(glass, 4);
            break;
        }
        default:
            painter.drawRect(QRectF(s.x() - k, s.y() - k, 2 * k, 2 * k));
        }
    }
    // The pick box where an entity is picked or selected, in the ink of the background it lies on.
    if ((mode == Mode::Pick || mode == Mode::Select) && inside_) {
        painter.setPen(QPen(scene_.Background() == 0xFFFFFF ? Qt::black : Qt::white, 0));
        painter.drawRect(QRectF(cursor_.x() - kPickBox, cursor_.y() - kPickBox, 2 * kPickBox, 2 * kPickBox));
    }
}

void CDrawingView::resizeEvent(QResizeEvent*)
{
    if (!fitted_)
        ZoomExtents();
}

void CDrawingView::wheelEvent(QWheelEvent* event)
{
    // Zoom about the cursor: the world point under it stays under it.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF at = event->position();
    const double x = view_.X(at), y = view_.Y(at);
    view_.scale *= std::pow(1.25, steps);
    view_.ox = at.x() - x * view_.scale;
    view_.oy = at.y() + y * view_.scale;
    fitted_ = true;
    update();
}

void CDrawingView::mousePressEvent(QMouseEvent* event)
{
    cursor_ = event->position();
    switch (event->button()) {
    case Qt::MiddleButton:
        panning_ = true;
        panFrom_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        return;
    case Qt::LeftButton:
        dragged_ = false;
        return Clicked(event->position());
    case Qt::RightButton:
        // A right click is Enter: it ends a selection, or gives the empty answer; at the command prompt it
        // offers to repeat the last command.
        if (!request_)
            return;
        if (request_->kind == UserRequestKind::Command)
            return window_.OfferRepeat(event->globalPosition().toPoint());
        if (auto selection = EndSelection())
            return window_.Answer(*selection);
        return window_.Answer(L":enter");
    default:
        return;
    }
}

void CDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        setCursor(Qt::CrossCursor);
        return;
    }
    // A drag from an empty place ends its window where the button is let go.
    if (event->button() == Qt::LeftButton && corner_ && dragged_)
        SelectRectangle(*corner_, event->position());
    // A grip dragged: its new point is where the button is let go (a click on the grip waits for the next).
    if (event->button() == Qt::LeftButton && gripPressed_) {
        const QPointF from = *std::exchange(gripPressed_, std::nullopt);
        if (ModeOf(request_) == Mode::Point && QLineF(from, event->position()).length() > kDragPixels)
            Clicked(event->position());
    }
}

void CDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (panning_) {
        const QPoint d = at.toPoint() - panFrom_;
        view_.ox += d.x(), view_.oy += d.y();
        panFrom_ = at.toPoint();
        fitted_ = true;
    }
    if (corner_ && (event->buttons() & Qt::LeftButton) && QLineF(*corner_, at).length() > kDragPixels)
        dragged_ = true;
    cursor_ = at;
    inside_ = true;
    snap_ = ModeOf(request_) == Mode::Point ? SnapAt(at) : std::nullopt;
    if (onCursor) {
        const UserPoint p = ModeOf(request_) == Mode::Point ? PointAt(at) : WorldOf(at);
        onCursor(p.x, p.y);
    }
    update();
}

void CDrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        return ZoomExtents();
    // A double click on an element at the command prompt edits it, as the module's edit command does.
    if (event->button() == Qt::LeftButton && request_ && request_->kind == UserRequestKind::Command) {
        const int item = ItemAt(event->position());
        if (item >= 0)
            return window_.EditEntity(scene_.Items()[item].handle);
        return;
    }
    // The second press of a double click is a click of its own (a second point, a window's corner).
    mousePressEvent(event);
}

void CDrawingView::leaveEvent(QEvent*)
{
    inside_ = false;
    snap_.reset();
    update();
}
