#pragma once
// The path of a short circuit from the faulted element back to its source along the scheme's "KVE_PREV"
// links, one link record per element passed, with the element's impedances in the places of the path and
// its resistances heated by the link currents of the previous pass; extra links stand for the bolted joints
// of a power cable and the closed contacts of a switching device. A later pass rewrites the same links.

#include <cstdint>
#include <map>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// What a receiver feeding the fault presents: its impedance (Ω), the rated current (A) and phase voltage (V)
// it was found from, and the rated power factor; a receiver without starting data has no current.
struct MotorFeed {
  Complex z{1e-10, 1e-10};
  double current = 0, uph = 0, cosPhi = 0;
};
MotorFeed GetMotorFeed(const ads_name motor);
// The motor's subtransient phase EMF as a share of its phase voltage, from its rated current, power factor
// and impedance (about 0.9 for an asynchronous motor); 1 where its data give none.
double MotorEmfRatio(const ads_name motor);

// Path kinds, as pole codes.
constexpr int kPathPhase = 70, kPathNeutral = 78, kPathProtective = 71;

// The steps towards the source that the chains of one calculation take, each found once while the circuits
// they follow stay formed: the chains of all the elements a source feeds share the steps above them. The
// calculation owns it, and clears it whenever it forms circuits again. It also keeps the texts of each
// element its links name, read once per calculation and shared by all those links, and, while the circuits
// stay formed, the values the chains read of each element's records and the impedances and lengths the
// line readers give for them: the chains of every element a line feeds, and every heating pass, share them.
class CSourceChainMemo {
 public:
  CSourceChainMemo() = default;
  CSourceChainMemo(const CSourceChainMemo&) = delete;
  CSourceChainMemo& operator=(const CSourceChainMemo&) = delete;
  ~CSourceChainMemo();
  // Where the walk goes on from an element: to the partner, or it ends in a break or with a message.
  struct Step {
    enum Outcome { kOn, kBreak, kMessage } outcome = kBreak;
    ads_name partner = {0, 0};
    short side = 0, number = 0;
    CString message;
  };
  // The element's designation and its kind, class, subkind and type, whole, and as the shared texts of its
  // links (cut as record texts are).
  struct Texts {
    CString designation, kind, cls, subKind, type;
    const wchar_t *linkDesignation = nullptr, *linkKind = nullptr, *linkClass = nullptr, *linkSubKind = nullptr,
                  *linkType = nullptr;
  };
  // The steps, walks and values go; the texts stay, as forming circuits does not change them.
  void Clear();
  const Texts& TextsOf(const ads_name e);
  // A fixed text of the extra links, shared by all of them.
  const wchar_t* FixedText(const wchar_t* text);
  // The step kept for the key, or null (only steps that go on are kept).
  const Step* Find(const ads_name e, int pathKind, bool first, short side, short number) const;
  void Keep(const ads_name e, int pathKind, bool first, short side, short number, const Step& step);

  // GetElemInt, GetElemReal and GetElemBool of the element's record, read once.
  bool Int(const ads_name e, const wchar_t* rec, int code, int& value);
  bool Real(const ads_name e, const wchar_t* rec, int code, double& value);
  bool Bool(const ads_name e, const wchar_t* rec, int code, bool& value);
  // ElemText of the element's record, read once.
  const CString& Text(const ads_name e, const wchar_t* rec, int code);
  // GetPolusFlags, asked once.
  int PolusFlags(const ads_name e, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g);
  // GetBoolFromCurPolusRec, read once.
  bool PolusBool(const ads_name e, wchar_t letter, int code, bool& value);
  // GetIntFromCurNetRec and GetRealFromCurNetRec, read once.
  bool NetInt(const ads_name e, int code, int& value);
  bool NetReal(const ads_name e, int code, double& value);
  // The calculation's own write of a value: it is read again when next asked.
  void Forget(const ads_name e, const wchar_t* rec, int code);
  // GetLepZ and GetLepLoopZ from {1e-10, 1e-10}, and GetLepLength(line, false, 0, L""). An impedance whose
  // reading showed a warning is not kept, so the warning shows again where it would.
  Complex LepZ(const ads_name line, int core, double length);
  Complex LepLoopZ(const ads_name line, double t0, const wchar_t* conductor, int kind, double length);
  double LepLength(const ads_name line);
  // Whether the element has a two-directional "KVE_PREV" link of the poles (GetConnectList), asked once.
  bool HasPrevLink(const ads_name e, const wchar_t* poles);

  // The walks of one faulted element that reached their source, kept for the heating passes that follow
  // while the circuits stay formed: each link's element, texts and impedances as the walk left them, and for
  // a line what its heating is found from, so that a later pass takes the same links and heats them by their
  // new currents. Only while walks are to be kept (an element heated over more than one pass); the walks of
  // the element before go when another one's are kept.
  struct LineHeat {
    int material = 0;  // by its place in the memo's materials
    int perPole = 1;
    double start = 20, section = 0, a = 0, r0 = 0, pointR = 0;
  };
  struct WalkLink {
    ads_name elem = {0, 0};
    const wchar_t *designation = nullptr, *kind = nullptr, *cls = nullptr, *subKind = nullptr, *type = nullptr;
    double X[kLinkPlaceCount], R[kLinkPlaceCount], RHeat[kLinkBlockCount][kLinkPlaceCount];
    bool heated = false;
    LineHeat heat;
  };
  struct Walk {
    bool kept = false;
    double duration = 0;
    std::vector<WalkLink> links;
  };
  // Whether walks are kept from now on; either way those kept so far go.
  void KeepWalks(bool keep);
  // The walk kept for the faulted element's path kind at the duration, or null.
  const Walk* FindWalk(const ads_name faulted, int pathKind, double duration) const;
  // The walk to fill for the element's path kind, emptied; null while no walks are kept.
  Walk* KeepWalk(const ads_name faulted, int pathKind, double duration);
  // The material's place among those met, and the material of a place.
  int MaterialIndex(const CString& material);
  const CString& Material(int index) const { return m_materials[index]; }

 private:
  // What was read: the element, the record (by its place in m_recs) or reader, the code and the kind of value.
  struct ValueKey {
    std::int64_t e0, e1;
    int rec, code, kind;
    bool operator==(const ValueKey&) const = default;
  };
  struct NameHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const;
  };
  struct ValueHash {
    std::size_t operator()(const ValueKey& k) const;
  };
  struct Value {
    bool found = false;
    int i = 0;
    double d = 0;
  };
  // An impedance or length asked of a line reader, by its arguments.
  struct LineKey {
    std::int64_t e0, e1;
    int reader, core;
    wchar_t conductor;
    std::uint64_t length, t0;
    bool operator==(const LineKey&) const = default;
  };
  struct LineHash {
    std::size_t operator()(const LineKey& k) const;
  };
  int RecIndex(const wchar_t* rec);
  template <class Read>
  const Value& Cached(const ads_name e, int rec, int code, int kind, Read&& read);
  template <class Read>
  Complex CachedLine(const LineKey& key, Read&& read);

  // What Clear drops lies in one arena, released at once: the steps, the values and the line readers' answers.
  std::pmr::monotonic_buffer_resource m_arena{std::size_t{1} << 16};
  std::vector<std::pair<const wchar_t*, int>> m_recs;  // each name's pointers seen, and its place
  std::vector<CString> m_recNames;
  // Each element's values together, in the order they were first asked, and the element asked last: its
  // values are asked one after another.
  struct ElemValue {
    int rec, code, kind;
    Value value;
  };
  std::pmr::vector<ElemValue>& ValuesOf(const ads_name e);
  std::pmr::unordered_map<std::pair<std::int64_t, std::int64_t>, std::pmr::vector<ElemValue>, NameHash> m_values{
      &m_arena};
  std::pmr::vector<ElemValue>* m_lastValues = nullptr;
  std::int64_t m_last[2] = {0, 0};
  std::pmr::unordered_map<LineKey, Complex, LineHash> m_lines{&m_arena};
  std::unordered_map<ValueKey, CString, ValueHash> m_textValues;
  struct Key {
    std::int64_t e0, e1;
    int pathKind;
    bool first;
    short side, number;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::pmr::unordered_map<Key, Step, KeyHash> m_steps{&m_arena};
  // The faulted element's walks by path kind: phase, neutral, protective.
  bool m_keepWalks = false;
  std::int64_t m_walked[2] = {0, 0};
  Walk m_walks[3];
  std::vector<CString> m_materials;
  std::unordered_map<std::pair<std::int64_t, std::int64_t>, Texts, NameHash> m_texts;
  std::map<CString, const wchar_t*> m_fixed;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> m_fixedByPointer;
};

// Builds (an empty list) or rewrites the chain's list of the path kind; true when the walk reached a
// source (or a receiver that feeds the fault). An open element ends it with a break link; a break or two
// active inputs release the list (alerted on the phase path). memo: the steps and values this calculation
// found.
bool GetElemSourceChain(const ads_name faulted, int pathKind, ShortSourceChainRec* chain, double duration,
                        CSourceChainMemo* memo = nullptr);

// The readers of a chain's calculation: through the memo when there is one, else from the records at once.
// The first three are ElemRealOr, ElemIntOr and ElemFlag.
double ChainReal(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code, double missing);
int ChainInt(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code, int missing);
bool ChainFlag(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code);
CString ChainText(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code);
int ChainPolusFlags(CSourceChainMemo* memo, const ads_name e, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g);
bool ChainPolusFlag(CSourceChainMemo* memo, const ads_name e, wchar_t letter, int code, bool& value);
bool ChainNetReal(CSourceChainMemo* memo, const ads_name e, int code, double& value);
bool ChainNetInt(CSourceChainMemo* memo, const ads_name e, int code, int& value);
Complex ChainLepZ(CSourceChainMemo* memo, const ads_name line, int core, double length);
Complex ChainLepLoopZ(CSourceChainMemo* memo, const ads_name line, double t0, const wchar_t* conductor, int kind,
                      double length);
double ChainLepLength(CSourceChainMemo* memo, const ads_name line);

// The chain's list of the path kind.
ShortChainLinkRec*& ChainLinks(ShortSourceChainRec* chain, int pathKind);
// The distance of the fault point of a line from its start in metres (KVE_CONDITION 56, a share of the
// length unless 75 says metres); 0 for none.
double GetFaultDistance(const ads_name line, CSourceChainMemo* memo = nullptr);
