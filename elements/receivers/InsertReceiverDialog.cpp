#include "elements/receivers/InsertReceiverDialog.h"

#include <cmath>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/LuminaireAxes.h"
#include "elements/receivers/ReceiverCurrents.h"
#include "shell/DialogNumbers.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kCondition = L"KVE_CONDITION";
const wchar_t* const kElectrical = L"KVE_ELECTRICAL_CHAR";
const wchar_t* const kMechanical = L"KVE_MECHANICAL_CHAR";
const wchar_t* const kCalc = L"KVE_CALC_ELECTRICAL_CHAR";
const wchar_t* const kLight = L"KVE_LIGHT_CHAR";
const wchar_t* const kLamp = L"KVE_LTU_LAMPDATA";

using D = CInsertReceiverDialog;

// The KVE_CONDITION codes of the receiver, each with its member (one of the three is set).
struct CondCode {
  int code;
  CString D::*text;
  double D::*real;
  int D::*number;
};
const CondCode kCondCodes[] = {
    {2, &D::m_sNormDoc, nullptr, nullptr},        {4, &D::m_sCalcGroup, nullptr, nullptr},
    {9, &D::m_sCalcSubgroup, nullptr, nullptr},   {50, nullptr, &D::m_dKi, nullptr},
    {52, nullptr, &D::m_dKsInstalled, nullptr},   {51, nullptr, &D::m_dKsDistrib, nullptr},
    {305, &D::m_sCalcCategory, nullptr, nullptr}, {43, nullptr, &D::m_dDeviationEmergency, nullptr},
    {44, nullptr, &D::m_dDeviationStart, nullptr}, {45, nullptr, &D::m_dDeviationNormal, nullptr},
    {141, nullptr, &D::m_dKsGroup, nullptr},      {142, nullptr, &D::m_dKsInput, nullptr},
    {143, nullptr, &D::m_dKsSubstation, nullptr}, {61, nullptr, nullptr, &D::m_nPowerUnit},
    {63, nullptr, nullptr, &D::m_nReserve},       {64, nullptr, nullptr, &D::m_nUseEfficiency},
    {69, nullptr, nullptr, &D::m_nCalcGroupLoad}, {72, nullptr, nullptr, &D::m_nStartMode},
    {75, nullptr, nullptr, &D::m_nGeneratorMode}, {170, nullptr, nullptr, &D::m_nPowerAccounting},
    {171, nullptr, nullptr, &D::m_nDutyAccounting}, {172, nullptr, nullptr, &D::m_nKsApplies},
};
constexpr struct {
  int code;
  double D::*value;
} kMechanicalCodes[] = {{40, &D::m_dNnt}, {41, &D::m_dNst}, {42, &D::m_dCmp}, {43, &D::m_dStartTime}};
constexpr struct {
  int code;
  CString CElemCatalogData::*text;
} kLampTexts[] = {{300, &CElemCatalogData::Standard},      {301, &CElemCatalogData::Factory},
                  {302, &CElemCatalogData::Seria},         {303, &CElemCatalogData::Mark},
                  {304, &CElemCatalogData::CatalogNumber}, {305, &CElemCatalogData::Country},
                  {306, &CElemCatalogData::Catalog},       {309, &CElemCatalogData::Description}};
constexpr struct {
  int code;
  CString CLumDopBaseData::*name;
} kCurveNames[] = {{1, &CLumDopBaseData::CurveNameAlongForw},
                   {2, &CLumDopBaseData::CurveNameReprLeft},
                   {3, &CLumDopBaseData::CurveNameAlongBakw},
                   {4, &CLumDopBaseData::CurveNameReprRight}};

// The display codes of the luminaire object's drawing values.
struct DrawInt {
  int code;
  int LumObjectDrawData::*value;
};
constexpr DrawInt kDrawInts[] = {{64, &LumObjectDrawData::showArrow},   {65, &LumObjectDrawData::showTilt},
                                 {66, &LumObjectDrawData::showDistance}, {67, &LumObjectDrawData::showIlluminance},
                                 {68, &LumObjectDrawData::showAzimuth},  {69, &LumObjectDrawData::alongAxis}};
struct DrawReal {
  int code;
  double LumObjectDrawData::*value;
};
constexpr DrawReal kDrawReals[] = {{45, &LumObjectDrawData::textHeight},  {46, &LumObjectDrawData::arrowLength},
                                   {47, &LumObjectDrawData::arrowAngle},  {49, &LumObjectDrawData::imageLength},
                                   {50, &LumObjectDrawData::imageWidth}, {51, &LumObjectDrawData::imageHeight}};

double UnitsPerMetre() { return IsMillimetreDrawing() ? 1000.0 : 1.0; }

void EnsureRec(NcDbObjectId elem, const wchar_t* rec) {
  if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
}

}  // namespace

CInsertReceiverDialog::CInsertReceiverDialog(CWnd* pParent) : CSchemeElemInsertDialog(IDD_INSERT_RECEIVER, pParent) {
  m_sPurpose = L"Схемный элемент";
  m_sGroup = kReceiverGroup;
  m_sWhatText = kReceiverGroup;
  Snom = 2.0;
  CosFi = 0.9;
  m_dInstallHeight = 3.0;
  m_aInputs.push_back(NewElemSupply());
  m_nCurInput = 0;
  const int order[][2] = {{22, 22}, {21, 23}, {39, 24}, {38, 25}, {40, 26}, {41, 27}, {42, 28}, {43, 29},
                          {25, 32}, {29, 33}, {35, 34}, {36, 35}, {37, 36}};
  for (const auto& o : order) m_nOrder[o[0]] = o[1];
  GetIntFromRootDic(kReceiverInformation, 60, m_bTemplateFromElem);
  GetIntFromRootDic(kReceiverInformation, 61, m_bNoDialog);
}

CInsertReceiverDialog::~CInsertReceiverDialog() {
  ModIntInRootDic(kReceiverInformation, 60, m_bTemplateFromElem);
  ModIntInRootDic(kReceiverInformation, 61, m_bNoDialog);
}

void CInsertReceiverDialog::ReadLuminaireObject(NcDbObjectId elem) {
  LumImageData lum;
  if (!GetLightingServices().ReadLumImageObject(elem, lum)) return;
  const double units = UnitsPerMetre();
  m_dInstallHeight = lum.insertPoint.z / units;
  bool parallel = false;
  GetOpticalAxisAngles(lum.insertPoint, lum.beamEnd, lum.imageCenter, m_dAzimuth, m_dTilt, parallel);
  m_bTurnOrder = parallel ? 1 : 0;
  m_dBeamEndHeight = lum.beamEnd.z / units;
  double tilt = 0.0;
  GetOpticalAxisAngles(lum.insertPoint, lum.imageCenter, lum.beamEnd, m_dLongAzimuth, tilt, parallel);
  if (lum.scale != 0.0) {
    m_dBlockScale = lum.scale;
    SizeL1 = lum.length / lum.scale;
    SizeB1 = lum.width / lum.scale;
    SizeH1 = lum.height / lum.scale;
  }
}

void CInsertReceiverDialog::UpdateLuminaireObject(NcDbObjectId elem) const {
  LumImageData lum;
  if (!GetLightingServices().ReadLumImageObject(elem, lum)) return;
  lum.insertPoint.z = m_dInstallHeight * UnitsPerMetre();
  lum.length = m_LumDraw.imageLength;
  lum.width = m_LumDraw.imageWidth;
  lum.height = m_LumDraw.imageHeight;
  GetOpticalAxisEnd(lum.insertPoint, m_dAzimuth, m_dTilt, m_dBeamEndHeight, lum.beamEnd);
  GetLightingServices().UpdateLumImageObject(elem, lum);
}

void CInsertReceiverDialog::ConvertToLuminaireObject(NcDbObjectId& elem, NcDbObjectId& source) {
  double at[3] = {0, 0, 0};
  if (!IsBlockRef(source) || !GetBlockRefPosition(source, at)) return;
  ads_name made, oldName, elemName;
  if (!MakeLumImage(NcGePoint3d(at[0], at[1], m_dInstallHeight * UnitsPerMetre()), m_sBlockName,
                    m_LumDraw.imageLength, m_LumDraw.imageWidth, m_LumDraw.imageHeight, 1.0, m_dTilt, m_dAzimuth,
                    m_bTurnOrder != 0, m_dBeamEndHeight, made))
    return;
  ncdbGetAdsName(oldName, source);
  ncdbGetAdsName(elemName, elem);
  if (!GetInsertionServices().RestoreElemLinks(oldName, elemName, made)) {
    EraseEnt(made);
    return;
  }
  elem = source = IdFromEName(made);
  m_nPrimitiveType = 2;
  SetElemInt(elem, L"KVE_DRAW", 61, 2);
}

void CInsertReceiverDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) {
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::ReadElemData(elem, source, keepDrawData);
  // Each record is opened once for all its values.
  {
    bool motor = m_bMotor != 0;
    if (CElemRecordRead(elem, kWhat).GetBool(61, motor)) m_bMotor = motor ? 1 : 0;
  }
  {
    const CElemRecordRead condition(elem, kCondition);
    for (const CondCode& c : kCondCodes) {
      if (c.text) condition.ReadString(c.code, this->*c.text);
      if (c.real) condition.GetReal(c.code, this->*c.real);
      if (c.number) condition.GetInt(c.code, this->*c.number);
    }
  }
  if (m_dKsInstalled == 0.0) m_dKsInstalled = 1.0;
  if (const CElemRecordRead light(elem, kLight); light.IsOpen()) {
    for (const auto& c : kCurveNames) light.ReadString(c.code, this->*c.name);
    light.GetReal(39, m_dTilt);
    light.GetReal(40, m_dAzimuth);
    light.GetReal(41, m_dMaintenance);
    light.GetReal(42, m_dLongAzimuth);
    light.GetReal(43, m_dFirstIntensity);
    light.GetReal(44, FluxBasis);
    light.GetInt(60, LampCount);
    bool turn = m_bTurnOrder != 0;
    if (light.GetBool(61, turn)) m_bTurnOrder = turn ? 1 : 0;
    // The luminaire object's own placement comes over the record's angles; its drawing values do not.
    ReadLuminaireObject(elem);
    light.ReadString(6, m_LumDraw.textStyle);
    light.ReadString(7, m_LumDraw.axisColor);
    light.ReadString(8, m_LumDraw.textColor);
    light.GetInt(62, m_nAxisColor);
    light.GetInt(63, m_nTextColor);
    for (const DrawReal& r : kDrawReals) light.GetReal(r.code, m_LumDraw.*r.value);
    for (const DrawInt& i : kDrawInts) light.GetInt(i.code, m_LumDraw.*i.value);
  }
  if (const CElemRecordRead lamp(elem, kLamp); lamp.IsOpen()) {
    for (const auto& t : kLampTexts) lamp.ReadString(t.code, m_Lamp.*t.text);
    lamp.GetReal(40, LampPower);
    lamp.GetReal(50, m_Lamp.LightStream);
  }
  CReceiverDopMarkingData::ReadElemData(source);
  {
    const CElemRecordRead electrical(elem, kElectrical);
    electrical.ReadString(4, m_sLoadKind);
    electrical.GetReal(39, Snom);
    electrical.GetReal(43, m_dEfficiency);
    electrical.GetReal(45, m_dStartMultiple);
  }
  const CElemRecordRead mechanical(elem, kMechanical);
  for (const auto& m : kMechanicalCodes) mechanical.GetReal(m.code, this->*m.value);
}

void CInsertReceiverDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& source, bool groupChange,
                                          bool skipDrawCodes) {
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::WriteElemData(elem, source, groupChange, skipDrawCodes);
  if (GetObjKind(source) == 1 && !m_bEdit) SetElemInt(source, L"KVE_DRAW", 61, m_nPrimitiveType);
  if (GetObjKind(source) == 1 && m_bEdit && m_nPlacementMode == 2 && m_nPrimitiveType != 2 && ClassName == L"Светильник")
    ConvertToLuminaireObject(elem, source);
  for (const wchar_t* rec : {kLight, kLamp, kMechanical, kCondition, kElectrical, kCalc}) EnsureRec(elem, rec);
  // Each record is opened once for all its values, and closed before the luminaire object is updated.
  {
    CElemRecordWrite light(elem, kLight);
    if (m_bWriteCatalogue) {
      for (const auto& c : kCurveNames) light.SetString(c.code, this->*c.name);
      light.SetReal(43, m_dFirstIntensity);
      light.SetReal(44, FluxBasis);
      light.SetInt(60, LampCount);
    }
    light.SetReal(39, m_dTilt);
    light.SetReal(40, m_dAzimuth);
    light.SetReal(41, m_dMaintenance);
    light.SetReal(42, m_dLongAzimuth);
    light.SetInt(61, m_bTurnOrder);
  }
  if (m_bWriteCatalogue) {
    CElemRecordWrite lamp(elem, kLamp);
    for (const auto& t : kLampTexts) lamp.SetString(t.code, m_Lamp.*t.text);
    lamp.SetReal(40, LampPower);
    lamp.SetReal(50, m_Lamp.LightStream);
  }
  CString database;
  CElemRecordRead(elem, kWhat).ReadString(308, database);
  CElemRecordWrite(elem, kWhat).SetInt(61, m_bMotor);
  {
    CElemRecordWrite electrical(elem, kElectrical);
    if (!IsLuminaire()) electrical.SetReal(39, Snom);
    if (IsLuminaire() && (database.Find(L"IES") >= 0 || database.Find(L"LDT") >= 0)) electrical.SetReal(42, CosFi);
    electrical.SetString(4, m_sLoadKind);
    electrical.SetReal(43, m_dEfficiency);
    electrical.SetReal(45, m_dStartMultiple);
  }
  {
    CElemRecordWrite condition(elem, kCondition);
    for (const CondCode& c : kCondCodes) {
      if (c.text) condition.SetString(c.code, this->*c.text);
      if (c.real) condition.SetReal(c.code, this->*c.real);
      if (c.number) condition.SetInt(c.code, this->*c.number);
    }
  }
  {
    const ElemSupply supply =
        m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size()) ? m_aInputs[m_nCurInput] : ElemSupply();
    const ReceiverLoads l = CalcReceiverLoads(Snom, CosFi, m_dKsInstalled, m_dEfficiency, supply);
    const struct {
      int first, second;
      double value;
    } pairs[] = {{39, 43, l.nominalP}, {40, 44, l.nominalQ}, {41, 45, l.nominalS},     {47, 140, l.calcP},
                 {48, 141, l.calcQ},   {49, 142, l.calcS},   {54, 57, l.activeCurrent}, {55, 58, l.reactiveCurrent},
                 {56, 59, l.current}};
    CElemRecordWrite calc(elem, kCalc);
    for (const auto& p : pairs) {
      calc.SetReal(p.first, p.value);
      calc.SetReal(p.second, p.value);
    }
  }
  {
    CElemRecordWrite mechanical(elem, kMechanical);
    for (const auto& m : kMechanicalCodes) mechanical.SetReal(m.code, this->*m.value);
  }
  UpdateLuminaireObject(elem);
  {
    CElemRecordWrite light(elem, kLight);
    light.SetString(6, m_LumDraw.textStyle);
    light.SetReal(45, m_LumDraw.textHeight);
    light.SetString(7, m_LumDraw.axisColor);
    light.SetInt(62, m_nAxisColor);
    light.SetInt(63, m_nTextColor);
    light.SetString(8, m_LumDraw.textColor);
    for (const DrawReal& r : kDrawReals) light.SetReal(r.code, m_LumDraw.*r.value);
    for (const DrawInt& i : kDrawInts) light.SetInt(i.code, m_LumDraw.*i.value);
  }
  EnsureRec(source, L"KVE_DRAW2");
  CReceiverDopMarkingData::WriteElemData(source);
}

NcDbObjectId CInsertReceiverDialog::DefaultsRecord(bool scratch) {
  NcDbObjectId info;
  if (!GetRootDicEntryId(kReceiverInformation, info)) return NcDbObjectId();
  if (!scratch) return info;
  NcDbObjectId saved;
  return GetExtDicRecId(info, L"KV_SAVEDELEM", saved) ? saved : NcDbObjectId();
}

bool CInsertReceiverDialog::SaveAsDefaults() {
  NcDbObjectId rec = DefaultsRecord(false), source = rec;
  if (rec.isNull()) return false;
  WriteElemData(rec, source, false, false);
  return true;
}

bool CInsertReceiverDialog::ReadDefaults() {
  const NcDbObjectId rec = DefaultsRecord(false);
  if (rec.isNull()) return false;
  ReadElemData(rec, rec, false);
  return true;
}

bool CInsertReceiverDialog::SaveScratchCopy() {
  NcDbObjectId rec = DefaultsRecord(true), source = rec;
  if (rec.isNull()) return false;
  WriteElemData(rec, source, false, false);
  return true;
}

bool CInsertReceiverDialog::ReadScratchCopy() {
  const NcDbObjectId rec = DefaultsRecord(true);
  if (rec.isNull()) return false;
  ReadElemData(rec, rec, false);
  return true;
}

void CInsertReceiverDialog::ReadKeptElemData(NcDbObjectId elem, NcDbObjectId source,
                                             const CReceiversChangeDialog& change) {
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::ReadElemCatalogData(elem, source, change);
  const auto kept = [&](ReceiverChangeFlag flag) { return !change.m_bReceiverFlag[flag]; };
  const auto condReal = [&](int code, double& v) { GetElemReal(elem, kCondition, code, v); };
  const auto condInt = [&](int code, int& v) { GetElemInt(elem, kCondition, code, v); };
  if (kept(kRcvPowerAccounting)) condInt(170, m_nPowerAccounting);
  if (kept(kRcvCalcGroup)) {
    GetElemString(elem, kCondition, 2, m_sNormDoc);
    GetElemString(elem, kCondition, 4, m_sCalcGroup);
    GetElemString(elem, kCondition, 9, m_sCalcSubgroup);
  }
  if (kept(kRcvBuildProfile)) {
    GetElemString(elem, kCondition, 306, m_sKnotGroup);
    GetElemString(elem, kCondition, 307, m_sKnotSubgroup);
    GetElemString(elem, kCondition, 308, m_sKnotProfile);
    GetElemString(elem, kCondition, 309, m_sKnotRoom);
  }
  if (kept(kRcvUseEfficiency)) condInt(64, m_nUseEfficiency);
  if (kept(kRcvKi)) condReal(50, m_dKi);
  if (kept(kRcvKs1Distrib)) condReal(51, m_dKsDistrib);
  if (kept(kRcvKs1Group)) condReal(141, m_dKsGroup);
  if (kept(kRcvKs1Input)) condReal(142, m_dKsInput);
  if (kept(kRcvKs1Substation)) condReal(143, m_dKsSubstation);
  if (kept(kRcvKsInstalled)) condReal(52, m_dKsInstalled);
  if (kept(kRcvEfficiency)) GetElemReal(elem, kElectrical, 43, m_dEfficiency);
  if (kept(kRcvMaintenance)) GetElemReal(elem, kLight, 41, m_dMaintenance);
  const bool axesKept = kept(kRcvTilt) || kept(kRcvAzimuth) || kept(kRcvLongAzimuth) || kept(kRcvAxisTurnOrder);
  if (axesKept || kept(kRcvInstallHeight)) {
    // The element's own axes and height, then its luminaire object's geometry, for what is kept only.
    const double tilt = m_dTilt, azimuth = m_dAzimuth, longAzimuth = m_dLongAzimuth, height = m_dInstallHeight;
    const int turn = m_bTurnOrder;
    GetElemReal(elem, kLight, 39, m_dTilt);
    GetElemReal(elem, kLight, 40, m_dAzimuth);
    GetElemReal(elem, kLight, 42, m_dLongAzimuth);
    bool stored = m_bTurnOrder != 0;
    if (GetElemBool(elem, kLight, 61, stored)) m_bTurnOrder = stored ? 1 : 0;
    condReal(39, m_dInstallHeight);
    ReadLuminaireObject(elem);
    if (!kept(kRcvTilt)) m_dTilt = tilt;
    if (!kept(kRcvAzimuth)) m_dAzimuth = azimuth;
    if (!kept(kRcvLongAzimuth)) m_dLongAzimuth = longAzimuth;
    if (!kept(kRcvAxisTurnOrder)) m_bTurnOrder = turn;
    if (!kept(kRcvInstallHeight)) m_dInstallHeight = height;
  }
  if (kept(kRcvStartMode)) condInt(72, m_nStartMode);
  if (kept(kRcvGeneratorMode)) condInt(75, m_nGeneratorMode);
  if (kept(kRcvUseMotorProps)) {
    bool motor = m_bMotor != 0;
    if (GetElemBool(elem, kWhat, 61, motor)) m_bMotor = motor ? 1 : 0;
  }
  if (kept(kRcvStartCurrent)) GetElemReal(elem, kElectrical, 45, m_dStartMultiple);
  if (kept(kRcvMotorProps))
    for (const auto& m : kMechanicalCodes)
      if (m.code != 43) GetElemReal(elem, kMechanical, m.code, this->*m.value);
  if (kept(kRcvCalcGroupLoad)) condInt(69, m_nCalcGroupLoad);
  if (kept(kRcvCalcCategory)) GetElemString(elem, kCondition, 305, m_sCalcCategory);
  if (kept(kRcvReserve)) condInt(63, m_nReserve);
  if (kept(kRcvGroupApplied)) condInt(172, m_nKsApplies);
  if (!change.m_bCheck[kCheckMarking]) CReceiverDopMarkingData::ReadElemData(source);
  if (change.m_nLampMarkState == 0) GetElemString(elem, kLamp, 303, m_Lamp.Mark);
  condInt(171, m_nDutyAccounting);
  condReal(43, m_dDeviationEmergency);
  condReal(44, m_dDeviationStart);
  condReal(45, m_dDeviationNormal);
  GetElemReal(elem, kMechanical, 43, m_dStartTime);
  GetElemString(elem, kElectrical, 4, m_sLoadKind);
  if (change.m_nGroupState[kGroupCos] != 0) {
    if (change.m_nGroupState[kGroupPower] == 0) {
      double s = 0.0, cosFi = 0.0;
      GetElemReal(elem, kElectrical, 39, s);
      GetElemReal(elem, kElectrical, 42, cosFi);
      Pnom = s * cosFi;
    }
    if (CosFi != 0.0) {
      Snom = Pnom / CosFi;
      Qnom = Snom * std::sin(std::acos(CosFi));
    }
  }
}

double CInsertReceiverDialog::ShownS() const {
  const CWnd* field = GetDlgItem(1052);
  if (!field) return ShownPower(Snom, m_nPowerUnit);
  CString text;
  field->GetWindowText(text);
  return WholeNumberText(text).value_or(0.0);
}

void CInsertReceiverDialog::ShowNominalCurrent() {
  CWnd* label = GetDlgItem(1729);
  if (!label) return;
  const ElemSupply supply =
      m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size()) ? m_aInputs[m_nCurInput] : ElemSupply();
  label->SetWindowText(FormatDouble(
      ShownNominalCurrent(ShownS(), m_nPowerUnit, m_dKsInstalled, m_dEfficiency, supply), 5));
}
