#include "calculations/protection/selection/CircuitWalks.h"

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "calculations/loads/PolusValues.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/ENameChain.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr int kLevelCount = 100;

const wchar_t* const kDevice = L"Аппарат защиты и управления";
const wchar_t* const kConnection = L"Соединение";
const wchar_t* const kReceiver = L"Электроприемник";
const wchar_t* const kSource = L"Источник питания";

// What a walk does with one element met: collect, stop the chain here, or go on.
enum class Rule { Pass, Collect, Stop, CollectAndStop };
using ElementRule = std::function<Rule(const CircuitKey& e, CCircuitWalkMemo& m)>;

struct Walk {
  bool allLinks;    // level records expanded over every forward link, not just the next elements
  bool sourceEnds;  // a power source ends a chain besides a receiver
  ElementRule rule;
};

// A branch point queued for the next level, with the elements from the device down to it.
struct Branch {
  CircuitLink at;
  std::shared_ptr<const std::vector<CircuitKey>> path;
};

// Reads through the caller's memo, or through one of its own for this walk alone.
struct MemoRef {
  explicit MemoRef(CCircuitWalkMemo* given) : m(given ? *given : own) {}
  CCircuitWalkMemo own;
  CCircuitWalkMemo& m;
};

void RunWalk(const ads_name device, const Walk& walk, CCircuitWalkMemo& m) {
  std::vector<Branch> level{{{KeyOf(device), 0, 0}, std::make_shared<std::vector<CircuitKey>>(1, KeyOf(device))}};
  for (int l = 0; l < kLevelCount && !level.empty(); ++l) {
    std::vector<Branch> below;
    for (const Branch& b : level) {
      const bool isDevice = l == 0;
      const std::vector<CircuitLink> first =
          walk.allLinks ? m.AllNext(b.at.elem)
                        : m.Next(b.at.elem, isDevice ? 2 : b.at.side, isDevice ? 1 : b.at.number);
      for (const CircuitLink& start : first) {
        // An element already on the path from the device means the supply links close a loop: the chain
        // ends there instead of going round for ever. Two paths that only meet again both go on.
        std::unordered_set<CircuitKey, CircuitKeyHash> onPath(b.path->begin(), b.path->end());
        std::vector<CircuitKey> chain;
        CircuitLink e = start;
        for (;;) {
          if (!onPath.insert(e.elem).second) break;
          chain.push_back(e.elem);
          const Rule rule = walk.rule(e.elem, m);
          if (rule == Rule::Stop || rule == Rule::CollectAndStop) break;
          const CString& role = m.Role(e.elem);
          if (role == kReceiver || (walk.sourceEnds && role == kSource)) break;
          const std::vector<CircuitLink>& next = m.Next(e.elem, e.side, e.number);
          if (next.empty()) break;
          if (next.size() > 1) {
            if (l + 1 < kLevelCount) {
              auto path = std::make_shared<std::vector<CircuitKey>>(*b.path);
              path->insert(path->end(), chain.begin(), chain.end());
              below.push_back({e, std::move(path)});
            }
            break;
          }
          e = next.front();
        }
      }
    }
    level = std::move(below);
  }
}

void AppendName(resbuf*& head, resbuf*& tail, const CircuitKey& e) {
  const ads_name name = {e.a, e.b};
  AppendEName(head, tail, name);
}

resbuf* Collect(const ads_name device, bool allLinks, bool sourceEnds, CCircuitWalkMemo* memo,
                const ElementRule& rule) {
  resbuf *head = nullptr, *tail = nullptr;
  MemoRef ref(memo);
  RunWalk(device,
          {allLinks, sourceEnds,
           [&](const CircuitKey& e, CCircuitWalkMemo& m) {
             const Rule r = rule(e, m);
             if (r == Rule::Collect || r == Rule::CollectAndStop) AppendName(head, tail, e);
             return r;
           }},
          ref.m);
  return head;
}

bool StopsAt(const CircuitKey& e, CCircuitWalkMemo& m, int condition) {
  return m.Class(e) == kDevice && m.ActiveRelease(e) && m.Short(e, L"KVE_COMMUTCONDITIONREC", condition) == 0;
}

// The shock coefficient from the widest X/R of the receiver's phase poles, 1.0 without pole records.
double ShockCoefficient(const ads_name e) {
  double ratio = 0.0;
  bool first = true;
  for (wchar_t letter : {L'A', L'B', L'C'}) {
    double ur = 0, ui = 0, ir = 0, ii = 0;
    const bool has = GetRealFromPolusRec(e, letter, 0, 1, 42, ur) && GetRealFromPolusRec(e, letter, 0, 1, 43, ui) &&
                     GetRealFromPolusRec(e, letter, 0, 1, 53, ir) && GetRealFromPolusRec(e, letter, 0, 1, 54, ii);
    const bool isA = first;
    first = false;
    if (!has || std::abs(std::complex<double>(ir, ii)) == 0.0) continue;
    const std::complex<double> z = std::complex<double>(ur, ui) / std::complex<double>(ir, ii);
    if (IsUnset(z.real())) continue;
    if (z.real() > 0.0001) {
      const double r = z.imag() / z.real();
      if (isA || r > ratio) ratio = r;
    } else {
      ratio = 0.0;
    }
  }
  if (ratio == 0.0) return 1.0;
  const double ta = ratio / 314.0, phi = std::atan(ratio), t = (phi + 1.57) * 0.01 / 3.14;
  return std::sin(phi) * std::exp(-t / ta) + 1.0;
}

}  // namespace

bool HasActiveRelease(const ads_name d) {
  const auto kind = [&](const wchar_t* rec, int code) {
    CString text;
    GetElemString(d, rec, code, text);
    return text != L"Нет";
  };
  const auto on = [&](const wchar_t* rec, int code) {
    short value = 0;
    GetElemShort(d, rec, code, value);
    return value != 0;
  };
  return (kind(L"KVE_COMMUTREC_LTD", 1) && on(L"KVE_COMMUTREC_LTD", 61)) ||
         (kind(L"KVE_COMMUTREC_STD", 1) && on(L"KVE_COMMUTREC_STD", 61)) ||
         (kind(L"KVE_COMMUTREC_INST", 1) && on(L"KVE_COMMUTREC_INST", 60)) ||
         (kind(L"KVE_COMMUTREC_INST", 3) && on(L"KVE_COMMUTREC_INST", 61));
}

resbuf* GetCommutProtectedLeps(const ads_name device, CCircuitWalkMemo* memo) {
  return Collect(device, false, false, memo, [](const CircuitKey& e, CCircuitWalkMemo& m) {
    if (StopsAt(e, m, 62)) return Rule::Stop;
    if (m.Class(e) == kConnection && m.Short(e, L"KVE_CONDITION", 170) != 0) return Rule::Collect;
    return Rule::Pass;
  });
}

resbuf* GetCommutMinShortElems(const ads_name device, CCircuitWalkMemo* memo) {
  return Collect(device, true, true, memo, [](const CircuitKey& e, CCircuitWalkMemo& m) {
    return StopsAt(e, m, 61) ? Rule::Stop : Rule::Collect;
  });
}

CommutLoadNode* GetCommutStartLoads(const ads_name device, CCircuitWalkMemo* memo) {
  resbuf* loads = Collect(device, false, false, memo, [](const CircuitKey& e, CCircuitWalkMemo& m) {
    if (m.Role(e) == kReceiver && m.Real(e, L"KVE_ELECTRICAL_CHAR", 45, 0.0) > 1.0 &&
        m.Short(e, L"KVE_CONDITION", 72))
      return Rule::Collect;
    return Rule::Pass;
  });
  CommutLoadNode* head = nullptr;
  CommutLoadNode** tail = &head;
  for (const resbuf* rb = loads; rb; rb = rb->rbnext) {
    auto* node = new CommutLoadNode;
    node->Elem[0] = rb->resval.rlname[0];
    node->Elem[1] = rb->resval.rlname[1];
    CString designation;
    GetElemString(node->Elem, L"KVE_DRAW", 2, designation);
    CopyToField(node->Designation, designation.GetString());
    double re = 0, im = 0, tStart = 0;
    GetMaxPhaseCurrentEx(node->Elem, &re, &im, &node->IStart, &node->Phases, &tStart);
    node->TStart = tStart;
    node->IMaxPolus = GetMaxPolusValue(node->Elem);
    node->KShock = ShockCoefficient(node->Elem);
    *tail = node;
    tail = &node->next;
  }
  ncutRelRb(loads);
  return head;
}

void GetCommutMaxShortCurrents(const ads_name device, double& peak, double& effective, CCircuitWalkMemo* memo) {
  peak = effective = 0.0;
  resbuf* elems = Collect(device, true, true, memo, [](const CircuitKey&, CCircuitWalkMemo&) { return Rule::Collect; });
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const double p = GetShortCurrent01(rb->resval.rlname);
    if (p > peak) {
      peak = p;
      effective = GetShortCurrent02(rb->resval.rlname);
    }
  }
  ncutRelRb(elems);
}

void GetCommutMaxLoadCurrent(const ads_name device, double& current, CCircuitWalkMemo* memo) {
  resbuf* receivers = Collect(device, true, true, memo, [](const CircuitKey& e, CCircuitWalkMemo& m) {
    if (m.Role(e) == kReceiver) return Rule::Collect;
    return m.Role(e) == kSource ? Rule::Stop : Rule::Pass;
  });
  for (const resbuf* rb = receivers; rb; rb = rb->rbnext) current = std::max(current, GetMaxPolusValue(rb->resval.rlname));
  ncutRelRb(receivers);
}

double GetCommutLepLength(const ads_name device, bool* unset, CCircuitWalkMemo* memo) {
  double sum = 0.0;
  if (unset) *unset = false;
  MemoRef ref(memo);
  RunWalk(device,
          {false, false,
           [&](const CircuitKey& e, CCircuitWalkMemo& m) {
             if (m.Class(e) != kConnection) return Rule::Pass;
             // An unset length would make the leakage current absurd: it adds nothing.
             const double length = m.Real(e, L"KVE_CONSTRUCTION", 50, kUnsetValue);
             if (IsSet(length)) sum += length;
             else if (unset) *unset = true;
             return Rule::Pass;
           }},
          ref.m);
  return sum;
}

resbuf* GetUpperCommuts(const ads_name device, CCircuitWalkMemo* memo) {
  MemoRef ref(memo);
  CCircuitWalkMemo& m = ref.m;
  resbuf *head = nullptr, *tail = nullptr;
  CircuitLink at{KeyOf(device), 1, 0};
  // Each element is passed once: a loop of supply links that never reaches a source ends where it closes,
  // so the walk takes at most as many steps as the scheme has elements.
  std::unordered_set<CircuitKey, CircuitKeyHash> passed;
  while (passed.insert(at.elem).second && m.Role(at.elem) != kSource) {
    const std::optional<CircuitLink> prev = m.Prev(at.elem, at.side, at.number);
    if (!prev || m.Short(at.elem, L"KVE_CONDITION", 63) == 1) break;
    if (m.Class(at.elem) == kDevice && m.ActiveRelease(at.elem)) AppendName(head, tail, at.elem);
    at = *prev;
  }
  return head;
}
