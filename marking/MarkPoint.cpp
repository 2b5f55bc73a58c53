#include "marking/MarkPoint.h"

#include "drawingdata/ElemRecords.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"

void InsertMarkPoint() {
  ads_point at;
  if (GetPointInput(nullptr, L"ЗАДАЙТЕ ТОЧКУ", 0, at) != RTNORM) return;
  if (!DrawPoint(at, 256)) return;
  ads_name point;
  if (ncdbEntLast(point) != RTNORM || !CreateDefaultElemRec(point, L"KVE_WHAT")) return;
  SetElemString(point, L"KVE_WHAT", 1, L"Элемент графиков");
  SetElemString(point, L"KVE_WHAT", 6, L"ТОЧКА_МАРКИРОВКИ");
}
