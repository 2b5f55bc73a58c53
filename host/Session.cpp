#include "host/Session.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "platform/mfc/WndState.h"
#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"

namespace kvhost {

namespace {

void* g_handle = nullptr;
NcRxEntryPointFunc g_entry = nullptr;
int g_appId = 0;

// Each document's change count when it was opened or last saved.
std::map<NcApDocument*, std::uint64_t> g_saved;
bool g_quit = false;
bool g_saveFailed = false;

// Hears the commands that said they did none of what they were asked.
struct FailedCommands : NcEditorReactor {
  bool any = false;
  void commandFailed(const wchar_t*) override { any = true; }
};
FailedCommands g_failedCommands;

void MarkSaved(NcApDocument* doc) {
  if (doc && doc->database()) g_saved[doc] = doc->database()->changeCount();
}

void RunCommandLine(const std::wstring& line) {
  NcEdCommand* cmd = ncedRegCmds()->lookupCmd(line.c_str());
  if (!cmd) {
    ncutPrintf(L"\nНеизвестная команда \"%s\". Проверьте имя команды.", line.c_str());
    return;
  }
  nced::resetCancelled();
  try {
    ncedEditor()->runCommand(*cmd);
  } catch (const UserScriptError&) {
    throw;
  } catch (const std::exception& e) {
    // A fault inside a command ends that command only.
    ncutPrintf(L"\nОшибка в команде %s: %s", cmd->localName(), UserFromUtf8(e.what()).c_str());
  }
}

// The process ends right after the session: a drawing's memory goes back with it at once, where freeing a
// large drawing object by object would take a good part of its save. Under the address sanitizer every
// drawing is freed, so that the leak check still sees everything else.
void ReleaseAtExit(std::unique_ptr<NcDbDatabase> db) {
#if defined(__SANITIZE_ADDRESS__)
  db.reset();
#else
  (void)db.release();
#endif
}

}  // namespace

bool LoadModule(const std::string& path, std::string& error) {
  int mode = RTLD_NOW | RTLD_LOCAL;
#if defined(__SANITIZE_ADDRESS__)
  mode |= RTLD_NODELETE;  // a leak report at exit can then name the module's code
#endif
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "модуль не загружается: нет файла " + path;
    return false;
  }
  g_handle = dlopen(path.c_str(), mode);
  if (!g_handle) {
    // The loader's own words name what is missing (a library, a symbol).
    error = "модуль " + path + " не загружается (" + dlerror() + ")";
    return false;
  }
  g_entry = reinterpret_cast<NcRxEntryPointFunc>(dlsym(g_handle, NCRX_ENTRY_POINT_NAME));
  if (!g_entry) {
    error = "модуль " + path + " не загружается: в нём нет " NCRX_ENTRY_POINT_NAME;
    return false;
  }
  return true;
}

void SendToModule(NcRx::AppMsgCode msg) {
  if (g_entry) g_entry(msg, &g_appId);
}

namespace {

// Reads a drawing file into a new database; null (said why) when it does not open.
std::unique_ptr<NcDbDatabase> ReadDrawing(const std::wstring& path, bool& mended) {
  auto db = std::make_unique<NcDbDatabase>(false);
  Nc::ErrorStatus es = ncdbReadDxfFile(db.get(), path.c_str(), false, mended);
  // A damaged drawing is opened as a recovery opens it, keeping what reads.
  if (es == Nc::eDwgNeedsRecovery) {
    ncutPrintf(L"\nЧертёж повреждён (%s); он открывается с восстановлением.", db->lastFileError().c_str());
    es = ncdbReadDxfFile(db.get(), path.c_str(), true, mended);
  }
  if (es != Nc::eOk) {
    ncutPrintf(L"\nНе удалось открыть чертёж \"%s\": %s", path.c_str(),
               db->lastFileError().empty() ? ncadErrorStatusText(es) : db->lastFileError().c_str());
    return nullptr;
  }
  return db;
}

// Makes the drawing the current document under the file name (none for a new drawing) and tells the module.
void AddDocument(std::unique_ptr<NcDbDatabase> db, const std::wstring& fileName, bool mended) {
  ncDocManagerPtr()->addDocument(std::move(db), fileName);
  SendToModule(NcRx::kLoadDwgMsg);
  // What the module set up in a drawing it was handed is not the user's change; what a recovery mended
  // differs from the file, so the drawing stays changed.
  if (!mended) MarkSaved(curDoc());
}

}  // namespace

bool NewDocument(const std::filesystem::path& templateFile) {
  bool mended = false;
  std::unique_ptr<NcDbDatabase> db =
      templateFile.empty() ? std::make_unique<NcDbDatabase>(true) : ReadDrawing(UserFromUtf8(templateFile.string()), mended);
  if (!db) return false;
  // A drawing started from a template is new: it has no file until it is saved, and nothing to save yet.
  AddDocument(std::move(db), L"", false);
  return true;
}

bool OpenDocument(const std::wstring& path) {
  if (path.empty()) return NewDocument({});
  bool mended = false;
  std::unique_ptr<NcDbDatabase> db = ReadDrawing(path, mended);
  if (!db) return false;
  AddDocument(std::move(db), path, mended);
  return true;
}


bool SaveDocument(NcApDocument* doc, const std::wstring& path) {
  NcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return false;
  if (Nc::ErrorStatus es = db->saveAs(path.c_str()); es != Nc::eOk) {
    ncutPrintf(L"\nНе удалось сохранить чертёж \"%s\": %s", path.c_str(),
               db->lastFileError().empty() ? ncadErrorStatusText(es) : db->lastFileError().c_str());
    g_saveFailed = true;
    return false;
  }
  doc->setFileName(path);
  MarkSaved(doc);
  ncutPrintf(L"\nЧертёж сохранён: %s", path.c_str());
  return true;
}

bool SaveFailed() { return g_saveFailed; }

bool CommandFailed() { return g_failedCommands.any; }

bool HasUnsavedChanges(NcApDocument* doc) {
  if (!doc || !doc->database()) return false;
  auto it = g_saved.find(doc);
  return it == g_saved.end() || it->second != doc->database()->changeCount();
}

void RequestQuit() { g_quit = true; }

void CommandLoop(bool askAtEnd, bool scripted) {
  g_quit = false;
  ncedEditor()->addReactor(&g_failedCommands);
  while (!g_quit) {
    NcApDocument* doc = curDoc();
    if (doc && !doc->pendingStrings().empty()) {
      std::wstring line = doc->pendingStrings().front();
      doc->pendingStrings().pop_front();
      RunCommandLine(line);
      continue;
    }
    UserAnswer a = KvCurrentUser().AskCommand(L"\nКоманда: ");
    if (a.status == UserStatus::End) {
      if (!askAtEnd || ConfirmQuit()) return;
      continue;
    }
    if (a.status != UserStatus::Ok) continue;  // Esc or Enter at the command prompt
    switch (a.command) {
      case UserCommandKind::Save: SaveDocument(curDoc(), a.text); break;
      case UserCommandKind::Open:
        // A script whose :open fails stops: what follows was written for that drawing, not the one still open.
        if (!OpenDocument(a.text) && scripted)
          throw UserScriptError(L":open \"" + a.text + L"\": чертёж не читается");
        break;
      case UserCommandKind::Run: RunCommandLine(a.text); break;
    }
  }
}

void EndSession() {
  for (NcApDocument* doc : ncDocManagerPtr()->documents()) {
    ncDocManagerPtr()->setCurDocument(doc);
    SendToModule(NcRx::kUnloadDwgMsg);
    g_saved.erase(doc);
    ReleaseAtExit(ncDocManagerPtr()->closeDocumentKeepingDatabase(doc));
  }
  // The module's windows still open (a modeless record dialog) go before its code is unloaded.
  KvDestroyTopLevelWindows();
  SendToModule(NcRx::kUnloadAppMsg);
  if (g_handle) dlclose(g_handle);
  g_handle = nullptr;
  g_entry = nullptr;
}

}  // namespace kvhost
