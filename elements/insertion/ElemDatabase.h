#pragma once
// The catalogue database of an element: the file its KVE_WHAT code 308 names, opened as the catalogue opens
// its files; closing it; and whether a database holds a table.

#include "catalogue/DatabaseEx.h"
#include "platform/nrx/NcDbObjectId.h"

// What OpenCatalogDatabase answers for the element's database file (FALSE when the element names none).
BOOL OpenElemDatabase(const ads_name elem, CDatabaseEx* database);
void CloseDatabase(CDatabase* database);
// 1 when the open database lists a table of exactly that name, else 0 (a closed database has no tables).
int HasDbTable(CDatabase* database, const wchar_t* tableName);
