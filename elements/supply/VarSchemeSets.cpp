#include "elements/supply/VarSchemeSets.h"

#include <cwchar>

#include "catalogue/CatalogFieldExchange.h"

namespace {

constexpr double kNoImpedance = 1e-10;

// [ClassName], [Seria], [Mark], [Description]: the leading columns of every table of the family.
void RFX_Leading(CFieldExchange* pFX, CElemCatalogData& d) {
  RFX_Texts(pFX, d, {{L"[ClassName]", &CElemCatalogData::ClassName},
                     {L"[Seria]", &CElemCatalogData::Seria},
                     {L"[Mark]", &CElemCatalogData::Mark},
                     {L"[Description]", &CElemCatalogData::Description}});
}

void RFX_Sizes(CFieldExchange* pFX, CElemCatalogData& d, const wchar_t* l, const wchar_t* b, const wchar_t* h) {
  RFX_DoubleOr(pFX, l, d.SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, b, d.SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, h, d.SizeH1, kCatalogUnset);
}

// One rated voltage column that serves both the alternating- and the direct-current rating.
void RFX_OneUnom(CFieldExchange* pFX, CSchemeElemCatalogData& d) {
  RFX_DoubleOr(pFX, L"[Unom]", d.Unom, kCatalogUnset);
  if (pFX->m_nOperation == CFieldExchange::Fetch) d.VarUnom = d.ConstUnom = d.Unom;
}

}  // namespace

VarSchemeKind VarSchemeKindOf(const CString& code) {
  if (code == kKlemCode) return VarSchemeKind::Klem;
  if (code == kMeterCode) return VarSchemeKind::Meter;
  if (code == kMeasureTransfCode) return VarSchemeKind::MeasureTransf;
  if (code == kRosetCode) return VarSchemeKind::Roset;
  return VarSchemeKind::Other;
}

std::vector<CString> CatalogListItems(const CString& list) {
  std::vector<CString> items;
  int start = 0;
  const int n = list.GetLength();
  while (start <= n) {
    int end = list.Find(L',', start);
    if (end < 0) end = n;
    CString item = list.Mid(start, end - start);
    item.TrimLeft(L" ");
    item.TrimRight(L" \r\n");
    if (!item.IsEmpty()) items.push_back(item);
    start = end + 1;
  }
  return items;
}

double CatalogListNumber(const CString& item) {
  const wchar_t* text = item.GetString();
  wchar_t* end = nullptr;
  const double value = std::wcstod(text, &end);
  return end == text ? 0.0 : value;
}

bool IsFreePowerList(const CString& list) { return list.Find(L"LT") >= 0 && list.Find(L"LE") >= 0; }

void CVarSchemeElemSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Leading(pFX, *this);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Texts(pFX, *this, {{L"[ConstructNat]", &CElemCatalogData::ConstructNat},
                         {L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[BreakProtMark]", &CElemCatalogData::BreakProtMark},
                         {L"[InstMethod]", &CElemCatalogData::InstMethod},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace},
                         {L"[InstEnvment]", &CElemCatalogData::InstEnvment},
                         {L"[InstEnvmentChar]", &CElemCatalogData::InstallationEnvironment}});
  RFX_DoubleOr(pFX, L"[MaxRMS1sIdop]", TShort1sIDop, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[MaxPickIdop]", DShortIDop, kCatalogUnset);
  RFX_Text(pFX, L"[ElectricalProtect]", ElectrProtRate);
  RFX_IntOr(pFX, L"[SupplyPolusCnt]", SupplyPolusCnt, 0);
  RFX_BoolOr(pFX, L"[ProtPolus]", ProtPolus, FALSE);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[R]", R, kNoImpedance);
  RFX_DoubleOr(pFX, L"[X]", X, kNoImpedance);
  RFX_Text(pFX, L"[BlockComposition]", BlockComposition);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB2]", SizeB2, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH2]", SizeH2, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[WireSMin]", WireSMin, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[WireSMax]", WireSMax, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_Texts(pFX, *this, {{L"[BaseCondImageFile]", &CElemCatalogData::BaseCondImageFile},
                         {L"[Parameter1]", &CElemCatalogData::Parameter1},
                         {L"[Parameter2]", &CElemCatalogData::Parameter2},
                         {L"[Parameter3]", &CElemCatalogData::Parameter3},
                         {L"[Parameter4]", &CElemCatalogData::Parameter4}});
}

void CRosetSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Leading(pFX, *this);
  RFX_Texts(pFX, *this, {{L"[ConstructNat]", &CElemCatalogData::ConstructNat},
                         {L"[ExtConstruct]", &CElemCatalogData::ExtConstruct},
                         {L"[ExtCoveringNat]", &CElemCatalogData::ExtCoveringNat},
                         {L"[ExtColor]", &CElemCatalogData::Color},
                         {L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[UVProtect]", &CElemCatalogData::UVProtect},
                         {L"[TWorkRange]", &CElemCatalogData::TWorkRange},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace},
                         {L"[InstDevice]", &CElemCatalogData::InstDevice},
                         {L"[BlockComposition]", &CElemCatalogData::BlockComposition}});
  RFX_OneUnom(pFX, *this);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[MaxRMS1sIdop]", TShort1sIDop, kCatalogUnset);
  RFX_Text(pFX, L"[ElectrProtRate]", ElectrProtRate);
  RFX_Text(pFX, L"[AddSafety]", AddSafety);
  RFX_IntOr(pFX, L"[SupplyPolusCnt]", SupplyPolusCnt, 2);
  RFX_BoolOr(pFX, L"[ProtPolus]", ProtPolus, FALSE);
  RFX_Text(pFX, L"[WireConnectType]", WireConnectType);
  RFX_Text(pFX, L"[WireSMin]", WireSMinText);
  RFX_Text(pFX, L"[WireSMax]", WireSMaxText);
  RFX_Sizes(pFX, *this, L"[SizeL1]", L"[SizeB1]", L"[SizeH1]");
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[m_ViewFile]", ViewFile);
}

CRosetSet& CRosetSet::operator=(const CRosetSet& other) {
  CSchemeElemSet::operator=(other);
  AddSafety = other.AddSafety;
  return *this;
}

void CAmpereHourMeterSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Leading(pFX, *this);
  RFX_Texts(pFX, *this, {{L"[ConstructNat]", &CElemCatalogData::ConstructNat},
                         {L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[TWorkRange]", &CElemCatalogData::TWorkRange},
                         {L"[InstMethod]", &CElemCatalogData::InstMethod}});
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Imax]", Imax, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[MaxRMS1sIdop]", TShort1sIDop, kCatalogUnset);
  RFX_Text(pFX, L"[ElectrProtRate]", ElectrProtRate);
  RFX_IntOr(pFX, L"[SupplyPolusCnt]", SupplyPolusCnt, 2);
  RFX_Text(pFX, L"[ConnectToCurrentCircuit]", ConnectToCurrentCircuit);
  RFX_Text(pFX, L"[ConnectToVoltageCircuit]", ConnectToVoltageCircuit);
  RFX_DoubleOr(pFX, L"[VoltageCircuitActivePower]", VoltageCircuitActivePower, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[VoltageCircuitFullPower]", VoltageCircuitFullPower, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[CurrentCircuitFullPower]", CurrentCircuitFullPower, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[R]", R, kNoImpedance);
  RFX_DoubleOr(pFX, L"[X]", X, kNoImpedance);
  RFX_Text(pFX, L"[WireSMin]", WireSMinText);
  RFX_Text(pFX, L"[WireSMax]", WireSMaxText);
  RFX_Text(pFX, L"[EnergyMeasureType]", EnergyMeasureType);
  RFX_Text(pFX, L"[ActiveAccuracyGrade]", ActiveAccuracyGrade);
  RFX_Text(pFX, L"[ReactiveAccuracyGrade]", ReactiveAccuracyGrade);
  RFX_IntOr(pFX, L"[TarifCnt]", TarifCnt, 1);
  RFX_Text(pFX, L"[Tarificator]", Tarificator);
  RFX_Text(pFX, L"[CAN_Interface]", CanInterface);
  RFX_Text(pFX, L"[RS485_Interface]", Rs485Interface);
  RFX_Text(pFX, L"[IrDA_Modem]", IrDAModem);
  RFX_Text(pFX, L"[PLC_Modem]", PlcModem);
  RFX_Text(pFX, L"[GSM_Modem]", GsmModem);
  RFX_Text(pFX, L"[InterfaceSupplyType]", InterfaceSupplyType);
  RFX_Text(pFX, L"[DisplayMechanism]", DisplayMechanism);
  RFX_Sizes(pFX, *this, L"[SizeL1]", L"[SizeB1]", L"[SizeH1]");
  RFX_Text(pFX, L"[Weight]", Weight);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}

void CKlemSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Leading(pFX, *this);
  RFX_Texts(pFX, *this, {{L"[ConstructNat]", &CElemCatalogData::ConstructNat},
                         {L"[ExtConstruct]", &CElemCatalogData::ExtConstruct},
                         {L"[ExtCoveringNat]", &CElemCatalogData::ExtCoveringNat},
                         {L"[Color]", &CElemCatalogData::Color},
                         {L"[CoverProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[TWorkRange]", &CElemCatalogData::TWorkRange},
                         {L"[FireProtRate]", &CElemCatalogData::FireProtRate},
                         {L"[InstallationEnvironment]", &CElemCatalogData::InstallationEnvironment},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace},
                         {L"[InstallationDevice]", &CElemCatalogData::InstDevice}});
  RFX_OneUnom(pFX, *this);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[TShort1sIDop]", TShort1sIDop, kCatalogUnset);
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Text(pFX, L"[ContactPaste]", ContactPaste);
  RFX_DoubleOr(pFX, L"[R]", R, kNoImpedance);
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 1);
  RFX_Text(pFX, L"[ConnectScheme]", ConnectScheme);
  RFX_Text(pFX, L"[WireConnectType]", WireConnectType);
  RFX_Text(pFX, L"[WireSMin]", WireSMinText);
  RFX_Text(pFX, L"[WireSMax]", WireSMaxText);
  RFX_Sizes(pFX, *this, L"[SizeL1]", L"[SizeB1]", L"[SizeH1]");
  RFX_Text(pFX, L"[Weight]", Weight);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[CondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}

CMeasureTransfSet::CMeasureTransfSet(CDatabase* pDatabase) : CSchemeElemSet(pDatabase) {
  PolusCount = 1;
  m_nDefaultType = dynaset;
}

void CMeasureTransfSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Leading(pFX, *this);
  RFX_Texts(pFX, *this, {{L"[ProtRate]", &CElemCatalogData::ProtRate},
                         {L"[ClimaExecution]", &CElemCatalogData::ClimaExecution},
                         {L"[BreakProtMark]", &CElemCatalogData::BreakProtMark},
                         {L"[InstPlace]", &CElemCatalogData::InstPlace}});
  RFX_IntOr(pFX, L"[PolusCnt]", PolusCount, 1);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kCatalogUnset);
  RFX_Text(pFX, L"[Inom1List]", InomList);
  RFX_Text(pFX, L"[I1MaxWorkNormDocList]", I1MaxWorkNormDocList);
  RFX_Text(pFX, L"[IOverloadNormDocList]", IOverloadNormDocList);
  RFX_Text(pFX, L"[MaxRMSIDopNormDocList]", MaxRMSIDopNormDocList);
  RFX_Text(pFX, L"[MaxRMSIDopList]", MaxRMSIDopList);
  RFX_Text(pFX, L"[MaxPickIDopNormDocList]", MaxPickIDopNormDocList);
  RFX_Text(pFX, L"[MaxPickIDopList]", MaxPickIDopList);
  const auto windings = [&](CMeasureWindingLists& w, const wchar_t* cnt, const wchar_t* inom, const wchar_t* pres,
                            const wchar_t* unom, const wchar_t* snom) {
    RFX_IntOr(pFX, cnt, w.Count, 0);
    RFX_Text(pFX, inom, w.InomList);
    RFX_Text(pFX, pres, w.PresList);
    RFX_Text(pFX, unom, w.UnomList);
    RFX_Text(pFX, snom, w.SnomList);
  };
  windings(Measure, L"[MeasureCnt]", L"[MeasureInomList]", L"[MeasurePresList]", L"[MeasureUnomList]",
           L"[MeasureSnomList]");
  RFX_Text(pFX, L"[SafetyKList]", SafetyKList);
  windings(Protect, L"[ProtectCnt]", L"[ProtectInomList]", L"[ProtectPresList]", L"[ProtectUnomList]",
           L"[ProtectSnomList]");
  RFX_Text(pFX, L"[MaxKList]", MaxKList);
  RFX_DoubleOr(pFX, L"[R]", R, kNoImpedance);
  RFX_DoubleOr(pFX, L"[X]", X, kNoImpedance);
  RFX_Sizes(pFX, *this, L"[SizeL]", L"[SizeB]", L"[SizeH]");
  RFX_DoubleOr(pFX, L"[WireDimMin]", WireSMin, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[WireDimMax]", WireSMax, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[View]", ViewFile);
}

CMeasureTransfSet& CMeasureTransfSet::operator=(const CMeasureTransfSet& other) {
  CSchemeElemSet::operator=(other);
  I1MaxWorkNormDocList = other.I1MaxWorkNormDocList;
  IOverloadNormDocList = other.IOverloadNormDocList;
  MaxRMSIDopNormDocList = other.MaxRMSIDopNormDocList;
  MaxPickIDopNormDocList = other.MaxPickIDopNormDocList;
  SafetyKList = other.SafetyKList;
  MaxKList = other.MaxKList;
  Measure = other.Measure;
  Protect = other.Protect;
  return *this;
}
