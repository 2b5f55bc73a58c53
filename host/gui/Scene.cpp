#include "host/gui/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcGiLook.h"

namespace {

// An item over more cells than this is kept apart from the grid: a frame around the drawing would
// otherwise be listed in every cell.
constexpr int kLargeCells = 64;

void Grow(CSceneBox& box, const NcGiPrimitive& p)
{
    if (p.points.empty())
        return;
    if (p.kind == NcGiPrimitive::kText) {
        NcGePoint3d corners[4];
        ncgiTextCorners(p, corners);
        for (const NcGePoint3d& c : corners)
            box.Add(c.x, c.y);
        return;
    }
    const double r = p.kind == NcGiPrimitive::kCircle || p.kind == NcGiPrimitive::kArc ? p.radius : 0;
    for (const NcGePoint3d& pt : p.points)
        box.Add(pt.x, pt.y, r);
    // Wide segments reach half their width beyond their vertices.
    for (std::size_t i = 0; i < p.startWidths.size() && i < p.points.size(); ++i) {
        const double w = std::max(p.startWidths[i], i < p.endWidths.size() ? p.endWidths[i] : 0) / 2;
        box.Add(p.points[i].x, p.points[i].y, w);
        if (i + 1 < p.points.size())
            box.Add(p.points[i + 1].x, p.points[i + 1].y, w);
    }
}

} // namespace

void CSceneBox::Add(double x, double y, double r)
{
    x0 = std::min(x0, x - r), y0 = std::min(y0, y - r);
    x1 = std::max(x1, x + r), y1 = std::max(y1, y + r);
}

void CSceneBox::Add(const CSceneBox& b)
{
    if (b.Empty())
        return;
    Add(b.x0, b.y0);
    Add(b.x1, b.y1);
}

bool CScene::Stale(NcDbDatabase* db) const
{
    return db != db_ || (db && (db->changeCount() != changes_ || (!modelSpace_ && db->currentSpaceId() != space_))) ||
           (db && dark_ != (darkWanted_ && !modelSpace_ && db->currentSpaceId() == db->modelSpaceId()));
}

void CScene::Build(NcDbDatabase* db, bool modelSpace)
{
    db_ = db;
    modelSpace_ = modelSpace;
    items_.clear();
    primitives_.clear();
    looks_.clear();
    extents_ = {};
    dark_ = false;
    if (!db) {
        Index();
        return;
    }
    changes_ = db->changeCount();
    space_ = modelSpace ? db->modelSpaceId() : db->currentSpaceId();
    NcDbObjectIdArray ids;
    if (modelSpace) {
        NcDbObjectPointer<NcDbBlockTableRecord> ms(space_, NcDb::kForRead);
        if (ms)
            ids = ms->entityIds();
    } else {
        ids = nced::spaceEntities(db);
    }
    NcGiLooks looks;
    dark_ = darkWanted_ && !modelSpace && space_ == db->modelSpaceId();
    looks.setDarkBackground(dark_);
    // The window shows lines at their weights where the drawing asks for it; the plot always does.
    looks.setShowLineWeights(db->lineWeightDisplay());
    Item* item = nullptr;
    // Each entity's primitives come one after another: an item is closed when the next entity's come.
    auto close = [&] {
        if (!item)
            return;
        item->count = static_cast<std::uint32_t>(primitives_.size()) - item->first;
        extents_.Add(item->box);
        item = nullptr;
    };
    ncgiDrawShown(ids, looks, [&](NcDbObjectId id, const NcGiPrimitive& p) {
        if (p.points.empty())
            return;
        if (!item || item->id != id) {
            close();
            item = &items_.emplace_back();
            item->id = id;
            item->first = static_cast<std::uint32_t>(primitives_.size());
            wchar_t handle[32];
            id.handle().getIntoAsciiBuffer(handle, 32);
            item->handle = handle;
        }
        Grow(item->box, p);
        CScene::Look& look = looks_.emplace_back();
        look.rgb = looks.rgb(p.traits);
        look.lineWeight = looks.lineWeight(p.traits);
        if (p.kind == NcGiPrimitive::kText) {
            look.text = QString::fromStdWString(p.text);
            look.fallbackFace = ncgiTextNeedsFallbackFace(p.text);
            look.laidOut.setText(look.text);
            look.laidOut.setTextFormat(Qt::PlainText);
            look.laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        }
        primitives_.push_back(p);
    });
    close();
    Index();
}

int CScene::CellX(double x) const
{
    return std::clamp(static_cast<int>(std::floor((x - extents_.x0) / cellW_)), 0, nx_ - 1);
}

int CScene::CellY(double y) const
{
    return std::clamp(static_cast<int>(std::floor((y - extents_.y0) / cellH_)), 0, ny_ - 1);
}

void CScene::Index()
{
    cells_.clear();
    large_.clear();
    seen_.assign(items_.size(), 0);
    stamp_ = 0;
    if (items_.empty()) {
        nx_ = ny_ = 0;
        return;
    }
    // About four items a cell, in a grid as square as the drawing.
    const double w = std::max(extents_.x1 - extents_.x0, 1e-9), h = std::max(extents_.y1 - extents_.y0, 1e-9);
    const double cells = std::clamp(static_cast<double>(items_.size()) / 4, 1.0, 512.0 * 512.0);
    nx_ = std::clamp(static_cast<int>(std::round(std::sqrt(cells * w / h))), 1, 1024);
    ny_ = std::clamp(static_cast<int>(std::round(cells / nx_)), 1, 1024);
    cellW_ = w / nx_, cellH_ = h / ny_;
    cells_.resize(static_cast<std::size_t>(nx_) * ny_);
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const CSceneBox& b = items_[i].box;
        const int cx0 = CellX(b.x0), cx1 = CellX(b.x1), cy0 = CellY(b.y0), cy1 = CellY(b.y1);
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kLargeCells) {
            large_.push_back(i);
            continue;
        }
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
                cells_[static_cast<std::size_t>(y) * nx_ + x].push_back(i);
    }
}

void CScene::Query(const CSceneBox& box, std::vector<std::uint32_t>& out) const
{
    out.clear();
    if (items_.empty() || !box.Meets(extents_))
        return;
    if (box.Contains(extents_)) {
        out.resize(items_.size());
        for (std::uint32_t i = 0; i < items_.size(); ++i)
            out[i] = i;
        return;
    }
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    auto take = [&](std::uint32_t i) {
        if (seen_[i] != stamp_ && items_[i].box.Meets(box)) {
            seen_[i] = stamp_;
            out.push_back(i);
        }
    };
    for (std::uint32_t i : large_)
        take(i);
    const int cx0 = CellX(box.x0), cx1 = CellX(box.x1), cy0 = CellY(box.y0), cy1 = CellY(box.y1);
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x)
            for (std::uint32_t i : cells_[static_cast<std::size_t>(y) * nx_ + x])
                take(i);
    std::sort(out.begin(), out.end());
}

int CScene::ItemOf(NcDbObjectId id) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id)
            return static_cast<int>(i);
    return -1;
}
