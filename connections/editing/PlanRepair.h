#pragma once
// Two checking and repair commands for plan geometry: everything selected into the plane z = 0 (the fragment
// heights of connection objects untouched), and coincident vertices of connection objects pushed apart.

#include "platform/nrx/NcDbObjectId.h"

class NcDbEntity;
class ZT_Connect;

// How far a vertex that coincides with another is pushed along its fragment, in drawing units (never more
// than half the fragment).
constexpr double kSameVertexShift = 1.0;

void SetZeroH();
void ControlIsSameVert();

// z = 0 by the entity's kind: a connection object's vertices, draw points and lead points; a block
// reference's insertion point; a lightweight or 2D polyline's elevation; a line's ends; a circle's centre.
// A 3D polyline and other kinds stay.
void FlattenEntity(NcDbEntity* ent);
// Pushes vertex j of the object away from vertex i when the two coincide; true when it moved.
bool SeparateSameVertex(ZT_Connect* conn, std::size_t i, std::size_t j);
