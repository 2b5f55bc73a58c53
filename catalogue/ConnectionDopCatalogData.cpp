/*
 * Sets a line's catalogue values to their starting state, using the unset mark for sizes and
 * currents and a tiny number for most impedances.
 */
#include "catalogue/ConnectionDopCatalogData.h"

#include <initializer_list>

#include "catalogue/ElemSet.h"

void CConnectionDopCatalogData::SetDefault() {
  Count = Count1 = Count2 = 0;
  for (double* real : {&Q, &Q1, &Q2, &IDop, &DopValue, &CoverDmin, &CoverH, &ScreenShortTDop, &ScreenShort1sIDop,
                       &ScreenQ, &ScreenDmin, &ScreenH, &ScreenX, &ArmorH, &ArmorDmin}) {
    *real = kCatalogUnset;
  }
  // These start at 1e-10 instead of the unset mark, so they remain usable as positive numbers.
  for (double* impedance : {&RC20, &RC20_1, &RC20_2, &IzolH, &CoverRC20, &CoverX, &ScreenRC20, &ArmorRC20, &ArmorX,
                            &X50, &LoopX, &LoopZ, &LoopX1, &LoopZ1, &LoopX2, &LoopZ2, &LoopCoverX, &LoopCoverZ,
                            &LoopScreenX, &LoopScreenZ, &LoopArmorX, &LoopArmorZ}) {
    *impedance = 1e-10;
  }
  X = 0.0;
  InternalCoverProp.Empty();
  DopText.Empty();
  ScreenNat.Empty();
  ArmorNat.Empty();
  R_X_TblName.Empty();
}
