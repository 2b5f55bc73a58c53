/*
 * Gives a supply port its initial phase and neutral poles, derived from its network mode.
 * NewElemSupply reads the mode from the drawing first; SetNewElemPoles adjusts the result for an
 * element's port.
 */
#include "elements/insertion/NewElemSupply.h"

#include "drawingdata/RecordValues.h"

namespace {

using F = ElemSupply::Flag;

void SetPhases(ElemSupply& s, bool l2, bool l3) {
  s.Set(F::kPhasesPresent, true);
  s.Set(F::kL1, true);
  s.PolusA = 1;
  s.Set(F::kL2, l2);
  s.PolusB = l2 ? 1 : 0;
  s.Set(F::kL3, l3);
  s.PolusC = l3 ? 1 : 0;
}

// Only NetMode is consulted: 21 yields L1 and L2, 22 yields L1 alone.
void SetModePhases(ElemSupply& s) {
  switch (s.NetMode) {
    case 0:
    case 1: SetPhases(s, true, true); break;
    case 11:
    case 13:
    case 21:
    case 23: SetPhases(s, true, false); break;
    case 12:
    case 22: SetPhases(s, false, false); break;
    default: SetPhases(s, true, true); break;  // an unknown mode is taken as three-phase
  }
}

}  // namespace

void SetNewPortPoles(ElemSupply& s) {
  SetModePhases(s);
  s.Set(F::kVirtualPEN, false);
  s.Set(F::kVirtualN, true);
  s.Set(F::kVirtualPE, true);
  s.Set(F::kPolePEN, false);
  s.PolusP = 0;
  s.Set(F::kPoleN, true);
  s.PolusN = 1;
  s.Set(F::kPolePE, true);
  s.PolusG = 1;
}

// The order matters: SetNewPortPoles switches N on, and the modes without a neutral then switch it
// off again, PE staying.
void SetNewElemPoles(ElemSupply& s) {
  SetNewPortPoles(s);
  if (!IsNoNeutralMode(s.NetMode)) return;
  s.Set(F::kVirtualN, false);
  s.Set(F::kPoleN, false);
  s.PolusN = 0;
}

ElemSupply NewElemSupply() {
  ElemSupply s;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 40, s.UnomSource);
  GetRealFromRootDic(L"KV_SCHEME_PREF", 41, s.UnomPhase);
  GetRealFromRootDic(L"KV_SCHEME_PREF", 42, s.Unom1);
  GetIntFromRootDic(L"KV_SCHEME_PREF", 171, s.NetMode);
  // Must follow the reading of NetMode, which selects the phases.
  SetNewPortPoles(s);
  return s;
}
