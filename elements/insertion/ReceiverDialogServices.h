#pragma once
// What the receiver dialog asks of the load calculation built after it: the choice of a receiver's
// calculation group from the demand-coefficient table, the check of its current group and building profile
// against that table, and the editor of the drawing's receiver-group pairs. The load calculation installs
// them at start-up; while a service is null its button opens nothing.

#include "platform/mfc/String.h"

class CWnd;

// The receiver's calculation group as the choice takes it in and hands it back.
struct ReceiverCalcGroup {
  CString strKindName, strClassName;  // in: narrow the rows (empty in a check)
  CString strNormDoc, strRGroup, strRSubgroup;
  CString strBuildGroup, strBuildSubgroup, strBuildProfil, strConstruct;
  double dKi = 1.0;    // out: the row's Ki (1.0 when it gives none)
  double dCos = -1.0;  // out: the row's cos φ (-1.0 when it gives none)
};

struct ReceiverDialogServices {
  // The choice; true with the chosen row in the group when the user accepted, false and the group unchanged
  // otherwise.
  bool (*SelectCalcGroup)(CWnd* parent, ReceiverCalcGroup& group) = nullptr;
  // The check: the rows shown against the group, nothing taken back.
  void (*CheckCalcGroup)(CWnd* parent, const ReceiverCalcGroup& group) = nullptr;
  // The editor of the receiver-group pairs of the working drawing.
  void (*ManageSharingGroups)() = nullptr;
};
extern ReceiverDialogServices g_ReceiverDialogServices;
