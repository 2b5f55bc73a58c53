#pragma once
// A list of strings kept at the head of a settings record of the working drawing: its leading run of
// group-300 values; what follows the run belongs to other settings and stays.

#include "platform/mfc/Array.h"

// Appends the record's leading strings to the list; nothing when the record is missing.
void ReadRecordStringList(const wchar_t* recordName, CStringArray& strings);
// Replaces the record's leading strings by the list, keeping the values after them. Nothing when the record
// is missing or holds no values at all.
void WriteRecordStringList(const wchar_t* recordName, const CStringArray& strings);
