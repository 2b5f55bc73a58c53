// The connection editing: the laying readers behind the connection data and its label texts, and the
// geometry commands on connections; the line ends and the line groups.

#include "connections/editing/BreakConnection.h"
#include "connections/editing/Detour.h"
#include "connections/editing/FeelersRedact.h"
#include "connections/editing/FragmentLaying.h"
#include "connections/editing/FragmentPropertyDialog.h"
#include "connections/editing/FragmentVisibility.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/editing/LayingConditions.h"
#include "connections/editing/LayingDialogs.h"
#include "connections/editing/LepEndPoints.h"
#include "connections/editing/LepGroupCommands.h"
#include "connections/editing/PlanRepair.h"
#include "connections/editing/SplitFragments.h"
#include "connections/editing/VertexMoving.h"
#include "connections/editing/VertexDeletion.h"
#include "connections/editing/VertexInsertion.h"
#include "scheme/LinkGeometry.h"
#include "scheme/SchemeEditServices.h"
#include "shell/ModuleServices.h"

void WireConnectionEditing() {
  InstallLayingReaders();
  InstallGraphicDialogs();
  InstallLayingListWriter();
  InstallLayingDialogs();
  InstallFragmentPropertyDialog();
  SetCommandHandler(L"BreakConnection", BreakConnection);
  SetCommandHandler(L"AddVertexToConnection", AddVertexToConnection);
  SetCommandHandler(L"Add2VertexToConnection", Add2VertexToConnection);
  SetCommandHandler(L"DelVertexFromConnection", DelVertexFromConnection);
  SetCommandHandler(L"SetZeroH", SetZeroH);
  SetCommandHandler(L"ControlIsSameVert", ControlIsSameVert);
  SetCommandHandler(L"MoveVertex", MoveVertex);
  SetCommandHandler(L"RoundBarrier", RoundBarrier);
  SetCommandHandler(L"RoundBarrierByAvtom", RoundBarrierByAvtom);
  SetCommandHandler(L"RedactLepFeelers", RedactLepFeelers);
  SetCommandHandler(L"SetLepFragmConteiner", SetLepFragmConteiner);
  SetCommandHandler(L"SetLepFragmVisible", SetLepFragmVisible);
  SetCommandHandler(L"SetLepFragmUnVisible", SetLepFragmUnVisible);
  SetCommandHandler(L"SetElemFragmLinetype", SetElemFragmLinetype);
  SetCommandHandler(L"SplitLepFragments", SplitLepFragments);
  SetCommandHandler(L"ReductLepFragmProperty", ReductLepFragmProperty);
  g_SchemeEditServices.getEntStartPoint = [](const ads_name ent, NcGePoint3d& point) {
    GetEntStartPoint(point, ent);
    return !IsUnsetStartPoint(point);
  };
  SetConnectContactPointsFn(GetConnectContactPoints);
  InstallLepGroupCommands();
}
