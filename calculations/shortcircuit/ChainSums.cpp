#include "calculations/shortcircuit/ChainSums.h"

#include <cmath>
#include <cwchar>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/EntityChecks.h"

namespace {

constexpr double kTiny = 1e-10;
constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";
constexpr int kMetalBlocks[] = {0, 2, 4};

bool Is(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) == 0; }

bool HasElem(const ads_name e) { return e[0] != 0 || e[1] != 0; }

ShortChainLinkRec* FindLink(ShortChainLinkRec* list, const ads_name e) {
  if (!HasElem(e)) return nullptr;
  // A name of an object is the only name of it, so only the same name names it; a name of no object is
  // compared as IsEqualEName compares it.
  NcDbObjectId id;
  if (ncdbGetObjectId(id, e) != Nc::eOk || id.isNull()) {
    for (; list; list = list->next)
      if (IsEqualEName(list->Elem, e)) return list;
    return nullptr;
  }
  for (; list; list = list->next)
    if (list->Elem[0] == e[0] && list->Elem[1] == e[1]) return list;
  return nullptr;
}

double Mod(Complex z) { return std::hypot(z.re, z.im); }

void SetTriple(double (&t)[3], Complex z) {
  t[0] = Mod(z);
  t[1] = z.re;
  t[2] = z.im;
}

}  // namespace

bool IsLepLink(const ShortChainLinkRec* l) {
  if (!l || !Is(l->Kind, L"Соединение")) return false;
  if (Is(l->SubKind, L"Токопровод")) return true;
  return Is(l->SubKind, L"Кабельное изделие") &&
         (Is(l->Type, L"Кабель силовой") || Is(l->Type, L"Провод изолированный") || Is(l->Type, L"Провод неизолированный"));
}

bool IsLepGenConvLink(const ShortChainLinkRec* l) {
  if (IsLepLink(l)) return true;
  return l && ((Is(l->Kind, L"Источник питания") && Is(l->SubKind, L"Генератор")) || Is(l->Kind, L"Преобразователь"));
}

ChainSums CalcChainSums(ShortSourceChainRec* chain, CSourceChainMemo* memo) {
  ShortChainLinkRec* const phase = chain->PhaseLinks;
  ShortChainLinkRec* const neutral = chain->NeutralLinks;
  ShortChainLinkRec* const protective = chain->ProtectiveLinks;
  ShortChainLinkRec* const l0 = phase;
  const Complex tiny{kTiny, kTiny};
  Complex z1 = tiny, rn = tiny, rg = tiny, cn = tiny, cg = tiny;
  Complex e = tiny, nSum = tiny, gSum = tiny;
  double h3[6], h2[6], p1n[6] = {}, p1g[6] = {}, ln[6], lg[6], cnh[6], cgh[6], en[6], eg[6], on[6], og[6];
  for (double* a : {h3, h2, ln, lg, cnh, cgh, en, eg, on, og})
    for (int b = 0; b < 6; ++b) a[b] = kTiny;
  Complex ownN{0, 0}, ownG{0, 0}, ownCondN{0, 0}, ownCondG{0, 0};
  Complex ownPointN = tiny, ownPointG = tiny;
  bool ownPointNSet = false, ownPointGSet = false;

  for (ShortChainLinkRec* l = phase; l; l = l->next) {
    const bool isL0 = l == l0;
    ShortChainLinkRec* nl = FindLink(neutral, l->Elem);
    ShortChainLinkRec* gl = FindLink(protective, l->Elem);
    z1 = z1 + Complex{l->R[0], l->X[0]};
    for (int b = 0; b < 6; ++b) {
      h3[b] += l->RHeat[b][0];
      h2[b] += l->RHeat[b][1];
      p1n[b] += l->RHeat[b][2];
      p1g[b] += l->RHeat[b][3];
    }
    if (IsLepLink(l)) {
      const double t0 = ChainReal(memo, l->Elem, kCond, 50, 20);
      if (nl) {
        const Complex zl = ChainLepLoopZ(memo, l->Elem, t0, L"N", ChainInt(memo, l->Elem, kCond, 172, 0), 0);
        l->R[1] = nl->R[1];
        l->X[1] = nl->X[1];
        l->R[3] = zl.re;
        l->X[3] = zl.im;
        rn = rn + zl;
        cn = cn + Complex{nl->R[1], nl->X[1]};
        for (int b = 0; b < 6; ++b) {
          l->RHeat[b][6] = l->RHeat[b][2] + nl->RHeat[b][4];
          ln[b] += l->RHeat[b][6];
          cnh[b] += nl->RHeat[b][4];
        }
        if (isL0) ownCondN = {nl->R[1], nl->X[1]};
      } else if (neutral) {
        e.im += l->X[0];
        for (int b : kMetalBlocks) en[b] += l->RHeat[b][2];
      }
      // PE side: the line's own PE conductor, or the separate one it names.
      ads_name separate = {0, 0};
      bool sameElem = gl != nullptr;
      if (!gl && GetElemEName(l->Elem, kCond, 334, separate) && IsValidEName(separate))
        gl = FindLink(protective, separate);
      if (gl) {
        const Complex zl = ChainLepLoopZ(memo, l->Elem, t0, L"G", ChainInt(memo, l->Elem, kCond, 171, 0), 0);
        if (sameElem) {
          l->R[2] = gl->R[2];
          l->X[2] = gl->X[2];
        }
        l->R[4] = zl.re;
        l->X[4] = zl.im;
        rg = rg + zl;
        cg = cg + Complex{gl->R[2], gl->X[2]};
        for (int b = 0; b < 6; ++b) {
          l->RHeat[b][7] = l->RHeat[b][3] + gl->RHeat[b][5];
          lg[b] += l->RHeat[b][7];
          cgh[b] += gl->RHeat[b][5];
        }
        if (isL0) ownCondG = {gl->R[2], gl->X[2]};
      } else if (protective) {
        e = e + Complex{l->R[0], l->X[0]};
        for (int b : kMetalBlocks) eg[b] += l->RHeat[b][3];
      }
      if (isL0) {
        if (nl) {
          l->R[6] = nl->R[6];
          l->X[6] = nl->X[6];
          ownPointNSet = true;
        }
        if (gl) {
          l->R[7] = gl->R[7];
          l->X[7] = gl->X[7];
          ownPointGSet = true;
        }
      }
    } else if (!IsLepGenConvLink(l)) {
      // A source brings its loop share through its sequence impedances below, not its phase impedance too.
      if (!Is(l->Class, L"Источник питания")) {
        e = e + Complex{l->R[0], l->X[0]};
        for (int b : kMetalBlocks) {
          en[b] += l->RHeat[b][2];
          eg[b] += l->RHeat[b][3];
        }
      }
      l->R[3] = l->R[0] + (nl ? nl->R[1] : 0);
      l->X[3] = l->X[0] + (nl ? nl->X[1] : 0);
      l->R[4] = l->R[0] + (gl ? gl->R[2] : 0);
      l->X[4] = l->X[0] + (gl ? gl->X[2] : 0);
      for (int b = 0; b < 6; ++b) {
        l->RHeat[b][6] = l->RHeat[b][2] + (nl ? nl->RHeat[b][4] : 0);
        l->RHeat[b][7] = l->RHeat[b][3] + (gl ? gl->RHeat[b][5] : 0);
      }
    }
    // The zero-sequence share of transformers and sources in the loops.
    Complex z0{kTiny, kTiny}, zPos{l->R[0], l->X[0]}, zNeg{kTiny, kTiny};
    bool sequenceShare = false;
    if (Is(l->Kind, L"Преобразователь") && Is(l->Class, L"Промежуточный элемент") && Is(l->Type, L"Трансформатор силовой")) {
      GetTransformerZ(&z0, l->Elem, 0, false);
      zNeg = zPos;
      sequenceShare = true;
    } else if (Is(l->Class, L"Источник питания")) {
      if (std::wcsstr(l->SubKind, L"Генератор")) {
        GetGeneratorZ(&zNeg, l->Elem, 22);
        GetGeneratorZ(&z0, l->Elem, 20);
      } else if (Is(l->Type, L"Трансформатор силовой")) {
        zNeg = zPos;
        GetTransformerZ(&z0, l->Elem, 0, false);
      } else if (Is(l->SubKind, L"Узел энергосистемы") || Is(l->SubKind, L"Источник ЭДС")) {
        zPos = {ChainReal(memo, l->Elem, kEl, 49, 0) / 1000, ChainReal(memo, l->Elem, kEl, 50, 0) / 1000};
        zNeg = zPos;
        z0 = {ChainReal(memo, l->Elem, kEl, 53, 0) / 1000, ChainReal(memo, l->Elem, kEl, 54, 0) / 1000};
      }
      sequenceShare = true;
    }
    if (sequenceShare) {
      const Complex share{(zPos.re + zNeg.re + z0.re) / 3, (zPos.im + zNeg.im + z0.im) / 3};
      const double heated = (2 * l->R[0] + z0.re) / 3;
      if (neutral) {
        rn = rn + share;
        l->R[3] = share.re;
        l->X[3] = share.im;
        for (int b = 0; b < 6; ++b) {
          ln[b] += heated;
          l->RHeat[b][6] = heated;
        }
      }
      if (protective) {
        rg = rg + share;
        l->R[4] = share.re;
        l->X[4] = share.im;
        for (int b = 0; b < 6; ++b) {
          lg[b] += heated;
          l->RHeat[b][7] = heated;
        }
      }
    }
    if (isL0) {
      ownN = rn;
      ownG = rg;
    }
  }

  // The return paths: separate conductors and the elements that are no lines of their own.
  auto returnPath = [&](ShortChainLinkRec* list, bool pe, Complex& sum, double* heatedSum, Complex& cond,
                        double* heatedCond, Complex& ownCond) {
    const int place = pe ? 2 : 1, heat = pe ? 5 : 4, loop = pe ? 4 : 3, heatLoop = pe ? 7 : 6;
    for (ShortChainLinkRec* r = list; r; r = r->next) {
      ShortChainLinkRec* inPhase = FindLink(phase, r->Elem);
      bool separate = !inPhase;
      if (pe && separate) {
        ads_name named = {0, 0};
        if (GetElemEName(r->Elem, kCond, 335, named) && IsValidEName(named) && FindLink(phase, named)) separate = false;
      }
      if (!((IsLepLink(r) && separate) || !IsLepGenConvLink(r))) continue;
      sum = sum + Complex{r->R[place], r->X[place]};
      cond = cond + Complex{r->R[place], r->X[place]};
      for (int b = 0; b < 6; ++b) {
        heatedSum[b] += r->RHeat[b][heat];
        heatedCond[b] += r->RHeat[b][heat];
      }
      if (l0 && HasElem(r->Elem) && IsEqualEName(r->Elem, l0->Elem)) ownCond = {r->R[place], r->X[place]};
      if (!inPhase) {
        r->R[loop] = r->R[place];
        r->X[loop] = r->X[place];
        for (auto& block : r->RHeat) block[heatLoop] = block[heat];
      }
    }
  };
  returnPath(neutral, false, nSum, on, cn, cnh, ownCondN);
  returnPath(protective, true, gSum, og, cg, cgh, ownCondG);

  rn = rn + e + nSum;
  rg = rg + e + gSum;
  for (int b = 0; b < 6; ++b) {
    const bool metal = b % 2 == 0;
    ln[b] += metal ? en[b] + on[b] : 2 * on[b];
    lg[b] += metal ? eg[b] + og[b] : 2 * og[b];
  }

  ChainSums s{};
  s.Z1[kPosOutput] = z1;
  s.LoopN[kPosOutput] = rn;
  s.LoopG[kPosOutput] = rg;
  s.CondN[kPosOutput] = cn;
  s.CondG[kPosOutput] = cg;
  const bool fromSource = l0 && Is(l0->Class, L"Источник питания");
  if (l0 && !fromSource) {
    s.Z1[kPosInput] = z1 - Complex{l0->R[0], l0->X[0]};
    s.LoopN[kPosInput] = rn - ownN;
    s.LoopG[kPosInput] = rg - ownG;
    s.CondN[kPosInput] = cn - ownCondN;
    s.CondG[kPosInput] = cg - ownCondG;
    // The own loops up to the point: the faulted line's loop over the distance, else negligible.
    if (IsLepLink(l0)) {
      const double t0 = ChainReal(memo, l0->Elem, kCond, 50, 20);
      const double distance = GetFaultDistance(l0->Elem, memo);
      if (ownPointNSet) {
        ownPointN = ChainLepLoopZ(memo, l0->Elem, t0, L"N", ChainInt(memo, l0->Elem, kCond, 172, 0), distance);
        l0->R[3] = ownPointN.re;
        l0->X[3] = ownPointN.im;
      }
      if (ownPointGSet) {
        ownPointG = ChainLepLoopZ(memo, l0->Elem, t0, L"G", ChainInt(memo, l0->Elem, kCond, 171, 0), distance);
        l0->R[4] = ownPointG.re;
        l0->X[4] = ownPointG.im;
      }
    }
    s.Z1[kPosPoint] = s.Z1[kPosInput] + Complex{l0->R[5], l0->X[5]};
    s.LoopN[kPosPoint] = s.LoopN[kPosInput] + ownPointN;
    s.LoopG[kPosPoint] = s.LoopG[kPosInput] + ownPointG;
  } else {
    for (int p : {kPosInput, kPosPoint}) {
      s.Z1[p] = z1;
      s.LoopN[p] = rn;
      s.LoopG[p] = rg;
      s.CondN[p] = cn;
      s.CondG[p] = cg;
    }
  }
  for (int b = 0; b < 6; ++b) {
    s.H3[b] = h3[b];
    s.H2[b] = h2[b];
    s.P1N[b] = p1n[b];
    s.P1G[b] = p1g[b];
    s.LN[b] = ln[b];
    s.LG[b] = lg[b];
    s.CNh[b] = cnh[b];
    s.CGh[b] = cgh[b];
  }

  // Into the record, in its order.
  SetTriple(chain->Z1[0], s.Z1[kPosInput]);
  SetTriple(chain->Z1[1], s.Z1[kPosOutput]);
  SetTriple(chain->Z1[2], s.Z1[kPosPoint]);
  SetTriple(chain->ZLoop[0], s.LoopN[kPosOutput]);
  SetTriple(chain->ZLoop[1], s.LoopG[kPosOutput]);
  SetTriple(chain->ZLoop[2], s.LoopN[kPosInput]);
  SetTriple(chain->ZLoop[3], s.LoopG[kPosInput]);
  SetTriple(chain->ZLoop[4], s.LoopN[kPosPoint]);
  SetTriple(chain->ZLoop[5], s.LoopG[kPosPoint]);
  const Complex conds[4] = {s.CondN[kPosInput], s.CondN[kPosOutput], s.CondG[kPosInput], s.CondG[kPosOutput]};
  const int condRows[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    chain->ZReturn[condRows[i]][1] = conds[i].re;
    chain->ZReturn[condRows[i]][2] = conds[i].im;
  }
  auto put3 = [](double* to, const double* from, int b0, int b1, int b2) {
    to[0] = from[b0];
    to[1] = from[b1];
    to[2] = from[b2];
  };
  put3(chain->RHeatPhase + 0, s.H3, 0, 2, 4);
  put3(chain->RHeatPhase + 3, s.H2, 2, 0, 4);
  put3(chain->RHeatPhase + 6, s.H3, 1, 3, 5);
  put3(chain->RHeatPhase + 9, s.H2, 1, 3, 5);
  put3(chain->RHeatSingle + 0, s.P1N, 0, 2, 4);
  put3(chain->RHeatSingle + 3, s.P1G, 0, 2, 4);
  put3(chain->RHeatSingle + 6, s.P1N, 1, 3, 5);
  put3(chain->RHeatSingle + 9, s.P1G, 1, 3, 5);
  put3(chain->RHeatLoop + 0, s.LN, 0, 2, 4);
  put3(chain->RHeatLoop + 3, s.LG, 0, 2, 4);
  put3(chain->RHeatLoop + 6, s.LN, 1, 3, 5);
  put3(chain->RHeatLoop + 9, s.LG, 1, 3, 5);
  put3(chain->RHeatReturn + 0, s.CNh, 0, 2, 4);
  put3(chain->RHeatReturn + 3, s.CGh, 0, 2, 4);
  put3(chain->RHeatReturn + 6, s.CNh, 1, 3, 5);
  put3(chain->RHeatReturn + 9, s.CGh, 1, 3, 5);
  return s;
}
