// The panes of the current device: its circuit (protected connections, minimum short-circuit elements,
// start loads), its trip times at its own overcurrents, and the selectivity with the devices above it.
#include <cmath>

#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/tcc/TripTime.h"
#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemDatabase.h"
#include "shell/NumberTexts.h"

namespace {

double CondValue(const ads_name device, int code) {
  double v = kSchemeUnset;
  GetRealFromExtDic(device, L"KVE_COMMUTCONDITIONREC", code, v);
  return v;
}
CString CondText(const ads_name device, int code) {
  const double v = CondValue(device, code);
  return IsUnset(v) ? CString() : FormatDouble(v, 2);
}

CString TripCell(int code, double time) {
  if (code >= 1) return FormatDouble(time, 3);
  switch (code) {
    case kTripUndetermined: return L"не опред";
    case kTripNone: return L"не сраб";
    case kTripNoCurve: return L"нет крив";
    default: return CString();
  }
}

// What the trip times of a device need: its curve kind and, for a table curve, the chain of one band.
struct DeviceCurve {
  CString mark, kind, heat = L"холодное";
  double ibn = kSchemeUnset, t1f = kSchemeUnset;
  CDatabaseEx db;
  bool open = false;

  explicit DeviceCurve(const ads_name device) {
    GetElemString(device, L"KVE_WHAT", 303, mark);
    GetRealFromExtDic(device, L"KVE_COMMUTREC", 40, ibn);
    GetElemString(device, L"KVE_COMMUTREC_LTD", 2, kind);
    GetRealFromExtDic(device, L"KVE_COMMUTREC_LTD", 47, t1f);
    GetElemString(device, L"KVE_COMMUTCONDITIONREC", 1, heat);
    open = OpenElemDatabase(device, &db) != FALSE;
  }
  ~DeviceCurve() {
    if (open) CloseDatabase(&db);
  }
  TccCurveRecord* Chain(const wchar_t* band) {
    if (!open || IsTccFormulaKind(kind)) return nullptr;
    CString message;
    return GetCommutTccCurve(&db, kind, mark, ibn, t1f, band, heat, message);
  }
};

// An unset current counts as none.
bool NoCurrent(double current) { return current <= 0.1 || IsUnset(current); }

CString TripText(const ads_name device, const TccCurveRecord* chain, int phases, const wchar_t* band, double current,
                 BOOL showMessages, const wchar_t* none) {
  if (NoCurrent(current)) return none;
  double time = 0.0;
  CString message;
  const int code =
      CalcElemCommutTripTime(device, chain, phases, band, band, TRUE, TRUE, current, showMessages, time, message);
  return TripCell(code, time);
}

}  // namespace

void CCalcCommutDialog::ShowCommutCircuitLists() {
  m_LepList.DeleteAllItems();
  m_MinShortList.DeleteAllItems();
  m_StartList.DeleteAllItems();
  m_CandidateList.DeleteAllItems();
  FreeRb(m_pProtectedLepChain);
  if (!m_pCurrent) return;
  const ads_name& device = m_pCurrent->Elem;
  m_pProtectedLepChain = GetCommutProtectedLeps(device);
  int row = 0;
  for (const resbuf* rb = m_pProtectedLepChain; rb; rb = rb->rbnext, ++row) {
    CString designation;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    m_LepList.InsertItem(row, designation);
    double section = kSchemeUnset, dop = kSchemeUnset, factor = 1.0;
    GetRealFromExtDic(rb->resval.rlname, L"KVE_CONSTRUCTION", 55, section);
    GetRealFromExtDic(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 140, dop);
    GetRealFromExtDic(rb->resval.rlname, L"KVE_ELECTRICAL_CHAR", 141, factor);
    m_LepList.SetItemText(row, 1, IsUnset(section) ? CString(L"не опред") : FormatDouble(section, 3));
    CString dopText = L"не опред";
    if (dop >= 0 && IsSet(dop)) dopText.Format(L"%1.1f", dop * factor);
    m_LepList.SetItemText(row, 2, dopText);
    m_LepList.SetItemText(row, 3, CondText(device, 40));
  }
  resbuf* minElems = GetCommutMinShortElems(device);
  row = 0;
  for (const resbuf* rb = minElems; rb; rb = rb->rbnext, ++row) {
    CString designation;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    m_MinShortList.InsertItem(row, designation);
    short phases = 0;
    const double i = GetShortCurrent16(rb->resval.rlname, phases);
    CString current = L"Не определяется";
    if (std::fabs(i) >= 0.0001) current.Format(L"%1.1f", i);
    m_MinShortList.SetItemText(row, 1, current);
    m_MinShortList.SetItemText(row, 2, FormatDouble(phases, 2));
    m_MinShortList.SetItemText(row, 3, CondText(device, 41));
    m_MinShortList.SetItemText(row, 4, CondText(device, 42));
  }
  FreeRb(minElems);
  row = 0;
  for (const CommutLoadNode* l = m_pCurrent->list; l; l = l->next, ++row) {
    m_StartList.InsertItem(row, l->Designation);
    CString t;
    t.Format(L"%1.1f", l->IStart);
    m_StartList.SetItemText(row, 1, t);
    t.Format(L"%d", l->Phases);
    m_StartList.SetItemText(row, 2, t);
    t.Format(L"%1.1f", l->TStart);
    m_StartList.SetItemText(row, 3, t);
    t.Format(L"%1.2f", l->KShock);
    m_StartList.SetItemText(row, 4, t);
    m_StartList.SetItemText(row, 5, CondText(device, 43));
  }
}

void CCalcCommutDialog::ShowOvercurrentTimes() {
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 2; ++c) m_TripTimeList.SetItemText(r, c, L"");
  if (!m_pCurrent) return;
  const CommutCalcNode& e = *m_pCurrent;
  DeviceCurve curve(e.Elem);
  if (!curve.open) return;
  TccCurveRecord* upper = curve.Chain(kBandUpper);
  TccCurveRecord* lower = curve.Chain(kBandLower);
  struct Row {
    int index;
    double current;
    int phases;
    const wchar_t* none;
  };
  const Row rows[] = {{2, e.IkMin, e.IkMinPhases, L"нет тока КЗ"},
                      {0, e.IkPeak, e.IkMinPhases, L"нет тока КЗ"},
                      {1, e.IkMax, e.IkMinPhases, L"нет тока КЗ"},
                      {3, e.IStart, e.StartPhases, L"нет пуск.тока"}};
  for (const Row& r : rows) {
    m_TripTimeList.SetItemText(r.index, 1,
                               TripText(e.Elem, lower, r.phases, kBandLower, r.current, m_Check.ShowTripMessages, r.none));
    m_TripTimeList.SetItemText(r.index, 2,
                               TripText(e.Elem, upper, r.phases, kBandUpper, r.current, m_Check.ShowTripMessages, r.none));
  }
  FreePtrList(upper);
  FreePtrList(lower);
}

void CCalcCommutDialog::ShowSelectivityTable() {
  m_SelectivityList.DeleteAllItems();
  if (!m_pCurrent) return;
  const CommutCalcNode& e = *m_pCurrent;
  resbuf* devices = GetUpperCommuts(e.Elem);
  int row = 0;
  for (const resbuf* rb = devices; rb; rb = rb->rbnext, ++row) {
    DeviceCurve curve(rb->resval.rlname);
    if (!curve.open) break;
    // The latest trip of the device against the earliest of each device above it.
    const wchar_t* band = row == 0 ? kBandUpper : kBandLower;
    TccCurveRecord* chain = curve.Chain(band);
    CString designation;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    m_SelectivityList.InsertItem(row, designation);
    const struct {
      int column;
      double current;
    } cells[] = {{6, e.IkMin}, {4, e.IkPeak}, {5, e.IkMax}};
    for (const auto& c : cells)
      m_SelectivityList.SetItemText(
          row, c.column,
          TripText(rb->resval.rlname, chain, e.IkMinPhases, band, c.current, m_Check.ShowTripMessages, L"нет тока КЗ"));
    FreePtrList(chain);
  }
  FreeRb(devices);
}
