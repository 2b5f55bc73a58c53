#include "annotation/LightningZoneFormulas.h"

#include <algorithm>

namespace {

// h0 and r0 of a rod under the second document; the band is chosen by band (the rod's own height for one
// rod, the lower rod's for a pair) and the values are computed from the rod's height h.
bool SecondDocumentRod(int category, double band, double h, double& h0, double& r0) {
  if (band <= 0 || band > 150) return false;
  const bool low = band <= 30, high = band > 100;
  switch (category) {
    case 0:
      h0 = low ? 0.7 * h : high ? (0.65 - 0.001 * (h - 100)) * h : (0.7 - 0.000714 * (h - 30)) * h;
      r0 = low ? 0.6 * h : high ? (0.5 - 0.002 * (h - 100)) * h : (0.6 - 0.00143 * (h - 30)) * h;
      return true;
    case 1:
      h0 = high ? (0.8 - 0.001 * (h - 100)) * h : 0.8 * h;
      r0 = low ? 0.8 * h : high ? 0.7 * h : (0.8 - 0.00143 * (h - 30)) * h;
      return true;
    case 2:
      h0 = 0.85 * h;
      r0 = high ? (1.2 - 0.001 * (h - 100)) * h : 1.2 * h;
      return true;
    default:
      return false;
  }
}

// The longest distance of a joined pair and the distance up to which its waist does not dip, by the lower
// rod's height h.
void SecondDocumentLimits(int category, double h, double& lmax, double& lc) {
  const bool low = h <= 30, high = h > 100;
  // The middle band's slope of Lmax, 3.57·10⁻³ as the document's table of double rods gives it: it meets the
  // bands on either side at 30 m and 100 m (4.25 − 3.57·10⁻³ · 70 = 4.0).
  const double slope = 0.00357 * (h - 30);
  switch (category) {
    case 0:
      lmax = (low ? 4.25 : high ? 4.0 : 4.25 - slope) * h;
      lc = (low ? 2.25 : high ? 1.5 : 2.25 - 0.0107 * (h - 30)) * h;
      break;
    case 1:
      lmax = (low ? 4.75 : high ? 4.5 : 4.75 - slope) * h;
      lc = (low ? 2.25 : high ? 1.5 : 2.25 - 0.0107 * (h - 30)) * h;
      break;
    default:
      lmax = (low ? 5.75 : high ? 5.5 : 5.75 - slope) * h;
      lc = 2.5 * h;
      break;
  }
}

}  // namespace

bool ZoneFormulaCovers(int document, int category, double h) {
  if (h <= 0) return false;
  if (document == 0) return category == 0 || category == 1;
  return document == 1 && category >= 0 && category <= 2 && h <= 150;
}

RodZone SingleRodZone(int document, int category, double h, double hx) {
  RodZone z;
  if (!ZoneFormulaCovers(document, category, h)) return z;
  if (document == 0) {
    if (category == 0) {
      z.h0 = 0.85 * h;
      z.r0 = (1.1 - 0.002 * h) * h;
      z.rx = (1.1 - 0.002 * h) * (h - hx / 0.85);
    } else {
      z.h0 = 0.92 * h;
      z.r0 = 1.5 * h;
      z.rx = 1.5 * (h - hx / 0.92);
    }
  } else {
    SecondDocumentRod(category, h, h, z.h0, z.r0);
    z.rx = z.r0 * (z.h0 - hx) / z.h0;
  }
  z.valid = true;
  return z;
}

PairZone TwoRodZone(int document, int category, double h1, double h2, double L, double hx) {
  PairZone p;
  const double hs[2] = {h1, h2};
  for (int i = 0; i < 2; ++i) p.rods[i] = SingleRodZone(document, category, hs[i], hx);
  if (!p.rods[0].valid || !p.rods[1].valid) return p;
  const double h = std::min(h1, h2);
  double rc[2] = {0, 0}, hc[2] = {0, 0};
  if (document == 0) {
    if (L == 0 || L > (category == 0 ? 4 : 6) * h) return p;
    for (int i = 0; i < 2; ++i) {
      const double hi = hs[i];
      const RodZone& z = p.rods[i];
      if (category == 0) {
        hc[i] = z.h0 - (0.17 + 0.0003 * hi) * (L - hi);
        rc[i] = L <= h ? z.r0 : z.r0 * (1 - 0.2 * (L - 2 * hi) / hi);
      } else {
        rc[i] = z.r0;
        hc[i] = h >= L ? z.h0 : z.h0 - 0.14 * (L - hi);
      }
    }
    p.rc = (rc[0] + rc[1]) / 2;
  } else {
    double lmax = 0, lc = 0;
    SecondDocumentLimits(category, h, lmax, lc);
    if (L > lmax) return p;
    for (int i = 0; i < 2; ++i) {
      RodZone& z = p.rods[i];
      SecondDocumentRod(category, h, hs[i], z.h0, z.r0);
      z.rx = z.r0 * (z.h0 - hx) / z.h0;
      hc[i] = L <= lc ? hs[i] : (lmax - L) / (lmax - lc) * z.h0;
    }
    p.rc = (p.rods[0].r0 + p.rods[1].r0) / 2;
  }
  p.hc = (hc[0] + hc[1]) / 2;
  // A waist of no height (two rods exactly Lmax apart) joins nothing: each rod keeps its own zone.
  if (!(p.hc > 0)) return p;
  p.rcx = p.rc * (p.hc - hx) / p.hc;
  p.joined = true;
  return p;
}
