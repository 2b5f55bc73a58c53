#pragma once
// The OK of an insert dialog that edits placed elements: each element matched against the catalogue, one
// question when some do not match, then each element written (or the dialog's data saved as the defaults).

#include <cstddef>
#include <functional>

#include "elements/insertion/ElemInsertDialog.h"

// What differs between the dialogs that edit a group of placed elements.
struct ElemGroupWrite {
  // Matches the element (with the object picked for it) against the catalogue, the dialog's catalogue
  // properties taken from the row found; several when more than one element is edited.
  std::function<bool(NcDbObjectId elem, NcDbObjectId picked, bool several)> match;
  // The dialog's data into a settings record, and back from it.
  std::function<void(NcDbObjectId record)> store;
  std::function<void(NcDbObjectId record)> load;
  // The dialog's own OK, which ends it.
  std::function<void()> accept;
  // The element's designation on the command line; without it, its KVE_DRAW code 2.
  std::function<CString(NcDbObjectId elem)> designation;
  // Writes one element (its place in the group, the object picked for it) and refreshes its marking.
  std::function<void(std::size_t place, NcDbObjectId elem, NcDbObjectId picked)> write;
};

// info is the settings record the defaults are saved into, saved the one that holds the dialog's data while
// the catalogue is searched. False keeps the dialog open: the user cancelled at the question, or the data is
// incomplete.
bool WriteElemGroup(CElemInsertDialog& dlg, NcDbObjectId info, NcDbObjectId saved, int complete,
                    const ElemGroupWrite& steps);
