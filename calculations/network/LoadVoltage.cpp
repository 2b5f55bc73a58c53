#include "calculations/network/LoadVoltage.h"

#include <cmath>

#include "drawingdata/ElemSideData.h"
#include "drawingdata/UnsetValue.h"

LoadNominal GetLoadNominal(const ads_name load) {
  LoadNominal n;
  GetRealFromCurNetRec(load, 41, n.line);
  GetRealFromCurNetRec(load, 42, n.phase);
  GetIntFromCurNetRec(load, 60, n.netMode);
  if (n.netMode == 0 && IsUnset(n.phase)) n.phase = n.line / std::sqrt(3.0);
  if (n.netMode == 11 || n.netMode == 21) n.phase /= 2;
  return n;
}
