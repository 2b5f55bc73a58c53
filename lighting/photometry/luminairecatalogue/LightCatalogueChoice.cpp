#include "lighting/photometry/luminairecatalogue/LightCatalogueChoice.h"

#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/luminairecatalogue/LampSelectDialog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"

bool ChooseLightCatalogueRow(CInsertReceiverDialog& dlg) {
  if (dlg.m_sInterfaceCode == kLampCode) {
    CLampSelectDialog lamps(&dlg);
    lamps.m_pReceiver = &dlg;
    if (lamps.DoModal() != IDOK) return false;
    lamps.Owner()->TakeInto(dlg);
    // The lamp table holds kilowatts; the dialog shows its own unit.
    if (IsSet(dlg.Pnom)) dlg.Pnom = CInsertReceiverDialog::ShownPower(dlg.Pnom, dlg.m_nPowerUnit);
    return true;
  }
  CLumSelectDialog lums(&dlg);
  lums.m_pReceiver = &dlg;
  if (lums.DoModal() != IDOK) return false;
  // The four condition texts of the dialog; the rest is written already.
  const CElemCatalogData& chosen = lums.Owner()->m_ElemData;
  dlg.ClimaExecution = chosen.ClimaExecution;
  dlg.ProtRate = chosen.ProtRate;
  dlg.InstPlace = chosen.InstPlace;
  dlg.InstDevice = chosen.InstDevice;
  // The rows give watts; the dialog may show kilowatts.
  if (dlg.m_nPowerUnit == 1 && IsSet(dlg.Pnom)) dlg.Pnom /= 1000.0;
  return true;
}
