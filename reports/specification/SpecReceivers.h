#pragma once
// The designed receivers of a specification run: luminaires with a row per lamp type, and the other receivers.

#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecListedElems.h"

ElemFilterTexts SpecReceiverFilter();
void CollectListedReceivers(const ListedElems& elems, SpecCollection& c);
