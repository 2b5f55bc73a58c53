#pragma once
// The blanks around a text trimmed, as the connection's texts are kept.

#include "platform/mfc/String.h"

// Removes the leading and then the trailing blanks.
inline void DelLeadingSpaces(CString& text) {
  text.TrimLeft(L' ');
  text.TrimRight(L' ');
}
