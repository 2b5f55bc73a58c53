#pragma once
// The split leads at the two ends of a connection line: six points per end (outer point k and bend point
// k + 3 of the phase, neutral and protective leads), computed from the route and reference points.

#include <vector>

#include "platform/nrx/NcGe.h"

// Fills startPoints and endPoints (six each). Leads never placed get their default shape of size s, leads
// the user moved follow their end vertex by their offsets (lead point minus end vertex); recompute restores
// the default shape. A conductor that is off, or an end whose leads are off, collapses onto the end vertex.
void BuildConnectLineGeom(const std::vector<NcGePoint3d>& route, const NcGePoint3d& startRef,
                          const NcGePoint3d& endRef, bool phase, bool neutral, bool protective, bool startOn,
                          std::vector<NcGePoint3d>& startPoints, const std::vector<NcGePoint3d>& startOffsets,
                          bool endOn, std::vector<NcGePoint3d>& endPoints, const std::vector<NcGePoint3d>& endOffsets,
                          double s, double unused1, double unused2, bool recompute);

// The offsets of lead points from their end vertex, appended to out (stored as points).
void LeadOffsets(const std::vector<NcGePoint3d>& points, const NcGePoint3d& endVertex, std::vector<NcGePoint3d>& out);
