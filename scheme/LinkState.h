#pragma once
// Whether a scheme element takes part in a circuit, pole by pole, judged against its role (KVE_WHAT 3),
// and one step of a chain walk that tags an element's links with their direction.

#include "platform/nrx/NcDbObjectId.h"

struct ConnectRec;

// Flag order of a link state: A, B, C, P, N, G. When neither N nor G is set, P tells whether any of the
// conductors P, N and G takes part.
constexpr int kLinkStateCount = 6;

// From the direction-tagged links: a source needs a link downstream, a receiver one upstream, an
// intermediate element both. Every flag 0 for an element without a role.
void GetElemLinkState(const ads_name elem, char state[kLinkStateCount]);
// From the number of node links: a source or receiver needs one, an intermediate element two.
void GetElemNderLinkState(const ads_name elem, char state[kLinkStateCount]);

// Standing on elem: the nodes already in next (directed links) are tagged downstream on elem and upstream
// on their partners; of the candidates (whose FromElem is the element the walk came from), the one leading
// back is tagged upstream and the others downstream, appended to next with FromElem = elem. Always true.
bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem);
