/*
 * Adds an empty 3D polyline to the drawing, then appends the given points as vertices and returns
 * its id.
 */
#pragma once
// The laying fixture's document with 3D polylines drawn through given points.

#include <vector>

#include "connections/object/tests/LayingFixture.h"
#include "platform/nrx/NcDbPolylines.h"

class EditingFixture : public LayingFixture {
 protected:
  NcDbObjectId polyline3d(const std::vector<NcGePoint3d>& points) {
    const NcDbObjectId run = add(new NcDb3dPolyline);
    NcDbObjectPointer<NcDb3dPolyline> pl(run, NcDb::kForWrite);
    for (const NcGePoint3d& p : points) {
      NcDbObjectId v;
      auto* vertex = new NcDb3dPolylineVertex(p);
      EXPECT_EQ(pl->appendVertex(v, vertex), Nc::eOk);
      // Appending makes the polyline the vertex's owner, but the vertex stays open until closed
      // here.
      vertex->close();
    }
    return run;
  }
};
