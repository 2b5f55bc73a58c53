#include "connections/editing/PlanSchemeExchange.h"

#include <algorithm>
#include <filesystem>

#include "connections/editing/GroupsExchangeFiles.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/ConnectList.h"
#include "scheme/LinkGeometry.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

NcDbDatabase* Working() { return ncdbHostApplicationServices()->workingDatabase(); }

CString WithPath(const wchar_t* format, const CString& path) {
  CString text;
  text.Format(format, path.GetString());
  return text;
}

// The first receiver among the entities at the line's contact points.
bool ReceiverAtPoints(const ads_name line, ads_name receiver) {
  std::vector<NcGePoint3d> all, starts, ends;
  if (!GetElemContactPoints(line, all, starts, ends) || all.empty()) return false;
  ads_name ss = {0, 0};
  SelectAtPoints(all, 0.001, ss);
  ElemFilterTexts filter;
  filter.group = L"Электроприемник";
  resbuf* found = GetElemList(Working(), ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  const bool any = found && found->restype == RTENAME;
  if (any) ads_name_set(found->resval.rlname, receiver);
  FreeRb(found);
  return any;
}

resbuf* Elems(NcDbDatabase* db, const ads_name ss, const wchar_t* purpose, const wchar_t* group, int mode) {
  ElemFilterTexts filter;
  filter.purpose = purpose;
  filter.group = group;
  return ss ? GetElemList(db, ss, false, mode, filter, false, {}) : GetElemList(db, false, mode, filter, false);
}

void AppendChain(resbuf*& head, resbuf* more) {
  resbuf** end = &head;
  while (*end) end = &(*end)->rbnext;
  *end = more;
}

// The side databases the command opened (the working drawing, when first, is not one of them), and the
// drawings open in the program that stand in the list for their files: those are changed in place and
// saved with their document, never written to their files here.
struct SideDatabases {
  std::vector<NcDbDatabase*> list;
  std::vector<NcDbDatabase*> documents;
  bool workingFirst = false;
  ~SideDatabases() { CloseAll(); }
  bool IsDocument(NcDbDatabase* db) const { return std::find(documents.begin(), documents.end(), db) != documents.end(); }
  void CloseAll() {
    for (std::size_t i = workingFirst ? 1 : 0; i < list.size(); ++i)
      if (!IsDocument(list[i])) ncdbDeleteSideDatabase(list[i]);
    list.clear();
    documents.clear();
  }
};

// A path as the file system names it (in UTF-8, whatever the process locale), for comparing two spellings of
// one file.
std::filesystem::path FilePath(const CString& path) {
  std::string slashed = KvToUtf8(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(slashed, ec), ec);
  return ec ? std::filesystem::path(slashed) : p;
}

// The database of the drawing open in the program whose file is the path; null when none is.
NcDbDatabase* OpenDocumentDatabase(const CString& path) {
  NcApDocManager* docs = ncDocManagerPtr();
  if (!docs) return nullptr;
  const std::filesystem::path wanted = FilePath(path);
  for (NcApDocument* doc : docs->documents()) {
    if (!doc || !doc->database()) continue;
    for (const wchar_t* name : {doc->fileName(), doc->database()->originalFileName()})
      if (name && *name && FilePath(name) == wanted) return doc->database();
  }
  return nullptr;
}

// Reads one additional file; false when the user ends the command. A file skipped leaves the list as it was.
bool OpenAdditionalFile(const CString& path, SideDatabases& sides) {
  // A drawing open here is changed as it is open: a copy read from its file and saved there would be
  // overwritten by the open drawing when that is saved.
  if (NcDbDatabase* open = OpenDocumentDatabase(path)) {
    if (open == Working()) return true;
    ncutPrintf(L"\nФайл %s открыт в программе: изменения вносятся в открытый чертёж", path.GetString());
    sides.list.push_back(open);
    sides.documents.push_back(open);
    return true;
  }
  auto* db = new NcDbDatabase(false, true);
  int status = ncdbReadSideDatabase(db, path.GetString(), kSideReadDenyWrite);
  if (status == kSideStatusInUse) {
    if (AfxMessageBox(WithPath(L"Файл %s уже открыт. Сохранение в нем невозможно. Открыть файл в режиме чтения?", path),
                      MB_YESNO) != IDYES) {
      ncdbDeleteSideDatabase(db);
      return false;
    }
    status = ncdbReadSideDatabase(db, path.GetString(), kSideReadShared);
  }
  if (status == kSideStatusOk) {
    sides.list.push_back(db);
    return true;
  }
  ncdbDeleteSideDatabase(db);
  const wchar_t* question = status == kSideStatusNotFound ? L"Файл %s не найден по указанному пути. Продолжить?"
                                                          : L"Ошибки при открытии файла %s. Продолжить?";
  return AfxMessageBox(WithPath(question, path), MB_YESNO) == IDYES;
}

}  // namespace

// ---- Pairs ----------------------------------------------------------------------------------------------

void FreeSchemeGroupPairs(SchemeGroupPair*& head) {
  while (head) {
    SchemeGroupPair* next = head->next;
    delete head;
    head = next;
  }
}

SchemeGroupPair* PairSchemeLines(const resbuf* lines, const resbuf* receivers) {
  SchemeGroupPair* head = nullptr;
  SchemeGroupPair** next = &head;
  auto append = [&next]() {
    *next = new SchemeGroupPair;
    SchemeGroupPair* pair = *next;
    next = &pair->next;
    return pair;
  };
  for (const resbuf* rb = lines; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    SchemeGroupPair* pair = append();
    ads_name_set(rb->resval.rlname, pair->line);
    ConnectRec* links = GetConnectList(rb->resval.rlname, L"KVE_NDER", L"F", 0, 0, false);
    if (!links) {
      ReceiverAtPoints(rb->resval.rlname, pair->receiver);
      continue;
    }
    for (const ConnectRec* link = links; link; link = link->next) {
      CString role;
      if (GetElemString(link->Partner, L"KVE_WHAT", 3, role) && role == L"Электроприемник") {
        ads_name_set(link->Partner, pair->receiver);
        break;
      }
    }
    FreeConnectList(links);
  }
  for (const resbuf* rb = receivers; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    bool taken = false;
    for (const SchemeGroupPair* p = head; p && !taken; p = p->next) taken = ads_name_equal(p->receiver, rb->resval.rlname);
    if (!taken) ads_name_set(rb->resval.rlname, append()->receiver);
  }
  return head;
}

// ---- Dialog 282 -------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CExchangeReceiverGroupsRejimeDialog, CDialog)

BEGIN_MESSAGE_MAP(CExchangeReceiverGroupsRejimeDialog, CDialog)
  ON_BN_CLICKED(IDC_GROUPS_FILES_ADD, &CExchangeReceiverGroupsRejimeDialog::AddExchangeFiles)
  ON_BN_CLICKED(IDC_GROUPS_FILES_DELETE, &CExchangeReceiverGroupsRejimeDialog::DeleteExchangeFiles)
END_MESSAGE_MAP()

CExchangeReceiverGroupsRejimeDialog::CExchangeReceiverGroupsRejimeDialog(CWnd* pParent)
    : CDialog(IDD_EXCHANGE_REJIME, pParent) {}

void CExchangeReceiverGroupsRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GROUPS_FILES, m_FileList);
  DDX_Radio(pDX, IDC_EXCHANGE_SOURCE, m_nPlanSource);
  DDX_Radio(pDX, IDC_EXCHANGE_KIND, m_nExchangeKind);
}

BOOL CExchangeReceiverGroupsRejimeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_FileList.ResetContent();
  for (const CString& path : ReadGroupsExchangeFiles()) m_FileList.AddString(path);
  return TRUE;
}

void CExchangeReceiverGroupsRejimeDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_ExternalFiles = ListBoxStrings(m_FileList);
  if (m_nPlanSource == 3 && m_ExternalFiles.empty()) {
    AfxMessageBox(L"Выбрана опция формирования спецификации с использованием дополнительных файлов. Однако список их пуст",
                  MB_OK);
    return;
  }
  EndDialog(IDOK);
}

void CExchangeReceiverGroupsRejimeDialog::AddExchangeFiles() {
  if (AddGroupsExchangeFiles(m_FileList)) WriteGroupsExchangeFiles(ListBoxStrings(m_FileList));
}

void CExchangeReceiverGroupsRejimeDialog::DeleteExchangeFiles() {
  if (DeleteGroupsExchangeFiles(m_FileList)) WriteGroupsExchangeFiles(ListBoxStrings(m_FileList));
}

// ---- The command ------------------------------------------------------------------------------------------

void PlanSchemeGroupsExchange() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  AfxMessageBox(L"Укажите ЛЭП и ЭП на схеме", MB_OK | MB_ICONINFORMATION);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return;
  }
  resbuf* schemeLines = Elems(Working(), ss, L"Схемный элемент", L"Соединение", 0);
  resbuf* receivers = Elems(Working(), ss, L"Схемный элемент", L"Электроприемник", 0);
  SchemeGroupPair* pairs = PairSchemeLines(schemeLines, receivers);
  ncedSSFree(ss);
  FreeRb(receivers);
  if (!pairs) {
    FreeRb(schemeLines);
    AfxMessageBox(L"Не указаны ЭП или ЛЭП на схеме", MB_OK);
    return;
  }
  CExchangeReceiverGroupsRejimeDialog mode;
  mode.m_nExchangeKind = 0;
  mode.m_nPlanSource = 1;
  if (mode.DoModal() != IDOK) {
    FreeRb(schemeLines);
    FreeSchemeGroupPairs(pairs);
    return;
  }
  SideDatabases sides;
  resbuf* planLines = nullptr;
  bool ended = false;
  switch (mode.m_nPlanSource) {
    case 1:
      planLines = Elems(Working(), nullptr, nullptr, L"Соединение", 1);
      break;
    case 2: {
      AfxMessageBox(L"Укажите ЛЭП на плане", MB_OK | MB_ICONINFORMATION);
      ads_name plan;
      if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, plan) != RTNORM) {
        AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
        ended = true;
        break;
      }
      planLines = Elems(Working(), plan, L"Схемный элемент", L"Соединение", 0);
      ncedSSFree(plan);
      break;
    }
    case 3:
    case 4:
      if (mode.m_nPlanSource == 4) {
        sides.list.push_back(Working());
        sides.workingFirst = true;
      }
      for (const CString& path : mode.m_ExternalFiles)
        if (!OpenAdditionalFile(path, sides)) {
          ended = true;
          break;
        }
      if (ended) break;
      for (NcDbDatabase* db : sides.list) AppendChain(planLines, Elems(db, nullptr, L"Схемный элемент", L"Соединение", 1));
      break;
    default:
      break;
  }
  if (!ended && !planLines) AfxMessageBox(L"Не выбраны соединения", MB_OK);
  if (ended || !planLines) {
    FreeRb(schemeLines);
    FreeRb(planLines);
    FreeSchemeGroupPairs(pairs);
    return;
  }
  double distance = 0;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 39, distance);
  LepGroupList* groups = CollectLepGroups(schemeLines, planLines, mode.m_nPlanSource, sides.list, true, 1, distance,
                                          true, true, false, false, true, true);
  ElemFilterTexts roomFilter;
  roomFilter.group = L"Помещение";
  resbuf* rooms = sides.list.empty() ? GetElemList(Working(), false, 0, roomFilter, false)
                                     : GetElemList(sides.list, false, 0, roomFilter, false);
  FreeRb(schemeLines);
  FreeRb(planLines);
  CExchangeReceiverGroupsDialog dlg;
  dlg.m_pGroups = groups;
  dlg.m_pRooms = rooms;
  dlg.m_pPairs = pairs;
  dlg.m_bSideFilesChanged = false;
  dlg.DoModal();
  FreeLepGroupList(groups);
  FreeRb(rooms);
  FreeSchemeGroupPairs(pairs);
  for (std::size_t i = sides.workingFirst ? 1 : 0; i < sides.list.size(); ++i) {
    NcDbDatabase* db = sides.list[i];
    const CString path = db->originalFileName();
    if (sides.IsDocument(db)) {
      if (dlg.m_bSideFilesChanged)
        ncutPrintf(L"\nИзменения в открытом чертеже %s будут сохранены с ним", path.GetString());
      continue;
    }
    if (!dlg.m_bSideFilesChanged ||
        AfxMessageBox(WithPath(L"Были произведены изменения в файле %s. Сохранить?", path), MB_YESNO) != IDYES)
      continue;
    const bool saved = db->saveAs(path.GetString()) == Nc::eOk;
    AfxMessageBox(WithPath(saved ? L"Сохранение файла %s выполнено" : L"Сохранение файла %s не выполнено", path), MB_OK);
  }
}
