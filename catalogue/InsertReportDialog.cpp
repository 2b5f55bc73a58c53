#include "catalogue/InsertReportDialog.h"

CInsertReportDialog::CInsertReportDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CInsertReportDialog::~CInsertReportDialog() = default;

bool CInsertReportDialog::IsInstalledTable() const { return m_strTemplate.Find(L"Установленная таблица") >= 0; }

void CInsertReportDialog::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CInsertReportDialog::OnInitDialog() { return CDialog::OnInitDialog(); }

void CInsertReportDialog::OnOK() { CDialog::OnOK(); }
