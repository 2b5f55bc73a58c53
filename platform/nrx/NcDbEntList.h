#pragma once
// The host offers here: the entity-list interface: objects as group-code lists, walked and changed by name.
// Our stand-in: lists are the objects' DXF groups (with -1 for the name); lists given to ncdbEntMod and
// ncdbEntMake carry their subclass markers (100) as ncdbEntGet gives them; the type is RTDXF0 or 0. All work on the working database.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The list of an object (the caller releases it), or null.
resbuf* ncdbEntGet(const ads_name ent);
// Changes an object from its list (the -1 group names it). RTNORM or RTERROR.
int ncdbEntMod(const resbuf* ent);
// Makes an entity from a list and appends it to the current space. RTNORM or RTERROR.
int ncdbEntMake(const resbuf* ent);
// Makes an object or entity without an owner (for ncdbDictAdd); result = its name.
int ncdbEntMakeX(const resbuf* ent, ads_name result);
// Erases an entity, or brings an erased one back.
int ncdbEntDel(const ads_name ent);
// The last main entity of the drawing.
int ncdbEntLast(ads_name result);
// The entity after ent (the first one when ent is null); attributes follow their block reference.
int ncdbEntNext(const ads_name ent, ads_name result);
// The object of a handle given as hexadecimal text.
int ncdbHandEnt(const wchar_t* handle, ads_name entres);
int ncdbNamedObjDict(ads_name result);
// The list of a dictionary's entry (the caller releases it), or null.
resbuf* ncdbDictSearch(const ads_name dict, const wchar_t* sym, int setnext);
// Adds an ownerless object to a dictionary; RTERROR when the name is taken.
int ncdbDictAdd(const ads_name dict, const wchar_t* symname, const ads_name newobj);
int ncdbDictRemove(const ads_name dict, const wchar_t* symname);
int ncdbDictRename(const ads_name dict, const wchar_t* oldsym, const wchar_t* newsym);
