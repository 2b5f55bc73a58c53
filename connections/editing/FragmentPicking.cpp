#include "connections/editing/FragmentPicking.h"

#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"

NcDbLine* GetLepSecantLine() {
  ads_point first = {0, 0, 0}, second = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ПЕРВАЯ ТОЧКА", 0, first) != RTNORM) return nullptr;
  if (GetPointInput(first, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ВТОРАЯ ТОЧКА", 0, second) != RTNORM) return nullptr;
  return new NcDbLine(NcGePoint3d(first[0], first[1], first[2]), NcGePoint3d(second[0], second[1], second[2]));
}
