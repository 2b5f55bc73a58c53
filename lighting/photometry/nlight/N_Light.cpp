#include "lighting/photometry/nlight/N_Light.h"

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdList.h"

NcRxClass* N_Light::desc() { return NcRxClass::find(L"N_Light"); }
NcRxClass* N_Light::isA() const { return N_Light::desc(); }
NcRxObject* N_Light::pseudoConstructor() { return new N_Light(); }

void N_Light::rxInit() {
  NcDbEntity::desc();
  newNcRxClass(L"N_Light", NcDbEntity::desc()->name(), 31, 1, 0, &N_Light::pseudoConstructor, L"N_LIGHT", L"N_Light");
  ncedSetListFunction(L"N_Light", [](const NcDbEntity* entity) {
    if (const N_Light* light = N_Light::cast(entity)) light->subList();
  });
}

namespace {

NcDb::UnitsValue WorkingUnits() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? db->insunits() : NcDb::kUnitsMillimeters;
}

}  // namespace

N_Light::N_Light() {
  const bool mm = WorkingUnits() == NcDb::kUnitsMillimeters;
  m_length = mm ? 500.0 : 0.5;
  m_width = mm ? 500.0 : 0.5;
  m_height = mm ? 200.0 : 0.2;
  m_beamEnd = NcGePoint3d(0, 0, mm ? -20.0 : -0.02);
}

Nc::ErrorStatus N_Light::SetBeamColor(std::uint16_t color) {
  assertWriteEnabled();
  m_beamColor = color;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetBeamColor(std::uint16_t& color) const {
  assertReadEnabled();
  color = m_beamColor;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetImageColor(std::uint16_t color) {
  assertWriteEnabled();
  m_imageColor = color;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetImageColor(std::uint16_t& color) const {
  assertReadEnabled();
  color = m_imageColor;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetImageShape(std::uint16_t shape) {
  assertWriteEnabled();
  m_shape = shape;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetImageShape(std::uint16_t& shape) const {
  assertReadEnabled();
  shape = m_shape;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetYAxis(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_yAxis = v;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetYAxis(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_yAxis;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetXAxis(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_xAxis = v;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetXAxis(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_xAxis;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetZAxis(const NcGeVector3d& v) {
  assertWriteEnabled();
  m_zAxis = v;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetZAxis(NcGeVector3d& v) const {
  assertReadEnabled();
  v = m_zAxis;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetInsertPoint(const NcGePoint3d& p) {
  assertWriteEnabled();
  m_insert = p;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetInsertPoint(NcGePoint3d& p) const {
  assertReadEnabled();
  p = m_insert;
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::SetImageSize(double length, double width, double height) {
  assertWriteEnabled();
  const NcDb::UnitsValue units = WorkingUnits();
  const bool mm = units == NcDb::kUnitsMillimeters, m = units == NcDb::kUnitsMeters;
  auto take = [mm, m](double value, double& field, double mmDefault) {
    if (value != 0.0)
      field = value;
    else if (mm)
      field = mmDefault;
    else if (m)
      field = mmDefault / 1000.0;
  };
  take(length, m_length, 500.0);
  take(width, m_width, 500.0);
  take(height, m_height, 200.0);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::GetImageSize(double& length, double& width, double& height) const {
  assertReadEnabled();
  length = m_length;
  width = m_width;
  height = m_height;
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::UpdateImageCenter() {
  assertWriteEnabled();
  m_center = m_insert + m_xAxis * (m_length / 2.0);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::GetImageCenter(NcGePoint3d& p) const {
  assertReadEnabled();
  p = m_center;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetBeamEnd(const NcGePoint3d& p) {
  assertWriteEnabled();
  m_beamEnd = p;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetBeamEnd(NcGePoint3d& p) const {
  assertReadEnabled();
  p = m_beamEnd;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetShowFlag(std::uint16_t flag) {
  assertWriteEnabled();
  m_show = flag;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetShowFlag(std::uint16_t& flag) const {
  assertReadEnabled();
  flag = m_show;
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::SetText(const wchar_t* text) {
  assertWriteEnabled();
  m_text = text ? text : L"";
  return Nc::eOk;
}
Nc::ErrorStatus N_Light::GetText(std::wstring& text) const {
  assertReadEnabled();
  text = m_text;
  return Nc::eOk;
}

void N_Light::OnModified(const NcDbObject* dbObj) {
  NcDbObject::modified(dbObj);
  const NcDbObjectId dict = extensionDictionary();
  if (dict.isValid()) m_dictId = dict;
}
