// One row of the device list: the device's scheme values gathered into its entry, the check of its present
// device, and the 27 cells.
#include <cmath>

#include "calculations/loads/PolusValues.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/selection/CommutCheck.h"
#include "calculations/protection/selection/CommutListRows.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutElemData.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kFails = L"Не соответствует параметрам схемы";
const wchar_t* const kControlOff = L"Контроль отключен";
const wchar_t* const kNotAll = L" не для всех эл-тов цепи";

CString Fixed(double v, int decimals) { return IsSet(v) ? FormatDouble(v, decimals) : CString(); }
CString Dash(double v) { return IsSet(v) ? FormatDouble(v, 2) : CString(L"-"); }

const wchar_t* ZoneText(const CommutCtrlProperty& k) {
  const bool l = k.LTDConsidered != 0, s = k.STDConsidered != 0, i = k.INSTConsidered != 0;
  if (l && s && i) return L"Все зоны";
  if (l && s) return L"LTD+STD";
  if (l && i) return L"LTD+INST";
  if (s && i) return L"STD+INST";
  if (l) return L"LTD";
  if (s) return L"STD";
  if (i) return L"INST";
  return L"Не установлено";
}

}  // namespace

void CCalcCommutDialog::ShowCommutCheckRow(int row, bool insert) {
  CommutCalcNode* entry = EntryAt(row);
  if (!entry) return;
  const ads_name& elem = entry->Elem;
  CommutCheckState& st = m_Check;
  st.BreakResult = st.SensResult = st.OverloadResult = st.StartResult = L"";
  st.ShortState = st.DopState = st.StartState = L"";
  CString peakText, effText, minText, dopText, startText, leakText;
  // The device check of a row shows none of its catalogue-data warnings.
  for (BOOL& shown : st.OneTimeWarningFlags) shown = TRUE;

  CCommutElemData data;
  data.ReadElemData(elem, elem);
  const CommutCtrlProperty& k = data;
  entry->StartOff = k.ExcludeStartControl;
  entry->OverloadOff = k.ExcludeCableControl;
  GetIntFromExtDic(elem, L"KVE_CONDITION", 68, entry->NewDevice);
  int singlePhase = 0;
  GetIntFromExtDic(elem, L"KVE_CONSTRUCTION", 60, singlePhase);

  entry->Ip = entry->IpMax = GetMaxPolusValue(elem);
  GetCommutMaxLoadCurrent(elem, entry->IpMax, m_pWalkMemo);

  bool shortMissing = false;
  if (!k.ExcludeShortControl) {
    GetCommutMaxShortCurrents(elem, entry->IkPeak, entry->IkMax, m_pWalkMemo);
    if (singlePhase) entry->IkMaxPhases = 1;
    if (entry->IkPeak < 0.001 || entry->IkMax < 0.001) {
      peakText = effText = L"Ошибки расчета: не расчитаны токи КЗ";
      st.BreakResult = kFails;
      shortMissing = true;
    } else {
      peakText.Format(L"%.2f", entry->IkPeak / 1000.0);
      effText.Format(L"%.2f", entry->IkMax / 1000.0);
    }
    double minimum = kSchemeUnset;
    int phases = 1;
    const wchar_t* suffix = L"";
    resbuf* elems = GetCommutMinShortElems(elem, m_pWalkMemo);
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      short n = 1;
      const double i = GetShortCurrent16(rb->resval.rlname, n);
      if (std::fabs(i) <= 0.001)
        suffix = kNotAll;
      else if (i < minimum)
        minimum = i, phases = n;
    }
    FreeRb(elems);
    if (IsSet(minimum)) {
      entry->IkMin = minimum;
      entry->IkMinPhases = singlePhase ? 1 : phases;
      minText.Format(L"%.1f%s", minimum, suffix);
    } else {
      minText = kShortNotCalculated;
      st.SensResult = kFails;
      shortMissing = true;
    }
  } else {
    st.BreakResult = st.SensResult = kControlOff;
  }
  // The check tells missing currents by this state; the value texts above are for the row.
  if (shortMissing) st.ShortState = kShortNotCalculated;

  if (!entry->OverloadOff) {
    resbuf* leps = GetCommutProtectedLeps(elem, m_pWalkMemo);
    if (!leps) {
      st.OverloadResult = L"Нет защищаемых элементов";
      entry->OverloadOff = 1;
    } else {
      double minimum = kSchemeUnset;
      const wchar_t* suffix = L"";
      for (const resbuf* rb = leps; rb; rb = rb->rbnext) {
        double dop = kSchemeUnset, factor = 1.0;
        GetRealFromExtDic(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 140, dop);
        GetRealFromExtDic(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 141, factor);
        if (IsUnset(dop))
          suffix = kNotAll;
        else if (dop * factor < minimum)
          minimum = dop * factor;
      }
      if (IsSet(minimum)) {
        entry->IDop = minimum;
        dopText = FormatDouble(minimum, GetDecimalCount2(minimum)) + suffix;
      } else {
        dopText = kDopNotCalculated;
        st.OverloadResult = kFails;
      }
      FreeRb(leps);
    }
    st.DopState = dopText;
  } else {
    st.OverloadResult = kControlOff;
  }

  if (!entry->StartOff) {
    FreePtrList(entry->list);
    entry->list = GetCommutStartLoads(elem, m_pWalkMemo);
    double re = 0, im = 0, max = 0;
    int count = 0;
    GetMaxPhaseCurrent(elem, &re, &im, &max, &count);
    entry->IStart = max;
    entry->StartPhases = count;
    if (!entry->list) {
      startText = L"Нет пусковых устройств";
      entry->StartOff = 1;
    } else {
      entry->TStart = 0.0;
      for (const CommutLoadNode* l = entry->list; l; l = l->next)
        if (l->TStart > entry->TStart) entry->TStart = l->TStart;
      if (entry->IStart <= 0.001) {
        startText = kStartNotCalculated;
        st.StartResult = kFails;
      } else {
        startText.Format(L"%1.1f", entry->IStart);
      }
    }
    if (singlePhase) entry->StartPhases = 1;
    st.StartState = startText;
  } else {
    st.StartResult = kControlOff;
  }

  if (data.DifBreaker != L"Нет") {
    entry->ILeak = (entry->Ip * 0.4 + GetCommutLepLength(elem, nullptr, m_pWalkMemo) * 0.01) / 1000.0;
    leakText.Format(L"%.4f", entry->ILeak);
    entry->DifOff = 0;
  } else {
    entry->DifOff = 1;
  }
  entry->ShortState = st.ShortState;
  entry->DopState = st.DopState;
  entry->StartState = st.StartState;

  // The placed device as a candidate with its present settings.
  CCircuitBreakerSet rec;
  static_cast<CFullTripCatalogData&>(rec) = static_cast<const CFullTripCatalogData&>(data);
  static_cast<CCommutCommonDopCatalogData&>(rec) = static_cast<const CCommutCommonDopCatalogData&>(data);
  GetElemString(elem, L"KVE_WHAT", 303, rec.Mark);
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 40, rec.VarUnom);
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 41, rec.ConstUnom);
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 44, rec.Inom);
  // Through the dialog's connection to the device's catalogue, opened once for all the rows.
  CString catalogue;
  GetElemString(elem, L"KVE_WHAT", 308, catalogue);
  if (CDatabase* db = CatalogDatabase(catalogue)) CheckCommutBySchemeParams(st, rec, *entry, true, db);

  CString cls, designation;
  GetElemString(elem, L"KVE_WHAT", 6, cls);
  GetElemString(elem, L"KVE_DRAW", 2, designation);
  CListCtrl& list = m_CommutList;
  if (insert)
    list.InsertItem(row, cls);
  else
    list.SetItemText(row, 0, cls);
  const double release = IsSet(rec.I1rVal) ? rec.I1rVal : IsSet(rec.I1Val) ? rec.I1Val : rec.IbnVal;
  const CString cells[26] = {
      designation,
      Fixed(release, 2),
      IsSet(release) && IsSet(rec.KbLTDUpp) ? FormatDouble(release * rec.KbLTDUpp, 3) : CString(),
      Fixed(entry->Ip, 1),
      Fixed(entry->IpMax, 1),
      st.BreakResult,
      k.BreakCapacityMode == 0   ? L"По Icn,Ics"
      : k.BreakCapacityMode == 1 ? L"По Icu"
      : k.BreakCapacityMode == 2 ? L"По внешнему УЗКЗ"
      : k.BreakCapacityMode == 3 ? L"По Icm"
      : k.BreakCapacityMode == 4 ? L"По Icw"
                                 : L"",
      peakText,
      effText,
      k.BreakCapacityMode == 0   ? Dash(rec.IcnVal) + L"/" + Dash(rec.IcsVal)
      : k.BreakCapacityMode == 1 ? Dash(rec.IcuVal)
                                 : CString(),
      st.SensResult,
      minText,
      k.SensitivityMode == 0 ? L"По времени срабатывния" : k.SensitivityMode == 1 ? L"По кратности" : L"",
      k.SensitivityMode == 0   ? FormatDouble(k.SensitivityTime, 3)
      : k.SensitivityMode == 1 ? FormatDouble(k.SensitivityK, 2)
                               : CString(),
      ZoneText(k),
      st.OverloadResult,
      dopText,
      // 1 compares the pickup (the setting times KbLTDUpp): the current at which the release starts to trip.
      k.CableTripCurrent == 0                                ? L"По ном.току расцепителя"
      : k.CableTripCurrent == 1 || k.CableTripCurrent == 2 ? L"По току трогания расцепителя"
                                                             : L"",
      FormatDouble(k.KCableControl, 2),
      st.StartResult,
      IsSet(entry->IStart) ? startText : CString(),
      k.StartCurrentMode == 0 ? L"По ном.току расцепителя" : k.StartCurrentMode == 1 ? L"По времени срабатывния" : L"",
      FormatDouble(k.KStartControl, 2),
      CString(),
      leakText,
  };
  for (int c = 1; c <= 25; ++c) list.SetItemText(row, c, cells[c - 1]);
  if (k.BreakCapacityMode == 0) SetListHeader(list, m_nBreakingColumn, L"Icn,Ics");
  if (k.BreakCapacityMode == 1) SetListHeader(list, m_nBreakingColumn, L"Icu");
  if (k.SensitivityMode == 0) SetListHeader(list, m_nTimeColumn, L"Тсраб. не более");
  if (k.SensitivityMode == 1) SetListHeader(list, m_nTimeColumn, L"К");
}
