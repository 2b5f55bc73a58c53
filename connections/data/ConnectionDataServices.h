#pragma once
// What a connection's data and its group marks ask of the laying editing built after them: the laying
// conditions and heights of a line, the laying text at a point, the edited laying lists applied, the symbol
// flags of a group edit. Installed through SetConnectionDialogServices with the dialog's calls; until then each
// default leaves things as they are.

#include <vector>

#include "connections/data/ConnectionLayingCondition.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class CConnectionsChangeDialog;

// The laying lists of containers 4, 6, 7 and the heights (index 3) of a connection, as read and as edited.
struct LepLayingListEdits {
  std::vector<CString> previous[4], edited[4];
};

struct ConnectionDataServices {
  void (*ReadLepLayingConditions)(NcDbObjectId conn, CConnectionLayingConditionArray& conditions,
                                  std::vector<CString>& heights) = nullptr;
  CString (*GetLepLayingTextAtPoint)(NcDbObjectId conn, const NcGePoint3d& point, int kind) = nullptr;
  void (*EditGroupSymbolFlags)(CConnectionsChangeDialog& dlg) = nullptr;
  void (*ApplyLepLayingLists)(NcDbObjectId conn, const LepLayingListEdits& lists) = nullptr;
};

// The calls in force (defaults where nothing was installed).
const ConnectionDataServices& GetConnectionDataServices();
// The calls that leave things as they are.
ConnectionDataServices DefaultConnectionDataServices();
// What SetConnectionDialogServices and ResetConnectionDialogServices install the data's calls into.
ConnectionDataServices& ConnectionDataServicesInForce();
