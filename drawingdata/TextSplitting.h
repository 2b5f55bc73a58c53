#pragma once
// Cutting texts into pieces: items between separators (SplitString) and pieces of a width for table cells
// and leader texts (SplitStringN). Both give text chains (RTSTR, each piece its own copy) that the caller
// releases with FreeRb; pieces have no length limit.

#include <string>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"

// Replaces an allocated (malloc) string by an allocated copy of text; a null text changes nothing.
void SetMallocString(wchar_t*& str, const wchar_t* text);
void SetMallocString(wchar_t*& str, const CString& text);

// The items between separators, trimmed (spaces, line feeds and carriage returns at the end, spaces at the
// start); empty items are dropped. Null for a text with no items; count (when given) = the number of items.
resbuf* SplitString(const wchar_t* text, wchar_t separator, int* count = nullptr);
resbuf* SplitString(const CString& text, wchar_t separator, int* count = nullptr);

// Pieces of about width characters. Mode 0 wraps after the last separator within the width (a word longer
// than the width is cut after width + 2 characters); mode 1 breaks after the first separator at or beyond
// the width. A line feed or carriage return ends the split. Always at least one (maybe empty) piece.
resbuf* SplitStringN(const wchar_t* text, int width, wchar_t separator, int mode);
resbuf* SplitStringN(const CString& text, int width, wchar_t separator, int mode);

namespace kv {
// The pieces of SplitStringN as strings (what the chain is built from).
std::vector<std::wstring> SplitStringPieces(const std::wstring& text, int width, wchar_t separator, int mode);
}  // namespace kv
