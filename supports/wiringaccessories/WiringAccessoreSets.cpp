/*
 * Maps the catalogue tables of wiring accessories onto recordset fields and picks the recordset
 * for a kind word. A caller takes a set from MakeWiringAccessoreSet and opens a query on it;
 * DoFieldExchange then binds the columns by position. Lists specific to one table alternate with
 * helpers for runs of columns that tables share, so the order of the calls is the column order of
 * the table. The m_nFields set in a constructor must equal the number of columns bound, so the two
 * change together.
 */
#include "supports/wiringaccessories/WiringAccessoreSets.h"

#include "catalogue/CatalogFieldExchange.h"
#include "elements/supply/DistribDevSets.h"

const wchar_t* const kWiringKindSplitBox = kSplitBoxCode;
const wchar_t* const kWiringKindAssemblyBox = L"КИ.КОРОБКА МОНТАЖНАЯ";
const wchar_t* const kWiringKindCover = L"КИ.КОРПУС ЩИТА";
const wchar_t* const kWiringKindAccessore = L"КИ.МОНТАЖНЫЙ ЭЛЕМЕНТ";

namespace {

using Data = CElemCatalogData;

// The member pointer reaches only double fields of the common catalogue data; a class's own
// number, such as Unom, needs its own call.
struct NumberColumn {
  const wchar_t* column;
  double Data::*field;
};
// Number columns in the order given, each into its field; NULL reads unset.
void Numbers(CFieldExchange* pFX, Data& data, std::initializer_list<NumberColumn> columns) {
  for (const NumberColumn& c : columns) RFX_DoubleOr(pFX, c.column, data.*c.field, kCatalogUnset);
}

// These four columns open all three tables, so this call comes first in each exchange.
void ExchangeHead(CFieldExchange* pFX, Data& d) {
  RFX_Texts(pFX, d,
            {{L"[ClassName]", &Data::ClassName},
             {L"[Seria]", &Data::Seria},
             {L"[Mark]", &Data::Mark},
             {L"[Description]", &Data::Description}});
}

// The solidity columns of boxes and mounting elements: method, rate, energy; then the break solidity's.
void ExchangeSolidity(CFieldExchange* pFX, Data& d) {
  RFX_Text(pFX, L"[SolidityMeasureMethod]", d.SolidityMeasureMethod);
  RFX_Text(pFX, L"[SolidityRate]", d.SolidityRate);
  Numbers(pFX, d, {{L"[SolidityEnergy]", &Data::SolidityEnergy}});
  RFX_Text(pFX, L"[BreakSolidityMeasureMethod]", d.BreakSolidityMeasureMethod);
  RFX_Text(pFX, L"[BreakSolidityRate]", d.BreakSolidityRate);
  Numbers(pFX, d, {{L"[BreakSolidity]", &Data::BreakSolidity}});
}

// Weight is read as text, unlike the sizes, so it has no unset number to test for.
void ExchangeTail(CFieldExchange* pFX, Data& d) {
  RFX_Text(pFX, L"[Weight]", d.Weight);
  RFX_MakerColumns(pFX, d);
  RFX_Text(pFX, L"[BaseCondImageFile]", d.BaseCondImageFile);
}

}  // namespace

// ---- Mounting boxes -----------------------------------------------------------------------------------------

CAssemblyBoxSet::CAssemblyBoxSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 46; }

// The base assignment copies the catalogue part; the five fields declared by this class are copied
// by hand, so a new one must be added here or copies lose it.
CAssemblyBoxSet& CAssemblyBoxSet::operator=(const CAssemblyBoxSet& other) {
  if (this == &other) return *this;
  CElemSet::operator=(other);
  BoxText = other.BoxText;
  CabelEnterCount = other.CabelEnterCount;
  CabelEnterWay = other.CabelEnterWay;
  CabelEnterSize = other.CabelEnterSize;
  Unom = other.Unom;
  return *this;
}

// 41 columns are named here and in the helpers; with m_nFields at 46, RFX_MakerColumns accounts
// for the other 5.
void CAssemblyBoxSet::DoFieldExchange(CFieldExchange* pFX) {
  // The field type must be set before the first RFX call, which acts according to it.
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  // [Color] stands before [InsConstruct] here but after [InsCoveringNat] for mounting elements, so
  // the two lists are not interchangeable.
  RFX_Texts(pFX, *this,
            {{L"[ConstructNat]", &Data::ConstructNat},
             {L"[ExtConstruct]", &Data::ExtConstruct},
             {L"[ExtCoveringNat]", &Data::ExtCoveringNat},
             {L"[Color]", &Data::Color},
             {L"[InsConstruct]", &Data::InsConstruct},
             {L"[InsCoveringNat]", &Data::InsCoveringNat},
             {L"[ProtectRate]", &Data::ProtRate},
             {L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[UVProtect]", &Data::UVProtect},
             {L"[TWorkRange]", &Data::TWorkRange},
             {L"[FireProtRate]", &Data::FireProtRate},
             {L"[BreakProtMark]", &Data::BreakProtMark},
             {L"[InstallationEnvironment]", &Data::InstallationEnvironment},
             {L"[InstallationPlace]", &Data::InstPlace},
             {L"[InstallationDevice]", &Data::InstDevice},
             {L"[BlockComposition]", &Data::BlockComposition}});
  ExchangeSolidity(pFX, *this);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, kCatalogUnset);
  // The fallback equals the member's initial value, so a NULL and a set not yet read both give 3.
  RFX_IntOr(pFX, L"[CabelEnterCount]", CabelEnterCount, 3);
  RFX_Text(pFX, L"[CabelEnterWay]", CabelEnterWay);
  RFX_Text(pFX, L"[CabelEnterSize]", CabelEnterSize);
  Numbers(pFX, *this, {{L"[SizeL1]", &Data::SizeL1}, {L"[SizeB1]", &Data::SizeB1}, {L"[SizeH1]", &Data::SizeH1}});
  // This table keeps C1 as text, for example "Ø68 с лапками", which splits the number list in two;
  // the numeric SizeC1 stays unset.
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  Numbers(pFX, *this,
          {{L"[SizeS]", &Data::SizeS}, {L"[SizeL2]", &Data::SizeL2}, {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeH2]", &Data::SizeH2}});
  ExchangeTail(pFX, *this);
  // Bound after the shared tail because the mounting elements, which use the same tail, have no
  // such column.
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}

// ---- Board enclosures ---------------------------------------------------------------------------------------

CEquipmentCoverSet::CEquipmentCoverSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 19; }

// The class adds no fields, so the base assignment copies everything it declares.
CEquipmentCoverSet& CEquipmentCoverSet::operator=(const CEquipmentCoverSet& other) {
  if (this != &other) CElemSet::operator=(other);
  return *this;
}

void CEquipmentCoverSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Texts(pFX, *this,
            {{L"[InstPlace]", &Data::InstPlace},
             {L"[InstDevice]", &Data::InstDevice},
             {L"[ProtectRate]", &Data::ProtRate},
             {L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[BreakProtMark]", &Data::BreakProtMark}});
  // A row with length 400, NULL width and height 600 gives SizeL1 400, SizeB1 kCatalogUnset and
  // SizeH1 600.
  Numbers(pFX, *this, {{L"[SizeL]", &Data::SizeL1}, {L"[SizeB]", &Data::SizeB1}, {L"[SizeH]", &Data::SizeH1}});
  // ExchangeTail does not fit here: it starts with [Weight], which this table's list lacks, and
  // would shift the columns after it.
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ImageList]", ViewFile);
}

// ---- Other mounting elements --------------------------------------------------------------------------------

CWiringAccessoreSet::CWiringAccessoreSet(CDatabase* pDatabase) : CElemSet(pDatabase) { m_nFields = 39; }

CWiringAccessoreSet& CWiringAccessoreSet::operator=(const CWiringAccessoreSet& other) {
  if (this != &other) CElemSet::operator=(other);
  return *this;
}

void CWiringAccessoreSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  ExchangeHead(pFX, *this);
  RFX_Texts(pFX, *this,
            {{L"[ConstructNat]", &Data::ConstructNat},
             {L"[ExtConstruct]", &Data::ExtConstruct},
             {L"[InsConstruct]", &Data::InsConstruct},
             {L"[ExtCoveringNat]", &Data::ExtCoveringNat},
             {L"[InsCoveringNat]", &Data::InsCoveringNat},
             {L"[Color]", &Data::Color},
             {L"[ProtRate]", &Data::ProtRate},
             {L"[ClimaExecution]", &Data::ClimaExecution},
             {L"[UVProtect]", &Data::UVProtect},
             {L"[TWorkRange]", &Data::TWorkRange},
             {L"[FireProtectRate]", &Data::FireProtRate},
             {L"[InstallationPlace]", &Data::InstPlace},
             {L"[InstallationEnvironment]", &Data::InstDevice},
             {L"[BlockComposition]", &Data::BlockComposition}});
  // C1 is a number in this table, and no column fills SizeL2. The solidity columns follow the
  // sizes here, while for mounting boxes they precede them.
  Numbers(pFX, *this,
          {{L"[SizeL1]", &Data::SizeL1}, {L"[SizeB1]", &Data::SizeB1}, {L"[SizeH1]", &Data::SizeH1},
           {L"[SizeC1]", &Data::SizeC1}, {L"[SizeS]", &Data::SizeS}, {L"[SizeB2]", &Data::SizeB2},
           {L"[SizeH2]", &Data::SizeH2}, {L"[SizeC2]", &Data::SizeC2}});
  ExchangeSolidity(pFX, *this);
  ExchangeTail(pFX, *this);
}

// The kind must match a whole word exactly. The set returned is not yet opened and belongs to the
// caller, who must check for null first.
std::unique_ptr<CElemSet> MakeWiringAccessoreSet(const CString& strKind, CDatabase* pDatabase) {
  if (strKind == kWiringKindSplitBox) return std::make_unique<CSplitBoxSet>(pDatabase);
  if (strKind == kWiringKindAssemblyBox) return std::make_unique<CAssemblyBoxSet>(pDatabase);
  if (strKind == kWiringKindCover) return std::make_unique<CEquipmentCoverSet>(pDatabase);
  if (strKind == kWiringKindAccessore) return std::make_unique<CWiringAccessoreSet>(pDatabase);
  return nullptr;
}
