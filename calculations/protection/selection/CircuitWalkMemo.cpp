#include "calculations/protection/selection/CircuitWalkMemo.h"

#include "calculations/protection/selection/CircuitWalks.h"
#include "drawingdata/RecordValues.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"

namespace {

std::vector<CircuitLink> ToLinks(ConnectRec* list) {
  std::vector<CircuitLink> out;
  for (const ConnectRec* r = list; r; r = r->next)
    out.push_back({{r->Partner[0], r->Partner[1]}, r->PartnerSide, r->PartnerNumber});
  FreeConnectList(list);
  return out;
}

const CString& What(std::optional<CString>& slot, const CircuitKey& e, int code) {
  if (!slot) {
    const ads_name n = {e.a, e.b};
    slot.emplace();
    GetElemString(n, L"KVE_WHAT", code, *slot);
  }
  return *slot;
}

}  // namespace

const CString& CCircuitWalkMemo::Class(const CircuitKey& e) { return What(Of(e).cls, e, 2); }
const CString& CCircuitWalkMemo::Role(const CircuitKey& e) { return What(Of(e).role, e, 3); }

bool CCircuitWalkMemo::ActiveRelease(const CircuitKey& e) {
  std::optional<bool>& slot = Of(e).release;
  if (!slot) {
    const ads_name n = {e.a, e.b};
    slot = HasActiveRelease(n);
  }
  return *slot;
}

short CCircuitWalkMemo::Short(const CircuitKey& e, const wchar_t* rec, int code) {
  auto [it, added] = Of(e).shorts.try_emplace({rec, code});
  if (added) {
    const ads_name n = {e.a, e.b};
    short value = 0;
    if (GetElemShort(n, rec, code, value)) it->second = value;
  }
  return it->second.value_or(0);
}

double CCircuitWalkMemo::Real(const CircuitKey& e, const wchar_t* rec, int code, double fallback) {
  auto [it, added] = Of(e).reals.try_emplace({rec, code});
  if (added) {
    const ads_name n = {e.a, e.b};
    double value = 0.0;
    if (GetElemReal(n, rec, code, value)) it->second = value;
  }
  return it->second.value_or(fallback);
}

const std::vector<CircuitLink>& CCircuitWalkMemo::Next(const CircuitKey& e, short side, short number) {
  auto [it, added] = Of(e).next.try_emplace({side, number});
  if (added) {
    const ads_name n = {e.a, e.b};
    ConnectRec* links = nullptr;
    GetNextElem(n, L"F", side, number, links);
    it->second = ToLinks(links);
  }
  return it->second;
}

const std::vector<CircuitLink>& CCircuitWalkMemo::AllNext(const CircuitKey& e) {
  std::optional<std::vector<CircuitLink>>& slot = Of(e).allNext;
  if (!slot) {
    const ads_name n = {e.a, e.b};
    slot = ToLinks(GetConnectList(n, L"KVE_NEXT", L"F", 0, 0, false));
  }
  return *slot;
}

std::optional<CircuitLink> CCircuitWalkMemo::Prev(const CircuitKey& e, short side, short number) {
  std::map<std::pair<short, short>, CircuitLink>& known = Of(e).prev;
  if (auto it = known.find({side, number}); it != known.end()) return it->second;
  const ads_name n = {e.a, e.b};
  ads_name prev;
  CircuitLink link;
  if (!GetPrevElem(n, L"F", side, number, prev, link.side, link.number)) return std::nullopt;
  link.elem = KeyOf(prev);
  known[{side, number}] = link;
  return link;
}
