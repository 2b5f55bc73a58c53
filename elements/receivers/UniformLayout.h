#pragma once
// Uniform layouts of elements (in practice luminaires) over a room or a lighting calculation zone: the
// group placement data the geometry dialog edits, and the element positions row by row inside the outline.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

struct GroupElemPlacementData {
  int m_nTotal = 1;
  int m_nRows = 1;
  int m_nPerRow = 1;
  int m_nLayoutMode = 1;     // 0 any count per row, 1 the same count in every row
  double m_dElemPitch = 0.0;  // metres
  double m_dRowPitch = 0.0;
  double m_dRowEdge = 0.0;
  double m_dElemEdge = 0.0;
  double m_dSpare = 0.0;
  int m_nRowsMode = 0;  // 0 computed, 1 given
};

// The direction angle (radians) of the rows over the element: the "KVE_CONSTRUCTION" 43 (degrees) of its
// zone, the element itself when it is a calculation zone, the first embedded element when it is a room; 0
// without a zone.
double GetLayoutZoneAngle(NcDbObjectId elem);

// The positions of a layout over the element's outline, all lengths in drawing units, appended to points:
// mode 0 the count of each row from the pitch, spread evenly; 1 a fixed pitch centred in the row; 2 a fixed
// pitch from the row's start. False when no element was given.
bool LayOutElemsInRoom(NcDbObjectId elem, int mode, int rows, double rowPitch, double elemPitch, double rowEdge,
                       double elemEdge, double z, std::vector<NcGePoint3d>& points);
