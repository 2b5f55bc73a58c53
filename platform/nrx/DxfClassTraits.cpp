// The traits of a class as DXF reading and writing sort it, from the host's classes it derives from.
#include "platform/nrx/DxfClassTraits.h"

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace nrx::dxf {

// Runs once for each class met, as of() keeps the result. The bits add up: a class gets one for
// every listed base it derives from, and 0 when it is null or matches nothing.
unsigned ClassTraits::traitsOf(const NcRxClass* cls) {
  if (!cls) return 0;
  unsigned t = 0;
  auto is = [&](const NcRxClass* base, unsigned trait) {
    if (cls->isDerivedFrom(base)) t |= trait;
  };
  is(NcDbEntity::desc(), kEntity);
  is(NcDbSymbolTable::desc(), kTable);
  is(NcDbSymbolTableRecord::desc(), kRecord);
  is(NcDbDictionary::desc(), kDictionary);
  is(NcDbProxyObject::desc(), kProxyObject);
  is(NcDbProxyEntity::desc(), kProxyEntity);
  is(NcDb2dPolyline::desc(), kVertexRun);
  // Both kinds of polyline share one trait, so callers treat their vertex lists alike.
  is(NcDb3dPolyline::desc(), kVertexRun);
  is(NcDbBlockReference::desc(), kBlockReference);
  is(NcDbBlockTableRecord::desc(), kBlockRecord);
  is(NcDbVertex::desc(), kVertex);
  is(NcDbSequenceEnd::desc(), kSequenceEnd);
  is(NcDbAttribute::desc(), kAttribute);
  // This depends on whether the class is built in, not on a base, so it can join any bit above.
  if (isCustom(cls)) t |= kCustom;
  return t;
}

}  // namespace nrx::dxf
