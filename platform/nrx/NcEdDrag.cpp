#include "platform/nrx/NcEdDrag.h"

namespace nced {

namespace {

std::optional<Drag>& current() {
  static std::optional<Drag> drag;
  return drag;
}

}  // namespace

DraggedBlock::DraggedBlock(NcDbObjectId block, double scaleX, double scaleY, double rotation) : outer_(current()) {
  current() = Drag{block, scaleX, scaleY, rotation};
}

DraggedBlock::~DraggedBlock() { current() = outer_; }

std::optional<Drag> draggedBlock() { return current(); }

}  // namespace nced
