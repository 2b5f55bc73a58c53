#pragma once
// The host offers here: nothing public; this is the editor's geometry behind picks and selection modes.
// Our stand-in: entities are reduced to plane segments and arcs (in XY); kinds without such an outline
// use the rectangle of their extents.

#include <vector>

#include "platform/nrx/NcGe.h"

class NcDbEntity;

namespace nced {

struct Vec2 {
  double x = 0, y = 0;
};

// A segment a-b (a point when a == b) or an arc around c from angle a0 counter-clockwise to a1.
struct Piece {
  bool arc = false;
  Vec2 a, b;
  Vec2 c;
  double r = 0, a0 = 0, a1 = 0;
};

// The outline of an entity in world XY, and one point on it.
std::vector<Piece> outlineOf(const NcDbEntity* ent);

double distanceTo(const std::vector<Piece>& outline, Vec2 p);
// Whether any piece meets the segment p-q.
bool crossesSegment(const std::vector<Piece>& outline, Vec2 p, Vec2 q);
// Whether the closed polygon contains the point (even-odd rule).
bool polygonContains(const std::vector<Vec2>& polygon, Vec2 p);

// Selection tests: wholly inside a closed polygon; inside or crossing it; meeting an open fence.
bool insidePolygon(const std::vector<Piece>& outline, const std::vector<Vec2>& polygon);
bool crossingPolygon(const std::vector<Piece>& outline, const std::vector<Vec2>& polygon);
bool meetsFence(const std::vector<Piece>& outline, const std::vector<Vec2>& fence);

// A rectangle's corners from two opposite corners.
std::vector<Vec2> rectangle(Vec2 p, Vec2 q);

}  // namespace nced
