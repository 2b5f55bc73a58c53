/*
 * Creates the load and group records and releases them with all they own. A release follows next
 * in a loop and goes into components, subgroups and items by recursion, so the call depth grows
 * with the nesting and not with the length of a list.
 */
#include "calculations/loads/LoadRecords.h"

#include <cstdlib>

namespace {

// Takes a braced list of any length; texts never set may be in it, as free ignores null.
template <std::size_t N>
void FreeTexts(wchar_t* (&&texts)[N]) {
  for (wchar_t* t : texts) std::free(t);
}

}  // namespace

LoadPowers::LoadPowers(double p, double q, double pA, double qA, double pB, double qB, double pC, double qC) {
  total.P = p;
  total.Q = q;
  a.P = pA;
  a.Q = qA;
  b.P = pB;
  b.Q = qB;
  c.P = pC;
  c.Q = qC;
}

LoadItemRec* NewLoadItemRec() { return new LoadItemRec(); }

void FreeLoadItemList(LoadItemRec*& head) {
  while (head) {
    LoadItemRec* next = head->next;
    // Components belong to this record alone; a list linked from two records would be released
    // twice.
    FreeLoadItemList(head->components);
    FreeTexts({head->pszKind, head->pszDesignation, head->pszNormDoc, head->pszRGroup, head->pszRSubgroup,
               head->pszPurpose, head->pszBuildGroup, head->pszBuildSubgroup, head->pszBuildProfil,
               head->pszConstruct});
    delete head;
    head = next;
  }
}

LoadGroupRec* NewLoadGroupRec() { return new LoadGroupRec(); }

void FreeLoadGroupList(LoadGroupRec*& head) {
  while (head) {
    LoadGroupRec* next = head->next;
    FreeLoadGroupList(head->subgroups);
    FreeLoadItemList(head->items);
    FreeTexts({head->pszNote, head->pszKind, head->pszBuildGroup, head->pszBuildSubgroup, head->pszBuildProfil,
               head->pszConstruct, head->pszNormDoc, head->pszKey, head->pszPurpose});
    delete head;
    head = next;
  }
}
