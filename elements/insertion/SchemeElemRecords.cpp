// The scheme element's electrical records and ports read into the dialog and written from it, and the
// catalogue members a group change keeps, compares and copies.
#include "elements/insertion/SchemeElemInsertDialog.h"

#include <cmath>

#include "catalogue/ElemSet.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SchemeElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "shell/TemporaryResourceOverride.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/win/WinUser.h"

namespace {

using F = ElemSupply::Flag;
using S = CSchemeElemCatalogData;

const wchar_t* const kElectrical = L"KVE_ELECTRICAL_CHAR";
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kConstruction2 = L"KVE_CONSTRUCTION2";
const wchar_t* const kCondition = L"KVE_CONDITION";

// The electrical catalogue fields kept in the element's records.
struct RealField {
  const wchar_t* rec;
  int code;
  double S::*member;
};
const RealField kReals[] = {{kElectrical, 39, &S::Snom}, {kElectrical, 40, &S::VarUnom}, {kElectrical, 41, &S::ConstUnom},
                            {kElectrical, 42, &S::CosFi}, {kElectrical, 44, &S::Inom},   {kElectrical, 48, &S::X},
                            {kElectrical, 49, &S::R},     {kElectrical, 52, &S::X0},     {kElectrical, 53, &S::R0},
                            {kElectrical, 145, &S::TShort1sIDop}, {kElectrical, 146, &S::DShortIDop},
                            {kConstruction, 52, &S::LongTDop}};
struct TextField {
  const wchar_t* rec;
  int code;
  CString S::*member;
};
const TextField kTexts[] = {{kElectrical, 6, &S::ElectrProtRate}, {kConstruction, 2, &S::ConductNat},
                            {kConstruction, 3, &S::IzolNat},      {kConstruction, 4, &S::PolusSet},
                            {kConstruction2, 301, &S::WireStructure}};

// The conditions kept in "KVE_CONDITION", read and written alike.
using D = CSchemeElemInsertDialog;
struct CondReal {
  int code;
  double D::*member;
};
struct CondInt {
  int code;
  int D::*member;
};
struct CondByte {
  int code;
  BYTE D::*member;
};
struct CondText {
  int code;
  CString D::*member;
};
const CondReal kCondReals[] = {{54, &D::m_dArcResistance}, {55, &D::m_dConductorDistance}, {140, &D::m_dShortTime},
                               {56, &D::m_dShortDistance},  {144, &D::m_dShortAccuracy},   {148, &D::m_dKnotKsP},
                               {149, &D::m_dKnotKsQ}};
const CondInt kCondInts[] = {{71, &D::m_nArcMode},   {175, &D::m_nShortHeating}, {177, &D::m_nShortIterations},
                             {78, &D::m_nKnotMode},  {79, &D::m_nKnotLevel}};
const CondByte kCondBytes[] = {{75, &D::m_bShortDistanceInMetres}, {176, &D::m_bKnotSaveCalc}};
const CondText kCondTexts[] = {{305, &D::m_sKnotLevelText}, {306, &D::m_sKnotGroup},  {307, &D::m_sKnotSubgroup},
                               {308, &D::m_sKnotProfile},   {309, &D::m_sKnotRoom}};


// The ports of one end (0 inputs, 1 outputs) as the dialog keeps them.
void ReadPorts(NcDbObjectId elem, int end, std::vector<ElemSupply>& ports) {
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, end, list);
  ports.clear();
  for (int i = 0; i < list.GetSize(); ++i) {
    ports.push_back(list[i]);
    ports.back().Set(F::kPhasesPresent, ports.back().PhaseCount() > 0);
  }
}

void WritePorts(NcDbObjectId elem, int end, const std::vector<ElemSupply>& ports) {
  ads_name name;
  if (ncdbGetAdsName(name, elem) != Nc::eOk) return;
  CArray<ElemSupply> list;
  for (const ElemSupply& port : ports) list.Add(port);
  WriteElemSupplies(name, end, list);
}

}  // namespace

void CSchemeElemInsertDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId label, bool keepDrawData) {
  CElemInsertDialog::ReadElemData(elem, label, keepDrawData);
  ReadPorts(elem, 0, m_aInputs);
  ReadPorts(elem, 1, m_aOutputs);
  // Each record is opened once for all its values.
  for (const wchar_t* rec : {kConstruction, kConstruction2}) {
    const CElemRecordRead construction(elem, rec);
    if (rec == kConstruction) construction.GetInt(60, m_bSinglePolus);
    for (const TextField& f : kTexts)
      if (f.rec == rec) construction.ReadString(f.code, this->*f.member);
    for (const RealField& f : kReals)
      if (f.rec == rec) construction.GetReal(f.code, this->*f.member);
  }
  CElemRecordRead(elem, L"KVE_WHAT").ReadString(3, m_sWhatText);
  {
    const CElemRecordRead electrical(elem, kElectrical);
    for (const TextField& f : kTexts)
      if (f.rec == kElectrical) electrical.ReadString(f.code, this->*f.member);
    for (const RealField& f : kReals)
      if (f.rec == kElectrical) electrical.GetReal(f.code, this->*f.member);
    electrical.GetInt(60, PhaseCnt);
  }
  if (!IsUnset(Snom) && !IsUnset(CosFi)) {
    Pnom = Snom * CosFi;
    Qnom = Snom * std::sin(std::acos(CosFi));
  }
  const CElemRecordRead condition(elem, kCondition);
  for (const CondReal& c : kCondReals) condition.GetReal(c.code, this->*c.member);
  for (const CondInt& c : kCondInts) condition.GetInt(c.code, this->*c.member);
  for (const CondByte& c : kCondBytes) {
    int v = 0;
    if (condition.GetInt(c.code, v)) this->*c.member = static_cast<BYTE>(v);
  }
  for (const CondText& c : kCondTexts) condition.ReadString(c.code, this->*c.member);
  int active = 0;
  if (condition.GetInt(65, active)) m_nActiveInput = active - 1;
  if (condition.GetInt(66, active)) m_nActiveOutput = active - 1;
  if (m_bEdit) {
    if (!condition.GetEName(333, m_refElem) || !IsValidEName(m_refElem)) ncdbGetAdsName(m_refElem, elem);
  }
  condition.GetInt(77, m_bPolusBySupply);
  condition.GetInt(74, m_nContactRule);
  condition.GetInt(73, m_nContactForCableJournal);
  condition.GetReal(40, m_dContactZone);
  CSchemeElemMarkingData::ReadFromElem(label);
  CSchemeElemSpecMarkingData::ReadFromElem(elem);
}

void CSchemeElemInsertDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& label, bool groupChange,
                                            bool skipDrawCodes) {
  CElemInsertDialog::WriteElemData(elem, label, groupChange, skipDrawCodes);
  for (const wchar_t* rec : {kElectrical, L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CALC_SHORT_CHAR1", L"KVE_CALC_SHORT_CHAR2"})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  WritePorts(elem, 0, m_aInputs);
  WritePorts(elem, 1, m_aOutputs);
  // Each record is opened once for all its values.
  for (const wchar_t* rec : {kConstruction, kConstruction2}) {
    CElemRecordWrite construction(elem, rec);
    if (rec == kConstruction) construction.SetInt(60, m_bSinglePolus);
    if (!m_bWriteCatalogue) continue;
    for (const TextField& f : kTexts)
      if (f.rec == rec) construction.SetString(f.code, this->*f.member);
    for (const RealField& f : kReals)
      if (f.rec == rec) construction.SetReal(f.code, this->*f.member);
  }
  CElemRecordWrite(elem, L"KVE_WHAT").SetString(3, m_sWhatText);
  if (m_bWriteCatalogue) {
    CElemRecordWrite electrical(elem, kElectrical);
    for (const TextField& f : kTexts)
      if (f.rec == kElectrical) electrical.SetString(f.code, this->*f.member);
    for (const RealField& f : kReals)
      if (f.rec == kElectrical) electrical.SetReal(f.code, this->*f.member);
    electrical.SetInt(60, PhaseCnt);
  }
  {
    CElemRecordWrite condition(elem, kCondition);
    for (const CondReal& c : kCondReals) condition.SetReal(c.code, this->*c.member);
    for (const CondInt& c : kCondInts) condition.SetInt(c.code, this->*c.member);
    for (const CondByte& c : kCondBytes) condition.SetInt(c.code, this->*c.member);
    for (const CondText& c : kCondTexts) condition.SetString(c.code, this->*c.member);
    condition.SetInt(65, m_nActiveInput + 1);
    condition.SetInt(66, m_nActiveOutput + 1);
  }
  ads_name self;
  ncdbGetAdsName(self, elem);
  if (!m_bEdit) ads_name_set(self, m_refElem);
  if (m_bAskRefElem && GetObjKind(elem) == 1) {
    ads_name picked;
    ads_point at;
    if (ncedEntSel(L"\nЭЛЕМЕНТ ДЛЯ ССЫЛКИ", picked, at) == RTNORM && HasExtDicRec(picked, L"KVE_WHAT"))
      ads_name_set(picked, m_refElem);
    else
      ads_name_set(self, m_refElem);
  }
  {
    CElemRecordWrite condition(elem, kCondition);
    condition.SetEName(333, m_refElem);
    condition.SetInt(74, m_nContactRule);
    condition.SetInt(73, m_nContactForCableJournal);
    condition.SetReal(40, m_dContactZone);
    condition.SetInt(77, m_bPolusBySupply);
  }
  CSchemeElemMarkingData::WriteToElem(label);
  CSchemeElemSpecMarkingData::WriteToElem(elem);
}

void CSchemeElemInsertDialog::ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId label,
                                                  const CSchemeElemsChangeDialog& change) {
  CElemInsertDialog::ReadElemCatalogData(elem, label, change);
  GetElemInt(elem, kCondition, 77, m_bPolusBySupply);
  const int* mark = change.m_bMark;
  // The ports: the dialog's current port against the element's port of the same number.
  for (bool output : {false, true}) {
    std::vector<ElemSupply> own;
    ReadPorts(elem, output ? 1 : 0, own);
    ElemSupply* port = output ? CurrentOutput() : CurrentInput();
    const int index = output ? m_nCurOutput : m_nCurInput;
    if (!port || index >= static_cast<int>(own.size())) continue;
    const ElemSupply& theirs = own[index];
    if (!mark[kMarkNetwork]) {
      port->UnomSource = theirs.UnomSource;
      port->UnomPhase = theirs.UnomPhase;
      port->Unom1 = theirs.Unom1;
      port->NetMode = theirs.NetMode;
    }
    if (!mark[kMarkPhases]) {
      for (int i = 0; i < 3; ++i) port->Set(static_cast<F>(F::kL1 + i), theirs.Has(static_cast<F>(F::kL1 + i)));
      port->Set(F::kPhasesPresent, port->PhaseCount() > 0);
    }
    if (!mark[kMarkVirtualPEN]) port->Set(F::kVirtualPEN, theirs.Has(F::kVirtualPEN));
    if (!mark[kMarkVirtualN]) port->Set(F::kVirtualN, theirs.Has(F::kVirtualN));
    if (!mark[kMarkVirtualPE]) port->Set(F::kVirtualPE, theirs.Has(F::kVirtualPE));
    if (!mark[kMarkPEN]) port->Set(F::kPolePEN, theirs.Has(F::kPolePEN));
    if (!mark[kMarkN]) port->Set(F::kPoleN, theirs.Has(F::kPoleN));
    if (!mark[kMarkPE]) port->Set(F::kPolePE, theirs.Has(F::kPolePE));
  }
  // The single fields the group edit keeps.
  CSchemeElemInsertDialog ownData(0);
  ownData.ReadElemData(elem, label, true);
  const int* state = change.m_nGroupState;
  if (!mark[kMarkSinglePolus]) m_bSinglePolus = ownData.m_bSinglePolus;
  if (state[kGroupUnom] == 0) {
    VarUnom = ownData.VarUnom;
    Unom = ownData.VarUnom;
    ConstUnom = ownData.ConstUnom;
  }
  if (state[kGroupInom] == 0) Inom = ownData.Inom;
  if (state[kGroupPower] == 0 && state[kGroupQnom] == 0) Snom = ownData.Snom;
  if (state[kGroupCos] == 0) CosFi = ownData.CosFi;
  if (!IsUnset(Snom) && !IsUnset(CosFi)) {
    Pnom = Snom * CosFi;
    Qnom = Snom * std::sin(std::acos(CosFi));
  }
  if (state[kGroupConductNat] == 0) ConductNat = ownData.ConductNat;
  if (state[kGroupIzolNat] == 0) IzolNat = ownData.IzolNat;
  if (!change.m_nPolusSetState) PolusSet = ownData.PolusSet;
  if (!mark[kMarkPhases]) PhaseCnt = ownData.PhaseCnt;
  if (state[kGroupProtect] == 0) ElectrProtRate = ownData.ElectrProtRate;
  const int* free = change.m_nSchemeFreeState;
  if (free[kFreeX] == 0) X = ownData.X;
  if (free[kFreeR] == 0) R = ownData.R;
  if (free[kFreeX0] == 0) X0 = ownData.X0;
  if (free[kFreeR0] == 0) R0 = ownData.R0;
  if (state[kGroupThermal] == 0) TShort1sIDop = ownData.TShort1sIDop;
  if (state[kGroupDynamic] == 0) DShortIDop = ownData.DShortIDop;
  if (free[kFreeLongTDop] == 0) LongTDop = ownData.LongTDop;
  if (!mark[kMarkContact]) {
    m_nContactRule = ownData.m_nContactRule;
    m_nContactForCableJournal = ownData.m_nContactForCableJournal;
    m_dContactZone = ownData.m_dContactZone;
  }
  if (!mark[kMarkKnotMode]) m_nKnotMode = ownData.m_nKnotMode;
  if (!mark[kMarkKnotLevelText]) m_sKnotLevelText = ownData.m_sKnotLevelText;
  if (!mark[kMarkKnotLevel]) m_nKnotLevel = ownData.m_nKnotLevel;
  if (!mark[kMarkKnotKsP]) m_dKnotKsP = ownData.m_dKnotKsP;
  if (!mark[kMarkKnotKsQ]) m_dKnotKsQ = ownData.m_dKnotKsQ;
  if (!mark[kMarkKnotGroup]) m_sKnotGroup = ownData.m_sKnotGroup;
  if (!mark[kMarkKnotSubgroup]) m_sKnotSubgroup = ownData.m_sKnotSubgroup;
  if (!mark[kMarkKnotProfile]) m_sKnotProfile = ownData.m_sKnotProfile;
  if (!mark[kMarkKnotRoom]) m_sKnotRoom = ownData.m_sKnotRoom;
  if (!mark[kMarkKnotSaveCalc]) m_bKnotSaveCalc = ownData.m_bKnotSaveCalc;
  if (!mark[kMarkArcMode]) m_nArcMode = ownData.m_nArcMode;
  if (!mark[kMarkArcResistance]) m_dArcResistance = ownData.m_dArcResistance;
  if (!mark[kMarkConductorDistance]) m_dConductorDistance = ownData.m_dConductorDistance;
  if (!mark[kMarkShortTime]) m_dShortTime = ownData.m_dShortTime;
  if (!mark[kMarkRefElem]) {
    GetElemEName(elem, kCondition, 333, m_refElem);
    m_bAskRefElem = 0;
  }
  if (!change.m_bCheck[kCheckMarking]) static_cast<CSchemeElemMarkingData&>(*this) = ownData;
  if (!change.m_bCheck[kCheckSpecMarking]) static_cast<CSchemeElemSpecMarkingData&>(*this) = ownData;
}

void CSchemeElemInsertDialog::CopyCatalogData(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change) {
  CElemInsertDialog::CopyCatalogData(row, change);
  auto catalogue = [change](int group) { return !change || change->m_nGroupState[group] == 2; };
  auto freeState = [change](int s) { return !change || change->m_nSchemeFreeState[s] == 2; };
  if (catalogue(kGroupPower)) Pnom = row.Pnom, Qnom = row.Qnom, Snom = row.Snom;
  if (catalogue(kGroupCos)) CosFi = row.CosFi;
  if (catalogue(kGroupAfterCos)) AuxReal1 = row.AuxReal1;
  if (catalogue(kGroupUnom)) {
    Unom = row.Unom;
    VarUnom = row.VarUnom;
    ConstUnom = IsUnset(row.ConstUnom) ? FirstListValue(row.ConstUnomText) : row.ConstUnom;
  }
  if (!change || change->m_nPolusSetState == 2) PolusSet = row.PolusSet;
  if (catalogue(kGroupInom)) Inom = IsUnset(row.Inom) ? FirstListValue(row.InomList) : row.Inom;
  if (freeState(kFreeWireSMin)) WireSMin = row.WireSMin;
  if (freeState(kFreeWireSMax)) {
    WireSMax = row.WireSMax;
    WireSMinText = row.WireSMinText;
    WireSMaxText = row.WireSMaxText;
  }
  if (catalogue(kGroupProtect)) ElectrProtRate = row.ElectrProtRate;
  if (freeState(kFreeR)) R = row.R;
  if (freeState(kFreeX)) X = row.X;
  if (freeState(kFreeR0)) R0 = row.R0;
  if (freeState(kFreeX0)) X0 = row.X0;
  if (catalogue(kGroupConductNat)) ConductNat = row.ConductNat;
  if (catalogue(kGroupIzolNat)) IzolNat = row.IzolNat;
  if (catalogue(kGroupThermal) && !IsUnset(row.TShort1sIDop)) TShort1sIDop = row.TShort1sIDop;
  if (catalogue(kGroupDynamic) && !IsUnset(row.DShortIDop)) DShortIDop = row.DShortIDop;
  if (freeState(kFreeTShortTDop)) TShortTDop = row.TShortTDop;
  if (freeState(kFreeLongTDop)) LongTDop = row.LongTDop;
}

bool CSchemeElemInsertDialog::IsCatalogEqual(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change) {
  auto compared = [change](int group) { return !change || change->m_nGroupState[group] != 2; };
  if (!CElemInsertDialog::IsCatalogEqual(row, change)) return false;
  if (compared(kGroupCos) && CosFi != row.CosFi) return false;
  if (compared(kGroupUnom)) {
    const int mode = GetNetMode();
    if (mode == 20) return false;
    if (mode < 20 ? VarUnom != row.VarUnom : ConstUnom != row.ConstUnom) return false;
  } else {
    Unom = IsUnset(row.Unom) ? FirstListValue(row.ConstUnomText) : row.Unom;
  }
  if (!IsVoltageAgreed()) return false;
  if (compared(kGroupInom) && Inom != row.Inom) {
    CArray<double, double> allowed;
    CElemSet::ParseDoubleList(row.InomList, allowed, L',');
    if (row.InomList.IsEmpty() || !CElemSet::IsValueInList(Inom, allowed)) return false;
  }
  if (compared(kGroupProtect) && ElectrProtRate != row.ElectrProtRate) return false;
  return true;
}
