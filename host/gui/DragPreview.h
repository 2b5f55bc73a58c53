#pragma once
// A block following the cursor at a point request, as a block being inserted is shown before the click: its
// world drawing at the insertion point, made once for the request, drawn as thin outlines at the cursor's point.

#include <vector>

#include "platform/nrx/NcEdDrag.h"
#include "platform/nrx/NcGi.h"

class QPainter;
struct CViewTransform;

class CDragPreview
{
public:
    // The block the editor drags now (none: nothing is drawn).
    void Take(const std::optional<nced::Drag>& drag);
    bool Empty() const { return primitives_.empty(); }
    // Draws the block with its insertion point at the world point (x, y).
    void Paint(QPainter& painter, const CViewTransform& view, double x, double y) const;

private:
    std::vector<NcGiPrimitive> primitives_;  // about the insertion point at the origin
};
