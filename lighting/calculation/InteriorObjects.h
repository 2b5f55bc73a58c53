#pragma once
// Interior objects: the furniture, equipment and columns of a room that shade control points from
// luminaires. Any entity becomes one with the records "Интерьер" and the height of its top.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Gives an entity the records of an interior object with its top at height metres.
void WriteInteriorRecords(NcDbObjectId entity, double height);

// The command InsertInterior.
void InsertInterior();
// The edit of interior objects: the height of the first of them.
void RedactInterior(const std::vector<NcDbObjectId>& elems, const ads_name unused);
