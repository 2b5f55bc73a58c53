#pragma once
// Symbols of elements: a block defined from its symbol drawing the first time it is inserted, inserted by
// the host's insert command with ATTREQ off; a symbol in place of an element's current one; the question
// whether a newly chosen symbol replaces the current one.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Inserts the block (defining it from the file when the drawing lacks it) and gives the new reference in
// result. Interactive: the user places and turns it; otherwise point (world), rotation (degrees) and
// scale are given. Not noMove: the user then moves it. A symbol drawn in metres is inserted at scale 1.
// False when nothing was inserted: an empty path, a missing or unreadable file, a block name the host
// cannot hold (with "="), a failed or cancelled insert.
bool InsertCondImageBlock(const CString& blockName, const CString& path, bool interactive, bool noMove,
                          const double point[3], double rotation, double scale[3], const CString& layer,
                          ads_name result);
// The symbol where the old element stands (its insertion point and rotation, or the centre of its
// extents), scale 1, on the layer; the old element stays.
bool ReplaceCondImageBlock(const ads_name oldElem, const CString& blockName, const CString& path,
                           const CString& layer, ads_name result);
// Whether current takes newSymbol: never for an empty or equal one, at once for an empty current, else
// when the user says yes to "Заменить УГО?".
bool AskReplaceCondImage(const CString& newSymbol, CString& current);
