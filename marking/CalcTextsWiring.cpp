#include "elements/insertion/CalcTextServices.h"
#include "marking/CalcTexts.h"

void InstallCalcTexts() {
  g_CalcTextServices.shortCircuit = GetShortCircuitText;
  g_CalcTextServices.power = GetPowerText;
  g_CalcTextServices.current = GetCurrentText;
  g_CalcTextServices.voltageDeviation = GetVoltageDeviationText;
  g_CalcTextServices.elemLoss = GetElemCalcText;
  g_CalcTextServices.sourceLoss = GetSourceLossText;
}
