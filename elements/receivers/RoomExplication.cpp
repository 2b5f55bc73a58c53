/*
 * Turns a selection of rooms into a drawing table. The selection is cut down to rooms, the rooms
 * are sorted into a list of entries, and one table row is written per entry, with the name and
 * area read from the room when its row is written. The selection set is freed once the ids are
 * copied out, and the table stays open until its last row is filled.
 */
#include "elements/receivers/RoomExplication.h"

#include "reports/common/ReportTable.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/RoomPick.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

std::vector<RoomExplicationEntry> OrderRoomEntries(const std::vector<NcDbObjectId>& rooms) {
  std::vector<RoomExplicationEntry> list;
  for (NcDbObjectId room : rooms) {
    RoomExplicationEntry e;
    e.room = room;
    GetElemInt(room, L"KVE_DRAW", 64, e.floor);
    GetElemString(room, L"KVE_DRAW", 2, e.number);
    // Cut before the comparison, so numbers that differ only after the 99th character count as
    // equal.
    if (e.number.GetLength() > 99) e.number = e.number.Left(99);
    auto at = list.begin();
    // Numbers compare as text: on one floor "10" goes before "2", because '1' is less than '2'.
    // The floor decides first, so "9" on floor 1 precedes "1" on floor 2.
    while (at != list.end() && !(at->floor > e.floor || (at->floor == e.floor && at->number.Compare(e.number) > 0)))
      ++at;
    list.insert(at, e);
  }
  return list;
}

void RoomExplication() {
  CTemporaryResourceOverride resources;
  ncutPrintf(L"\nГРУППА ПОМЕЩЕНИЙ-->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы");
    return;
  }
  const std::vector<NcDbObjectId> rooms = GetRoomElems(ss);
  ncedSSFree(ss);
  if (rooms.empty()) {
    AfxMessageBox(L"Нет помещений");
    return;
  }
  const std::vector<RoomExplicationEntry> list = OrderRoomEntries(rooms);
  int row = 0;
  NcDbTable* table = InsertTableTemplate(kExplicationTemplate, row);
  if (!table) return;
  table->setTextString(0, 0, L"Экспликация помещений");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A row is taken for each room only: no empty row is left after the last.
    if (i > 0) NextTableRow(table, row);
    const auto r = static_cast<std::uint32_t>(row);
    CString name;
    GetElemString(list[i].room, L"KVE_CONDITION", 1, name);
    // Both stay 0 when the service is not set, and the row is still written.
    double area = 0.0, length = 0.0;
    if (GetLightingServices().GetCurveAreaAndLength) GetLightingServices().GetCurveAreaAndLength(list[i].room, area, length);
    table->setAlignment(r, 0, NcDb::kTopLeft);
    table->setTextString(r, 0, list[i].number);
    table->setAlignment(r, 1, NcDb::kTopLeft);
    table->setTextString(r, 1, name);
    table->setTextString(r, 2, FormatDouble(area, 1));
  }
  table->close();
}
