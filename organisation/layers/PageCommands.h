#pragma once
// Drawing sheets made and changed through the sheet dialog: InsertPage places the sheet block or turns
// picked entities into sheets, RedactPage edits sheets for the element editors, ChangePage selects and
// changes nothing.

#include "platform/nrx/NcDbObjectId.h"

// Records the sheets (the ids given, else a placed block or the picked entities, appended to ids); 1 when
// recorded, 0 when the user cancelled or a step failed.
int InsertPageElements(NcDbObjectIdArray& ids);
// Edits the sheets: one in the one-sheet form, several in the group form (the first one's name then goes
// to first); nothing for none.
void RedactPage(const NcDbObjectIdArray& pages, ads_name first);

// Command handlers.
void InsertPage();
void ChangePage();
