#include "reports/common/InsertReportDialog.h"

#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "reports/common/AddFilesChoice.h"
#include "reports/common/DocClassSet.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CInsertReportDialog, CCommonInsertDialog)
  ON_BN_CLICKED(IDC_REPORT_ADD_FILES, &CInsertReportDialog::OnAddFiles)
  ON_BN_CLICKED(IDC_REPORT_REMOVE_FILES, &CInsertReportDialog::OnRemoveFiles)
END_MESSAGE_MAP()

namespace {

// The control when the template has it as a list box (the load table's 1258 is a check box).
CListBox* ListBoxOf(CWnd& dlg, int id) {
  CWnd* w = dlg.GetDlgItem(id);
  if (!w) return nullptr;
  return w->GetClassName().CompareNoCase(L"ListBox") == 0 ? static_cast<CListBox*>(w) : nullptr;
}

}  // namespace

CInsertReportDialog::CInsertReportDialog(UINT nIDTemplate, CWnd* pParent) : CCommonInsertDialog(nIDTemplate, pParent) {}

CInsertReportDialog::~CInsertReportDialog() = default;

bool CInsertReportDialog::IsInstalledTable() const { return m_strDocName.Find(kInstalledTableName) >= 0; }

void CInsertReportDialog::DoDataExchange(CDataExchange* pDX) {
  CCommonInsertDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_REPORT_TEMPLATES)) DDX_Control(pDX, IDC_REPORT_TEMPLATES, m_listDocs);
  if (ListBoxOf(*this, IDC_REPORT_FILES)) DDX_Control(pDX, IDC_REPORT_FILES, m_listAddFiles);
  if (GetDlgItem(IDC_REPORT_SOURCE_DRAWING)) DDX_Radio(pDX, IDC_REPORT_SOURCE_FRAGMENT, m_nSource);
  if (GetDlgItem(IDC_REPORT_WITH_CODES)) DDX_Control(pDX, IDC_REPORT_WITH_CODES, m_btnProjectCodes);
  if (ListBoxOf(*this, IDC_REPORT_CODES)) DDX_Control(pDX, IDC_REPORT_CODES, m_listProjectCodes);
  if (GetDlgItem(IDC_REPORT_START_ROW)) {
    DDX_Control(pDX, IDC_REPORT_START_ROW, m_editStartRow);
    // Rows count from 1; 0 means no row given, which a picked table refuses. The row is kept in 16 bits.
    DDX_Number(pDX, IDC_REPORT_START_ROW, m_nStartRow, KvNumberDomain{0.0, 32767.0});
  }
}

BOOL CInsertReportDialog::OnInitDialog() {
  CCommonInsertDialog::OnInitDialog();
  FillTemplateList();
  // The codes and the files are shown whatever the template list gave, so that OK keeps them.
  if (m_listProjectCodes.GetSafeHwnd()) {
    m_listProjectCodes.ResetContent();
    for (const CString& code : GetInsertionServices().GetProjectCodes()) m_listProjectCodes.AddString(code);
  }
  FillFileList();
  return TRUE;
}

void CInsertReportDialog::FillTemplateList() {
  if (!m_listDocs.GetSafeHwnd()) return;
  m_listDocs.SetExtendedStyle(m_listDocs.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_listDocs.GetWindowRect(&rect);
  const int half = rect.Width() / 2;
  m_listDocs.InsertColumn(0, L"Имя", LVCFMT_CENTER, half / 2);
  m_listDocs.InsertColumn(1, L"Описание", LVCFMT_LEFT, half * 2);
  CDocClassSet rows(&g_db);
  try {
    if (!rows.OpenClass(m_strDocClass)) return;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"Классы документов\" :%s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return;
  }
  for (; !rows.IsEOF(); rows.MoveNext()) {
    const int row = m_listDocs.InsertItem(m_listDocs.GetItemCount(), rows.m_DocName);
    m_listDocs.SetItemText(row, 1, rows.m_Description);
  }
  rows.Close();
}

void CInsertReportDialog::FillFileList() {
  if (!m_listAddFiles.GetSafeHwnd()) return;
  SetListBoxStrings(m_listAddFiles, m_astrAddFiles);
  m_listAddFiles.SetHorizontalExtent(GetListBoxTextWidth(m_listAddFiles));
}

int CInsertReportDialog::CheckReportData() {
  int ok = 1;
  bool scaleRefused = false;
  // 1. The template scale, when the dialog has its field.
  if (CWnd* scale = GetDlgItem(IDC_REPORT_TEMPLATE_SCALE)) {
    CString text;
    scale->GetWindowText(text);
    if (text.IsEmpty()) {
      if (m_nPlacementMode == 0) {
        AfxMessageBox(L"Не задан масштаб шаблона");
        ok = 0;
      }
    } else if (!KvReadDlgNumber(this, IDC_REPORT_TEMPLATE_SCALE, KvDomain::Positive, m_dBlockScale)) {
      // A table drawn at a scale of 0 or below has no size or is mirrored.
      ok = 0;
      scaleRefused = true;  // told once: the exchange below would refuse it again
    }
  }
  // 2. The template and the kind of output its name gives.
  POSITION pos = m_listDocs.GetSafeHwnd() ? m_listDocs.GetFirstSelectedItemPosition() : nullptr;
  if (!pos) {
    AfxMessageBox(L"Не выбран шаблон документа");
    ok = 0;
  } else {
    m_strDocName = m_listDocs.GetItemText(m_listDocs.GetNextSelectedItem(pos), 0);
    m_nDocKind = -1;
    if (m_strDocName.Find(L"xls") > 0) m_nDocKind = 0;
    if (m_strDocName.Find(L"dwg") >= 0 || m_strDocName.Find(kInstalledTableName) >= 0) m_nDocKind = 1;
  }
  // 3. The project codes, collected afresh at each OK.
  if (m_listProjectCodes.GetSafeHwnd() && m_btnProjectCodes.GetSafeHwnd() && m_btnProjectCodes.GetCheck() == BST_CHECKED &&
      m_listProjectCodes.GetCount() > 0) {
    m_astrProjectCodes.RemoveAll();
    for (int i = 0; i < m_listProjectCodes.GetCount(); ++i) {
      if (m_listProjectCodes.GetSel(i) <= 0) continue;
      CString code;
      m_listProjectCodes.GetText(i, code);
      m_astrProjectCodes.Add(code);
    }
    if (m_astrProjectCodes.IsEmpty()) {
      AfxMessageBox(L"Не выбраны коды проектов");
      ok = 0;
    }
  }
  // 4. The files as listed.
  if (m_listAddFiles.GetSafeHwnd()) GetListBoxStrings(m_listAddFiles, m_astrAddFiles);
  // 5. The members.
  if (scaleRefused || !UpdateData(TRUE)) return 0;
  // 6, 7.
  if (m_nSource > 1 && m_astrAddFiles.IsEmpty()) {
    AfxMessageBox(L"Выбрана опция формирования документа с использованием внешних файлов. Однако список их пуст");
    ok = 0;
  }
  if (IsInstalledTable() && m_nStartRow == 0) {
    AfxMessageBox(
        L"В качестве шаблона выбрана установленная таблица. Однако начальный номер строки для вывода данных равен 0");
    ok = 0;
  }
  return ok;
}

void CInsertReportDialog::OnOK() {
  if (CheckReportData() == 1) CCommonInsertDialog::OnOK();
}

void CInsertReportDialog::OnAddFiles() {
  AddChosenDwgFiles(m_astrAddFiles);
  FillFileList();
}

void CInsertReportDialog::OnRemoveFiles() {
  if (m_listAddFiles.GetSafeHwnd()) RemoveSelectedFiles(m_listAddFiles, &m_astrAddFiles);
}
