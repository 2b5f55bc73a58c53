#include "calculations/protection/nomograms/NomogramDigitising.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"

namespace {

enum { kClasses = 1208, kNomograms = 514, kTables = 1207 };

// Selects entry 0 and gives its text (empty for an empty list).
CString SelectFirst(CComboBox& list) {
  CString text;
  if (list.GetCount() > 0) {
    list.SetCurSel(0);
    list.GetLBText(0, text);
  }
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CNomorgamLineSaveConditionDialog, CDialog)
  ON_CBN_SELCHANGE(kClasses, &CNomorgamLineSaveConditionDialog::OnClassChanged)
  ON_CBN_SELCHANGE(kNomograms, &CNomorgamLineSaveConditionDialog::OnNomogramChanged)
END_MESSAGE_MAP()

void CNomorgamLineSaveConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kClasses, m_Classes);
  DDX_Control(pDX, kNomograms, m_Nomograms);
  DDX_Control(pDX, kTables, m_Tables);
}

BOOL CNomorgamLineSaveConditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FillNomogramClassList(m_Classes);
  m_choice.className = SelectFirst(m_Classes);
  FillNomograms();
  return TRUE;
}

void CNomorgamLineSaveConditionDialog::FillNomograms() {
  FillNomogramList(m_Nomograms, m_choice.className);
  m_choice.nomogramName = SelectFirst(m_Nomograms);
  ReadNomogramRecord(m_choice);
  FillTables();
}

void CNomorgamLineSaveConditionDialog::FillTables() {
  m_Tables.ResetContent();
  for (const CString& name : m_choice.tableNames)
    if (name != kNoNomogramTable) m_Tables.AddString(name);
  SelectFirst(m_Tables);
}

void CNomorgamLineSaveConditionDialog::OnClassChanged() {
  const int sel = m_Classes.GetCurSel();
  if (sel < 0 || m_Nomograms.GetCurSel() < 0) {
    AfxMessageBox(L"Не выбрана таблица");
    return;
  }
  m_Classes.GetLBText(sel, m_choice.className);
  FillNomograms();
}

void CNomorgamLineSaveConditionDialog::OnNomogramChanged() {
  const int sel = m_Nomograms.GetCurSel();
  if (sel < 0 || m_Classes.GetCurSel() < 0) {
    AfxMessageBox(L"Не выбрана таблица");
    return;
  }
  m_Nomograms.GetLBText(sel, m_choice.nomogramName);
  ReadNomogramRecord(m_choice);
  FillTables();
}

void CNomorgamLineSaveConditionDialog::OnOK() {
  const int sel = m_Tables.GetCurSel();
  if (sel < 0) {
    AfxMessageBox(L"Не выбрана таблица");
    return;
  }
  m_Tables.GetLBText(sel, m_strTable);
  m_bKindX = false;
  for (int i = 0; i < kNomogramTables; ++i)
    if (m_choice.tableNames[i] == m_strTable) {
      m_bKindX = m_choice.coordTypes[i] == L"X";
      break;
    }
  EndDialog(IDOK);
}
