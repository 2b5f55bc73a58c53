#pragma once
// The two-directional links of an element grouped by partner and pair of points: one heap node per
// partner, own point and partner point, with a flag for each linked pole. Lists belong to whoever built them.

#include "platform/nrx/NcDbObjectId.h"

struct NderLinkNode {
  NderLinkNode* next;
  ads_name partner;
  unsigned char ownSide;      // 1 when the element's point is an output
  unsigned char partnerSide;  // 1 when the partner's point is an output
  int ownNumber;
  int partnerNumber;
  unsigned char poles[6];  // A, B, C, P, N, G linked
};

// A node with no partner and no poles, from the element's output 1 to the partner's input 1.
NderLinkNode* NewNderLinkNode();
void FreeNderLinkList(NderLinkNode*& head);

// The index (0 to 5) of a pole letter in the flags, -1 for any other letter.
int NderPolusIndex(wchar_t letter);

// The element's KVE_NDER links, one node per partner and pair of points, in record order.
NderLinkNode* GetNderLinkList(const ads_name elem);
