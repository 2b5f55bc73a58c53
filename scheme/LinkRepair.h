#pragma once
// Removal and repair of pole links: all links of an element with the partners' back links, links naming
// elements that no longer exist, links of poles or of inputs and outputs an element no longer has, and the
// re-keying of back links after an element's entity changed. "KVE_ISCT" links are never touched here.
// Every removal takes the partner's back link with it, so no operation leaves a one-sided link.

#include <string>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Removes the element's KVE_PREV, KVE_NEXT and KVE_NDER records whose partner is not a valid entity,
// reporting each type and each record on the command line.
void BadConnectsClean(const ads_name elem);

// Removes every KVE_NDER, KVE_NEXT and KVE_PREV record of the element and, on each partner, the records of
// the same or the mirrored type and pole that name the element back; one line per removed record.
void DeleteElemPolusConnects(const ads_name elem);
// DeleteElemPolusConnects for each entity name of the chain, in order.
void DeleteElemListPolusConnects(const resbuf* elems);

// For every KVE_NDER link of elem, re-keys the partner's first back link that names former (and is not yet
// keyed with elem's id) to a record that names elem. RekeyElemLinks passes the element as both.
void RekeyNderLinks(const ads_name elem, const ads_name former);
void RekeyElemLinks(const ads_name elem);

// When the element no longer has the pole on any input or output, removes its KVE_NDER links of the pole
// and their back links, each reported. The end is accepted and not used.
void DeleteAbsentPolusConnects(const ads_name elem, int pole, int end);
// Removes the element's KVE_NDER links of the pole at the end (0 inputs, 1 outputs) and number, and each
// partner's back link of those links. Silent.
void DeleteAbsentPolusNders(const ads_name elem, int pole, int end, int number);

// Removes from the partner its two-directional back link of the element's record own (the mirrored sides
// and numbers, naming the element), reporting when asked. True when one was removed.
bool RemoveNderBackLink(const ads_name partner, const ads_name elem, const std::wstring& own, bool report);
