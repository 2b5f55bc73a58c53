#pragma once
// Small utility commands of the command group that work on element data: the laying-protection flag of the
// connections, and the turning of picked elements into plain entities.

#include "platform/nrx/NcDbObjectId.h"

// Marks every connection element of the working drawing as protected in laying.
void LepProtCommand();
// Erases the labels of the picked elements and labels and strips their element records.
void KVElemDeleteCommand();
// Erases every entity lying wholly outside a picked window.
void DelLargeCoordEntityCommand();
// Joins the picked texts into one multiline text.
void ConvertToMTextCommand();
// ets and dpl: moves the stretch points of picked entities that lie inside any of several windows.
void StretchInWindowsCommand();
// Prints the TNUM attribute of each picked block reference.
void GetArributListCommand();

// The label entity referenced under the code of the element's record: true only for an existing entity
// other than the element whose KVE_WHAT 330 names the element.
bool GetElemMarkingEntity(const ads_name elem, const wchar_t* recName, int code, ads_name label);
