/*
 * Maps one row of the circuit-breaker table onto the members that CCircuitBreakerSet inherits from
 * its device, ratings, setting-list and trip-unit bases. The constructor declares the number of
 * columns, and DoFieldExchange, which the framework calls whenever it binds or loads a row, names
 * them one after another. Because the query is a SELECT *, a call's position decides which column
 * it receives, so the calls must not be reordered. Values are taken over as they stand, apart from
 * replacements for NULL and the copied pole count.
 */
#include "catalogue/CircuitBreakerSet.h"

#include "catalogue/CatalogFieldExchange.h"

namespace {

// Written for a NULL trip-unit kind, so that an absent zone reads as an explicit "none".
// CElemSelectDialog's list checks treat the same word like an empty list.
constexpr const wchar_t* kNone = L"Нет";

}  // namespace

// The count has to equal the number of bound columns. DoFieldExchange makes 131 single-column
// calls, which leaves 5 columns for RFX_MakerColumns: 131 + 5 = 136. Adding or removing a column
// means changing this number too.
CCircuitBreakerSet::CCircuitBreakerSet(CDatabase* pDatabase) : CCommutCommonSet(pDatabase) { m_nFields = 136; }

void CCircuitBreakerSet::DoFieldExchange(CFieldExchange* pFX) {
  const double unset = kCatalogUnset;
  // The framework needs the field type before the first RFX call; without it the calls that follow
  // are not treated as result columns.
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_Text(pFX, L"[ExSeria]", ExtSeria);
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[ExtConstruct]", ExtConstruct);
  RFX_Text(pFX, L"[CoverNat]", CoverNat);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[BreakProtMark]", BreakProtMark);
  RFX_Text(pFX, L"[SwitchMechanismDrive]", SwitchMechanismDrive);
  RFX_Text(pFX, L"[SwitchMechanismPlace]", SwitchMechanismPlace);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, unset);
  // The list columns stay raw text because one cell can hold several values; nothing is split or
  // converted during the exchange.
  RFX_Text(pFX, L"[VarIpksList]", VarIpksList);
  RFX_Text(pFX, L"[VarIcnList]", VarIcnList);
  RFX_Text(pFX, L"[VarIcuList]", VarIcuList);
  RFX_Text(pFX, L"[VarIcsList]", VarIcsList);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, unset);
  RFX_Text(pFX, L"[ConstIpksList]", ConstIpksList);
  RFX_Text(pFX, L"[ConstIcnList]", ConstIcnList);
  RFX_Text(pFX, L"[ConstIcuList]", ConstIcuList);
  RFX_Text(pFX, L"[ConstIcsList]", ConstIcsList);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, unset);
  RFX_Text(pFX, L"[IcmList]", IcmList);
  RFX_DoubleOr(pFX, L"[Icw]", Icw, unset);
  RFX_Int(pFX, L"[PolusCount]", PolusCount);
  // Plain assignments run on each pass of the exchange, including the one after a fetch, so both
  // copies follow the row just loaded. They must stay below the [PolusCount] call, otherwise they
  // would hold the previous row's number.
  PolusCountCopy2 = PolusCount;
  PolusCountCopy1 = PolusCountCopy2;
  RFX_Text(pFX, L"[PolusSet]", PolusSet);
  RFX_Text(pFX, L"[IsolatingFunction]", IsolatingFunction);
  RFX_Text(pFX, L"[BreakerMark]", BreakerMark);
  RFX_Text(pFX, L"[IbnList]", IbnList);
  RFX_Int(pFX, L"[BreakPolusCount]", BreakPolusCount);
  RFX_DoubleOr(pFX, L"[Kv]", Kv, unset);
  RFX_Text(pFX, L"[I0List]", I0List);
  RFX_Text(pFX, L"[I1From]", I1From);
  RFX_Text(pFX, L"[I1List]", I1List);
  RFX_Text(pFX, L"[I1rFrom]", I1rFrom);
  RFX_Text(pFX, L"[I1rList]", I1rList);
  // Long-time zone.
  RFX_TextOr(pFX, L"[LTDBreaker]", LTDBreaker, kNone);
  // A NULL limit becomes the unset mark instead of 0, which keeps a missing tolerance distinct
  // from a tolerance of zero.
  RFX_DoubleOr(pFX, L"[KbLTDLow]", KbLTDLow, unset);
  RFX_DoubleOr(pFX, L"[KbLTDUpp]", KbLTDUpp, unset);
  RFX_Text(pFX, L"[I1fFrom]", I1fFrom);
  RFX_Text(pFX, L"[I1f]", I1f);
  RFX_Text(pFX, L"[T1fList]", T1fList);
  RFX_Text(pFX, L"[DT1Low]", DT1Low);
  RFX_Text(pFX, L"[DT1Upp]", DT1Upp);
  RFX_Text(pFX, L"[LTDName]", LTDName);
  // Main instantaneous zone.
  RFX_TextOr(pFX, L"[INSTMainBreaker]", INSTMainBreaker, kNone);
  RFX_Bool(pFX, L"[INSTMainOff]", INSTMainOff);
  RFX_Text(pFX, L"[I3MainFrom]", I3MainFrom);
  RFX_Text(pFX, L"[I3MainList]", I3MainList);
  RFX_DoubleOr(pFX, L"[DI3MainLow]", DI3MainLow, unset);
  RFX_DoubleOr(pFX, L"[DI3MainUpp]", DI3MainUpp, unset);
  RFX_Text(pFX, L"[T3MainList]", T3MainList);
  RFX_Text(pFX, L"[DT3MainLow]", DT3MainLow);
  RFX_Text(pFX, L"[DT3MainUpp]", DT3MainUpp);
  // Instantaneous zone for earth overcurrents.
  RFX_TextOr(pFX, L"[INSTGMainBreaker]", INSTGMainBreaker, kNone);
  RFX_Bool(pFX, L"[INSTGMainOff]", INSTGMainOff);
  RFX_Text(pFX, L"[I3GMainFrom]", I3GMainFrom);
  RFX_Text(pFX, L"[I3GMainList]", I3GMainList);
  RFX_DoubleOr(pFX, L"[DI3GMainLow]", DI3GMainLow, unset);
  RFX_DoubleOr(pFX, L"[DI3GMainUpp]", DI3GMainUpp, unset);
  RFX_Text(pFX, L"[T3GMainList]", T3GMainList);
  RFX_Text(pFX, L"[DT3GMainLow]", DT3GMainLow);
  RFX_Text(pFX, L"[DT3GMainUpp]", DT3GMainUpp);
  // Residual-current zone.
  RFX_TextOr(pFX, L"[DifBreaker]", DifBreaker, kNone);
  RFX_DoubleOr(pFX, L"[Inm]", Inm, unset);
  RFX_DoubleOr(pFX, L"[Im]", Im, unset);
  // The member is spelled differently from its column: [ImD] fills IDm, while [Im] above fills Im.
  RFX_DoubleOr(pFX, L"[ImD]", IDm, unset);
  RFX_DoubleOr(pFX, L"[Imc]", Imc, unset);
  RFX_DoubleOr(pFX, L"[IDc]", IDc, unset);
  RFX_Text(pFX, L"[IDnList]", IDnList);
  RFX_Text(pFX, L"[IDn0List]", IDn0List);
  RFX_Text(pFX, L"[DIFName]", DIFName);
  // Short-time zone.
  RFX_TextOr(pFX, L"[STDBreaker]", STDBreaker, kNone);
  RFX_Bool(pFX, L"[STDOff]", STDOff);
  RFX_Text(pFX, L"[I2From]", I2From);
  RFX_Text(pFX, L"[I2List]", I2List);
  RFX_DoubleOr(pFX, L"[DI2Low]", DI2Low, unset);
  RFX_DoubleOr(pFX, L"[DI2Upp]", DI2Upp, unset);
  RFX_Text(pFX, L"[I2fFrom]", I2fFrom);
  RFX_Text(pFX, L"[I2f]", I2f);
  RFX_Text(pFX, L"[T2fOnList]", T2fOnList);
  RFX_Text(pFX, L"[DT2OnLow]", DT2OnLow);
  RFX_Text(pFX, L"[DT2OnUpp]", DT2OnUpp);
  // In both short-time zones the name stands between the On and the Off times, not at the end as
  // in the long-time zone. Keep it there, since the order binds the columns.
  RFX_Text(pFX, L"[STDName]", STDName);
  RFX_Text(pFX, L"[T2fOffList]", T2fOffList);
  RFX_Text(pFX, L"[DT2OffLow]", DT2OffLow);
  RFX_Text(pFX, L"[DT2OffUpp]", DT2OffUpp);
  // Short-time zone for earth overcurrents.
  RFX_TextOr(pFX, L"[STDGBreaker]", STDGBreaker, kNone);
  RFX_Bool(pFX, L"[STDGOff]", STDGOff);
  RFX_Text(pFX, L"[I2GFrom]", I2GFrom);
  RFX_Text(pFX, L"[I2GList]", I2GList);
  RFX_DoubleOr(pFX, L"[DI2GLow]", DI2GLow, unset);
  RFX_DoubleOr(pFX, L"[DI2GUpp]", DI2GUpp, unset);
  RFX_Text(pFX, L"[I2fGFrom]", I2fGFrom);
  RFX_Text(pFX, L"[I2fG]", I2fG);
  RFX_Text(pFX, L"[T2fGOnList]", T2fGOnList);
  RFX_Text(pFX, L"[DT2GOnLow]", DT2GOnLow);
  RFX_Text(pFX, L"[DT2GOnUpp]", DT2GOnUpp);
  RFX_Text(pFX, L"[STDGName]", STDGName);
  RFX_Text(pFX, L"[T2fGOffList]", T2fGOffList);
  RFX_Text(pFX, L"[DT2GOffLow]", DT2GOffLow);
  RFX_Text(pFX, L"[DT2GOffUpp]", DT2GOffUpp);
  // Reserve instantaneous zone.
  RFX_TextOr(pFX, L"[INSTRezBreaker]", INSTRezBreaker, kNone);
  RFX_Bool(pFX, L"[INSTRezOff]", INSTRezOff);
  RFX_Text(pFX, L"[I3RezFrom]", I3RezFrom);
  RFX_Text(pFX, L"[I3RezList]", I3RezList);
  RFX_DoubleOr(pFX, L"[DI3RezLow]", DI3RezLow, unset);
  RFX_DoubleOr(pFX, L"[DI3RezUpp]", DI3RezUpp, unset);
  RFX_Text(pFX, L"[T3RezList]", T3RezList);
  RFX_Text(pFX, L"[DT3RezLow]", DT3RezLow);
  RFX_Text(pFX, L"[DT3RezUpp]", DT3RezUpp);
  // Connection, construction and catalogue.
  RFX_Text(pFX, L"[IogrTablName]", IogrTablName);
  // A NULL here gives a tiny positive number instead of the unset mark, the same default that
  // CConnectionDopCatalogData uses for its resistances. Column [R1] fills member R.
  RFX_DoubleOr(pFX, L"[R1]", R, 1e-10);
  RFX_Text(pFX, L"[CabelEnterWay]", CabelEnterWay);
  RFX_Text(pFX, L"[ConnectSide]", ConnectSide);
  RFX_Text(pFX, L"[ConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[WireDimMin]", WireSMinText);
  RFX_Text(pFX, L"[WireDimMax]", WireSMaxText);
  RFX_Text(pFX, L"[AddContacts]", AddContacts);
  RFX_DoubleOr(pFX, L"[SizeL1]", SizeL1, unset);
  RFX_DoubleOr(pFX, L"[SizeB1]", SizeB1, unset);
  RFX_DoubleOr(pFX, L"[SizeH1]", SizeH1, unset);
  // This size is loaded as text into SizeC1Text; the numeric member SizeC1 is not filled from the
  // table.
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  // Binds several columns in one call, so its place between [Weitgh] and [BlockList] matters as
  // much as that of the single calls.
  RFX_MakerColumns(pFX, *this);
  // The cell may list several symbol names separated by commas; CElemSelectDialog splits them when
  // it offers the row's symbols.
  RFX_Text(pFX, L"[BlockList]", BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", ViewFile);
}
