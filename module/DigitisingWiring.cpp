// Digitising on charts built of elements: the frame and curve commands, the nomogram commands, their
// dialogs, the editors of their elements and the label lines of nomogram lines.
#include "calculations/protection/charts/ChartFrameCommands.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "calculations/protection/charts/CommutCurveCommands.h"
#include "calculations/protection/nomograms/NomogramCalc.h"
#include "calculations/protection/nomograms/NomogramDigitising.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "marking/ElemRecList.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireDigitising() {
  AddChartFrameResources(ShellResourceModule());
  SetCommandHandler(L"InsertCommutCurveStartPoint", InsertCommutCurveStartPoint);
  SetCommandHandler(L"InsertCommutCurveXPoint", InsertCommutCurveXPoint);
  SetCommandHandler(L"InsertCommutCurveYPoint", InsertCommutCurveYPoint);
  SetCommandHandler(L"InsertCommutCurveNet", InsertCommutCurveNet);
  SetCommandHandler(L"DelCommutCurveNet", DelCommutCurveNet);
  SetCommandHandler(L"AddCommutCurve", AddCommutCurve);
  g_ElemEditors.redactCommutCurveStartPoint = RedactCommutCurveStartPoint;
  g_ElemEditors.redactCommutCurveXAxis = RedactCommutCurveXAxis;
  g_ElemEditors.redactCommutCurveYAxis = RedactCommutCurveYAxis;
  g_ElemEditors.redactCommutCurve = RedactCommutCurve;
  AddNomogramResources(ShellResourceModule());
  SetCommandHandler(L"InsertNomorgammLine", InsertNomorgammLine);
  SetCommandHandler(L"SaveNomogrammDataInBase", SaveNomogrammDataInBase);
  SetCommandHandler(L"DrawNomogrammLine", DrawNomogrammLine);
  SetCommandHandler(L"NomogramCalc", NomogramCalc);
  g_ElemEditors.redactNomogrammLine = RedactNomogramLine;
  g_RecListBuilders.nomogramLine = MakeNomogramLineRecList;
}
