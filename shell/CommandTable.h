#pragma once
// The module's command vocabulary: the 192 registrations of the group "KV_COMMANDS", in their order, with
// their local names, flags and handlers.

#include "platform/nrx/NcEdCommandStack.h"

#define KV_COMMAND_GROUP L"KV_COMMANDS"

struct KvCommandRow {
  const wchar_t* global;
  const wchar_t* local;  // null: the global name
  int flags;
  const wchar_t* handlerKey;  // empty: the command does nothing
};

// The rows in registration order.
const KvCommandRow* CommandTable(int& count);

// Adds every registration to the host's command stack; the results are not checked.
void RegisterCommands();
// Removes the group.
void RemoveCommands();

// The handler of commands whose subsystem is not built yet, and of the empty commands.
void NotBuiltCommand();
void EmptyCommand();
