#include "elements/commut/CommutRematch.h"

#include "catalogue/KVRecordset.h"
#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/SettingTexts.h"

namespace {

using M = CommutMark;
using Values = CArray<double, double>;

CommutBaseCurrents BasesOf(const CCommutElemData& d) {
  return {d.IbnVal, d.I0Val, d.I1Val, d.I1rVal, d.I2Val, d.I3MainVal};
}

bool InSetting(const CommutBaseCurrents& b, double value, const CString& list, const CString& from) {
  Values values;
  FillSettingArray(b, list, from, values);
  return CElemSet::IsValueInList(value, values);
}

// A list in multiples of an unset base has no values: it offers nothing, so it rules nothing out.
void ParsePlain(const CString& list, double factor, Values& values) {
  if (IsUnset(factor)) {
    values.RemoveAll();
    values.Add(kCatalogUnset);
    return;
  }
  CElemSet::ParseDoubleList(list, factor, values, L',');
}

bool InPlain(double value, const CString& list, double factor = 1.0) {
  Values values;
  ParsePlain(list, factor, values);
  return CElemSet::IsValueInList(value, values);
}

double FirstSetting(const CommutBaseCurrents& b, const CString& list, const CString& from) {
  Values values;
  FillSettingArray(b, list, from, values);
  return values[0];
}

double FirstPlain(const CString& list, double factor = 1.0) {
  Values values;
  ParsePlain(list, factor, values);
  return values[0];
}

// The capacity lists of the device's current kind.
struct Capacities {
  double Ipks, Icn, Icu, Ics;
};

Capacities CapacitiesOf(const CCommutElemData& d, const CCircuitBreakerSet& rs) {
  const double u = d.GetUnom();
  const bool dc = d.GetNetMode() > 20;
  // The table keeps amperes, the device kA.
  return {CatalogCapacityKA(ParseSettingValueByUnom(u, dc ? rs.ConstIpksList : rs.VarIpksList)),
          CatalogCapacityKA(ParseSettingValueByUnom(u, dc ? rs.ConstIcnList : rs.VarIcnList)),
          CatalogCapacityKA(ParseSettingValueByUnom(u, dc ? rs.ConstIcuList : rs.VarIcuList)),
          CatalogCapacityKA(ParseSettingValueByUnom(u, dc ? rs.ConstIcsList : rs.VarIcsList))};
}

double Tolerance(CCircuitBreakerSet& rs, CString& text) { return ReadToleranceText(text, rs.IsFieldNull(&text)); }

}  // namespace

BOOL IsBreakerCatalogEqual(const CCommutElemData& d, const CCircuitBreakerSet& rs, const CommutCatalogStates& s,
                           const SchemeCatalogLevel& scheme) {
  const CommutBaseCurrents b = BasesOf(d);
  auto check = [&](M mark, bool ok) { return s.IsFree(mark) || ok; };
  const Capacities c = CapacitiesOf(d, rs);
  return check(M::PolusCount, d.PolusCount == rs.PolusCount) && check(M::Ibn, InPlain(d.IbnVal, rs.IbnList)) &&
         check(M::I0, InPlain(d.I0Val, rs.I0List, d.IbnVal)) &&
         check(M::I1, InSetting(b, d.I1Val, rs.I1List, rs.I1From)) &&
         check(M::I1r, InSetting(b, d.I1rVal, rs.I1rList, rs.I1rFrom)) &&
         check(M::T1f, InPlain(d.T1fVal, rs.T1fList)) && check(M::I2, InSetting(b, d.I2Val, rs.I2List, rs.I2From)) &&
         check(M::T2fOn, InPlain(d.T2fOnVal, rs.T2fOnList)) && check(M::T2fOff, InPlain(d.T2fOffVal, rs.T2fOffList)) &&
         check(M::I3, InSetting(b, d.I3MainVal, rs.I3MainList, rs.I3MainFrom)) &&
         check(M::I3G, InSetting(b, d.I3GMainVal, rs.I3GMainList, rs.I3GMainFrom)) &&
         check(M::I3Rez, InSetting(b, d.I3RezVal, rs.I3RezList, rs.I3RezFrom)) &&
         check(M::IDn, InPlain(d.IDnVal, rs.IDnList)) && check(M::TripMark, d.TripMark == rs.BreakerMark) &&
         check(M::Ipks, d.IpksVal == c.Ipks) && check(M::Icn, d.IcnVal == c.Icn) &&
         check(M::Icu, d.IcuVal == c.Icu) && check(M::Ics, d.IcsVal == c.Ics) &&
         check(M::KbLTDLow, d.KbLTDLow == rs.KbLTDLow) && check(M::KbLTDUpp, d.KbLTDUpp == rs.KbLTDUpp) &&
         (!scheme.IsEqual || scheme.IsEqual(d, rs));
}

void ReadBreakerRecord(CCommutElemData& d, CCircuitBreakerSet& rs, const CommutCatalogStates& s,
                       const SchemeCatalogLevel& scheme) {
  if (scheme.Copy) scheme.Copy(d, rs);
  const CommutBaseCurrents b = BasesOf(d);
  auto take = [&](M mark, auto& field, const auto& value) {
    if (s.IsFree(mark)) field = value;
  };
  const Capacities c = CapacitiesOf(d, rs);
  take(M::Kv, d.Kv, rs.Kv);
  take(M::Ipks, d.IpksVal, c.Ipks);
  take(M::Icn, d.IcnVal, c.Icn);
  take(M::Icu, d.IcuVal, c.Icu);
  take(M::Ics, d.IcsVal, c.Ics);
  take(M::TripMark, d.TripMark, rs.BreakerMark);
  take(M::Ibn, d.IbnVal, FirstPlain(rs.IbnList));
  take(M::I0, d.I0Val, FirstPlain(rs.I0List, d.IbnVal));
  take(M::LTDBreaker, d.LTDBreaker, rs.LTDBreaker);
  take(M::KbLTDLow, d.KbLTDLow, rs.KbLTDLow);
  take(M::KbLTDUpp, d.KbLTDUpp, rs.KbLTDUpp);
  take(M::I1, d.I1Val, FirstSetting(b, rs.I1List, rs.I1From));
  take(M::I1r, d.I1rVal, FirstSetting(b, rs.I1rList, rs.I1rFrom));
  take(M::I1f, d.I1fVal, FirstSetting(b, rs.I1f, rs.I1fFrom));
  take(M::T1f, d.T1fVal, FirstPlain(rs.T1fList));
  take(M::DT1Low, d.DT1LowVal, Tolerance(rs, rs.DT1Low));
  take(M::DT1Upp, d.DT1UppVal, Tolerance(rs, rs.DT1Upp));
  take(M::INSTMainBreaker, d.INSTMainBreaker, rs.INSTMainBreaker);
  take(M::I3, d.I3MainVal, FirstSetting(b, rs.I3MainList, rs.I3MainFrom));
  take(M::DI3Main, d.DI3MainLow, CatalogCurrentTolerance(rs.DI3MainLow));
  take(M::DI3Main, d.DI3MainUpp, CatalogCurrentTolerance(rs.DI3MainUpp));
  take(M::T3Main, d.T3MainVal, FirstPlain(rs.T3MainList));
  take(M::DT3Main, d.DT3MainLowVal, Tolerance(rs, rs.DT3MainLow));
  take(M::DT3Main, d.DT3MainUppVal, Tolerance(rs, rs.DT3MainUpp));
  take(M::INSTGMainBreaker, d.INSTGMainBreaker, rs.INSTGMainBreaker);
  take(M::I3G, d.I3GMainVal, FirstSetting(b, rs.I3GMainList, rs.I3GMainFrom));
  take(M::DI3GMain, d.DI3GMainLow, CatalogCurrentTolerance(rs.DI3GMainLow));
  take(M::DI3GMain, d.DI3GMainUpp, CatalogCurrentTolerance(rs.DI3GMainUpp));
  take(M::T3GMain, d.T3GMainVal, FirstPlain(rs.T3GMainList));
  take(M::DT3GMain, d.DT3GMainLowVal, Tolerance(rs, rs.DT3GMainLow));
  take(M::DT3GMain, d.DT3GMainUppVal, Tolerance(rs, rs.DT3GMainUpp));
  take(M::IDn, d.IDnVal, FirstPlain(rs.IDnList));
  take(M::IDn0, d.DifValue2, FirstPlain(rs.IDn0List));
  take(M::STDBreaker, d.STDBreaker, rs.STDBreaker);
  take(M::I2, d.I2Val, FirstSetting(b, rs.I2List, rs.I2From));
  take(M::DI2, d.DI2Low, CatalogCurrentTolerance(rs.DI2Low));
  take(M::DI2, d.DI2Upp, CatalogCurrentTolerance(rs.DI2Upp));
  take(M::I2f, d.I2fVal, FirstSetting(b, rs.I2f, rs.I2fFrom));
  take(M::T2fOn, d.T2fOnVal, FirstPlain(rs.T2fOnList));
  take(M::DT2On, d.DT2OnLowVal, Tolerance(rs, rs.DT2OnLow));
  take(M::DT2On, d.DT2OnUppVal, Tolerance(rs, rs.DT2OnUpp));
  take(M::T2fOff, d.T2fOffVal, FirstPlain(rs.T2fOffList));
  take(M::DT2Off, d.DT2OffLowVal, Tolerance(rs, rs.DT2OffLow));
  take(M::DT2Off, d.DT2OffUppVal, Tolerance(rs, rs.DT2OffUpp));
  take(M::STDGBreaker, d.STDGBreaker, rs.STDGBreaker);
  take(M::I2G, d.I2GVal, FirstSetting(b, rs.I2GList, rs.I2GFrom));
  take(M::DI2G, d.DI2GLow, CatalogCurrentTolerance(rs.DI2GLow));
  take(M::DI2G, d.DI2GUpp, CatalogCurrentTolerance(rs.DI2GUpp));
  take(M::I2fG, d.I2fGVal, FirstSetting(b, rs.I2fG, rs.I2fGFrom));
  take(M::T2fGOn, d.T2fGOnVal, FirstPlain(rs.T2fGOnList));
  take(M::DT2GOn, d.DT2GOnLowVal, Tolerance(rs, rs.DT2GOnLow));
  take(M::DT2GOn, d.DT2GOnUppVal, Tolerance(rs, rs.DT2GOnUpp));
  take(M::T2fGOff, d.T2fGOffVal, FirstPlain(rs.T2fGOffList));
  take(M::DT2GOff, d.DT2GOffLowVal, Tolerance(rs, rs.DT2GOffLow));
  take(M::DT2GOff, d.DT2GOffUppVal, Tolerance(rs, rs.DT2GOffUpp));
  take(M::INSTRezBreaker, d.INSTRezBreaker, rs.INSTRezBreaker);
  take(M::I3Rez, d.I3RezVal, FirstSetting(b, rs.I3RezList, rs.I3RezFrom));
  take(M::DI3Rez, d.DI3RezLow, CatalogCurrentTolerance(rs.DI3RezLow));
  take(M::DI3Rez, d.DI3RezUpp, CatalogCurrentTolerance(rs.DI3RezUpp));
  take(M::T3Rez, d.T3RezVal, FirstPlain(rs.T3RezList));
  take(M::DT3Rez, d.DT3RezLowVal, Tolerance(rs, rs.DT3RezLow));
  take(M::DT3Rez, d.DT3RezUppVal, Tolerance(rs, rs.DT3RezUpp));
}

namespace {

bool SchemeEqual(const SchemeCatalogLevel& scheme, const CCommutElemData& d, const CCommutCommonSet& rs) {
  return !scheme.IsEqual || scheme.IsEqual(d, rs);
}

void SchemeCopy(const SchemeCatalogLevel& scheme, CCommutElemData& d, const CCommutCommonSet& rs) {
  if (scheme.Copy) scheme.Copy(d, rs);
}

// A value of the list or the list "Нет"/empty when the value is empty.
bool ItemOf(const CString& list, const CString& value) {
  CString v = value;
  return CElemSelectDialog::CheckStringInList(list, v, FALSE) != FALSE;
}

// The rated current of a switch or contactor row for the device's category and voltage.
void RewriteInom(const CCommutElemData& d, CCommutCommonSet& rs) {
  rs.Inom = ParseSettingValue(d.UseCategory, d.GetUnom(), rs.InomList);
}

}  // namespace

BOOL IsTripCatalogEqual(const CCommutElemData& d, const CTripSet& rs, const CommutCatalogStates& s,
                        const SchemeCatalogLevel& scheme) {
  const CommutBaseCurrents b = BasesOf(d);
  auto check = [&](M mark, bool ok) { return s.IsFree(mark) || ok; };
  return check(M::PolusCount, d.PolusCount == rs.PolusCount) &&
         check(M::I0, InPlain(d.I0Val, rs.I0List, d.IbnVal)) &&
         check(M::I1, InSetting(b, d.I1Val, rs.I1List, rs.I1From)) &&
         check(M::I1r, InSetting(b, d.I1rVal, rs.I1rList, rs.I1rFrom)) &&
         check(M::T1f, InPlain(d.T1fVal, rs.T1fList)) && check(M::I2, InSetting(b, d.I2Val, rs.I2List, rs.I2From)) &&
         check(M::T2fOn, InPlain(d.T2fOnVal, rs.T2fOnList)) && check(M::T2fOff, InPlain(d.T2fOffVal, rs.T2fOffList)) &&
         check(M::I3, InSetting(b, d.I3MainVal, rs.I3MainList, rs.I3MainFrom)) &&
         check(M::I3G, InSetting(b, d.I3GMainVal, rs.I3GMainList, rs.I3GMainFrom)) &&
         check(M::IDn, InPlain(d.IDnVal, rs.IDnList)) && check(M::TripMark, d.TripMark == rs.BreakerMark) &&
         check(M::KbLTDLow, d.KbLTDLow == rs.KbLTDLow) && check(M::KbLTDUpp, d.KbLTDUpp == rs.KbLTDUpp) &&
         SchemeEqual(scheme, d, rs);
}

BOOL IsRelayCatalogEqual(const CCommutElemData& d, const CRelaySet& rs, const CommutCatalogStates& s,
                         const SchemeCatalogLevel& scheme) {
  // The relay table's setting currents ([IBList]) stand in the I0 list.
  return SchemeEqual(scheme, d, rs) && (s.IsFree(M::I0) || InPlain(d.I0Val, rs.I0List));
}

BOOL IsVDTCatalogEqual(const CCommutElemData& d, const CVDTSet& rs, const CommutCatalogStates&,
                       const SchemeCatalogLevel& scheme) {
  // The residual-current table binds no setting-current list, so that check always passes.
  return SchemeEqual(scheme, d, rs);
}

BOOL IsInstallSwitchCatalogEqual(const CCommutElemData& d, const CElInstallSvitchSet& rs,
                                 const SchemeCatalogLevel& scheme) {
  CString mark;
  ExpandCommutMarkTemplate(d, mark, rs.Mark, d.SwitchMechanismDrive, d.ClimaExecution);
  return SchemeEqual(scheme, d, rs) && d.Mark == mark;
}

BOOL IsFuseCatalogEqual(const CCommutElemData& d, const CFuzelinkSet& rs, const SchemeCatalogLevel& scheme) {
  CString mark;
  ExpandCommutMarkTemplate(d, mark, rs.Mark, d.SignalDevice, d.ClimaExecution);
  return SchemeEqual(scheme, d, rs) && d.Mark == mark && d.RangeAndCategory == rs.RangeAndCategory;
}

BOOL IsSwitchCatalogEqual(const CCommutElemData& d, CSwitchSet& rs, const SchemeCatalogLevel& scheme) {
  RewriteInom(d, rs);
  CString mark;
  ExpandSwitchMarkTemplate(d, mark, rs.Mark, d.SwitchMechanismDrive, d.ClimaExecution, d.SwitchMechanismPlace,
                           d.ConnectConstruct, d.ConnectSide, d.AddContacts, d.EarthContacts, d.InsProtectDev);
  rs.Mark = mark;
  return SchemeEqual(scheme, d, rs) && ItemOf(rs.SwitchMechanismDrive, d.SwitchMechanismDrive) &&
         ItemOf(rs.SwitchMechanismPlace, d.SwitchMechanismPlace) && ItemOf(rs.OperatingPlane, d.OperatingPlane);
}

BOOL IsContactorCatalogEqual(const CCommutElemData& d, CContactorSet& rs, const SchemeCatalogLevel& scheme) {
  RewriteInom(d, rs);
  CString mark;
  ExpandContactorMarkTemplate(d, mark, rs.Mark, d.ClimaExecution, d.CoilUnom, d.AddContacts);
  rs.Mark = mark;
  CStringArray coils;
  CElemSet::ParseStringList(rs.CoilUnomList, coils, L',');
  const bool coil = CElemSet::IsStringInList(d.CoilUnom, coils) != FALSE;
  return d.SwitchMechanismDrive == rs.SwitchMechanismDrive && coil && d.ConnectScheme == rs.ConnectScheme &&
         d.AddContacts == rs.AddContacts && SchemeEqual(scheme, d, rs);
}

namespace {

// The insertion levels' copy, then the mark from the row's template with the value in the signalling
// device's place.
void ReadWithMark(CCommutElemData& d, const CCommutCommonSet& rs, const SchemeCatalogLevel& scheme,
                  const CString& strPlace) {
  SchemeCopy(scheme, d, rs);
  ExpandCommutMarkTemplate(d, d.Mark, rs.Mark, strPlace, d.ClimaExecution);
}

}  // namespace

void ReadVDTRecord(CCommutElemData& d, const CVDTSet& rs, const SchemeCatalogLevel& scheme) {
  SchemeCopy(scheme, d, rs);
}
void ReadContactorRecord(CCommutElemData& d, const CContactorSet& rs, const SchemeCatalogLevel& scheme) {
  SchemeCopy(scheme, d, rs);
}
void ReadInstallSwitchRecord(CCommutElemData& d, const CElInstallSvitchSet& rs, const SchemeCatalogLevel& scheme) {
  ReadWithMark(d, rs, scheme, d.SwitchMechanismDrive);
}
void ReadSwitchRecord(CCommutElemData& d, const CSwitchSet& rs, const SchemeCatalogLevel& scheme) {
  ReadWithMark(d, rs, scheme, d.SwitchMechanismDrive);
}
void ReadRelayRecord(CCommutElemData& d, const CRelaySet& rs, const SchemeCatalogLevel& scheme) {
  ReadWithMark(d, rs, scheme, d.SignalDevice);
}
void ReadFuseRecord(CCommutElemData& d, const CFuzelinkSet& rs, const SchemeCatalogLevel& scheme) {
  ReadWithMark(d, rs, scheme, d.SignalDevice);
}

BOOL ReloadCatalogRecord(CCommutElemData& d, CDatabase& db, const CommutCatalogStates& s,
                         const SchemeCatalogLevel& scheme) {
  if (d.m_strCatalogTable == L"Без доступа к базе") return TRUE;
  if (d.m_strKind != kCommutKindBreaker || !CatalogTableExists(db, d.m_strCatalogTable)) return FALSE;
  const CString table = SqlName(d.m_strCatalogTable);
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\"", table.GetString());
  CCircuitBreakerSet rs(&db);
  BOOL found = FALSE;
  if (rs.OpenSQL(sql) == 1) {
    for (; !rs.IsEOF(); rs.MoveNext()) {
      if (IsBreakerCatalogEqual(d, rs, s, scheme)) {
        ReadBreakerRecord(d, rs, s, scheme);
        found = TRUE;
        break;
      }
    }
  }
  if (rs.IsOpen()) rs.Close();
  return found;
}
