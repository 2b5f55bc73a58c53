#pragma once
// The room commands: InsertRoom, the room editor of the element editing, the traced contour input (also
// used by the calculation zones), the pick of a text's contents, the height of an attribute definition of
// a block, and the label lines of a room.

#include <vector>

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Command InsertRoom.
void InsertRoom();
// Edits the rooms of the list with the data of source.
void RedactRoom(const std::vector<NcDbObjectId>& list, const ads_name source);

// Asks for the points of a contour, drawing a temporary line (colour 4) after each, until Enter or Esc; then
// a closed lightweight polyline through them at the elevation. 1 when it was added; an outline of fewer
// than three points makes none.
int InputRoomContour(double elevation);
// The outlines of new elements by the mode: 0 a rectangle of two corners ("_RECTANG"), 1 an outline drawn
// point by point after the outline message, 2 the 2D polylines of a selection, each made closed (after the
// question on objects that are elements already, whose records clear removes). The ids of the outlines;
// false when none came.
struct OutlineTexts {
  const wchar_t* outline;       // before the outline is drawn
  const wchar_t* notPolylines;  // when selected objects are skipped
};
bool CollectOutlineElems(int mode, const OutlineTexts& texts, void (*clear)(NcDbObjectId), NcDbObjectIdArray& ids);
// The contents of a text or multiline text the user picks; empty when the user gives up.
CString PickTextString(const wchar_t* prompt);
// The height of the first attribute definition with the tag in the block definition of the working
// drawing, else in the block's drawing file of the Elements folder; false when there is none.
bool FindBlockAttDefHeight(const CString& blockName, const CString& tag, double& height);

// The label lines of a room: the common lines without the number (the number block shows it), the purpose
// as the room's name in quotes.
RecTextNode* MakeRoomRecList(NcDbObjectId data, NcDbObjectId format);
