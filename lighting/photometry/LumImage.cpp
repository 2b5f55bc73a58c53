#include "lighting/photometry/LumImage.h"

#include "drawingdata/DictionaryAccess.h"
#include "lighting/photometry/N_Light.h"

bool MakeLumImageObject(const LumImageData& data, ads_name result) {
  auto* light = new N_Light();
  light->SetInsertPoint(data.insertPoint);
  light->SetBeamEnd(data.beamEnd);
  light->SetXAxis(data.xAxis);
  light->SetYAxis(data.yAxis);
  light->SetImageColor(data.imageColor);
  light->SetBeamColor(data.beamColor);
  light->SetImageSize(data.length, data.width, data.height);
  light->UpdateImageCenter();
  light->SetShowFlag(data.showFlag);
  light->SetText(data.text);
  light->m_dScale = data.scale;
  if (!AppendToModelSpace(light)) {
    delete light;  // never made resident
    return false;
  }
  const NcDbObjectId id = light->objectId();
  light->close();
  ads_name made;
  if (ncdbGetAdsName(made, id) != Nc::eOk) return false;
  result[0] = made[0];
  result[1] = made[1];
  return true;
}

bool GetLumImagePoints(NcDbObjectId lum, NcGePoint3d points[3]) {
  NcDbObjectPointer<N_Light> light(lum, NcDb::kForRead);
  if (light.openStatus() != Nc::eOk) return false;
  points[0] = light->GetInsertPoint();
  points[1] = light->GetBeamEnd();
  points[2] = light->GetImageCenter();
  return true;
}
