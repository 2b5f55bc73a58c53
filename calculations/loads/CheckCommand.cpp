#include "calculations/loads/CheckCommand.h"

#include <cstdlib>

#include "calculations/loads/CableCheckServices.h"
#include "calculations/loads/ElemProtectDevices.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutTripTimeHook.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/MessageBox.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/NumberTexts.h"

resbuf* SelectCheckedElems(const wchar_t* prompt, const ElemFilterTexts& filter, const wchar_t* noneText) {
  ncedAlert(prompt);
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны элементы");
    return nullptr;
  }
  std::int32_t length = 0;
  if (ncedSSLength(ss, &length) != RTNORM) {
    ncedAlert(L"Ошибки при возврате количества примитивов в наборе");
    ncedSSFree(ss);
    return nullptr;
  }
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  if (!list) ncedAlert(noneText);
  return list;
}

CString CheckCellNumber(double value, int decimals) {
  return IsUnset(value) ? CString() : FormatDouble(value, decimals);
}

CString LepProjectText(const ads_name lep, const wchar_t* designed) {
  bool project = false, byCalculation = false, group = false;
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 68, project);
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 62, byCalculation);
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 69, group);
  CString text = project ? CString(designed) : CString(L"НЕпроектируемое");
  text += byCalculation ? L",выбор расчётом" : L",НЕвыбор расчётом";
  if (group) text += L",расчётное групповое";
  return text;
}

void InsertCheckColumns(CListCtrl& list, const CheckColumn* columns, int count) {
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  list.GetWindowRect(&rc);
  const int w = std::abs(rc.right - rc.left);
  for (int i = 0; i < count; ++i)
    list.InsertColumn(i, columns[i].header, columns[i].format,
                      columns[i].elevenths ? w / 11 * columns[i].elevenths : w / 1000);
}

void GetCheckProtections(const ads_name elem, double current, short phases, CheckProtection protections[2]) {
  double manual = kUnsetValue;
  GetElemReal(elem, L"KVE_CONDITION", 140, manual);
  ads_name devices[2];
  GetElemProtectDevices(elem, devices[0], devices[1]);
  for (int i = 0; i < 2; ++i) {
    CheckProtection& p = protections[i];
    p = {};
    if (IsSet(manual)) {
      p.device = L"задано вручную";
      p.time = manual;
    } else if (devices[i][0] == 0 && devices[i][1] == 0) {
      p.device = L"нет";
      p.timeText = L"не опред.";
      continue;
    } else {
      GetElemString(devices[i], L"KVE_DRAW", 2, p.device);
      CString message;
      if (g_pfnGetCommutTripTime)
        g_pfnGetCommutTripTime(devices[i], phases, L"верхняя", L"верхняя", current, FALSE, p.time, message);
    }
    p.timeText = FormatDouble(p.time, 3);
  }
}

std::vector<int> SelectedRows(const CListCtrl& list) {
  std::vector<int> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

void RedactSelectedRows(CListCtrl& list, int e0, const wchar_t* noneText,
                        const std::function<void(const NcDbObjectIdArray&)>& redact,
                        const std::function<void(int, const ads_name)>& recalc) {
  const std::vector<int> rows = SelectedRows(list);
  if (rows.empty()) {
    AfxMessageBox(noneText, MB_OK);
    return;
  }
  NcDbObjectIdArray ids;
  for (int row : rows) {
    NcDbObjectId id;
    GetENameFromListCtrl(&list, row, e0, id);
    ids.append(id);
  }
  redact(ids);
  for (int row : rows) {
    ads_name elem = {0, 0};
    GetENameFromListCtrl(&list, row, e0, elem);
    recalc(row, elem);
  }
}

void PrintSelectedRows(CDialog& dlg, const CListCtrl& list, const wchar_t* noneText,
                       const std::function<std::vector<CString>(int)>& cells, const CString& templateName,
                       const CString& documentName) {
  std::vector<std::vector<CString>> rows;
  for (int row : SelectedRows(list)) rows.push_back(cells(row));
  if (rows.empty()) {
    AfxMessageBox(noneText, MB_OK);
    return;
  }
  dlg.EndDialog(kCheckPrinted);
  GetCableCheckServices().PrintCheckTable(templateName, documentName, rows);
}
