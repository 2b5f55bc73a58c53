#include "scheme/SortEntsByPosition.h"

#include <cmath>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/Resbuf.h"

namespace {

struct Placed {
  ads_name name;
  double x = 0.0;
  double y = 0.0;
  double key = 0.0;
};

// An entity without extents sits at the origin, so it still gets a place in the order.
void CentreOf(Placed& p) {
  NcGePoint3d lower, upper;
  if (!GetEntExtents(p.name, lower, upper)) return;
  p.x = (lower.x + upper.x) / 2.0;
  p.y = (lower.y + upper.y) / 2.0;
}

}  // namespace

void SortEntsByPosition(resbuf*& list, int horizontal, int vertical) {
  if (!list || (horizontal == 0 && vertical == 0)) return;

  std::vector<Placed> input;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    Placed p;
    ads_name_set(rb->resval.rlname, p.name);
    CentreOf(p);
    input.push_back(p);
  }

  // The corner the distances are measured from, when both directions are given.
  double cornerX = 0.0, cornerY = 0.0;
  if (horizontal && vertical && !input.empty()) {
    cornerX = input.front().x;
    cornerY = input.front().y;
    for (const Placed& p : input) {
      cornerX = horizontal == 1 ? std::min(cornerX, p.x) : std::max(cornerX, p.x);
      cornerY = vertical == 1 ? std::max(cornerY, p.y) : std::min(cornerY, p.y);
    }
  }
  // Every key ascends in the order asked for.
  for (Placed& p : input) {
    if (horizontal && vertical)
      p.key = std::hypot(p.x - cornerX, p.y - cornerY);
    else if (horizontal)
      p.key = horizontal == 1 ? p.x : -p.x;
    else
      p.key = vertical == 1 ? -p.y : p.y;
  }

  // Insertion before the nearest placed entity with a strictly greater key, at the end when none.
  std::vector<Placed> order;
  for (const Placed& p : input) {
    size_t at = order.size();
    double best = 7777777777.0;
    for (size_t i = 0; i < order.size(); ++i) {
      double diff = order[i].key - p.key;
      if (diff > 0.0 && diff < best) {
        best = diff;
        at = i;
      }
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), p);
  }

  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Placed& p : order) {
    *tail = ncutNewRb(RTENAME);
    ads_name_set(p.name, (*tail)->resval.rlname);
    tail = &(*tail)->rbnext;
  }
  FreeRb(list);
  list = head;
}

void MetersToDrawUnits(double& value) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (db && db->insunits() == NcDb::kUnitsMillimeters) value *= 1000.0;
}
