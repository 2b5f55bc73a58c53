#pragma once
// Pole links between scheme elements: each link is a pair of records, one in each element's extension
// dictionary, naming the other element at codes 330 to 333. Two-directional links ("KVE_NDER", "KVE_ISCT")
// are named prefix, pole, own side, own number, partner side, partner number, "_", partner id; directed
// links ("KVE_NEXT" mirrored by "KVE_PREV") prefix, pole, own number, partner number, "_", partner id.
// Sides are 1 (input) and 2 (output); the partner id is the word of its entity name that is unique within
// its drawing, in decimal.

#include "drawingdata/EntityChecks.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The partner id of a link key.
CString GetPartnerIdText(const ads_name partner);
// The key of a link of the type on the element's side, towards the partner.
CString GetBindRecName(const wchar_t* type, wchar_t pole, int side, int number, int partnerSide, int partnerNumber,
                       const ads_name partner);

// Adds a link record naming the partner (direction tag "" at 1, 60 = 0). False, silently, when a record of
// that name exists already or the dictionary refuses it.
bool WriteBind(const ads_name elem, const wchar_t* recName, const ads_name partner);
// Removes every link of the type and pole between a and b from both elements (ends are not looked at).
void DeleteExistingBind(const ads_name a, int sideA, int numberA, const ads_name b, int sideB, int numberB,
                        const wchar_t* type, wchar_t pole);
// Writes one pole link on both elements after removing the old ones of that type and pole between them.
void WritePolusBind(const ads_name a, int sideA, int numberA, const ads_name b, int sideB, int numberB,
                    const wchar_t* type, wchar_t pole);
