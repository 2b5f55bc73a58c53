// The ports of a scheme element in its dialog: their lists, phases and compositions, pole boxes and networks.
#include "elements/insertion/SchemeElemInsertDialog.h"

#include <cmath>
#include <optional>

#include "catalogue/ElemSet.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SchemeElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "shell/DialogNumbers.h"
#include "shell/TemporaryResourceOverride.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/win/WinUser.h"

namespace {

using F = ElemSupply::Flag;
using S = CSchemeElemCatalogData;

// An unticked virtual box takes its functional box out; a ticked one lets it be chosen.
void GateFunctional(CWnd* dlg, int virtualBox, int functionalBox) {
  auto* functional = static_cast<CButton*>(dlg->GetDlgItem(functionalBox));
  if (!dlg->GetDlgItem(virtualBox) || !functional) return;
  const bool on = dlg->IsDlgButtonChecked(virtualBox) != 0;
  functional->EnableWindow(on);
  if (!on) functional->SetCheck(BST_UNCHECKED);
}

bool CompositionMatches(const CString& text, const ElemSupply& port) {
  if (port.NetMode < 20) {
    const wchar_t* names[] = {L"L1", L"L2", L"L3"};
    for (int i = 0; i < 3; ++i)
      if ((text.Find(names[i]) >= 0) != port.Has(static_cast<F>(F::kL1 + i))) return false;
    return true;
  }
  return (text.Find(L"L+") >= 0) == port.Has(F::kL1) && (text.Find(L"L-") >= 0) == port.Has(F::kL2);
}

void SetPole(ElemSupply& port, F flag, int countIndex, bool on) {
  // A pole switched on gets one physical pole; one switched off has none.
  if (on && !port.Has(flag)) port.PhysPoles(countIndex) = 1;
  if (!on) port.PhysPoles(countIndex) = 0;
  port.Set(flag, on);
}

}  // namespace

template <class Fn>
void CSchemeElemInsertDialog::ForCurrentPorts(Fn f) {
  if (ElemSupply* in = CurrentInput()) f(*in, false);
  if (ElemSupply* out = CurrentOutput()) f(*out, true);
}

// ---- Ports ----

void CSchemeElemInsertDialog::FillPortList(bool output) {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS));
  if (!list) return;
  list->DeleteAllItems();
  const auto& ports = output ? m_aOutputs : m_aInputs;
  const int active = output ? m_nActiveOutput : m_nActiveInput;
  for (int i = 0; i < static_cast<int>(ports.size()); ++i) {
    CString name;
    if (output && !ports[i].Text.IsEmpty())
      name = ports[i].Text;
    else
      name.Format(output ? L"выход%d" : L"вход%d", i + 1);
    list->InsertItem(i, name);
    list->SetItemText(i, 1, i == active ? L"да" : L"нет");
  }
}

int CSchemeElemInsertDialog::SelectedRow(bool output) const {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS));
  return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CSchemeElemInsertDialog::AddPort(bool output) {
  auto& ports = output ? m_aOutputs : m_aInputs;
  ElemSupply port = NewElemSupply();
  if (const ElemSupply* current = output ? CurrentOutput() : CurrentInput()) {
    for (F f : {F::kL1, F::kL2, F::kL3, F::kVirtualPEN, F::kVirtualN, F::kVirtualPE}) port.Set(f, current->Has(f));
    port.NetMode = current->NetMode;
    port.UnomSource = current->UnomSource;
    port.UnomPhase = current->UnomPhase;
    port.Unom1 = current->Unom1;
  }
  port.Text.Empty();
  ports.push_back(port);
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS))) {
    CString name;
    name.Format(output ? L"выход%d" : L"вход%d", static_cast<int>(ports.size()));
    const int row = list->InsertItem(list->GetItemCount(), name);
    list->SetItemText(row, 1, L"нет");
  }
}

void CSchemeElemInsertDialog::RemovePort(bool output, int row) {
  auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size()) || ports.size() < 2) return;
  ports.erase(ports.begin() + row);
  int& current = output ? m_nCurOutput : m_nCurInput;
  if (current == row)
    current = 0;
  else if (current > row)
    --current;
  // The first port is shown active afterwards, and the stored active index says the same, so that it never
  // names a port that is gone.
  (output ? m_nActiveOutput : m_nActiveInput) = 0;
  FillPortList(output);
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS)))
    list->SetItemState(current, LVIS_SELECTED, LVIS_SELECTED);
}

void CSchemeElemInsertDialog::MakePortActive(bool output, int row) {
  const auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size())) return;
  (output ? m_nActiveOutput : m_nActiveInput) = row;
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS)))
    for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemText(i, 1, i == row ? L"да" : L"нет");
}

void CSchemeElemInsertDialog::SelectPort(bool output, int row) {
  const auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size())) return;
  (output ? m_nCurOutput : m_nCurInput) = row;
  if (output) FillCompositionCombo(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::OnRemoveInput() { RemovePort(false, SelectedRow(false)); }
void CSchemeElemInsertDialog::OnRemoveOutput() { RemovePort(true, SelectedRow(true)); }
void CSchemeElemInsertDialog::OnActiveInput() { MakePortActive(false, SelectedRow(false)); }
void CSchemeElemInsertDialog::OnActiveOutput() { MakePortActive(true, SelectedRow(true)); }

void CSchemeElemInsertDialog::OnInputsClick(NMHDR*, LRESULT* pResult) {
  if (int row = SelectedRow(false); row >= 0) SelectPort(false, row);
  if (pResult) *pResult = 0;
}

void CSchemeElemInsertDialog::OnOutputsClick(NMHDR*, LRESULT* pResult) {
  if (int row = SelectedRow(true); row >= 0) SelectPort(true, row);
  if (pResult) *pResult = 0;
}

// ---- Phases and compositions ----

void CSchemeElemInsertDialog::FillCompositionCombo(int id, const ElemSupply* port) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  if (!combo) return;
  combo->ResetContent();
  if (!port || !port->Has(F::kPhasesPresent)) return;
  resbuf* list = GetPhaseCompositionList(true, true, true, port->NetMode);
  int chosen = -1;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    const int at = combo->AddString(rb->resval.rstring);
    if (CompositionMatches(rb->resval.rstring, *port)) chosen = at;
  }
  ncutRelRb(list);
  combo->SetCurSel(chosen >= 0 ? chosen : (combo->GetCount() > 0 ? 0 : -1));
}

void CSchemeElemInsertDialog::FillCompositionCombos() {
  FillCompositionCombo(IDC_SCHEME_COMPOSITION, CurrentPort());
  FillCompositionCombo(IDC_SCHEME_INPUT_COMPOSITION, CurrentInput());
  FillCompositionCombo(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::ApplyComposition(ElemSupply& port, const CString& text) {
  if (port.NetMode < 20) {
    const wchar_t* names[] = {L"L1", L"L2", L"L3"};
    for (int i = 0; i < 3; ++i) SetPole(port, static_cast<F>(F::kL1 + i), i, text.Find(names[i]) >= 0);
  } else {
    SetPole(port, F::kL1, 0, text.Find(L"L+") >= 0);
    SetPole(port, F::kL2, 1, text.Find(L"L-") >= 0);
    SetPole(port, F::kL3, 2, false);
  }
}

void CSchemeElemInsertDialog::OnComposition() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHEME_COMPOSITION));
  if (!combo || combo->GetCurSel() < 0) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  ForCurrentPorts([&](ElemSupply& port, bool) { ApplyComposition(port, text); });
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::ApplyComboComposition(int comboId, ElemSupply* port) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(comboId));
  if (!combo || combo->GetCurSel() < 0 || !port) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  ApplyComposition(*port, text);
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnInputComposition() {
  ApplyComboComposition(IDC_SCHEME_INPUT_COMPOSITION, CurrentInput());
}

void CSchemeElemInsertDialog::OnOutputComposition() {
  ApplyComboComposition(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::OnPhases() {
  const bool on = IsDlgButtonChecked(IDC_SCHEME_PHASES) != 0;
  if (!on) {
    for (int id : {IDC_SCHEME_COMPOSITION, IDC_SCHEME_INPUT_COMPOSITION, IDC_SCHEME_OUTPUT_COMPOSITION})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    ForCurrentPorts([](ElemSupply& port, bool) {
      port.Set(F::kPhasesPresent, false);
      for (int i = 0; i < 3; ++i) SetPole(port, static_cast<F>(F::kL1 + i), i, false);
    });
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHEME_COMPOSITION))) combo->ResetContent();
  } else {
    ForCurrentPorts([](ElemSupply& port, bool) {
      port.Set(F::kPhasesPresent, true);
      SetPole(port, F::kL1, 0, true);
      SetPole(port, F::kL2, 1, true);
      SetPole(port, F::kL3, 2, port.NetMode == 0 || port.NetMode == 1);
      port.PhysPoles(0) = port.PhysPoles(1) = 1;
      if (port.Has(F::kL3)) port.PhysPoles(2) = 1;
    });
    FillCompositionCombos();
    if (CWnd* w = GetDlgItem(IDC_SCHEME_COMPOSITION)) w->EnableWindow(TRUE);
  }
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::ShowPhysPoles() {
  const ElemSupply* port = CurrentPort();
  if (!port) return;
  const F flags[] = {F::kL1, F::kL2, F::kL3, F::kPolePEN, F::kPoleN, F::kPolePE};
  for (int i = 0; i < 6; ++i) {
    CWnd* edit = GetDlgItem(IDC_SCHEME_PHYS_L1 + i);
    if (!edit) continue;
    edit->EnableWindow(port->Has(flags[i]));
    CString text;
    text.Format(L"%d", port->PhysPoles(i));
    CString shown;
    GetDlgItemText(IDC_SCHEME_PHYS_L1 + i, shown);
    if (shown != text) SetDlgItemText(IDC_SCHEME_PHYS_L1 + i, text);
  }
}

void CSchemeElemInsertDialog::OnPhysPoles(UINT nID) {
  CWnd* edit = GetDlgItem(static_cast<int>(nID));
  // Only what the user types counts; the program's own fills of the edit do not.
  if (!edit || CWnd::GetFocus() != edit) return;
  CString text;
  GetDlgItemText(static_cast<int>(nID), text);
  // The count follows the field once its text is a count; while "2," or "3x" stands there the port keeps the
  // count it had. An emptied field counts none.
  int count = 0;
  if (!text.Trim().IsEmpty()) {
    const std::optional<double> typed = WholeNumberText(text);
    if (!typed || *typed < 0 || *typed > 1000 || *typed != std::floor(*typed)) return;
    count = static_cast<int>(*typed);
  }
  const int index = static_cast<int>(nID) - IDC_SCHEME_PHYS_L1;
  ForCurrentPorts([&](ElemSupply& port, bool) { port.PhysPoles(index) = count; });
}

void CSchemeElemInsertDialog::OnSinglePolus() {
  m_bSinglePolus = IsDlgButtonChecked(IDC_SCHEME_SINGLE_POLUS) ? 1 : 0;
  Recount();
}

// ---- Pole boxes ----

void CSchemeElemInsertDialog::RefreshPoleBoxes() {
  const ElemSupply* port = CurrentPort();
  if (!port) return;
  const struct {
    int id;
    F flag;
  } boxes[] = {{IDC_SCHEME_PEN, F::kPolePEN},          {IDC_SCHEME_N, F::kPoleN},
               {IDC_SCHEME_PE, F::kPolePE},            {IDC_SCHEME_VIRTUAL_PEN, F::kVirtualPEN},
               {IDC_SCHEME_VIRTUAL_N, F::kVirtualN},   {IDC_SCHEME_VIRTUAL_PE, F::kVirtualPE}};
  for (const auto& b : boxes)
    if (GetDlgItem(b.id)) CheckDlgButton(b.id, port->Has(b.flag) ? BST_CHECKED : BST_UNCHECKED);
  ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_PEN, IDC_SCHEME_N, IDC_SCHEME_PE);
  ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_VIRTUAL_PE);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_PEN);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_N);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PE, IDC_SCHEME_PE);
  // The groups that set a pole with its virtual pole: of both current ports, of the input, of the output.
  const F functional[] = {F::kPolePEN, F::kPoleN, F::kPolePE};
  auto show = [this, &functional](int first, const ElemSupply* p) {
    if (!p) return;
    for (int i = 0; i < 3; ++i)
      if (GetDlgItem(first + i)) CheckDlgButton(first + i, p->Has(functional[i]) ? BST_CHECKED : BST_UNCHECKED);
    ApplyPolusGroupRule(this, p->NetMode, first, first + 1, first + 2);
  };
  show(IDC_SCHEME_PEN2, port);
  show(IDC_SCHEME_INPUT_PEN, CurrentInput());
  show(IDC_SCHEME_OUTPUT_PEN, CurrentOutput());
}

void CSchemeElemInsertDialog::EnableByMode() {
  ForCurrentPorts([this](ElemSupply& port, bool output) {
    const bool neutral = !IsNoNeutralMode(port.NetMode);
    const int side = output ? IDC_SCHEME_OUTPUT_PEN : IDC_SCHEME_INPUT_PEN;
    const int boxes[] = {IDC_SCHEME_PEN,  IDC_SCHEME_N,        IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N,
                         IDC_SCHEME_PEN2, IDC_SCHEME_PEN2 + 1, side,                   side + 1};
    for (int id : boxes)
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(neutral);
    if (GetDlgItem(IDC_SCHEME_PEN) && GetDlgItem(IDC_SCHEME_VIRTUAL_PEN) && !IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PEN))
      GetDlgItem(IDC_SCHEME_PEN)->EnableWindow(FALSE);
  });
}

void CSchemeElemInsertDialog::ApplyFunctionalBox(int id, F flag, int count) {
  const bool on = GetDlgItem(id) && IsDlgButtonChecked(id);
  ForCurrentPorts([&](ElemSupply& port, bool output) {
    SetPole(port, flag, count, on);
    if (on && flag == F::kPolePEN) {
      SetPole(port, F::kPoleN, 4, false);
      SetPole(port, F::kPolePE, 5, false);
      if (output) port.Set(F::kVirtualN, false), port.Set(F::kVirtualPE, false);
    }
  });
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnPEN() {
  ApplyFunctionalBox(IDC_SCHEME_PEN, F::kPolePEN, 3);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_PEN, IDC_SCHEME_N, IDC_SCHEME_PE);
}

void CSchemeElemInsertDialog::OnN() { ApplyFunctionalBox(IDC_SCHEME_N, F::kPoleN, 4); }

void CSchemeElemInsertDialog::OnPE() { ApplyFunctionalBox(IDC_SCHEME_PE, F::kPolePE, 5); }

void CSchemeElemInsertDialog::OnVirtualPEN() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_PEN);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_VIRTUAL_PE);
  const bool on = IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PEN) != 0;
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualPEN, on); });
  OnVirtualN();
  OnVirtualPE();
  OnPEN();
  OnN();
  OnPE();
}

void CSchemeElemInsertDialog::OnVirtualN() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_N);
  const bool on = GetDlgItem(IDC_SCHEME_VIRTUAL_N) && IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_N);
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualN, on); });
  OnN();
}

void CSchemeElemInsertDialog::OnVirtualPE() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PE, IDC_SCHEME_PE);
  const bool on = GetDlgItem(IDC_SCHEME_VIRTUAL_PE) && IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PE);
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualPE, on); });
  OnPE();
}

void CSchemeElemInsertDialog::ApplyPairedBox(int firstId, int which, bool inputs, bool outputs) {
  const int id = firstId + which;
  const bool on = IsDlgButtonChecked(id) != 0;
  const F functional[] = {F::kPolePEN, F::kPoleN, F::kPolePE};
  const F virtuals[] = {F::kVirtualPEN, F::kVirtualN, F::kVirtualPE};
  auto apply = [&](ElemSupply& port) {
    SetPole(port, functional[which], 3 + which, on);
    port.Set(virtuals[which], on);
    if (on && which == 0) {
      for (int other : {1, 2}) {
        SetPole(port, functional[other], 3 + other, false);
        port.Set(virtuals[other], false);
      }
    }
  };
  if (ElemSupply* in = CurrentInput(); in && inputs) apply(*in);
  if (ElemSupply* out = CurrentOutput(); out && outputs) apply(*out);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, firstId, firstId + 1, firstId + 2);
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnSecondGroup(UINT nID) {
  const int id = static_cast<int>(nID);
  if (id >= IDC_SCHEME_OUTPUT_PEN)
    ApplyPairedBox(IDC_SCHEME_OUTPUT_PEN, id - IDC_SCHEME_OUTPUT_PEN, false, true);
  else if (id >= IDC_SCHEME_INPUT_PEN)
    ApplyPairedBox(IDC_SCHEME_INPUT_PEN, id - IDC_SCHEME_INPUT_PEN, true, false);
  else
    ApplyPairedBox(IDC_SCHEME_PEN2, id - IDC_SCHEME_PEN2, true, true);
}

void CSchemeElemInsertDialog::OnVirtualHelp() {
  AfxMessageBox(L"В отличие от функциональных полюсов виртуальные полюса физически не присутствуют в элементе.\n"
                L"Они вводятся для упрощения построения расчетной модели");
}

// The editors belong to the scheme subsystem; no control of this dialog shows their values.
void CSchemeElemInsertDialog::OnContactConditions() { GetInsertionServices().EditContactConditions(*this); }

void CSchemeElemInsertDialog::OnKnotConditions() { GetInsertionServices().EditKnotConditions(*this); }

void CSchemeElemInsertDialog::OnShortConditions() { GetInsertionServices().EditShortConditions(*this); }

// ---- Network ----

void CSchemeElemInsertDialog::ApplyNetwork(ElemSupply& port, const ElemSupply& network) {
  const bool changed = port.NetMode != network.NetMode;
  port.UnomSource = network.UnomSource;
  port.UnomPhase = network.UnomPhase;
  port.Unom1 = network.Unom1;
  port.NetMode = network.NetMode;
  if (!changed) return;
  const int mode = port.NetMode;
  SetPole(port, F::kL2, 1, mode != 12 && mode != 22);
  SetPole(port, F::kL3, 2, mode == 0 || mode == 1);
  const bool neutral = !IsNoNeutralMode(mode);
  port.Set(F::kVirtualN, neutral);
  port.Set(F::kVirtualPEN, false);
  port.Set(F::kPoleN, neutral);
  port.PolusN = neutral ? 1 : 0;
  port.Set(F::kPolePEN, false);
  port.PolusP = 0;
}

void CSchemeElemInsertDialog::OnNetwork() {
  const ElemSupply* current = CurrentPort();
  if (!current) return;
  ElemSupply network = *current;
  if (!EditSupplyNetwork(network, this)) return;
  ForCurrentPorts([&](ElemSupply& port, bool) { ApplyNetwork(port, network); });
  FillCompositionCombos();
  EnableByMode();
  RefreshPoleBoxes();
  ShowPhysPoles();
}

void CSchemeElemInsertDialog::EditPortNetwork(ElemSupply* port) {
  if (!port) return;
  ElemSupply network = *port;
  if (!EditSupplyNetwork(network, this)) return;
  ApplyNetwork(*port, network);
  FillCompositionCombos();
  RefreshPoleBoxes();
}

void CSchemeElemInsertDialog::OnInputNetwork() { EditPortNetwork(CurrentInput()); }

void CSchemeElemInsertDialog::OnOutputNetwork() { EditPortNetwork(CurrentOutput()); }
