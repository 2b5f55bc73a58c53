#pragma once
// The session of kvhost: the loaded module, the open drawings with what of them is saved, the command line
// and the host's session commands (HELP, SAVE, SAVEAS, OPEN, QUIT).

#include <filesystem>
#include <string>

#include "platform/nrx/NrxApp.h"

class NcApDocument;

namespace kvhost {

// Loads the module and keeps its entry; false with the reason when it cannot be loaded.
bool LoadModule(const std::string& path, std::string& error);
void SendToModule(NcRx::AppMsgCode msg);

// Opens a drawing file as the current document (a new drawing for an empty path) and tells the module.
bool OpenDocument(const std::wstring& path);
// Starts a new drawing from a template drawing (the host's default drawing for an empty path) as the current
// document, without a file name; false (said why) when the template does not open.
bool NewDocument(const std::filesystem::path& templateFile);
// Saves the document's drawing there and makes it the document's file; false (said why) when it failed.
bool SaveDocument(NcApDocument* doc, const std::wstring& path);
// Whether a save of this session failed (the session then ends with status 4).
bool SaveFailed();
// Whether a command of this session said it did none of what it was asked, such as a calculation without a
// result (a script's run then ends with status 6).
bool CommandFailed();
// Whether the drawing changed since it was opened or last saved.
bool HasUnsavedChanges(NcApDocument* doc);

// The line HELP gives a host command (by its global name); empty for the module's commands.
const wchar_t* CommandSummary(const wchar_t* globalName);
// The file of the module commands' descriptions in the installation that the module's registry key names
// (Installation.cpp); empty when no installation is registered.
std::filesystem::path InstalledCommandDescriptions();
// The drawing a new drawing starts from in that installation (DocTempl), empty when none is registered or the
// installation has none.
std::filesystem::path InstalledDrawingTemplate();
// Adds HELP, SAVE, SAVEAS, OPEN and QUIT to the command stack (SessionCommands.cpp).
void RegisterSessionCommands();
// Asks about each drawing with unsaved changes (save, leave, or stay); false when the user stays.
bool ConfirmQuit();
// Ends the command line after the running command.
void RequestQuit();

// The command line: the document's queued strings first, then the user, until the input ends or QUIT.
// A script (scripted) whose :open fails stops with a UserScriptError.
// With askAtEnd the end of the input is taken as QUIT (a person pressed Ctrl-D at a terminal).
void CommandLoop(bool askAtEnd, bool scripted = false);

// Tells the module that the drawings and then the module go, and unloads it; at the end of the process only
// (the drawings' memory goes back with the process).
void EndSession();

}  // namespace kvhost
