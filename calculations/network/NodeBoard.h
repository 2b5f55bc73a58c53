#pragma once
// The distribution device that holds a calculation node: the first board of a chain whose extents, or the
// extents of one of whose labels, contain the whole extents of the node's element.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// false when no board of the chain (entity names) holds the element.
bool FindNodeBoard(const resbuf* boards, const ads_name elem, ads_name board);
// The designation (KVE_DRAW 2) of that board; empty when there is none.
CString NodeBoardDesignation(const resbuf* boards, const ads_name elem);
