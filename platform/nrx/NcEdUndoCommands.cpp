#include "platform/nrx/NcEdUndoCommands.h"

#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"

namespace nced {

namespace {

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

void printNames(const std::vector<std::wstring>& names) {
  std::wstring line;
  for (const std::wstring& n : names) line += (line.empty() ? L"" : L" ") + n;
  ncutPrintf(L"\n%s", line.c_str());
}

void cmdU() { takeSteps(working(), 1, true); }

void cmdUndo() {
  int count = 1;
  ncedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  const int rc = ncedGetInt(L"\nЧисло отменяемых операций <1>: ", &count);
  if (endedByEsc(rc)) return;
  if (rc != RTNORM) count = 1;
  takeSteps(working(), count, true);
}

void cmdRedo() { takeSteps(working(), 1, false); }

}  // namespace

int takeSteps(NcDbDatabase* db, int count, bool undoing) {
  std::vector<std::wstring> names;
  int n = 0;
  if (db) n = undoing ? db->undoLog().undo(count, &names) : db->undoLog().redo(count, &names);
  if (n == 0) ncutPrintf(undoing ? L"\nНечего отменять" : L"\nНечего возвращать");
  else printNames(names);
  return n;
}

void registerUndoCommands(NcEdCommandStack* stack) {
  stack->addCommand(NCED_HOST_GROUP, L"U", L"U", NcEdCommand::kModal, cmdU);
  stack->addCommand(NCED_HOST_GROUP, L"UNDO", L"UNDO", NcEdCommand::kModal, cmdUndo);
  stack->addCommand(NCED_HOST_GROUP, L"REDO", L"REDO", NcEdCommand::kModal, cmdRedo);
}

}  // namespace nced
