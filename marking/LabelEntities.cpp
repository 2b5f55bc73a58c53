#include "marking/LabelEntities.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "elements/insertion/InsertionServices.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/Resbuf.h"
#include "shell/commands/UtilityCommands.h"

const wchar_t* const kKeepLayers = L"Не изменять";
LabelServices g_LabelServices;

namespace {

const wchar_t* const kDraw1 = L"KVE_DRAW1";
const wchar_t* const kSlotRecs[] = {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"};
const wchar_t* const kLabelText = L"Текст свойств";

// The placement settings of a label owner (KVE_DRAW1).
struct Placement {
  CString style;
  double step = 0, dx = 0, width = 0, dy = 0, height = 0, widthFactor = 0;
  int keepPositions = 0, drawingUnits = 0, baseKind = 11, direction = 0, attachment = 0, shown = 0;
};

Placement ReadPlacement(NcDbObjectId owner) {
  Placement p;
  GetElemString(owner, kDraw1, 1, p.style);
  GetElemReal(owner, kDraw1, 39, p.step);
  GetElemReal(owner, kDraw1, 40, p.dx);
  GetElemReal(owner, kDraw1, 41, p.width);
  GetElemReal(owner, kDraw1, 42, p.dy);
  GetElemReal(owner, kDraw1, 43, p.height);
  GetElemReal(owner, kDraw1, 44, p.widthFactor);
  GetElemInt(owner, kDraw1, 175, p.keepPositions);
  GetElemInt(owner, kDraw1, 274, p.drawingUnits);
  GetElemInt(owner, kDraw1, 275, p.baseKind);
  GetElemInt(owner, kDraw1, 276, p.direction);
  GetElemInt(owner, kDraw1, 277, p.shown);
  GetElemInt(owner, kDraw1, 279, p.attachment);
  return p;
}

NcGePoint3d Centre(const NcGePoint3d& lo, const NcGePoint3d& hi) {
  return NcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
}

// The first (start) or last vertex of a connection object, or the start or end point of a curve.
bool CurveEnd(NcDbObjectId id, bool start, NcGePoint3d& point) {
  {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    if (ent.openStatus() != Nc::eOk) return false;
    if (const ZT_Connect* connect = ZT_Connect::cast(ent.object())) {
      std::vector<NcGePoint3d> vertices;
      if (connect->GetVertices(vertices) != Nc::eOk || vertices.empty()) return false;
      point = start ? vertices.front() : vertices.back();
      return true;
    }
  }
  NcDbObjectPointer<NcDbCurve> curve(id, NcDb::kForRead);
  if (curve.openStatus() != Nc::eOk) return false;
  return (start ? curve->getStartPoint(point) : curve->getEndPoint(point)) == Nc::eOk;
}

// The base point of an owner by its kind. Kind 1 (a marking point) and kind 0 of an entity that is no
// block reference have no point of their own and take the centre of the extents.
NcGePoint3d BasePoint(NcDbObjectId owner, int kind) {
  NcGePoint3d lo, hi;
  if (!GetEntExtents(owner, lo, hi)) lo = hi = NcGePoint3d();
  const NcGePoint3d mid = Centre(lo, hi);
  NcGePoint3d point = mid;
  switch (kind) {
    case 0: {
      double pos[3];
      if (GetBlockRefPosition(owner, pos)) point = NcGePoint3d(pos[0], pos[1], pos[2]);
      break;
    }
    case 2:
    case 3:
      if (!CurveEnd(owner, kind == 2, point)) point = mid;
      break;
    case 5: return NcGePoint3d(lo.x, hi.y, 0);
    case 6: return NcGePoint3d(mid.x, hi.y, 0);
    case 7: return NcGePoint3d(hi.x, hi.y, 0);
    case 8: return NcGePoint3d(hi.x, mid.y, 0);
    case 9: return NcGePoint3d(hi.x, lo.y, 0);
    case 10: return NcGePoint3d(mid.x, lo.y, 0);
    case 11: return NcGePoint3d(lo.x, lo.y, 0);
    case 12: return NcGePoint3d(lo.x, mid.y, 0);
    default:
      break;
  }
  return point;
}

bool SlotEntity(NcDbObjectId owner, int block, ads_name ent) {
  const wchar_t* rec = nullptr;
  int code = 0;
  LabelSlot(block, rec, code);
  return GetElemEName(owner, rec, code, ent);
}

void SetSlot(NcDbObjectId owner, int block, const ads_name ent) {
  const wchar_t* rec = nullptr;
  int code = 0;
  LabelSlot(block, rec, code);
  SetElemEName(owner, rec, code, ent);
}

// The style of that name in the database, else its current style.
NcDbObjectId StyleIn(NcDbDatabase* db, const CString& name) {
  NcDbObjectId id;
  if (!name.IsEmpty()) {
    NcDbObjectPointer<NcDbTextStyleTable> styles(db->textStyleTableId(), NcDb::kForRead);
    if (styles.openStatus() == Nc::eOk) styles->getAt(name.GetString(), id);
  }
  return id.isNull() ? db->textstyle() : id;
}

CString Contents(const CString& line, bool underline) {
  return underline ? CString(NcDbMText::underlineOn) + line : line;
}

// A new label text in the model space of the owner's own database (a label of an element of another
// drawing belongs to that drawing).
bool CreateLabelText(NcDbObjectId owner, const CString& line, bool underline, const NcGePoint3d& at,
                     const Placement& p, double height, double rotation, int attachment, NcDbObjectId& text) {
  NcDbDatabase* db = owner.database();
  if (!db) return false;
  auto* m = new NcDbMText();
  m->setDatabaseDefaults(db);
  m->setTextStyle(StyleIn(db, p.style));
  m->setContents(Contents(line, underline).GetString());
  m->setTextHeight(height);
  m->setWidth(p.width);
  m->setLocation(at);
  m->setAttachment(static_cast<NcDbMText::AttachmentPoint>(attachment));
  m->setRotation(rotation);
  m->setColorIndex(256, true);
  m->setLineWeight(NcDb::kLnWtByLayer, true);
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
    if (ms.openStatus() != Nc::eOk || ms->appendNcDbEntity(text, m) != Nc::eOk) {
      delete m;
      return false;
    }
  }
  m->close();
  return true;
}

void UpdateLabelText(const ads_name ent, const CString& line, bool underline, bool keepPosition,
                     const NcGePoint3d& at, int attachment) {
  NcDbObjectPointer<NcDbMText> m(IdFromEName(ent), NcDb::kForWrite);
  if (m.openStatus() == Nc::eOk) {
    m->setContents(Contents(line, underline).GetString());
    if (!keepPosition) {
      m->setAttachment(static_cast<NcDbMText::AttachmentPoint>(attachment));
      m->setLocation(at);
    }
    return;
  }
  NcDbObjectPointer<NcDbText> t(IdFromEName(ent), NcDb::kForWrite);
  if (t.openStatus() == Nc::eOk) t->setTextString(line.GetString());
}

// The "Маркировка" layer of the group; false when the group has none.
bool GroupMarkingLayer(const CString& group, CString& layer) {
  return !group.IsEmpty() && GetInsertionServices().GetNewElemLayer(group, L"Маркировка", layer);
}

// The labels of one owner for the element's lines.
void RefreshOwner(NcDbObjectId elem, NcDbObjectId owner, bool ownerIsEnt, bool underlineFlag, const CString& group) {
  ads_name ownerName = {0, 0};
  if (ncdbGetAdsName(ownerName, owner) != Nc::eOk) return;
  RecTextNode* lines = MakeElemRecList(elem, owner);
  const Placement p = ReadPlacement(owner);
  const bool shown = p.shown == 1;
  const RecTextNode* lineOf[kMarkingBlockCount] = {};
  for (const RecTextNode* n = lines; n; n = n->next)
    if (n->block >= 0 && n->block < kMarkingBlockCount) lineOf[n->block] = n;

  // A text whose height the user changed sets the height of the owner's new texts.
  double h = 0.0;
  for (int b = 0; b < kMarkingBlockCount; ++b) {
    ads_name ent = {0, 0};
    if (!lineOf[b] || !SlotEntity(owner, b, ent) || IsEqualEName(ent, ownerName)) continue;
    NcDbObjectPointer<NcDbMText> m(IdFromEName(ent), NcDb::kForRead);
    if (m.openStatus() == Nc::eOk) h = m->textHeight();
  }
  for (int b = 0; b < kMarkingBlockCount; ++b) {
    ads_name ent = {0, 0};
    if ((lineOf[b] && shown) || !SlotEntity(owner, b, ent) || IsEqualEName(ent, ownerName)) continue;
    if (IsValidEName(ent)) EraseEnt(ent);
    SetSlot(owner, b, ownerName);
  }
  if (lines && shown) {
    if (h == 0.0) h = p.height;
    if (h < 1e-9) h = GetTextHeight();
    const double scale = p.drawingUnits == 0 ? h : 1.0;
    const double step = p.step * scale, width = p.width * scale;
    const double rotation = p.direction == 1 ? std::numbers::pi / 2 : 0.0;
    const int attachment = (p.attachment >= 0 && p.attachment <= 8 ? p.attachment : 0) + 1;
    NcGePoint3d base = BasePoint(owner, p.baseKind);
    base.x += p.dx * scale;
    base.y += p.dy * scale;
    CString newLayer;
    if (!GroupMarkingLayer(GetInsertionServices().GetElemGroupName(owner), newLayer))
      GetEntLayerName(newLayer, owner);
    Placement sized = p;
    sized.width = width;
    for (const RecTextNode* n = lines; n; n = n->next) {
      if (n->block < 0 || n->block >= kMarkingBlockCount) continue;
      const NcGePoint3d at(base.x + n->position * step * std::sin(rotation),
                           base.y + n->position * step * std::cos(rotation), base.z);
      const bool underline = underlineFlag && n->next;
      const wchar_t* rec = nullptr;
      int code = 0;
      LabelSlot(n->block, rec, code);
      ads_name ent = {0, 0};
      if (GetElemMarkingEntity(ownerName, rec, code, ent)) {
        UpdateLabelText(ent, n->text, underline, p.keepPositions != 0, at, attachment);
        if (ownerIsEnt && group != kKeepLayers) {
          CString layer;
          if (!GroupMarkingLayer(group, layer)) GetEntLayerName(layer, owner);
          MoveEntToLayer(ent, layer);
        }
        continue;
      }
      // A slot the owner's records lack could not keep the text: none is made.
      ads_name slot = {0, 0};
      if (!GetElemEName(owner, rec, code, slot)) continue;
      NcDbObjectId text;
      if (!CreateLabelText(owner, n->text, underline, at, sized, h, rotation, attachment, text)) continue;
      MoveEntToLayer(text, newLayer);
      // Code 6 is there for the element's class, which the element's editors copy onto its labels.
      resbuf* what = ncutBuildList(1, L"Персональный элемент отображения свойств", 2, kLabelText, 4, kLabelText, 6,
                                   kLabelText, 330, ownerName, 0);
      AddExtDicRec(text, L"KVE_WHAT", what);
      ncutRelRb(what);
      ads_name textName = {0, 0};
      ncdbGetAdsName(textName, text);
      SetSlot(owner, n->block, textName);
    }
  }
  FreeRecTextList(lines);
}

}  // namespace

void LabelSlot(int block, const wchar_t*& rec, int& code) {
  rec = block < 10 ? L"KVE_DRAW" : kDraw1;
  code = 330 + (block < 10 ? block : block - 10);
}

void RefreshElemMarking(const ads_name ent, const CString& group) {
  if (GetObjKind(ent) != 1) return;
  const NcDbObjectId entId = IdFromEName(ent);
  NcDbObjectId elem = entId;
  int labelFlag = 0;
  if (GetElemInt(entId, L"KVE_WHAT", 60, labelFlag) && labelFlag >= 1) {
    NcDbObjectId owner;
    if (!GetElemObjectId(entId, L"KVE_WHAT", 330, owner) || owner.isNull() || owner.isErased()) return;
    elem = owner;
  }
  if (g_LabelServices.updateElemLeaders) {
    const int state = GetLabelState(entId);
    ads_name elemName = {0, 0};
    ncdbGetAdsName(elemName, elem);
    if (state == 0) g_LabelServices.updateElemLeaders(elemName);
    if (state == 1) g_LabelServices.updateElemLeaders(ent);
  }
  int underline = 0;
  GetElemInt(elem, kDraw1, 271, underline);
  RefreshOwner(elem, elem, elem == entId, underline != 0, group);
  for (NcDbObjectId label : GetElemLabelIds(elem)) RefreshOwner(elem, label, label == entId, underline != 0, group);
}

void UpdateElemMarking(NcDbObjectId ent, const CString& group) {
  ads_name name = {0, 0};
  if (GetObjKind(ent) != 1 || ncdbGetAdsName(name, ent) != Nc::eOk) return;
  RefreshElemMarking(name, group);
}

void EraseElemMarkingEntities(const ads_name elem) {
  for (const wchar_t* rec : kSlotRecs)
    for (int code = 330; code <= 339; ++code) {
      ads_name ent = {0, 0};
      if (!GetElemEName(elem, rec, code, ent) || IsEqualEName(ent, elem)) continue;
      if (IsValidEName(ent)) EraseEnt(ent);
      SetElemEName(elem, rec, code, elem);
    }
}

void MoveElemMarkingToLayer(const ads_name elem, const CString& layer) {
  for (const wchar_t* rec : kSlotRecs)
    for (int code = 330; code <= 339; ++code) {
      ads_name ent = {0, 0};
      if (GetElemMarkingEntity(elem, rec, code, ent)) MoveEntToLayer(ent, layer);
    }
}

CString GetElemMarkingLayer(const ads_name elem) {
  CString layer;
  for (const wchar_t* rec : kSlotRecs)
    for (int code = 330; code <= 339; ++code) {
      ads_name ent = {0, 0};
      if (!GetElemMarkingEntity(elem, rec, code, ent)) continue;
      GetEntLayerName(layer, ent);
      break;
    }
  if (layer.IsEmpty()) GetEntLayerName(layer, elem);
  return layer;
}
