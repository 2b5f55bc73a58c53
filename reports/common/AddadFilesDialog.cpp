#include "reports/common/AddadFilesDialog.h"

#include "platform/mfc/DataExchange.h"
#include "reports/common/AddFilesChoice.h"
#include "reports/common/InsertReportDialog.h"

IMPLEMENT_DYNAMIC(CAddadFilesDialog, CDialog)

BEGIN_MESSAGE_MAP(CAddadFilesDialog, CDialog)
  ON_BN_CLICKED(IDC_REPORT_ADD_FILES, &CAddadFilesDialog::OnAdd)
  ON_BN_CLICKED(IDC_REPORT_REMOVE_FILES, &CAddadFilesDialog::OnRemove)
END_MESSAGE_MAP()

CAddadFilesDialog::CAddadFilesDialog(CWnd* pParent) : CDialog(IDD_ADDAD_FILES, pParent) {}

CAddadFilesDialog::~CAddadFilesDialog() = default;

void CAddadFilesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REPORT_FILES, m_listFiles);
}

BOOL CAddadFilesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetListBoxStrings(m_listFiles, m_astrFiles);
  return TRUE;
}

void CAddadFilesDialog::OnOK() {
  GetListBoxStrings(m_listFiles, m_astrFiles);
  EndDialog(IDOK);
}

void CAddadFilesDialog::OnAdd() {
  // Only new choices are tested against the list; entries given with duplicates stay as they were.
  CStringArray listed;
  GetListBoxStrings(m_listFiles, listed);
  const INT_PTR before = listed.GetSize();
  if (!AddChosenDwgFiles(listed)) return;
  for (INT_PTR i = before; i < listed.GetSize(); ++i) m_listFiles.AddString(listed[i]);
}

void CAddadFilesDialog::OnRemove() { RemoveSelectedFiles(m_listFiles, nullptr); }
