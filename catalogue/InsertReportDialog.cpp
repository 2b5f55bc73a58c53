#include "catalogue/InsertReportDialog.h"

#include "catalogue/KVRecordset.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

constexpr const wchar_t* kInstalledTable = L"Установленная таблица";

// A template of the document class: its name and description.
class CDocTemplateSet : public CKVRecordset {
 public:
  explicit CDocTemplateSet(CDatabase* db) : CKVRecordset(db) { m_nFields = 2; }
  CString GetDefaultConnect() override { return g_db.GetConnect(); }
  CString GetDefaultSQL() override { return g_strSQL; }
  void DoFieldExchange(CFieldExchange* pFX) override {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, L"[DocName]", m_DocName);
    RFX_Text(pFX, L"[Description]", m_Description);
  }
  CString m_DocName, m_Description;
};

}  // namespace

CInsertReportDialog::CInsertReportDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CInsertReportDialog::~CInsertReportDialog() = default;

bool CInsertReportDialog::IsInstalledTable() const { return m_strDocName.Find(kInstalledTable) >= 0; }

void CInsertReportDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_REPORT_TEMPLATES)) DDX_Control(pDX, IDC_REPORT_TEMPLATES, m_listDocs);
  // An empty scale is the OK check's to report, not the exchange's.
  if (CWnd* scale = GetDlgItem(IDC_REPORT_TEMPLATE_SCALE)) {
    CString text;
    scale->GetWindowText(text);
    if (!pDX->m_bSaveAndValidate || !text.IsEmpty()) DDX_Text(pDX, IDC_REPORT_TEMPLATE_SCALE, m_dTemplateScale);
  }
  if (GetDlgItem(IDC_REPORT_START_ROW)) DDX_Text(pDX, IDC_REPORT_START_ROW, m_nStartRow);
}

BOOL CInsertReportDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_listDocs.GetSafeHwnd()) return TRUE;
  m_listDocs.SetExtendedStyle(m_listDocs.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_listDocs.GetWindowRect(&rect);
  const int half = rect.Width() / 2;
  m_listDocs.InsertColumn(0, L"Имя", LVCFMT_CENTER, half / 2);
  m_listDocs.InsertColumn(1, L"Описание", LVCFMT_LEFT, half * 2);
  CDocTemplateSet rows(&g_db);
  rows.m_kvParams = {m_strDocClass};
  try {
    if (!rows.Open(AFX_DB_USE_DEFAULT_TYPE,
                   L"SELECT DocName, Description FROM \"Классы документов\" WHERE ClassName=?", CRecordset::none))
      return TRUE;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"Классы документов\" :%s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return TRUE;
  }
  for (; !rows.IsEOF(); rows.MoveNext()) {
    const int row = m_listDocs.InsertItem(m_listDocs.GetItemCount(), rows.m_DocName);
    m_listDocs.SetItemText(row, 1, rows.m_Description);
  }
  rows.Close();
  return TRUE;
}

int CInsertReportDialog::CheckReportData() {
  int ok = 1;
  if (CWnd* scale = GetDlgItem(IDC_REPORT_TEMPLATE_SCALE)) {
    CString text;
    scale->GetWindowText(text);
    if (text.IsEmpty()) {
      AfxMessageBox(L"Не задан масштаб шаблона");
      ok = 0;
    }
  }
  POSITION pos = m_listDocs.GetSafeHwnd() ? m_listDocs.GetFirstSelectedItemPosition() : nullptr;
  if (!pos) {
    AfxMessageBox(L"Не выбран шаблон документа");
    ok = 0;
  } else {
    m_strDocName = m_listDocs.GetItemText(m_listDocs.GetNextSelectedItem(pos), 0);
    m_nDocKind = -1;
    if (m_strDocName.Find(L"xls") > 0) m_nDocKind = 0;
    if (m_strDocName.Find(L"dwg") >= 0 || m_strDocName.Find(kInstalledTable) >= 0) m_nDocKind = 1;
  }
  if (!UpdateData(TRUE)) return 0;
  if (m_strDocName.Find(kInstalledTable) >= 0 && m_nStartRow == 0) {
    AfxMessageBox(
        L"В качестве шаблона выбрана установленная таблица. Однако начальный номер строки для вывода данных равен 0");
    ok = 0;
  }
  return ok;
}

void CInsertReportDialog::OnOK() {
  if (CheckReportData() == 1) CDialog::OnOK();
}
