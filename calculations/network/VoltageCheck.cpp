// The voltage check of all loads of the result dialog and the choice of a load from its list.
#include <algorithm>
#include <cmath>

#include "calculations/network/FullCalcDialog.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/LoadVoltage.h"
#include "calculations/network/NetworkResources.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

double Modulus(Complex z) { return std::hypot(z.re, z.im); }

// The load's voltage: the lowest modulus over its phase poles of the calculated voltage or, with the limit
// mode, of the stored static one when that is not above it; 1e9 without poles.
double LoadVoltage(const PowerCalcReceiver& r, bool keepLimit) {
  const wchar_t letters[3] = {L'A', L'B', L'C'};
  const Complex calculated[3] = {r.UA, r.UB, r.UC};
  double lowest = 1e9;
  for (int p = 0; p < 3; ++p) {
    if (!IsPolusExist(r.elem, letters[p])) continue;
    Complex stored{};
    GetRealFromPolusRec(r.elem, letters[p], 0, 1, 40, stored.re);
    GetRealFromPolusRec(r.elem, letters[p], 0, 1, 41, stored.im);
    const double v = keepLimit && Modulus(stored) <= Modulus(calculated[p]) ? Modulus(stored) : Modulus(calculated[p]);
    lowest = std::min(lowest, v);
  }
  return lowest;
}

}  // namespace

LoadCheckResult CheckNetLoads(const PowerCalcResult* result, const ShortFaultTask* fault, int calcMode,
                              const resbuf* chain, int mode) {
  const wchar_t* word = mode == 0 ? L"номинальном" : L"аварийном";
  bool keepLimit = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 63, keepLimit);
  LoadCheckResult out;
  const CKnotReceiverLookup lookup(result, chain);
  for (const PowerCalcKnot* k = result ? result->phaseKnots : nullptr; k; k = k->next) {
    PowerCalcReceiver* receivers = CalcKnotReceivers(result, k, fault, calcMode, lookup, nullptr);
    for (const PowerCalcReceiver* r = receivers; r; r = r->next) {
      CString role;
      GetElemString(r->elem, L"KVE_WHAT", 3, role);
      if (role != L"Электроприемник") continue;
      ++out.loads;
      const double V = LoadVoltage(*r, keepLimit);
      const double U = GetLoadNominal(r->elem).phase;
      bool any = false;
      GetElemBool(r->elem, L"KVE_CONDITION", 72, any);
      double d = 0;
      GetElemReal(r->elem, L"KVE_CONDITION", any ? 44 : (mode == 0 ? 45 : 43), d);
      if (IsBelowNorm(U, V, d)) {
        LoadCheckResult::Row& row = out.below.emplace_back();
        row.name = r->text ? r->text : L"";
        CopyEName(row.elem, r->elem);
        continue;
      }
      CString designation;
      GetElemString(r->elem, L"KVE_DRAW", 2, designation);
      ncutPrintf(L"\nНапряжение на ЭП %s в %s режиме в норме", designation.GetString(), word);
      CString layer;
      if (GetEntLayerName(r->elem, layer) && layer.CompareNoCase(kHighlightedLayer) == 0) {
        CString own;
        GetElemString(r->elem, L"KVE_DRAW1", 3, own);
        if (!own.IsEmpty()) MoveEntToLayer(r->elem, own);
      }
    }
    FreeCalcTextList(receivers);
  }
  return out;
}

void CFullCalcDialog::CheckLoadVoltages(int mode) {
  const LoadCheckResult result = CheckNetLoads(m_pNetResult, m_pFault, m_nCalcMode, m_pCalcChain, mode);
  m_CheckList.DeleteAllItems();
  for (const LoadCheckResult::Row& r : result.below) {
    const int row = m_CheckList.GetItemCount();
    m_CheckList.InsertItem(row, r.name);
    SetENameToListCtrl(&m_CheckList, row, 1, r.elem);
  }
  const wchar_t* word = mode == 0 ? L"номинальном" : L"аварийном";
  CString text;
  if (result.below.empty())
    text.Format(L"На электроприёмниках напряжение в %s режиме в норме.", word);
  else
    text.Format(L"На %d электроприёмниках напряжение в %s режиме ниже допустимого. Всего нагрузок %d.",
                static_cast<int>(result.below.size()), word, result.loads);
  AfxMessageBox(text, MB_OK);
}

void CFullCalcDialog::OnClickCheckList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int row = m_CheckList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  ads_name load = {0, 0};
  GetENameFromListCtrl(&m_CheckList, row, 1, load);
  int index = 0;
  const PowerCalcKnot* k = m_pNetResult ? m_pNetResult->phaseKnots : nullptr;
  for (; k && !KnotHoldsElem(k, load); k = k->next) ++index;
  if (!k) return;
  m_pKnot = k;
  m_KnotList.SetItemState(-1, 0, LVIS_SELECTED);
  m_KnotList.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
  FillLoadList();
  int position = 0;
  for (const PowerCalcReceiver* r = m_pReceivers; r; r = r->next, ++position)
    if (IsEqualEName(r->elem, load)) {
      m_pLoad = r;
      m_LoadList.SetCurSel(position);
      break;
    }
  m_nDisplayMode = 0;
  SetDlgItemText(IDC_NET_VALUES_TITLE, L"на нагрузках");
  ShowValues();
  m_bHasStart = m_pLoad != nullptr;
  if (m_pLoad) CopyEName(m_StartElem, m_pLoad->elem);
  FillLineList();
}
