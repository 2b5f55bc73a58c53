#include "catalogue/NetParamDialog.h"

#include <cwchar>

#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

using namespace KvDialogStyle;

double ListNumber(CListBox& list, int nIndex) {
  CString text;
  list.GetText(nIndex, text);
  return std::wcstod(text.GetString(), nullptr);
}
}  // namespace

int NetModeFirstColumn(int nMode) {
  switch (nMode) {
    case 1: return 0;
    case 0: return 3;
    case 11: case 12: return 6;
    case 13: return 9;
    case 21: case 22: return 12;
    case 23: return 15;
    default: return -1;
  }
}

CUnomSetEx::CUnomSetEx(CDatabase* pDatabase) : CLepTableSet(pDatabase, snapshot, 18) {
  for (double& value : Values) value = kCatalogUnset;
}

void CUnomSetEx::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  for (int i = 0; i < 18; ++i) {
    CString name;
    name.Format(L"[U%d]", i + 1);
    RFX_Double(pFX, name, Values[i]);
    if (pFX->m_nOperation == CFieldExchange::Fetch && IsFieldNull(&Values[i])) Values[i] = kCatalogUnset;
  }
}

CNetParamDialog::CNetParamDialog(CWnd* pParent) : CDialog(IDD_NET_PARAM, pParent) {}

CNetParamDialog::~CNetParamDialog() {
  if (m_UnomSet.IsOpen()) m_UnomSet.Close();
}

BEGIN_MESSAGE_MAP(CNetParamDialog, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 569, 578, &CNetParamDialog::OnMode)
  ON_CONTROL_RANGE(BN_CLICKED, 922, 923, &CNetParamDialog::OnMode)
  ON_LBN_SELCHANGE(IDC_NET_SOURCE_LIST, &CNetParamDialog::OnSourceChange)
  ON_LBN_SELCHANGE(IDC_NET_PHASE_LIST, &CNetParamDialog::OnPhaseChange)
  ON_LBN_SELCHANGE(IDC_NET_SINGLE_LIST, &CNetParamDialog::OnSingleChange)
END_MESSAGE_MAP()

void CNetParamDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 8; ++i) DDX_Control(pDX, static_cast<int>(kNetModeButtons[i].nID), m_ModeButtons[i]);
  DDX_Control(pDX, IDC_NET_SOURCE_LIST, m_SourceList);
  DDX_Control(pDX, IDC_NET_PHASE_LIST, m_PhaseList);
  DDX_Control(pDX, IDC_NET_SINGLE_LIST, m_SingleList);
}

BOOL CNetParamDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 8; ++i) m_ModeButtons[i].SetCheck(kNetModeButtons[i].nMode == m_nNetMode ? BST_CHECKED : BST_UNCHECKED);
  g_strSQL = L"SELECT * FROM \"Номинальные напряжения\"";
  try {
    m_UnomSet.Open();
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Невозможно открыть таблицу  \"Номинальные напряжения\" :%s", e->m_strError.GetString());
    AfxMessageBox(message, MB_OK);
    e->Delete();
    return TRUE;
  }
  if (m_UnomSet.IsEOF()) {
    m_UnomSet.Close();
    return TRUE;
  }
  FillLists();
  return TRUE;
}

void CNetParamDialog::FillLists() {
  m_SourceList.ResetContent();
  m_PhaseList.ResetContent();
  m_SingleList.ResetContent();
  int first = NetModeFirstColumn(m_nNetMode);
  if (m_UnomSet.IsOpen() && first >= 0) {
    CListBox* lists[3] = {&m_SourceList, &m_PhaseList, &m_SingleList};
    for (m_UnomSet.MoveFirst(); !m_UnomSet.IsEOF(); m_UnomSet.MoveNext()) {
      for (int i = 0; i < 3; ++i) {
        double value = m_UnomSet.Values[first + i];
        if (IsSet(value)) lists[i]->AddString(FormatDouble(value, 2));
      }
    }
  }
  int row = m_SourceList.FindStringExact(-1, FormatDouble(m_dUnomSource, 2));
  if (row < 0) {
    row = 0;
    if (m_SourceList.GetCount() > 0) m_dUnomSource = ListNumber(m_SourceList, 0);
  }
  m_SourceList.SetCurSel(row);
  SelectRow(row, &m_SourceList);
}

// Selects the row in the other lists: the lists hold the rows of the table side by side.
void CNetParamDialog::SelectRow(int nRow, CListBox* pSkip) {
  for (CListBox* list : {&m_SourceList, &m_PhaseList, &m_SingleList})
    if (list != pSkip && list->GetCount() > 0) list->SetCurSel(nRow);
}

void CNetParamDialog::OnMode(UINT nID) {
  for (const NetModeButton& button : kNetModeButtons)
    if (button.nID == nID) m_nNetMode = button.nMode;
  FillLists();
}

void CNetParamDialog::OnSourceChange() {
  if (m_PhaseList.GetCount() > 0) SelectRow(m_SourceList.GetCurSel(), &m_SourceList);
}
void CNetParamDialog::OnPhaseChange() {
  if (m_PhaseList.GetCount() > 0) SelectRow(m_PhaseList.GetCurSel(), &m_PhaseList);
}
void CNetParamDialog::OnSingleChange() {
  if (m_SingleList.GetCount() > 0) SelectRow(m_SingleList.GetCurSel(), &m_SingleList);
}

void CNetParamDialog::OnOK() {
  // With no source voltages to choose from the given one is kept.
  int row = m_SourceList.GetCurSel();
  if (row >= 0) m_dUnomSource = ListNumber(m_SourceList, row);
  row = m_PhaseList.GetCurSel();
  m_dUnomPhase = m_PhaseList.GetCount() > 0 && row >= 0 ? ListNumber(m_PhaseList, row) : kCatalogUnset;
  row = m_SingleList.GetCurSel();
  m_dUnom1 = m_SingleList.GetCount() > 0 && row >= 0 ? ListNumber(m_SingleList, row) : kCatalogUnset;
  CDialog::OnOK();
}

BOOL EditSupplyNetwork(ElemSupply& supply, CWnd* pParent) {
  CNetParamDialog dlg(pParent);
  dlg.m_dUnomSource = supply.UnomSource;
  dlg.m_dUnomPhase = supply.UnomPhase;
  dlg.m_dUnom1 = supply.Unom1;
  dlg.m_nNetMode = supply.NetMode;
  if (dlg.DoModal() != IDOK) return FALSE;
  supply.UnomSource = dlg.m_dUnomSource;
  supply.UnomPhase = dlg.m_dUnomPhase;
  supply.Unom1 = dlg.m_dUnom1;
  supply.NetMode = dlg.m_nNetMode;
  return TRUE;
}

namespace {
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
}  // namespace

void AddNetParamResources(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_NET_PARAM, L"IDD_NET_PARAM", L"Параметры сети", kDialog, {0, 0, 520, 400},
       {{570, L"Button", kRadio | WS_GROUP, L"3-ф переменный ток с рабочей нейтралью (полюса L1, L2, L3, N/PEN)", {10, 10, 510, 26}},
        {569, L"Button", kRadio, L"3-ф переменный ток без рабочей нейтрали (полюса L1, L2, L3)", {10, 28, 510, 44}},
        {571, L"Button", kRadio, L"1-ф переменный ток без вывода из средней точки  (полюса L1, L2)", {10, 46, 510, 62}},
        {922, L"Button", kRadio, L"1-ф переменный ток с заземлением вывода (полюса L1, N/PEN)", {10, 64, 510, 80}},
        {577, L"Button", kRadio, L"1-ф переменный ток с выводом из средней точки  (полюса L1, L2, N/PEN)", {10, 82, 510, 98}},
        {572, L"Button", kRadio, L"постоянный ток без вывода из средней точки  (полюса L+, L-)", {10, 100, 510, 116}},
        {923, L"Button", kRadio, L"постоянный ток с заземлением вывода (полюса L+, N/PEN)", {10, 118, 510, 134}},
        {578, L"Button", kRadio, L"постоянный ток с выводом  из средней точки (полюса L+, L-, N/PEN)", {10, 136, 510, 152}},
        {-1, L"Static", WS_VISIBLE | WS_GROUP, L"===  НАПРЯЖЕНИЕ НА ИСТОЧНИКЕ, ЭП И В СЕТИ, В ===", {10, 160, 510, 174}},
        {-1, L"Static", WS_VISIBLE, L"на источнике", {10, 178, 170, 192}},
        {-1, L"Static", WS_VISIBLE, L"- на 3-ф ЭП и в сети", {180, 178, 340, 192}},
        {-1, L"Static", WS_VISIBLE, L"- на 2-ф ЭП и в сети", {180, 194, 340, 208}},
        {-1, L"Static", WS_VISIBLE, L"на 1-ф ЭП и в сети", {350, 178, 510, 192}},
        {IDC_NET_SOURCE_LIST, L"ListBox", kList, L"", {10, 212, 170, 350}},
        {IDC_NET_PHASE_LIST, L"ListBox", kList, L"", {180, 212, 340, 350}},
        {IDC_NET_SINGLE_LIST, L"ListBox", kList, L"", {350, 212, 510, 350}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {320, 364, 410, 386}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {420, 364, 510, 386}}}});
}
