#include "scheme/LinkState.h"

#include <cstring>
#include <string>

#include "drawingdata/RecordValues.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/PolusBind.h"

namespace {

enum class Role { None, Source, Intermediate, Receiver };

Role ReadRole(const ads_name elem) {
  CString text;
  if (!GetElemString(elem, L"KVE_WHAT", 3, text)) return Role::None;
  const std::wstring role = text.GetString();
  if (role == L"Источник питания") return Role::Source;
  if (role == L"Промежуточный элемент") return Role::Intermediate;
  if (role == L"Электроприемник") return Role::Receiver;
  return Role::None;
}

// What is known of one pole (or of several taken together): "up" and "down" are the two facts the role
// rule weighs (upstream/downstream links, or one/two node links).
struct PoleFacts {
  bool up = false, down = false;
  PoleFacts& operator|=(const PoleFacts& o) {
    up = up || o.up;
    down = down || o.down;
    return *this;
  }
};

// The facts of each pole from its link counts.
using FactsFn = PoleFacts (*)(const PoleLinkCounts& counts);

PoleFacts TaggedFacts(const PoleLinkCounts& c) { return {c.prev > 0, c.next > 0}; }

// For node links: "up" = at least one, "down" = at least two.
PoleFacts NderFacts(const PoleLinkCounts& c) { return {c.all >= 1, c.all >= 2}; }

char Judge(Role role, const PoleFacts& f, bool byCount) {
  switch (role) {
    case Role::Source: return byCount ? f.up : f.down;
    case Role::Intermediate: return byCount ? f.down : f.up && f.down;
    case Role::Receiver: return f.up;
    case Role::None: break;
  }
  return 0;
}

void FillLinkState(const ads_name elem, char state[kLinkStateCount], FactsFn facts, bool byCount) {
  std::memset(state, 0, kLinkStateCount);
  const Role role = ReadRole(elem);
  if (role == Role::None) return;
  // Every pole's links counted in one walk of the element's records.
  PoleLinkCounts counts[kLinkStateCount];
  CountPoleLinks(elem, L"ABCPNG", counts);
  PoleFacts conductors;  // P, N and G together
  for (int i = 0; i < kLinkStateCount; ++i) {
    if (i > 3 && state[3]) break;
    PoleFacts f = facts(counts[i]);
    if (i >= 3) conductors |= f;
    state[i] = Judge(role, f, byCount);
  }
  if (!state[4] && !state[5]) {
    if (state[3]) return;
    state[3] = Judge(role, conductors, byCount);
  }
}

}  // namespace

void GetElemLinkState(const ads_name elem, char state[kLinkStateCount]) {
  FillLinkState(elem, state, TaggedFacts, false);
}

void GetElemNderLinkState(const ads_name elem, char state[kLinkStateCount]) {
  FillLinkState(elem, state, NderFacts, true);
}

namespace {

bool MarkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem, CConnectRecStore* store,
                    const LinkTagSetter& setTag) {
  ConnectRec** tail = &next;
  for (ConnectRec* node = next; node; node = node->next) {
    ads_name_set(elem, node->FromElem);
    setTag(elem, node->RecName, L"KVE_NEXT");
    const wchar_t pole[2] = {node->RecName[8], L'\0'};
    ConnectRec* back = store ? GetHardConnectList(node->Partner, L"KVE_PREV", pole, node->PartnerNumber, false, *store)
                             : GetHardConnectList(node->Partner, L"KVE_PREV", pole, node->PartnerNumber, false);
    for (const ConnectRec* rec = back; rec; rec = rec->next)
      if (IsEqualEName(rec->Partner, elem)) setTag(node->Partner, rec->RecName, L"KVE_PREV");
    if (store) store->Release(back);
    else FreeConnectList(back);
    tail = &node->next;
  }
  for (const ConnectRec* cand = candidates; cand; cand = cand->next) {
    if (IsEqualEName(cand->Partner, cand->FromElem)) {
      setTag(elem, cand->RecName, L"KVE_PREV");
      continue;
    }
    *tail = store ? CopyConnectRec(cand, *store) : CopyConnectRec(cand);
    ads_name_set(elem, (*tail)->FromElem);
    tail = &(*tail)->next;
    setTag(elem, cand->RecName, L"KVE_NEXT");
  }
  return true;
}

}  // namespace

namespace {

// The tag written into the drawing's link record at once, for walks that keep no link records of their own.
void WriteLinkTag(const ads_name e, const wchar_t* rec, const wchar_t* tag) { ModStringInExtDic(e, rec, 1, tag); }

}  // namespace

bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem) {
  return MarkDirections(next, candidates, elem, nullptr, WriteLinkTag);
}

bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem, CConnectRecStore& store) {
  return MarkDirections(next, candidates, elem, &store, WriteLinkTag);
}

bool MarkLinkDirections(ConnectRec*& next, const ConnectRec* candidates, const ads_name elem, CConnectRecStore& store,
                        const LinkTagSetter& setTag) {
  return MarkDirections(next, candidates, elem, &store, setTag);
}
