#include "catalogue/SelElDvigDialog.h"

#include <cwchar>

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/ListSelection.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"

CDvigSet::CDvigSet(CDatabase* pDatabase) : CSchemeElemSet(pDatabase) { m_nFields = 14; }

void CDvigSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[MARK]", Mark);
  RFX_DoubleOr(pFX, L"[UNOM]", Unom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[PNOM]", Pnom, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[COSFI]", CosFi, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[NST]", Nst, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[NNT]", Nnt, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[EKPD]", Ekpd, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[KPU]", Kpu, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[CMP]", Cmp, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[INOM]", Inom, kCatalogUnset);
  RFX_Text(pFX, L"[Factory]", Factory);
  RFX_Text(pFX, L"[Country]", Country);
  RFX_Text(pFX, L"[Catalog]", Catalog);
  RFX_Text(pFX, L"[Standard]", Standard);
}

CSelElDvigDialog::CSelElDvigDialog(CWnd* pParent) : CSchemeElemSelectDialog(IDD_SEL_EL_DVIG, pParent) {}

// None of the selection dialog's handlers: this template has none of its controls.
BEGIN_MESSAGE_MAP(CSelElDvigDialog, CDialog)
END_MESSAGE_MAP()

void CSelElDvigDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DVIG_LIST, m_MotorList);
}

BOOL CSelElDvigDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_MotorList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rect;
  m_MotorList.GetWindowRect(&rect);
  const int width = (rect.right - rect.left) / 5;
  static constexpr LPCTSTR kHeadings[] = {L"Uном", L"Рном", L"COS", L"Fсинхр", L"Fном", L"КПД",
                                          L"Кратн. пуск. тока", L"Кратн. пуск. момента", L"Iном"};
  m_MotorList.InsertColumn(0, L"Марка", LVCFMT_LEFT, width);
  int column = 1;
  for (LPCTSTR heading : kHeadings) m_MotorList.InsertColumn(column++, heading, LVCFMT_CENTER, width);
  m_MotorList.InsertColumnByShare(column, L"Номер записи", m_nSlots[SlotRecordNumber], LVCFMT_CENTER, 1000, column);

  m_DvigSet.m_pDatabase = m_pDatabase;
  CString sql;
  const double band = m_dRequestedU * 5.5 / 100;
  sql.Format(L"SELECT * FROM \"БД Электродвигатели\" WHERE UNOM<%f And UNOM>%f", m_dRequestedU + band,
             m_dRequestedU - band);
  if (m_DvigSet.OpenSQL(sql, FALSE, TRUE) == 1) FillList();
  return TRUE;
}

namespace {
// A value with a fixed number of decimals; an unset value (a NULL column) gives an empty cell.
CString Decimal(double value, int decimals) {
  CString text;
  if (IsSet(value)) text.Format(L"%.*f", decimals, value);
  return text;
}
}  // namespace

void CSelElDvigDialog::FillList() {
  CDvigSet& set = m_DvigSet;
  int current = 0;
  int row = 0;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext(), ++row) {
    if (set.Mark == m_strMark && set.Pnom == m_dPnom && set.CosFi == m_dCosFi && set.Ekpd == m_dEkpd) current = row;
    m_MotorList.InsertItem(row, set.Mark);
    const double values[9] = {set.Unom, set.Pnom, set.CosFi, set.Nst, set.Nnt, set.Ekpd, set.Kpu, set.Cmp, set.Inom};
    for (int i = 0; i < 9; ++i) m_MotorList.SetItemText(row, i + 1, Decimal(values[i], i == 2 ? 3 : 1));
    CString number;
    number.Format(L"%d", row);
    m_MotorList.SetItemText(row, 10, number);
  }
  m_MotorList.SetItemState(current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_MotorList.EnsureVisible(current, FALSE);
}

void CSelElDvigDialog::OnOK() {
  if (MoveToChosenRecord(m_MotorList, m_nSlots[SlotRecordNumber], m_DvigSet) < 0) return;
  m_strMark = m_DvigSet.Mark;
  m_dUnom = m_DvigSet.Unom;
  m_dPnom = m_DvigSet.Pnom;
  m_dCosFi = m_DvigSet.CosFi;
  m_dNst = m_DvigSet.Nst;
  m_dNnt = m_DvigSet.Nnt;
  m_dEkpd = m_DvigSet.Ekpd;
  m_dKpu = m_DvigSet.Kpu;
  m_dInom = m_DvigSet.Inom;
  m_dCmp = m_DvigSet.Cmp;
  m_DvigSet.Close();
  CDialog::OnOK();
}

void AddSelElDvigResources(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module, {IDD_SEL_EL_DVIG, L"IDD_SEL_EL_DVIG", L"Выбор электродвигателя из базы данных",
               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 760, 400},
               {{IDC_DVIG_LIST, L"SysListView32",
                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, L"",
                 {10, 10, 750, 350}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {560, 364, 650, 386}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {660, 364, 750, 386}}}});
}
