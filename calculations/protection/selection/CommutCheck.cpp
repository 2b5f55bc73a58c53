#include "calculations/protection/selection/CommutCheck.h"

#include <cmath>

#include "calculations/protection/selection/CommutCatalogMemo.h"
#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/DatabaseEx.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutElemData.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/LinkState.h"

const wchar_t* const kShortNotCalculated = L"Не расчитаны токи КЗ";
const wchar_t* const kDopNotCalculated = L"Не расчитаны допустимые токи";
const wchar_t* const kStartNotCalculated = L"Не расчитан пусковой режим";

namespace {

bool Present(const CString& kind, int on) { return kind != L"Нет" && on; }

const wchar_t* const kMeets = L"Соответствует параметрам схемы";
const wchar_t* const kFails = L"Не соответствует параметрам схемы";
const wchar_t* const kNoRelease = L"Расцепитель отсутствует или выведен";

const wchar_t* const kMessages[kCheckMessageCount] = {
    L"Ошибка в базе. Не задано никаких значений отключающей способности",
    L"Ошибка в базе. Задана предельная отключающая способность, но не задана рабочая или наоборот",
    L"Ошибка в базе: не задана верхняя граница погрешности тока срабатывания расцепителя с задержкой. Принята 0.2",
    L"Ошибка в базе: не задана верхняя граница погрешности тока срабатывания мгновенного расцепителя. Принята 0.2",
    L"Ошибка в базе: не задана верхняя граница погрешности тока срабатывания мгновенного расцепителя по земле. "
    L"Принята 0.2",
    L"Ошибка в базе: не задана верхняя граница погрешности тока срабатывания резервного мгновенного расцепителя. "
    L"Принята 0.2",
};

void ShowOnce(CommutCheckState& state, CommutCheckMessage which) {
  if (state.OneTimeWarningFlags[which]) return;
  state.OneTimeWarningFlags[which] = TRUE;
  AfxMessageBox(kMessages[which], MB_OK);
}

// An upper current tolerance, 0.2 (reported once) when the catalogue lacks it.
double UpperTolerance(CommutCheckState& state, double value, CommutCheckMessage which) {
  if (IsSet(value)) return value;
  ShowOnce(state, which);
  return 0.2;
}

// The trip time at the current for one band, with the candidate's own long-time curve.
int TripAt(CommutCheckState& state, const CommutCheckDevice& device, CCircuitBreakerSet& candidate,
           const CurveSource& curves, const CString& ltdName, const wchar_t* band, int n, double current,
           double& time) {
  TccCurveRecord* chain = ltdName.Find(L"t_const") < 0 && curves ? curves(ltdName, band) : nullptr;
  TripHolderValues h;
  h.Designation = device.Designation;
  h.Mark = candidate.Mark;
  h.LTDOn = device.LTDOn;
  h.STDOn = device.STDOn;
  h.STDI2tOn = device.STDI2tOn;
  h.INSTMainOn = device.INSTMainOn;
  h.INSTRezOn = device.INSTRezOn;
  h.TMS = device.TMS;
  h.MediaT = device.MediaT;
  CString message;
  const int zone = CalcTripTime(candidate, chain, h, n, band, band, TRUE, TRUE, current, state.ShowTripMessages, time,
                                message);
  FreePtrList(chain);
  return zone;
}

}  // namespace

int CheckCommutAgainstScheme(CommutCheckState& state, const CommutCheckDevice& device, CCircuitBreakerSet& c,
                             const CommutCalcNode& entry, const CommutCheckNetwork& net, const CurveSource& curves,
                             bool force) {
  const CommutCtrlProperty& k = device.Cond;
  const bool ltd = Present(c.LTDBreaker, device.LTDOn), std = Present(c.STDBreaker, device.STDOn);
  const bool instMain = Present(c.INSTMainBreaker, device.INSTMainOn), instRez = Present(c.INSTRezBreaker, device.INSTRezOn);
  const bool release = ltd || std || instMain || instRez;
  const auto verdict = [](CString& text, bool met) {
    text = met ? kMeets : kFails;
    return met;
  };

  // 1. Network voltage; modes from 20 on are direct current.
  bool netOk = state.NetOff || (net.Mode < 20 ? c.VarUnom >= net.U : c.ConstUnom >= net.U);

  // 2. Design current.
  const double design = entry.Ip * k.KInomControl;
  const bool designOk = IsSet(c.IbnVal) && c.IbnVal > design && IsSet(c.I1Val) && c.I1Val > design &&
                        (!IsSet(c.I1rVal) || c.I1rVal > design);

  // Steps shared by the two short-circuit checks: skipped, no release, no currents.
  const auto shortGate = [&](BOOL off, CString& text, bool& decided) {
    decided = true;
    if (k.ExcludeShortControl || (off && !force)) return true;
    if (!release) {
      text = kNoRelease;
      return false;
    }
    if (state.ShortState == kShortNotCalculated) return false;
    decided = false;
    return false;
  };

  // 3. Breaking capacity, in kA against the currents in A.
  bool decided = false;
  bool breakOk = shortGate(state.BreakOff, state.BreakResult, decided);
  if (!decided) {
    if (!IsSet(c.IpksVal) && !IsSet(c.IcnVal) && !IsSet(c.IcuVal) && !IsSet(c.IcsVal))
      ShowOnce(state, kMsgNoBreakingCapacity);
    else if (IsSet(c.IcuVal) != IsSet(c.IcsVal))
      ShowOnce(state, kMsgHalfBreakingCapacity);
    const double ikMax = entry.IkMax / 1000.0, ikPeak = entry.IkPeak / 1000.0;
    if (k.BreakCapacityMode == 0)
      breakOk = (IsSet(c.IcnVal) && c.IcnVal > ikMax) || (IsSet(c.IcsVal) && c.IcsVal > ikMax);
    else if (k.BreakCapacityMode == 1)
      breakOk = (IsSet(c.IpksVal) && c.IpksVal > ikPeak) || (IsSet(c.IcuVal) && c.IcuVal > ikMax);
    verdict(state.BreakResult, breakOk);
  }

  // 4. Sensitivity at the minimum short-circuit current.
  bool sensOk = shortGate(state.SensOff, state.SensResult, decided);
  if (!decided) {
    const double ik = entry.IkMin;
    if (k.SensitivityMode == 0) {
      double time = 0.0;
      const int zone = TripAt(state, device, c, curves, device.StoredLTDName, kBandUpper, entry.IkMinPhases, ik, time);
      sensOk = zone > 0 && k.SensitivityTime >= time && !(zone == 1 && !k.LTDConsidered) &&
               !(zone == 2 && !k.STDConsidered);
    } else if (k.SensitivityMode == 1) {
      const double i = ik / k.SensitivityK;
      if (ltd && k.LTDConsidered)
        sensOk = sensOk || (IsSet(c.I1Val) && i > c.I1Val) || (IsSet(c.I1rVal) && i > c.I1rVal);
      if (std && k.STDConsidered && IsSet(c.I2Val))
        sensOk = sensOk || i > c.I2Val * (1.0 + UpperTolerance(state, c.DI2Upp, kMsgStdTolerance));
      if (instMain && k.INSTConsidered && IsSet(c.I3MainVal))
        sensOk = sensOk || i > c.I3MainVal * (1.0 + UpperTolerance(state, c.DI3MainUpp, kMsgInstTolerance));
      if (c.INSTGMainBreaker != L"Нет" && device.INSTMainOn && IsSet(c.I3GMainVal))
        sensOk = sensOk || i > c.I3GMainVal * (1.0 + UpperTolerance(state, c.DI3GMainUpp, kMsgGroundTolerance));
      if (instRez && k.INSTConsidered && IsSet(c.I3RezVal))
        sensOk = sensOk || i > c.I3RezVal * (1.0 + UpperTolerance(state, c.DI3RezUpp, kMsgReserveTolerance));
    }
    verdict(state.SensResult, sensOk);
  }

  // 5. Overload of the protected line; condition 60 = 1 compares the pickup, setting x KbLTDUpp.
  bool overloadOk = false;
  if (entry.OverloadOff || (state.OverloadOff && !force)) {
    overloadOk = true;
  } else if (!release) {
    state.OverloadResult = kNoRelease;
  } else if (state.DopState != kDopNotCalculated) {
    const double limit = entry.IDop * k.KCableControl;
    const double m = k.CableTripCurrent == 1 && IsSet(c.KbLTDUpp) ? c.KbLTDUpp : 1.0;
    if (ltd)
      overloadOk = (IsSet(c.I1Val) && limit >= c.I1Val * m) || (IsSet(c.I1rVal) && limit >= c.I1rVal * m);
    else if (std)
      overloadOk = IsSet(c.I2Val) && limit >= c.I2Val * m;
    else
      overloadOk = (IsSet(c.I3MainVal) && limit >= c.I3MainVal * m) || (IsSet(c.I3RezVal) && limit >= c.I3RezVal * m);
    if (!IsSet(c.I1Val) && !IsSet(c.I1rVal) && !IsSet(c.I3MainVal) && !IsSet(c.I3RezVal))
      overloadOk = IsSet(c.IbnVal) && limit > c.IbnVal;
    verdict(state.OverloadResult, overloadOk);
  }

  // 6. Start: the device must not trip on the start current. Every release compares its setting with
  // the start current over K43, as the long-time one does.
  bool startOk = false;
  if (entry.StartOff || (state.StartOff && !force)) {
    startOk = true;
  } else if (!release) {
    state.StartResult = kNoRelease;
  } else if (state.StartState != kStartNotCalculated) {
    const double start = entry.IStart / k.KStartControl;
    if (k.StartCurrentMode == 0) {
      if (ltd)
        startOk = (IsSet(c.I1Val) && c.I1Val > start) || (IsSet(c.I1rVal) && c.I1rVal > start);
      else if (std)
        startOk = IsSet(c.I2Val) && c.I2Val > start;
      else if (c.INSTMainBreaker != L"Нет")
        startOk = (device.INSTMainOn && IsSet(c.I3MainVal) && c.I3MainVal > start) ||
                  (device.INSTRezOn && IsSet(c.I3RezVal) && c.I3RezVal > start);
    } else {
      double time = 0.0;
      const int zone = TripAt(state, device, c, curves, c.LTDName, kBandLower, entry.StartPhases, entry.IStart, time);
      // The shortest trip time must outlast the start, else the device trips on it; a device that does not
      // trip at the start current outlasts any start.
      startOk = zone == kTripNone || (zone >= 1 && time > entry.TStart);
    }
    verdict(state.StartResult, startOk);
  }

  // 7. Residual current: only a device with a residual-current part is held to it.
  const bool difOk = entry.DifOff || c.DifBreaker == L"Нет" || !IsSet(c.IDnVal) || c.IDnVal > 3.0 * entry.ILeak;

  return netOk && designOk && breakOk && sensOk && overloadOk && startOk && difOk ? 1 : 0;
}

bool PrepareCommutCheck(const ads_name elem, CommutCheckPlace& place, CDatabase* lent, const CCommutElemData* read) {
  CommutCheckNetwork& net = place.net;
  double line = kSchemeUnset, phase = kSchemeUnset;
  GetRealFromNetRec(elem, 0, 1, 41, line);
  GetRealFromNetRec(elem, 0, 1, 42, phase);
  GetIntFromNetRec(elem, 0, 1, 60, net.Mode);
  if (net.Mode == 0 && !IsSet(phase)) phase = line / std::sqrt(3.0);
  char links[kLinkStateCount] = {};
  GetElemLinkState(elem, links);
  const bool onePhase = (links[0] != 0) + (links[1] != 0) + (links[2] != 0) == 1;
  net.U = net.Mode == 0 ? (onePhase ? phase : line) : (onePhase ? phase / 2.0 : phase);

  place.open = lent ? lent->IsOpen() != FALSE : OpenElemDatabase(elem, &place.db) != FALSE;
  if (!place.open) return false;
  place.curves = lent ? lent : &place.db;
  CCommutElemData own;
  if (!read) own.ReadElemData(elem, elem);
  const CCommutElemData& data = read ? *read : own;
  CommutCheckDevice& device = place.device;
  device.LTDOn = data.LTDOn;
  device.STDOn = data.STDOn;
  device.STDI2tOn = data.STDI2tOn;
  device.INSTMainOn = data.INSTMainOn;
  device.INSTRezOn = data.INSTRezOn;
  device.TMS = data.LTDTimeK;
  device.MediaT = data.m_dMediaT;
  device.HeatState = data.ContactHeatState;
  device.StoredLTDName = data.LTDName;
  GetElemString(elem, L"KVE_DRAW", 2, device.Designation);
  static_cast<CommutCtrlProperty&>(device.Cond) = static_cast<const CommutCtrlProperty&>(data);
  return true;
}

int CheckCommutAtPlace(CommutCheckState& state, CommutCheckPlace& place, CCircuitBreakerSet& candidate,
                       const CommutCalcNode& entry, bool force) {
  if (!place.open) return 0;
  const CurveSource curves = [&](const CString& name, const CString& band) {
    if (place.memo) return place.memo->Curve(place.curves, name, band, place.device.HeatState);
    CString message;
    return GetCommutTccCurve(place.curves, name, candidate.Mark, candidate.IbnVal, candidate.T1fVal, band,
                             place.device.HeatState, message);
  };
  return CheckCommutAgainstScheme(state, place.device, candidate, entry, place.net, curves, force);
}

int CheckCommutBySchemeParams(CommutCheckState& state, CCircuitBreakerSet& candidate, const CommutCalcNode& entry,
                              bool force, CDatabase* lent) {
  CommutCheckPlace place;
  if (!PrepareCommutCheck(entry.Elem, place, lent)) return 0;
  const int result = CheckCommutAtPlace(state, place, candidate, entry, force);
  CloseDatabase(&place.db);
  return result;
}
