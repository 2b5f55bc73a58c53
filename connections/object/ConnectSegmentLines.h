#pragma once
// Where an entity meets a connection as it is drawn: the fragments of kind 0 are not drawn and do not count.

#include <vector>

#include "platform/nrx/NcGe.h"

class NcDbEntity;
class ZT_Connect;

// The points where the test entity meets the first drawn fragment of the connection that it meets, in
// fragment order; empty when it meets none.
void GetConnectSegmentLines(const ZT_Connect* conn, const NcDbEntity* test, std::vector<NcGePoint3d>& points);
