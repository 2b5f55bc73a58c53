// The protective-device calculation in the module: the command CommutCalc and its dialog, the trip-time
// service the line and supply calculations ask, and the selectivity chart's class, command, element edit
// and dialogs.
#include "calculations/protection/charts/ChartRefresh.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/protection/charts/SelectivityChartCommands.h"
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CommutCalcCommand.h"
#include "calculations/protection/tcc/TripTime.h"
#include "elements/commut/CommutTripTimeHook.h"
#include "elements/commut/InsertCommutDialog.h"
#include "scheme/ElemEditDispatch.h"
#include "scheme/ElemEditServices.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireProtection() {
  g_pfnGetCommutTripTime = GetCommutTripTime;
  g_ModuleClasses[3] = {&ZT_SelectivityGraph::rxInit, &ZT_SelectivityGraph::desc};
  AddSelectivityChartResources(ShellResourceModule());
  SetCommandHandler(L"InsertGraphNet", InsertGraphNet);
  AddCommutCalcResources(ShellResourceModule());
  SetCommandHandler(L"CommutCalc", CommutCalc);
  g_ElemEditors.getSelectedCommuts = GetSelectedCommuts;
  g_ElemEditServices.replaceChartElem = ReplaceChartElem;
  CommutDialogServices charts;
  charts.RefreshCharts = RefreshCharts;
  SetCommutDialogServices(charts);
}
