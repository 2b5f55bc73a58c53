#include "drawingdata/SimpleEntities.h"

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

NcGePoint3d ToPoint(const ads_point p) { return {p[0], p[1], p[2]}; }

}  // namespace

int AddEntToDrawBase(NcDbEntity* ent) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"AddEntToDrawBase: Ошибка при открытии таблицы блоков");
    return 0;
  }
  NcDbBlockTableRecord* space = nullptr;
  if (table->getAt(L"*Model_Space", space, NcDb::kForWrite) != Nc::eOk) {
    table->close();
    ncedAlert(L"AddEntToDrawBase: Ошибка при открытии записи в таблице блоков");
    return 0;
  }
  bool ok = ent && space->appendNcDbEntity(ent) == Nc::eOk;
  space->close();
  table->close();
  if (!ok) ncedAlert(L"AddEntToDrawBase: Ошибка при добавлении элемента в таблицу блоков");
  return ok ? 1 : 0;
}

namespace {

NcDbObjectId AppendLine(const NcGePoint3d& start, const NcGePoint3d& end, int color) {
  auto* line = new NcDbLine(start, end);
  line->setColorIndex(static_cast<std::uint16_t>(color));
  line->setLineWeight(NcDb::kLnWtByLayer);
  if (!AppendToModelSpace(line)) {
    delete line;  // never made resident: nobody else owns it
    return NcDbObjectId();
  }
  const NcDbObjectId id = line->objectId();
  line->close();
  return id;
}

}  // namespace

bool DrawLine(const NcGePoint3d& start, const NcGePoint3d& end, int color) {
  return !AppendLine(start, end, color).isNull();
}

NcDbObjectId DrawTempLine(const ads_point start, const ads_point end, int color) {
  return AppendLine(ToPoint(start), ToPoint(end), color);
}

bool DrawLine(const ads_point start, const ads_point end, int color) {
  return DrawLine(ToPoint(start), ToPoint(end), color);
}

bool DrawLine(double x1, double y1, double x2, double y2, int color) {
  return DrawLine(NcGePoint3d(x1, y1, 0), NcGePoint3d(x2, y2, 0), color);
}

bool DrawLine(const ads_point start, const ads_point end) { return DrawLine(start, end, 256); }

int DrawPoint(const NcGePoint3d& position, int color) {
  auto* point = new NcDbPoint(position);
  point->setColorIndex(static_cast<std::uint16_t>(color));
  if (!AddEntToDrawBase(point)) {
    delete point;
    return 0;
  }
  point->close();
  return 1;
}

int DrawPoint(const ads_point position, int color) { return DrawPoint(ToPoint(position), color); }

void GetPointEntPosition(const ads_name ent, NcGePoint3d& position) {
  position = NcGePoint3d(0, 0, 0);
  NcDbObjectId id;
  if (!ENameToId(ent, id)) return;
  NcDbObjectPointer<NcDbPoint> point(id, NcDb::kForRead);
  if (point) position = point->position();
}

void GetPointEntPosition(const ads_name ent, ads_point position) {
  NcGePoint3d p;
  GetPointEntPosition(ent, p);
  position[0] = p.x;
  position[1] = p.y;
  position[2] = p.z;
}
