#pragma once
// The host offers here: the command stack (groups of commands with global and local names and flags),
// editor reactors and the running of a command. Our stand-in: names compare without case; a group holds one
// command per global name (the first registration stands); groups added later are searched first.

#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcRx.h"
#include "platform/win/WinDef.h"


typedef void (*NcRxFunctionPtr)();

class NcEdCommand {
 public:
  enum CommandFlags {
    kModal = 0x00000000,
    kTransparent = 0x00000001,  // may start while another command waits for input
    kUsePickSet = 0x00000002,   // is handed the pick-first set made before it started
    kRedraw = 0x00000004,       // keeps the pick-first set (and its grips) after it has read it
    kNoPerspective = 0x00000008,
    kNoMultiple = 0x00000010,
    kNoTileMode = 0x00000020,
    kNoPaperSpace = 0x00000040,
    kUndefined = 0x00000200,
    kSession = 0x00200000,
  };
  const wchar_t* globalName() const { return m_global.c_str(); }
  const wchar_t* localName() const { return m_local.c_str(); }
  const wchar_t* groupName() const { return m_group.c_str(); }
  int commandFlags() const { return m_flags; }
  NcRxFunctionPtr functionAddr() const { return m_func; }
  int functionCode() const { return m_fcode; }

 private:
  friend class NcEdCommandStack;
  std::wstring m_group, m_global, m_local;
  int m_flags = 0;
  NcRxFunctionPtr m_func = nullptr;
  int m_fcode = -1;
};

class NcEdCommandStack {
 public:
  // eDuplicateKey (and nothing changed) when the group already holds the global name.
  Nc::ErrorStatus addCommand(const wchar_t* cmdGroupName, const wchar_t* cmdGlobalName, const wchar_t* cmdLocalName,
                             int commandFlags, NcRxFunctionPtr functionAddr, void* UIContext = nullptr, int fcode = -1,
                             HINSTANCE hResourceHandle = nullptr, NcEdCommand** cmdPtrRet = nullptr);
  Nc::ErrorStatus removeCmd(const wchar_t* cmdGroupName, const wchar_t* cmdGlobalName);
  Nc::ErrorStatus removeGroup(const wchar_t* groupName);
  // By global name, or by local name; null when unknown.
  NcEdCommand* lookupGlobalCmd(const wchar_t* cmdName) const;
  NcEdCommand* lookupLocalCmd(const wchar_t* cmdName) const;
  // What the command line does with a typed name: "_NAME" is a global name; otherwise a local name
  // first, then a global one. A leading "-" (the command-line form of a command) is kept.
  NcEdCommand* lookupCmd(const wchar_t* cmdName) const;
  bool hasGroup(const wchar_t* groupName) const;
  // The commands of a group in registration order.
  std::vector<const NcEdCommand*> commands(const wchar_t* groupName) const;
  // The groups in the order they were added.
  std::vector<std::wstring> groupNames() const;

 private:
  struct Group {
    std::wstring name;
    std::vector<std::unique_ptr<NcEdCommand>> commands;
  };
  Group* group(const std::wstring& name);
  std::vector<Group> m_groups;
};

NcEdCommandStack* ncedRegCmds();
inline NcEdCommandStack* GetCommandStack() { return ncedRegCmds(); }

// Editor notifications.
class NcEditorReactor : public NcRxObject {
 public:
  virtual void commandWillStart(const wchar_t* cmdStr) { (void)cmdStr; }
  virtual void commandEnded(const wchar_t* cmdStr) { (void)cmdStr; }
  virtual void commandCancelled(const wchar_t* cmdStr) { (void)cmdStr; }
  virtual void commandFailed(const wchar_t* cmdStr) { (void)cmdStr; }
};

class NcEditor {
 public:
  void addReactor(NcEditorReactor* r);
  void removeReactor(NcEditorReactor* r);
  bool hasReactor(const NcEditorReactor* r) const;

  // The host's side: runs a command found on the stack, with its notifications and pick-first rules.
  // A non-transparent command is refused while another command is active, unless nested is set (the
  // host's own commands run by ncedCommand inside a command). Returns false when the command was refused.
  bool runCommand(const NcEdCommand& cmd, bool nested = false);
  // The names of the active commands, outermost first.
  const std::vector<std::wstring>& activeCommands() const { return m_active; }
  // Marks the running command as cancelled (a host command whose prompt was cancelled).
  void cancelCurrent() { m_cancelled = true; }
  // Marks the running command as failed: it said why and did none of what it was asked (a calculation
  // without a result). Its reactors hear commandFailed instead of commandEnded.
  void failCurrent() { m_failed = true; }

 private:
  template <class Fn>
  void tell(Fn&& fn);
  std::vector<NcEditorReactor*> m_reactors;
  std::vector<std::wstring> m_active;
  bool m_cancelled = false;
  bool m_failed = false;
};

NcEditor* ncedEditor();
