#pragma once
// Windows offers here: the C runtime's _spawnl, which starts a program with an argument list and,
// with _P_NOWAIT, returns at once with a handle to the new process.
// Our stand-in: posix_spawn of the program's Linux path (Path.h) with exactly the arguments given
// (the first one is the program's argv[0], whatever it says), the caller's environment and current
// folder. With _P_NOWAIT the caller keeps nothing to wait on: a thread of the stand-in's own reaps the
// child when it ends, so no zombie is left while the caller runs on; the value is the child's pid.
// With _P_WAIT the call waits and gives the program's exit status. -1 with errno on failure.

#include <cstdint>

#define _P_WAIT 0
#define _P_NOWAIT 1

// The argument list ends with a null pointer.
std::intptr_t _spawnl(int mode, const char* cmdname, const char* arg0, ...);
std::intptr_t _wspawnl(int mode, const wchar_t* cmdname, const wchar_t* arg0, ...);
