#include "calculations/network/NetWalk.h"

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <optional>
#include <utility>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordText.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/FormCircuit.h"
#include "scheme/LinkState.h"

namespace {

constexpr double kTiny = 1e-10;
constexpr double kOpen = 7777777777.0;
constexpr double kEndMark = 7777777778.0;  // the element record of a knot that feeds nothing further
constexpr Complex kTinyZ{kTiny, kTiny};
constexpr Complex kPhaseBreak{9999999999999.0, 9999999999999.0};
constexpr Complex kNeutralBreak{9999999999.0, 0};
// Levels 0 to 99; level 0 is the trunk and holds no branches.
constexpr std::size_t kLevels = 100;
constexpr int kNeutral = 3;

const wchar_t* const kCondition = L"KVE_CONDITION";
const wchar_t* const kReceiverRole = L"Электроприемник";
const wchar_t* const kSourceRole = L"Источник питания";

Complex& operator+=(Complex& a, Complex b) { return a = a + b; }

// The kind record's texts in one walk of it, and the condition record's flags, each record opened once and
// its values found in place; the texts only when not read yet.
void ReadElem(const ads_name elem, NetElemFacts& f) {
  const NcDbObjectId id = IdFromEName(elem);
  if (!f.kindRead) {
    const CElemRecordRead what(id, L"KVE_WHAT");
    static constexpr int kCodes[] = {2, 4, 3, 6};
    const wchar_t* texts[std::size(kCodes)];
    what.GetTexts(kCodes, texts);
    const auto is = [](const wchar_t* text, const wchar_t* value) { return std::wcscmp(text, value) == 0; };
    f.schemeElem = is(texts[0], L"Схемный элемент");
    f.connection = is(texts[0], L"Соединение");
    f.connectionPoint = is(texts[0], L"Точка связи схемы");
    f.generator = is(texts[1], L"Генератор");
    f.systemSource = is(texts[1], L"Узел энергосистемы") || is(texts[1], L"Источник ЭДС");
    f.receiver = is(texts[2], kReceiverRole);
    f.source = is(texts[2], kSourceRole);
    f.transformer = is(texts[3], L"Трансформатор силовой");
    f.kindRead = true;
  }
  const CElemRecordRead condition(id, kCondition);
  static constexpr int kFlags[] = {65, 66, 63, 67, 78, 172};
  short* const to[] = {&f.in, &f.out, &f.off, &f.inactive, &f.neutralNode, &f.core};
  for (std::size_t i = 0; i < std::size(kFlags); ++i) {
    int flag = 0;
    condition.GetInt(kFlags[i], flag);
    *to[i] = static_cast<short>(flag);
  }
  f.flagsRead = true;
}

// Whether the element has the pole (kPolusAnyPhase for any phase), asked once: between formings, of the pole
// records they found with the element's links; else of its records.
bool HasPole(const ads_name elem, NetElemFacts& f, wchar_t letter, CCircuitFormings* formings) {
  static constexpr wchar_t kLetters[] = L"FABCNP";
  const std::size_t i = std::wcschr(kLetters, letter) - kLetters;
  if (f.poles[i] < 0) {
    const auto has = [&](wchar_t l) { return formings ? formings->HasPole(elem, l) : HasPolus(elem, l); };
    f.poles[i] = (letter == L'F' ? has(L'A') || has(L'B') || has(L'C') : has(letter)) ? 1 : 0;
  }
  return f.poles[i] != 0;
}

// Whether the element may have directed links: false only when its dictionary, opened, names none, so that
// asking for them would find nothing and say nothing. Between formings answered from the look at the dictionary
// that read the element's links for them.
bool MayHaveDirectedLinks(const ads_name elem, NetElemFacts& f, CCircuitFormings* formings) {
  if (f.directedLinks < 0 && formings) f.directedLinks = formings->MayHoldNext(elem) ? 1 : 0;
  if (f.directedLinks < 0) {
    const CExtDicRecs recs(IdFromEName(elem));
    bool named = !recs.Dict();
    if (!named)
      for (const NcDbDictionary::Entry& e : recs.Dict()->entries())
        if ((named = IsLiveEntry(e) && EntryNameHolds(e, L"KVE_NEXT", 8))) break;
    f.directedLinks = named ? 1 : 0;
  }
  return f.directedLinks != 0;
}

// An impedance reader's answer, asked once unless asking it showed a warning.
template <class Read>
bool KeptZ(NetKeptZ& kept, Complex* z, Read&& read) {
  if (!kept.kept) {
    const unsigned shown = ElemZWarningsShown();
    Complex v;
    const bool ok = read(&v);
    if (ElemZWarningsShown() != shown) {
      if (ok) *z = v;
      return ok;
    }
    kept = {true, ok, v};
  }
  if (kept.ok) *z = kept.z;
  return kept.ok;
}

// The end of a chain or a list, where the next one is appended.
resbuf** EndOf(resbuf** head) {
  while (*head) head = &(*head)->rbnext;
  return head;
}
template <class T>
T** EndOf(T** head) {
  while (*head) head = &(*head)->next;
  return head;
}

// A value put at the end the tail names, the tail moved behind it.
void PutReal(resbuf**& tail, double value) {
  *tail = ncutNewRb(RTREAL);
  (*tail)->resval.rreal = value;
  tail = &(*tail)->rbnext;
}
void PutName(resbuf**& tail, const ads_name name) {
  *tail = ncutNewRb(RTENAME);
  ads_name_set(name, (*tail)->resval.rlname);
  tail = &(*tail)->rbnext;
}
template <class T>
void PutNode(T**& tail, T* node) {
  *tail = node;
  tail = &node->next;
}

bool HasPartner(const ConnectRec* list, const ads_name partner) {
  for (; list; list = list->next)
    if (IsEqualEName(list->Partner, partner)) return true;
  return false;
}

// Gives a link list back to the walk's store whichever way a step ends.
struct LinkList {
  explicit LinkList(CConnectRecStore& s) : store(s) {}
  ~LinkList() { store.Release(head); }
  LinkList(const LinkList&) = delete;
  LinkList& operator=(const LinkList&) = delete;
  CConnectRecStore& store;
  ConnectRec* head = nullptr;
};

struct SlotElem {
  ads_name elem;
  double R, X;
};

// One branch leaving the start element of a level.
struct Slot {
  std::vector<SlotElem> elems;
  ConnectRec link{};
  Complex chain = kTinyZ;  // with the receivers at its ends
  Complex path = kTinyZ;   // without them
  short neutral = 0;
  ads_name end = {0, 0};
};

struct Level {
  ads_name start = {0, 0};
  std::vector<Slot> slots;
  std::size_t cursor = 0;
  bool Done() const { return cursor >= slots.size(); }
};

// The fields of one phase (or of the neutral) of a knot.
struct KnotPhase {
  std::uint8_t has;
  Complex* Zeq;
  CalcChain** chains;
  ConnectRec** links;
  resbuf **chainR, **chainX, **pathR, **pathX, **children;
};

// The ends of a knot phase's lists, found once for all the branches a level stores (the paths' null for the
// neutral, which keeps none).
struct KnotPhaseEnds {
  CalcChain** chains;
  ConnectRec** links;
  resbuf **chainR, **chainX, **pathR, **pathX, **children;
};

KnotPhase PhaseOf(PowerCalcKnot* k, int phase) {
  switch (phase) {
    case 0: return {k->hasA, &k->ZeqA, &k->chainsA, &k->linksA, &k->chainRA, &k->chainXA, &k->pathRA, &k->pathXA, &k->childrenA};
    case 1: return {k->hasB, &k->ZeqB, &k->chainsB, &k->linksB, &k->chainRB, &k->chainXB, &k->pathRB, &k->pathXB, &k->childrenB};
    case 2: return {k->hasC, &k->ZeqC, &k->chainsC, &k->linksC, &k->chainRC, &k->chainXC, &k->pathRC, &k->pathXC, &k->childrenC};
  }
  return {1, &k->ZeqN, &k->chainsN, &k->linksN, &k->chainRN, &k->chainXN, nullptr, nullptr, &k->childrenN};
}

class CNetWalk {
 public:
  CNetWalk(NetWalkContext& ctx, int phase) : m_ctx(ctx), m_phase(phase) {
    static const wchar_t* const poles[] = {L"A", L"B", L"C", L"N"};
    m_pole = poles[phase];
    for (const LoadCalcNode* n = ctx.loadRecords; n; n = n->next)
      if (n->nLevel != 0) m_loadNodes.insert(KeyOf(n->elem));
    int sourceMode = 0;
    if (GetIntFromCurNetRec(ctx.source, 60, sourceMode)) m_singlePhaseSource = sourceMode == 12 || sourceMode == 22;
    if (ctx.receivers) m_receiversTail = EndOf(ctx.receivers);
  }

  bool Run() {
    ads_name cur, prev = {0, 0};
    ads_name_set(m_ctx.source, cur);
    int side = 2, number = 1;
    m_levels.assign(1, Level{});
    ads_name_set(m_ctx.source, m_levels[0].start);
    if (Neutral()) m_ctx.YneutralBelow = 1 / kTinyZ;
    for (;;) {
      // The element's facts found once a step (again only where a connection point leads on to its partner).
      NetElemFacts* facts = &Facts(cur);
      if (facts->connectionPoint) {
        if (!m_elems) m_elems = GetSchemeElemList(m_ctx.bases);
        ads_name partner;
        if (FindPartnerPoint(cur, *m_elems, partner)) {
          ads_name_set(partner, cur);
          facts = &Facts(cur);
        }
      }
      if (m_goneOn.count(KeyOf(cur))) return Refuse(L"Расчёт сети: по полюсу %s элемент %s достигнут повторно, связи схемы "
                                                    L"образуют замкнутый контур. Расчёт не выполнен",
                                                    m_pole, cur);
      NetElemFacts& d = *facts;
      if (m_first && !Neutral()) m_ctx.trunk.push_back(TrunkOf(cur));
      // Once brought back, an element stays so until the circuits are formed again.
      if ((!Neutral() || !HasPole(cur, d, L'F', m_ctx.formings) || d.inactive == 0) && !d.activated) {
        if (m_ctx.formings) m_ctx.formings->Activate(cur);
        else ActivateElem(cur);
        d.activated = true;
      }
      if (!m_fault && m_ctx.fault && IsEqualEName(cur, m_ctx.fault->Elem) && FaultFlag()) {
        m_fault = true;
        m_faultLevel = Depth();
      }
      Complex z = ElemZ(cur, d);
      const bool receiver = d.receiver;
      LinkList next(m_store);
      bool loadNode = false, ends = receiver;
      if (!receiver) {
        if (d.off == 0) next.head = NextLinks(cur, prev, d, side, number);
        loadNode = IsLoadNode(cur, d);
        if (!Neutral() && !next.head && loadNode && !DeadEnd(cur)) return false;
        ends = (d.source && Depth() >= 1) || d.off == 1 || !next.head;
      }
      if (!ends) {
        if (!next.head->next && !loadNode) {
          if (m_fault) z = FaultZ();
          if (m_first) {
            TrunkZ() += z;
          } else {
            Slot& s = Current();
            s.chain += z;
            s.path += z;
            s.elems.push_back(ElemOf(cur, z.re, z.im));
          }
        } else {
          if (m_first) TrunkZ() += z;
          if (m_fault) z = FaultZ();
          if (Depth() >= 1) {
            Slot& s = Current();
            s.chain += z;
            s.path += z;
            ads_name_set(cur, s.end);
            s.elems.push_back(ElemOf(cur, z.re, z.im));
          }
          m_first = false;
          if (!PushLevel(cur, next.head)) return false;
        }
        m_goneOn.insert(KeyOf(cur));
        ads_name_set(cur, prev);
        ads_name_set(next.head->Partner, cur);
        side = next.head->PartnerSide;
        number = next.head->PartnerNumber;
        continue;
      }
      if (receiver && !Neutral() && !ReceiverHasRule(cur)) return false;
      if (!EndBranch(cur, d, receiver, z)) return true;
      const Level& level = m_levels.back();
      const Slot& s = level.slots[level.cursor];
      ads_name_set(s.link.Partner, cur);
      ads_name_set(level.start, prev);
      side = s.link.PartnerSide;
      number = s.link.PartnerNumber;
    }
  }

 private:
  bool Neutral() const { return m_phase == kNeutral; }
  int Depth() const { return static_cast<int>(m_levels.size()) - 1; }
  Slot& Current() { return m_levels.back().slots[m_levels.back().cursor]; }
  // The element's facts, its records read where the walk has not read them yet.
  NetElemFacts& Facts(const ads_name e) {
    NetElemFacts& f = m_ctx.facts[KeyOf(e)];
    if (!f.kindRead || !f.flagsRead) ReadElem(e, f);
    return f;
  }
  static NetTrunkElem TrunkOf(const ads_name e) {
    NetTrunkElem t;
    ads_name_set(e, t.elem);
    return t;
  }
  static SlotElem ElemOf(const ads_name e, double r, double x) {
    SlotElem s{{0, 0}, r, x};
    ads_name_set(e, s.elem);
    return s;
  }

  Complex& TrunkZ() {
    switch (m_phase) {
      case 0: return m_ctx.ZtrunkA;
      case 1: return m_ctx.ZtrunkB;
      case 2: return m_ctx.ZtrunkC;
    }
    return m_ctx.ZtrunkN;
  }

  bool FaultFlag() const {
    const ShortFaultTask& f = *m_ctx.fault;
    const std::uint8_t flags[] = {f.A, f.B, f.C, f.N};
    return flags[m_phase] != 0;
  }
  Complex FaultZ() const { return {kTiny + m_ctx.fault->TransitionR / 1000, kTiny}; }

  Complex ElemZ(const ads_name e, NetElemFacts& d) const {
    Complex z = kTinyZ, v;
    auto elemZ = [&] { return KeptZ(d.elemZ, &v, [&](Complex* out) { return GetElemZ(out, e); }); };
    auto lepZ = [&](int core) { return KeptZ(d.lepZ[core], &v, [&](Complex* out) { return GetLepZ(out, e, core, 0, 0); }); };
    auto transformerZ = [&] {
      return KeptZ(d.transformerZ, &v, [&](Complex* out) { return GetTransformerZ(out, e, 1, false); });
    };
    auto generatorZ = [&] { return KeptZ(d.generatorZ, &v, [&](Complex* out) { return GetGeneratorZ(out, e, 21); }); };
    if (!Neutral()) {
      if (d.schemeElem && elemZ()) z = v;
      if (d.connection && lepZ(0)) z = v;
      if (d.transformer && transformerZ()) z = v;
      if (d.generator && generatorZ()) z = v;
      if (d.systemSource)
        z = {ElemRealOr(e, L"KVE_ELECTRICAL_CHAR", 49, 0) / 1000, ElemRealOr(e, L"KVE_ELECTRICAL_CHAR", 50, 0) / 1000};
    } else {
      if (d.connection) {
        const int kind = d.core >= 0 && d.core <= 2 ? d.core : d.core == 40 ? 0 : -1;
        if (kind >= 0 && lepZ(kind)) z = v;
      }
      if (d.schemeElem && elemZ()) z = v;
      if (m_singlePhaseSource) {
        if (d.transformer && transformerZ()) z = v;
        if (d.generator && generatorZ()) z = v;
      }
      if (m_fault) z = FaultZ();
    }
    if (m_ctx.idealElements) z = kTinyZ;
    return z;
  }

  bool IsLoadNode(const ads_name e, const NetElemFacts& d) const {
    return m_loadNodes.count(KeyOf(e)) != 0 || (Neutral() && d.neutralNode != 0);
  }

  // The links the walk goes on by: the directed ones of the current output, then the node links that fit
  // the end it arrived at, all but the one back to where it came from, tagged with their direction.
  ConnectRec* NextLinks(const ads_name e, const ads_name prev, NetElemFacts& d, int side, int number) {
    ConnectRec* next = nullptr;
    LinkList candidates(m_store), incoming(m_store);
    if (!Neutral()) {
      // Directed links do not name the partner's end: arriving by one (number 0) counts as at the input.
      if ((number == d.in || number == 0) && MayHaveDirectedLinks(e, d, m_ctx.formings))
        next = GetHardConnectList(e, L"KVE_NEXT", m_pole, d.out, false, m_store);
      candidates.head = NodeLinks(e, L"KVE_NDER", m_pole);
    } else {
      if (MayHaveDirectedLinks(e, d, m_ctx.formings)) {
        next = GetHardConnectList(e, L"KVE_NEXT", L"N", 1, false, m_store);
        if (!next) next = GetHardConnectList(e, L"KVE_NEXT", L"P", 1, false, m_store);
      }
      // The PEN links behind the neutral ones, moved from their own list.
      candidates.head = NodeLinks(e, L"KVE_NDER", L"N");
      *EndOf(&candidates.head) = NodeLinks(e, L"KVE_NDER", L"P");
    }
    // In the neutral network a link between two elements with phase poles is not followed on an inactive
    // element, nor against the supply direction the phase walks found.
    const bool phaseElem = Neutral() && HasPole(e, d, L'F', m_ctx.formings);
    if (phaseElem) incoming.head = NodeLinks(e, L"KVE_PREV", L"F");
    LinkList kept(m_store);
    ConnectRec** keptEnd = &kept.head;
    for (const ConnectRec* c = candidates.head; c; c = c->next) {
      if (!AcceptsNodeLink(c, side, number, d.in, d.out)) continue;
      if (phaseElem && HasPole(c->Partner, m_ctx.facts[KeyOf(c->Partner)], L'F', m_ctx.formings)) {
        if (d.inactive == 1) continue;
        if (HasPartner(incoming.head, c->Partner)) {
          Tag(e, c->RecName, L"KVE_PREV");
          continue;
        }
      }
      ConnectRec* copy = CopyConnectRec(c, m_store);
      ads_name_set(prev, copy->FromElem);
      PutNode(keptEnd, copy);
    }
    MarkLinkDirections(next, kept.head, e, m_store,
                       [this](const ads_name elem, const wchar_t* rec, const wchar_t* tag) { Tag(elem, rec, tag); });
    return next;
  }

  bool PushLevel(const ads_name e, const ConnectRec* links) {
    if (m_levels.size() >= kLevels) {
      CString text;
      text.Format(L"Расчёт сети: у элемента %s по полюсу %s открыто более %d уровней ветвления. Расчёт не выполнен",
                  ElemText(e, L"KVE_DRAW", 2).GetString(), m_pole, static_cast<int>(kLevels - 1));
      AfxMessageBox(text.GetString());
      return false;
    }
    Level& level = m_levels.emplace_back();
    ads_name_set(e, level.start);
    for (const ConnectRec* l = links; l; l = l->next) {
      Slot& s = level.slots.emplace_back();
      ads_name_set(l->Partner, s.link.Partner);
      ads_name_set(e, s.link.FromElem);
      s.link.PartnerSide = l->PartnerSide;
      s.link.PartnerNumber = l->PartnerNumber;
      std::wcsncpy(s.link.RecName, l->RecName, std::size(s.link.RecName) - 1);
    }
    return true;
  }

  // A load node that feeds nothing further still becomes a knot: one open branch that ends at itself.
  bool DeadEnd(const ads_name e) {
    if (Depth() >= 1) {
      Slot& s = Current();
      ads_name_set(e, s.end);
      s.elems.push_back(ElemOf(e, kEndMark, 0));
    }
    ConnectRec self{};
    ads_name_set(e, self.Partner);
    self.PartnerSide = self.PartnerNumber = 1000;
    if (!PushLevel(e, &self)) return false;
    Slot& s = Current();
    s.chain = s.path = {kOpen, 0};
    s.elems.push_back(ElemOf(e, kEndMark, 0));
    m_first = false;
    return true;
  }

  // A load kind the impedance has no rule for would leave the receiver's load out unseen: the calculation
  // stops and names it.
  bool ReceiverHasRule(const ads_name e) const {
    const CMotorZ& motor = m_ctx.receiverRecords.try_emplace(KeyOf(e), e).first->second;
    if (motor.HasImpedanceRule()) return true;
    CString text;
    text.Format(L"Расчёт сети: для электроприемника %s задан характер нагрузки \"%s\", для которого сопротивление "
                L"не определено. Расчёт не выполнен",
                ElemText(e, L"KVE_DRAW", 2).GetString(), motor.LoadKind().GetString());
    AfxMessageBox(text.GetString());
    return false;
  }

  Complex ReceiverZ(const ads_name e) const {
    Complex z;
    const CMotorZ& motor = m_ctx.receiverRecords.try_emplace(KeyOf(e), e).first->second;
    // A receiver whose impedance its records cannot give stands for no load rather than a short circuit.
    if (!motor.Get(&z, m_phase, m_ctx.mode, false)) z = {kOpen, 0};
    return z;
  }

  void MarkIncoming(const ads_name e, const wchar_t* pole) {
    LinkList links(m_store);
    links.head = NodeLinks(e, L"KVE_NDER", pole);
    for (const ConnectRec* l = links.head; l; l = l->next) Tag(e, l->RecName, L"KVE_PREV");
  }

  // GetConnectList of the element's links of the pole, from the formings' links when the walk comes between them.
  ConnectRec* NodeLinks(const ads_name e, const wchar_t* direction, const wchar_t* pole) {
    return m_ctx.formings ? m_ctx.formings->ConnectList(e, direction, pole, m_store)
                          : GetConnectList(e, direction, pole, 0, 0, false, m_store);
  }

  // ModStringInExtDic of a link's direction tag; between formings kept with what they set and written with it.
  void Tag(const ads_name e, const wchar_t* rec, const wchar_t* tag) {
    if (m_ctx.formings) m_ctx.formings->HoldLinkTag(e, rec, tag);
    else ModStringInExtDic(e, rec, 1, tag);
  }

  // At the list's end, kept: the neutral walk appends every receiver of the scheme.
  void AppendReceiver(const ads_name e) {
    if (!m_receiversTail) return;
    PutName(m_receiversTail, e);
  }

  // A receiver or a break ends the branch being walked; false when the walk is over.
  bool EndBranch(const ads_name e, NetElemFacts& d, bool receiver, Complex z) {
    if (Depth() == 0) {
      if (Neutral() && receiver) AppendReceiver(e);
      if (Neutral()) m_ctx.YneutralBelow = 1 / kTinyZ;
      return false;
    }
    Slot& s = Current();
    if (receiver) {
      s.elems.push_back(ElemOf(e, kTiny, kTiny));
      MarkIncoming(e, m_pole);
      ads_name_set(e, s.end);
      if (Neutral()) {
        AppendReceiver(e);
        z = kTinyZ;
      } else {
        s.neutral = HasPole(e, d, L'N', m_ctx.formings) || HasPole(e, d, L'P', m_ctx.formings) ? 1 : 0;
        z = ReceiverZ(e);
      }
    } else {
      z = Neutral() ? kNeutralBreak : kPhaseBreak;
    }
    if (m_fault) z = FaultZ();
    s.chain += z;
    if (!receiver) s.path += z;
    ++m_levels.back().cursor;
    if (m_fault && Depth() == m_faultLevel) m_fault = false;
    while (Depth() >= 1 && m_levels.back().Done()) Reduce();
    return Depth() >= 1;
  }

  // All branches of the deepest level are walked: their parallel combination goes to the branch above, and
  // the level's start element keeps it as a knot.
  void Reduce() {
    const int k = Depth();
    Level& level = m_levels.back();
    Complex y{0, 0}, yp{0, 0};
    int neutralSum = 0;
    for (const Slot& s : level.slots) {
      y += 1 / s.chain;
      yp += 1 / s.path;
      neutralSum += s.neutral;
    }
    const Complex zeq = 1 / y, zpath = 1 / yp;
    const bool hasNeutral = neutralSum >= 1;
    if (k > 1) {
      Level& up = m_levels[k - 1];
      Slot& s = up.slots[up.cursor];
      s.chain += zeq;
      s.path += zpath;
      s.neutral = hasNeutral ? 1 : 0;
      ++up.cursor;
      if (m_fault && k - 1 == m_faultLevel) m_fault = false;
    }
    if (Neutral() && k == 1) m_ctx.YneutralBelow = y;
    PowerCalcKnot* knot = FindOrMakeKnot(level.start, m_levels[k - 1].start, k);
    if (!Neutral() && !knot->hasNeutral) knot->hasNeutral = hasNeutral ? 1 : 0;
    const KnotPhase p = PhaseOf(knot, m_phase);
    if (p.has) {
      *p.Zeq = zeq;
      KnotPhaseEnds ends{EndOf(p.chains), EndOf(p.links), EndOf(p.chainR), EndOf(p.chainX),
                         p.pathR ? EndOf(p.pathR) : nullptr, p.pathX ? EndOf(p.pathX) : nullptr, EndOf(p.children)};
      for (const Slot& s : level.slots) StoreSlot(ends, s);
    }
    m_levels.pop_back();
  }

  PowerCalcKnot* FindOrMakeKnot(const ads_name elem, const ads_name parent, int level) {
    PowerCalcKnot*& list = Neutral() ? m_ctx.result->neutralKnots : m_ctx.result->phaseKnots;
    for (PowerCalcKnot* k = list; k; k = k->next)
      if (IsEqualEName(k->elem, elem)) return k;
    PowerCalcKnot* knot = NewPowerCalcKnot();
    ads_name_set(elem, knot->elem);
    ads_name_set(parent, knot->parentElem);
    knot->level = level;
    SetMallocString(knot->kind, ElemText(elem, L"KVE_WHAT", 2));
    SetMallocString(knot->name, ElemText(elem, L"KVE_DRAW", 2));
    if (!Neutral()) {
      NetElemFacts& f = m_ctx.facts[KeyOf(elem)];
      knot->hasA = HasPole(elem, f, L'A', m_ctx.formings) ? 1 : 0;
      knot->hasB = HasPole(elem, f, L'B', m_ctx.formings) ? 1 : 0;
      knot->hasC = HasPole(elem, f, L'C', m_ctx.formings) ? 1 : 0;
    }
    *EndOf(&list) = knot;
    return knot;
  }

  static void StoreSlot(KnotPhaseEnds& p, const Slot& s) {
    CalcChain* chain = NewCalcChain();
    CalcChainElem** tail = &chain->elems;
    for (const SlotElem& e : s.elems) {
      CalcChainElem* rec = *tail = NewCalcChainElem();
      ads_name_set(e.elem, rec->elem);
      rec->R[0] = e.R;
      rec->X[0] = e.X;
      tail = &rec->next;
    }
    PutNode(p.chains, chain);
    PutNode(p.links, CopyConnectRec(&s.link));
    PutReal(p.chainR, s.chain.re);
    PutReal(p.chainX, s.chain.im);
    if (p.pathR) {
      PutReal(p.pathR, s.path.re);
      PutReal(p.pathX, s.path.im);
    }
    PutName(p.children, s.end);
  }

  bool Refuse(const wchar_t* format, const wchar_t* pole, const ads_name e) const {
    CString text;
    text.Format(format, pole, ElemText(e, L"KVE_DRAW", 2).GetString());
    AfxMessageBox(text.GetString());
    return false;
  }

  NetWalkContext& m_ctx;
  const int m_phase;
  // The link lists of the walk's steps, given back at the end of each.
  CConnectRecStore m_store;
  const wchar_t* m_pole = L"A";
  bool m_singlePhaseSource = false;
  // Where connection points find their partners: collected at the first point the walk meets.
  std::optional<std::vector<NcDbObjectId>> m_elems;
  resbuf** m_receiversTail = nullptr;   // the end of the receiver list the walk gives out
  ENameSet m_loadNodes;               // the load calculation's nodes (of a level other than 0)
  std::vector<Level> m_levels;
  // Elements the walk went on from: reaching one again means the links close a loop.
  ENameSet m_goneOn;
  bool m_first = true;
  bool m_fault = false;
  int m_faultLevel = 0;
};

}  // namespace

bool WalkPhaseTree(NetWalkContext& ctx, int phase) {
  if (phase < 0 || phase > 2 || !ctx.result) return false;
  return CNetWalk(ctx, phase).Run();
}

bool WalkNeutralTree(NetWalkContext& ctx) {
  if (!ctx.result) return false;
  // The neutral circuit was formed after the phase walks: what they kept of each element's condition and
  // activation holds no longer.
  for (auto& [name, f] : ctx.facts) f.flagsRead = f.activated = false;
  return CNetWalk(ctx, kNeutral).Run();
}

const LoadCalcNode* FindLoadRecord(const LoadCalcNode* records, const ads_name elem) {
  for (; records; records = records->next)
    if (IsEqualEName(records->elem, elem)) return records;
  return nullptr;
}
