#include "calculations/protection/selection/CommutSelection.h"

#include <cmath>

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CommutCheck.h"
#include "calculations/protection/selection/CommutListRows.h"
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

int SelectCommutForElem(CCalcCommutDialog& dlg, bool allRows, unsigned row, bool checkOnly) {
  CommutCalcNode* entry = dlg.m_pCurrent;
  if (!entry) return 0;
  const ads_name& elem = entry->Elem;
  for (BOOL& shown : dlg.m_Check.OneTimeWarningFlags) shown = FALSE;

  NcDbObjectId id;
  if (ncdbGetObjectId(id, elem) != Nc::eOk) return 0;
  CInsertCommutDialog holder(nullptr);
  holder.ReadElemData(id, id, true);
  Served s{dlg, *entry, allRows, row, holder.ElemCatalog().ClassName, CString()};
  GetElemString(elem, L"KVE_DRAW", 2, s.designation);

  const int poles = holder.m_bSinglePolus ? 1 : holder.GetElemPhaseCnt();
  if (dlg.m_bSelectFromList) dlg.m_CandidateList.DeleteAllItems();
  dlg.ClearCandidates();

  // The catalogue rows of the class, series and poles rated above the design current. Without such rows
  // the element is not served, whether the series has no rows at all or none rated high enough, so one
  // query tells both. The dialog keeps the catalogue open for all its devices.
  CString file;
  GetElemString(elem, L"KVE_WHAT", 308, file);
  CDatabase* db = dlg.CatalogDatabase(file);
  const bool opened = db && CatalogTableExists(*db, holder.m_sTable);
  CCircuitBreakerSet rs(db);
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND Seria=? AND PolusCount=%d",
                      SqlName(holder.m_sTable).GetString(), poles);
  query.params = {holder.ElemCatalog().ClassName, holder.ElemCatalog().Seria};
  CString above;
  above.Format(L"%.17g", entry->Ip);
  query.strSQL += L" AND Inom>? ORDER BY mark, Inom";
  query.params.push_back(above);
  if (!opened || rs.OpenSQL(query) != 1) {
    MoveToInactive(elem);
    return 0;
  }
  dlg.ReadFixationBoxes();
  BOOL partial = FALSE;
  dlg.m_pCombinations = MakeCommutSettingsList(holder.CSchemeElemInsertDialog::GetUnom(),
                                               holder.CSchemeElemInsertDialog::GetNetMode(), &rs, dlg.m_bFixed, partial);
  if (rs.IsOpen()) rs.Close();

  // Each combination against the entry's own values.
  dlg.m_Check.ShortState = entry->ShortState;
  dlg.m_Check.DopState = entry->DopState;
  dlg.m_Check.StartState = entry->StartState;
  std::vector<CCircuitBreakerSet*> passing;
  {
    CommutCheckPlace place;
    PrepareCommutCheck(elem, place, db, &holder.Device());
    for (POSITION pos = dlg.m_pCombinations ? dlg.m_pCombinations->GetHeadPosition() : nullptr; pos;) {
      auto* combination = static_cast<CCircuitBreakerSet*>(dlg.m_pCombinations->GetNext(pos));
      if (CheckCommutAtPlace(dlg.m_Check, place, *combination, *entry, false)) passing.push_back(combination);
    }
  }

  int chosenByCalc = 0;
  GetIntFromExtDic(elem, L"KVE_CONDITION", 62, chosenByCalc);
  double inom = kSchemeUnset;
  GetRealFromExtDic(elem, L"KVE_ELECTRICAL_CHAR", 44, inom);
  const bool noDevice = holder.ElemCatalog().Mark.IsEmpty() || IsUnset(inom);
  const CCommutElemData& d = holder.Device();

  if (passing.empty()) {
    s.Status(L"не проходит по совок.парам.");
    MoveToInactive(elem);
    const bool release = !(d.TripBreaker == L"Нет" && d.LTDBreaker == L"Нет" && d.INSTMainBreaker == L"Нет" &&
                           d.INSTRezBreaker == L"Нет" && d.STDBreaker == L"Нет");
    const CString message = CommutNoPassMessage(dlg.m_Check, *entry, release);
    const int answer = AskCommutSelectContinue(static_cast<short>(entry->NewDevice), s.className, s.designation,
                                               message, allRows);
    // Only a selection may take a device chosen by calculation away; a check and a device the engineer
    // fixed keep their catalogue data.
    if (!checkOnly && chosenByCalc) ClearDeviceValues(elem);
    if (answer == 0) {
      dlg.EndDialog(IDCANCEL);
      return -1;
    }
    return 0;
  }

  if (!chosenByCalc) {
    s.Status(L"не выбирается расчётом и проходит");
    AfxMessageBox(L"Невыбираемый расчётом коммутатор удовлетворяет условиям схемы", MB_OK);
  }
  if (dlg.m_bSelectFromList && !checkOnly) {
    if (chosenByCalc) {
      s.Status(L"проходит по списку");
      dlg.m_Candidates = passing;
      for (std::size_t i = 0; i < passing.size(); ++i)
        FillCandidateRow(dlg.m_CandidateList, static_cast<int>(i), *passing[i], passing[i]->VarUnom);
    }
    return 1;
  }
  if (!chosenByCalc) {
    if (noDevice) {
      s.Report(s.Text(L"Не заданы параметры невыбираемого расчётом коммутатора %s %s"));
      return 1;
    }
    if (CCircuitBreakerSet* found = FindPresentCommut(holder, elem, passing)) {
      s.Status(L"не выбирается расчётом и удовл.");
      MoveToBase(elem);
      if (!checkOnly) WriteCommutCatalogRec(*found, elem, false);
      s.Report(s.Text(L"Коммутатор %s %s УДОВЛЕТВОРЯЕТ параметрам схемы"));
    } else {
      s.Status(L"не выбирается расчётом и не удовл.");
      const CString text = s.Text(L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы");
      ncedAlert(text);
      if (allRows) ncutPrintf(L"\n%s\n", text.GetString());
      MoveToInactive(elem);
    }
    return 1;
  }

  bool failed = false;
  if (!noDevice && !dlg.m_nReselect) {
    if (CCircuitBreakerSet* found = FindPresentCommut(holder, elem, passing)) {
      s.Status(L"выбирался и удовл.");
      MoveToBase(elem);
      if (!checkOnly) WriteCommutCatalogRec(*found, elem, false);
      s.Report(s.Text(L"Коммутатор %s %s УДОВЛЕТВОРЯЕТ параметрам схемы"));
      return 1;
    }
    failed = true;
    s.Status(checkOnly ? L"не удовл." : L"не удовл. и будет перевыбран");
    s.Report(s.Text(checkOnly ? L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы"
                              : L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы и будет перевыбран"));
  }
  if (noDevice) {
    s.Status(checkOnly ? L"не выбирался" : L"не выбирался и будет выбран");
    s.Report(s.Text(checkOnly ? L"Коммутатор %s %s не выбирался" : L"Коммутатор %s %s не выбирался и будет выбран"));
  }
  if (checkOnly) return 1;
  const bool reselect = dlg.m_nReselect && !noDevice;
  if (reselect) {
    s.Status(L"будет перевыбран");
    s.Report(s.Text(L"Коммутатор %s %s будет перевыбран"));
  }
  if (noDevice) s.Status(L"не выбирался и выбран");
  if (failed) s.Status(L"выбирался не удовл. и перевыбран");
  if (reselect) s.Status(L"перевыбран");
  MoveToBase(elem);
  WriteCommutCatalogRec(*passing.front(), elem, true);
  return 1;
}
