// The host's session commands: HELP lists the commands, SAVE, SAVEAS and OPEN handle drawing files, QUIT ends
// the session after asking about unsaved changes.

#include <filesystem>
#include <string>
#include <vector>

#include "host/Session.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"

namespace kvhost {

namespace {

constexpr const wchar_t* kSessionGroup = L"KVHOST_SESSION";
constexpr const wchar_t* kDrawingFilter = L"Чертёж DXF|*.dxf|";
constexpr const wchar_t* kOpenFilter = L"Чертёж|*.dxf;*.dwg|";

// One line on each of the host's commands.
struct Summary {
  const wchar_t* name;
  const wchar_t* text;
};
constexpr Summary kSummaries[] = {
    {L"HELP", L"этот список команд"},
    {L"SAVE", L"сохранить чертёж в его файл"},
    {L"SAVEAS", L"сохранить чертёж в другой файл"},
    {L"NEW", L"начать новый чертёж по шаблону"},
    {L"OPEN", L"открыть чертёж"},
    {L"QUIT", L"выйти, спросив о несохранённых изменениях"},
    {L"ZOOM", L"показать: рамку, Границы или Предыдущий вид"},
    {L"REGEN", L"перерисовать чертёж"},
    {L"LINE", L"отрезки по точкам до пустого ответа; Замкнуть"},
    {L"PLINE", L"полилиния по точкам до пустого ответа; Замкнуть"},
    {L"CIRCLE", L"окружность: центр и радиус"},
    {L"RECTANG", L"прямоугольник по двум углам"},
    {L"ERASE", L"удалить объекты"},
    {L"MOVE", L"перенести объекты"},
    {L"COPY", L"копировать объекты"},
    {L"ROTATE", L"повернуть объекты вокруг точки"},
    {L"SCALE", L"масштабировать объекты от точки"},
    {L"EXPLODE", L"расчленить объекты на части"},
    {L"-EXPLODE", L"расчленить объекты на части"},
    {L"INSERT", L"вставить блок (или имя=файл)"},
    {L"-INSERT", L"вставить блок (или имя=файл)"},
    {L"U", L"отменить последнюю команду"},
    {L"UNDO", L"отменить несколько последних команд"},
    {L"REDO", L"вернуть отменённое"},
};

void ListGroup(const wchar_t* group, bool host) {
  for (const NcEdCommand* cmd : ncedRegCmds()->commands(group)) {
    std::wstring line = L"\n  " + std::wstring(cmd->localName());
    if (!UserSameFolded(cmd->localName(), cmd->globalName())) line += L" (_" + std::wstring(cmd->globalName()) + L")";
    if (host) {
      line.resize(std::max<std::size_t>(line.size(), 20), L' ');
      line += L" ";
      line += CommandSummary(cmd->globalName());
    }
    ncutPrintf(L"%s", line.c_str());
  }
}

void CmdHelp() {
  ncutPrintf(L"\nКоманды kvhost:");
  ListGroup(kSessionGroup, true);
  ListGroup(NCED_HOST_GROUP, true);
  for (const std::wstring& group : ncedRegCmds()->groupNames()) {
    if (group == kSessionGroup || group == NCED_HOST_GROUP || ncedRegCmds()->commands(group.c_str()).empty()) continue;
    ncutPrintf(L"\nКоманды модуля (%s):", group.c_str());
    ListGroup(group.c_str(), false);
  }
  ncutPrintf(L"\nНа запросах: пустая строка — пустой ответ, Esc или :esc — отмена; в диалоге ? — показать его снова.");
}

// The file chosen at a file prompt, or empty when the user cancelled.
std::wstring AskFile(const wchar_t* prompt, bool save, const wchar_t* filter, const std::wstring& initial) {
  UserRequest r;
  r.kind = UserRequestKind::File;
  r.prompt = prompt;
  r.save = save;
  r.filter = filter;
  r.defaultExt = L"dxf";
  r.initial = initial;
  UserAnswer a = KvCurrentUser().Ask(r);
  if (!a.Ok() || a.paths.empty()) return {};
  // The file system names files in UTF-8, whatever the process locale: a folder or a file named in Cyrillic.
  std::filesystem::path path(UserToUtf8(a.paths.front()));
  if (path.extension().empty()) path += ".dxf";
  // A drawing named .dwg is read from the .dxf of the same name.
  std::error_code ec;
  if (!save && !std::filesystem::exists(path, ec) && UserSameFolded(UserFromUtf8(path.extension().string()), L".dwg")) {
    std::filesystem::path dxf = std::filesystem::path(path).replace_extension(".dxf");
    if (std::filesystem::exists(dxf, ec)) path = dxf;
  }
  return UserFromUtf8(path.string());
}

bool SaveAs(NcApDocument* doc) {
  std::wstring path = AskFile(L"Сохранить чертёж как", true, kDrawingFilter, doc->fileName());
  return !path.empty() && SaveDocument(doc, path);
}

bool Save(NcApDocument* doc) {
  if (!*doc->fileName()) return SaveAs(doc);
  return SaveDocument(doc, doc->fileName());
}

void CmdSave() {
  if (NcApDocument* doc = curDoc()) Save(doc);
}

void CmdSaveAs() {
  if (NcApDocument* doc = curDoc()) SaveAs(doc);
}

// A new drawing beside the open ones, made current: from the installation's drawing template where there is
// one, else the host's default drawing.
void CmdNew() { NewDocument(InstalledDrawingTemplate()); }

void CmdOpen() {
  std::wstring path = AskFile(L"Открыть чертёж", false, kOpenFilter, L"");
  if (!path.empty()) OpenDocument(path);
}

void CmdQuit() {
  if (ConfirmQuit()) RequestQuit();
}

}  // namespace

const wchar_t* CommandSummary(const wchar_t* name) {
  for (const Summary& s : kSummaries)
    if (UserSameFolded(s.name, name)) return s.text;
  return L"";
}

bool ConfirmQuit() {
  for (NcApDocument* doc : ncDocManagerPtr()->documents()) {
    if (!HasUnsavedChanges(doc)) continue;
    std::wstring name = *doc->fileName() ? doc->fileName() : doc->docTitle();
    UserButton b = KvCurrentUser().AskMessageBox(L"Сохранить изменения в чертеже \"" + name + L"\"?", L"kvhost",
                                                 UserButtons::YesNoCancel, UserIcon::Question);
    if (b == UserButton::Cancel) return false;
    if (b == UserButton::Yes && !Save(doc)) return false;
  }
  return true;
}

void RegisterSessionCommands() {
  NcEdCommandStack* stack = ncedRegCmds();
  if (stack->hasGroup(kSessionGroup)) return;
  const std::pair<const wchar_t*, NcRxFunctionPtr> commands[] = {
      {L"HELP", CmdHelp}, {L"SAVE", CmdSave}, {L"SAVEAS", CmdSaveAs}, {L"NEW", CmdNew}, {L"OPEN", CmdOpen}, {L"QUIT", CmdQuit},
  };
  for (const auto& [name, func] : commands) stack->addCommand(kSessionGroup, name, name, NcEdCommand::kModal, func);
}

}  // namespace kvhost
