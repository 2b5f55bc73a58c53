#include <cmath>
#include <memory>

#include "annotation/ZT_Leader.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// A world point in the block definition's own coordinates (the reference's scale and rotation undone; a
// mirrored X scale mirrors X back).
NcGePoint3d InBlock(const NcDbBlockReference* ref, const NcGePoint3d& p) {
  const NcGePoint3d at = ref->position();
  const NcGeScale3d s = ref->scaleFactors();
  const double r = ref->rotation();
  const double u = (p.x - at.x) / std::fabs(s.sx), v = (p.y - at.y) / s.sy, z = (p.z - at.z) / s.sz;
  double x = u * std::cos(r) + v * std::sin(r);
  const double y = v * std::cos(r) - u * std::sin(r);
  if (s.sx < 0) x = -x;
  return {x, y, z};
}

}  // namespace

bool IntersectBlockWithSegment(const NcDbBlockReference* ref, const NcGePoint3d& from, const NcGePoint3d& to,
                               std::vector<NcGePoint3d>& result) {
  NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
  if (!block) return false;
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Nc::eOk || !raw) return false;
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  const NcDbLine probe(InBlock(ref, from), InBlock(ref, to));
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) != Nc::eOk) continue;
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    if (!ent) continue;
    const std::size_t before = result.size();
    ent->intersectWith(&probe, NcDb::kOnBothOperands, result);
    if (result.size() > before) break;
  }
  return true;
}
