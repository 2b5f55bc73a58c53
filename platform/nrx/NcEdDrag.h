#pragma once
// The host offers here: a block dragged at the cursor while a point is asked, as a block being inserted follows
// the cursor until its insertion point is given. Our stand-in: the command says which block while it asks
// (a scoped DraggedBlock); a screen asks what is dragged when it shows a point request and draws it there.

#include <optional>

#include "platform/nrx/NcDbObjectId.h"

namespace nced {

// The block a point request drags: its record, its scales and rotation (radians) about the point.
struct Drag {
  NcDbObjectId block;
  double scaleX = 1, scaleY = 1, rotation = 0;
};

// While one lives, the point requests asked drag the block; an enclosing one's drag comes back after it.
class DraggedBlock {
 public:
  explicit DraggedBlock(NcDbObjectId block, double scaleX = 1, double scaleY = 1, double rotation = 0);
  ~DraggedBlock();
  DraggedBlock(const DraggedBlock&) = delete;
  DraggedBlock& operator=(const DraggedBlock&) = delete;

 private:
  std::optional<Drag> outer_;
};

// What a point request asked now drags; nullopt when nothing.
std::optional<Drag> draggedBlock();

}  // namespace nced
