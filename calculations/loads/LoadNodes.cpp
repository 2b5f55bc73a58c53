/*
 * Creates, deep-copies and releases the linked result lists of the load calculation. A copied list
 * shares no text or sub-list with its source, so each is released on its own. Records come from
 * new and texts from malloc, which is why a release uses both delete and std::free.
 */
#include "calculations/loads/LoadNodes.h"

#include <cstdlib>
#include <cwchar>

#include "drawingdata/TextSplitting.h"

namespace {

wchar_t* Dup(const wchar_t* text) {
  wchar_t* out = nullptr;
  if (text) SetMallocString(out, text);
  return out;
}

}  // namespace

LoadNode* NewLoadNode() { return new LoadNode(); }

void FreeLoadNodeList(LoadNode*& head) {
  while (head) {
    LoadNode* next = head->next;
    FreeLoadGroupList(head->groups);
    for (LoadItemRec** list : {&head->branches, &head->buildings, &head->extra1, &head->extra2})
      FreeLoadItemList(*list);
    std::free(head->pszDesignation);
    std::free(head->pszProfil);
    delete head;
    head = next;
  }
}

void FreeSourceLoadList(SourceLoadResult*& head) {
  while (head) {
    SourceLoadResult* next = head->next;
    FreeLoadNodeList(head->nodes);
    delete head;
    head = next;
  }
}

void CopyLoadRec(LoadItemRec* target, const LoadItemRec* source) {
  // The whole-record assignment below would overwrite these, so they are set aside and put back:
  // the target stays linked in its own list and keeps its own components.
  LoadItemRec* const next = target->next;
  LoadItemRec* const components = target->components;
  const bool isBreak = target->bBreak;
  const double nodeP = target->dNodeP, nodeK = target->dNodeK;
  wchar_t** texts[] = {&target->pszKind, &target->pszDesignation, &target->pszNormDoc, &target->pszRGroup,
                       &target->pszRSubgroup, &target->pszPurpose, &target->pszBuildGroup,
                       &target->pszBuildSubgroup, &target->pszBuildProfil, &target->pszConstruct};
  // The target's texts go first, since the assignment would lose their pointers. The source must
  // therefore be a different record from the target.
  for (wchar_t** t : texts) std::free(*t);
  *target = *source;
  // Here the pointers are still the source's; without own copies both records would free the same
  // text.
  for (wchar_t** t : texts) *t = Dup(*t);
  target->next = next;
  target->components = components;
  target->bBreak = isBreak;
  target->dNodeP = nodeP;
  target->dNodeK = nodeK;
}

LoadItemRec* DupLoadRec(const LoadItemRec* source) {
  LoadItemRec* rec = NewLoadItemRec();
  CopyLoadRec(rec, source);
  return rec;
}

void CopyLoadList(LoadItemRec**& tail, const LoadItemRec* list) {
  for (const LoadItemRec* r = list; r; r = r->next) {
    LoadItemRec* copy = DupLoadRec(r);
    // DupLoadRec leaves these three at the presets of a new record, so a full copy sets them
    // itself.
    copy->bBreak = r->bBreak;
    copy->dNodeP = r->dNodeP;
    copy->dNodeK = r->dNodeK;
    LoadItemRec** inner = &copy->components;
    CopyLoadList(inner, r->components);
    *tail = copy;
    // The caller's tail moves along, so a second call appends: lists of 2 and 3 records give one
    // of 5, in order.
    tail = &copy->next;
  }
}

LoadGroupRec* CopyLoadGroupList(const LoadGroupRec* list) {
  LoadGroupRec* head = nullptr;
  LoadGroupRec** tail = &head;
  for (const LoadGroupRec* g = list; g; g = g->next) {
    // At first the copy holds the source's pointers; each is replaced below before the copy is
    // linked.
    auto* copy = new LoadGroupRec(*g);
    for (wchar_t** t : {&copy->pszNote, &copy->pszKind, &copy->pszBuildGroup, &copy->pszBuildSubgroup,
                        &copy->pszBuildProfil, &copy->pszConstruct, &copy->pszNormDoc, &copy->pszKey,
                        &copy->pszPurpose})
      *t = Dup(*t);
    copy->next = nullptr;
    copy->subgroups = CopyLoadGroupList(g->subgroups);
    copy->items = nullptr;
    LoadItemRec** items = &copy->items;
    CopyLoadList(items, g->items);
    *tail = copy;
    tail = &copy->next;
  }
  return head;
}
