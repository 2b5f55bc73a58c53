// The laying calls a connection's data makes, with their defaults that leave things as they are.
#include "connections/data/ConnectionDataServices.h"

namespace {

void NoLayingConditions(NcDbObjectId, CConnectionLayingConditionArray&, std::vector<CString>&) {}
CString NoLayingTextAtPoint(NcDbObjectId, const NcGePoint3d&, int) { return CString(); }
void NoGroupSymbolFlags(CConnectionsChangeDialog&) {}
void NoLayingLists(NcDbObjectId, const LepLayingListEdits&) {}

}  // namespace

ConnectionDataServices DefaultConnectionDataServices() {
  return {NoLayingConditions, NoLayingTextAtPoint, NoGroupSymbolFlags, NoLayingLists};
}

ConnectionDataServices& ConnectionDataServicesInForce() {
  static ConnectionDataServices inForce = DefaultConnectionDataServices();
  return inForce;
}

const ConnectionDataServices& GetConnectionDataServices() { return ConnectionDataServicesInForce(); }
