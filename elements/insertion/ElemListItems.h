#pragma once
// The items of a comma list in a catalogue or kind cell ("IP54, IP65"), each trimmed, empty ones left out.

#include <vector>

#include "platform/mfc/String.h"

std::vector<CString> ElemListItems(const CString& list);
