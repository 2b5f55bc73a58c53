#pragma once
// The terminal's lines through libedit: line editing, arrow keys, history, and Esc alone as a key of its own
// (an Esc that no other key follows within a moment cancels the prompt).

#include <memory>

#include "platform/user/TerminalUser.h"

namespace kvhost {

// A line editor on standard input and output; null when libedit cannot be set up there.
std::unique_ptr<TerminalInput> MakeEditLineInput(const char* program);

}  // namespace kvhost
