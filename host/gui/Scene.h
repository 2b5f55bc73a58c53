#pragma once
// The drawing as the view shows it: each entity of the current space drawn once through its world drawing
// (the record the SVG render and the plot draw from), its primitives' colours and weights resolved, and a
// grid of the entities' boxes, so that a view of part of a large drawing visits only the entities in it.
// The scene is made again when the drawing changes (its change count), another drawing becomes current or
// the space changes.

#include <cstdint>
#include <string>
#include <vector>

#include <QStaticText>
#include <QString>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGi.h"

class NcDbDatabase;

// An axis-aligned box in world XY; empty until a point is added.
struct CSceneBox
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool Empty() const { return x0 > x1; }
    void Add(double x, double y, double r = 0);
    void Add(const CSceneBox& b);
    bool Meets(const CSceneBox& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
    bool Contains(const CSceneBox& b) const { return x0 <= b.x0 && b.x1 <= x1 && y0 <= b.y0 && b.y1 <= y1; }
};

class CScene
{
public:
    // One entity: its primitives are [first, first + count) of Primitives().
    struct Item
    {
        NcDbObjectId id;
        std::wstring handle;
        CSceneBox box;
        std::uint32_t first = 0, count = 0;
    };
    // How a primitive is drawn: its colour, its line weight (hundredths of a millimetre), a text's string
    // laid out once for the size it was last drawn at.
    struct Look
    {
        unsigned long rgb = 0;
        int lineWeight = 0;
        QString text;
        bool fallbackFace = false;  // drawn in kNcGiFallbackTextFace (ncgiTextNeedsFallbackFace)
        mutable QStaticText laidOut;
    };

    // Draws the current space of db, or its model space (seen through a layout's viewports); nothing for null.
    void Build(NcDbDatabase* db, bool modelSpace = false);
    // Model space shown in the view is drawn on a dark background, as CAD programs show it, unless asked to
    // keep white; a layout's paper, and model space through its viewports, stay white. A change makes the
    // scene stale.
    void SetDarkModelBackground(bool dark) { darkWanted_ = dark; }
    // The background the scene is drawn on (0xRRGGBB).
    unsigned long Background() const { return dark_ ? kDarkBackground : 0xFFFFFF; }
    static constexpr unsigned long kDarkBackground = 0x212830;
    // Whether the scene no longer shows db as it is.
    bool Stale(NcDbDatabase* db) const;

    const std::vector<Item>& Items() const { return items_; }
    const std::vector<NcGiPrimitive>& Primitives() const { return primitives_; }
    const std::vector<Look>& Looks() const { return looks_; }
    const CSceneBox& Extents() const { return extents_; }

    // The items whose boxes meet the box, in drawing order.
    void Query(const CSceneBox& box, std::vector<std::uint32_t>& out) const;
    // The item of an entity, or -1.
    int ItemOf(NcDbObjectId id) const;

private:
    void Index();
    int CellX(double x) const;
    int CellY(double y) const;

    NcDbDatabase* db_ = nullptr;
    std::uint64_t changes_ = 0;
    NcDbObjectId space_;
    bool modelSpace_ = false;
    bool darkWanted_ = true, dark_ = false;
    std::vector<Item> items_;
    std::vector<NcGiPrimitive> primitives_;
    std::vector<Look> looks_;
    CSceneBox extents_;
    // The grid: each cell lists the items whose boxes meet it; an item over many cells is listed once in large_.
    int nx_ = 0, ny_ = 0;
    double cellW_ = 1, cellH_ = 1;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
};
