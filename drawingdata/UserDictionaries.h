#pragma once
// User dictionaries of the named-objects dictionary and records changed through entity names
// ("ШТАМП_Ф3" with its "ШТАМП11".."ШТАМП15", "KVE_CUR_ROOM"). Results are 1 for success, 0 for failure.

#include "platform/nrx/NcDbObjectId.h"

// out = the user dictionary of that name, made when missing.
int SetUserDicInRootDic(const wchar_t* name, ads_name out);
// out = the entry of that name of the named-objects dictionary; never prints.
int GetRootDicEntryEName(const wchar_t* name, ads_name out);
// Puts the text into the first value of the code in the named record of the dictionary.
void ModStringInUserDic(const ads_name dict, const wchar_t* recName, int code, const wchar_t* text);
// Puts the entity name into the first value of the code by re-making the record: the record gets a new
// entity name. The new record is made before the old one goes, so a failure leaves the old record in place.
int ModENameInUserDic(const ads_name dict, const wchar_t* recName, int code, const ads_name ename);
