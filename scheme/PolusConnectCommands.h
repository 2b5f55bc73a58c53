#pragma once
// The commands that start pole-by-pole connection work on groups of scheme elements: connections with
// the elements touching them, two picked groups paired, re-keying of every element's back links, removal
// of all links of picked elements, and the empty command "test".

#include "drawingdata/ElemSelection.h"

// The elements that pass the filter among the user's selection (mode 1: a picked label standing for its
// element; mode 0: the elements alone); false when the user selected nothing. The chain is the caller's;
// null when no element passed.
bool PickElemList(const ElemFilterTexts& filter, resbuf*& elems, int mode = 1);

void GraphPolusConnects();
void PolusConnects();
void RestoreConnects();
void DeleteAllPolusConnects();
