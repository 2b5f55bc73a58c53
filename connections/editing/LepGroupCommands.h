#pragma once
// The line-group commands: LEPGroupsInfo collects the groups and shows them in dialog 2013, AddToLEPGroup
// moves lines into the group of a target line, ShowLEPGroup and HideLEPGroup move a group's lines to the
// highlight layer and back.

#include "connections/editing/LepGroups.h"

void LEPGroupsInfo();
void AddToLEPGroup();
void ShowLEPGroup();
void HideLEPGroup();

// The designation a line of designation takes in the group target: the target, the separator and the part
// after the first separator of the old designation; the target alone when no separator is set or the old
// designation holds none.
CString MoveToLepGroup(const CString& designation, const CString& target, wchar_t separator);

// The list LEPGroupsInfo collected last, for the current document; null when there is none (a list of
// another document is forgotten, as is one whose document closes).
LepGroupList* StoredLepGroupList();
void DiscardStoredLepGroupList();

// The dialog templates, the four commands and the plan-scheme exchange.
void InstallLepGroupCommands();
