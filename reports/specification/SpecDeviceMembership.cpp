#include "reports/specification/SpecDeviceMembership.h"

#include <algorithm>
#include <cmath>

#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"

namespace {

// The whole extents of the element inside the device's (X and Y, edges inside); or, unless only extents
// count, the element embedded in the device.
bool BelongsTo(const ElemPlace& p, const SpecDevNode& dev, bool extentsOnly) {
  if (p.entity) {
    return p.hasExtents && dev.m_bHasExtents && dev.m_ptMin.x <= p.lower.x && dev.m_ptMin.y <= p.lower.y &&
           p.upper.x <= dev.m_ptMax.x && p.upper.y <= dev.m_ptMax.y;
  }
  return !extentsOnly && p.embedded && IsEqualEName(p.host, dev.m_enDevice);
}

}  // namespace

ElemPlace SpecElemPlace(const ads_name elem) {
  ElemPlace p;
  p.entity = GetObjKind(elem) == 1;
  if (p.entity) p.hasExtents = GetEntExtents(elem, p.lower, p.upper);
  else p.embedded = GetEmbedHostElem(elem, p.host);
  return p;
}

CDevicePlaces::CDevicePlaces(const SpecDevList& devices, bool extentsOnly)
    : m_devices(devices), m_extentsOnly(extentsOnly) {
  bool any = false;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const SpecDevNode& d = *devices[i];
    if (!d.m_bHasExtents) continue;
    if (!Finite(d.m_ptMin) || !Finite(d.m_ptMax)) {
      m_untiled.push_back(i);
      continue;
    }
    m_lo = any ? NcGePoint3d(std::min(m_lo.x, d.m_ptMin.x), std::min(m_lo.y, d.m_ptMin.y), 0) : d.m_ptMin;
    m_hi = any ? NcGePoint3d(std::max(m_hi.x, d.m_ptMax.x), std::max(m_hi.y, d.m_ptMax.y), 0) : d.m_ptMax;
    any = true;
  }
  m_n = any ? std::clamp(static_cast<int>(std::sqrt(static_cast<double>(devices.size()))), 1, 256) : 0;
  m_cells.resize(static_cast<std::size_t>(m_n) * m_n);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const SpecDevNode& d = *devices[i];
    if (!d.m_bHasExtents || !Finite(d.m_ptMin) || !Finite(d.m_ptMax)) continue;
    const int x0 = Cell(d.m_ptMin.x, m_lo.x, m_hi.x), x1 = Cell(d.m_ptMax.x, m_lo.x, m_hi.x);
    const int y0 = Cell(d.m_ptMin.y, m_lo.y, m_hi.y), y1 = Cell(d.m_ptMax.y, m_lo.y, m_hi.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) m_cells[static_cast<std::size_t>(y) * m_n + x].push_back(i);
  }
}

SpecDevNode* CDevicePlaces::LastHolding(const ElemPlace& p) const {
  const std::size_t none = m_devices.size();
  std::size_t found = none;
  auto consider = [&](std::size_t i) {
    if ((found == none || i > found) && BelongsTo(p, *m_devices[i], m_extentsOnly)) found = i;
  };
  if (p.entity && p.hasExtents && m_n > 0 && Finite(p.lower)) {
    const int x = Cell(p.lower.x, m_lo.x, m_hi.x), y = Cell(p.lower.y, m_lo.y, m_hi.y);
    for (std::size_t i : m_cells[static_cast<std::size_t>(y) * m_n + x]) consider(i);
    for (std::size_t i : m_untiled) consider(i);
  } else if (!p.entity || p.hasExtents) {
    for (std::size_t i = 0; i < m_devices.size(); ++i) consider(i);
  }
  return found == none ? nullptr : m_devices[found].get();
}

bool CDevicePlaces::Finite(const NcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

int CDevicePlaces::Cell(double v, double lo, double hi) const {
  if (!(hi > lo)) return 0;
  return std::clamp(static_cast<int>(std::floor((v - lo) / (hi - lo) * m_n)), 0, m_n - 1);
}
