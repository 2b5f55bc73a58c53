/*
 * Builds a connection entity from a route and puts it into the model space of the working drawing.
 * CreateConnectObject passes its arguments on with empty height and factor lists, so both entry
 * points share one routine. That routine fills the per-vertex lists to the length of the route,
 * has the lead points built for both ends and only then hands the object to the database.
 */
#include "connections/object/CreateConnect.h"

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/LeadGeometry.h"
#include "platform/nrx/NcDbEntList.h"

namespace {

// Both bits share one number: bit0 adds 1 and bit1 adds 2, so both set give 3.
std::int16_t FeelerMode(bool bit0, bool bit1) { return static_cast<std::int16_t>((bit0 ? 1 : 0) + (bit1 ? 2 : 0)); }

}  // namespace

void GetPointBeforeSegment(NcGePoint3d& point, const NcGePoint3d& start, const NcGePoint3d& end, double size) {
  point = start + (start - end).normal() * (4 * size);
}

void GetPointAfterSegment(NcGePoint3d& point, const NcGePoint3d& start, const NcGePoint3d& end, double size) {
  point = end + (end - start).normal() * (4 * size);
}

bool CreateConnectObjectByFragments(const NcGePoint3d& reference, const std::vector<NcGePoint3d>& route,
                                    const std::vector<double>& heights, const std::vector<std::int16_t>& factors,
                                    const ConnectCreateOptions& o, const CString& individual,
                                    const CString& group, const CString& placement, ads_name result) {
  // The object draws and files fragments between vertices: fewer than two make no connection.
  if (route.size() < 2) return false;
  const std::size_t n = route.size();
  auto* c = new ZT_Connect();
  c->SetVertices(route);
  c->SetVertexCount(static_cast<std::int16_t>(n));
  c->HeightTextPoints = route;
  // A factor list shorter than the route leaves 1 for the rest: {0} on three vertices gives the
  // kinds {0, 1, 1}.
  std::vector<std::int16_t> kinds(n, 1);
  for (std::size_t i = 0; i < n && i < factors.size(); ++i) kinds[i] = factors[i];
  c->SetSegmentKinds(kinds);
  c->Heights.assign(n, 0.0);
  for (std::size_t i = 0; i < n && i < heights.size(); ++i) c->Heights[i] = heights[i];
  c->LayingIndividual.assign(n, individual.GetString());
  c->LayingGroup.assign(n, group.GetString());
  c->LayingPlacement.assign(n, placement.GetString());
  c->RiseLayingIndividual = c->LayingIndividual;
  c->RiseLayingGroup = c->LayingGroup;
  c->RiseLayingPlacement = c->LayingPlacement;
  c->SegmentLinetypes.assign(n, kConnectOwnLinetype);
  c->SegmentColors.assign(n, 256);
  // The colour count goes first, since SetColorList cuts or pads its list to the count already
  // stored.
  c->SetColorCount(1);
  c->SetFlag(1);
  c->SetColorList({256});

  // The arrays start out filled with the end vertices, so a lead point that the builder leaves
  // alone lies on the end of the route.
  std::vector<NcGePoint3d> start(6, route.front()), end(6, route.back());
  std::vector<NcGePoint3d> startOffsets(6, NcGePoint3d(0, 0, 0)), endOffsets(6, NcGePoint3d(0, 0, 0));
  NcGePoint3d beyond;
  GetPointAfterSegment(beyond, route[n - 2], route[n - 1], o.startSize);
  BuildConnectLineGeom(route, reference, beyond, o.phase, o.neutral, o.protective, o.startLeads, start, startOffsets,
                       o.endLeads, end, endOffsets, o.startSize, o.leadSize1, o.leadSize2, false);
  c->SetStartFeelerPoints(start);
  c->SetEndFeelerPoints(end);
  c->SetStartFeelerMode(FeelerMode(o.startBit0, o.startBit1));
  c->SetEndFeelerMode(FeelerMode(o.endBit0, o.endBit1));
  c->SetStartFeelerSize(o.startSize);
  c->SetEndFeelerSize(o.endSize);

  if (NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase()) c->setDatabaseDefaults(db);
  // The database owns the object once it is appended; after a failed append it still belongs to
  // this routine, hence the delete.
  if (!AppendToModelSpace(c)) {
    delete c;
    return false;
  }
  c->close();
  return ncdbEntLast(result) == RTNORM;
}

bool CreateConnectObject(const NcGePoint3d& reference, const std::vector<NcGePoint3d>& route,
                         const ConnectCreateOptions& options, const CString& individual, const CString& group,
                         const CString& placement, ads_name result) {
  return CreateConnectObjectByFragments(reference, route, {}, {}, options, individual, group, placement, result);
}
