/*
 * Creates and edits rooms, which are closed polylines carrying element records. InsertRoom and
 * RedactRoom fill a dialog, run it and call Accept; a new room first gets its outline through
 * CollectOutlineElems, and then both paths write the records, place or refresh the number block
 * and update the marking. The link under code 332 of the KVE_WHAT record ties a room to its
 * number, so the steps that read, erase and set it depend on their order. The remaining functions
 * draw a contour, pick text from the screen, measure block attributes and build a room's label
 * text.
 */
#include "elements/receivers/RoomCommands.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/Prompts.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "drawingdata/TextStyles.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/receivers/InsertRoomDialog.h"
#include "elements/receivers/RoomNumbering.h"
#include "elements/receivers/RoomRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kDraw1 = L"KVE_DRAW1";

// Creates the record just when it is absent, so values already stored survive an edit.
void EnsureRec(NcDbObjectId elem, const wchar_t* rec) {
  if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
}

// Returns its own output argument, which lets a caller pass the name straight into another call.
ads_name& NameOf(NcDbObjectId id, ads_name& name) {
  name[0] = name[1] = 0;
  ncdbGetAdsName(name, id);
  return name;
}

// The entity made last, or null when none is.
NcDbObjectId LastEntity() {
  ads_name last;
  return ncdbEntLast(last) == RTNORM ? IdFromEName(last) : NcDbObjectId();
}

// Opening as NcDbPolyline fails for an object of another class, so the open status doubles as the
// type test.
bool IsPolyline(NcDbObjectId id) { return NcDbObjectPointer<NcDbPolyline>(id, NcDb::kForRead).openStatus() == Nc::eOk; }

// The height of the first attribute definition with the tag among the entities of a block definition.
bool AttDefHeightIn(NcDbObjectId blockId, const CString& tag, double& height) {
  NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
  if (!block) return false;
  for (NcDbObjectId id : block->entityIds()) {
    NcDbObjectPointer<NcDbAttributeDefinition> def(id, NcDb::kForRead);
    if (def && tag == def->tag()) {
      height = def->height();
      return true;
    }
  }
  return false;
}

bool AttDefHeightInDrawing(NcDbDatabase* db, const wchar_t* blockName, const CString& tag, double& height) {
  if (!db) return false;
  NcDbObjectPointer<NcDbBlockTable> table(db->blockTableId(), NcDb::kForRead);
  NcDbObjectId block;
  if (!table || table->getAt(blockName, block) != Nc::eOk) return false;
  return AttDefHeightIn(block, tag, height);
}

// An element made a room has its labels, its number block or number and circle and all its records removed
// first.
void ClearElemRecords(NcDbObjectId id) {
  ads_name name;
  NameOf(id, name);
  // The marks go before the records, because the links that lead to them are kept there.
  EraseRoomMark(id, 332);
  EraseRoomMark(id, 333);
  GetInsertionServices().EraseElemMarkingEntities(name);
  DelElemRecs(id);
}

}  // namespace

// ---- the dialog's acceptance ----

bool CollectOutlineElems(int mode, const OutlineTexts& texts, void (*clear)(NcDbObjectId), NcDbObjectIdArray& ids) {
  ids.clear();
  if (mode == 0 || mode == 1) {
    // Only an outline made now counts: a cancelled input leaves the last entity an older one.
    const NcDbObjectId before = LastEntity();
    if (mode == 0) {
      ncedCommandS(RTSTR, L"_RECTANG", RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
    } else {
      AfxMessageBox(texts.outline);
      if (InputRoomContour(0.0) != 1) return false;
    }
    const NcDbObjectId made = LastEntity();
    if (made.isNull() || made == before || !IsPolyline(made)) return false;
    ids.push_back(made);
    return true;
  }
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return false;
  }
  std::int32_t length = 0;
  if (ncedSSLength(ss, &length) != RTNORM) {
    AfxMessageBox(L"Ошибки при возврате количества примитивов");
    ncedSSFree(ss);
    return false;
  }
  NcDbObjectIdArray chosen;
  bool elements = false;
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) != RTNORM || !ENameToId(ent, id)) continue;
    chosen.push_back(id);
    elements = elements || HasExtDicRec(id, kWhat);
  }
  // The ids are copied out, so the selection set can be freed before the question below and its
  // early return.
  ncedSSFree(ss);
  // Asked before the loop that clears and closes, so a "No" leaves the drawing as it was.
  if (elements && AfxMessageBox(L"Некоторые из выделенных элементов имеют статус KV-элемента.\nПродолжить?",
                                MB_YESNO) != IDYES)
    return false;
  bool skipped = false;
  for (NcDbObjectId id : chosen) {
    if (!IsPolyline(id)) {
      skipped = true;
      continue;
    }
    // Cleared before the polyline is opened for writing below, since an object open for writing
    // can't be opened again by the callback.
    if (HasExtDicRec(id, kWhat)) clear(id);
    NcDbObjectPointer<NcDbPolyline> pl(id, NcDb::kForWrite);
    if (pl) pl->setClosed(true);
    ids.push_back(id);
  }
  if (skipped) AfxMessageBox(texts.notPolylines);
  // Partial success counts: two polylines and a line give the message, two ids and true.
  return !ids.empty();
}

bool CInsertRoomDialog::CollectNewRooms() {
  return CollectOutlineElems(m_nOutlineMode,
                             {L"Обведите помещение полилинией",
                              L"Некоторые из выделенных примитивов не являются 2D-полилиниями и не будут обработаны"},
                             ClearElemRecords, m_aElemIds);
}

void CInsertRoomDialog::WriteElemData(NcDbObjectId room) {
  const bool one = OneRoom();
  NcDbObjectId elem = room, primitive = room;
  // An edit keeps the layer group, block and scale codes a "Не изменять" would overwrite.
  CCommonInsertDialog::WriteElemData(elem, primitive, !one, m_bEdit != 0);
  // The later writes go to whichever id the base call left in elem.
  room = elem;
  EnsureRec(room, kWhat);
  // A new room's links 330 to 335 start out pointing at the room itself. An edit must skip this:
  // WriteNumberBlock finds the old number through 332.
  if (!m_bEdit) {
    SetElemString(room, kWhat, 1, kRoomPurpose);
    for (int code : {2, 4, 6}) SetElemString(room, kWhat, code, kRoomClass);
    ads_name self;
    NameOf(room, self);
    for (int code = 330; code <= 335; ++code) SetElemEName(room, kWhat, code, self);
  }
  EnsureRec(room, kDraw);
  SetElemInt(room, kDraw, 61, m_nPrimitiveType);
  EnsureRec(room, L"KVE_CONSTRUCTION");
  // Editing three rooms with just the height flag set writes code 42 to each and leaves their
  // floors, names and numbers alone.
  if (one || m_bHeightGroup) SetElemReal(room, L"KVE_CONSTRUCTION", 42, m_dHeight);
  if (one) {
    EnsureRec(room, L"KVE_CONDITION");
    SetElemString(room, L"KVE_CONDITION", 1, m_sName);
    SetElemString(room, kDraw, 2, m_sNumber);
  }
  if (one || m_bFloorGroup) SetElemInt(room, kDraw, 64, m_nFloor);
  EnsureRec(room, kDraw1);
  CElemMarkingData::WriteToElem(room);
  if (one) {
    WriteRoomMarking(room, *this, m_sMarking);
    WriteRoomLabelPlacement(room, *this, m_sFormatKind);
  }
  EnsureRec(room, L"KVE_DRAW2");
  EnsureRec(room, L"KVE_MARKING_ORDER");
  if (one) SetMarkingOrder(room, m_nOrder);
}

// The number block replaces the text and circle a numbering left, as the numbering replaces the block:
// the plan shows one number of the room.
void CInsertRoomDialog::WriteNumberBlock(NcDbObjectId room) {
  ads_name roomName;
  NameOf(room, roomName);
  const NcDbObjectId old = RoomMarkEntity(room, 332);
  // The last digit of the variant decides: 20 gives 0 and removes the number, 21 gives 1 and goes
  // on.
  if (m_DesignationItem.m_nVariant % 10 < 1) {
    EraseRoomMark(room, 332);
    EraseRoomMark(room, 333);
    return;
  }
  // An existing block gets new text and layer but keeps its position and scale; no point is asked
  // for.
  if (!old.isNull() && IsBlockRef(old)) {
    ads_name block;
    NameOf(old, block);
    SetAttText(block, kRoomNumberTag, m_sNumber);
    if (!m_sMarkingLayer.IsEmpty()) MoveEntToLayer(block, m_sMarkingLayer);
    EraseRoomMark(room, 333);
    return;
  }
  CString prompt;
  prompt.Format(L"\nТОЧКА УСТАНОВКИ НОМЕРА ПОМЕЩЕНИЯ %s", m_sNumber.GetString());
  ads_point at = {0, 0, 0};
  // A cancelled point falls back to the centre of the room.
  if (GetPointInput(nullptr, prompt, 0, at) != RTNORM) GetEntCenter(roomName, at);
  CString file;
  if (!FindUgoFileInBase(kRoomNumberBlock, g_strElementsPath, file, true)) return;
  ads_name made;
  if (!GetInsertionServices().InsertCondImageBlock(kRoomNumberBlock, file, false, at, 1.0, nullptr, made)) return;
  SetAttText(made, kRoomNumberTag, m_sNumber);
  double wanted = TextSize;
  if (wanted < 1e-9) wanted = GetTextHeight();
  double defined = 0.0;
  // The block went in at scale 1, so its text has the defined height: wanted 5 over defined 2.5
  // scales it by 2 about its own insertion point. The 1e-9 test keeps a zero height out of the
  // division.
  if (FindBlockAttDefHeight(kRoomNumberBlock, kRoomNumberTag, defined) && defined > 1e-9 && wanted / defined != 1.0) {
    double base[3] = {0, 0, 0};
    GetBlockRefPosition(made, base);
    ncedCommandS(RTSTR, L"_SCALE", RTENAME, made, RTSTR, L"", RT3DPOINT, base, RTREAL, wanted / defined, RTNONE);
  }
  // The old number goes only once the block stands in its place.
  EraseRoomMark(room, 332);
  EraseRoomMark(room, 333);
  // Linked after the erasures, which work through the same code 332 and would otherwise take the
  // new block.
  LinkPropertyText(roomName, kWhat, 332, made);
  if (!m_sMarkingLayer.IsEmpty()) MoveEntToLayer(made, m_sMarkingLayer);
}

void CInsertRoomDialog::Accept() {
  if (!m_bEdit && !CollectNewRooms()) return;
  const CString dialogName = m_sName, dialogNumber = m_sNumber;
  // Loops over a copy of the ids, and restores the dialog's name and number each time, because a
  // pick from the screen overwrites the members.
  for (NcDbObjectId room : NcDbObjectIdArray(m_aElemIds)) {
    m_sName = dialogName;
    m_sNumber = dialogNumber;
    if (m_bNameFromScreen) m_sName = PickTextString(L"\nНАЗВАНИЕ ПОМЕЩЕНИЯ->");
    if (m_bNumberFromScreen) m_sNumber = PickTextString(L"\nНОМЕР ПОМЕЩЕНИЯ->");
    WriteElemData(room);
    WriteNumberBlock(room);
    ads_name name;
    // The service is optional and is skipped while its pointer is unset. It comes last, when the
    // records and the number are in place.
    if (g_SchemeEditServices.updateElemMarking) g_SchemeEditServices.updateElemMarking(NameOf(room, name), m_sLayerGroup);
  }
}

// ---- the entries ----

void InsertRoom() {
  CTemporaryResourceOverride resources;
  CInsertRoomDialog dlg;
  dlg.ReadDefaults();
  if (dlg.DoModal() != IDOK) return;
  dlg.Accept();
}

// The source room supplies the values shown, while the list receives the writes. m_bEdit makes
// Accept skip the outline input and keeps the existing links.
void RedactRoom(const std::vector<NcDbObjectId>& list, const ads_name source) {
  CTemporaryResourceOverride resources;
  CInsertRoomDialog dlg;
  dlg.m_bEdit = 1;
  dlg.m_aElemIds.assign(list.begin(), list.end());
  const NcDbObjectId room = IdFromEName(source);
  dlg.ReadElemData(room, room, false);
  dlg.ReadRoom(room);
  if (dlg.DoModal() != IDOK) return;
  dlg.Accept();
}

int InputRoomContour(double elevation) {
  ads_point last;
  if (GetPointInput(nullptr, L"\nВВЕДИТЕ НАЧАЛЬНУЮ ТОЧКУ", 0, last) != RTNORM) return 0;
  std::vector<NcGePoint3d> points{NcGePoint3d(last[0], last[1], last[2])};
  std::vector<NcDbObjectId> traces;
  for (;;) {
    ads_point next;
    // Whatever isn't a point, such as Enter or a cancel, ends the contour.
    if (GetPointInput(last, L"\nВВЕДИТЕ СЛЕДУЮЩУЮ ТОЧКУ", 0, next) != RTNORM) break;
    traces.push_back(DrawTempLine(last, next, 4));
    points.emplace_back(next[0], next[1], next[2]);
    CopyPoint(last, next);
  }
  // The helper lines go before the point count is checked, so a contour given up early leaves none
  // behind. The polyline is then made last, which is how CollectOutlineElems finds it.
  for (NcDbObjectId id : traces)
    if (!id.isNull()) EraseEnt(id);
  if (points.size() < 3) return 0;
  return MakeLwPolyline(points, 0.0, elevation, true, 256) == RTNORM ? 1 : 0;
}

// Repeats until a text or multiline text is picked; declining either question returns an empty
// string.
CString PickTextString(const wchar_t* prompt) {
  for (;;) {
    ads_name ent;
    ads_point at;
    if (ncedEntSel(prompt, ent, at) != RTNORM) {
      if (AfxMessageBox(L"Не удалось указать примитив. Повторить?", MB_YESNO) != IDYES) return CString();
      continue;
    }
    NcDbObjectPointer<NcDbEntity> picked(IdFromEName(ent), NcDb::kForRead);
    if (picked) {
      if (const NcDbText* text = NcDbText::cast(picked.object())) return text->textString();
      if (const NcDbMText* mtext = NcDbMText::cast(picked.object())) return mtext->text().c_str();
    }
    if (AfxMessageBox(L"Не удалось указать текст или мультитекст. Повторить?", MB_YESNO) != IDYES) return CString();
  }
}

// The definition in the working drawing wins over the block's file. In the file the attribute
// definitions lie in model space, as a drawing inserted whole becomes the block. On false, height
// is left unchanged.
bool FindBlockAttDefHeight(const CString& blockName, const CString& tag, double& height) {
  if (AttDefHeightInDrawing(ncdbHostApplicationServices()->workingDatabase(), blockName, tag, height)) return true;
  CString file;
  if (!FindUgoFileInBase(blockName, g_strElementsPath, file, false)) return false;
  auto* side = new NcDbDatabase(false, true);
  bool found = false;
  if (ncdbReadSideDatabase(side, file, kSideReadShared) == kSideStatusOk) {
    NcDbObjectPointer<NcDbBlockTable> table(side->blockTableId(), NcDb::kForRead);
    NcDbObjectId space;
    if (table && table->getAt(L"*Model_Space", space) == Nc::eOk) found = AttDefHeightIn(space, tag, height);
  }
  ncdbDeleteSideDatabase(side);
  return found;
}

// The property texts must be in place before BuildRecTextList assembles them. Text 0 is emptied,
// and text 14 becomes the room name in quotes when the purpose variant's last digit isn't 0:
// variant 11 sets it, variant 10 leaves what MakeElemRecs made.
RecTextNode* MakeRoomRecList(NcDbObjectId data, NcDbObjectId format) {
  CElemMakeRecList list;
  list.MakeElemRecs(data, format);
  list.m_aPropText[0].Empty();
  list.SetPropRecText(0);
  if (list.m_PurposeItem.m_nVariant % 10 >= 1) {
    CString name;
    GetElemString(data, L"KVE_CONDITION", 1, name);
    list.m_aPropText[14].Format(L"\"%s\"", name.GetString());
    list.SetPropRecText(14);
  }
  return list.BuildRecTextList(format);
}
