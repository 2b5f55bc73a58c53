#pragma once
// The benchmark drawing's entities: a grid of 1,000 by n/1,000 places 10 units apart, each with one entity of
// the common kinds in turn (a line, a circle, a polyline with an arc, a text, an arc).

#include <string>

#include "platform/nrx/NcDbEntities.h"

inline NcDbEntity* KvBenchEntity(int i) {
  double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
  switch (i % 5) {
    case 0: return new NcDbLine({x, y, 0}, {x + 5, y + 5, 0});
    case 1: return new NcDbCircle({x, y, 0}, {0, 0, 1}, 2.5);
    case 2: {
      auto* pl = new NcDbPolyline();
      pl->addVertexAt(0, {x, y});
      pl->addVertexAt(1, {x + 4, y}, 0.5);
      pl->addVertexAt(2, {x + 4, y + 4});
      return pl;
    }
    case 3: return new NcDbText({x, y, 0}, (L"Розетка №" + std::to_wstring(i)).c_str(), NcDbObjectId::kNull, 2.5);
    default: return new NcDbArc({x, y, 0}, 3, 0, 2);
  }
}
