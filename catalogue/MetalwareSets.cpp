#include "catalogue/MetalwareSets.h"

#include "catalogue/BaseLepSet.h"
#include "catalogue/CatalogFieldExchange.h"

const wchar_t* const kMetalwareKindFlats = L"КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА";
const wchar_t* const kMetalwareKindStick = L"КИ.МЕТАЛЛОПРОКАТ.ПРУТОК";

namespace {

// [Weight] to [Standard] and [CondImageFile]: the closing columns of the three tables.
void ExchangeClosingColumns(CFieldExchange* pFX, CElemCatalogData& data) {
  RFX_Text(pFX, L"[Weight]", data.Weight);
  RFX_MakerColumns(pFX, data);
  RFX_Text(pFX, L"[CondImageFile]", data.BaseCondImageFile);
}

void ExchangeNameColumns(CFieldExchange* pFX, CElemCatalogData& data) {
  RFX_Texts(pFX, data,
            {{L"[ClassName]", &CElemCatalogData::ClassName},
             {L"[Seria]", &CElemCatalogData::Seria},
             {L"[Mark]", &CElemCatalogData::Mark},
             {L"[Description]", &CElemCatalogData::Description}});
}

}  // namespace

CMetalwareFlatsSet::CMetalwareFlatsSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 21; }

CMetalwareFlatsSet& CMetalwareFlatsSet::operator=(const CMetalwareFlatsSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  PrecisionB = other.PrecisionB;
  PrecisionH = other.PrecisionH;
  Camber = other.Camber;
  Planarity = other.Planarity;
  PropertySet = other.PropertySet;
  PlanarProperty = other.PlanarProperty;
  return *this;
}

void CMetalwareFlatsSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeNameColumns(pFX, *this);
  RFX_Text(pFX, L"[PrecisionB]", PrecisionB);
  RFX_Text(pFX, L"[PrecisionH]", PrecisionH);
  RFX_Text(pFX, L"[Camber]", Camber);
  RFX_Text(pFX, L"[Planarity]", Planarity);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, kCatalogUnset);
  RFX_Text(pFX, L"[ConstructNat]", ConstructNat);
  RFX_Text(pFX, L"[PropertySet]", PropertySet);
  RFX_Text(pFX, L"[PlanarProperty]", PlanarProperty);
  ExchangeClosingColumns(pFX, *this);
}

CMetalwareStickSet::CMetalwareStickSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 18; }

CMetalwareStickSet& CMetalwareStickSet::operator=(const CMetalwareStickSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  StickPrecision = other.StickPrecision;
  Curvature = other.Curvature;
  StickText3 = other.StickText3;
  PropertySet = other.PropertySet;
  PlanarProperty = other.PlanarProperty;
  return *this;
}

void CMetalwareStickSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeNameColumns(pFX, *this);
  RFX_Text(pFX, L"[Precision]", StickPrecision);
  RFX_Text(pFX, L"[Curvature]", Curvature);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, kCatalogUnset);
  RFX_Text(pFX, L"[ConstructNat]", ConstructNat);
  RFX_Text(pFX, L"[PropertySet]", PropertySet);
  RFX_Text(pFX, L"[PlanarProperty]", PlanarProperty);
  ExchangeClosingColumns(pFX, *this);
}

CEltechwareFlatsSet::CEltechwareFlatsSet(CDatabase* pDatabase) : CSchemeElemSet(pDatabase) { m_nFields = 21; }

CEltechwareFlatsSet& CEltechwareFlatsSet::operator=(const CEltechwareFlatsSet& other) {
  if (this == &other) return *this;
  CSchemeElemSet::operator=(other);
  Q = other.Q;
  IDopNormDocList = other.IDopNormDocList;
  return *this;
}

void CEltechwareFlatsSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeBusbarColumns(pFX, *this, Q, IDopNormDocList);
}

bool CEltechwareFlatsSet::HasSection() const { return !IsFieldNull(const_cast<double*>(&Q)); }

void ExchangeBusbarColumns(CFieldExchange* pFX, CSchemeElemSet& data, double& Q, CString& IDopNormDocList) {
  ExchangeNameColumns(pFX, data);
  RFX_DoubleOr(pFX, L"[Unom]", data.Unom, kCatalogUnset);
  data.ConstUnom = data.Unom;
  data.VarUnom = data.ConstUnom;
  RFX_Text(pFX, L"[ConductNat]", data.ConductNat);
  RFX_Text(pFX, L"[Form]", data.ConductForm);
  RFX_DoubleOr(pFX, L"[SizeB1]", data.SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", data.SizeH1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB2]", data.SizeB2, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH2]", data.SizeH2, kCatalogUnset);
  RFX_Double(pFX, L"[Q]", Q);
  RFX_DoubleOr(pFX, L"[R1]", data.R, 1e-10);
  RFX_Text(pFX, L"[IDopNormDocList]", IDopNormDocList);
  ExchangeClosingColumns(pFX, data);
}

std::unique_ptr<CElemSet> MakeMetalwareSet(const CString& strKind, CDatabase* pDatabase) {
  if (strKind == kMetalwareKindFlats) return std::make_unique<CMetalwareFlatsSet>(pDatabase);
  if (strKind == kMetalwareKindStick) return std::make_unique<CMetalwareStickSet>(pDatabase);
  if (strKind == kLepKindBusbar) return std::make_unique<CEltechwareFlatsSet>(pDatabase);
  return nullptr;
}
