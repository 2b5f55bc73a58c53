#pragma once
// Inside the stand-in: the type name an entity's list gives at group 0, without its other groups.

#include <string>

#include "platform/nrx/NcDbObjectId.h"

namespace nrx {

// The DXF name of the object's class, or the name it was read under when its class is unknown; false when
// there is no such object.
bool entityTypeName(NcDbObjectId id, std::wstring& type);

}  // namespace nrx
