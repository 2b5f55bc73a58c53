/*
 * Holds the registered commands and runs them. The stack keeps groups in the order they were added
 * and owns their commands; the editor keeps the reactors, the names of the running commands and
 * the cancelled and failed flags. Running a command opens an undo step, tells the reactors, calls
 * the function, closes the step and reports how it ended. Commands can run inside one another, so
 * the flags are saved and put back around each run.
 */
#include "platform/nrx/NcEdCommandStack.h"

#include <algorithm>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"

namespace {
// A null name matches nothing, so removing or looking up by null ends as not found.
bool same(const std::wstring& a, const wchar_t* b) { return b && UserSameFolded(a, b); }
}  // namespace

NcEdCommandStack* ncedRegCmds() {
  static NcEdCommandStack stack;
  return &stack;
}

// The pointer leads into the m_groups vector, so it holds only until a group is added or removed.
NcEdCommandStack::Group* NcEdCommandStack::group(const std::wstring& name) {
  for (auto& g : m_groups)
    if (same(g.name, name.c_str())) return &g;
  return nullptr;
}

Nc::ErrorStatus NcEdCommandStack::addCommand(const wchar_t* groupName, const wchar_t* globalName,
                                             const wchar_t* localName, int flags, NcRxFunctionPtr func, void*,
                                             int fcode, HINSTANCE, NcEdCommand** cmdPtrRet) {
  // Cleared first, so that a refused call leaves null; on a duplicate the caller gets the command
  // already registered.
  if (cmdPtrRet) *cmdPtrRet = nullptr;
  if (!groupName || !globalName || !*globalName || !func) return Nc::eInvalidInput;
  Group* g = group(groupName);
  if (!g) {
    m_groups.push_back(Group{groupName, {}});
    g = &m_groups.back();
  }
  for (auto& c : g->commands)
    if (same(c->m_global, globalName)) {
      if (cmdPtrRet) *cmdPtrRet = c.get();
      return Nc::eDuplicateKey;
    }
  // Each command has its own heap allocation, so pointers handed out stay good while the vectors
  // grow, until the command or its group is removed.
  auto cmd = std::make_unique<NcEdCommand>();
  cmd->m_group = g->name;
  cmd->m_global = globalName;
  cmd->m_local = localName && *localName ? localName : globalName;
  cmd->m_flags = flags;
  cmd->m_func = func;
  cmd->m_fcode = fcode;
  if (cmdPtrRet) *cmdPtrRet = cmd.get();
  g->commands.push_back(std::move(cmd));
  return Nc::eOk;
}

Nc::ErrorStatus NcEdCommandStack::removeCmd(const wchar_t* groupName, const wchar_t* globalName) {
  Group* g = groupName ? group(groupName) : nullptr;
  if (!g) return Nc::eKeyNotFound;
  auto it = std::find_if(g->commands.begin(), g->commands.end(), [&](auto& c) { return same(c->m_global, globalName); });
  if (it == g->commands.end()) return Nc::eKeyNotFound;
  // This destroys the command, so pointers to it end here. The group stays, even when empty, and
  // hasGroup still finds it.
  g->commands.erase(it);
  return Nc::eOk;
}

Nc::ErrorStatus NcEdCommandStack::removeGroup(const wchar_t* groupName) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](auto& g) { return same(g.name, groupName); });
  if (it == m_groups.end()) return Nc::eKeyNotFound;
  m_groups.erase(it);
  return Nc::eOk;
}

NcEdCommand* NcEdCommandStack::lookupGlobalCmd(const wchar_t* name) const {
  // Walks the groups from the last added: if A and then B register the same global name, B's
  // command is found.
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
    for (auto& c : g->commands)
      if (same(c->m_global, name)) return c.get();
  return nullptr;
}

NcEdCommand* NcEdCommandStack::lookupLocalCmd(const wchar_t* name) const {
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
    for (auto& c : g->commands)
      if (same(c->m_local, name)) return c.get();
  return nullptr;
}

NcEdCommand* NcEdCommandStack::lookupCmd(const wchar_t* name) const {
  if (!name || !*name) return nullptr;
  // "_LINE" looks for LINE among global names only, while "LINE" tries the local names of all
  // groups before any global name.
  if (name[0] == L'_') return lookupGlobalCmd(name + 1);
  if (NcEdCommand* c = lookupLocalCmd(name)) return c;
  return lookupGlobalCmd(name);
}

std::vector<std::wstring> NcEdCommandStack::groupNames() const {
  std::vector<std::wstring> names;
  for (const auto& g : m_groups) names.push_back(g.name);
  return names;
}

bool NcEdCommandStack::hasGroup(const wchar_t* groupName) const {
  return std::any_of(m_groups.begin(), m_groups.end(), [&](auto& g) { return same(g.name, groupName); });
}

std::vector<const NcEdCommand*> NcEdCommandStack::commands(const wchar_t* groupName) const {
  std::vector<const NcEdCommand*> out;
  for (auto& g : m_groups)
    if (same(g.name, groupName))
      for (auto& c : g.commands) out.push_back(c.get());
  return out;
}

NcEditor* ncedEditor() {
  static NcEditor editor;
  return &editor;
}

void NcEditor::addReactor(NcEditorReactor* r) {
  if (r && !hasReactor(r)) m_reactors.push_back(r);
}

void NcEditor::removeReactor(NcEditorReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}

bool NcEditor::hasReactor(const NcEditorReactor* r) const {
  return std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end();
}

template <class Fn>
void NcEditor::tell(Fn&& fn) {
  // A reactor may add or remove reactors while being told. The loop runs over a copy, and the
  // check against the live list skips those removed meanwhile; ones added wait for the next
  // notice.
  auto copy = m_reactors;
  for (auto* r : copy)
    if (hasReactor(r)) fn(r);
}

bool NcEditor::runCommand(const NcEdCommand& cmd, bool nested) {
  const int flags = cmd.commandFlags();
  // Refusal comes before any state is touched: no undo step, no notice, and the pick-first set
  // stays.
  if (!m_active.empty() && !nested && !(flags & NcEdCommand::kTransparent)) {
    ncutPrintf(L"\n** Команда %s не может быть вызвана во время другой команды **", cmd.localName());
    return false;
  }
  NcApDocument* doc = curDoc();
  // A command without the pick-first flag starts with nothing selected.
  if (doc && !nested && !(flags & NcEdCommand::kUsePickSet)) doc->pickfirst().clear();

  // A copy, because the command's function may remove its own command from the stack, and the name
  // is still needed afterwards.
  const std::wstring name = cmd.globalName();
  // The command's changes to its drawing are one undo step; commands run inside it join its step.
  NcDbDatabase* db = doc ? doc->database() : ncdbHostApplicationServices()->workingDatabase();
  if (db) db->undoLog().beginGroup(name.c_str());
  auto endStep = [&] {
    // The command may have closed its document or swapped the database. Pointers are compared
    // first, and the log is reached only if the document is still listed with the same database.
    const auto docs = ncDocManagerPtr()->documents();
    const bool alive = doc ? std::find(docs.begin(), docs.end(), doc) != docs.end() && doc->database() == db
                           : ncdbHostApplicationServices()->workingDatabase() == db;
    if (db && alive) db->undoLog().endGroup();
  };
  // Kept in locals, so each nested run starts with clear flags and the outer command's marks
  // return afterwards.
  bool outerCancelled = m_cancelled, outerFailed = m_failed;
  m_cancelled = m_failed = false;
  m_active.push_back(name);
  tell([&](NcEditorReactor* r) { r->commandWillStart(name.c_str()); });
  try {
    cmd.functionAddr()();
  } catch (...) {
    // An exception must leave the editor as a normal end does: name popped, flags restored, step
    // closed. Reactors hear a cancellation, and the exception goes on to the caller.
    m_active.pop_back();
    m_cancelled = outerCancelled;
    m_failed = outerFailed;
    endStep();
    tell([&](NcEditorReactor* r) { r->commandCancelled(name.c_str()); });
    throw;
  }
  m_active.pop_back();
  bool cancelled = m_cancelled, failed = m_failed;
  // A nested command's cancellation is not passed to the outer one, unlike its failure.
  m_cancelled = outerCancelled;
  // A command run inside another fails the outer one too.
  m_failed = outerFailed || (nested && failed);
  auto docs = ncDocManagerPtr()->documents();
  bool docAlive = std::find(docs.begin(), docs.end(), doc) != docs.end();
  // Closed before the reactors hear of the end, so what they change then is not part of this
  // command's step.
  endStep();
  if (docAlive && !nested && !(flags & NcEdCommand::kRedraw)) doc->pickfirst().clear();
  tell([&](NcEditorReactor* r) {
    // Cancellation outranks failure when both were marked.
    if (cancelled) r->commandCancelled(name.c_str());
    else if (failed) r->commandFailed(name.c_str());
    else r->commandEnded(name.c_str());
  });
  // True means that the command ran, even if it was cancelled or failed.
  return true;
}
