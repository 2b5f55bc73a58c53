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

bool ReadLumImageObject(NcDbObjectId lum, LumImageData& data) {
  NcDbObjectPointer<N_Light> light(lum, NcDb::kForRead);
  if (light.openStatus() != Nc::eOk) return false;
  data.insertPoint = light->GetInsertPoint();
  data.beamEnd = light->GetBeamEnd();
  data.imageCenter = light->GetImageCenter();
  data.xAxis = light->GetXAxis();
  data.yAxis = light->GetYAxis();
  data.imageColor = light->GetImageColor();
  data.beamColor = light->GetBeamColor();
  data.showFlag = light->GetShowFlag();
  light->GetImageSize(data.length, data.width, data.height);
  data.scale = light->m_dScale;
  data.text = light->GetText().c_str();
  return true;
}

bool UpdateLumImageObject(NcDbObjectId lum, const LumImageData& data) {
  NcDbObjectPointer<N_Light> light(lum, NcDb::kForWrite);
  if (light.openStatus() != Nc::eOk) return false;
  light->SetInsertPoint(data.insertPoint);
  light->SetBeamEnd(data.beamEnd);
  light->SetImageSize(data.length, data.width, data.height);
  light->UpdateImageCenter();
  return true;
}
