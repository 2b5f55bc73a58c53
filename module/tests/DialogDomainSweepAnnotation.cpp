// The swept dialogs of the annotation: lightning-protection zones.
#include "annotation/LightningZoneDialog.h"
#include "module/tests/DialogDomainSweep.h"

std::vector<SweptDialog> SweptAnnotationDialogs() {
  return {
      {IDD_LIGHTNING_ZONE, Make<CLightningProtectZoneDialog>(),
       {{IDC_LPZ_ZONE_HEIGHT, {0.0, 1000.0}, Member(&CLightningProtectZoneDialog::m_dZoneHeight)}}},
  };
}
