#pragma once
// The operations of later subsystems that the shell calls (drawing set-up and upgrade, the module's runtime
// classes, the leader editor reactor, the main catalogue connection, command handlers). Each is a hook that
// the module's wiring (module/) fills when the subsystem exists; until then a hook does the least the shell
// relies on, or nothing.

#include "platform/mfc/String.h"
#include "platform/nrx/NcEdCommandStack.h"

#include <string>
#include <vector>

// Drawing set-up before the units check; by default it only appends the document's own entry to its
// opened-drawing list, which every later reader of that list relies on.
extern void (*g_pfnInitDrawingSchema)();
// The two upgrade passes after the units check; by default nothing.
extern void (*g_pfnUpdateDrawingFirstPass)();
extern void (*g_pfnUpdateDrawing)();

// The rxInit of each of the module's nine classes, in registration order; null until its subsystem exists.
struct ModuleClassHooks {
  void (*rxInit)() = nullptr;
  NcRxClass* (*desc)() = nullptr;
  // A class without an entry of its own, registered right after this one and removed with it.
  void (*companionRxInit)() = nullptr;
  NcRxClass* (*companionDesc)() = nullptr;
};
extern ModuleClassHooks g_ModuleClasses[9];

// Makes the leader editor reactor (not attached); null when there is none.
extern NcEditorReactor* (*g_pfnNewMLeaderEdReactor)();
// Makes the command reactor that gives each command its cache of dictionary entries; null when there is none.
extern NcEditorReactor* (*g_pfnNewCommandRecordsReactor)();

// Opens the main catalogue connection with a connect string and an open option. False when a database
// exception came out of the open, with its error text in error; the open's own result is in opened.
struct MainCatalogueHooks {
  bool (*open)(const CString& connect, DWORD options, bool& opened, CString& error) = nullptr;
  void (*close)() = nullptr;
};
extern MainCatalogueHooks g_MainCatalogue;

// The handler of the command table's registrations with that handler key (the command's global name;
// "GoFromLabelToElem2" for the second GoFromLabelToElem, "ets" for ets and dpl). Until a subsystem sets it,
// a command says on the command line that it is not built yet. False for an unknown key, or one whose rows have
// the empty handler; such keys are kept, so that the module's tests name a handler that would be lost.
bool SetCommandHandler(const wchar_t* key, NcRxFunctionPtr handler);
const std::vector<std::wstring>& RefusedCommandHandlerKeys();
