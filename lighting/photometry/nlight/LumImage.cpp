#include "lighting/photometry/nlight/LumImage.h"

#include "drawingdata/DictionaryAccess.h"
#include "lighting/photometry/nlight/N_Light.h"

bool MakeLumImageObject(const LumImageData& data, ads_name result) {
  auto* light = new N_Light();
  light->SetInsertPoint(data.insertPoint);
  light->SetBeamEnd(data.beamEnd);
  light->SetXAxis(data.xAxis);
  light->SetYAxis(data.yAxis);
  light->SetImageColor(static_cast<std::uint16_t>(data.imageColor));
  light->SetBeamColor(static_cast<std::uint16_t>(data.beamColor));
  light->SetImageSize(data.length, data.width, data.height);
  light->UpdateImageCenter();
  light->SetShowFlag(static_cast<std::uint16_t>(data.showFlag));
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
  light->GetInsertPoint(data.insertPoint);
  light->GetBeamEnd(data.beamEnd);
  light->GetImageCenter(data.imageCenter);
  light->GetXAxis(data.xAxis);
  light->GetYAxis(data.yAxis);
  std::uint16_t imageColor = 0, beamColor = 0, show = 0;
  light->GetImageColor(imageColor);
  light->GetBeamColor(beamColor);
  light->GetShowFlag(show);
  data.imageColor = static_cast<short>(imageColor);
  data.beamColor = static_cast<short>(beamColor);
  data.showFlag = static_cast<short>(show);
  light->GetImageSize(data.length, data.width, data.height);
  data.scale = light->m_dScale;
  std::wstring text;
  light->GetText(text);
  data.text = text.c_str();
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
