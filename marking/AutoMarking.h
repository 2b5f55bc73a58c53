#pragma once
// Automatic numbering of a set of elements (command ElemMarking): each element's designation (or
// position) becomes a mark built from the element prefix, a fixed prefix, the board name, a separator,
// a running number, a suffix and the board name again, the elements numbered by their place on the
// drawing, optionally per switchboard and with one number sequence per element prefix.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"

struct AutoMarkOptions {
  bool usePrefix = true;
  CString prefix;
  bool boardInPrefix = false;
  bool prefixUpper = false;
  bool useSeparator = true;
  CString separator = L".";
  int startNumber = 1;
  bool numberingOff = false;
  bool receiverCount = false;
  CString suffix;
  bool boardInSuffix = false;
  bool suffixUpper = false;
  int xDirection = 1;  // 0 none, 1 left to right, 2 right to left
  int yDirection = 1;  // 0 none, 1 top to bottom, 2 bottom to top
  bool withinBoards = false;
  int containment = 0;  // 0 by extents centres, 1 by whole extents
  int target = 0;       // 0 designation (KVE_DRAW 2), 1 position (KVE_DRAW 1)
};

// The options remembered between runs while the module is loaded; start number, numbering off and the
// target are reset at every run.
AutoMarkOptions& RememberedAutoMarkOptions();

// One number sequence: the element prefix it serves (empty for the single counter) and the next number.
struct MarkCounter {
  CString prefix;
  int nextNumber = 1;
};

// The mark of one element: count items, numbered from first, each of the fixed parts with the number,
// joined by single spaces. A count below 1 gives an empty mark.
CString BuildElemMark(const AutoMarkOptions& options, const CString& elemPrefix, const CString& boardName, int first,
                      int count);

// Numbers the elements of the set (entity names, in selection order) of the set's class word and
// refreshes their labels. An element whose receiver count is 0 keeps its mark.
void MarkElemSet(const resbuf* set, const CString& setClass, const AutoMarkOptions& options);

// The set's class: column 1 of the last used row (1..29) of a 30 x 9 class table.
CString ElemSetClass(const CString* table);

// The command.
void ElemMarking();
