#include "drawingdata/Layers.h"

#include <cwchar>
#include <memory>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WorkingDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdOutput.h"

const wchar_t* const kInactiveLayer = L"KVНедействующие";
const wchar_t* const kHighlightedLayer = L"KVВыделенные";

namespace {

bool IsEmptyName(const wchar_t* name) { return !name || !*name; }

// Whether the current viewport of the shown layout freezes the layer, and whether it is a floating one;
// false when no viewport opens.
bool CurrentViewportFreezes(NcDbObjectId layerId, bool& frozenInViewport, bool& floating) {
  NcDbObjectPointer<NcDbViewport> vp(ncedGetCurViewportObjectId(), NcDb::kForRead);
  if (!vp) return false;
  frozenInViewport = vp->isLayerFrozenInViewport(layerId);
  floating = vp->number() > 1;
  return true;
}

// The layer record of the drawing (the working one when null), opened as asked; null when missing.
NcDbLayerTableRecord* OpenLayer(const wchar_t* name, NcDb::OpenMode mode, NcDbDatabase* db = nullptr) {
  if (!db) db = WorkingDb();
  if (!db || IsEmptyName(name)) return nullptr;
  NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForRead);
  if (!table) return nullptr;
  NcDbLayerTableRecord* rec = nullptr;
  if (table->getAt(name, rec, mode) != Nc::eOk) return nullptr;
  return rec;
}

bool HasLayer(const wchar_t* name) {
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(name, NcDb::kForRead);
  rec.acquire(p);
  return static_cast<bool>(rec);
}

// The record opened for write for the setters, or null after their messages.
NcDbLayerTableRecord* OpenLayerToChange(const wchar_t* name) {
  if (IsEmptyName(name)) {
    ncutPrintf(L"\nИзменение параметров слоя: Не задано имя слоя\n");
    return nullptr;
  }
  NcDbLayerTableRecord* rec = OpenLayer(name, NcDb::kForWrite);
  if (!rec) ncutPrintf(L"\nИзменение параметров слоя:Слой %s отсутствует\n", name);
  return rec;
}

void ReadState(const NcDbLayerTableRecord* rec, bool& frozen, bool& off, bool& locked) {
  frozen = rec->isFrozen();
  off = rec->isOff();
  locked = rec->isLocked();
}

void ReadProps(const wchar_t* layer, NcDbDatabase* db, LayerProps& props) {
  props.lineWeight = NcDb::kLnWt000;
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(layer, NcDb::kForRead, db);
  if (rec.acquire(p) != Nc::eOk) return;
  ReadState(rec.object(), props.frozen, props.off, props.locked);
  props.color.setColorIndex(rec->colorIndex());
  props.lineWeight = rec->lineWeight();
}

// The layer a move puts entities on: looked up once, for whether it exists, for its states and for the
// moves themselves.
struct MoveTarget {
  bool frozen = false, off = false, locked = false;
  NcDbObjectId id;
  NcDbDatabase* db = nullptr;

  bool Read(const wchar_t* layer) {
    NcDbObjectPointer<NcDbLayerTableRecord> rec;
    NcDbLayerTableRecord* p = OpenLayer(layer, NcDb::kForRead);
    if (rec.acquire(p) != Nc::eOk) return false;
    ReadState(rec.object(), frozen, off, locked);
    id = rec->objectId();
    db = rec->database();
    return true;
  }
  bool Closed() const { return frozen || off || locked; }
  // An entity of another drawing than the working one takes that drawing's layer of the name.
  bool Put(NcDbEntity* ent, const wchar_t* layer) const {
    return (ent->database() == db ? ent->setLayer(id, true) : ent->setLayer(layer, true)) == Nc::eOk;
  }
};

}  // namespace

bool IsStateLayerName(const wchar_t* name) {
  return name && (std::wcscmp(name, kInactiveLayer) == 0 || std::wcscmp(name, kHighlightedLayer) == 0);
}

// ---- Moves ----

int MoveEntToLayer(NcDbObjectId id, const wchar_t* layer) {
  if (IsEmptyName(layer)) return 0;
  MoveTarget target;
  if (!target.Read(layer)) return 0;
  if (IsStateLayerName(layer)) {
    CString own;
    GetEntLayerName(own, id);
    // From one state layer to the other the element keeps the layer it came from first.
    if (!IsStateLayerName(own.GetString())) ModStringInExtDic(id, L"KVE_DRAW", 3, own.GetString());
  }
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
  if (!ent) return 0;
  // A frozen, off or locked layer would refuse the entity: open it up for the move and restore it after.
  if (target.Closed()) SetLayerState(layer, false, false, false);
  const bool moved = target.Put(ent.object(), layer);
  ent.close();
  if (target.Closed()) SetLayerState(layer, target.frozen, target.off, target.locked);
  return moved ? 1 : 0;
}

int MoveEntToLayer(NcDbObjectId id, const CString& layer) { return MoveEntToLayer(id, layer.GetString()); }

int MoveEntsToLayer(const std::vector<NcDbObjectId>& ids, const wchar_t* layer) {
  if (IsEmptyName(layer) || ids.empty()) return 0;
  int moved = 0;
  // An entity coming onto a state layer keeps the layer it came from: one at a time.
  if (IsStateLayerName(layer)) {
    for (NcDbObjectId id : ids) moved += MoveEntToLayer(id, layer);
    return moved;
  }
  MoveTarget target;
  if (!target.Read(layer)) return 0;
  if (target.Closed()) SetLayerState(layer, false, false, false);
  for (NcDbObjectId id : ids) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    if (ent && target.Put(ent.object(), layer)) ++moved;
  }
  if (target.Closed()) SetLayerState(layer, target.frozen, target.off, target.locked);
  return moved;
}

bool CLayerMover::Ready(const wchar_t* layer) {
  MoveTarget target;
  if (IsEmptyName(layer) || IsStateLayerName(layer) || !target.Read(layer) || target.Closed()) return false;
  m_layer = layer;
  m_id = target.id;
  m_db = target.db;
  return true;
}

bool CLayerMover::Put(NcDbEntity* ent) const {
  MoveTarget target;
  target.id = m_id;
  target.db = m_db;
  return target.Put(ent, m_layer.c_str());
}

int MoveEntToLayer(const ads_name ename, const wchar_t* layer) {
  NcDbObjectId id;
  if (!ename || ncdbGetObjectId(id, ename) != Nc::eOk) id.setNull();
  return MoveEntToLayer(id, layer);
}

int MoveEntToLayer(const ads_name ename, const CString& layer) { return MoveEntToLayer(ename, layer.GetString()); }

// ---- Creation and properties ----

void CreateLayer(const wchar_t* name, int colorIndex, NcDb::LineWeight lineWeight, bool frozen, bool off,
                 bool locked) {
  NcDbDatabase* db = WorkingDb();
  if (IsEmptyName(name) || !db) return;
  if (HasLayer(name)) {
    ncutPrintf(L"\nСлой %s уже существует", name);
    return;
  }
  if (const std::wstring fault = ncdbSymbolNameFault(L"слоя", name); !fault.empty()) {
    ncutPrintf(L"\n%s", fault.c_str());
    return;
  }
  ncutPrintf(L"\nСлой %s отсутствует и создаётся", name);
  NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForWrite);
  if (!table) return;
  auto rec = std::make_unique<NcDbLayerTableRecord>();
  rec->setName(name);
  rec->setIsFrozen(frozen);
  rec->setIsOff(off);
  rec->setVPDFLT(false);
  rec->setIsLocked(locked);
  rec->setColorIndex(static_cast<std::int16_t>(colorIndex));
  rec->setLineWeight(lineWeight);
  if (table->add(rec.get()) == Nc::eOk) rec.release()->close();
}

void CreateLayer(const wchar_t* name, int colorIndex, bool frozen, bool off, bool locked) {
  CreateLayer(name, colorIndex, NcDb::kLnWtByLwDefault, frozen, off, locked);
}

void CreateLayer(const wchar_t* name, int colorIndex, NcDb::LineWeight lineWeight) {
  CreateLayer(name, colorIndex, lineWeight, false, false, false);
}

void SetLayerProps(const wchar_t* name, bool setFrozen, bool frozen, bool setOff, bool off, bool setLocked, bool locked,
                   bool setColor, const NcCmColor& color, bool setLineWeight, NcDb::LineWeight lineWeight) {
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayerToChange(name);
  if (rec.acquire(p) != Nc::eOk) return;
  if (setFrozen) rec->setIsFrozen(frozen);
  if (setOff) rec->setIsOff(off);
  if (setLocked) rec->setIsLocked(locked);
  if (setColor) rec->setColorIndex(color.colorIndex());
  if (setLineWeight) rec->setLineWeight(lineWeight);
}

void SetLayerProps(const wchar_t* name, bool setFrozen, bool frozen, bool setOff, bool off, bool setLocked, bool locked,
                   bool setColor, int colorIndex, bool setLineWeight, NcDb::LineWeight lineWeight) {
  NcCmColor color;
  color.setColorIndex(static_cast<std::int16_t>(colorIndex));
  SetLayerProps(name, setFrozen, frozen, setOff, off, setLocked, locked, setColor, color, setLineWeight, lineWeight);
}

void SetLayerColor(const wchar_t* name, int colorIndex) {
  SetLayerProps(name, false, false, false, false, false, false, true, colorIndex, false, NcDb::kLnWtByLayer);
}

void SetLayerState(const wchar_t* name, bool frozen, bool off, bool locked) {
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayerToChange(name);
  if (rec.acquire(p) != Nc::eOk) return;
  rec->setIsFrozen(frozen);
  rec->setIsOff(off);
  rec->setIsLocked(locked);
}

void GetLayerState(const wchar_t* name, bool& frozen, bool& off, bool& locked) {
  frozen = off = locked = false;
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(name, NcDb::kForRead);
  if (rec.acquire(p) == Nc::eOk) ReadState(rec.object(), frozen, off, locked);
}

void GetLayerStateEx(const wchar_t* name, bool& frozen, bool& frozenInViewport, bool& off, bool& locked) {
  frozen = frozenInViewport = off = locked = false;
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(name, NcDb::kForRead);
  if (rec.acquire(p) != Nc::eOk) return;
  ReadState(rec.object(), frozen, off, locked);
  NcDbDatabase* db = WorkingDb();
  bool floating = false;
  if (!db->tilemode()) CurrentViewportFreezes(rec->objectId(), frozenInViewport, floating);
}

bool IsLayerVisible(const wchar_t* name) {
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(name, NcDb::kForRead);
  if (rec.acquire(p) != Nc::eOk) return true;
  if (rec->isFrozen() || rec->isOff()) return false;
  bool frozenInViewport = false, floating = false;
  if (!WorkingDb()->tilemode() && CurrentViewportFreezes(rec->objectId(), frozenInViewport, floating))
    return !(floating && frozenInViewport);
  return true;
}

CString GetCurLayerName() {
  NcDbDatabase* db = WorkingDb();
  if (!db) return CString();
  NcDbObjectPointer<NcDbLayerTableRecord> rec(db->clayer(), NcDb::kForRead);
  return rec ? CString(rec->name()) : CString();
}

void GetCurLayerState(CString& name, bool& frozen, bool& off, bool& locked) {
  NcDbDatabase* db = WorkingDb();
  if (!db) return;
  NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForRead);
  if (!table) return;
  for (NcDbObjectId id : table->recordIds()) {
    if (id != db->clayer()) continue;
    NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForRead);
    if (!rec) return;
    name = rec->name();
    ReadState(rec.object(), frozen, off, locked);
    return;
  }
}

void GetLayerColorAndLineWeight(const wchar_t* name, NcCmColor& color, NcDb::LineWeight& lineWeight) {
  color = NcCmColor();
  NcDbObjectPointer<NcDbLayerTableRecord> rec;
  NcDbLayerTableRecord* p = OpenLayer(name, NcDb::kForRead);
  if (rec.acquire(p) != Nc::eOk) return;
  color.setColorIndex(rec->colorIndex());
  lineWeight = rec->lineWeight();
}

// ---- The layer of an entity, the list ----

bool GetEntLayerName(const ads_name ename, CString& layer) {
  NcDbObjectId id;
  if (!ename || ncdbGetObjectId(id, ename) != Nc::eOk) return false;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return false;
  layer = ent->layer();
  return true;
}

void GetEntLayerName(CString& layer, NcDbObjectId id) {
  layer.Empty();
  // Only an entity has a layer: opened as one, once.
  if (id.isNull() || !id.isValid() || id.isErased()) return;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (ent) layer = ent->layer();
}

void GetEntLayerName(CString& layer, const ads_name ename) {
  layer.Empty();
  NcDbObjectId id;
  if (!ename || ncdbGetObjectId(id, ename) != Nc::eOk) return;
  GetEntLayerName(layer, id);
}

resbuf* GetLayerNames() {
  NcDbDatabase* db = WorkingDb();
  if (!db) return nullptr;
  NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForRead);
  if (!table) return nullptr;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (NcDbObjectId id : table->recordIds()) {
    NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForRead);
    if (!rec) continue;  // erased records do not open
    resbuf* rb = ncutNewRb(RTSTR);
    nrx::setRbString(rb, rec->name());
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

void OpenSideDrawing(const wchar_t* path, const wchar_t* layer, LayerProps& props) {
  if (IsEmptyName(path)) {
    ReadProps(layer, nullptr, props);
    return;
  }
  auto side = std::make_unique<NcDbDatabase>(false, true);
  if (side->readDwgFile(path) != Nc::eOk) {
    CString text;
    text.Format(L"Невозможно получить доступ к файлу %s", path);
    AfxMessageBox(text);
    return;
  }
  ReadProps(layer, side.get(), props);
}
