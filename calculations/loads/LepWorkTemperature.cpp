/*
 * Feeds the largest pole current of the dialog's first element, with the line's material and
 * section, into the heating calculation; the caller's temperature is left untouched on each false
 * return.
 */
#include "calculations/loads/LepWorkTemperature.h"

#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/loads/PolusValues.h"
#include "connections/data/InsertConnectionDialog.h"

bool CalcLepWorkTemperatureByCurrent(CInsertConnectionDialog& dlg, double& temperature) {
  if (dlg.m_aElemIds.isEmpty()) return false;
  ads_name elem = {0, 0};
  if (ncdbGetAdsName(elem, dlg.m_aElemIds[0]) != Nc::eOk) return false;
  const double t = CalcConductorShortTemp(dlg.m_Lep.ConductNat, 20.0, dlg.m_Lep.Q, GetMaxPolusValue(elem), 1800.0);
  if (t == kConductorTempUnset) return false;
  temperature = t;
  return true;
}
