#pragma once
// The element record set: the fixed names of an element's records ("KVE_WHAT", "KVE_DRAW", ...) with the
// group codes and values a new record holds. Setters change only codes a record already holds, so every
// writer first creates a missing record here and then sets its values.

#include <span>

#include "drawingdata/RecordLayout.h"
#include "platform/nrx/NcDbObjectId.h"

// The default layout of a record name (exact names, or any name containing "KVE_MEASURE_WIRE" or
// "KVE_PROTECT_WIRE"); empty for a name outside the set.
std::span<const RecordRun> GetDefaultElemRecLayout(const wchar_t* recName);

// Adds the named record with its defaults to the element's extension dictionary. False for a name outside
// the set (with a message box), an id the host gives no entity name for, or a failed add (a record of that
// name exists already and is left as it is).
bool CreateDefaultElemRec(NcDbObjectId elem, const wchar_t* recName);
bool CreateDefaultElemRec(const ads_name elem, const wchar_t* recName);

// Makes an entity a property text: its KVE_WHAT (created when missing) says so at codes 1, 2 and 4.
void MarkAsPropertyText(const ads_name text);
// Points the element's reference (record, code) at the text, the text's KVE_WHAT 330 at the element, and
// marks the text; a text name that denotes no live entity changes nothing.
void LinkPropertyText(const ads_name elem, const wchar_t* recName, int code, const ads_name text);
