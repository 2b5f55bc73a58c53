/*
 * Fills one record object from catalogue tables with differing columns. The constructor fixes the
 * kind and the column count; the recordset then calls DoFieldExchange for binding, fetching and
 * its other operations, and that passes each call to the exchange routine of the kind. Values land
 * in fields inherited from the catalogue data, where NULL in many numeric columns is replaced by a
 * substitute. After a fetch, a line gets its mark composed and a cable gets its weight as a
 * number. RFX calls pair with columns by position, so their order and number matter as much as
 * their names.
 */
#include "catalogue/BaseLepSet.h"

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/MetalwareSets.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/NumberDomain.h"

const wchar_t* const kLepKindLine = L"КИ.ЛЭП";
const wchar_t* const kLepKindCable = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
const wchar_t* const kLepKindBusbar = L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ";

namespace {

// Stands in for NULL in resistance, reactance and loop columns: a positive number close to zero,
// where other columns get kCatalogUnset. Code that reads these fields can't tell an absent value
// by comparing it with zero.
constexpr double kTiny = 1e-10;

// "+<count>x<section>" of an additional core group; "??" for a section nobody gave.
CString CorePart(int count, double section) {
  // A zero or negative count yields empty text, so the group vanishes from the mark; a count of 1
  // with section 35 yields "+1x35". The temporary string from FormatLepNumber lives until the
  // Format call ends, so its pointer stays valid there.
  CString part;
  if (count <= 0) return part;
  part.Format(L"+%dx%s", count, IsUnset(section) ? L"??" : FormatLepNumber(section).GetString());
  return part;
}

}  // namespace

// Rounds to two decimals first, then trims: 2.5 goes "2.50" to "2.5", and 100 goes "100.00" to
// "100." to "100". Zeros are trimmed before the point, which stops the trimming from reaching the
// zeros of the whole part.
CString FormatLepNumber(double value) {
  CString text;
  text.Format(L"%.2f", value);
  // Without a point in the text, trimming would eat significant zeros and turn "100" into "1".
  if (text.Find(L'.') >= 0) {
    text.TrimRight(L'0');
    text.TrimRight(L'.');
  }
  // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0"; the sign is dropped
  // here.
  if (text == L"-0") text = L"0";
  return text;
}

CBaseLepSet::CBaseLepSet(CDatabase* pDatabase, CString strKind) : CSchemeElemSet(pDatabase) {
  // The parameter is moved from, so the comparisons below must read the member.
  m_strRecClass = std::move(strKind);
  // m_nFields has to equal the number of RFX calls made for the kind, including those in the
  // shared helpers: 64 in ExchangeLine, 58 in ExchangeCable. Adding or removing a column means
  // changing the number here too.
  if (m_strRecClass == kLepKindLine) m_nFields = 64;
  else if (m_strRecClass == kLepKindCable) m_nFields = 58;
  else if (m_strRecClass == kLepKindBusbar) m_nFields = 21;
}

void CBaseLepSet::DoFieldExchange(CFieldExchange* pFX) {
  // Must come before the RFX calls: it tells the exchange that what follows are result columns,
  // not parameters.
  pFX->SetFieldType(CFieldExchange::outputColumn);
  if (m_strRecClass == kLepKindLine) ExchangeLine(pFX);
  else if (m_strRecClass == kLepKindCable) ExchangeCable(pFX);
  else if (m_strRecClass == kLepKindBusbar) ExchangeBusbar(pFX);
}

// NULL in an additional group's count becomes 0, which CorePart treats as no group. The main count
// and section have no substitute.
void CBaseLepSet::ExchangeCores(CFieldExchange* pFX) {
  RFX_Int(pFX, L"[Count]", Count);
  RFX_IntOr(pFX, L"[Count1]", Count1, 0);
  RFX_IntOr(pFX, L"[Count2]", Count2, 0);
  RFX_Double(pFX, L"[Q]", Q);
  RFX_DoubleOr(pFX, L"[Q1]", Q1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Q2]", Q2, kCatalogUnset);
}

void CBaseLepSet::ExchangeCoreResistances(CFieldExchange* pFX) {
  RFX_DoubleOr(pFX, L"[RC20]", RC20, kTiny);
  RFX_DoubleOr(pFX, L"[RC20_1]", RC20_1, kTiny);
  RFX_DoubleOr(pFX, L"[RC20_2]", RC20_2, kTiny);
}

void CBaseLepSet::ExchangePermissibleCurrents(CFieldExchange* pFX) {
  RFX_DoubleOr(pFX, L"[LongTDop]", LongTDop, kCatalogUnset);
  RFX_Text(pFX, L"[IDopNormDocList]", IDopNormDocList);
  RFX_DoubleOr(pFX, L"[IDop]", IDop, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[TShortTDop]", TShortTDop, kCatalogUnset);
  RFX_Text(pFX, L"[TShort1sIDopNormDocList]", TShort1sIDopNormDocList);
  RFX_DoubleOr(pFX, L"[TShort1sIDop]", TShort1sIDop, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[DShortIDop]", DShortIDop, kCatalogUnset);
}

void CBaseLepSet::ExchangeLine(CFieldExchange* pFX) {
  const double unset = kCatalogUnset;
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_DoubleOr(pFX, L"[Unom]", Unom, unset);
  // The line table has one voltage column, so its value serves all three voltage fields. The
  // copies follow the exchange so that they also receive the NULL substitute.
  ConstUnom = Unom;
  VarUnom = ConstUnom;
  RFX_Text(pFX, L"[ConductNat]", ConductNat);
  RFX_Text(pFX, L"[ConductForm]", ConductForm);
  ExchangeCores(pFX);
  ExchangePermissibleCurrents(pFX);
  ExchangeCoreResistances(pFX);
  RFX_DoubleOr(pFX, L"[X]", CConnectionDopCatalogData::X, kTiny);
  RFX_Text(pFX, L"[IzolNat]", IzolNat);
  RFX_DoubleOr(pFX, L"[IzolH]", IzolH, unset);
  RFX_Text(pFX, L"[CoverNat]", CoveringNat);
  RFX_DoubleOr(pFX, L"[CoverDmin]", CoverDmin, unset);
  RFX_DoubleOr(pFX, L"[CoverH]", CoverH, unset);
  RFX_DoubleOr(pFX, L"[CoverRC20]", CoverRC20, kTiny);
  RFX_DoubleOr(pFX, L"[CoverX]", CoverX, kTiny);
  RFX_Text(pFX, L"[ScreenNat]", ScreenNat);
  RFX_DoubleOr(pFX, L"[ScreenShortTDop]", ScreenShortTDop, unset);
  RFX_DoubleOr(pFX, L"[ScreenShort1sIDop]", ScreenShort1sIDop, unset);
  RFX_DoubleOr(pFX, L"[ScreenQ]", ScreenQ, unset);
  RFX_DoubleOr(pFX, L"[ScreenDmin]", ScreenDmin, unset);
  RFX_DoubleOr(pFX, L"[ScreenH]", ScreenH, unset);
  RFX_DoubleOr(pFX, L"[ScreenRC20]", ScreenRC20, kTiny);
  RFX_DoubleOr(pFX, L"[ScreenX]", ScreenX, kTiny);
  RFX_Text(pFX, L"[ArmorNat]", ArmorNat);
  RFX_DoubleOr(pFX, L"[ArmorH]", ArmorH, unset);
  RFX_DoubleOr(pFX, L"[ArmorDmin]", ArmorDmin, unset);
  RFX_DoubleOr(pFX, L"[ArmorRC20]", ArmorRC20, kTiny);
  RFX_DoubleOr(pFX, L"[ArmorX]", ArmorX, kTiny);
  RFX_DoubleOr(pFX, L"[X50]", X50, kTiny);
  RFX_Text(pFX, L"[R_X_TblName]", R_X_TblName);
  RFX_DoubleOr(pFX, L"[LoopX]", LoopX, kTiny);
  RFX_DoubleOr(pFX, L"[LoopZ]", LoopZ, kTiny);
  RFX_DoubleOr(pFX, L"[LoopX1]", LoopX1, kTiny);
  RFX_DoubleOr(pFX, L"[LoopZ1]", LoopZ1, kTiny);
  RFX_DoubleOr(pFX, L"[LoopX2]", LoopX2, kTiny);
  RFX_DoubleOr(pFX, L"[LoopZ2]", LoopZ2, kTiny);
  RFX_DoubleOr(pFX, L"[LoopCoverX]", LoopCoverX, kTiny);
  RFX_DoubleOr(pFX, L"[LoopCoverZ]", LoopCoverZ, kTiny);
  RFX_DoubleOr(pFX, L"[LoopScreenX]", LoopScreenX, kTiny);
  RFX_DoubleOr(pFX, L"[LoopScreenZ]", LoopScreenZ, kTiny);
  RFX_DoubleOr(pFX, L"[LoopArmorX]", LoopArmorX, kTiny);
  RFX_DoubleOr(pFX, L"[LoopArmorZ]", LoopArmorZ, kTiny);
  // From here some columns land in fields of another name, shared with cables: the diameter goes
  // to SizeB1 and [DopCurve] to BendingRadius.
  RFX_DoubleOr(pFX, L"[Diametr]", SizeB1, unset);
  RFX_DoubleOr(pFX, L"[Massa]", WeightValue, unset);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[DopCurve]", BendingRadius);
  // Only a fetch brings in a new row, and the mark needs the series, cores, sections and voltage
  // read above.
  if (pFX->m_nOperation == CFieldExchange::Fetch) ComposeLineMark();
}

void CBaseLepSet::ExchangeCable(CFieldExchange* pFX) {
  const double unset = kCatalogUnset;
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, unset);
  // Cables have separate columns for the two voltages; Unom follows the [VarUnom] one, including
  // its unset value.
  Unom = VarUnom;
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, unset);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[UVProtect]", UVProtect);
  RFX_Text(pFX, L"[TWorkMin]", TWorkRange);
  // Several fields here are named unlike their columns, for example [FireClass] goes to FireData4,
  // so this list is the place to look up which field holds what.
  RFX_Text(pFX, L"[FireClass]", FireData4);
  RFX_Text(pFX, L"[FireProtRate]", FireProtRate);
  RFX_Text(pFX, L"[FireProtTime]", FireData6);
  RFX_Text(pFX, L"[HalogenRate]", FireData8);
  RFX_Text(pFX, L"[ToxicityRate]", FirePropagation);
  RFX_Text(pFX, L"[SmokeRate]", FireData7);
  RFX_Text(pFX, L"[WireNat]", ConductNat);
  RFX_Text(pFX, L"[WireStructure]", WireStructure);
  RFX_Text(pFX, L"[WireForm]", ConductForm);
  ExchangeCores(pFX);
  ExchangeCoreResistances(pFX);
  RFX_Text(pFX, L"[IzolNat]", IzolNat);
  RFX_DoubleOr(pFX, L"[IzolH]", IzolH, unset);
  ExchangePermissibleCurrents(pFX);
  RFX_Text(pFX, L"[InternalCoverProp]", InternalCoverProp);
  RFX_Text(pFX, L"[ScreenProp]", ScreenNat);
  RFX_DoubleOr(pFX, L"[ScreenShortTDop]", ScreenShortTDop, unset);
  RFX_DoubleOr(pFX, L"[ScreenShort1sIDop]", ScreenShort1sIDop, unset);
  RFX_DoubleOr(pFX, L"[ScreenQ]", ScreenQ, unset);
  RFX_DoubleOr(pFX, L"[ScreenRC20]", ScreenRC20, kTiny);
  RFX_Text(pFX, L"[ArmorNat]", ArmorNat);
  RFX_DoubleOr(pFX, L"[ArmorRC20]", ArmorRC20, kTiny);
  RFX_Text(pFX, L"[ExternalCoverProp]", CoveringNat);
  // Text that doesn't parse as a number leaves the weight unset, while the text itself is kept in
  // Weight.
  RFX_Text(pFX, L"[HydroCapsulation]", HydroCapsulation);
  RFX_DoubleOr(pFX, L"[ExternalCoverRC20]", CoverRC20, kTiny);
  RFX_Text(pFX, L"[Z1Z0TblName]", R_X_TblName);
  RFX_DoubleOr(pFX, L"[X50]", X50, kTiny);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, unset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, unset);
  RFX_Text(pFX, L"[Weight]", Weight);
  RFX_Text(pFX, L"[BendingRadius]", BendingRadius);
  RFX_MakerColumns(pFX, *this);
  // The table gives the mass as text; its number is the same weight for the calculations that need one.
  if (pFX->m_nOperation == CFieldExchange::Fetch) WeightValue = KvParseNumberText(Weight).value_or(kCatalogUnset);
}

// Q and the document list are handed over separately as destinations. The columns bound by the
// helper must number the 21 set in the constructor.
void CBaseLepSet::ExchangeBusbar(CFieldExchange* pFX) { ExchangeBusbarColumns(pFX, *this, Q, IDopNormDocList); }

// Builds the mark from the fetched fields, overwriting the previous row's. With series "АС", 3
// cores of 70, one of 35 and Unom 10000, the voltage is 10000 / 1000 = 10 and the result "АС
// 3x70+1x35 10кВ".
void CBaseLepSet::ComposeLineMark() {
  CString voltage;
  // An unset voltage is left out, so the unset marker never gets printed as kilovolts.
  if (!IsUnset(Unom)) voltage = FormatLepNumber(Unom / 1000.0) + L"кВ";
  Mark.Format(L"%s %dx%s%s%s %s", Seria.GetString(), Count, FormatLepNumber(Q).GetString(),
              CorePart(Count1, Q1).GetString(), CorePart(Count2, Q2).GetString(), voltage.GetString());
}
