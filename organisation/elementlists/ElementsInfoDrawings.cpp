// The additional drawings of the element list: read into side databases with the questions their read
// statuses raise, listed as sources, saved back on request when the list closes; the stored list of paths.

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/SideDrawings.h"

namespace {

SideReadQuestions ElementListQuestions() {
  SideReadQuestions q;
  q.notFound = L"Файл \"%s\" не найден по указанному пути. Продолжить?";
  q.tooNew = L"Файл \"%s\" создан в более поздней версии. Продолжить?";
  q.errors = L"Ошибки при открытии файла \"%s\". Продолжить?";
  q.inUse = L"Файл \"%s\" уже открыт. Сохранение данных невозможно. Открыть для чтения?";
  q.accessDenied = L"Нарушение доступа к файлу \"%s\". Возможно он имеет атрибут \"Только чтение\". Сохранение "
                   L"данных невозможно. Открыть для чтения?";
  q.unreadable = L"Файл \"%s\" невозможно открыть и для чтения. Продолжить?";
  return q;
}

}  // namespace

void CElementsInfoDialog::DeleteSideDatabases() {
  for (INT_PTR i = 1; i < m_aDatabases.GetSize(); ++i) ncdbDeleteSideDatabase(m_aDatabases[i]);
  m_aDatabases.RemoveAll();
  m_bSidesForWriting = false;
}

void CElementsInfoDialog::DropSideDatabases() {
  DeleteSideDatabases();
  m_aDatabases.Add(ncdbHostApplicationServices()->workingDatabase());
}

bool CElementsInfoDialog::OpenAdditionalDrawings(bool forWriting) {
  DropSideDatabases();
  for (INT_PTR i = 0; i < m_aAddPaths.GetSize(); ++i) {
    NcDbDatabase* db = nullptr;
    if (ReadSideDrawing(m_aAddPaths[i], forWriting, ElementListQuestions(), db) == SideReadResult::Refused) {
      DropSideDatabases();
      return false;
    }
    if (db) m_aDatabases.Add(db);
  }
  m_bSidesForWriting = forWriting;
  return true;
}

void CElementsInfoDialog::SaveSideDatabases() {
  for (INT_PTR i = 1; i < m_aDatabases.GetSize(); ++i) {
    NcDbDatabase* db = m_aDatabases[i];
    const CString path = db->originalFileName();
    // A drawing read only for reading (its file in use elsewhere, or read-only) is not written over.
    if (!ncdbSideFileHeldForWrite(path.GetString())) continue;
    if (db->saveAs(path.GetString()) == Nc::eOk) continue;
    CString text;
    text.Format(L"Не удалось сохранить файл \"%s\"", path.GetString());
    AfxMessageBox(text, MB_OK);
  }
}

void CElementsInfoDialog::CloseAdditionalDrawings() {
  const bool ticked = GetSafeHwnd() ? IsDlgButtonChecked(IDC_ELEM_INFO_WRITE) == BST_CHECKED : m_nWriteCheck != 0;
  if (!m_aDatabases.IsEmpty() && ticked &&
      AfxMessageBox(L"Некоторые дополнительных файлы были открыты для записи. Сохранить изменения?", MB_YESNO) == IDYES)
    SaveSideDatabases();
  DeleteSideDatabases();
}

void CElementsInfoDialog::DiscardSideDatabases() {
  // Side drawings read to be written are not dropped without the question.
  if (m_bSidesForWriting && m_aDatabases.GetSize() > 1 &&
      AfxMessageBox(L"Некоторые дополнительных файлы были открыты для записи. Сохранить изменения?", MB_YESNO) == IDYES)
    SaveSideDatabases();
  DropSideDatabases();
}

void CElementsInfoDialog::ListAdditionalDrawings(int source) {
  m_nSource = source;
  if (m_aAddPaths.IsEmpty()) {
    AfxMessageBox(L"Не задан список дополнительных файлов", MB_OK);
    return;
  }
  EnableDrawingActions(false);
  OpenAdditionalDrawings(IsDlgButtonChecked(IDC_ELEM_INFO_WRITE) == BST_CHECKED);
  std::vector<NcDbDatabase*> dbs;
  for (INT_PTR i = source == 2 ? 1 : 0; i < m_aDatabases.GetSize(); ++i) dbs.push_back(m_aDatabases[i]);
  FreeRb(m_pElemList);
  m_pElemList = GetElemList(dbs, m_nShowEmbedded != 0, 1, ElemFilterTexts{}, false);
  FillElemInfoList();
}

void CElementsInfoDialog::OnSourceAdded() { ListAdditionalDrawings(2); }
void CElementsInfoDialog::OnSourceAll() { ListAdditionalDrawings(3); }

void CElementsInfoDialog::OnChangePaths() {
  CAddadFilesDialog dlg(this);
  dlg.m_astrFiles.Copy(m_aAddPaths);
  if (dlg.DoModal() != IDOK) return;
  m_aAddPaths.Copy(dlg.m_astrFiles);
  NcDbObjectId rec;
  if (!GetDicEntryId(ncdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId(),
                     L"KV_ELEM_INFO_CONDITION", rec))
    return;
  resbuf* old = GetXrecChain(rec);
  if (!old) return;
  resbuf *head = nullptr, **tail = &head;
  for (INT_PTR i = 0; i < m_aAddPaths.GetSize(); ++i) {
    *tail = ncutBuildList(300, m_aAddPaths[i].GetString(), 0);
    tail = &(*tail)->rbnext;
  }
  const resbuf* rest = old;
  while (rest && rest->restype == 300) rest = rest->rbnext;
  // The set-up entries after the paths are kept: the new chain borrows them for the write.
  *tail = const_cast<resbuf*>(rest);
  SetXrecChain(rec, head);
  *tail = nullptr;
  ncutRelRb(head);
  ncutRelRb(old);
}
