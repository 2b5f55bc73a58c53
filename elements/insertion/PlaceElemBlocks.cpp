/*
 * Obtains the graphics of an element in the way the dialog's placement mode selects and appends
 * their ids to the caller's array. A block is inserted, a connection object created, a line or
 * polyline drawn by a host command, or existing primitives taken over. A true result does not
 * prove that ids grew: the drawing modes report a failure and still return true, and an unlisted
 * mode adds nothing.
 */
#include "elements/insertion/PlaceElemBlocks.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/CommonInsertDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"

namespace {

// The id stays null when the drawing has no last entity.
NcDbObjectId LastEntity() {
  ads_name last;
  NcDbObjectId id;
  if (ncdbEntLast(last) == RTNORM) ncdbGetObjectId(id, last);
  return id;
}

// The drawing's new last entity after a host command, when it is of the class.
template <class T>
bool TakeNewLast(NcDbObjectId before, int rc, NcDbObjectIdArray& ids) {
  // Comparing with the last entity from before the command tells a new one from an old one when
  // the command drew nothing. The pointer opened to test the class is released at the end of its
  // if statement.
  NcDbObjectId last = LastEntity();
  if (rc != RTNORM || last.isNull() || last == before) return false;
  if (NcDbObjectPointer<T> made(last, NcDb::kForRead); !made) return false;
  ids.push_back(last);
  return true;
}

}  // namespace

bool InsertDialogBlock(CCommonInsertDialog& dlg, bool pick, const NcGePoint3d& at, NcDbObjectIdArray& ids) {
  ads_point point = {at.x, at.y, at.z};
  ads_name made;
  NcDbObjectId id;
  if (!GetInsertionServices().InsertCondImageBlock(dlg.m_sBlockName, dlg.m_sBlockFile, pick, point, dlg.m_dBlockScale,
                                                   L"\nУкажите точку вставки: ", made) ||
      ncdbGetObjectId(id, made) != Nc::eOk)
    return false;
  ids.push_back(id);
  return true;
}

// Nothing is changed or added to ids until the selection is read and any question answered with
// Yes. Entities without a usable id are skipped.
bool TakeChosenPrimitives(NcDbObjectIdArray& ids, bool onlyFirst) {
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return false;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    AfxMessageBox(L"Ошибки при возврате количества примитивов");
    ncedSSFree(ss);
    return false;
  }
  std::vector<NcDbObjectId> chosen;
  bool elements = false;
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) != RTNORM || ncdbGetObjectId(id, ent) != Nc::eOk) continue;
    chosen.push_back(id);
    elements = elements || HasExtDicRec(id, L"KVE_WHAT");
  }
  // Released before the question, so the later returns need not free the set.
  ncedSSFree(ss);
  if (elements &&
      AfxMessageBox(L"Некоторые из указанных примитивов являются KV-элементами.\nПродолжить?", MB_YESNO) != IDYES)
    return false;
  // Must precede the resize, which would turn an empty list into one null id.
  if (chosen.empty()) return false;
  if (onlyFirst) chosen.resize(1);
  for (NcDbObjectId id : chosen) {
    // A primitive that already belongs to an element is stripped of its markings and records
    // before it is reused.
    if (HasExtDicRec(id, L"KVE_WHAT")) {
      ads_name name;
      ncdbGetAdsName(name, id);
      GetInsertionServices().EraseElemMarkingEntities(name);
      DelElemRecs(id);
    }
    ids.push_back(id);
  }
  return true;
}

bool PlaceElemBlocks(CCommonInsertDialog& dlg, NcDbObjectIdArray& ids) { return PlaceElemBlocks(dlg, ids, {}); }

bool PlaceElemBlocks(CCommonInsertDialog& dlg, NcDbObjectIdArray& ids, std::vector<NcGePoint3d> points) {
  switch (dlg.m_nPlacementMode) {
    case 0:
      // Without points the user picks one, and a failed insertion is returned; given points are
      // used without asking.
      if (points.empty()) return InsertDialogBlock(dlg, true, NcGePoint3d(), ids);
      for (const NcGePoint3d& p : points) InsertDialogBlock(dlg, false, p, ids);
      return true;
    case 1: {
      ads_point branch;
      if (GetPointInput(nullptr, L"\nЗАДАЙТЕ ТОЧКУ ОТВОДА", 0, branch) != RTNORM) return false;
      ads_name made;
      if (!GetInsertionServices().CreateConnectObject(branch, made)) return false;
      NcDbObjectId id;
      if (ncdbGetObjectId(id, made) == Nc::eOk && !id.isNull()) ids.push_back(id);
      return true;
    }
    case 6: {
      // Must be read before the command runs, for TakeNewLast to compare with.
      NcDbObjectId before = LastEntity();
      int rc = ncedCommandS(RTSTR, L"_LINE", RTSTR, PAUSE, RTSTR, PAUSE, RTSTR, L"", RTNONE);
      if (!TakeNewLast<NcDbLine>(before, rc, ids)) ncutPrintf(L"\nОшибки при задании отрезка");
      return true;
    }
    case 8: {
      NcDbObjectId before = LastEntity();
      int rc = ncedCommandS(RTSTR, L"_PLINE", RTNONE);
      if (!TakeNewLast<NcDbPolyline>(before, rc, ids)) ncutPrintf(L"\nОшибки при задании полилиниии");
      return true;
    }
    case 9:
      return TakeChosenPrimitives(ids, false);
    default:
      return true;
  }
}
