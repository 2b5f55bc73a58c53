#include "calculations/shortcircuit/FaultCurrents.h"

#include <cmath>

#include "calculations/shortcircuit/ChainSums.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/ShortRecords.h"

namespace {

double Mod(double r, double x) { return std::sqrt(r * r + x * x); }

}  // namespace

void CalcChainCurrents(const ShortFaultTask& task, const FaultCurrentTerms& t, const ChainSums& s,
                       ShortSourceChainRec* chain) {
  const double sqrt3 = std::sqrt(3.0), E = t.E;
  bool kindOn[kFaultKindCount];
  kindOn[kFaultThree] = task.A && task.B && task.C;
  kindOn[kFaultTwo] = (task.A && task.B) || (task.B && task.C) || (task.C && task.A);
  const bool neutralMode = !(t.netMode == 1 || t.netMode == 11 || t.netMode == 21);
  kindOn[kFaultPhaseN] = chain->NeutralLinks && neutralMode;
  kindOn[kFaultPhasePE] = chain->ProtectiveLinks && neutralMode;
  // The voltage of a single-phase loop.
  double u1 = E / sqrt3;
  if (t.netMode == 13 || t.netMode == 23) u1 = E / 2;
  if (t.netMode == 12 || t.netMode == 22) u1 = E;

  struct Position {
    ShortPosition pos;
    int metalBlock, arcBlock;  // heated blocks
    int firstCurrent;          // peak metallic, peak arc, RMS metallic, RMS arc
  };
  const Position positions[] = {{kPosOutput, 2, 3, kBlockOutPeakMetal},
                                {kPosInput, 0, 1, kBlockInPeakMetal},
                                {kPosPoint, 4, 5, kBlockPointPeakMetal}};
  for (const Position& p : positions) {
    const Complex z1 = s.Z1[p.pos], zn = s.LoopN[p.pos], zg = s.LoopG[p.pos];
    // Per kind: the unheated R and X, the heated R of the metallic and arc blocks, and the voltage over Z.
    struct Kind {
      double r, x, rMetal, rArc, u;
    };
    const Kind kinds[kFaultKindCount] = {
        {z1.re, z1.im, s.H3[p.metalBlock], s.H3[p.arcBlock], E / sqrt3},
        {z1.re, z1.im, s.H2[p.metalBlock], s.H2[p.arcBlock], E / 2},
        {zn.re, zn.im, s.LN[p.metalBlock], s.LN[p.arcBlock], u1},
        {zg.re, zg.im, s.LG[p.metalBlock], s.LG[p.arcBlock], u1},
    };
    ShortCurrents* peakMetal = &chain->Currents[p.firstCurrent];
    ShortCurrents* peakArc = peakMetal + 1;
    ShortCurrents* rmsMetal = peakMetal + 2;
    ShortCurrents* rmsArc = peakMetal + 3;
    for (int k = 0; k < kFaultKindCount; ++k) {
      if (!kindOn[k]) continue;
      const Kind& c = kinds[k];
      const double rRms = task.Heating ? c.rMetal : c.r;
      rmsMetal->I[k] = c.u / Mod(rRms, c.x);
      peakMetal->I[k] = c.u / Mod(c.r, c.x) * GetPeakFactor(c.x, c.r);
    }
    const int arcMode = t.arcMode > 3 || t.arcMode < 1 ? 0 : t.arcMode;
    for (int k = 0; k < kFaultKindCount; ++k) {
      if (!kindOn[k]) continue;
      const Kind& c = kinds[k];
      if (arcMode == 0) {
        rmsArc->I[k] = rmsMetal->I[k];
        peakArc->I[k] = peakMetal->I[k];
        continue;
      }
      double rd = t.arcR > 0 ? t.arcR : 0;
      if (arcMode != 3) {
        const double loop[kFaultKindCount] = {Mod(z1.re, z1.im), 2 / sqrt3 * Mod(z1.re, z1.im), Mod(zn.re, zn.im),
                                              Mod(zg.re, zg.im)};
        const double kc = GetArcCurrentFactor(1000 * loop[k]);
        // The arc lowers each kind's current by Kc: its resistance is solved from that kind's own loop and
        // the voltage that drives it (the relation of the three-phase fault, written for √3 times it).
        rd = GetArcResistance(sqrt3 * c.u, rmsMetal->I[k] / 1000, c.x * 1000, c.r * 1000, kc);
      }
      const double r = rd / 1000;
      const double rRms = task.Heating ? c.rArc : c.r;
      rmsArc->I[k] = c.u / Mod(rRms + r, c.x);
      peakArc->I[k] = c.u / Mod(c.r + r, c.x) * GetPeakFactor(c.x, c.r);
    }
  }
}
