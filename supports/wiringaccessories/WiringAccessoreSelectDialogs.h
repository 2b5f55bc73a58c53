#pragma once
// The catalogue choice of wiring accessories (template 196): one dialog per kind over the class's catalogue
// table, on the frame of the cable-support selection. Each lists the rows by its query rule, preselects the
// last row equal to the insert dialog's data under the fresh group states of wiring accessories, hands the
// chosen row's fields to the insert dialog on OK and maintains the catalogue with its three record buttons.

#include "supports/cablesupports/CabelSupportSelectDialogs.h"

class CInsertWiringAccessoreDialog;

class CWiringAccessoreSelectOwner : public CSupportSelectOwner {
 public:
  explicit CWiringAccessoreSelectOwner(CInsertWiringAccessoreDialog& dlg);
  bool IsPreselected(const CElemSet& row) override;
  void RefillCatalogLists() override;
  CInsertWiringAccessoreDialog& m_Wiring;
};

#define KV_WIRING_SELECT_DIALOG(name)                        \
  class name : public CCabelSupportSelectDialog {            \
   public:                                                   \
    explicit name(CWiringAccessoreSelectOwner& owner);       \
  };
KV_WIRING_SELECT_DIALOG(CCoverSplitBoxSelectDialog)
KV_WIRING_SELECT_DIALOG(CAssemblyBoxSelectDialog)
KV_WIRING_SELECT_DIALOG(CEquipmentCoverSelectDialog)
KV_WIRING_SELECT_DIALOG(CWiringAccessoreSelectDialog)
#undef KV_WIRING_SELECT_DIALOG

// "БАЗА" of the insert dialog: the selection dialog of its kind; true after a choice.
bool RunWiringAccessoreSelection(CInsertWiringAccessoreDialog& dlg);
