#pragma once
// The host offers here: -LAYER, the command-line form of the layer settings, and the lookup of layers the
// commands name.
// Our stand-in: -LAYER with Set (the current layer), ON, OFF, Freeze, Thaw, LOck, Unlock and Color (1 to
// 255), each on named layers (comma-separated; Set takes one), asked again until Enter. The current layer is
// never frozen. As every command, one run is one undo step.

#include <string>

#include "platform/nrx/NcDbObjectId.h"

class NcDbDatabase;
class NcEdCommandStack;

namespace nced {

void registerLayerCommands(NcEdCommandStack* stack);

// The layers of the database named in names (comma-separated), in the order named; each name not found is
// said on the command line and left out.
NcDbObjectIdArray namedLayers(NcDbDatabase* db, const std::wstring& names);
// Every layer of the database, in the order of its layer table.
NcDbObjectIdArray allLayers(NcDbDatabase* db);

}  // namespace nced
