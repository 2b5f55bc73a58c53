// kvhost: the stand-in host CAD. Loads a module through ncrxEntryPoint, opens or creates a drawing, runs the
// command line with input from a script or a terminal, and saves.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/excel/ExcelSession.h"
#include "platform/nrx/SvgRender.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxApp.h"
#include "platform/shared/Platform.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"

namespace {

constexpr const char* kModuleFile = "libKolvard_DO22_x64_2022.so";

struct Options {
  std::string module, drawing, script, save, render, reportDir;
  bool version = false;
};

void usage() {
  std::cerr << "usage: kvhost [--module PATH] [--drawing FILE] [--script FILE] [--save FILE] [--render FILE.svg] "
               "[--report-dir DIR] [--version]\n";
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--version") o.version = true;
    else if (a == "--module") ok = value(o.module);
    else if (a == "--drawing") ok = value(o.drawing);
    else if (a == "--script") ok = value(o.script);
    else if (a == "--save") ok = value(o.save);
    else if (a == "--render") ok = value(o.render);
    else if (a == "--report-dir") ok = value(o.reportDir);
    else ok = false;
    if (!ok) return std::nullopt;
  }
  return o;
}

// The module built beside kvhost.
std::string defaultModule() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(kModuleFile) : exe.parent_path() / kModuleFile).string();
}

// Where the module comes from, and its entry.
class LoadedModule {
 public:
  bool load(const std::string& path) {
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
      m_error = dlerror();
      return false;
    }
    m_entry = reinterpret_cast<NcRxEntryPointFunc>(dlsym(m_handle, NCRX_ENTRY_POINT_NAME));
    if (!m_entry) {
      m_error = "no " NCRX_ENTRY_POINT_NAME " in " + path;
      return false;
    }
    return true;
  }
  NcRx::AppRetCode send(NcRx::AppMsgCode msg, void* pkt = nullptr) { return m_entry ? m_entry(msg, pkt) : NcRx::kRetOK; }
  void unload() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
    m_entry = nullptr;
  }
  const std::string& error() const { return m_error; }

 private:
  void* m_handle = nullptr;
  NcRxEntryPointFunc m_entry = nullptr;
  std::string m_error;
};

LoadedModule g_module;
int g_appId = 0;

// Opens a drawing file as a new current document (or a new drawing for an empty path) and tells the module.
bool openDocument(const std::wstring& path) {
  std::unique_ptr<NcDbDatabase> db;
  if (path.empty()) {
    db = std::make_unique<NcDbDatabase>(true);
  } else {
    db = std::make_unique<NcDbDatabase>(false);
    if (Nc::ErrorStatus es = db->readDxfFile(path.c_str()); es != Nc::eOk) {
      ncutPrintf(L"\nНе удалось открыть чертёж \"%s\": %s", path.c_str(),
                 db->lastFileError().empty() ? ncadErrorStatusText(es) : db->lastFileError().c_str());
      return false;
    }
  }
  ncDocManagerPtr()->addDocument(std::move(db), path);
  g_module.send(NcRx::kLoadDwgMsg, &g_appId);
  return true;
}

void saveWorking(const std::wstring& path) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  if (Nc::ErrorStatus es = db->saveAs(path.c_str()); es != Nc::eOk) {
    ncutPrintf(L"\nНе удалось сохранить чертёж \"%s\": %s", path.c_str(),
               db->lastFileError().empty() ? ncadErrorStatusText(es) : db->lastFileError().c_str());
    return;
  }
  if (NcApDocument* doc = curDoc()) doc->setFileName(path);
  ncutPrintf(L"\nЧертёж сохранён: %s", path.c_str());
}

void runCommandLine(const std::wstring& line) {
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

// The command line: the document's queued strings first, then the user, until the input ends. A script whose
// :open fails stops: what follows was written for that drawing, not for the one still open.
void commandLoop(bool scripted) {
  for (;;) {
    NcApDocument* doc = curDoc();
    if (doc && !doc->pendingStrings().empty()) {
      std::wstring line = doc->pendingStrings().front();
      doc->pendingStrings().pop_front();
      runCommandLine(line);
      continue;
    }
    UserAnswer a = KvCurrentUser().AskCommand(L"\nКоманда: ");
    if (a.status == UserStatus::End) return;
    if (a.status != UserStatus::Ok) continue;  // Esc or Enter at the command prompt
    switch (a.command) {
      case UserCommandKind::Save: saveWorking(a.text); break;
      case UserCommandKind::Open:
        if (!openDocument(a.text) && scripted)
          throw UserScriptError(L":open \"" + a.text + L"\": the drawing cannot be read");
        break;
      case UserCommandKind::Run: runCommandLine(a.text); break;
    }
  }
}

void endSession() {
  for (NcApDocument* doc : ncDocManagerPtr()->documents()) {
    ncDocManagerPtr()->setCurDocument(doc);
    g_module.send(NcRx::kUnloadDwgMsg, &g_appId);
    ncDocManagerPtr()->closeDocument(doc);
  }
  g_module.send(NcRx::kUnloadAppMsg, &g_appId);
  g_module.unload();
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    usage();
    return 2;
  }
  if (options->version) {
    std::cout << "kvhost " << KvPlatformVersion() << "\n";
    return 0;
  }

  std::unique_ptr<LineUser> user;
  try {
    if (!options->script.empty()) {
      user = std::make_unique<ScriptUser>(ScriptUser::FromFile(options->script));
      user->SetEcho(&std::cout);
    } else {
      user = std::make_unique<TerminalUser>(std::cin, std::cout);
    }
  } catch (const UserScriptError& e) {
    std::cerr << "kvhost: " << UserToUtf8(e.Message()) << "\n";
    return 3;
  }
  KvScopedUser scope(*user);

  kv::excel::SetPrintHook([](const std::wstring& line) { ncutPrintf(L"\n%s", line.c_str()); });
  if (!options->reportDir.empty()) kv::excel::SetReportFolder(options->reportDir);
  ncedRegisterHostCommands();

  std::string module = options->module.empty() ? defaultModule() : options->module;
  if (!g_module.load(module)) {
    std::cerr << "kvhost: cannot load the module: " << g_module.error() << "\n";
    return 2;
  }

  int status = 0;
  try {
    g_module.send(NcRx::kInitAppMsg, &g_appId);
    if (!openDocument(UserFromUtf8(options->drawing))) {
      status = 2;
    } else {
      commandLoop(!options->script.empty());
      if (!options->save.empty()) saveWorking(UserFromUtf8(options->save));
      if (!options->render.empty()) {
        NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
        if (!db || RenderDrawingToSvg(db, UserFromUtf8(options->render)) != Nc::eOk)
          ncutPrintf(L"\nНе удалось записать рисунок \"%s\"", UserFromUtf8(options->render).c_str());
      }
    }
  } catch (const UserScriptError& e) {
    std::cout << std::endl;
    std::cerr << "kvhost: " << UserToUtf8(e.Message()) << "\n";
    status = 3;
  }
  try {
    endSession();
  } catch (const UserScriptError&) {
    status = 3;
  }
  std::cout << std::endl;
  return status;
}
