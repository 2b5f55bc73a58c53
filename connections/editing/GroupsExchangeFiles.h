#pragma once
// The additional drawing files that the line-group information and the plan-scheme exchange share: the
// leading run of code-300 strings of the settings record KV_REC_GROUPS_EXCHANGE_CONDITION, one full path
// each, the record's other items after them.

#include <vector>

#include "platform/mfc/String.h"

class CListBox;

// A path longer than a record item holds (254 characters) is refused rather than cut.
inline constexpr int kExchangeFilePathMax = 254;

// The paths of the working drawing's record in order; empty when the record is missing.
std::vector<CString> ReadGroupsExchangeFiles();
// Puts the paths in front of the record's other items; nothing is written when the record is missing or
// empty. False when nothing was written.
bool WriteGroupsExchangeFiles(const std::vector<CString>& files);

// The system's file choice ("Файл dwg", several files); each chosen path joins the list box unless it is
// the working drawing's file, already listed or too long for the record, each refusal told to the user.
// False when the choice was cancelled.
bool AddGroupsExchangeFiles(CListBox& list);
// Removes the selected entries; false (with the message) when none is selected.
bool DeleteGroupsExchangeFiles(CListBox& list);
// The list box's strings in order.
std::vector<CString> ListBoxStrings(CListBox& list);
