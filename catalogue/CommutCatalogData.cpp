/*
 * Resets switching-device data through a list of member pointers; a new double must join it, or it
 * starts uninitialised.
 */
#include "catalogue/CommutCatalogData.h"

#include <initializer_list>

#include "catalogue/ElemSet.h"

void CCommutCommonDopCatalogData::SetDefaults() {
  for (double* real : {&Ith, &Ithe, &DopValue1, &DopValue2, &DopValue3, &DopValue4, &IpksVal, &IcnVal, &IcuVal,
                       &IcsVal, &Icw, &Imc, &Inc, &IDc, &Im, &IDm, &DopValue5, &DopValue6}) {
    *real = kCatalogUnset;
  }
  CoilUnom.Empty();
  SwitchMechanismDriveCnt = 1;
  IogrTablName.Empty();
}
