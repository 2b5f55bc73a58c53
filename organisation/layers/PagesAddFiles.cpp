// The additional drawings of the sheet list: their list ("Список", kept in "KV_ELEM_INFO_CONDITION"), their
// side databases opened for reading or writing and closed with or without saving, and the four sources of
// the listed sheets.

#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/WorkingDatabase.h"
#include "organisation/layers/PageLists.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/SideDrawings.h"

namespace {

const wchar_t* const kAddFilesRec = L"KV_ELEM_INFO_CONDITION";
// The longest path the record's strings hold.
constexpr int kMaxStoredPath = 254;

// The list of additional files as the leading strings of the record; the rest of it stays as it was.
void StoreAddPaths(const CStringArray& paths) {
  NcDbXrecord* rec = GetXRecFromDict(kAddFilesRec);
  if (!rec) return;
  resbuf* old = nullptr;
  rec->rbChain(&old);
  if (!old) {
    rec->close();
    return;
  }
  const resbuf* rest = old;
  while (rest && rest->restype == 300) rest = rest->rbnext;
  resbuf *chain = nullptr, **tail = &chain;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (paths[i].GetLength() > kMaxStoredPath) {
      CString text;
      text.Format(L"Путь длиннее %d знаков не сохраняется в чертеже: %ls", kMaxStoredPath, paths[i].GetString());
      AfxMessageBox(text);
      continue;
    }
    *tail = ncutNewRb(300);
    nrx::setRbString(*tail, paths[i]);
    tail = &(*tail)->rbnext;
  }
  for (const resbuf* rb = rest; rb; rb = rb->rbnext) {
    *tail = nrx::copyRb(rb);
    tail = &(*tail)->rbnext;
  }
  if (chain) rec->setFromRbChain(*chain);
  else rec->clearData();
  rec->close();
  FreeRb(chain);
  FreeRb(old);
}

}  // namespace

CPagesInfoDialog::~CPagesInfoDialog() { DropSideDatabases(false); }

bool CPagesInfoDialog::OpenAddFiles(bool forWriting) {
  DropSideDatabases(true);
  m_aDatabases.push_back(WorkingDb());
  SideReadQuestions questions;
  questions.notFound = L"Файл %ls не найден по указанному пути. Продолжить?";
  questions.tooNew = L"Файл %ls создан в более поздней версии. Продолжить?";
  questions.errors = L"Ошибки при открытии файла %ls. Продолжить?";
  questions.inUse = L"Файл %ls открыт. Сохранение данных невозможно. Открыть для чтения?";
  for (INT_PTR i = 0; i < m_aAddPaths.GetSize(); ++i) {
    const CString& path = m_aAddPaths[i];
    NcDbDatabase* db = nullptr;
    const SideReadResult read = ReadSideDrawing(path, forWriting, questions, db);
    if (db) {
      m_aDatabases.push_back(db);
      m_aSideFiles.push_back({path, read == SideReadResult::Read});
      continue;
    }
    if (read == SideReadResult::Refused) {
      DropSideDatabases(true);
      m_aDatabases.push_back(WorkingDb());
      return false;
    }
  }
  m_bOpenForWrite = forWriting;
  return true;
}

void CPagesInfoDialog::ForgetSheetsOf(const std::vector<NcDbDatabase*>& going) {
  if (going.empty()) return;
  bool dropped = false;
  for (resbuf** at = &m_pPages; *at;) {
    NcDbObjectId id;
    if ((*at)->restype == RTENAME && ncdbGetObjectId(id, (*at)->resval.rlname) == Nc::eOk &&
        std::find(going.begin(), going.end(), id.database()) != going.end()) {
      resbuf* gone = *at;
      *at = gone->rbnext;
      gone->rbnext = nullptr;
      FreeRb(gone);
      dropped = true;
      continue;
    }
    at = &(*at)->rbnext;
  }
  if (dropped && m_List.GetSafeHwnd()) FillList();
}

bool CPagesInfoDialog::SaveSideDatabases(bool drop) {
  CString failed;
  std::vector<NcDbDatabase*> going, kept;
  std::vector<SideFile> keptFiles;
  for (std::size_t i = 1; i < m_aDatabases.size(); ++i) {
    const SideFile& file = m_aSideFiles[i - 1];
    if (file.forWrite && m_aDatabases[i]->saveAs(file.path) != Nc::eOk) {
      failed += L"\n" + file.path;
      kept.push_back(m_aDatabases[i]);
      keptFiles.push_back(file);
    } else {
      going.push_back(m_aDatabases[i]);
    }
  }
  if (drop) {
    ForgetSheetsOf(going);
    for (NcDbDatabase* db : going) ncdbDeleteSideDatabase(db);
    if (kept.empty()) {
      m_aDatabases.clear();
      m_bOpenForWrite = false;
    } else {
      kept.insert(kept.begin(), m_aDatabases.front());
      m_aDatabases = kept;
    }
    m_aSideFiles = keptFiles;
  }
  if (failed.IsEmpty()) return true;
  AfxMessageBox(L"Не удалось сохранить файлы:" + failed + L"\nИзменения в них не записаны.");
  return false;
}

void CPagesInfoDialog::DropSideDatabases(bool forgetSheets) {
  if (forgetSheets && m_aDatabases.size() > 1)
    ForgetSheetsOf(std::vector<NcDbDatabase*>(m_aDatabases.begin() + 1, m_aDatabases.end()));
  for (std::size_t i = 1; i < m_aDatabases.size(); ++i) ncdbDeleteSideDatabase(m_aDatabases[i]);
  m_aDatabases.clear();
  m_aSideFiles.clear();
  m_bOpenForWrite = false;
}

void CPagesInfoDialog::OfferToSave() {
  if (!m_bOpenForWrite || m_aDatabases.size() < 2) return;
  if (AfxMessageBox(L"Дополнительные файлы открыты для записи. Сохранить изменения?", MB_YESNO) == IDYES)
    SaveSideDatabases(false);
}

void CPagesInfoDialog::ShowOpenState() {
  const bool open = !m_aDatabases.empty();
  auto enable = [this](int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  };
  for (int id : {IDC_PAGES_OPEN_READ, IDC_PAGES_OPEN_WRITE, IDC_PAGES_AUTO_READ, IDC_PAGES_AUTO_WRITE})
    enable(id, !open);
  enable(IDC_PAGES_CLOSE, true);
  enable(IDC_PAGES_CLOSE_SAVE, !open || m_bOpenForWrite);
}

void CPagesInfoDialog::EnableSheetButtons(bool enable) {
  for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_PAGES_SELECT), static_cast<int>(IDC_PAGES_EXIT),
                 static_cast<int>(IDC_PAGES_DELETE)})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CPagesInfoDialog::OnAddList() {
  CAddadFilesDialog dlg(this);
  dlg.m_astrFiles.Copy(m_aAddPaths);
  if (dlg.DoModal() != IDOK) return;
  m_aAddPaths.Copy(dlg.m_astrFiles);
  StoreAddPaths(m_aAddPaths);
}

void CPagesInfoDialog::OnOpenRead() {
  if (OpenAddFiles(false)) ShowOpenState();
}

void CPagesInfoDialog::OnOpenWrite() {
  if (OpenAddFiles(true)) ShowOpenState();
}

void CPagesInfoDialog::OnClose() {
  DropSideDatabases(true);
  ShowOpenState();
}

void CPagesInfoDialog::OnCloseSave() {
  SaveSideDatabases(true);
  ShowOpenState();
}

void CPagesInfoDialog::OnAutoRead() {
  m_bAutoRead = IsDlgButtonChecked(IDC_PAGES_AUTO_READ) == BST_CHECKED;
  if (m_bAutoRead) CheckDlgButton(IDC_PAGES_AUTO_WRITE, BST_UNCHECKED), m_bAutoWrite = 0;
  ShowAutoState();
}

void CPagesInfoDialog::OnAutoWrite() {
  m_bAutoWrite = IsDlgButtonChecked(IDC_PAGES_AUTO_WRITE) == BST_CHECKED;
  if (m_bAutoWrite) CheckDlgButton(IDC_PAGES_AUTO_READ, BST_UNCHECKED), m_bAutoRead = 0;
  ShowAutoState();
}

void CPagesInfoDialog::ShowAutoState() {
  const bool manual = !m_bAutoRead && !m_bAutoWrite;
  for (int id : {IDC_PAGES_OPEN_READ, IDC_PAGES_OPEN_WRITE, IDC_PAGES_CLOSE, IDC_PAGES_CLOSE_SAVE})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(manual);
}

void CPagesInfoDialog::OnSource(UINT nID) {
  switch (nID) {
    case IDC_PAGES_SOURCE_FRAGMENT:
      EnableSheetButtons(true);
      OfferToSave();
      DropSideDatabases(true);
      m_bReAsk = true;
      EndDialog(IDOK);
      return;
    case IDC_PAGES_SOURCE_WORKING:
      EnableSheetButtons(true);
      OfferToSave();
      DropSideDatabases(true);
      FreeRb(m_pPages);
      m_pPages = GetPageList(nullptr);
      FillList();
      ShowOpenState();
      return;
    case IDC_PAGES_SOURCE_ADDED:
    case IDC_PAGES_SOURCE_ALL: {
      if (m_aAddPaths.GetSize() == 0) {
        AfxMessageBox(L"Не задан список дополнительных файлов");
        return;
      }
      EnableSheetButtons(false);
      if (m_bAutoRead) OpenAddFiles(false);
      else if (m_bAutoWrite) OpenAddFiles(true);
      std::vector<NcDbDatabase*> dbs;
      for (std::size_t i = nID == IDC_PAGES_SOURCE_ALL ? 0 : 1; i < m_aDatabases.size(); ++i)
        dbs.push_back(m_aDatabases[i]);
      FreeRb(m_pPages);
      ElemFilterTexts sheets;
      sheets.kind = L"Лист";
      m_pPages = GetElemList(dbs, false, 0, sheets, false);
      FillList();
      return;
    }
    default:
      return;
  }
}
