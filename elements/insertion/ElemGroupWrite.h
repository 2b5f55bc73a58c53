#pragma once
// The OK of an insert dialog: the question before a group edit with nothing marked; for placed elements each
// matched against the catalogue, one question when some do not match, then each written (or the dialog's data
// saved as the defaults); for a new element the dialog's own OK or the defaults saved.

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

// The settings record of a dialog's defaults (info, the root dictionary's entry of the name) and, in its
// extension dictionary, "KV_SAVEDELEM" (saved); null ids where missing.
void FindElemSettings(const wchar_t* name, NcDbObjectId& info, NcDbObjectId& saved);

// info is the settings record the defaults are saved into, saved the one that holds the dialog's data while
// the catalogue is searched. False keeps the dialog open: the user cancelled at the question, or the data is
// incomplete.
bool WriteElemGroup(CElemInsertDialog& dlg, NcDbObjectId info, NcDbObjectId saved, int complete,
                    const ElemGroupWrite& steps);

// The question before a group edit with no group change marked ("Проверьте, назначены ли признаки группового
// редактирования"): true when the user answers yes, to go on all the same.
bool ConfirmGroupEdit();

// The OK's first step: the dialog's data read and, where several elements are edited with no group change
// marked, the user's word to go on. False keeps the dialog open with "save as default" dropped.
bool ReadElemOk(CElemInsertDialog& dlg, const std::function<bool()>& hasGroupChanges);

// A new element's complete data: the dialog's own OK; with "save as default" only the data stored into the
// settings record info (when there is one) and the dialog ended as cancelled, nothing placed.
void AcceptNewElem(CElemInsertDialog& dlg, NcDbObjectId info, const ElemGroupWrite& steps);

// The OK after the data is read and checked (complete when nothing is missing), with the settings record of
// the name: placed elements written as a group; a new element matched against the catalogue (the conflict
// said when no row fits) and, complete, accepted or saved as the defaults. "Save as default" is dropped
// when the dialog stays open.
void FinishElemOk(CElemInsertDialog& dlg, const wchar_t* settings, int complete, const ElemGroupWrite& steps);
