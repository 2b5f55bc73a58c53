#include "calculations/network/KnotResults.h"

#include <map>
#include <tuple>

#include "calculations/network/NetValues.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

const wchar_t kPoles[] = {L'A', L'B', L'C'};

// What the results of an element are written by: the numbers of its current input and output
// (KVE_CONDITION 65, 66, found tells which it holds), read once for all its phases, and the pole record names
// made once for all the elements of a write.
class CPoleResultWriter {
 public:
  explicit CPoleResultWriter(int mode) : m_ok(GetPoleResultCodes(mode, m_codes)) {}
  bool Writes() const { return m_ok; }

  // Into the first input's pole record (own) or those of the current input and output; a record written
  // with few codes (a device's) gets the result codes added.
  void Write(const ads_name e, wchar_t pole, Complex u, Complex i, bool own) {
    if (own) return Put(e, pole, 0, 1, u, i);
    const Ends& ends = EndsOf(e);
    for (int side = 0; side < 2; ++side)
      if (ends.found[side]) Put(e, pole, side, ends.number[side], u, i);
  }

 private:
  struct Ends {
    int number[2] = {0, 0};
    bool found[2] = {false, false};
  };
  const Ends& EndsOf(const ads_name e) {
    const auto [it, added] = m_ends.try_emplace(KeyOf(e));
    if (added) {
      const CElemRecordRead condition(IdFromEName(e), L"KVE_CONDITION");
      for (int side = 0; side < 2; ++side) it->second.found[side] = condition.GetInt(65 + side, it->second.number[side]);
    }
    return it->second;
  }
  void Put(const ads_name e, wchar_t pole, int side, int number, Complex u, Complex i) {
    const auto [it, added] = m_names.try_emplace({pole, side, number});
    if (added) it->second = PolusRecName(pole, side, number);
    PutRealsInExtDicRec(e, it->second.GetString(),
                        {{m_codes[0], u.re}, {m_codes[1], u.im}, {m_codes[2], i.re}, {m_codes[3], i.im}});
  }

  int m_codes[4];
  bool m_ok;
  ENameMap<Ends> m_ends;
  std::map<std::tuple<wchar_t, int, int>, CString> m_names;
};

// The impedance of the neutral chain's elements before e (all of them when e is not on it).
Complex NeutralBefore(const CalcChain* chain, const ads_name e) {
  Complex z = kNetTinyZ;
  for (const CalcChainElem* n = chain ? chain->elems : nullptr; n; n = n->next) {
    if (IsEqualEName(n->elem, e)) break;
    z = z + Complex{n->R[0], n->X[0]};
  }
  return z;
}

}  // namespace

bool GetPoleResultCodes(int mode, int codes[4]) {
  if (mode != 0 && mode != 1) return false;
  const int base = mode == 0 ? 0 : 2;
  codes[0] = 40 + base;
  codes[1] = 41 + base;
  codes[2] = 51 + base;
  codes[3] = 52 + base;
  return true;
}

void WriteElemPoleResults(const ads_name elem, int mode, const Complex U[3], const Complex I[3], bool own) {
  CPoleResultWriter writer(mode);
  if (!writer.Writes()) return;
  for (int x = 0; x < 3; ++x) writer.Write(elem, kPoles[x], U[x], I[x], own);
}

void WriteBranchProfile(const BranchProfile& p) {
  CPoleResultWriter writer(p.mode);
  if (!writer.Writes()) return;
  for (int x = 0; x < 3; ++x) {
    if (!p.chains[x]) continue;
    Complex zc = kNetTinyZ;
    for (const CalcChainElem* e = p.chains[x]->elems; e; e = e->next) {
      Complex ue = p.supplyU[x] - p.I[x] * zc;
      if (p.drop != NeutralDrop::None) {
        Complex znc = kNetTinyZ;
        if (p.drop == NeutralDrop::Every || HasPolus(e->elem, L'N') || HasPolus(e->elem, L'P')) {
          if (!p.neutralControl)
            znc = zc;
          else if (p.neutralChain)
            znc = NeutralBefore(p.neutralChain, e->elem);
        }
        if (!IsZeroCurrent(p.I[x])) ue = ue - p.IN * znc;
      }
      writer.Write(e->elem, kPoles[x], ue, p.I[x], false);
      for (int y = 0; y < 3; ++y) {
        if (p.chains[y]) continue;
        CString rec;
        if (p.mode == 1 && x == 1 && y == 2 && p.startModePoleCOwner &&
            !HasPolusRec(p.startModePoleCOwner, L'C', 0, 1, rec))
          continue;
        writer.Write(e->elem, kPoles[y], p.supplyU[y], {0, 0}, false);
      }
      zc = zc + Complex{e->R[0], e->X[0]};
    }
  }
}
