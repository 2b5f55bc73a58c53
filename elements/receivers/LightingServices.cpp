#include "elements/receivers/LightingServices.h"

namespace {

LightingServices Defaults() {
  LightingServices s;
  s.MakeLumImageObject = [](const LumImageData&, ads_name) { return false; };
  s.ReadLumImageObject = [](NcDbObjectId, LumImageData&) { return false; };
  s.UpdateLumImageObject = [](NcDbObjectId, const LumImageData&) { return false; };
  s.GetCurveAreaAndLength = [](NcDbObjectId, double& area, double& length) {
    area = length = 0.0;
    return false;
  };
  s.GetPlineVertList = [](NcDbObjectId, double) { return std::vector<NcGePoint3d>(); };
  s.GetVertListXRangeAtY = [](const std::vector<NcGePoint3d>&, double, double&, double&) {};
  s.CalcLumGrid = [](const std::vector<NcGePoint3d>&, int, int, int, int&, int&, double&, double&, double&,
                     double&) { return false; };
  s.InsertCalcZone = [](NcDbObjectId) { return false; };
  s.RedactCalcZone = [](const NcDbObjectIdArray&, bool) {};
  s.GetCurvesFromLdtFile = [](CString, LumDataStruct&, bool) { return -1; };
  s.GetCurvesFromIesFile = [](CString, LumDataStruct&, bool) { return -1; };
  s.ReadLumRecord = [](const CLumSet&, LumDataStruct&, bool) { return 0; };
  s.ChooseLightCatalogueRow = [](CInsertReceiverDialog&) { return false; };
  return s;
}

LightingServices& Current() {
  static LightingServices s = Defaults();
  return s;
}

template <class T>
void Take(T& target, T source) {
  if (source) target = source;
}

}  // namespace

const LightingServices& GetLightingServices() { return Current(); }

LightingServices SetLightingServices(const LightingServices& services) {
  LightingServices before = Current();
  LightingServices& c = Current();
  Take(c.MakeLumImageObject, services.MakeLumImageObject);
  Take(c.ReadLumImageObject, services.ReadLumImageObject);
  Take(c.UpdateLumImageObject, services.UpdateLumImageObject);
  Take(c.GetCurveAreaAndLength, services.GetCurveAreaAndLength);
  Take(c.GetPlineVertList, services.GetPlineVertList);
  Take(c.GetVertListXRangeAtY, services.GetVertListXRangeAtY);
  Take(c.CalcLumGrid, services.CalcLumGrid);
  Take(c.InsertCalcZone, services.InsertCalcZone);
  Take(c.RedactCalcZone, services.RedactCalcZone);
  Take(c.GetCurvesFromLdtFile, services.GetCurvesFromLdtFile);
  Take(c.GetCurvesFromIesFile, services.GetCurvesFromIesFile);
  Take(c.ReadLumRecord, services.ReadLumRecord);
  Take(c.ChooseLightCatalogueRow, services.ChooseLightCatalogueRow);
  return before;
}

void ResetLightingServices() { Current() = Defaults(); }
