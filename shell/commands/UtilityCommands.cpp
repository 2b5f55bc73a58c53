/*
 * Implements commands that flag connection elements, strip elements of labels and records, clear
 * what lies outside a window, join texts, stretch through several windows and list an attribute.
 * The ones that work on a selection set fill it, go through its members one by one and free it
 * before they return. Element lists and filters are result-buffer chains that the command releases
 * itself. Label lookup and the turning of a selection set into object ids are separate functions,
 * so that other commands can use them too.
 */
#include "shell/commands/UtilityCommands.h"

#include <algorithm>
#include <vector>

#include "drawingdata/Blocks.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/Texts.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/Globals.h"

bool GetElemMarkingEntity(const ads_name elem, const wchar_t* recName, int code, ads_name label) {
  ads_name found = {0, 0};
  if (!GetElemEName(elem, recName, code, found)) return false;
  // The link must hold both ways: the element's record names the label, and the label's own record
  // names the element. A label that belongs to another element is therefore refused, which keeps
  // KVElemDeleteCommand from erasing it. The output name is written only on success.
  if (!IsValidEName(found) || IsEqualEName(found, elem)) return false;
  ads_name owner = {0, 0};
  if (!GetElemEName(found, L"KVE_WHAT", 330, owner) || !IsEqualEName(owner, elem)) return false;
  ads_name_set(found, label);
  return true;
}

void LepProtCommand() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  ElemFilterTexts texts;
  texts.kind = L"Соединение";
  resbuf* list = GetElemList(db, true, 0, texts, false);
  // Only RTENAME nodes carry an entity name; in a node of another type, rlname would read the
  // wrong member of the value union.
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) SetElemInt(rb->resval.rlname, L"KVE_CONDITION", 170, 1);
  if (list) ncutRelRb(list);
}

void KVElemDeleteCommand() {
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Ошибки при задании набора");
    return;
  }
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 3, ElemFilterTexts{},
                             false, {});
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    for (const CString& rec : g_ElemDrawRecNames)
      for (int code = 330; code <= 339; ++code) {
        ads_name label = {0, 0};
        if (GetElemMarkingEntity(rb->resval.rlname, rec, code, label)) EraseEnt(label);
      }
    // The records go last, because the label lookups above read their references out of them.
    DelElemRecs(rb->resval.rlname);
  }
  if (list) ncutRelRb(list);
  ncedSSFree(ss);
}

namespace {

// Both extents corners on one outer side of the window; touching its border does not count.
bool LiesOutside(const NcGePoint3d& lower, const NcGePoint3d& upper, const ads_point wmin, const ads_point wmax) {
  // Both corners must be beyond the same side. With a window from 0 to 10, x extents of -5 to -1
  // are outside, while -5 to 15 span the window and leave the decision to y. A slanted line that
  // merely passes a corner is kept when its extents still overlap the window.
  return (lower.x < wmin[0] && upper.x < wmin[0]) || (lower.x > wmax[0] && upper.x > wmax[0]) ||
         (lower.y < wmin[1] && upper.y < wmin[1]) || (lower.y > wmax[1] && upper.y > wmax[1]);
}

}  // namespace

std::vector<NcDbObjectId> SelectionIds(const ads_name ss) {
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) return {};
  // Sized in advance so that ids[i] stays the i-th member of the set even when another member
  // gives no id. ConvertToMTextCommand relies on this to recognise the first picked entity by
  // index 0.
  std::vector<NcDbObjectId> ids(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent = {0, 0};
    if (ncedSSName(ss, i, ent) == RTNORM) ncdbGetObjectId(ids[i], ent);
  }
  return ids;
}

void DelLargeCoordEntityCommand() {
  ads_point first = {0, 0, 0}, second = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nПЕРВАЯ ТОЧКА-->", 0, first) != RTNORM) return;
  if (GetCornerInput(first, L"\nВТОРАЯ ТОЧКА-->", 0, second) != RTNORM) return;
  // The corners may be picked in either order, while LiesOutside needs them sorted: picks (8,2)
  // and (3,9) give wmin (3,2) and wmax (8,9). Z takes no part in the test.
  const ads_point wmin = {std::min(first[0], second[0]), std::min(first[1], second[1]), 0};
  const ads_point wmax = {std::max(first[0], second[0]), std::max(first[1], second[1]), 0};
  ads_name ss = {0, 0};
  // Mode "X" takes the whole drawing without asking the user, so the window test alone decides
  // what is erased.
  if (ncedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Ошибки при задании набора");
    return;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    ncedAlert(L"Ошибки при возврате количества элементов в наборе");
    ncedSSFree(ss);
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent = {0, 0};
    if (ncedSSName(ss, i, ent) != RTNORM) {
      ncedAlert(L"Ошибки при возврате элемента из набора");
      break;
    }
    NcGePoint3d lower, upper;
    // An entity whose extents cannot be obtained is kept, since the first condition fails before
    // the erase.
    if (GetEntExtents(ent, lower, upper) && LiesOutside(lower, upper, wmin, wmax)) EraseEnt(ent);
  }
  ncedSSFree(ss);
}

void ConvertToMTextCommand() {
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  const std::vector<NcDbObjectId> picked = SelectionIds(ss);
  CString joined;
  NcGePoint3d position(0, 0, 0);
  double height = 0.0;  // the current text height when the first entity is no text
  std::vector<NcDbObjectId> sources;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    const NcDbObjectId id = picked[i];
    NcDbObject* obj = nullptr;
    if (ncdbOpenNcDbObject(obj, id, NcDb::kForRead) != Nc::eOk) continue;
    bool isText = false;
    if (NcDbMText* mt = NcDbMText::cast(obj)) {
      joined += mt->contents();
      // The index counts picked entities, not texts, so only the very first pick can set the place
      // and height of the result.
      if (i == 0) position = mt->location(), height = mt->textHeight();
      isText = true;
    } else if (NcDbText* t = NcDbText::cast(obj)) {
      joined += t->textString();
      if (i == 0) position = t->position(), height = t->height();
      isText = true;
    }
    obj->close();
    if (!isText) continue;
    // The space follows each text, the last one too: "A" and "B" are joined to "A B ".
    joined += L" ";
    sources.push_back(id);
  }
  // The sources go only once their replacement stands in the drawing.
  ads_name before = {0, 0}, after = {0, 0};
  ncdbEntLast(before);
  if (!sources.empty()) {
    DrawMText(joined, position, 0.0, height, 0.0, 0.0, false, 0.0, 256, 1);
    // A last entity that differs from the one before the call is taken as proof that the new text
    // was added. If it is the same, the originals stay.
    if (ncdbEntLast(after) == RTNORM && !ads_name_equal(before, after))
      for (NcDbObjectId id : sources) EraseEnt(id);
  }
  ncedSSFree(ss);
}

void StretchInWindowsCommand() {
  struct Window {
    double minX, minY, maxX, maxY;
  };
  std::vector<Window> windows;
  short osmode = 0;
  // The result is remembered so that the snap mode is put back only if it was really read;
  // otherwise a value that never came from the user's settings would be written.
  const bool saved = SaveOsmode(osmode) == RTNORM;
  // Frames are collected until a point input is ended or cancelled. A frame with only its first
  // corner given is dropped, and those before it are kept.
  for (;;) {
    ads_point first = {0, 0, 0}, second = {0, 0, 0};
    if (GetPointInput(nullptr, L"\nРАМКИ: ПЕРВАЯ ТОЧКА ИЛИ ESC-->", 0, first) != RTNORM) break;
    if (GetCornerInput(first, L"\nВТОРАЯ ТОЧКА-->", 0, second) != RTNORM) break;
    windows.push_back({std::min(first[0], second[0]), std::min(first[1], second[1]), std::max(first[0], second[0]),
                       std::max(first[1], second[1])});
  }
  if (saved) RestoreOsmode(osmode);
  AfxMessageBox(L"Задайте примитивы для растягивания", MB_OK);
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  ads_point from = {0, 0, 0}, to = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nНАПРАВЛЕНИЕ РАСТЯГИВАНИЯ: НАЧАЛЬНАЯ ТОЧКА-->", 0, from) != RTNORM ||
      GetPointInput(from, L"\nНАПРАВЛЕНИЕ РАСТЯГИВАНИЯ: КОНЕЧНАЯ ТОЧКА-->", 0, to) != RTNORM) {
    ncedSSFree(ss);
    return;
  }
  const NcGeVector3d offset(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
  for (NcDbObjectId id : SelectionIds(ss)) {
    NcDbEntity* e = nullptr;
    if (ncdbOpenNcDbEntity(e, id, NcDb::kForWrite) != Nc::eOk) continue;
    std::vector<NcGePoint3d> points;
    std::vector<int> moved;
    // The comparisons are strict, so a point on a frame's border stays where it is. The break
    // lists an index once even where frames overlap: a point at x = 7 inside both 0..10 and 5..15
    // is moved by one offset, not two.
    if (e->getStretchPoints(points) == Nc::eOk)
      for (int k = 0; k < static_cast<int>(points.size()); ++k)
        for (const Window& w : windows)
          if (w.minX < points[k].x && points[k].x < w.maxX && w.minY < points[k].y && points[k].y < w.maxY) {
            moved.push_back(k);
            break;
          }
    if (!moved.empty()) e->moveStretchPointsAt(moved, offset);
    e->close();
  }
  ncedSSFree(ss);
}

void GetArributListCommand() {
  // DXF group 0 holds the entity type, so the user can pick only block references; the closing 0
  // ends the argument list.
  resbuf* filter = ncutBuildList(RTDXF0, L"INSERT", 0);
  if (!filter) {
    ncedAlert(L"Ошибки при составлении списка-фильтра");
    return;
  }
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, filter, ss) == RTNORM) {
    std::int32_t count = 0;
    ncedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
      ads_name ent = {0, 0};
      if (ncedSSName(ss, i, ent) != RTNORM) {
        ncedAlert(L"Ошибки при возврате элемента из набора");
        break;
      }
      CString text;
      GetAttText(ent, L"TNUM", text);
      ncutPrintf(L"\n %s", static_cast<const wchar_t*>(text));
    }
    ncedSSFree(ss);
  }
  // The filter is released here whether or not anything was picked, as it was built before the
  // selection.
  ncutRelRb(filter);
}
