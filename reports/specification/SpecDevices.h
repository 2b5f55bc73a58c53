#pragma once
// The designed distribution and control devices of a specification run, each with its own count,
// designation and extents.

#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecListedElems.h"

class CDeferredRows;

ElemFilterTexts SpecDeviceFilter();
// The designed devices of the list appended; their holders deferred to the merge when deferred is given.
void CollectListedDevices(const ListedElems& elems, SpecDevList& devices, CDeferredRows* deferred);
