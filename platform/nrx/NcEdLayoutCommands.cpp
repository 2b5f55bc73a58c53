#include "platform/nrx/NcEdLayoutCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdLayerCommands.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

bool cancelled(int rc) { return nced::endedByEsc(rc); }

bool inLayout() {
  NcDbDatabase* db = working();
  if (db && !db->tilemode()) return true;
  ncutPrintf(L"\n** Команда недоступна в пространстве модели **");
  return false;
}

int largestNumber(NcDbDatabase* db) {
  int largest = 1;
  for (NcDbObjectId id : ncdbLayoutViewports(db)) {
    NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
    if (vp) largest = std::max(largest, vp->number());
  }
  return largest;
}

// The extents of what model space holds; false when it holds nothing with extents.
bool modelExtents(NcDbDatabase* db, NcDbExtents& all) {
  NcDbObjectPointer<NcDbBlockTableRecord> model(db->modelSpaceId(), NcDb::kForRead);
  if (!model) return false;
  bool any = false;
  for (NcDbObjectId id : model->entityIds()) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    NcDbExtents ext;
    if (!ent || ent->getGeomExtents(ext) != Nc::eOk || !ext.isValid()) continue;
    all.addExt(ext);
    any = true;
  }
  return any;
}

// A viewport from corner to corner; a floating one (fit) shows the whole of model space in it, the layout's
// own one the paper as it stands.
bool addViewport(NcDbDatabase* db, const NcGePoint3d& a, const NcGePoint3d& b, int number, bool fit = false) {
  auto* vp = new NcDbViewport();
  const double w = std::fabs(a.x - b.x), h = std::fabs(a.y - b.y);
  vp->setCenterPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  vp->setWidth(w);
  vp->setHeight(h);
  vp->setViewCenter({(a.x + b.x) / 2, (a.y + b.y) / 2});
  vp->setViewHeight(std::max(h, 1.0));
  NcDbExtents model;
  if (fit && w > 0 && h > 0 && modelExtents(db, model)) {
    const NcGePoint3d lo = model.minPoint(), hi = model.maxPoint();
    const double mw = std::max(hi.x - lo.x, 1e-6), mh = std::max(hi.y - lo.y, 1e-6);
    vp->setViewCenter({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
    // As high as the extents need to fit across and up, with a margin of a twentieth each side.
    vp->setViewHeight(std::max(mh, mw * h / w) * 1.1);
  }
  vp->setNumber(number);
  NcDbObjectPointer<NcDbBlockTableRecord> paper(db->paperSpaceId(), NcDb::kForWrite);
  if (!paper || paper->appendNcDbEntity(vp) != Nc::eOk) {
    delete vp;
    return false;
  }
  vp->close();
  return true;
}

void cmdModel() {
  if (NcDbDatabase* db = working()) db->setTilemode(true);
}

void cmdLayout() {
  NcDbDatabase* db = working();
  if (!db) return;
  ncedInitGet(0, L"Установить _Set");
  wchar_t kw[64] = L"";
  int rc = ncedGetKword(L"\nЗадайте параметр листа [Установить]: ", kw);
  if (cancelled(rc) || rc != RTNORM) return;
  wchar_t name[256] = L"";
  rc = ncedGetString(1, L"\nВведите имя листа для установки текущим: ", name);
  if (cancelled(rc) || rc != RTNORM) return;
  NcDbObjectPointer<NcDbDictionary> layouts(db->layoutDictionaryId(), NcDb::kForRead);
  NcDbObjectId layoutId;
  if (!layouts || layouts->getAt(name, layoutId) != Nc::eOk) {
    ncutPrintf(L"\nЛист \"%s\" не найден.", name);
    return;
  }
  NcDbObjectPointer<NcDbLayout> layout(layoutId, NcDb::kForRead);
  const bool model = layout && layout->getBlockTableRecordId() == db->modelSpaceId();
  db->setTilemode(model);
}

void cmdMview() {
  NcDbDatabase* db = working();
  if (!inLayout()) return;
  ads_point a, b;
  int rc = ncedGetPoint(nullptr, L"\nУкажите угол видового экрана: ", a);
  if (cancelled(rc) || rc != RTNORM) return;
  rc = ncedGetCorner(a, L"\nПротивоположный угол: ", b);
  if (cancelled(rc) || rc != RTNORM) return;
  // A layout's first viewport is its own paper-space one; floating viewports follow it.
  if (ncdbLayoutViewports(db).empty()) addViewport(db, {0, 0, 0}, {420, 297, 0}, 1);
  addViewport(db, {a[0], a[1], 0}, {b[0], b[1], 0}, largestNumber(db) + 1, true);
}

void cmdMspace() {
  NcDbDatabase* db = working();
  if (!inLayout()) return;
  for (NcDbObjectId id : ncdbLayoutViewports(db)) {
    NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
    if (vp && vp->number() > 1) {
      ncdbSetCurViewportNumber(db, vp->number());
      return;
    }
  }
  ncutPrintf(L"\nНет активных видовых экранов.");
}

void cmdPspace() {
  if (inLayout()) ncdbSetCurViewportNumber(working(), 1);
}

void cmdVplayer() {
  NcDbDatabase* db = working();
  if (!inLayout()) return;
  ncedInitGet(0, L"Заморозить Разморозить _Freeze Thaw");
  wchar_t kw[64] = L"";
  int rc = ncedGetKword(L"\nЗадайте параметр [Заморозить/Разморозить]: ", kw);
  if (cancelled(rc) || rc != RTNORM) return;
  const bool freeze = std::wstring(kw) == L"Freeze";
  wchar_t names[1024] = L"";
  rc = ncedGetString(1, L"\nИмена слоёв через запятую: ", names);
  if (cancelled(rc) || rc != RTNORM) return;
  ncedInitGet(0, L"Все Текущий _All Current");
  rc = ncedGetKword(L"\nВидовые экраны [Все/Текущий] <Текущий>: ", kw);
  if (cancelled(rc)) return;
  const bool all = rc == RTNORM && std::wstring(kw) == L"All";
  const NcDbObjectIdArray ids = nced::namedLayers(db, names);
  const NcDbObjectId current = ncedGetCurViewportObjectId();
  for (NcDbObjectId id : ncdbLayoutViewports(db)) {
    if (!all && id != current) continue;
    NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForWrite);
    if (!vp || (all && vp->number() == 1)) continue;
    if (freeze) vp->freezeLayersInViewport(ids);
    else vp->thawLayersInViewport(ids);
  }
}

}  // namespace

namespace nced {

void registerLayoutCommands(NcEdCommandStack* stack) {
  stack->addCommand(NCED_HOST_GROUP, L"MODEL", L"MODEL", NcEdCommand::kModal, cmdModel);
  stack->addCommand(NCED_HOST_GROUP, L"-LAYOUT", L"-LAYOUT", NcEdCommand::kModal, cmdLayout);
  stack->addCommand(NCED_HOST_GROUP, L"MVIEW", L"MVIEW", NcEdCommand::kModal, cmdMview);
  stack->addCommand(NCED_HOST_GROUP, L"MSPACE", L"MSPACE", NcEdCommand::kModal, cmdMspace);
  stack->addCommand(NCED_HOST_GROUP, L"PSPACE", L"PSPACE", NcEdCommand::kModal, cmdPspace);
  stack->addCommand(NCED_HOST_GROUP, L"-VPLAYER", L"-VPLAYER", NcEdCommand::kModal, cmdVplayer);
}

}  // namespace nced
