#pragma once
// The catalogue lookups of the load calculation: the demand coefficient of a group of receivers
// ("Коэффициенты спроса", interpolated over the group's count or power) and the participation of a building's
// load in the maximum of a larger one ("Сооружения Участие в максимуме"). Neither keeps state between calls.

#include "platform/mfc/String.h"
#include "shell/KVListCtrl.h"  // KV_UNSET_VALUE

// The value that stands for "any" in a building argument of GetGroupKs and in a row's supply level.
inline constexpr const wchar_t* kAnyType = L"любого типа";

// The demand coefficient of the first row matching the group and the building, interpolated at the count or the
// power as the row's condition says; 1.0 (after an alert) when that row has no Kc1; KV_UNSET_VALUE when no row
// matches (printed on the command line) or the table cannot be opened (silently). kAnyType as a building value
// matches every row; the row's supply level kAnyType matches every level given. An empty profile or supply
// level is looked up as "Нет".
double GetGroupKs(CString group, CString subgroup, int count, double power, CString level, CString buildGroup,
                  CString buildSubgroup, CString buildProfil, CString construct);

// K of the first row whose Profil contains the main profile and whose AdjProfil contains the adjacent one (the
// texts matched literally, wildcards included); 1.0 when no row matches, when that row's K is empty, or when the
// table cannot be opened (after a message box).
double GetParticipationK(CString adjProfil, CString mainProfil);

// A LIKE pattern that finds the text anywhere in a column: the wildcards of the text bracketed, so they match
// only themselves. For a bound parameter (no apostrophe doubling).
CString SqlLikeContains(const CString& text);
