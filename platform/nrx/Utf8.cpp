/*
 * Converts between wide text and UTF-8 by calling the UserText functions.
 */
#include "platform/nrx/NrxInternal.h"
#include "platform/user/UserText.h"

namespace nrx {

std::string toUtf8(std::wstring_view s) { return UserToUtf8(s); }
std::wstring fromUtf8(std::string_view s) { return UserFromUtf8(s); }

}  // namespace nrx
