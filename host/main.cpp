// kvhost: the stand-in host CAD. Loads a module through ncrxEntryPoint, opens or creates a drawing, runs the
// command line with input from a script, a terminal or the window (--gui), and saves.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "host/EditLineInput.h"
#include "host/gui/CommandList.h"
#include "host/gui/GuiFailure.h"
#include "host/gui/GuiStart.h"
#include "host/gui/GuiUser.h"
#include "host/gui/GuiWindow.h"
#include "host/gui/DrawingView.h"
#include "host/Session.h"
#include "host/Setup.h"
#include "platform/excel/ExcelSession.h"
#include "platform/excel/PdfExport.h"
#include "platform/nrx/SvgRender.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcPlPlot.h"
#include "platform/nrx/NrxApp.h"
#include "platform/shared/Platform.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"

namespace {

constexpr const char* kModuleFile = "libKolvard_DO22_x64_2022.so";

struct Options {
  std::string module, drawing, script, save, render, reportDir, setup;
  std::string record, dialogShots;   // the window: the session written as a script; the dialogs' screenshots
  std::string renderWindow, renderSize;  // a PNG picture's window of model space (X0,Y0,X1,Y1) and pixels (W,H)
  bool version = false, gui = false;
};

void usage() {
  std::cerr << "usage: kvhost [--module PATH] [--drawing FILE] [--script FILE] [--save FILE] [--render FILE.svg|FILE.png] "
               "[--render-window X0,Y0,X1,Y1] [--render-size W,H] [--report-dir DIR] [--version]\n       kvhost --gui [--drawing FILE] [--script FILE] [--record FILE] "
               "[--dialog-shots DIR] ...\n"
               "       kvhost --setup DIR\n";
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
    else if (a == "--gui") o.gui = true;
    else if (a == "--module") ok = value(o.module);
    else if (a == "--drawing") ok = value(o.drawing);
    else if (a == "--script") ok = value(o.script);
    else if (a == "--save") ok = value(o.save);
    else if (a == "--render") ok = value(o.render);
    else if (a == "--render-window") ok = value(o.renderWindow);
    else if (a == "--render-size") ok = value(o.renderSize);
    else if (a == "--report-dir") ok = value(o.reportDir);
    else if (a == "--setup") ok = value(o.setup);
    else if (a == "--record") ok = value(o.record);
    else if (a == "--dialog-shots") ok = value(o.dialogShots);
    else ok = false;
    if (!ok) return std::nullopt;
  }
  return o;
}

// Numbers separated by commas, exactly as many as asked for.
bool parseNumbers(const std::string& text, std::vector<double>& out, std::size_t count) {
  out.clear();
  std::size_t at = 0;
  while (at <= text.size() && out.size() < count) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    char* stop = nullptr;
    const double v = std::strtod(part.c_str(), &stop);
    if (part.empty() || *stop != '\0') return false;
    out.push_back(v);
    at = end + 1;
  }
  return out.size() == count && at > text.size();
}

// The model space as a picture: SVG, or PNG (drawn as a plot) at the window and size asked for.
bool renderPicture(NcDbDatabase* db, const Options& o) {
  if (!db) return false;
  const std::wstring file = UserFromUtf8(o.render);
  if (!o.render.ends_with(".png")) return RenderDrawingToSvg(db, file) == Nc::eOk;
  std::vector<double> window, size{1600, 1200};
  if (!o.renderSize.empty() && !parseNumbers(o.renderSize, size, 2)) return false;
  if (!o.renderWindow.empty() && !parseNumbers(o.renderWindow, window, 4)) return false;
  const NcGePoint2d lo = window.empty() ? NcGePoint2d() : NcGePoint2d(window[0], window[1]);
  const NcGePoint2d hi = window.empty() ? NcGePoint2d() : NcGePoint2d(window[2], window[3]);
  return ncplPlotModelPng(db, window.empty() ? nullptr : &lo, window.empty() ? nullptr : &hi,
                          static_cast<int>(size[0]), static_cast<int>(size[1]), file) == Nc::eOk;
}

// The module built beside kvhost.
std::string defaultModule() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(kModuleFile) : exe.parent_path() / kModuleFile).string();
}

// The last line printed (the reason a drawing did not open).
std::wstring LastPrintedLine(const std::wstring& printed) {
  std::wstring text = printed;
  while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  return text.substr(text.find_last_of(L'\n') + 1);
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
  if (!options->setup.empty()) {
    std::error_code ec;
    return kvhost::SetUp(std::filesystem::read_symlink("/proc/self/exe", ec), options->setup);
  }

  // The window's toolkit, where --gui asks for it and a display is there.
  std::unique_ptr<QApplication> app;
  std::unique_ptr<CGuiWindow> window;
  if (options->gui) {
    std::wstring why;
    app = GuiStart(argc, argv, why);
    if (!app) {
      std::cerr << "kvhost: окно не открывается: " << UserToUtf8(why) << "\n";
      return kGuiCannotStart;
    }
    window = std::make_unique<CGuiWindow>();
    window->Commands().summaryOf = [](const std::wstring& name) { return std::wstring(kvhost::CommandSummary(name.c_str())); };
    window->Commands().ReadDescriptions(kvhost::InstalledCommandDescriptions());
    window->unsaved = [](NcApDocument* doc) { return kvhost::HasUnsavedChanges(doc); };
  }

  std::unique_ptr<LineUser> user;
  // A person at a terminal gets a line editor; lines from a pipe are read as they come.
  const bool atTerminal = !window && options->script.empty() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  try {
    if (window) {
      std::unique_ptr<GuiUser> gui = options->script.empty()
                                         ? std::make_unique<GuiUser>(*window)
                                         : std::make_unique<GuiUser>(*window, ScriptUser::FromFile(options->script));
      gui->SetRecord(options->record);
      gui->SetDialogShots(options->dialogShots);
      user = std::move(gui);
    } else if (!options->script.empty()) {
      user = std::make_unique<ScriptUser>(ScriptUser::FromFile(options->script));
      user->SetEcho(&std::cout);
    } else if (auto editor = atTerminal ? kvhost::MakeEditLineInput(argv[0]) : nullptr) {
      user = std::make_unique<TerminalUser>(std::move(editor), std::cout);
    } else {
      user = std::make_unique<TerminalUser>(std::cin, std::cout);
    }
  } catch (const UserScriptError& e) {
    std::cerr << "kvhost: " << UserToUtf8(e.Message()) << "\n";
    return 3;
  }
  KvScopedUser scope(*user);
  // A failure that ends the session: on standard error, and in a message box for a person at the window
  // (one started from the menu has no terminal to read it on).
  const bool personAtWindow = window && options->script.empty();
  auto refuse = [&](const std::wstring& text) {
    std::cerr << "kvhost: " << UserToUtf8(text) << "\n";
    if (personAtWindow) GuiShowFailure(L"kvhost", text);
  };

  kv::excel::SetPrintHook([](const std::wstring& line) { ncutPrintf(L"\n%s", line.c_str()); });
  if (!options->reportDir.empty()) kv::excel::SetReportFolder(options->reportDir);
  // A report is handed over as PDF too, unless $KV_REPORT_PDF says otherwise.
  if (!std::getenv("KV_REPORT_PDF")) kv::excel::SetPdfExport(true);
  ncedRegisterHostCommands();
  kvhost::RegisterSessionCommands();

  std::string module = options->module.empty() ? defaultModule() : options->module, error;
  if (!kvhost::LoadModule(module, error)) {
    refuse(UserFromUtf8(error));
    return 2;
  }
  if (atTerminal) std::cout << "kvhost: HELP — список команд, QUIT — выход\n";
  if (window) window->Output(L"kvhost: HELP — список команд, QUIT — выход");

  int status = 0;
  try {
    kvhost::SendToModule(NcRx::kInitAppMsg);
    if (!kvhost::OpenDocument(UserFromUtf8(options->drawing))) {
      status = 2;
      if (personAtWindow) GuiShowFailure(L"kvhost", LastPrintedLine(user->Printed()));
    } else {
      if (window) {
        window->Refresh();
        window->View().ZoomExtents();
        window->show();
      }
      // A person at the window or the terminal is asked about unsaved changes when the input ends.
      kvhost::CommandLoop(atTerminal || (window && options->script.empty()), !options->script.empty());
      if (!options->save.empty()) kvhost::SaveDocument(curDoc(), UserFromUtf8(options->save));
      if (!options->render.empty()) {
        NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
        if (!renderPicture(db, *options)) {
          ncutPrintf(L"\nНе удалось записать рисунок \"%s\"", UserFromUtf8(options->render).c_str());
          status = 4;
        }
      }
      if (kvhost::SaveFailed() || kv::excel::ReportFolderFailed()) status = 4;
      else if (status == 0 && !options->script.empty() && kvhost::CommandFailed()) status = 6;
    }
  } catch (const UserScriptError& e) {
    std::cout << std::endl;
    refuse(e.Message());
    status = 3;
  }
  try {
    kvhost::EndSession();
  } catch (const UserScriptError&) {
    status = 3;
  }
  std::cout << std::endl;
  return status;
}
