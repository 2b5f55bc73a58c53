/*
 * Commands that insert, edit and refresh leaders of two kinds, the ZT_Leader object and the host's
 * multileader. Settings travel through a CLeaderParamDialog, which is filled from an element or
 * the stored preferences and written into the leader's records. Refreshing captures the elements
 * under a leader where asked and then makes its text anew. A multileader counts as a leader here
 * only once MarkWhat has written its KVE_WHAT record. Entities are mostly passed about as ids and
 * opened briefly, so that one step does not hold an object another needs to open.
 */
#include "annotation/LeaderCommands.h"

#include <algorithm>
#include <memory>

#include "annotation/CommandHolders.h"
#include "annotation/LeaderCapture.h"
#include "annotation/LeaderCreation.h"
#include "annotation/LeaderParamDialog.h"
#include "annotation/LeaderText.h"
#include "annotation/ZT_Leader.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/Views.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "scheme/SelectElems.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kPref = L"KV_LEADER_PREF";
const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kGroupPurpose = L"Групповой элемент отображения свойств";
const wchar_t* const kLeaderWord = L"Выноска";
const wchar_t* const kCaptureWord = L"Элемент захвата";
constexpr double kUnset = -7777777777.0;

// Null when the drawing has no entity. DrawCaptureElement compares the answers before and after a
// command to learn whether something was drawn.
NcDbObjectId LastEntity() {
  ads_name last;
  NcDbObjectId id;
  if (ncdbEntLast(last) == RTNORM) ncdbGetObjectId(id, last);
  return id;
}

// The status is dropped on purpose of the callers' test: a name that does not resolve leaves the
// id null.
NcDbObjectId IdOf(const ads_name name) {
  NcDbObjectId id;
  ncdbGetObjectId(id, name);
  return id;
}

// Codes 2, 4 and 6 all get the same word; IsForeignMLeader later compares code 4 with it.
void MarkWhat(NcDbObjectId id, const wchar_t* word) {
  CreateDefaultElemRec(id, kWhat);
  SetElemString(id, kWhat, 1, kGroupPurpose);
  for (int code : {2, 4, 6}) SetElemString(id, kWhat, code, word);
}

// A multileader without the leader's record: one another program drew.
bool IsForeignMLeader(NcDbObjectId id) {
  {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForRead);
    // An object of another class does not open as a multileader, so a ZT_Leader answers false here
    // and stays in ChangeLeader's set.
    if (m.openStatus() != Nc::eOk) return false;
  }
  CString word;
  return !GetElemString(id, kWhat, 4, word) || word != kLeaderWord;
}

bool IsLeaderKind(NcDbObjectId id) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  return ent.openStatus() == Nc::eOk && (NcDbMLeader::cast(ent.object()) || ZT_Leader::cast(ent.object()));
}

// The points of a new leader: the arrow point, then leader points with a rubber band up to the count; false
// when any answer is not a point.
bool AskLeaderPoints(int count, std::vector<NcGePoint3d>& points) {
  NcGePoint3d p;
  if (GetPointInputFrom(nullptr, L"\nТОЧКА ВСТАВКИ", 0, p) != RTNORM) return false;
  points.push_back(p);
  while (static_cast<int>(points.size()) < count) {
    const NcGePoint3d from = points.back();
    // The rubber band starts at the last point given. With a count of 3 the user answers one
    // insertion prompt and two leader prompts.
    if (GetPointInputFrom(&from, L"\nТОЧКА ВЫНОСКИ", 0, p) != RTNORM) return false;
    points.push_back(p);
  }
  return true;
}

// An additional capture element drawn by the user as a polyline.
void DrawCaptureElement(const CString& layer) {
  if (AfxMessageBox(L"Установите элемент захвата в виде полилинии. Продолжить?", MB_YESNO) != IDYES) return;
  const NcDbObjectId before = LastEntity();
  if (ncedCommandS(RTSTR, L"_PLINE", RTNONE) != RTNORM) return;
  const NcDbObjectId made = LastEntity();
  // A command that drew nothing leaves the last entity as it was; without this test an older
  // entity would be marked as a capture element.
  if (made.isNull() || made == before) return;
  MarkWhat(made, kCaptureWord);
  if (!layer.IsEmpty()) MoveEntToLayer(made, layer);
}

// The vertices of a multileader's first leader line.
std::vector<NcGePoint3d> FirstLineVertices(NcDbObjectId id) {
  // Empty when the multileader does not open or has no leader line, which ConvertLeader treats as
  // too few points.
  std::vector<NcGePoint3d> points;
  NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForRead);
  if (m.openStatus() != Nc::eOk) return points;
  std::vector<int> lines;
  m->getLeaderLineIndexes(lines);
  int n = 0;
  if (lines.empty() || m->numVertices(lines.front(), n) != Nc::eOk) return points;
  for (int i = 0; i < n; ++i) {
    NcGePoint3d p;
    m->getVertex(lines.front(), i, p);
    points.push_back(p);
  }
  return points;
}

// The leader converted to the dialog's kind when it differs; the leader to write the edited values into.
NcDbObjectId ConvertLeader(NcDbObjectId id, CLeaderParamDialog& dlg) {
  // Each path that cannot convert gives back the id it was given, so the caller can go on writing
  // into the original leader.
  const int kind = GetPrimitiveTypeCode(id);
  ads_name made{};
  if (kind == kLeaderObjectType && dlg.m_nPlacementMode == kMLeaderType) {
    std::vector<NcGePoint3d> vertices;
    {
      NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
      if (l.openStatus() != Nc::eOk) return id;
      // The vertices are copied out inside the block, so the leader is closed before it is read
      // again and erased by id.
      vertices = l->vertices;
    }
    // A second dialog object carries the original's stored values to the new leader. RedactLeader
    // writes the edited values afterwards, on top of these.
    CLeaderParamDialog old;
    old.ReadElemData(id, true);
    CreateMLeader(vertices, made);
    const NcDbObjectId next = IdOf(made);
    // The original is erased only after the new entity is known to exist; a failed creation
    // therefore loses nothing.
    if (next.isNull()) return id;
    old.m_nPlacementMode = kMLeaderType;
    old.WriteElemData(next, true, true);
    EraseEnt(id);
    return next;
  }
  if (kind == kMLeaderType && dlg.m_nPlacementMode == kLeaderObjectType) {
    const std::vector<NcGePoint3d> vertices = FirstLineVertices(id);
    // A leader object is not made from fewer than two points, so such a multileader keeps its
    // kind.
    if (vertices.size() < 2) return id;
    CreateLeaderObject(vertices, dlg.m_props, made);
    const NcDbObjectId next = IdOf(made);
    if (next.isNull()) return id;
    CLeaderParamDialog old;
    // Has to be read before EraseEnt, as the values live in the original's records.
    old.ReadElemData(id, true);
    old.m_nPlacementMode = kLeaderObjectType;
    EraseEnt(id);
    old.WriteElemData(next, true, true);
    return next;
  }
  return id;
}

// The leader's records and reactors go; the object stays as a plain one.
void StripLeader(NcDbObjectId id) {
  // With KVE_WHAT gone, a multileader stripped here is a foreign one to IsForeignMLeader, and
  // ChangeLeader will pass it over.
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_CONDITION", L"KVE_DOCUMENT",
                             L"KV_ELEM_LIST", L"KV_INTERSECT_POINT_LIST"})
    RemoveExtDicRec(id, rec);
  RemoveAllPersReactors(id);
}

// Widens the window in x and y only; z stays that of the first box. A window (0,0)-(10,5) and a
// box (-2,1)-(4,8) give (-2,0)-(10,8).
void Grow(ads_point lower, ads_point upper, const NcGePoint3d& lo, const NcGePoint3d& hi) {
  lower[0] = std::min(lower[0], lo.x);
  lower[1] = std::min(lower[1], lo.y);
  upper[0] = std::max(upper[0], hi.x);
  upper[1] = std::max(upper[1], hi.y);
}

// From world coordinates (0) to the current user system (1), as a point and not a displacement.
// The result goes through a separate array, so a failed transformation leaves the point unchanged.
void ToUser(ads_point p) {
  resbuf from{}, to{};
  from.restype = to.restype = RTSHORT;
  from.resval.rint = 0;
  to.resval.rint = 1;
  ads_point out;
  if (ncedTrans(p, &from, &to, 0, out) == RTNORM) std::copy(out, out + 3, p);
}

// The leader objects and multileaders of every space of the drawing (erased ones left out), each with
// whether it is a multileader; in the order of the spaces and of their entities.
std::vector<std::pair<NcDbObjectId, bool>> DrawingLeaders(NcDbDatabase* db) {
  // Only ids are gathered, and the table, spaces and entities are closed on return. The caller can
  // then open a leader for write without meeting a reader left open by this walk.
  std::vector<std::pair<NcDbObjectId, bool>> leaders;
  if (!db) return leaders;
  NcDbObjectPointer<NcDbBlockTable> table(db->blockTableId(), NcDb::kForRead);
  NcDbSymbolTableIterator* rawTable = nullptr;
  if (!table || table->newIterator(rawTable) != Nc::eOk || !rawTable) return leaders;
  // The iterator from newIterator belongs to the caller; the unique_ptr deletes it on each way
  // out.
  std::unique_ptr<NcDbSymbolTableIterator> spaces(rawTable);
  for (; !spaces->done(); spaces->step()) {
    NcDbObjectId spaceId;
    spaces->getRecordId(spaceId);
    NcDbObjectPointer<NcDbBlockTableRecord> space(spaceId, NcDb::kForRead);
    // Model space and the paper layouts pass; ordinary block definitions are skipped, so leaders
    // inside blocks are not listed.
    if (!space || !space->isLayout()) continue;
    NcDbBlockTableRecordIterator* rawSpace = nullptr;
    if (space->newIterator(rawSpace) != Nc::eOk || !rawSpace) continue;
    std::unique_ptr<NcDbBlockTableRecordIterator> it(rawSpace);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) != Nc::eOk || id.isErased()) continue;
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      if (!ent) continue;
      if (NcDbMLeader::cast(ent.object()))
        leaders.emplace_back(id, true);
      else if (ZT_Leader::cast(ent.object()))
        leaders.emplace_back(id, false);
    }
  }
  return leaders;
}

}  // namespace

void InsertLeader() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  CTemporaryResourceOverride resources;
  CLeaderParamDialog dlg;
  bool fromTemplate = false;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, kGroupPurpose, kLeaderWord, elem,
                          picked) == 1) {
      fromTemplate = true;
      dlg.ReadElemData(elem, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    }
  }
  // The stored preferences are read in two cases: a template element was wanted but not picked, or
  // there is neither template nor dialog. With the dialog shown and no template wanted, they are
  // not read at this point.
  if ((dlg.m_bTemplateFromElem && !fromTemplate) || (!dlg.m_bTemplateFromElem && dlg.m_bNoDialog)) {
    NcDbObjectId pref;
    if (GetRootDicEntryId(kPref, pref) && HasExtDicRec(pref, kWhat)) dlg.ReadElemData(pref, false);
  }
  LeaderProperties& p = dlg.m_props;
  // Zero stands for "not set". The height is settled first because the capture size comes from it:
  // a height of 3 gives a size of 1.5.
  if (p.textHeight == 0) p.textHeight = GetTextHeight();
  if (p.captureSize == 0) p.captureSize = p.textHeight / 2;
  // Preset so that a run without the dialog goes on as if OK had been pressed.
  INT_PTR result = IDOK;
  if (!dlg.m_bNoDialog) {
    dlg.m_bEdit = 0;
    result = dlg.DoModal();
    if (result != IDOK && result != kLeaderResultCaptureElement) return;
  }
  // Without the dialog the group is the one it would have offered: the current one.
  if (dlg.m_sLayerGroup.IsEmpty()) GetStringFromRootDic(L"KV_SCHEME_PREF", 7, dlg.m_sLayerGroup);
  const CString layer = GetInsertionServices().GetElemGroupLayerName(dlg.m_sLayerGroup, L"Маркировка");
  // This answer draws a capture polyline instead of a leader, so the command ends here.
  if (result == kLeaderResultCaptureElement) {
    DrawCaptureElement(layer);
    return;
  }

  std::vector<NcDbObjectId> made;
  SelectionSet picked;
  const int type = dlg.m_nPlacementMode;
  if (type == kAssignedMLeaderType) {
    ncutPrintf(L"\nУкажите примитивы-мультивыноски");
    picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
    if (!picked.ok) {
      AfxMessageBox(L"Не выбраны примитивы");
      return;
    }
    // The selection had no filter and may hold other entities; the loop below sorts them out.
    made = picked.Ids();
  } else {
    std::vector<NcGePoint3d> points;
    // At least two points are asked for, even when the stored count is 0 or 1.
    if (!AskLeaderPoints(std::max(p.vertexCount, 2), points)) return;
    // Zeroed so that a creation that sets no name can be told by the null id below, and nothing is
    // added.
    ads_name name{};
    if (type == kMLeaderType) {
      CreateMLeader(points, name);
    } else {
      CreateLeaderObject(points, p, name);
      if (p.annotative) WriteAnnoProps(name, p.scales);
    }
    if (NcDbObjectId id = IdOf(name); !id.isNull()) made.push_back(id);
  }
  bool skipped = false;
  for (NcDbObjectId id : made) {
    if (!IsLeaderKind(id)) {
      // Only noted here, so the user gets one message after the loop however many entities were
      // passed over.
      skipped = true;
      continue;
    }
    MarkWhat(id, kLeaderWord);
    dlg.WriteElemData(id, true, true);
    if (!layer.IsEmpty()) MoveEntToLayer(id, layer);
  }
  if (skipped) AfxMessageBox(L"Не все указанные примитивы являются мультивыносками");
}

void RedactLeader(const std::vector<NcDbObjectId>& leaders) {
  if (leaders.empty()) return;
  CTemporaryResourceOverride resources;
  CLeaderParamDialog dlg;
  const bool single = leaders.size() == 1;
  dlg.m_bSingleElem = single ? 1 : 0;
  dlg.m_aElemIds.assign(leaders.begin(), leaders.end());
  dlg.m_aPrimitiveIds = dlg.m_aElemIds;
  // For several leaders too, the dialog opens with the values of the first.
  dlg.ReadElemData(leaders.front(), true);
  dlg.m_bEdit = 1;
  const INT_PTR result = dlg.DoModal();
  // Any other answer leaves the leaders untouched.
  if (result != IDOK && result != kLeaderResultDelete) return;
  // A lone leader always goes through ConvertLeader, several only when the type was changed in the
  // dialog. Where the kind already agrees, ConvertLeader answers the same id.
  for (NcDbObjectId id : leaders) {
    if (result == kLeaderResultDelete) {
      StripLeader(id);
      continue;
    }
    // The edited values go to the converted leader, not to the one the conversion erased.
    const NcDbObjectId target = single || dlg.m_props.change.type ? ConvertLeader(id, dlg) : id;
    dlg.WriteElemData(target, single, true);
  }
}

void ChangeLeader() {
  // Both kinds of leader; a plain multileader edited here becomes a leader.
  resbuf* filter = ncutBuildList(RTDXF0, L"ZT_LEADER,MULTILEADER", 0);
  SelectionSet picked;
  picked.ok = ncedSSGet(nullptr, nullptr, nullptr, filter, picked.ss) == RTNORM;
  ncutRelRb(filter);
  std::vector<NcDbObjectId> ids = picked.Ids();
  // A multileader another program drew is no leader here: editing it would replace its text with a leader's, so
  // it is left as it is, and the user is told.
  const auto foreign = std::remove_if(ids.begin(), ids.end(), [](NcDbObjectId id) { return IsForeignMLeader(id); });
  // Has to be asked before the erase, which invalidates the iterator.
  const bool skipped = foreign != ids.end();
  ids.erase(foreign, ids.end());
  if (skipped) AfxMessageBox(L"Не все указанные мультивыноски являются выносками: остальные оставлены без изменений");
  if (ids.empty()) return;
  RedactLeader(ids);
}

void RebuildLeader(NcDbObjectId id, bool recapture, int zoomMode) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
  if (ent.openStatus() != Nc::eOk) return;
  if (NcDbMLeader* m = NcDbMLeader::cast(ent.object())) {
    // A multileader's text function takes the capture flag and zoom mode itself; for a leader
    // object the capture is done below.
    MakeLeaderText(m, recapture, zoomMode);
    return;
  }
  ZT_Leader* l = ZT_Leader::cast(ent.object());
  if (!l) return;
  if (recapture) {
    NcDbObjectIdArray captured;
    // The capture of a leader object knows only zoom or no zoom: mode 0 becomes 0 (zoom), modes 1
    // and 2 become 1 (leave the view).
    CaptureLeaderObjectElems(l, zoomMode == 0 ? 0 : 1, captured);
    // The text function below is handed only the leader, so the new ids are stored in it first.
    l->SetCapturedIds(captured);
  }
  std::vector<std::wstring> lines;
  MakeLeaderObjectText(l, lines);
  l->SetTextLines(lines);
}

void RebuildLeaders(const resbuf* leaders, bool recapture, int zoomMode) {
  for (const resbuf* rb = leaders; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) RebuildLeader(IdOf(rb->resval.rlname), recapture, zoomMode);
}

// Gathers the extents of the leaders, then widens them by the capture elements that cross this
// window. Answers false, with the corners unset, when no entry has extents.
bool GetLeadersWindow(const resbuf* leaders, ads_point lower, ads_point upper) {
  bool any = false;
  for (const resbuf* rb = leaders; rb; rb = rb->rbnext) {
    NcGePoint3d lo, hi;
    if (rb->restype != RTENAME || !GetEntExtents(rb->resval.rlname, lo, hi)) continue;
    // The first box sets all three coordinates; the Grow that follows then changes nothing for it.
    if (!any) {
      lower[0] = lo.x, lower[1] = lo.y, lower[2] = lo.z;
      upper[0] = hi.x, upper[1] = hi.y, upper[2] = hi.z;
      any = true;
    }
    Grow(lower, upper, lo, hi);
  }
  if (!any) return false;
  // The host's window selection finds only what is displayed, so the window is brought into view
  // before it is made.
  ZoomToWindow(lower, upper, lower, upper);
  SelectionSet crossing;
  crossing.ok = ncedSSGet(L"_C", lower, upper, nullptr, crossing.ss) == RTNORM;
  const ads_point previous = {kUnset, kUnset, kUnset};
  ZoomToWindow(previous, previous, previous, previous);
  if (crossing.ok) {
    ElemFilterTexts captures;
    captures.kind = kCaptureWord;
    // The chain is searched in the crossing set alone, so a capture element away from the leaders
    // does not widen the window.
    NameChain elems{GetElemList(ncdbHostApplicationServices()->workingDatabase(), crossing.ss, false, 0, captures,
                                true, {})};
    for (const resbuf* rb = elems.rb; rb; rb = rb->rbnext) {
      NcGePoint3d lo, hi;
      if (rb->restype == RTENAME && GetEntExtents(rb->resval.rlname, lo, hi)) Grow(lower, upper, lo, hi);
    }
  }
  // Converted last, because Grow has to compare corners and boxes in the same coordinates.
  ToUser(lower);
  ToUser(upper);
  return true;
}

void UpdateLeader() {
  int zoomMode = 1;
  GetIntFromRootDic(kPref, 65, zoomMode);
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  ncutPrintf(L"\nЗАДАЙТЕ НАБОР ВЫНОСОК\n");
  NameChain leaders;
  {
    SelectionSet picked;
    picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
    if (picked.ok) {
      ElemFilterTexts byGroup;
      byGroup.group = kLeaderWord;
      leaders.rb = GetElemList(db, picked.ss, false, 0, byGroup, false, {});
    }
  }
  // Reached after an empty pick and also after a pick without a leader in it; both lead to the
  // offer to update all.
  if (!leaders.rb) {
    if (AfxMessageBox(L"Не выбраны выноски. Обновить все выноски на видимых слоях?", MB_YESNO) != IDYES) return;
    ElemFilterTexts byKind;
    byKind.kind = kLeaderWord;
    leaders.rb = GetElemList(db, false, 0, byKind, true);
    if (!leaders.rb) {
      AfxMessageBox(L"В чертеже выноски отсутствуют");
      return;
    }
  }
  ads_point saved[4];
  // In mode 1 the captures leave the view alone, so a single zoom over all the leaders is made
  // here, before the rebuild. The saved view is filled only in this mode, which is why the restore
  // below repeats the test.
  if (zoomMode == 1) {
    ads_point lower, upper;
    GetLayoutExtents(saved[0], saved[1], saved[2], saved[3]);
    if (GetLeadersWindow(leaders.rb, lower, upper)) ZoomToWindow(lower, upper, lower, upper);
  }
  RebuildLeaders(leaders.rb, true, zoomMode);
  if (zoomMode == 1) ZoomToWindow(saved[0], saved[1], saved[2], saved[3]);
}

// Remakes the text of the leaders that refer to one element, leaving the others unopened for
// write. Multileaders are matched by their KV_ELEM_LIST record, leader objects by their captured
// ids.
void UpdateElemLeaders(const ads_name elem, bool recapture, int zoomMode) {
  const NcDbObjectId target = IdOf(elem);
  // IdOf answers null for names that do not resolve, so a null target would match such entries in
  // a list.
  if (target.isNull()) return;
  for (const auto& [id, isMLeader] : DrawingLeaders(ncdbHostApplicationServices()->workingDatabase())) {
    if (isMLeader) {
      // A multileader's element list is read before it is opened for its text.
      resbuf* list = GetExtDicRecChain(id, L"KV_ELEM_LIST");
      bool listed = false;
      for (const resbuf* rb = list; rb && !listed; rb = rb->rbnext)
        listed = rb->restype == 330 && IdOf(rb->resval.rlname) == target;
      // Freed before the test, so that a multileader that does not list the element releases its
      // chain too.
      ncutRelRb(list);
      if (!listed) continue;
      NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForWrite);
      if (m.openStatus() == Nc::eOk) MakeLeaderText(m.object(), recapture, zoomMode);
      continue;
    }
    {
      // Opened for read first, in a block of its own: it must be closed again before the open for
      // write below, which fails while a reader holds the object.
      NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
      if (l.openStatus() != Nc::eOk) continue;
      NcDbObjectIdArray captured;
      l->GetCapturedIds(captured);
      if (std::find(captured.begin(), captured.end(), target) == captured.end()) continue;
    }
    NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForWrite);
    if (l.openStatus() != Nc::eOk) continue;
    std::vector<std::wstring> lines;
    MakeLeaderObjectText(l.object(), lines);
    l->SetTextLines(lines);
  }
}
