#include "calculations/protection/selection/CircuitWalks.h"

#include <cmath>
#include <complex>
#include <functional>

#include "calculations/loads/PolusValues.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr int kLevelCount = 100;
// A scheme has far fewer elements; a supply loop is cut here.
constexpr int kUpwardStepLimit = 100000;
constexpr double kUnsetAbove = 7777777777.0;

const wchar_t* const kDevice = L"Аппарат защиты и управления";
const wchar_t* const kConnection = L"Соединение";
const wchar_t* const kReceiver = L"Электроприемник";
const wchar_t* const kSource = L"Источник питания";

CString What(const ads_name e, int code) {
  CString text;
  GetElemString(e, L"KVE_WHAT", code, text);
  return text;
}
int Int16(const ads_name e, const wchar_t* rec, int code) {
  short value = 0;
  GetElemShort(e, rec, code, value);
  return value;
}
double Real(const ads_name e, const wchar_t* rec, int code, double fallback = 0.0) {
  double value = fallback;
  GetElemReal(e, rec, code, value);
  return value;
}

// What a walk does with one element met: collect, stop the chain here, or go on.
enum class Rule { Pass, Collect, Stop, CollectAndStop };
using ElementRule = std::function<Rule(const ads_name e, const CString& cls, const CString& role)>;

struct Walk {
  bool allLinks;        // level records expanded over every forward link, not just the next elements
  bool sourceEnds;      // a power source ends a chain besides a receiver
  ElementRule rule;
};

ConnectRec* Expand(const ads_name e, short side, short number, bool allLinks) {
  ConnectRec* links = nullptr;
  if (allLinks) return GetConnectList(e, L"KVE_NEXT", L"F", 0, 0, false);
  GetNextElem(e, L"F", side, number, links);
  return links;
}

void Append(ConnectRec*& level, const ads_name e, short side, short number) {
  ConnectRec* rec = NewConnectRec();
  rec->Partner[0] = e[0];
  rec->Partner[1] = e[1];
  rec->PartnerSide = side;
  rec->PartnerNumber = number;
  ConnectRec** tail = &level;
  while (*tail) tail = &(*tail)->next;
  *tail = rec;
}

void RunWalk(const ads_name device, const Walk& walk) {
  ConnectRec* levels[kLevelCount] = {};
  Append(levels[0], device, 0, 0);
  for (int l = 0; l < kLevelCount; ++l) {
    if (l > 0 && !levels[l]) break;
    for (const ConnectRec* r = levels[l]; r; r = r->next) {
      const bool isDevice = l == 0;
      ConnectRec* first = Expand(r->Partner, isDevice ? 2 : r->PartnerSide, isDevice ? 1 : r->PartnerNumber,
                                 walk.allLinks);
      for (const ConnectRec* start = first; start; start = start->next) {
        ads_name e = {start->Partner[0], start->Partner[1]};
        short side = start->PartnerSide, number = start->PartnerNumber;
        for (;;) {
          const CString cls = What(e, 2), role = What(e, 3);
          const Rule rule = walk.rule(e, cls, role);
          if (rule == Rule::Stop || rule == Rule::CollectAndStop) break;
          if (role == kReceiver || (walk.sourceEnds && role == kSource)) break;
          ConnectRec* next = nullptr;
          GetNextElem(e, L"F", side, number, next);
          if (!next) break;
          if (next->next) {
            if (l + 1 < kLevelCount) Append(levels[l + 1], e, side, number);
            FreeConnectList(next);
            break;
          }
          e[0] = next->Partner[0];
          e[1] = next->Partner[1];
          side = next->PartnerSide;
          number = next->PartnerNumber;
          FreeConnectList(next);
        }
      }
      FreeConnectList(first);
    }
  }
  for (ConnectRec*& level : levels) FreeConnectList(level);
}

void AppendName(resbuf*& head, resbuf*& tail, const ads_name e) {
  resbuf* rb = ncutNewRb(RTENAME);
  rb->resval.rlname[0] = e[0];
  rb->resval.rlname[1] = e[1];
  (head ? tail->rbnext : head) = rb;
  tail = rb;
}

resbuf* Collect(const ads_name device, bool allLinks, bool sourceEnds,
                const std::function<Rule(const ads_name, const CString&, const CString&)>& rule) {
  resbuf *head = nullptr, *tail = nullptr;
  RunWalk(device, {allLinks, sourceEnds, [&](const ads_name e, const CString& cls, const CString& role) {
                     const Rule r = rule(e, cls, role);
                     if (r == Rule::Collect || r == Rule::CollectAndStop) AppendName(head, tail, e);
                     return r;
                   }});
  return head;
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
    if (z.real() >= kUnsetAbove) continue;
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
  return (kind(L"KVE_COMMUTREC_LTD", 1) && Int16(d, L"KVE_COMMUTREC_LTD", 61)) ||
         (kind(L"KVE_COMMUTREC_STD", 1) && Int16(d, L"KVE_COMMUTREC_STD", 61)) ||
         (kind(L"KVE_COMMUTREC_INST", 1) && Int16(d, L"KVE_COMMUTREC_INST", 60)) ||
         (kind(L"KVE_COMMUTREC_INST", 3) && Int16(d, L"KVE_COMMUTREC_INST", 61));
}

resbuf* GetCommutProtectedLeps(const ads_name device) {
  return Collect(device, false, false, [](const ads_name e, const CString& cls, const CString&) {
    if (cls == kDevice && HasActiveRelease(e) && Int16(e, L"KVE_COMMUTCONDITIONREC", 62) == 0) return Rule::Stop;
    if (cls == kConnection && Int16(e, L"KVE_CONDITION", 170) != 0) return Rule::Collect;
    return Rule::Pass;
  });
}

resbuf* GetCommutMinShortElems(const ads_name device) {
  return Collect(device, true, true, [](const ads_name e, const CString& cls, const CString&) {
    if (cls == kDevice && HasActiveRelease(e) && !Int16(e, L"KVE_COMMUTCONDITIONREC", 61)) return Rule::Stop;
    return Rule::Collect;
  });
}

CommutLoadNode* GetCommutStartLoads(const ads_name device) {
  resbuf* loads = Collect(device, false, false, [](const ads_name e, const CString&, const CString& role) {
    if (role == kReceiver && Real(e, L"KVE_ELECTRICAL_CHAR", 45) > 1.0 && Int16(e, L"KVE_CONDITION", 72))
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

void GetCommutMaxShortCurrents(const ads_name device, double& peak, double& effective) {
  peak = effective = 0.0;
  resbuf* elems = Collect(device, true, true, [](const ads_name, const CString&, const CString&) { return Rule::Collect; });
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const double p = GetShortCurrent01(rb->resval.rlname);
    if (p > peak) {
      peak = p;
      effective = GetShortCurrent02(rb->resval.rlname);
    }
  }
  ncutRelRb(elems);
}

void GetCommutMaxLoadCurrent(const ads_name device, double& current) {
  resbuf* receivers = Collect(device, true, true, [](const ads_name, const CString&, const CString& role) {
    if (role == kReceiver) return Rule::Collect;
    return role == kSource ? Rule::Stop : Rule::Pass;
  });
  for (const resbuf* rb = receivers; rb; rb = rb->rbnext) current = std::max(current, GetMaxPolusValue(rb->resval.rlname));
  ncutRelRb(receivers);
}

double GetCommutLepLength(const ads_name device, bool* unset) {
  double sum = 0.0;
  if (unset) *unset = false;
  RunWalk(device, {false, false, [&](const ads_name e, const CString& cls, const CString&) {
                     if (cls != kConnection) return Rule::Pass;
                     // An unset length would make the leakage current absurd: it adds nothing.
                     const double length = Real(e, L"KVE_CONSTRUCTION", 50, 7777777778.0);
                     if (length <= kUnsetAbove) sum += length;
                     else if (unset) *unset = true;
                     return Rule::Pass;
                   }});
  return sum;
}

resbuf* GetUpperCommuts(const ads_name device) {
  resbuf *head = nullptr, *tail = nullptr;
  ads_name e = {device[0], device[1]};
  short side = 1, number = 0;
  for (int step = 0; step < kUpwardStepLimit; ++step) {
    if (What(e, 3) == kSource) break;
    ads_name prev;
    short prevSide = 0, prevNumber = 0;
    if (!GetPrevElem(e, L"F", side, number, prev, prevSide, prevNumber) || Int16(e, L"KVE_CONDITION", 63) == 1) break;
    if (What(e, 2) == kDevice && HasActiveRelease(e)) AppendName(head, tail, e);
    e[0] = prev[0];
    e[1] = prev[1];
    side = prevSide;
    number = prevNumber;
  }
  return head;
}
