#include "module/LoadsWiring.h"

#include "calculations/loads/LepLength.h"
#include "connections/data/ConnectionDialogServices.h"

void WireLoadCalculations() {
  ConnectionDialogServices lengths;
  lengths.MeasureLepLength = [](NcDbObjectId conn, double added, double reserve) {
    ads_name name = {0, 0};
    ncdbGetAdsName(name, conn);
    return GetLepGeomLength(name, 0, L"", true, added, reserve);
  };
  SetConnectionDialogServices(lengths);
}
