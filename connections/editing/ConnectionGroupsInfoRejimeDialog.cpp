/*
 * Lets the user choose a source, several options and a list of exchange files. The stored list
 * fills the box at the start, and each successful addition or deletion stores it again at once,
 * whether the dialog later ends with OK or Cancel. OK hands the paths over in m_ExternalFiles.
 */
#include "connections/editing/GroupsExchangeFiles.h"
#include "connections/editing/LepGroupDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"

IMPLEMENT_DYNAMIC(CConnectionGroupsInfoRejimeDialog, CDialog)

BEGIN_MESSAGE_MAP(CConnectionGroupsInfoRejimeDialog, CDialog)
  ON_BN_CLICKED(IDC_GROUPS_FILES_ADD, &CConnectionGroupsInfoRejimeDialog::AddGroupInfoFiles)
  ON_BN_CLICKED(IDC_GROUPS_FILES_DELETE, &CConnectionGroupsInfoRejimeDialog::DeleteGroupInfoFiles)
END_MESSAGE_MAP()

CConnectionGroupsInfoRejimeDialog::CConnectionGroupsInfoRejimeDialog(CWnd* pParent)
    : CDialog(IDD_CONNECTION_GROUPS_INFO_REJIME, pParent) {}

void CConnectionGroupsInfoRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GROUPS_FILES, m_FileList);
  DDX_Radio(pDX, IDC_GROUPS_SOURCE, m_nSource);
  // A template may lack this group or some of the boxes below; the member then keeps its value.
  if (GetDlgItem(IDC_GROUPS_SUBGROUPS)) DDX_Radio(pDX, IDC_GROUPS_SUBGROUPS, m_nSubgroups);
  const struct {
    int id;
    int& value;
  } boxes[] = {{IDC_GROUPS_RECEIVERS, m_bReceivers}, {IDC_GROUPS_DISTRIB_DEVS, m_bDistribDevs},
               {IDC_GROUPS_COMMUTS, m_bCommuts}, {IDC_GROUPS_OTHERS, m_bOthers}};
  for (const auto& b : boxes)
    if (GetDlgItem(b.id)) DDX_Check(pDX, b.id, b.value);
}

BOOL CConnectionGroupsInfoRejimeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call above has to come first: its data exchange attaches m_FileList to the control.
  m_FileList.ResetContent();
  for (const CString& path : ReadGroupsExchangeFiles()) m_FileList.AddString(path);
  return TRUE;
}

void CConnectionGroupsInfoRejimeDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_ExternalFiles = ListBoxStrings(m_FileList);
  // Radio values count from 0, so 3 is the fourth button, the one that needs files.
  if (m_nSource == 3 && m_ExternalFiles.empty()) {
    AfxMessageBox(L"Выбрана опция формирования спецификации с использованием дополнительных файлов. Однако список их пуст",
                  MB_OK);
    return;
  }
  // The data was exchanged above; the base OnOK would do it a second time.
  EndDialog(IDOK);
}

void CConnectionGroupsInfoRejimeDialog::AddGroupInfoFiles() {
  if (AddGroupsExchangeFiles(m_FileList)) WriteGroupsExchangeFiles(ListBoxStrings(m_FileList));
}

void CConnectionGroupsInfoRejimeDialog::DeleteGroupInfoFiles() {
  if (DeleteGroupsExchangeFiles(m_FileList)) WriteGroupsExchangeFiles(ListBoxStrings(m_FileList));
}
