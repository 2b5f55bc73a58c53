#include "supports/cablesupports/CableSupportSets.h"

#include "catalogue/CatalogFieldExchange.h"

const wchar_t* const kCabelSupportKindRoll = L"КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ";
const wchar_t* const kCabelSupportKindStructure = L"КИ.ОПОРНЫЙ ЭЛЕМЕНТ";
const wchar_t* const kCabelSupportKindTray = L"КИ.ЛОТОК";
const wchar_t* const kCabelSupportKindTrunk = L"КИ.КОРОБ";
const wchar_t* const kCabelSupportKindForcingPipe = L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ";
const wchar_t* const kCabelSupportKindWatergasPipe = L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ";
const wchar_t* const kCabelSupportKindTechnicalPipe = L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ";
const wchar_t* const kCabelSupportKindPlasticPipe = L"КИ.ТРУБА ПЛАСТИКОВАЯ";

namespace {

using Data = CElemCatalogData;
constexpr double kTiny = 1e-10;

// A number column whose NULL reads unset.
void Number(CFieldExchange* pFX, LPCTSTR szName, double& value) { RFX_DoubleOr(pFX, szName, value, kCatalogUnset); }

// Number columns in the order given, each into its field of the catalogue data.
struct NumberColumn {
  const wchar_t* column;
  double Data::*field;
};
void Numbers(CFieldExchange* pFX, Data& data, std::initializer_list<NumberColumn> columns) {
  for (const NumberColumn& c : columns) Number(pFX, c.column, data.*c.field);
}

// [ClassName], [Seria], [Mark], [Description], [ConstructNat]: the first five columns of every table.
void ExchangeHead(CFieldExchange* pFX, Data& d) {
  RFX_Texts(pFX, d,
            {{L"[ClassName]", &Data::ClassName},
             {L"[Seria]", &Data::Seria},
             {L"[Mark]", &Data::Mark},
             {L"[Description]", &Data::Description},
             {L"[ConstructNat]", &Data::ConstructNat}});
}

// [Weight], the maker columns and [BaseCondImageFile]: the closing columns of every table.
void ExchangeTail(CFieldExchange* pFX, Data& d) {
  RFX_Text(pFX, L"[Weight]", d.Weight);
  RFX_MakerColumns(pFX, d);
  RFX_Text(pFX, L"[BaseCondImageFile]", d.BaseCondImageFile);
}

// [CoveringNat] to [InstallationEnvironment] of profiles and supports.
void ExchangeCoveringToEnvironment(CFieldExchange* pFX, Data& d) {
  RFX_Texts(pFX, d,
            {{L"[CoveringNat]", &Data::CoveringNat},
             {L"[CoveringH]", &Data::CoveringH},
             {L"[CoveringExecution]", &Data::CoveringExecution},
             {L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[UVProtect]", &Data::UVProtect},
             {L"[TWorkRange]", &Data::TWorkRange},
             {L"[InstallationPlace]", &Data::InstPlace},
             {L"[InstallationEnvironment]", &Data::InstallationEnvironment}});
}

// [SizeL1] to [Solidity] of profiles and supports.
void ExchangeSizesAndSolidity(CFieldExchange* pFX, Data& d) {
  Numbers(pFX, d,
          {{L"[SizeL1]", &Data::SizeL1},
           {L"[SizeB1]", &Data::SizeB1},
           {L"[SizeH1]", &Data::SizeH1},
           {L"[SizeC1]", &Data::SizeC1},
           {L"[SizeS]", &Data::SizeS},
           {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeH2]", &Data::SizeH2},
           {L"[SizeC2]", &Data::SizeC2}});
  RFX_Text(pFX, L"[SolidityRate]", d.SolidityRate);
  RFX_Text(pFX, L"[Solidity]", d.Solidity);
}

// [ClimaExecution] to [InstallationEnvironment] of trays and ducts.
void ExchangeClimaToEnvironment(CFieldExchange* pFX, Data& d, CString& minTemperature, CString& maxTemperature) {
  RFX_Text(pFX, L"[ClimaExecution]", d.ClimaExecution);
  RFX_Text(pFX, L"[UVProtect]", d.UVProtect);
  RFX_Text(pFX, L"[TWorkMinL]", minTemperature);
  RFX_Text(pFX, L"[TWorkMaxL]", maxTemperature);
  RFX_Text(pFX, L"[Combustibility]", d.FireProtRate);
  RFX_Text(pFX, L"[FirePropagation]", d.FirePropagation);
  RFX_Text(pFX, L"[InstallationPlace]", d.InstPlace);
  RFX_Text(pFX, L"[InstallationEnvironment]", d.InstallationEnvironment);
}

// [Z1], [Z2], [Z3], [Z5], then [SizeL1] to [SizeH2] of trays and ducts.
template <class Dop>
void ExchangeImpedancesAndSizes(CFieldExchange* pFX, Data& d, Dop& dop) {
  RFX_DoubleOr(pFX, L"[Z1]", dop.Z1, kTiny);
  RFX_DoubleOr(pFX, L"[Z2]", dop.Z2, kTiny);
  RFX_DoubleOr(pFX, L"[Z3]", dop.Z3, kTiny);
  RFX_DoubleOr(pFX, L"[Z5]", dop.Z5, kTiny);
  Numbers(pFX, d,
          {{L"[SizeL1]", &Data::SizeL1},
           {L"[SizeB1]", &Data::SizeB1},
           {L"[SizeH1]", &Data::SizeH1},
           {L"[SizeS]", &Data::SizeS},
           {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeH2]", &Data::SizeH2}});
}

// [BreakSolidityMeasureMethod] to [ViewFile] of trays and ducts.
void ExchangeBreakSolidityToViewFile(CFieldExchange* pFX, Data& d, CString& breakEnergy) {
  RFX_Text(pFX, L"[BreakSolidityMeasureMethod]", d.BreakSolidityMeasureMethod);
  RFX_Text(pFX, L"[BreakSolidityEnergyL]", breakEnergy);
  ExchangeTail(pFX, d);
  RFX_Text(pFX, L"[ViewFile]", d.ViewFile);
}

}  // namespace

// ---- Mounting profiles and supports -------------------------------------------------------------------------

CWiringAccessorieRollSet::CWiringAccessorieRollSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 32; }

CWiringAccessorieRollSet& CWiringAccessorieRollSet::operator=(const CWiringAccessorieRollSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  RollText = other.RollText;
  return *this;
}

void CWiringAccessorieRollSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Text(pFX, L"[ExtConstruct]", ExtConstruct);
  RFX_Text(pFX, L"[InsConstruct]", InsConstruct);
  ExchangeCoveringToEnvironment(pFX, *this);
  ExchangeSizesAndSolidity(pFX, *this);
  ExchangeTail(pFX, *this);
}

CSupportingStructureSet::CSupportingStructureSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 33; }

CSupportingStructureSet& CSupportingStructureSet::operator=(const CSupportingStructureSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  return *this;
}

void CSupportingStructureSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Text(pFX, L"[Perforation]", ExtConstruct);
  RFX_Text(pFX, L"[Section]", InsConstruct);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  ExchangeCoveringToEnvironment(pFX, *this);
  ExchangeSizesAndSolidity(pFX, *this);
  ExchangeTail(pFX, *this);
}

// ---- Trays and ducts ----------------------------------------------------------------------------------------

CCabelTraySet::CCabelTraySet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 47; }

CCabelTraySet& CCabelTraySet::operator=(const CCabelTraySet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CCableTrayDopCatalogData::operator=(other);
  BreakSolidityEnergyL = other.BreakSolidityEnergyL;
  TWorkMinL = other.TWorkMinL;
  TWorkMaxL = other.TWorkMaxL;
  return *this;
}

void CCabelTraySet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Text(pFX, L"[Construct]", Construct);
  Number(pFX, L"[PerforationArea]", PerforationArea);
  Number(pFX, L"[VintelationArea]", VintelationArea);
  RFX_Text(pFX, L"[CapBindingWay]", CapBindingWay);
  RFX_Text(pFX, L"[CorrosionResistance]", CorrosionResistance);
  RFX_Text(pFX, L"[CoveringNat]", CoveringNat);
  RFX_Text(pFX, L"[CoveringH]", CoveringH);
  RFX_Text(pFX, L"[CoveringExecution]", CoveringExecution);
  RFX_Text(pFX, L"[CoverProtRate]", ProtRate);
  ExchangeClimaToEnvironment(pFX, *this, TWorkMinL, TWorkMaxL);
  RFX_Bool(pFX, L"[Conductivity]", Conductivity);
  ExchangeImpedancesAndSizes(pFX, *this, static_cast<CCableTrayDopCatalogData&>(*this));
  RFX_Text(pFX, L"[SolidityRate]", SolidityRate);
  RFX_Text(pFX, L"[Solidity]", Solidity);
  Number(pFX, L"[SoliditySupply]", SoliditySupply);
  ExchangeBreakSolidityToViewFile(pFX, *this, BreakSolidityEnergyL);
  // The curve of "Допустимые нагрузки" the tray load calculation looks the permissible load up by.
  RFX_Text(pFX, L"[LoadCurveName]", TrayText);
}

CCabelTrunkSet::CCabelTrunkSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 46; }

CCabelTrunkSet& CCabelTrunkSet::operator=(const CCabelTrunkSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CCableTrunkDopCatalogData::operator=(other);
  BreakSolidityEnergyL = other.BreakSolidityEnergyL;
  TWorkMinL = other.TWorkMinL;
  TWorkMaxL = other.TWorkMaxL;
  SmallSolidityL = other.SmallSolidityL;
  LargeSolidityL = other.LargeSolidityL;
  FloorCleaningConstructL = other.FloorCleaningConstructL;
  return *this;
}

void CCabelTrunkSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Text(pFX, L"[Construct]", Construct);
  RFX_Text(pFX, L"[FloorCleaningConstructL]", FloorCleaningConstructL);
  RFX_Text(pFX, L"[CapBindingWay]", CapBindingWay);
  RFX_Text(pFX, L"[CapOpenWay]", CapOpenWay);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_Text(pFX, L"[ExtColor]", Color);
  RFX_Text(pFX, L"[CoverProtRate]", ProtRate);
  ExchangeClimaToEnvironment(pFX, *this, TWorkMinL, TWorkMaxL);
  RFX_Bool(pFX, L"[Conductivity]", Conductivity);
  RFX_DoubleOr(pFX, L"[IzolR]", IzolR, kTiny);
  Number(pFX, L"[IzolU]", IzolU);
  ExchangeImpedancesAndSizes(pFX, *this, static_cast<CCableTrunkDopCatalogData&>(*this));
  RFX_Text(pFX, L"[SolidityRate]", SolidityRate);
  RFX_Text(pFX, L"[SmallSolidityL]", SmallSolidityL);
  RFX_Text(pFX, L"[LargeSolidityL]", LargeSolidityL);
  ExchangeBreakSolidityToViewFile(pFX, *this, BreakSolidityEnergyL);
}

// ---- Pipes --------------------------------------------------------------------------------------------------

CPolyethyleneForcingPipeSet::CPolyethyleneForcingPipeSet(CDatabase* pDatabase) : CElemSet(pDatabase) {
  m_nFields = 21;
}

CPolyethyleneForcingPipeSet& CPolyethyleneForcingPipeSet::operator=(const CPolyethyleneForcingPipeSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CPipeDopBasedata::operator=(other);
  SDR = other.SDR;
  return *this;
}

void CPolyethyleneForcingPipeSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  Number(pFX, L"[Strength]", SolidityEnergy);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[FireProtRate]", FireProtRate);
  Number(pFX, L"[SizeL1]", SizeL1);
  Number(pFX, L"[SDR]", SDR);
  Numbers(pFX, *this, {{L"[SizeB1]", &Data::SizeB1}, {L"[SizeS]", &Data::SizeS}, {L"[SizeB2]", &Data::SizeB2}});
  RFX_Text(pFX, L"[BendingRadius]", BendingRadius);
  ExchangeTail(pFX, *this);
}

CStillWatergasPipeSet::CStillWatergasPipeSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 23; }

CStillWatergasPipeSet& CStillWatergasPipeSet::operator=(const CStillWatergasPipeSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CPipeDopBasedata::operator=(other);
  return *this;
}

void CStillWatergasPipeSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Texts(pFX, *this,
            {{L"[ClassName]", &Data::ClassName},
             {L"[Seria]", &Data::Seria},
             {L"[Mark]", &Data::Mark},
             {L"[Description]", &Data::Description},
             {L"[Precision]", &Data::Precision},
             {L"[ConstructNat]", &Data::ConstructNat},
             {L"[CoverNat]", &Data::CoveringNat},
             {L"[BendingRadius]", &Data::BendingRadius},
             {L"[SolidityRate]", &Data::SolidityRate}});
  Number(pFX, L"[SolidityEnergy]", SolidityEnergy);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  Numbers(pFX, *this,
          {{L"[SizeL]", &Data::SizeL1},
           {L"[SizeB1]", &Data::SizeB1},
           {L"[SizeS]", &Data::SizeS},
           {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeB2C]", &Data::SizeC2}});
  ExchangeTail(pFX, *this);
}

CElTechnicalPipeSet::CElTechnicalPipeSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 40; }

CElTechnicalPipeSet& CElTechnicalPipeSet::operator=(const CElTechnicalPipeSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CPipeDopBasedata::operator=(other);
  return *this;
}

void CElTechnicalPipeSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Texts(pFX, *this,
            {{L"[ConstructExt]", &Data::ExtConstruct},
             {L"[ConstructIns]", &Data::InsConstruct},
             {L"[Color]", &Data::Color},
             {L"[SolidityRate]", &Data::SolidityRate},
             {L"[SolidityMeasureMethod]", &Data::SolidityMeasureMethod},
             {L"[Solidity]", &Data::Solidity},
             {L"[BreakSolidityRate]", &Data::BreakSolidityRate},
             {L"[BreakSolidityMeasureMethod]", &Data::BreakSolidityMeasureMethod}});
  Number(pFX, L"[BreakSolidity]", BreakSolidity);
  RFX_Text(pFX, L"[CurveRate]", CurveRate);
  RFX_Text(pFX, L"[BendingRadius]", BendingRadius);
  RFX_Text(pFX, L"[Flexibility]", Flexibility);
  RFX_Text(pFX, L"[StretchingRate]", StretchingRate);
  Number(pFX, L"[Stretching]", Stretching);
  RFX_Text(pFX, L"[PendantLoadingRate]", PendantLoadingRate);
  RFX_Texts(pFX, *this,
            {{L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[FireProtectRate]", &Data::FireProtRate},
             {L"[UVProtect]", &Data::UVProtect},
             {L"[TWorkRange]", &Data::TWorkRange},
             {L"[InstallationPlace]", &Data::InstPlace},
             {L"[InstallationEnvironment]", &Data::InstallationEnvironment}});
  Numbers(pFX, *this,
          {{L"[SizeL]", &Data::SizeL1},
           {L"[SizeB1]", &Data::SizeB1},
           {L"[SizeS]", &Data::SizeS},
           {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeB2C]", &Data::SizeC2},
           {L"[SizeH1]", &Data::SizeH1},
           {L"[SizeH2]", &Data::SizeH2}});
  ExchangeTail(pFX, *this);
}

CPlasticCabelSupportSet::CPlasticCabelSupportSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 30; }

CPlasticCabelSupportSet& CPlasticCabelSupportSet::operator=(const CPlasticCabelSupportSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  CPipeDopBasedata::operator=(other);
  return *this;
}

void CPlasticCabelSupportSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Texts(pFX, *this,
            {{L"[ConstructExt]", &Data::ExtConstruct},
             {L"[ConstructIns]", &Data::InsConstruct},
             {L"[DopCurve]", &Data::BendingRadius},
             {L"[SolidityRate]", &Data::SolidityRate}});
  Number(pFX, L"[SolidityEnergy]", SolidityEnergy);
  RFX_Text(pFX, L"[BreakSolidityRate]", BreakSolidityRate);
  Number(pFX, L"[BreakSolidity]", BreakSolidity);
  RFX_Texts(pFX, *this,
            {{L"[ElasticityRate]", &Data::ElasticityRate},
             {L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[FireProtectRate]", &Data::FireProtRate},
             {L"[InstPlace]", &Data::InstPlace},
             {L"[InstDevice]", &Data::InstDevice}});
  Numbers(pFX, *this,
          {{L"[SizeL]", &Data::SizeL1},
           {L"[SizeB1]", &Data::SizeB1},
           {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeB2C]", &Data::SizeC2},
           {L"[SizeH1]", &Data::SizeH1},
           {L"[SizeH2]", &Data::SizeH2}});
  ExchangeTail(pFX, *this);
}

std::unique_ptr<CElemSet> MakeCabelSupportSet(const CString& strKind, CDatabase* pDatabase) {
  if (strKind == kCabelSupportKindRoll) return std::make_unique<CWiringAccessorieRollSet>(pDatabase);
  if (strKind == kCabelSupportKindStructure) return std::make_unique<CSupportingStructureSet>(pDatabase);
  if (strKind == kCabelSupportKindTray) return std::make_unique<CCabelTraySet>(pDatabase);
  if (strKind == kCabelSupportKindTrunk) return std::make_unique<CCabelTrunkSet>(pDatabase);
  if (strKind == kCabelSupportKindForcingPipe) return std::make_unique<CPolyethyleneForcingPipeSet>(pDatabase);
  if (strKind == kCabelSupportKindWatergasPipe) return std::make_unique<CStillWatergasPipeSet>(pDatabase);
  if (strKind == kCabelSupportKindTechnicalPipe) return std::make_unique<CElTechnicalPipeSet>(pDatabase);
  if (strKind == kCabelSupportKindPlasticPipe) return std::make_unique<CPlasticCabelSupportSet>(pDatabase);
  return nullptr;
}
