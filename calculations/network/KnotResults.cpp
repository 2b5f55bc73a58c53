#include "calculations/network/KnotResults.h"

#include "calculations/network/NetValues.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

const wchar_t kPoles[] = {L'A', L'B', L'C'};

// Into the first input's pole record (own) or those of the current input and output; a record written with
// few codes (a device's) gets the result codes added.
void WriteValues(const ads_name e, wchar_t pole, const int codes[4], Complex u, Complex i, bool own) {
  auto put = [&](int side, int number) {
    PutRealsInExtDicRec(e, PolusRecName(pole, side, number).GetString(),
                        {{codes[0], u.re}, {codes[1], u.im}, {codes[2], i.re}, {codes[3], i.im}});
  };
  if (own) return put(0, 1);
  for (int side = 0; side < 2; ++side) {
    int number = 0;
    if (GetElemInt(e, L"KVE_CONDITION", side == 0 ? 65 : 66, number)) put(side, number);
  }
}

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
  int codes[4];
  if (!GetPoleResultCodes(mode, codes)) return;
  for (int x = 0; x < 3; ++x) WriteValues(elem, kPoles[x], codes, U[x], I[x], own);
}

void WriteBranchProfile(const BranchProfile& p) {
  int codes[4];
  if (!GetPoleResultCodes(p.mode, codes)) return;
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
      WriteValues(e->elem, kPoles[x], codes, ue, p.I[x], false);
      for (int y = 0; y < 3; ++y) {
        if (p.chains[y]) continue;
        CString rec;
        if (p.mode == 1 && x == 1 && y == 2 && p.startModePoleCOwner &&
            !HasPolusRec(p.startModePoleCOwner, L'C', 0, 1, rec))
          continue;
        WriteValues(e->elem, kPoles[y], codes, p.supplyU[y], {0, 0}, false);
      }
      zc = zc + Complex{e->R[0], e->X[0]};
    }
  }
}
