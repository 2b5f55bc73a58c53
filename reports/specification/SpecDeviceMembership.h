#pragma once
// Which designed device an element of the equipment specification belongs to: the last device of the run whose extents
// hold the element's whole extents (X and Y, edges inside), or, unless only extents count, the device the
// element is embedded in.

#include <cstddef>
#include <vector>

#include "platform/nrx/NcGe.h"
#include "reports/specification/SpecCollection.h"

// What the device tests need of one element, taken once: its extents (an entity) or its host (an element
// embedded in another).
struct ElemPlace {
  bool entity = false;
  bool hasExtents = false;
  NcGePoint3d lower, upper;
  bool embedded = false;
  ads_name host = {0, 0};
};

ElemPlace SpecElemPlace(const ads_name elem);

// The devices of a run indexed once by their extents in a grid, for the device that holds an element last
// in the list: each cell knows the devices whose extents reach it, and an element is tested only against the
// devices of the cell of its lower corner (a device holding it holds that corner). Embedded elements are
// found by their host.
class CDevicePlaces {
 public:
  CDevicePlaces(const SpecDevList& devices, bool extentsOnly);

  SpecDevNode* LastHolding(const ElemPlace& p) const;

 private:
  static bool Finite(const NcGePoint3d& p);
  int Cell(double v, double lo, double hi) const;

  const SpecDevList& m_devices;
  bool m_extentsOnly;
  NcGePoint3d m_lo, m_hi;
  int m_n = 0;
  std::vector<std::vector<std::size_t>> m_cells;  // device indexes, ascending
  std::vector<std::size_t> m_untiled;             // devices whose extents are not finite
};
