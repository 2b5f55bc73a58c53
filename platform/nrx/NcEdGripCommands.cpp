#include "platform/nrx/NcEdGripCommands.h"

#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"

namespace nced {

namespace {

// The object's own moveGripPointsAt moves the grip: what else follows it (a connection's grip-edit modes,
// a leader's text) is the object's to decide.
void cmdGripEdit() {
  ads_name name;
  ads_point picked;
  int rc = ncedEntSel(L"\nВыберите объект: ", name, picked);
  if (endedByEsc(rc) || rc != RTNORM) return;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, name) != Nc::eOk) return;
  std::vector<NcGePoint3d> grips;
  {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (!ent || ent->getGripPoints(grips) != Nc::eOk || grips.empty()) {
      ncutPrintf(L"\nУ объекта нет ручек.");
      return;
    }
  }
  int grip = 0;
  ncedInitGet(RSG_NONEG, nullptr);
  rc = ncedGetInt(L"\nНомер ручки: ", &grip);
  if (endedByEsc(rc) || rc != RTNORM) return;
  if (grip >= static_cast<int>(grips.size())) {
    ncutPrintf(L"\nУ объекта %d ручек.", static_cast<int>(grips.size()));
    return;
  }
  const NcGePoint3d from = grips[static_cast<std::size_t>(grip)];
  ads_point base = {from.x, from.y, from.z}, to;
  rc = ncedGetPoint(base, L"\nНовое положение ручки: ", to);
  if (endedByEsc(rc) || rc != RTNORM) return;
  NcDbEntityPointer ent(id, NcDb::kForWrite);
  if (!ent) return;
  ent->moveGripPointsAt({grip}, NcGePoint3d(to[0], to[1], to[2]) - from);
}

}  // namespace

void registerGripCommands(NcEdCommandStack* stack) {
  stack->addCommand(NCED_HOST_GROUP, L"GRIPEDIT", L"GRIPEDIT", NcEdCommand::kModal, cmdGripEdit);
}

}  // namespace nced
