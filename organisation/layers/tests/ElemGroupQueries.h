#pragma once
// The layer subsystem's element-group queries put in the insertion services over a fixture's stand-ins, as
// the module's start-up puts them: for the tests of the folders below it that ask them there.

#include "elements/insertion/InsertionServices.h"
#include "organisation/layers/LayerGroups.h"

inline void InstallElemGroupQueries() {
  InsertionServices s;
  s.GetElemGroupNames = GetElemGroupNames;
  s.GetElemGroupName = [](NcDbObjectId elem) { return GetElemGroupName(elem); };
  s.GetElemGroupLayerName = GetElemGroupLayerName;
  s.CheckCurLayerGroupShown = CheckCurLayerGroupShown;
  SetInsertionServices(s);
}
