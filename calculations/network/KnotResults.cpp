#include "calculations/network/KnotResults.h"

#include <algorithm>

#include "calculations/network/NetValues.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbDictionary.h"

namespace {

const wchar_t kPoles[] = {L'A', L'B', L'C'};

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
  CPoleResults(mode).AddElem(elem, U, I, own);
}

void WriteBranchProfile(const BranchProfile& p) { CPoleResults(p.mode).AddBranchProfile(p); }

CPoleResults::CPoleResults(int mode) : m_ok(GetPoleResultCodes(mode, m_codes)) {}

void CPoleResults::AddElem(const ads_name elem, const Complex U[3], const Complex I[3], bool own) {
  if (!m_ok) return;
  for (int x = 0; x < 3; ++x) Add(elem, kPoles[x], U[x], I[x], own);
}

void CPoleResults::AddBranchProfile(const BranchProfile& p) {
  if (!m_ok) return;
  for (int x = 0; x < 3; ++x) {
    if (!p.chains[x]) continue;
    Complex zc = kNetTinyZ;
    for (const CalcChainElem* e = p.chains[x]->elems; e; e = e->next) {
      Complex ue = p.supplyU[x] - p.I[x] * zc;
      if (p.drop != NeutralDrop::None) {
        Complex znc = kNetTinyZ;
        if (p.drop == NeutralDrop::Every || HasNeutralPole(e->elem)) {
          if (!p.neutralControl)
            znc = zc;
          else if (p.neutralChain)
            znc = NeutralBefore(p.neutralChain, e->elem);
        }
        if (!IsZeroCurrent(p.I[x])) ue = ue - p.IN * znc;
      }
      Add(e->elem, kPoles[x], ue, p.I[x], false);
      for (int y = 0; y < 3; ++y) {
        if (p.chains[y]) continue;
        CString rec;
        if (p.mode == 1 && x == 1 && y == 2 && p.startModePoleCOwner &&
            !HasPolusRec(p.startModePoleCOwner, L'C', 0, 1, rec))
          continue;
        Add(e->elem, kPoles[y], p.supplyU[y], {0, 0}, false);
      }
      zc = zc + Complex{e->R[0], e->X[0]};
    }
  }
}

void CPoleResults::Write() {
  for (const Result& r : m_results) {
    Elem& elem = *r.owner;
    if (elem.first == kNone) continue;  // written with its element's first result
    m_elemRecs.clear();
    for (std::uint32_t place = elem.first; place != kNone; place = m_results[place].next) {
      const Result& mine = m_results[place];
      m_elemRecs.push_back({mine.rec->name.GetString(), mine.rec->keyHash, mine.values});
    }
    // The chain runs from the last given to the first.
    std::reverse(m_elemRecs.begin(), m_elemRecs.end());
    const ads_name e = {r.elem[0], r.elem[1]};
    PutRealsInExtDicRecs(e, m_codes, 4, m_elemRecs.data(), m_elemRecs.size());
    elem.first = kNone;
  }
  m_results.clear();
}

// Into the first input's pole record (own) or those of the current input and output.
void CPoleResults::Add(const ads_name e, wchar_t pole, Complex u, Complex i, bool own) {
  if (own) return Put(e, ElemOf(e), pole, 0, 1, u, i);
  Elem& elem = EndsOf(e);
  for (int side = 0; side < 2; ++side)
    if (elem.found[side]) Put(e, elem, pole, side, elem.number[side], u, i);
}

// The numbers of the element's current input and output (KVE_CONDITION 65, 66; found tells which it holds),
// read once for all its phases.
CPoleResults::Elem& CPoleResults::EndsOf(const ads_name e) {
  Elem& elem = ElemOf(e);
  if (!elem.read) {
    elem.read = true;
    const CElemRecordRead condition(IdFromEName(e), L"KVE_CONDITION");
    for (int side = 0; side < 2; ++side) elem.found[side] = condition.GetInt(65 + side, elem.number[side]);
  }
  return elem;
}

// Whether the element has a pole N or PEN, asked once for all its phases.
bool CPoleResults::HasNeutralPole(const ads_name e) {
  Elem& elem = ElemOf(e);
  if (elem.neutral < 0) elem.neutral = HasPolus(e, L'N') || HasPolus(e, L'P') ? 1 : 0;
  return elem.neutral != 0;
}

// The record's result, found among the few of its element kept so far, or kept anew.
void CPoleResults::Put(const ads_name e, Elem& elem, wchar_t pole, int side, int number, Complex u, Complex i) {
  const auto [name, made] = m_names.try_emplace({pole, side, number});
  if (made) {
    name->second.name = PolusRecName(pole, side, number);
    name->second.keyHash = ncdbKeyHash(name->second.name.GetString());
  }
  const RecName* rec = &name->second;
  std::uint32_t place = elem.first;
  while (place != kNone && m_results[place].rec != rec) place = m_results[place].next;
  if (place == kNone) {
    place = static_cast<std::uint32_t>(m_results.size());
    m_results.push_back({{e[0], e[1]}, &elem, rec, {}, elem.first});
    elem.first = place;
  }
  double* values = m_results[place].values;
  values[0] = u.re, values[1] = u.im, values[2] = i.re, values[3] = i.im;
}
