#include "elements/supply/DistribDevSets.h"

#include "catalogue/CatalogFieldExchange.h"

void CDistribDevSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_Text(pFX, L"[ProtectRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[BreakProtMark]", BreakProtMark);
  RFX_Text(pFX, L"[Current]", Current);
  RFX_Text(pFX, L"[ElectricalProtect]", ElectricalProtect);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, kCatalogUnset);
  // The alternating- and direct-current ratings are the one rated voltage.
  if (pFX->m_nOperation == CFieldExchange::Fetch) VarUnom = ConstUnom = Unom;
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeL]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH]", SizeH1, kCatalogUnset);
  RFX_Text(pFX, L"[Factory]", Factory);
  RFX_Text(pFX, L"[Country]", Country);
  RFX_Text(pFX, L"[Catalog]", Catalog);
  RFX_Text(pFX, L"[CatalogNumber]", CatalogNumber);
  RFX_Text(pFX, L"[Standard]", Standard);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}

void CSplitBoxSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  const struct {
    const wchar_t* column;
    CString* field;
  } leading[] = {{L"[ClassName]", &ClassName},
                 {L"[Seria]", &Seria},
                 {L"[Mark]", &Mark},
                 {L"[Description]", &Description},
                 {L"[ConstructNat]", &ConstructNat},
                 {L"[ExtConstruct]", &ExtConstruct},
                 {L"[ExtCoveringNat]", &ExtCoveringNat},
                 {L"[Color]", &Color},
                 {L"[InsConstruct]", &InsConstruct},
                 {L"[InsCoveringNat]", &InsCoveringNat},
                 {L"[ProtectRate]", &ProtRate},
                 {L"[ClimaExecution]", &ClimaExecution},
                 {L"[UVProtect]", &UVProtect},
                 {L"[TWorkRange]", &TWorkRange},
                 {L"[FireProtRate]", &FireProtRate},
                 {L"[CorrosionResistance]", &CorrosionResistance},
                 {L"[BreakProtMark]", &BreakProtMark},
                 {L"[CapGermeticWay]", &CapGermeticWay},
                 {L"[CapBindingWay]", &CapBindingWay},
                 {L"[InstallationEnvironment]", &InstallationEnvironment},
                 {L"[InstallationPlace]", &InstPlace},
                 {L"[InstallationDevice]", &InstDevice},
                 {L"[BlockComposition]", &BlockComposition},
                 {L"[SolidityMeasureMethod]", &SolidityMeasureMethod},
                 {L"[SolidityRate]", &SolidityRate},
                 {L"[BreakSolidityMeasureMethod]", &BreakSolidityMeasureMethod},
                 {L"[BreakSolidityRate]", &BreakSolidityRate}};
  for (const auto& c : leading) RFX_Text(pFX, c.column, *c.field);
  RFX_DoubleOr(pFX, L"[BreakSolidity]", BreakSolidity, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Unom]", BoxUnom, kCatalogUnset);
  RFX_IntOr(pFX, L"[KlemBlockCount]", KlemBlockCount, 0);
  RFX_Text(pFX, L"[KlemPolusCount]", KlemPolusCount);
  RFX_Text(pFX, L"[ConnectScheme]", ConnectScheme);
  RFX_Text(pFX, L"[WireConnectType]", WireConnectType);
  RFX_Text(pFX, L"[KlemSectAndCount]", KlemSectAndCount);
  RFX_Text(pFX, L"[WireSectAndCount]", WireSectAndCount);
  RFX_IntOr(pFX, L"[CabelEnterCount]", CabelEnterCount, 3);
  RFX_Text(pFX, L"[CabelEnterWay]", CabelEnterWay);
  RFX_Text(pFX, L"[CabelEnterSize]", CabelEnterSize);
  RFX_DoubleOr(pFX, L"[SizeL]", SizeL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB]", SizeB1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH]", SizeH1, kCatalogUnset);
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  RFX_DoubleOr(pFX, L"[SizeS]", SizeS, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeL2]", SizeL2, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeB2]", SizeB2, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[SizeH2]", SizeH2, kCatalogUnset);
  RFX_Text(pFX, L"[Weight]", Weight);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}

CSplitBoxSet& CSplitBoxSet::operator=(const CSplitBoxSet& other) {
  CSchemeElemSet::operator=(other);
  static_cast<CSplitBoxData&>(*this) = other;
  return *this;
}
