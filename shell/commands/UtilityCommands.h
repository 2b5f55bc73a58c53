#pragma once
// Small utility commands of the command group that work on element data: the laying-protection flag of the
// connections, and the turning of picked elements into plain entities.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class NcDbLine;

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

// The ids of a selection set in order; a null id where a member gives none.
std::vector<NcDbObjectId> SelectionIds(const ads_name ss);

// Adds a vertex to the picked lightweight polylines where a crossing line meets them, line after line.
void AddVertPointCommand();
// Hands the picked entities to the removal of connection vertices inside windows.
void DelVertPointCommand();
// Give the crossed segment of the picked lightweight polylines a half-circle or a straight run.
void SetArcFragmentCommand();
void SetLineFragmentCommand();

// vpt: reads the current paper-space viewport and changes nothing.
void VptCommand();
// ibl: inserts the block of the test drawing as "WWW" and a reference of it at a picked point.
void IblCommand();

// The connection editing inputs these commands use, set at start-up: the crossing line (a new line the
// caller deletes, or null) and the vertex removal in windows over a list of entity names.
extern NcDbLine* (*g_pfnGetLepSecantLine)();
extern int (*g_pfnDelLepVertsInWindow)(const resbuf* names);
