#pragma once
// Repairs of element records at load: the group codes later versions added to an element's main records,
// and one repair for each element family (scheme elements, distribution devices, sites, nomogram lines,
// lighting-calculation texts). Every repair can run again on its own result and changes nothing then.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Appends to the element's KVE_WHAT, KVE_DRAW, KVE_CONDITION, KVE_CONSTRUCTION and KVE_DRAW1 the codes they
// lack (each group after its test code), or gives the element a default KVE_DRAW1.
void CompleteElemRecs(const ads_name elem);
// The same for each element of the drawing's model space in turn.
class NcDbDatabase;
void CompleteElemRecs(NcDbDatabase* db);
// The same for each element of an entity-name chain, in its order.
void CompleteElemRecs(const resbuf* elems);
// Removes the obsolete record NDERF; KVE_DRAW1 278 of 2 becomes 0.
void UpdateSchemeElemRecs(const ads_name elem);
// The four family repairs over the working drawing; their lists of elements come from lists when given.
class CElemListBatch;
void UpdateDistribDevs(CElemListBatch* lists = nullptr);
void UpdateSites(CElemListBatch* lists = nullptr);
void UpdateNomogramLines(CElemListBatch* lists = nullptr);
void DeleteUnboundLightingTexts(CElemListBatch* lists = nullptr);

// The element's own level of these repairs (its record KV_UPDATE, code 60; 0 without it), and the raise of
// that level once a repair has been done, so that it is not done twice.
int GetElemUpdateLevel(const ads_name elem);
void RaiseElemUpdateLevel(const ads_name elem, int level);
