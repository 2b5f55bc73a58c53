/*
 * Edits the drawing's list of project codes, kept as a chain of strings in one record of the named
 * objects dictionary. The rows of the list control are the only working copy: opening fills them
 * from the record, adding and deleting touch only them, and OK checks them all before replacing
 * the whole record. Cancel therefore leaves the stored list as it was.
 */
#include "organisation/layers/ProjectsPropertiesDialog.h"

#include "drawingdata/DictionaryAccess.h"
#include "organisation/layers/LayerGroups.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

#include <set>
#include <string>

namespace {

const wchar_t* const kPlaceholder = L"<введите код>";

// Replaces the record's chain, or makes the record; false when it exists and does not open for write.
bool WriteProjectCodes(const resbuf* chain) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  NcDbObjectId id;
  // Tested first so that an absent record, which is simply created, is told apart from one that
  // exists but cannot be opened.
  if (!GetDicEntryId(db->namedObjectsDictionaryId(), kProjectCodeRec, id))
    return AddDicRec(db->namedObjectsDictionaryId(), kProjectCodeRec, chain);
  NcDbXrecord* rec = GetXRecFromDict(kProjectCodeRec);
  if (!rec) return false;
  // A null chain means that no codes are left, so the record is emptied but stays in the
  // dictionary.
  const bool written = (chain ? rec->setFromRbChain(*chain) : rec->clearData()) == Nc::eOk;
  rec->close();
  return written;
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjectsPropertiesDialog, CDialog)
  ON_BN_CLICKED(IDC_PROJECT_CODE_ADD, &CProjectsPropertiesDialog::OnAdd)
  ON_BN_CLICKED(IDC_PROJECT_CODE_DELETE, &CProjectsPropertiesDialog::OnDelete)
END_MESSAGE_MAP()

CProjectsPropertiesDialog::CProjectsPropertiesDialog(CWnd* pParent) : CDialog(IDD_PROJECTS_PROPERTIES, pParent) {}

void CProjectsPropertiesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROJECT_CODE_LIST, m_List);
}

BOOL CProjectsPropertiesDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_List; the list cannot be used before it.
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetClientRect(&rect);
  m_List.InsertColumn(0, L"Код проекта", LVCFMT_CENTER, rect.Width());
  resbuf* codes = GetProjectCodeList();
  for (const resbuf* rb = codes; rb; rb = rb->rbnext)
    if (nrx::rbKind(rb->restype) == nrx::RbKind::String && rb->resval.rstring)
      m_List.InsertItem(m_List.GetItemCount(), rb->resval.rstring);
  FreeRb(codes);
  return TRUE;
}

void CProjectsPropertiesDialog::OnAdd() { m_List.InsertItem(m_List.GetItemCount(), kPlaceholder); }

// Removes one row per click, the first of those selected.
void CProjectsPropertiesDialog::OnDelete() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка");
    return;
  }
  m_List.DeleteItem(m_List.GetNextSelectedItem(pos));
}

void CProjectsPropertiesDialog::OnOK() {
  // A code names a project: an empty one names none and a repeated one two; either keeps the dialog open.
  std::set<std::wstring> codes;
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    CString text = m_List.GetItemText(row, 0);
    // Rows added but never filled in are ignored, here and in the second pass, so they neither
    // block OK nor get stored.
    if (text == kPlaceholder) continue;
    CString message;
    // Trim changes text itself, so codes are compared without outer spaces: "A1" and " A1 " clash,
    // while "a1" and "A1" count as two.
    if (text.Trim().IsEmpty())
      message.Format(L"Пустой код проекта в строке %d", row + 1);
    else if (!codes.insert(text.GetString()).second)
      message.Format(L"Код проекта \"%s\" указан в списке дважды", text.GetString());
    if (!message.IsEmpty()) {
      AfxMessageBox(message);
      return;
    }
  }
  // tail points at the link to fill next, which keeps the row order and needs no special case for
  // the first node. Without codes head stays null.
  resbuf *head = nullptr, **tail = &head;
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    CString text = m_List.GetItemText(row, 0);
    if (text == kPlaceholder) continue;
    text.Trim();
    *tail = ncutNewRb(1);
    nrx::setRbString(*tail, text);
    tail = &(*tail)->rbnext;
  }
  const bool written = WriteProjectCodes(head);
  FreeRb(head);
  // The dialog stays open with its rows, so nothing typed is lost when the record cannot be
  // written.
  if (!written) {
    AfxMessageBox(L"Невозможно записать список кодов проектов: запись KV_PROJECT_CODE_LIST недоступна");
    return;
  }
  CDialog::OnOK();
}

bool EditProjectCodes(CWnd* parent) {
  // Must outlive DoModal, which loads the dialog template from the shell's resources.
  CTemporaryResourceOverride resources(ShellResourceModule());
  CProjectsPropertiesDialog dlg(parent);
  return dlg.DoModal() == IDOK;
}
