#pragma once
// Windows offers here: the system's text for an error code (FormatMessage), in the system's language.
// Our stand-in: the C library's English texts for errno values, put in Russian; a value without a text of
// its own is named by its number and the library's words.

#include <string>

namespace kv::win {

// The Russian text for an errno value ("это не папка" for ENOTDIR), as UTF-8.
std::string SystemErrorText(int err);

}
