#pragma once
// Whether an element lies inside another (a board, a frame): by extents (X and Y only, edges inside) against
// the container and optionally its labels, or, for an element embedded in a host element (a record of the
// host's extension dictionary), by belonging to that host.
// An element's labels are those its KVE_LABEL records name (drawingdata/LabelLinks.h).

#include "drawingdata/LabelLinks.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// mode 0: the centre of the element's extents lies inside; 1: its whole extents do; any other: never (an
// embedded element still belongs to its host). found receives the entity that passed (the container or
// one of its labels).
bool FindElemContainer(const ads_name elem, const ads_name container, int mode, bool withLabels, ads_name found);
bool IsElemInsideEnt(const ads_name elem, const ads_name container, int mode, bool withLabels);
// The candidates (an entity-name chain) that contain the element (mode 1, with labels), in their order;
// null when none does.
resbuf* GetElemContainerList(const ads_name elem, const resbuf* candidates);
