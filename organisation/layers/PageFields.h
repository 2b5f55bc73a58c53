#pragma once
// A drawing sheet: a block reference of a sheet frame carrying element records ("KVE_WHAT" 2 and 4 "Лист")
// whose title-block texts are attributes, several of them mirrored into "KVE_DRAW", and whose plot set-up is
// "KVE_PLOT_PROPERTY". The table of title-block fields in reading order, and the sheet label lines.

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/nrx/NcDbObjectId.h"

// One title-block field: its attribute tag (null for the document code), its "KVE_DRAW" mirror (0: none),
// the edit and the change check box of the sheet dialog.
struct PageField {
  const wchar_t* tag;
  int mirror;
  int edit;
  int check;
};
inline constexpr int kPageFieldCount = 50;
// Reading order: document code, running number, local number, designation, object, organisation, kind of
// construction, title, stage, sheets, format, scale, positions 1-6, names 1-6, dates 1-6, then the four
// change rows by column (numbers, parts, sheets, document numbers, dates).
extern const PageField kPageFields[kPageFieldCount];
// Indexes of the fields the sheet code uses by name.
enum PageFieldIndex { kPageDocCode = 0, kPageRunningNumber = 1, kPageLocalNumber = 2 };

// The label lines of a sheet: the ten mirrored texts whose attribute the frame lacks (text blocks 1-10);
// null when none. The second argument is not used.
RecTextNode* MakePageRecList(NcDbObjectId page, NcDbObjectId format);
