#include "scheme/CircuitFileList.h"

#include <cctype>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/FormCircuit.h"
#include "shell/DocData.h"

namespace {

const wchar_t* const kFileListRec = L"KV_CIRCUIT_FILE_LIST";

// The file system names files in UTF-8: a path goes through it both ways, whatever the locale, so that a
// folder or file named in Cyrillic is found.
std::filesystem::path FsPath(const wchar_t* text) { return std::filesystem::path(KvToUtf8(text)); }
CString PathText(const std::filesystem::path& path) { return KvFromUtf8(path.string()); }

wchar_t* CopyPath(const wchar_t* path) {
  const std::size_t n = std::wcslen(path) + 1;
  auto* copy = new wchar_t[n];
  std::wmemcpy(copy, path, n);
  return copy;
}

CircuitFileNode** Append(CircuitFileNode** tail, const wchar_t* path, bool savePermitted) {
  CircuitFileNode* node = NewCircuitFileNode();
  node->path = CopyPath(path);
  node->savePermitted = savePermitted;
  *tail = node;
  return &node->next;
}

bool SavePermitted(NcDbDatabase* db) {
  bool permitted = false;
  return GetBoolFromRootDic(L"KV_SCHEME_PREF", 177, permitted, db) && permitted;
}

bool InList(const CircuitFileNode* list, const CString& path) {
  for (; list; list = list->next)
    if (path == CString(list->path)) return true;
  return false;
}

// Paths come from drawing records: only an existing drawing file is read (a ".dwg" may stand beside its
// ".dxf"), so a record cannot point the reader or a later save at any other file.
bool IsDrawingFile(const CString& path) {
  std::filesystem::path file = FsPath(path.GetString());
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".dwg" && ext != ".dxf") return false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return true;
  return ext == ".dwg" && std::filesystem::is_regular_file(file.replace_extension(".dxf"), ec);
}

int ReadDrawing(NcDbDatabase* db, const CString& path, int mode) {
  if (!IsDrawingFile(path)) return kSideStatusNotFound;
  return ncdbReadSideDatabase(db, path.GetString(), mode, true);
}

std::vector<NcDbObjectId> LinkPoints(NcDbDatabase* db) {
  std::vector<NcDbObjectId> points;
  for (NcDbObjectId id : GetSchemeElemList({db})) {
    CString kind;
    if (GetElemString(id, L"KVE_WHAT", 2, kind) && kind == L"Точка связи схемы") points.push_back(id);
  }
  return points;
}

void ReportPoint(const wchar_t* format, const CString& path, const CString& partner, const CString& holder) {
  CString message;
  message.Format(format, path.GetString(), partner.GetString(), holder.GetString());
  AfxMessageBox(message.GetString());
}

void DeleteAll(std::vector<OpenedDrawBaseStruct>& gathered) {
  for (OpenedDrawBaseStruct& e : gathered) ncdbDeleteSideDatabase(e.m_pDb);
  gathered.clear();
}

bool YesTo(const CString& question) { return AfxMessageBox(question.GetString(), MB_YESNO) == IDYES; }

}  // namespace

CString LinkedDrawingPath(const CString& path, const NcDbDatabase* holder) {
  if (path.IsEmpty()) return path;
  std::filesystem::path file = FsPath(path.GetString());
  std::error_code ec;
  if (file.is_relative()) {
    std::filesystem::path folder;
    if (holder && holder->originalFileName() && *holder->originalFileName())
      folder = FsPath(holder->originalFileName()).parent_path();
    file = folder / file;
  }
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  return PathText((ec ? file : full).lexically_normal());
}

CircuitFileNode* NewCircuitFileNode() { return new CircuitFileNode{nullptr, nullptr, false}; }

void FreeCircuitFileList(CircuitFileNode* head) {
  while (head) {
    CircuitFileNode* next = head->next;
    delete[] head->path;
    delete head;
    head = next;
  }
}

int BuildCircuitFileList(CircuitFileNode*& list, bool reportMissing, bool reportNewer, bool useStoredList) {
  list = nullptr;
  CircuitFileNode** tail = &list;
  DrawBaseArray opened;
  GetOpenedDrawBases(opened);
  if (opened.GetSize() > 1) {
    for (INT_PTR i = 0; i < opened.GetSize(); ++i)
      tail = Append(tail, opened[i]->originalFileName(), SavePermitted(opened[i]));
    return 0;
  }
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  if (useStoredList) {
    resbuf* chain = GetDicEntryChain(working->namedObjectsDictionaryId(), kFileListRec);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      if (rb->restype != 300 || !rb->resval.rstring) continue;
      const bool flag = rb->rbnext && rb->rbnext->resval.rint != 0;
      tail = Append(tail, rb->resval.rstring, flag);
    }
    FreeRb(chain);
    return 0;
  }
  int status = 0;
  tail = Append(tail, LinkedDrawingPath(working->originalFileName(), nullptr).GetString(), false);
  const CString first = list->path;
  for (CircuitFileNode* node = list; node; node = node->next) {
    std::vector<NcDbObjectId> points;
    NcDbDatabase* passDb = nullptr;
    const NcDbDatabase* holderDb = working;
    if (node == list) {
      points = LinkPoints(working);
    } else {
      passDb = new NcDbDatabase(false, true);
      if (ReadDrawing(passDb, node->path, kSideReadShared) == kSideStatusOk) points = LinkPoints(passDb);
      holderDb = passDb;
    }
    const CString holder = node->path;
    for (NcDbObjectId point : points) {
      CString path, partner;
      GetElemString(point, L"KVE_CONDITION", 1, path);
      GetElemString(point, L"KVE_CONDITION", 2, partner);
      path = LinkedDrawingPath(path, node == list ? working : holderDb);
      if (path == first) continue;
      auto* pointDb = new NcDbDatabase(false, true);
      const int read = ReadDrawing(pointDb, path, kSideReadShared);
      if (read == kSideStatusNotFound && reportMissing) {
        ReportPoint(L"Файл %s, зафиксированный в точке связи %s в файле %s не найден по указанному пути", path, partner,
                    holder);
        status = kCircuitFileMissing;
      } else if (read == kSideStatusTooNew && reportNewer) {
        ReportPoint(L"Файл %s, зафиксированный в точке связи %s в файле %s создан в более новой версии и не может "
                    L"быть открыт",
                    path, partner, holder);
        status = kCircuitFileTooNew;
      }
      const bool may = (reportMissing && reportNewer) || (!reportMissing && !reportNewer) ||
                       (reportMissing && read != kSideStatusNotFound) || (reportNewer && read != kSideStatusTooNew);
      if (may && !InList(list, path)) {
        // An unread database reports no file name: the node keeps the point's path.
        const bool wasRead = read == kSideStatusOk;
        tail = Append(tail, wasRead ? pointDb->originalFileName() : path.GetString(), wasRead && SavePermitted(pointDb));
      }
      ncdbDeleteSideDatabase(pointDb);
    }
    ncdbDeleteSideDatabase(passDb);
  }
  return status;
}

void SaveCircuitFileList(bool reportMissing, bool reportNewer) {
  CircuitFileNode* list = nullptr;
  BuildCircuitFileList(list, reportMissing, reportNewer, false);
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  for (const CircuitFileNode* node = list; node; node = node->next) {
    *tail = ncutBuildList(300, node->path, 60, node->savePermitted ? 1 : 0, 0);
    while (*tail) tail = &(*tail)->rbnext;
  }
  FreeCircuitFileList(list);
  const NcDbObjectId dict = ncdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId();
  resbuf* old = GetDicEntryChain(dict, kFileListRec);
  if (old)
    SetDicEntryChain(dict, chain, kFileListRec);
  else
    AddDicRec(dict, kFileListRec, chain);
  FreeRb(old);
  FreeRb(chain);
}

bool OpenCircuitDrawings(bool forWrite, const CircuitFileNode* list) {
  DrawBaseArray opened;
  GetOpenedDrawBases(opened);
  if (opened.GetSize() > 1 || !list) return true;
  std::vector<OpenedDrawBaseStruct> gathered;
  for (const CircuitFileNode* node = list->next; node; node = node->next) {
    const CString path = node->path;
    const bool write = forWrite && node->savePermitted;
    auto* db = new NcDbDatabase(false, true);
    int status = ReadDrawing(db, path, write ? kSideReadWriteOnly : kSideReadShared);
    CString mode = write ? g_szOpenedForWrite : g_szOpenedForRead;
    if (status == kSideStatusInUse) {
      CString question;
      question.Format(L"Файл %s открыт. Сохранение данных невозможно. Открыть для чтения?", path.GetString());
      ncdbDeleteSideDatabase(db);
      if (!YesTo(question)) {
        DeleteAll(gathered);
        return false;
      }
      db = new NcDbDatabase(false, true);
      status = ReadDrawing(db, path, kSideReadShared);
      mode = g_szOpenedForRead;
    }
    if (status != kSideStatusOk) {
      ncdbDeleteSideDatabase(db);
      CString question;
      question.Format(L"Ошибки при открытии файла %s, код %d. При расчётах будет сформирован обрыв в точке связи. "
                      L"Продолжить?",
                      path.GetString(), status);
      if (!YesTo(question)) {
        DeleteAll(gathered);
        return false;
      }
      continue;
    }
    gathered.push_back({nullptr, db, mode});
  }
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  OpenedDrawBaseList entries;
  if (opened.GetSize() == 0) entries.Add({working, working, g_szOpenedForWrite});
  for (const OpenedDrawBaseStruct& e : gathered) entries.Add(e);
  SetOpenedDrawBases(entries);
  return true;
}

bool GetCircuitFileList(bool forWrite) {
  DrawBaseArray opened;
  GetOpenedDrawBases(opened);
  if (opened.GetSize() > 1) return true;
  bool useStored = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 270, useStored);
  CircuitFileNode* list = nullptr;
  const int status = BuildCircuitFileList(list, true, true, useStored);
  if (status > 0 && AfxMessageBox(L"Ошибки при возврате списка файлов, формирующих сеть. Продолжить?", MB_YESNO) != IDYES) {
    FreeCircuitFileList(list);
    return false;
  }
  const bool ok = OpenCircuitDrawings(forWrite, list);
  FreeCircuitFileList(list);
  return ok;
}

void CloseCircuitFiles(bool save) {
  OpenedDrawBaseList mine;
  GetOpenedDrawBaseList(mine);
  if (mine.GetSize() <= 1) return;
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  for (INT_PTR i = 0; i < mine.GetSize(); ++i) {
    const OpenedDrawBaseStruct& e = mine[i];
    if (e.m_pDb == working) continue;
    // A drawing opened for reading is not ours to write; a failed save of one opened for writing is told.
    if (save && e.m_strOpenMode == g_szOpenedForWrite) {
      const CString path = e.m_pDb->originalFileName();
      if (e.m_pDb->saveAs(path.GetString()) != Nc::eOk)
        ncutPrintf(L"\nНе удалось сохранить файл %s\n", path.GetString());
    }
    ncdbDeleteSideDatabase(e.m_pDb);
  }
  auto& all = GetCurDocData().m_OpenedDrawBases;
  OpenedDrawBaseList kept;
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i].m_pOwnerDb != working) kept.Add(all[i]);
  kept.Add({working, working, g_szOpenedForWrite});
  all.RemoveAll();
  for (INT_PTR i = 0; i < kept.GetSize(); ++i) all.Add(kept[i]);
}
