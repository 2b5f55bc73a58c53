#include "elements/commut/CommutSets.h"

#include "catalogue/CatalogFieldExchange.h"
#include "elements/commut/CommutCatalogQuery.h"

// The column maps of the device tables. Every number, count and flag that the catalogue leaves NULL gets
// its family's replacement here, so no reader meets a NULL number: the unset value for ratings and sizes,
// 1e-10 for the resistance, family defaults for pole counts and the installation switch's voltage.

namespace {

constexpr const wchar_t* kNone = L"Нет";
constexpr double kUnset = kCatalogUnset;
constexpr double kNoResistance = 1e-10;

// [SupplyPolusCnt] with its two copies.
void SupplyPoles(CFieldExchange* pFX, CSchemeElemCatalogData& d, int nNull) {
  RFX_IntOr(pFX, L"[SupplyPolusCnt]", d.SupplyPolusCnt, nNull);
  d.SupplyPolusCntCopy1 = d.SupplyPolusCntCopy2 = d.SupplyPolusCnt;
}

// [ClassName], [Seria] and, where the table has it, the extended series under its spelling.
void Head(CFieldExchange* pFX, CElemCatalogData& d, const wchar_t* extSeria) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", d.ClassName);
  RFX_Text(pFX, L"[Seria]", d.Seria);
  if (extSeria) RFX_Text(pFX, extSeria, d.ExtSeria);
  RFX_Text(pFX, L"[Mark]", d.Mark);
  RFX_Text(pFX, L"[Description]", d.Description);
}

// [SizeL1], [SizeB1], [SizeH1].
void Sizes(CFieldExchange* pFX, CElemCatalogData& d) {
  RFX_DoubleOr(pFX, L"[SizeL1]", d.SizeL1, kUnset);
  RFX_DoubleOr(pFX, L"[SizeB1]", d.SizeB1, kUnset);
  RFX_DoubleOr(pFX, L"[SizeH1]", d.SizeH1, kUnset);
}

// The maker columns, the symbols and the picture: the tail of every device table.
void Tail(CFieldExchange* pFX, CElemCatalogData& d) {
  RFX_MakerColumns(pFX, d);
  RFX_Text(pFX, L"[BaseCondImageFile]", d.BaseCondImageFile);
  RFX_Text(pFX, L"[ViewFile]", d.ViewFile);
}

void Wires(CFieldExchange* pFX, CSchemeElemCatalogData& d, bool numbers) {
  if (numbers) {
    RFX_DoubleOr(pFX, L"[WireSMin]", d.WireSMin, kUnset);
    RFX_DoubleOr(pFX, L"[WireSMax]", d.WireSMax, kUnset);
  } else {
    RFX_Text(pFX, L"[WireSMin]", d.WireSMinText);
    RFX_Text(pFX, L"[WireSMax]", d.WireSMaxText);
  }
}

}  // namespace

void CElInstallSvitchSet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, L"[ExtSeria]");
  RFX_Text(pFX, L"[ConstructNat]", ConstructNat);
  RFX_Text(pFX, L"[ExtConstruct]", ExtConstruct);
  RFX_Text(pFX, L"[ExtCoveringNat]", ExtCoveringNat);
  RFX_Text(pFX, L"[ExtColor]", Color);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[UVProtect]", UVProtect);
  RFX_Text(pFX, L"[BreakProtMark]", BreakProtMark);
  RFX_Text(pFX, L"[SwitchMechanismDrive]", SwitchMechanismDrive);
  RFX_IntOr(pFX, L"[SwitchMechanismDriveCnt]", SwitchMechanismDriveCnt, 1);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_Text(pFX, L"[BlockComposition]", BlockComposition);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, 230.0);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kUnset);
  RFX_DoubleOr(pFX, L"[Icw]", Icw, kUnset);
  RFX_Text(pFX, L"[ElectrProtRate]", ElectrProtRate);
  SupplyPoles(pFX, *this, 1);
  RFX_IntOr(pFX, L"[ElemPolusCnt]", ElemPolusCnt, 1);
  ElemPolusCntCopy1 = ElemPolusCntCopy2 = ElemPolusCnt;
  RFX_BoolOr(pFX, L"[ProtPolus]", ProtPolus, FALSE);
  RFX_Text(pFX, L"[ConnectScheme]", ConnectScheme);
  RFX_Text(pFX, L"[IsolatingFunction]", IsolatingFunction);
  Wires(pFX, *this, false);
  Sizes(pFX, *this);
  RFX_DoubleOr(pFX, L"[SizeC1]", SizeC1, kUnset);
  Tail(pFX, *this);
}

void CSwitchSet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, L"[ExSeria]");
  RFX_Text(pFX, L"[ExtConstruct]", ExtConstruct);
  RFX_Text(pFX, L"[CoverNat]", CoverNat);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[UVProtect]", UVProtect);
  RFX_Text(pFX, L"[BreakProtMark]", BreakProtMark);
  RFX_Text(pFX, L"[SwitchMechanismDrive]", SwitchMechanismDrive);
  RFX_Text(pFX, L"[SwitchMechanismPlace]", SwitchMechanismPlace);
  RFX_Text(pFX, L"[OperatingPlane]", OperatingPlane);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  // The load-switch table keeps its DC voltages per number of series poles ("1p:250/2p:500").
  RFX_Text(pFX, L"[ConstUnom]", ConstUnomText);
  RFX_DoubleOr(pFX, L"[Ith]", Ith, kUnset);
  RFX_DoubleOr(pFX, L"[Ithe]", Ithe, kUnset);
  RFX_Text(pFX, L"[InomList]", InomList);
  RFX_Text(pFX, L"[IOffNomList]", IOffNomList);
  RFX_Text(pFX, L"[IOnNomList]", IOnNomList);
  RFX_Text(pFX, L"[IcmList]", IcmList);
  RFX_DoubleOr(pFX, L"[Icw]", Icw, kUnset);
  RFX_Text(pFX, L"[ExtProtectDevList]", ExtProtectDevList);
  RFX_Text(pFX, L"[IncList]", IncList);
  RFX_Text(pFX, L"[InsProtectConnectDevList]", InsProtectDevList);
  SupplyPoles(pFX, *this, 2);
  RFX_Text(pFX, L"[ConnectScheme]", ConnectScheme);
  RFX_Text(pFX, L"[IsolatingFunction]", IsolatingFunction);
  RFX_DoubleOr(pFX, L"[R1]", R, kNoResistance);
  RFX_Text(pFX, L"[CabelEnterWay]", CabelEnterWay);
  RFX_Text(pFX, L"[ConnectSide]", ConnectSide);
  RFX_Text(pFX, L"[ConnectConstruct]", ConnectConstruct);
  Wires(pFX, *this, false);
  RFX_Text(pFX, L"[EarthContacts]", EarthContacts);
  RFX_Text(pFX, L"[AddContacts]", AddContacts);
  Sizes(pFX, *this);
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  Tail(pFX, *this);
}

void CContactorSet::DoFieldExchange(CFieldExchange* pFX) {
  // Only the starter table has the built-in protection and the control connection.
  const bool starter = m_strRecClass == kCommutKindStarter;
  Head(pFX, *this, nullptr);
  RFX_Text(pFX, L"[CoverNat]", CoverNat);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[UVProtect]", UVProtect);
  RFX_Text(pFX, L"[SwitchMechanismDrive]", SwitchMechanismDrive);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  RFX_DoubleOr(pFX, L"[Ith]", Ith, kUnset);
  RFX_DoubleOr(pFX, L"[Ithe]", Ithe, kUnset);
  RFX_Text(pFX, L"[InomList]", InomList);
  RFX_Text(pFX, L"[IOffNomList]", IOffNomList);
  RFX_Text(pFX, L"[IOnNomList]", IOnNomList);
  RFX_Text(pFX, L"[IcmList]", IcmList);
  RFX_DoubleOr(pFX, L"[Icw]", Icw, kUnset);
  if (starter) RFX_Text(pFX, L"[InsProtectDevList]", InsProtectDevList);
  RFX_Text(pFX, L"[ExtProtectDevList]", ExtProtectDevList);
  RFX_Text(pFX, L"[IncList]", IncList);
  if (starter) RFX_Text(pFX, L"[InsProtectConnectDevList]", InsProtectDevList);
  SupplyPoles(pFX, *this, 2);
  if (starter) RFX_Text(pFX, L"[ControlConnectionType]", ControlConnectionType);
  RFX_Text(pFX, L"[ConnectScheme]", ConnectScheme);
  RFX_Text(pFX, L"[IsolatingFunction]", IsolatingFunction);
  RFX_DoubleOr(pFX, L"[R1]", R, kNoResistance);
  RFX_Text(pFX, L"[CabelEnterWay]", CabelEnterWay);
  RFX_Text(pFX, L"[UppConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[LowConnectConstruct]", LowConnectConstruct);
  Wires(pFX, *this, false);
  RFX_Text(pFX, L"[CoilUnomList]", CoilUnomList);
  RFX_Text(pFX, L"[AddContacts]", AddContacts);
  Sizes(pFX, *this);
  RFX_Text(pFX, L"[SizeC1]", SizeC1Text);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  Tail(pFX, *this);
}

void CFuzelinkSet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, nullptr);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  RFX_DoubleOr(pFX, L"[In]", Inom, kUnset);
  RFX_Text(pFX, L"[IOffNomList]", IOffNomList);
  SupplyPoles(pFX, *this, 2);
  RFX_DoubleOr(pFX, L"[PowerLoss]", PowerLoss, kUnset);
  RFX_DoubleOr(pFX, L"[R1]", R, kNoResistance);
  RFX_Text(pFX, L"[RangeAndCategory]", RangeAndCategory);
  RFX_DoubleOr(pFX, L"[KInt]", KbLTDLow, kUnset);
  RFX_DoubleOr(pFX, L"[KIt]", KbLTDUpp, kUnset);
  RFX_Text(pFX, L"[TimeCurrentChar]", LTDName);
  RFX_Text(pFX, L"[UppConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[LowConnectConstruct]", LowConnectConstruct);
  Wires(pFX, *this, true);
  Sizes(pFX, *this);
  RFX_Text(pFX, L"[SizeSC1]", SizeC1Text);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  Tail(pFX, *this);
}

void CRelaySet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, nullptr);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[UppConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[LowConnectConstruct]", LowConnectConstruct);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  // The rated current is the lesser of the two thermal currents.
  RFX_DoubleOr(pFX, L"[Ith]", Ith, kUnset);
  Inom = Ith;
  RFX_DoubleOr(pFX, L"[Ithe]", Ithe, kUnset);
  if (Ithe < Inom) Inom = Ithe;
  RFX_DoubleOr(pFX, L"[Icw]", Icw, kUnset);
  RFX_Text(pFX, L"[ExtProtectDevList]", ExtProtectDevList);
  RFX_Text(pFX, L"[IncList]", IncList);
  SupplyPoles(pFX, *this, 2);
  RFX_Text(pFX, L"[IBList]", I0List);
  RFX_TextOr(pFX, L"[LTDTripFoundation]", LTDBreaker, kNone);
  RFX_DoubleOr(pFX, L"[NotrippingCurrent]", KbLTDLow, kUnset);
  RFX_DoubleOr(pFX, L"[TrippingCurrent]", KbLTDUpp, kUnset);
  RFX_Text(pFX, L"[NotrippingTime]", NotrippingTime);
  RFX_Text(pFX, L"[TrippingTime]", TrippingTime);
  RFX_Text(pFX, L"[TimeTrippingClass]", TimeTrippingClass);
  RFX_Text(pFX, L"[TrippingClassTime]", TrippingClassTime);
  RFX_TextOr(pFX, L"[TrippingTimeCurrentChar]", LTDName, kNone);
  RFX_TextOr(pFX, L"[STDFoundation]", STDBreaker, kNone);
  RFX_Text(pFX, L"[I2From]", I2From);
  RFX_Text(pFX, L"[I2List]", I2List);
  RFX_DoubleOr(pFX, L"[DI2Low]", DI2Low, kUnset);
  RFX_DoubleOr(pFX, L"[DI2Upp]", DI2Upp, kUnset);
  RFX_Text(pFX, L"[T2fOffList]", T2fOffList);
  RFX_Text(pFX, L"[DT2OffLow]", DT2OffLow);
  RFX_Text(pFX, L"[DT2OffUpp]", DT2OffUpp);
  RFX_DoubleOr(pFX, L"[R1]", R, kNoResistance);
  Wires(pFX, *this, true);
  RFX_Text(pFX, L"[AddContacts]", AddContacts);
  Sizes(pFX, *this);
  RFX_Text(pFX, L"[SizeSC1]", SizeC1Text);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  Tail(pFX, *this);
}

void CVDTSet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, nullptr);
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkMin]", TWorkRange);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kUnset);
  RFX_Text(pFX, L"[TripSupplyDependence]", TripSupplyDependence);
  RFX_Text(pFX, L"[CurrentForm]", CurrentForm);
  RFX_Text(pFX, L"[SType]", SType);
  RFX_DoubleOr(pFX, L"[Im]", Im, kUnset);
  RFX_DoubleOr(pFX, L"[IDm]", IDm, kUnset);
  RFX_DoubleOr(pFX, L"[Inm]", Inm, kUnset);
  RFX_Text(pFX, L"[ExtProtectDevList]", ExtProtectDevList);
  RFX_Text(pFX, L"[IncList]", IncList);
  RFX_DoubleOr(pFX, L"[IDc]", IDc, kUnset);
  RFX_Text(pFX, L"[IDnList]", IDnList);
  SupplyPoles(pFX, *this, 2);
  RFX_Text(pFX, L"[IsolatingFunction]", IsolatingFunction);
  RFX_DoubleOr(pFX, L"[R1]", R, kNoResistance);
  RFX_Text(pFX, L"[UppConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[LowConnectConstruct]", LowConnectConstruct);
  Wires(pFX, *this, true);
  Sizes(pFX, *this);
  RFX_DoubleOr(pFX, L"[SizeC1]", SizeC1, kUnset);
  RFX_Text(pFX, L"[Weitgh]", Weight);
  Tail(pFX, *this);
}

void CTripSet::DoFieldExchange(CFieldExchange* pFX) {
  Head(pFX, *this, L"[ExtSeria]");
  RFX_Text(pFX, L"[ProtRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Text(pFX, L"[TWorkRange]", TWorkRange);
  RFX_Text(pFX, L"[SignalDevice]", SignalDevice);
  RFX_Text(pFX, L"[InstPlace]", InstPlace);
  RFX_Text(pFX, L"[InstDevice]", InstDevice);
  RFX_DoubleOr(pFX, L"[VarUnom]", VarUnom, kUnset);
  RFX_DoubleOr(pFX, L"[ConstUnom]", ConstUnom, kUnset);
  RFX_DoubleOr(pFX, L"[Inom]", Inom, kUnset);
  RFX_DoubleOr(pFX, L"[Icw]", Icw, kUnset);
  RFX_Text(pFX, L"[ExtProtectDevList]", ExtProtectDevList);
  RFX_Text(pFX, L"[IncList]", IncList);
  // A NULL pole count would leave the driver's null marker in a count that lists and matches use: the
  // supply count falls back to two poles, the unit's own count to the supply count.
  SupplyPoles(pFX, *this, 2);
  RFX_Text(pFX, L"[PolusSet]", PolusSet);
  RFX_IntOr(pFX, L"[TripPolusCount]", BreakPolusCount, SupplyPolusCnt);
  RFX_Text(pFX, L"[I0List]", I0List);
  RFX_Text(pFX, L"[I1From]", I1From);
  RFX_Text(pFX, L"[I1List]", I1List);
  RFX_Text(pFX, L"[I1rFrom]", I1rFrom);
  RFX_Text(pFX, L"[I1rList]", I1rList);
  RFX_TextOr(pFX, L"[LTDTripFoundation]", LTDBreaker, kNone);
  RFX_DoubleOr(pFX, L"[KInt]", KbLTDLow, kUnset);
  RFX_DoubleOr(pFX, L"[KIt]", KbLTDUpp, kUnset);
  RFX_Text(pFX, L"[I1fFrom]", I1fFrom);
  RFX_Text(pFX, L"[I1f]", I1f);
  RFX_Text(pFX, L"[T1fList]", T1fList);
  RFX_Text(pFX, L"[DT1Low]", DT1Low);
  RFX_Text(pFX, L"[DT1Upp]", DT1Upp);
  RFX_Text(pFX, L"[LTDTimeCurrentDependence]", LTDName);
  RFX_TextOr(pFX, L"[INSTMainBreaker]", INSTMainBreaker, kNone);
  RFX_BoolOr(pFX, L"[INSTMainOff]", INSTMainOff, FALSE);
  RFX_Text(pFX, L"[I3MainFrom]", I3MainFrom);
  RFX_Text(pFX, L"[I3MainList]", I3MainList);
  RFX_DoubleOr(pFX, L"[DI3MainLow]", DI3MainLow, kUnset);
  RFX_DoubleOr(pFX, L"[DI3MainUpp]", DI3MainUpp, kUnset);
  RFX_Text(pFX, L"[T3MainList]", T3MainList);
  RFX_Text(pFX, L"[DT3MainLow]", DT3MainLow);
  RFX_Text(pFX, L"[DT3MainUpp]", DT3MainUpp);
  RFX_TextOr(pFX, L"[INSTGMainBreaker]", INSTGMainBreaker, kNone);
  RFX_BoolOr(pFX, L"[INSTGMainOff]", INSTGMainOff, FALSE);
  RFX_Text(pFX, L"[I3GMainFrom]", I3GMainFrom);
  RFX_Text(pFX, L"[I3GMainList]", I3GMainList);
  RFX_DoubleOr(pFX, L"[DI3GMainLow]", DI3GMainLow, kUnset);
  RFX_DoubleOr(pFX, L"[DI3GMainUpp]", DI3GMainUpp, kUnset);
  RFX_Text(pFX, L"[T3GMainList]", T3GMainList);
  RFX_Text(pFX, L"[DT3GMainLow]", DT3GMainLow);
  RFX_Text(pFX, L"[DT3GMainUpp]", DT3GMainUpp);
  RFX_TextOr(pFX, L"[DifFoundation]", DifBreaker, kNone);
  RFX_Text(pFX, L"[CurrentForm]", CurrentForm);
  RFX_Text(pFX, L"[SType]", SType);
  RFX_DoubleOr(pFX, L"[Inm]", Inm, kUnset);
  RFX_DoubleOr(pFX, L"[Inc]", Inc, kUnset);
  RFX_DoubleOr(pFX, L"[IDc]", IDc, kUnset);
  RFX_Text(pFX, L"[IDnList]", IDnList);
  RFX_Text(pFX, L"[DIFName]", DIFName);
  RFX_TextOr(pFX, L"[STDFoundation]", STDBreaker, kNone);
  RFX_BoolOr(pFX, L"[STDOff]", STDOff, FALSE);
  RFX_Text(pFX, L"[I2From]", I2From);
  RFX_Text(pFX, L"[I2List]", I2List);
  RFX_DoubleOr(pFX, L"[DI2Low]", DI2Low, kUnset);
  RFX_DoubleOr(pFX, L"[DI2Upp]", DI2Upp, kUnset);
  RFX_Text(pFX, L"[I2fFrom]", I2fFrom);
  RFX_Text(pFX, L"[I2f]", I2f);
  RFX_Text(pFX, L"[T2fOnList]", T2fOnList);
  RFX_Text(pFX, L"[DT2OnLow]", DT2OnLow);
  RFX_Text(pFX, L"[DT2OnUpp]", DT2OnUpp);
  RFX_Text(pFX, L"[STDName]", STDName);
  RFX_Text(pFX, L"[T2fOffList]", T2fOffList);
  RFX_Text(pFX, L"[DT2OffLow]", DT2OffLow);
  RFX_Text(pFX, L"[DT2OffUpp]", DT2OffUpp);
  RFX_TextOr(pFX, L"[STDGBreaker]", STDGBreaker, kNone);
  RFX_BoolOr(pFX, L"[STDGOff]", STDGOff, FALSE);
  RFX_Text(pFX, L"[I2GFrom]", I2GFrom);
  RFX_Text(pFX, L"[I2GList]", I2GList);
  RFX_DoubleOr(pFX, L"[DI2GLow]", DI2GLow, kUnset);
  RFX_DoubleOr(pFX, L"[DI2GUpp]", DI2GUpp, kUnset);
  RFX_Text(pFX, L"[I2fGFrom]", I2fGFrom);
  RFX_Text(pFX, L"[I2fG]", I2fG);
  RFX_Text(pFX, L"[T2fGOnList]", T2fGOnList);
  RFX_Text(pFX, L"[DT2GOnLow]", DT2GOnLow);
  RFX_Text(pFX, L"[DT2GOnUpp]", DT2GOnUpp);
  RFX_Text(pFX, L"[STDGName]", STDGName);
  RFX_Text(pFX, L"[T2fGOffList]", T2fGOffList);
  RFX_Text(pFX, L"[DT2GOffLow]", DT2GOffLow);
  RFX_Text(pFX, L"[DT2GOffUpp]", DT2GOffUpp);
  Sizes(pFX, *this);
  RFX_Text(pFX, L"[UppConnectConstruct]", ConnectConstruct);
  RFX_Text(pFX, L"[LowConnectConstruct]", LowConnectConstruct);
  RFX_DoubleOr(pFX, L"[WireDimMin]", WireSMin, kUnset);
  RFX_DoubleOr(pFX, L"[WireDimMax]", WireSMax, kUnset);
  Tail(pFX, *this);
}
