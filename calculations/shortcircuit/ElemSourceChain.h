#pragma once
// The path of a short circuit from the faulted element back to its source along the scheme's "KVE_PREV"
// links, one link record per element passed, with the element's impedances in the places of the path and
// its resistances heated by the link currents of the previous pass; extra links stand for the bolted joints
// of a power cable and the closed contacts of a switching device. A later pass rewrites the same links.

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

struct ShortSourceChainRec;
struct ShortChainLinkRec;

// Path kinds, as pole codes.
constexpr int kPathPhase = 70, kPathNeutral = 78, kPathProtective = 71;

// The steps towards the source that the chains of one calculation take, each found once while the circuits
// they follow stay formed: the chains of all the elements a source feeds share the steps above them. The
// calculation owns it, and clears it whenever it forms circuits again. It also keeps the texts of each
// element its links name, read once per calculation and shared by all those links.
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
  // The steps go; the texts stay, as forming circuits does not change them.
  void Clear() { m_steps.clear(); }
  const Texts& TextsOf(const ads_name e);
  // A fixed text of the extra links, shared by all of them.
  const wchar_t* FixedText(const wchar_t* text);
  // The step kept for the key, or null (only steps that go on are kept).
  const Step* Find(const ads_name e, int pathKind, bool first, short side, short number) const;
  void Keep(const ads_name e, int pathKind, bool first, short side, short number, const Step& step);

 private:
  using Key = std::tuple<std::int64_t, std::int64_t, int, bool, short, short>;
  std::map<Key, Step> m_steps;
  std::map<std::pair<std::int64_t, std::int64_t>, Texts> m_texts;
  std::map<CString, const wchar_t*> m_fixed;
};

// Builds (an empty list) or rewrites the chain's list of the path kind; true when the walk reached a
// source (or a receiver that feeds the fault). An open element ends it with a break link; a break or two
// active inputs release the list (alerted on the phase path). memo: the steps this calculation found.
bool GetElemSourceChain(const ads_name faulted, int pathKind, ShortSourceChainRec* chain, double duration,
                        CSourceChainMemo* memo = nullptr);

// The chain's list of the path kind.
ShortChainLinkRec*& ChainLinks(ShortSourceChainRec* chain, int pathKind);
// The distance of the fault point of a line from its start in metres (KVE_CONDITION 56, a share of the
// length unless 75 says metres); 0 for none.
double GetFaultDistance(const ads_name line);
