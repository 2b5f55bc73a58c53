#pragma once
// Connection elements drawn as plain lines or polylines turned into connection objects that carry their
// lead and end settings, and back into lightweight polylines; the command ConvertToLepObject.

#include "platform/mfc/Array.h"
#include "platform/nrx/NcDbObjectId.h"

// The connection's laying texts of a kind (4 individual, 6 group, 7 placement); the connection-data
// subsystem installs the reader at start-up; without one there are none. Returns the previous reader.
using LepLayingTextFn = void (*)(CStringArray& texts, const ads_name conn, int kind);
LepLayingTextFn SetLepLayingTextFn(LepLayingTextFn fn);

// The element's line, lightweight polyline or connection object becomes (or stays) a connection object;
// source gives the supply of input 1, the laying texts and the lead sizes 44 and 45 of KVE_DRAW, elem the
// geometry and the other KVE_DRAW settings. False when the entity cannot be opened, is of another kind or
// has fewer than two points (nothing changes then). On success elem names the new object.
bool ConvertElemToConnect(const ads_name source, ads_name elem);
// The element's entity becomes (or stays) a lightweight polyline through its points; an entity without
// points the user redraws with the host's PLINE. False when the element cannot be opened or nothing was
// drawn (nothing changes then). On success elem names the polyline.
bool ConvertElemToPolyline(const ads_name source, ads_name elem);

// The command ConvertToLepObject: the picked connections become connection objects.
void ConvertToLepObject();
