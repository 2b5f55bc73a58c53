#include "platform/nrx/NcEdHostCommands.h"

#include <cmath>
#include <cstdarg>
#include <map>
#include <vector>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdGripCommands.h"
#include "platform/nrx/NcEdInsertCommands.h"
#include "platform/nrx/NcEdLayerCommands.h"
#include "platform/nrx/NcEdLayoutCommands.h"
#include "platform/nrx/NcEdList.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcEdUndoCommands.h"
#include "platform/user/User.h"

namespace {

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }
NcGePoint3d pt3(const ads_point p) { return {p[0], p[1], p[2]}; }

// A prompt ended by Esc: the command is cancelled.
bool cancelled(int rc) { return nced::endedByEsc(rc); }

NcDbObjectId append(NcDbEntity* ent) {
  NcDbDatabase* db = working();
  NcDbObjectId id;
  ent->setDatabaseDefaults(db);
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForWrite);
  if (!space || space->appendNcDbEntity(id, ent) != Nc::eOk) {
    delete ent;
    return {};
  }
  ent->close();
  return id;
}

// The objects to work on: a selection, as a list of ids (empty when none or cancelled).
bool selectObjects(NcDbObjectIdArray& ids) {
  ads_name ss;
  int rc = ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (cancelled(rc)) return false;
  if (rc != RTNORM) {
    ncutPrintf(L"\nНичего не выбрано.");
    return false;
  }
  ids = *nced::selectionSet(ss);
  ncedSSFree(ss);
  return true;
}

void transformAll(const NcDbObjectIdArray& ids, const NcGeMatrix3d& m) {
  for (NcDbObjectId id : ids) {
    NcDbEntityPointer ent(id, NcDb::kForWrite);
    if (ent) ent->transformBy(m);
  }
}

// ---- Views ----

struct View {
  double cx, cy, h;
};
std::map<const NcDbDatabase*, std::vector<View>>& previousViews() {
  static std::map<const NcDbDatabase*, std::vector<View>> v;
  return v;
}

NcDbObjectId activeViewport(NcDbDatabase* db) {
  NcDbObjectPointer<NcDbViewportTable> table(db->viewportTableId(), NcDb::kForRead);
  NcDbObjectId id;
  if (table) table->getAt(L"*Active", id);
  return id;
}

void setView(double cx, double cy, double h, bool remember = true) {
  NcDbDatabase* db = working();
  NcDbObjectPointer<NcDbViewportTableRecord> vp(activeViewport(db), NcDb::kForWrite);
  if (!vp) return;
  if (remember) previousViews()[db].push_back({vp->centerPoint().x, vp->centerPoint().y, vp->height()});
  vp->setCenterPoint({cx, cy});
  vp->setHeight(h > 0 ? h : 1);
}

void zoomWindow(const ads_point a, const ads_point b) {
  double w = std::fabs(a[0] - b[0]), h = std::fabs(a[1] - b[1]);
  NcDbObjectPointer<NcDbViewportTableRecord> vp(activeViewport(working()), NcDb::kForRead);
  double aspect = vp && vp->height() > 0 ? vp->width() / vp->height() : 1.5;
  vp.close();
  setView((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, std::max(h, w / aspect));
}

void zoomExtents() {
  NcDbExtents all;
  for (NcDbObjectId id : nced::spaceEntities(working())) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    NcDbExtents ext;
    if (ent && ent->getGeomExtents(ext) == Nc::eOk && ext.isValid()) all.addExt(ext);
  }
  if (!all.isValid()) return;
  ads_point a = {all.minPoint().x, all.minPoint().y, 0}, b = {all.maxPoint().x, all.maxPoint().y, 0};
  zoomWindow(a, b);
}

void cmdZoom() {
  ads_point p1, p2;
  ncedInitGet(0, L"Рамка Границы Предыдущий _Window Extents Previous");
  int rc = ncedGetPoint(nullptr, L"\nУкажите угол рамки или [Рамка/Границы/Предыдущий]: ", p1);
  if (cancelled(rc) || rc == RTNONE) return;
  if (rc == RTKWORD) {
    wchar_t kw[32];
    ncedGetInput(kw);
    std::wstring k = kw;
    if (k == L"Extents") return zoomExtents();
    if (k == L"Previous") {
      auto& stack = previousViews()[working()];
      if (stack.empty()) {
        ncutPrintf(L"\nПредыдущего вида нет.");
        return;
      }
      View v = stack.back();
      stack.pop_back();
      return setView(v.cx, v.cy, v.h, false);
    }
    rc = ncedGetPoint(nullptr, L"\nПервый угол: ", p1);
    if (cancelled(rc) || rc != RTNORM) return;
  }
  rc = ncedGetCorner(p1, L"\nПротивоположный угол: ", p2);
  if (cancelled(rc) || rc != RTNORM) return;
  zoomWindow(p1, p2);
}

void cmdRegen() { ncutPrintf(L"\nРегенерация модели."); }

// ---- Drawing ----

void cmdLine() {
  ads_point first, from, to;
  int rc = ncedGetPoint(nullptr, L"\nПервая точка: ", first);
  if (cancelled(rc) || rc != RTNORM) return;
  for (int i = 0; i < 3; ++i) from[i] = first[i];
  for (int segments = 0;; ++segments) {
    ncedInitGet(0, segments >= 2 ? L"Замкнуть _Close" : L"");
    rc = ncedGetPoint(from, L"\nСледующая точка или [Замкнуть]: ", to);
    if (cancelled(rc) || rc == RTNONE || rc == RTERROR) return;
    if (rc == RTKWORD) {
      append(new NcDbLine(pt3(from), pt3(first)));
      return;
    }
    append(new NcDbLine(pt3(from), pt3(to)));
    for (int i = 0; i < 3; ++i) from[i] = to[i];
  }
}

void cmdPline() {
  ads_point from, to;
  int rc = ncedGetPoint(nullptr, L"\nНачальная точка: ", from);
  if (cancelled(rc) || rc != RTNORM) return;
  auto* pl = new NcDbPolyline();
  pl->addVertexAt(0, {from[0], from[1]});
  pl->setElevation(from[2]);
  for (;;) {
    ncedInitGet(0, pl->numVerts() >= 3 ? L"Замкнуть _Close" : L"");
    rc = ncedGetPoint(from, L"\nСледующая точка или [Замкнуть]: ", to);
    if (rc == RTKWORD) {
      pl->setClosed(true);
      break;
    }
    if (rc != RTNORM) {
      if (cancelled(rc) && pl->numVerts() < 2) {
        delete pl;
        return;
      }
      break;
    }
    pl->addVertexAt(pl->numVerts(), {to[0], to[1]});
    for (int i = 0; i < 3; ++i) from[i] = to[i];
  }
  if (pl->numVerts() < 2) {
    delete pl;
    return;
  }
  append(pl);
}

void cmdCircle() {
  ads_point center;
  ads_real r = 0;
  int rc = ncedGetPoint(nullptr, L"\nЦентр круга: ", center);
  if (cancelled(rc) || rc != RTNORM) return;
  ncedInitGet(RSG_NOZERO | RSG_NONEG, L"Диаметр _Diameter");
  rc = ncedGetDist(center, L"\nРадиус круга или [Диаметр]: ", &r);
  if (rc == RTKWORD) {
    ncedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    rc = ncedGetDist(center, L"\nДиаметр круга: ", &r);
    r /= 2;
  }
  if (cancelled(rc) || rc != RTNORM) return;
  append(new NcDbCircle(pt3(center), NcGeVector3d::kZAxis, r));
}

void cmdRectang() {
  ads_point a, b;
  int rc = ncedGetPoint(nullptr, L"\nПервый угол: ", a);
  if (cancelled(rc) || rc != RTNORM) return;
  rc = ncedGetCorner(a, L"\nДругой угол: ", b);
  if (cancelled(rc) || rc != RTNORM) return;
  auto* pl = new NcDbPolyline();
  NcGePoint2d corners[] = {{a[0], a[1]}, {b[0], a[1]}, {b[0], b[1]}, {a[0], b[1]}};
  for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, corners[i]);
  pl->setClosed(true);
  pl->setElevation(a[2]);
  append(pl);
}

// ---- Editing ----

void cmdErase() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  for (NcDbObjectId id : ids) {
    NcDbEntityPointer ent(id, NcDb::kForWrite);
    if (ent) ent->erase();
  }
}

// Base point and second point; Enter at the second point takes the base point as the displacement.
bool askDisplacement(NcGeVector3d& d, ads_point base) {
  ads_point second;
  int rc = ncedGetPoint(nullptr, L"\nБазовая точка: ", base);
  if (cancelled(rc) || rc != RTNORM) return false;
  rc = ncedGetPoint(base, L"\nВторая точка или <использовать первую точку как смещение>: ", second);
  if (cancelled(rc)) return false;
  if (rc == RTNONE) d = pt3(base).asVector();
  else if (rc == RTNORM) d = pt3(second) - pt3(base);
  else return false;
  return true;
}

void cmdMove() {
  NcDbObjectIdArray ids;
  NcGeVector3d d;
  ads_point base;
  if (!selectObjects(ids) || !askDisplacement(d, base)) return;
  transformAll(ids, NcGeMatrix3d::translation(d));
}

void cmdCopy() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  ads_point base, second;
  int rc = ncedGetPoint(nullptr, L"\nБазовая точка: ", base);
  if (cancelled(rc) || rc != RTNORM) return;
  NcDbDatabase* db = working();
  // One copy for every second point, until Enter.
  for (;;) {
    rc = ncedGetPoint(base, L"\nВторая точка или <выход>: ", second);
    if (cancelled(rc) || rc != RTNORM) return;
    NcDbIdMapping map;
    if (db->deepCloneObjects(ids, db->currentSpaceId(), map) != Nc::eOk) return;
    NcDbObjectIdArray copies;
    for (NcDbObjectId id : ids) {
      NcDbObjectId copy;
      if (map.lookup(id, copy)) copies.push_back(copy);
    }
    transformAll(copies, NcGeMatrix3d::translation(pt3(second) - pt3(base)));
  }
}

void cmdRotate() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  ads_point base;
  ads_real angle = 0;
  int rc = ncedGetPoint(nullptr, L"\nБазовая точка: ", base);
  if (cancelled(rc) || rc != RTNORM) return;
  rc = ncedGetAngle(base, L"\nУгол поворота: ", &angle);
  if (cancelled(rc) || rc != RTNORM) return;
  transformAll(ids, NcGeMatrix3d::rotation(angle, NcGeVector3d::kZAxis, pt3(base)));
}

void cmdScale() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  ads_point base;
  ads_real factor = 1;
  int rc = ncedGetPoint(nullptr, L"\nБазовая точка: ", base);
  if (cancelled(rc) || rc != RTNORM) return;
  ncedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  rc = ncedGetDist(base, L"\nМасштаб: ", &factor);
  if (cancelled(rc) || rc != RTNORM) return;
  transformAll(ids, NcGeMatrix3d::scaling(factor, pt3(base)));
}

// Each selected entity prints what it holds.
void cmdList() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  for (NcDbObjectId id : ids) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (ent) ncedListEntity(ent.object());
  }
}

// Each object that explodes is replaced by its parts; parts keep the layer and linetype they were given and
// take the drawing's defaults for the rest.
void cmdExplode() {
  NcDbObjectIdArray ids;
  if (!selectObjects(ids)) return;
  for (NcDbObjectId id : ids) {
    // A block reference leaves copies of its block's entities, with their records.
    if (NcDbObjectPointer<NcDbBlockReference>(id, NcDb::kForRead).openStatus() == Nc::eOk) {
      if (!nced::explodeBlockReference(id)) ncutPrintf(L"\nОбъект не может быть расчленён.");
      continue;
    }
    std::vector<NcDbEntity*> parts;
    {
      NcDbEntityPointer ent(id, NcDb::kForRead);
      if (!ent || ent->explode(parts) != Nc::eOk) {
        ncutPrintf(L"\nОбъект не может быть расчленён.");
        continue;
      }
    }
    for (NcDbEntity* part : parts) {
      NcDbObjectId layer = part->layerId(), linetype = part->linetypeId();
      part->setDatabaseDefaults(working());
      if (!layer.isNull()) part->setLayer(layer);
      if (!linetype.isNull()) part->setLinetype(linetype);
      NcDbObjectId partId;
      NcDbObjectPointer<NcDbBlockTableRecord> space(working()->currentSpaceId(), NcDb::kForWrite);
      if (!space || space->appendNcDbEntity(partId, part) != Nc::eOk) {
        delete part;
        continue;
      }
      part->close();
    }
    NcDbEntityPointer ent(id, NcDb::kForWrite);
    if (ent) ent->erase();
  }
}

// ---- ncedCommand ----

std::vector<nced::Input> argsOf(int rtype, va_list ap) {
  std::vector<nced::Input> out;
  for (int t = rtype; t != 0 && t != RTNONE; t = va_arg(ap, int)) {
    nced::Input in;
    switch (t) {
      case RTSTR: {
        const wchar_t* s = va_arg(ap, const wchar_t*);
        in.text = s ? s : L"";
        if (in.text == PAUSE) in.kind = nced::Input::Pause;
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* p = va_arg(ap, const ads_real*);
        in.kind = nced::Input::Point;
        for (int i = 0; i < 3; ++i) in.point[i] = (t == RTPOINT && i == 2) ? 0 : p[i];
        break;
      }
      case RTREAL: in.kind = nced::Input::Real, in.real = va_arg(ap, double); break;
      case RTSHORT:
      case RTLONG: in.kind = nced::Input::Int, in.integer = va_arg(ap, int); break;
      case RTENAME:
      case RTPICKS: {
        const std::int64_t* n = va_arg(ap, const std::int64_t*);
        in.kind = t == RTENAME ? nced::Input::Name : nced::Input::Selection;
        in.name[0] = n[0], in.name[1] = n[1];
        break;
      }
      default: return {};
    }
    out.push_back(in);
  }
  return out;
}

std::vector<nced::Input> argsOf(const resbuf* rb) {
  std::vector<nced::Input> out;
  for (; rb; rb = rb->rbnext) {
    nced::Input in;
    switch (rb->restype) {
      case RTSTR:
        in.text = rb->resval.rstring ? rb->resval.rstring : L"";
        if (in.text == PAUSE) in.kind = nced::Input::Pause;
        break;
      case RTPOINT:
      case RT3DPOINT:
        in.kind = nced::Input::Point;
        for (int i = 0; i < 3; ++i) in.point[i] = (rb->restype == RTPOINT && i == 2) ? 0 : rb->resval.rpoint[i];
        break;
      case RTREAL: in.kind = nced::Input::Real, in.real = rb->resval.rreal; break;
      case RTSHORT: in.kind = nced::Input::Int, in.integer = rb->resval.rint; break;
      case RTLONG: in.kind = nced::Input::Int, in.integer = rb->resval.rlong; break;
      case RTENAME:
      case RTPICKS:
        in.kind = rb->restype == RTENAME ? nced::Input::Name : nced::Input::Selection;
        in.name[0] = rb->resval.rlname[0], in.name[1] = rb->resval.rlname[1];
        break;
      default: return {};
    }
    out.push_back(in);
  }
  return out;
}

// Runs the commands named in the arguments, each fed the arguments after its name.
int runArgs(std::vector<nced::Input> args) {
  if (args.empty()) return RTERROR;
  auto& pending = nced::pendingInputs();
  std::deque<nced::Input> outer;
  outer.swap(pending);
  int result = RTNORM;
  try {
    pending.assign(args.begin(), args.end());
    while (!pending.empty() && result == RTNORM) {
      nced::Input name = pending.front();
      pending.pop_front();
      if (name.kind != nced::Input::Text || name.text.empty()) {
        result = RTERROR;
        break;
      }
      NcEdCommand* cmd = ncedRegCmds()->lookupCmd(name.text.c_str());
      if (!cmd) {
        ncutPrintf(L"\nНеизвестная команда \"%s\".", name.text.c_str());
        result = RTERROR;
        break;
      }
      nced::resetCancelled();
      // The command's selection is the set given as an argument, when there is one.
      NcApDocument* doc = curDoc();
      NcDbObjectIdArray pickfirst = doc ? doc->pickfirst() : NcDbObjectIdArray();
      if (!pending.empty() && pending.front().kind == nced::Input::Selection && doc) {
        if (auto* set = nced::selectionSet(pending.front().name)) doc->pickfirst() = *set;
        pending.pop_front();
        // An empty text after the set ends the selection, as Enter after picking does.
        if (!pending.empty() && pending.front().kind == nced::Input::Text && pending.front().text.empty())
          pending.pop_front();
      }
      ncedEditor()->runCommand(*cmd, true);
      if (doc == curDoc() && doc) doc->pickfirst() = pickfirst;
      if (nced::lastPromptCancelled()) result = RTCAN;
    }
  } catch (...) {
    pending.swap(outer);
    throw;
  }
  pending.swap(outer);
  return result;
}

const struct {
  const wchar_t* name;
  int flags;
  NcRxFunctionPtr func;
} kHostCommands[] = {
    {L"ZOOM", NcEdCommand::kTransparent, cmdZoom},
    {L"REGEN", NcEdCommand::kModal, cmdRegen},
    {L"LINE", NcEdCommand::kModal, cmdLine},
    {L"PLINE", NcEdCommand::kModal, cmdPline},
    {L"CIRCLE", NcEdCommand::kModal, cmdCircle},
    {L"RECTANG", NcEdCommand::kModal, cmdRectang},
    {L"ERASE", NcEdCommand::kUsePickSet, cmdErase},
    {L"MOVE", NcEdCommand::kUsePickSet, cmdMove},
    {L"COPY", NcEdCommand::kUsePickSet, cmdCopy},
    {L"ROTATE", NcEdCommand::kUsePickSet, cmdRotate},
    {L"SCALE", NcEdCommand::kUsePickSet, cmdScale},
    {L"EXPLODE", NcEdCommand::kUsePickSet, cmdExplode},
    {L"-EXPLODE", NcEdCommand::kUsePickSet, cmdExplode},
    {L"LIST", NcEdCommand::kUsePickSet, cmdList},
};

}  // namespace

int ncedCommandS(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  auto args = argsOf(rtype, ap);
  va_end(ap);
  return runArgs(std::move(args));
}

int ncedCommand(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  auto args = argsOf(rtype, ap);
  va_end(ap);
  return runArgs(std::move(args));
}

int ncedCmdS(const resbuf* args) { return runArgs(argsOf(args)); }

void ncedRegisterHostCommands() {
  NcEdCommandStack* stack = ncedRegCmds();
  if (stack->hasGroup(NCED_HOST_GROUP)) return;
  for (auto& c : kHostCommands) stack->addCommand(NCED_HOST_GROUP, c.name, c.name, c.flags, c.func);
  nced::registerInsertCommands(stack);
  nced::registerLayoutCommands(stack);
  nced::registerLayerCommands(stack);
  nced::registerUndoCommands(stack);
  nced::registerGripCommands(stack);
}

namespace nced {
void currentView(double& cx, double& cy, double& height) {
  cx = cy = height = 0;
  NcDbDatabase* db = working();
  if (!db) return;
  NcDbObjectPointer<NcDbViewportTableRecord> vp(activeViewport(db), NcDb::kForRead);
  if (!vp) return;
  cx = vp->centerPoint().x, cy = vp->centerPoint().y, height = vp->height();
}
}  // namespace nced
