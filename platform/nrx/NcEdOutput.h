#pragma once
// The host offers here: the command line (ncutPrintf) and alert boxes (ncedAlert).
// Our stand-in: replaceable sinks, by default the current user's Print and an OK message box; in formats,
// %s and %c take wide strings and characters, as on the host's platform.

#include <cstdarg>
#include <functional>
#include <string>

int ncutPrintf(const wchar_t* format, ...);
int ncedAlert(const wchar_t* message);

using NcEdTextSink = std::function<void(const std::wstring& text)>;
// Replaces where command-line text goes; an empty sink restores the user. Returns the previous sink.
NcEdTextSink ncedSetCommandLineSink(NcEdTextSink sink);
NcEdTextSink ncedSetAlertSink(NcEdTextSink sink);

namespace nrx {
// Formats with the host's meaning of %s, %c (wide) and %S, %C (narrow).
std::wstring formatWide(const wchar_t* format, va_list args);
}  // namespace nrx
