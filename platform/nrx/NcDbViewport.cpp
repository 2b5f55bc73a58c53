/*
 * Keeps a layout viewport's window, view, number and list of frozen layers, and files them to DWG
 * and DXF. The free functions at the end work out which viewport is current: a number held per
 * drawing, outside the database, is matched against the viewport entities of the layout's paper
 * space. Edits go through the setters, which refuse bad input before they store it. The frozen
 * list holds no null and no repeated id when it is built by freezing or by a DXF read, but it may
 * hold layers erased since, which the readers of the list filter out.
 */
#include "platform/nrx/NcDbViewport.h"

#include <algorithm>
#include <map>

#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbViewport, NcDbEntity, L"AcDbViewport", L"VIEWPORT")

namespace {

// The editor's current viewport number per drawing (by serial), as a session keeps it.
std::map<std::int64_t, int>& CurrentNumbers() {
  // Being local to the function, the map is built at the first call, so it does not depend on the
  // order in which globals are initialised.
  static std::map<std::int64_t, int> numbers;
  return numbers;
}

bool Has(const NcDbObjectIdArray& ids, NcDbObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

Nc::ErrorStatus NcDbViewport::setCenterPoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_center = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbViewport::setWidth(double w) {
  KV_WRITE_CHECK();
  // Zero is accepted, as it is the default size; only a negative width is refused, and the old one
  // then stays.
  if (w < 0) return Nc::eInvalidInput;
  m_width = w;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbViewport::setHeight(double h) {
  KV_WRITE_CHECK();
  if (h < 0) return Nc::eInvalidInput;
  m_height = h;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbViewport::setViewCenter(const NcGePoint2d& p) {
  KV_WRITE_CHECK();
  m_viewCenter = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbViewport::setViewHeight(double h) {
  KV_WRITE_CHECK();
  // Unlike the window's width and height, the view height may not be zero.
  if (h <= 0) return Nc::eInvalidInput;
  m_viewHeight = h;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbViewport::setNumber(int n) {
  KV_WRITE_CHECK();
  if (n < 1) return Nc::eInvalidInput;
  m_number = n;
  return Nc::eOk;
}

bool NcDbViewport::isLayerFrozenInViewport(NcDbObjectId layerId) const {
  return !layerId.isNull() && Has(m_frozen, layerId);
}

Nc::ErrorStatus NcDbViewport::freezeLayersInViewport(const NcDbObjectIdArray& layerIds) {
  KV_WRITE_CHECK();
  // Null ids and layers already in the list are skipped: freezing A, A and null on an empty list
  // leaves just A. The check sees ids added earlier in the same call.
  for (NcDbObjectId id : layerIds)
    if (!id.isNull() && !Has(m_frozen, id)) m_frozen.push_back(id);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbViewport::thawLayersInViewport(const NcDbObjectIdArray& layerIds) {
  KV_WRITE_CHECK();
  // Ids that are not frozen have no effect, so a caller may pass more layers than are in the list.
  std::erase_if(m_frozen, [&](NcDbObjectId id) { return Has(layerIds, id); });
  return Nc::eOk;
}

Nc::ErrorStatus NcDbViewport::thawAllLayersInViewport() {
  KV_WRITE_CHECK();
  m_frozen.clear();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbViewport::getFrozenLayerList(NcDbObjectIdArray& layerIds) const {
  layerIds.clear();
  // Erased layers are left out of the answer but stay in m_frozen, so a layer whose erasure is
  // reversed is still frozen here.
  for (NcDbObjectId id : m_frozen)
    if (id.isValid() && !id.isErased()) layerIds.push_back(id);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbViewport::getGeomExtents(NcDbExtents& ext) const {
  // The box is the window on the sheet, not the model area it shows. Width 10 and height 6 about
  // (5, 5, 0) give (0, 2, 0) to (10, 8, 0).
  const NcGeVector3d half(m_width / 2, m_height / 2, 0);
  ext.set(m_center - half, m_center + half);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbViewport::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  m_center = m * m_center;
  return Nc::eOk;
}

// The order and types here must match dwgInFields step for step, since the values carry no tags. A
// new member has to be added to both at the same place.
Nc::ErrorStatus NcDbViewport::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_center);
  f->writeDouble(m_width);
  f->writeDouble(m_height);
  f->writePoint2d(m_viewCenter);
  f->writeDouble(m_viewHeight);
  f->writeInt32(m_number);
  // The count covers the whole list, erased layers included, so the loop below must write every
  // id; a filter in one of the two alone would shift whatever is read next.
  f->writeUInt32(static_cast<std::uint32_t>(m_frozen.size()));
  for (NcDbObjectId id : m_frozen) f->writeSoftPointerId(id);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbViewport::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint3d(&m_center);
  f->readDouble(&m_width);
  f->readDouble(&m_height);
  f->readPoint2d(&m_viewCenter);
  f->readDouble(&m_viewHeight);
  std::int32_t number = 2;
  f->readInt32(&number);
  m_number = number;
  std::uint32_t count = 0;
  f->readUInt32(&count);
  m_frozen.clear();
  // Testing the filer's status on each pass ends the loop at the first failed read, however large
  // the count that was read.
  for (std::uint32_t i = 0; i < count && f->filerStatus() == Nc::eOk; ++i) {
    NcDbSoftPointerId id;
    f->readSoftPointerId(&id);
    m_frozen.push_back(id);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbViewport::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbViewport");
  f->writePoint3d(10, m_center);
  f->writeDouble(40, m_width);
  f->writeDouble(41, m_height);
  f->writeInt16(68, 1);
  f->writeInt16(69, static_cast<std::int16_t>(m_number));
  f->writePoint2d(12, m_viewCenter);
  // From here on, groups with literal values have no member behind them; dxfInFields passes over
  // them in its default case, so they do not come back as state.
  f->writePoint2d(13, {0, 0});
  f->writePoint2d(14, {10, 10});
  f->writePoint2d(15, {10, 10});
  f->writeVector3d(16, {0, 0, 1});
  f->writePoint3d(17, {0, 0, 0});
  f->writeDouble(42, 50);
  f->writeDouble(43, 0);
  f->writeDouble(44, 0);
  f->writeDouble(45, m_viewHeight);
  f->writeDouble(50, 0);
  f->writeDouble(51, 0);
  f->writeInt16(72, 1000);
  // Unlike the DWG form, this needs no count, so erased layers can simply be dropped.
  for (NcDbObjectId id : m_frozen)
    if (id.isValid() && !id.isErased()) f->writeObjectId(331, id);
  f->writeInt32(90, 32864);
  f->writeString(1, L"");
  f->writeInt16(281, 0);
  f->writeInt16(71, 1);
  f->writeInt16(74, 0);
  f->writePoint3d(110, {0, 0, 0});
  f->writeVector3d(111, {1, 0, 0});
  f->writeVector3d(112, {0, 1, 0});
  f->writeInt16(79, 0);
  f->writeDouble(146, 0);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbViewport::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbViewport")) return f->filerStatus();
  // Each 331 group adds one layer, so the list must start empty or a second read would mix old and
  // new layers.
  m_frozen.clear();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: m_center = nrx::asPoint(rb); break;
      case 40: m_width = rb.resval.rreal; break;
      case 41: m_height = rb.resval.rreal; break;
      // A number below 1 is raised to 1, the lowest that setNumber accepts.
      case 69: m_number = std::max<int>(1, rb.resval.rint); break;
      case 12: m_viewCenter = {rb.resval.rpoint[0], rb.resval.rpoint[1]}; break;
      // A zero or negative height is ignored and the earlier value stays, in line with
      // setViewHeight.
      case 45: if (rb.resval.rreal > 0) m_viewHeight = rb.resval.rreal; break;
      case 331: {
        const NcDbObjectId id = nrx::asObjectId(rb);
        if (!id.isNull() && !Has(m_frozen, id)) m_frozen.push_back(id);
        break;
      }
      default: break;
    }
  });
}

NcDbObjectIdArray ncdbLayoutViewports(NcDbDatabase* db) {
  NcDbObjectIdArray ids;
  if (!db || db->tilemode()) return ids;
  NcDbObjectPointer<NcDbBlockTableRecord> paper(db->paperSpaceId(), NcDb::kForRead);
  if (!paper) return ids;
  // The class is asked of the id, so entities need not be opened to be sorted out; classes derived
  // from the viewport count too.
  for (NcDbObjectId id : paper->entityIds())
    if (id.isValid() && !id.isErased() && id.objectClass() && id.objectClass()->isDerivedFrom(NcDbViewport::desc()))
      ids.push_back(id);
  return ids;
}

int ncdbCurViewportNumber(const NcDbDatabase* db) {
  if (!db) return 1;
  // Uses find, not the subscript, so that asking does not add an entry for a drawing that has
  // none.
  auto it = CurrentNumbers().find(db->serial());
  return it == CurrentNumbers().end() ? 1 : it->second;
}

void ncdbSetCurViewportNumber(const NcDbDatabase* db, int number) {
  if (db) CurrentNumbers()[db->serial()] = std::max(1, number);
}

NcDbObjectId ncedGetCurViewportObjectId() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return NcDbObjectId();
  if (db->tilemode()) {
    NcDbObjectPointer<NcDbViewportTable> table(db->viewportTableId(), NcDb::kForRead);
    NcDbObjectId id;
    if (table) table->getAt(L"*Active", id);
    return id;
  }
  // With current number 3 and viewports numbered 1, 2 and 3, the third is returned; if two share
  // the number, the earlier in drawing order wins.
  const int number = ncdbCurViewportNumber(db);
  for (NcDbObjectId id : ncdbLayoutViewports(db)) {
    NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
    if (vp && vp->number() == number) return id;
  }
  return NcDbObjectId();
}
