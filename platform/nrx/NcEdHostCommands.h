#pragma once
// The host offers here: its own commands (ZOOM, REGEN, LINE, PLINE, CIRCLE, RECTANG, ERASE, MOVE, COPY, ROTATE,
// SCALE, EXPLODE, LIST, INSERT, -LAYER) and ncedCommand/ncedCommandS, which run them with arguments. Our stand-in: the
// arguments answer the command's prompts in order; a pause (PAUSE, "\\") or running out of arguments asks the user.

#include "platform/nrx/Resbuf.h"

#define PAUSE L"\\"

// The group the host's own commands belong to.
#define NCED_HOST_GROUP L"HOST_COMMANDS"

// Arguments as (type, value) pairs ended by 0 (or RTNONE): RTSTR const wchar_t* (a command name, a keyword,
// a value as typed, "" for Enter, PAUSE), RTPOINT and RT3DPOINT const ads_real*, RTREAL double, RTSHORT and
// RTLONG int, RTENAME and RTPICKS const ads_name. Several commands may follow one another.
// RTNORM; RTCAN when a command was cancelled; RTERROR for an unknown command or a wrong argument list.
int ncedCommandS(int rtype, ...);
int ncedCommand(int rtype, ...);
// The same with the arguments as a result-buffer chain.
int ncedCmdS(const resbuf* args);

// Adds the host's commands to the command stack (once; later calls do nothing).
void ncedRegisterHostCommands();

namespace nced {
// The current view of a database's model space ("*Active" viewport): centre and height.
void currentView(double& cx, double& cy, double& height);
}  // namespace nced
