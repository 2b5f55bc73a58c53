#pragma once
// What the pole-connection dialogs and the connection editing use around links: the contact points of a
// line-like element, zooming the view to a window and back, the extents of elements with their labels,
// entities at points, a text written over a fixed-width line, and the drawing an entity belongs to.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbDatabase;
class NcDbEntity;

// All points, start points and end points of the element's entity: a connection's vertices with its first
// lead points, a polyline's or multiline's vertices, a curve's ends. False (lists empty) for other
// entities, and with an alert when the element does not open; true with empty lists for a null element.
bool GetElemContactPoints(const ads_name elem, std::vector<NcGePoint3d>& all, std::vector<NcGePoint3d>& starts,
                          std::vector<NcGePoint3d>& ends);

// The connection object's part of the contact points (its class lives above this folder): true when ent
// is a connection, with its vertices and the first lead point of each end. Installed by the module.
using ConnectContactPointsFn = bool (*)(const NcDbEntity* ent, std::vector<NcGePoint3d>& vertices,
                                        NcGePoint3d& startLead, NcGePoint3d& endLead);
ConnectContactPointsFn SetConnectContactPointsFn(ConnectContactPointsFn fn);

// The host's zoom to the window (corners in world coordinates) and back to the previous view.
void ZoomElemWindow(const ads_point first, const ads_point second);
void ZoomElemPrevious();

// The x-y extents (z 0) of the elements of the chain with their labels, or of one element.
void GetElemListExtents(const resbuf* elems, ads_point lower, ads_point upper);
void GetElemExtents(const ads_name elem, ads_point lower, ads_point upper);

// Writes the source over the target from the position on, never past the target's end.
void OverlayText(CString& target, const wchar_t* source, int position);

// Adds to the set ss the entities crossing a square of half-side halfSide round each point (corners from
// world to user coordinates); a square with nothing in it adds nothing.
void AddEntitiesAtPoints(const std::vector<NcGePoint3d>& points, double halfSide, ads_name ss);

// A new set in ss with the entities crossing a square of half-side tolerance round each point,
// in order; false at the first point with nothing there, keeping what the earlier points found.
bool SelectAtPoints(const std::vector<NcGePoint3d>& points, double tolerance, ads_name ss);

// The drawing that holds the entity; null when it does not open.
NcDbDatabase* GetEntDatabase(const ads_name ent);
