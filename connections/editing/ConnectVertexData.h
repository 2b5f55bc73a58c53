#pragma once
// The vertices of a connection object with their vertex data, as the geometry commands rebuild them: entry i
// holds vertex i, its draw point and the entries of index i of every per-vertex list. Lists shorter than the
// vertices read as the defaults of a new vertex, so a rebuilt object has every list aligned again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcGe.h"

class ZT_Connect;

struct ConnectVertex {
  NcGePoint3d point;
  NcGePoint3d drawPoint;
  std::wstring laying[3];  // containers 4, 6, 7 of the fragment that starts here
  std::wstring rise[3];    // containers 4, 6, 7 of the rise at this vertex
  double height = 0;       // metres
  std::int16_t color = 256;
  std::int16_t kind = 1;   // segment kind: 0 the fragment does not count
  std::wstring linetype;
};

std::vector<ConnectVertex> ReadConnectVertices(const ZT_Connect* conn);
// Replaces the vertices, the stored vertex count and every per-vertex list; the dressing is not touched.
void WriteConnectVertices(ZT_Connect* conn, const std::vector<ConnectVertex>& vertices);

// Strictly between the corners in x and in y, in either order of the corners; z is not looked at.
bool IsInWindow(const NcGePoint3d& p, const NcGePoint3d& c1, const NcGePoint3d& c2);
// Between the two points in x and y (and z when asked), ends included, in either order.
bool IsInBox(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b, bool withZ);
// The point lies on the segment in the XY plane, within the rounding of a computed crossing; the box test
// alone would also take a segment that the point only lies beside (a zigzag's overlapping boxes).
bool LiesOnSegment(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b);
