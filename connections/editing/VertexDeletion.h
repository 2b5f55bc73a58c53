#pragma once
// Removing the vertices of connections that the user encloses in windows.

#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class ZT_Connect;
class NcDbPolyline;
class NcDbVertexRun;

// The command: the selected elements and labels, then the window loop.
void DelVertexFromConnection();

// One window after the other until the first corner is cancelled or left empty: removes from each listed
// connection object, lightweight, 2D and 3D polyline its vertices strictly inside the window; other entities
// are passed over. RTNORM when the user ended the input; RTERROR after the alert for an entity that does not
// open for write. The list stays the caller's.
int DelLepVertsInWindow(const resbuf* names);

// The vertices strictly inside the window go with all their vertex data; ends that go take their lead
// points along to the new ends. An object that would keep fewer than two vertices stays as it is. True
// when something was removed.
bool DelConnectVertsInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2);
// A polyline, too, keeps at least two vertices.
bool DelPolylineVertsInWindow(NcDbPolyline* pl, const NcGePoint3d& c1, const NcGePoint3d& c2);
bool DelRunVertsInWindow(NcDbVertexRun* pl, const NcGePoint3d& c1, const NcGePoint3d& c2);
