#pragma once
// What the upgrade steps share: their element lists over the working drawing, walked in order and released,
// and values read as the steps read them (a missing record or code gives the empty text or false).

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"

// GetElemList over the working drawing: embedded elements taken or not, the mode (0 elements, 2 labels,
// 3 elements and labels, 1 the elements behind labels), the filters on KVE_WHAT.
resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter = {});

// Runs fn for each entity of the list and releases it.
template <class Fn>
void ForEachElem(resbuf* list, Fn&& fn) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) fn(rb->resval.rlname);
  FreeRb(list);
}

// A text of an element's record: empty when the record or code is missing.
CString ElemText(const ads_name elem, const wchar_t* rec, int code);

// The first item of a code in a chain when its value is of that kind, else null.
resbuf* FirstItemOf(resbuf* chain, int code, nrx::RbKind kind);
// The command-line line of the record writers for a code a record lacks.
void ReportMissingCode(const wchar_t* recName, int code);
