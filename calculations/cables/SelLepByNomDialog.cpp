#include "calculations/cables/SelLepByNomDialog.h"

#include <iterator>

#include "calculations/cables/LepSelection.h"
#include "calculations/loads/CheckCommand.h"
#include "calculations/loads/LoadsResources.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

enum Column { kName, kMark, kSection, kForm, kProject, kL1, kL2, kL3, kState, kE0, kE1, kNum };

CString Composition(const ads_name lep) {
  CString text;
  GetLepCompositionText(lep, true, text);
  return text;
}

}  // namespace

CSelLepByNomDialog::CSelLepByNomDialog(CWnd* pParent) : CDialog(IDD_SEL_LEP_BY_NOM, pParent) {}

BEGIN_MESSAGE_MAP(CSelLepByNomDialog, CDialog)
  ON_BN_CLICKED(IDC_CHECK_SELECTED, &CSelLepByNomDialog::OnSelectSelected)
  ON_BN_CLICKED(IDC_CHECK_ALL, &CSelLepByNomDialog::OnSelectAll)
  ON_BN_CLICKED(IDC_CHECK_RESELECT, &CSelLepByNomDialog::OnReselect)
END_MESSAGE_MAP()

void CSelLepByNomDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHECK_RESELECT, m_Reselect);
  DDX_Control(pDX, IDC_CHECK_LIST, m_List);
}

BOOL CSelLepByNomDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const CheckColumn columns[] = {
      {L"Имя", LVCFMT_CENTER, 2}, {L"Марка", LVCFMT_LEFT, 2},  {L"Сечение", LVCFMT_CENTER, 0},
      {L"Форма", LVCFMT_CENTER, 1}, {L"Проект", LVCFMT_LEFT, 3}, {L"L1", LVCFMT_LEFT, 1},
      {L"L2", LVCFMT_LEFT, 1},      {L"L3", LVCFMT_LEFT, 1},     {L"Состояние выбора", LVCFMT_LEFT, 3},
      {L"E0", LVCFMT_CENTER, 0},    {L"E1", LVCFMT_CENTER, 0},   {L"Num", LVCFMT_CENTER, 0}};
  InsertCheckColumns(m_List, columns, static_cast<int>(std::size(columns)));
  int row = 0;
  for (const resbuf* rb = m_pElemList; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    FillRow(row++, rb->resval.rlname);
  }
  return TRUE;
}

void CSelLepByNomDialog::FillRow(int row, const ads_name lep) {
  ads_name ref = {0, 0};
  if (!GetENameFromExtDic(lep, L"KVE_CONDITION", 333, ref) || !IsValidEName(ref) || ads_name_equal(ref, lep))
    ads_name_set(lep, ref);
  CString name;
  GetElemString(lep, L"KVE_DRAW", 2, name);
  m_List.InsertItem(row, name);
  m_List.SetItemText(row, kMark, Composition(lep));
  double section = kUnsetValue;
  GetElemReal(lep, L"KVE_CONSTRUCTION", 55, section);
  if (IsSet(section))
    m_List.SetItemText(row, kSection, FormatDouble(section, 2));
  else
    m_List.SetItemText(row, kState, L"не выбиралась");
  CString form;
  GetElemString(lep, L"KVE_CONSTRUCTION", 1, form);
  m_List.SetItemText(row, kForm, form);
  m_List.SetItemText(row, kProject, LepProjectText(lep, L"проектируемое"));
  const wchar_t poles[3] = {L'A', L'B', L'C'};
  for (int i = 0; i < 3; ++i) {
    double current = kUnsetValue;
    GetRealFromCurPolusRec(ref, poles[i], 50, current);
    m_List.SetItemText(row, kL1 + i, CheckCellNumber(current, 2));
  }
  SetENameToListCtrl(&m_List, row, kE0, lep);
  m_List.SetItemText(row, kNum, FormatInt(row));
}

int CSelLepByNomDialog::SelectLep(const ads_name lep, bool interactive, int row, CLepSelectionRun* run) {
  LepSelectionRow outcome;
  const int result = SelectLepByDesignCurrent(lep, interactive, m_bReselect, outcome, run);
  if (outcome.written) {
    m_List.SetItemText(row, kSection, FormatDouble(outcome.section, 2));
    m_List.SetItemText(row, kMark, Composition(lep));
  }
  if (!outcome.state.IsEmpty()) m_List.SetItemText(row, kState, outcome.state);
  return result;
}

void CSelLepByNomDialog::OnSelectSelected() {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return;
  }
  ads_name lep = {0, 0};
  GetENameFromListCtrl(&m_List, row, kE0, lep);
  AfxMessageBox(SelectLep(lep, true, row) == 1 ? L"Выбор Соединения выполнен нормально"
                                                : L"Ошибки при выборе Соединения",
                MB_OK);
}

void CSelLepByNomDialog::OnSelectAll() {
  int product = 1;
  CLepSelectionRun run;
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    ads_name lep = {0, 0};
    GetENameFromListCtrl(&m_List, row, kE0, lep);
    product *= SelectLep(lep, false, row, &run);
  }
  AfxMessageBox(product == 1 ? L"Выбор Соединения выполнен нормально" : L"При выборе Соединения встретились ошибки",
                MB_OK);
}

void CSelLepByNomDialog::OnReselect() { m_bReselect = m_Reselect.GetCheck() == BST_CHECKED; }

void SelectLepByInom() {
  CTemporaryResourceOverride resources;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  filter.role = L"Промежуточный элемент";
  RunCheckDialog<CSelLepByNomDialog>(L"Задайте набор соединений", filter, L"В выбранной группе элементов нет Соединений");
}
