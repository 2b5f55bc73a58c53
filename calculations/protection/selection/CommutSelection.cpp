#include "calculations/protection/selection/CommutSelection.h"

#include <algorithm>
#include <cmath>

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CommutCheck.h"
#include "calculations/protection/selection/CommutListRows.h"
#include "calculations/protection/selection/CommutSelectionSteps.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr int kStatusColumn = 26;  // "Выбор"

bool Near(double a, double b) { return std::fabs(a - b) < 1e-05; }

// The element's view of the run: its names, its state, and how outcomes reach the user.
struct Served {
  CCalcCommutDialog& dlg;
  CommutCalcNode& entry;
  bool allRows;
  unsigned row;
  CString className, designation;

  void Status(const wchar_t* text) const {
    if (static_cast<int>(row) < dlg.m_CommutList.GetItemCount())
      dlg.m_CommutList.SetItemText(static_cast<int>(row), kStatusColumn, text);
  }
  CString Text(const wchar_t* format) const {
    CString text;
    text.Format(format, className.GetString(), designation.GetString());
    return text;
  }
  void Report(const CString& text) const {
    if (allRows)
      ncutPrintf(L"\n%s\n", text.GetString());
    else
      ncedAlert(text);
  }
};

void MoveToInactive(const ads_name elem) { MoveEntToLayer(elem, kInactiveLayer); }
void MoveToBase(const ads_name elem) {
  if (const auto move = GetLoadCalcServices().MoveElemToBaseLayer) move(elem);
}

// The device values a failed selection leaves unset.
void ClearDeviceValues(const ads_name elem) {
  ModRealInExtDic(elem, L"KVE_ELECTRICAL_CHAR", 44, kSchemeUnset);
  for (int code : {39, 43, 44, 45, 46, 47, 48, 49, 50}) ModRealInExtDic(elem, L"KVE_COMMUTREC", code, kSchemeUnset);
  for (int code : {40, 45}) ModRealInExtDic(elem, L"KVE_COMMUTREC_LTD", code, kSchemeUnset);
  ModRealInExtDic(elem, L"KVE_COMMUTREC_STD", 40, kSchemeUnset);
  for (int code : {40, 50}) ModRealInExtDic(elem, L"KVE_COMMUTREC_INST", code, kSchemeUnset);
}

}  // namespace

int AskCommutSelectContinue(short newDevice, const CString& className, const CString& designation,
                            const CString& message, bool ask) {
  CString text;
  if (newDevice)
    text.Format(L"%s %s %s", className.GetString(), designation.GetString(), message.GetString());
  else
    text.Format(L"Существующий %s %s %s", className.GetString(), designation.GetString(), message.GetString());
  if (!ask) {
    AfxMessageBox(text, MB_OK);
    return 1;
  }
  text += L" Продолжить?";
  return AfxMessageBox(text, MB_YESNO) == IDNO ? 0 : 1;
}

CString CommutNoPassMessage(const CommutCheckState& c, const CommutCalcNode& entry, bool release) {
  // The residual current is named only for a device that has a residual-current part (its entry's check on).
  const CString parts[5] = {c.BreakOff ? L"" : L"\nПКС", c.SensOff ? L"" : L"\nчувствительность защиты",
                            entry.OverloadOff || c.OverloadOff ? L"" : L"\nток перегрузки",
                            entry.StartOff || c.StartOff ? L"" : L"\nпусковой ток",
                            entry.DifOff ? L"" : L"\nдифференциальный ток"};
  CString message;
  message.Format(release ? L"не проходит по совокупности параметров:\nноминальный ток расцепителя %s %s %s %s %s"
                         : L"не проходит по совокупности параметров: %s %s %s %s %s",
                 parts[0].GetString(), parts[1].GetString(), parts[2].GetString(), parts[3].GetString(),
                 parts[4].GetString());
  return message;
}

CCircuitBreakerSet* FindPresentCommut(CInsertCommutDialog& holder, const ads_name elem,
                                      const std::vector<CCircuitBreakerSet*>& passing) {
  const CCommutElemData& d = holder.Device();
  double inom = kSchemeUnset;
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 44, inom);
  const auto zone = [](const CString& kind, double setting, double stored) {
    return kind == L"Нет" || Near(setting, stored);
  };
  for (CCircuitBreakerSet* c : passing) {
    if (c->Mark != holder.ElemCatalog().Mark || c->BreakerMark != d.TripMark) continue;
    if (!Near(c->Inom, inom) || !Near(c->IbnVal, d.IbnVal)) continue;
    if (!Near(c->IpksVal, d.IpksVal) || !Near(c->IcnVal, d.IcnVal) || !Near(c->IcuVal, d.IcuVal) ||
        !Near(c->IcsVal, d.IcsVal))
      continue;
    if (zone(d.LTDBreaker, c->I1Val, d.I1Val) && zone(d.LTDBreaker, c->I1rVal, d.I1rVal) &&
        zone(d.INSTMainBreaker, c->I3MainVal, d.I3MainVal) && zone(d.INSTRezBreaker, c->I3RezVal, d.I3RezVal) &&
        zone(d.INSTGMainBreaker, c->I3GMainVal, d.I3GMainVal) && zone(d.STDBreaker, c->I2Val, d.I2Val) &&
        zone(d.DifBreaker, c->IDnVal, d.IDnVal))
      return c;
  }
  return nullptr;
}

namespace {

// The catalogue rows of the class, series and poles rated above the design current, expanded into their
// setting combinations (kept by the dialog), and those that pass the entry's checks. Without such rows the
// element is not served, whether the series has no rows at all or none rated high enough, so one query
// tells both: false then. The dialog keeps the catalogue open for all its devices.
bool GatherPassingCommuts(CCalcCommutDialog& dlg, CInsertCommutDialog& holder, CommutCalcNode& entry,
                          std::vector<CCircuitBreakerSet*>& passing) {
  const ads_name& elem = entry.Elem;
  const int poles = holder.m_bSinglePolus ? 1 : holder.GetElemPhaseCnt();
  CString file;
  GetElemString(elem, L"KVE_WHAT", 308, file);
  CDatabase* db = dlg.CatalogDatabase(file);
  const bool opened = db && dlg.m_CatalogMemo.TableExists(*db, holder.m_sTable);
  if (!opened) return false;
  dlg.ReadFixationBoxes();
  const double unom = holder.CSchemeElemInsertDialog::GetUnom();
  const int netMode = holder.CSchemeElemInsertDialog::GetNetMode();
  const CommutSeriesCombinations& series =
      dlg.m_CatalogMemo.Combinations(*db, holder.m_sTable, holder.ElemCatalog().ClassName,
                                     holder.ElemCatalog().Seria, poles, unom, netMode, dlg.m_bFixed);
  // The rows rated above the design current, as the catalogue would be asked for them.
  const auto above = [&entry](double inom) { return IsSet(inom) && inom > entry.Ip; };
  if (series.made) {
    if (std::none_of(series.rowInom.begin(), series.rowInom.end(), above)) return false;
    dlg.m_pCombinations = new CPtrList(10);
    dlg.m_bCombinationsBorrowed = true;
    for (const auto& c : series.combinations)
      if (above(c->Inom)) dlg.m_pCombinations->AddTail(c.get());
  } else {
    CCircuitBreakerSet rs(db);
    const KVQuery query = CommutSeriesQuery(holder.m_sTable, holder.ElemCatalog().ClassName,
                                            holder.ElemCatalog().Seria, poles, &entry.Ip);
    if (rs.OpenSQL(query) != 1) return false;
    BOOL partial = FALSE;
    dlg.m_pCombinations = MakeCommutSettingsList(unom, netMode, &rs, dlg.m_bFixed, partial);
    if (rs.IsOpen()) rs.Close();
  }

  // Each combination against the entry's own values.
  dlg.m_Check.ShortState = entry.ShortState;
  dlg.m_Check.DopState = entry.DopState;
  dlg.m_Check.StartState = entry.StartState;
  CommutCheckPlace place;
  PrepareCommutCheck(elem, place, db, &holder.Device());
  place.memo = &dlg.m_CatalogMemo;
  for (POSITION pos = dlg.m_pCombinations ? dlg.m_pCombinations->GetHeadPosition() : nullptr; pos;) {
    auto* combination = static_cast<CCircuitBreakerSet*>(dlg.m_pCombinations->GetNext(pos));
    if (CheckCommutAtPlace(dlg.m_Check, place, *combination, entry, false)) passing.push_back(combination);
  }
  return true;
}

}  // namespace

int SelectCommutForElem(CCalcCommutDialog& dlg, bool allRows, unsigned row, bool checkOnly) {
  CommutCalcNode* entry = dlg.m_pCurrent;
  if (!entry) return 0;
  const ads_name& elem = entry->Elem;
  for (BOOL& shown : dlg.m_Check.OneTimeWarningFlags) shown = FALSE;
  // One device is a run of its own; a run over all rows keeps the catalogue answers from row to row.
  if (!allRows) dlg.m_CatalogMemo.Clear();

  NcDbObjectId id;
  if (ncdbGetObjectId(id, elem) != Nc::eOk) return 0;
  CInsertCommutDialog holder(nullptr);
  holder.ReadElemData(id, id, true);
  Served s{dlg, *entry, allRows, row, holder.ElemCatalog().ClassName, CString()};
  GetElemString(elem, L"KVE_DRAW", 2, s.designation);

  if (dlg.m_bSelectFromList) dlg.m_CandidateList.DeleteAllItems();
  dlg.ClearCandidates();
  std::vector<CCircuitBreakerSet*> passing;
  if (!GatherPassingCommuts(dlg, holder, *entry, passing)) {
    MoveToInactive(elem);
    return 0;
  }

  CommutSelectFacts facts;
  facts.anyPassing = !passing.empty();
  int chosenByCalc = 0;
  GetIntFromExtDic(elem, L"KVE_CONDITION", 62, chosenByCalc);
  facts.chosenByCalc = chosenByCalc != 0;
  double inom = kSchemeUnset;
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 44, inom);
  facts.noDevice = holder.ElemCatalog().Mark.IsEmpty() || IsUnset(inom);
  facts.selectFromList = dlg.m_bSelectFromList != 0;
  facts.reselect = dlg.m_nReselect != 0;
  facts.checkOnly = checkOnly;
  CCircuitBreakerSet* present = CommutSelectNeedsPresent(facts) ? FindPresentCommut(holder, elem, passing) : nullptr;
  facts.presentPasses = present != nullptr;

  int answer = 1;
  for (const CommutAction& a : DecideCommutSelection(facts)) {
    switch (a.step) {
      case CommutStep::Status: s.Status(a.text); break;
      case CommutStep::Box: AfxMessageBox(a.text, MB_OK); break;
      case CommutStep::Report: s.Report(s.Text(a.text)); break;
      case CommutStep::AlertAndReport: {
        const CString text = s.Text(a.text);
        ncedAlert(text);
        if (allRows) ncutPrintf(L"\n%s\n", text.GetString());
        break;
      }
      case CommutStep::AskContinue: {
        const CCommutElemData& d = holder.Device();
        const bool release = !(d.TripBreaker == L"Нет" && d.LTDBreaker == L"Нет" && d.INSTMainBreaker == L"Нет" &&
                               d.INSTRezBreaker == L"Нет" && d.STDBreaker == L"Нет");
        answer = AskCommutSelectContinue(static_cast<short>(entry->NewDevice), s.className, s.designation,
                                         CommutNoPassMessage(dlg.m_Check, *entry, release), allRows);
        break;
      }
      case CommutStep::ClearValues: ClearDeviceValues(elem); break;
      case CommutStep::MoveToBase: MoveToBase(elem); break;
      case CommutStep::MoveToInactive: MoveToInactive(elem); break;
      case CommutStep::WritePresent: WriteCommutCatalogRec(*present, elem, false); break;
      case CommutStep::WriteFirst: WriteCommutCatalogRec(*passing.front(), elem, true); break;
      case CommutStep::OfferList:
        dlg.m_Candidates = passing;
        for (std::size_t i = 0; i < passing.size(); ++i)
          FillCandidateRow(dlg.m_CandidateList, static_cast<int>(i), *passing[i], passing[i]->VarUnom);
        break;
    }
  }
  if (!facts.anyPassing) {
    if (answer == 0) {
      dlg.EndDialog(IDCANCEL);
      return -1;
    }
    return 0;
  }
  return 1;
}
