#include "lighting/calculation/LumCountSearch.h"

#include <cstdlib>

namespace {

// The coarse search: 1, then the count doubled while short of the norm, back to the previous count with
// half the growth after an overshoot, until a count lands within (0.9, 1.2] of the norm, or overshoots from
// one luminaire or by one from the previous count.
LumCountEnd CoarseCount(double en, const LumCountSteps& steps, int& n, LumRowsLayout& layout, double& e) {
  n = 1;
  int previous = 0;
  double growth = 1.0;
  int limit = 50;
  for (int t = 1;; ++t) {
    steps.layOut(n, layout);
    e = steps.trial(n, layout);
    if (t >= limit) {
      if (!steps.goOn(limit)) return LumCountEnd::stopped;
      limit *= 2;
    }
    if (0.9 * en < e && e <= 1.2 * en) break;
    if (e < en) {
      previous = n;
      const double grown = n * (1.0 + growth);
      if (grown > kMaxLumCount) return LumCountEnd::tooMany;
      n = static_cast<int>(grown);
    } else if (e > en) {
      if (n == 1 || std::abs(previous - n) == 1) break;
      growth /= 2.0;
      n = previous;
    }
  }
  steps.accepted(n);
  return LumCountEnd::found;
}

}  // namespace

LumCountEnd SearchLumCount(double en, const LumCountSteps& steps, int& count, LumRowsLayout& layout, double& e) {
  int coarse = 0;
  if (const LumCountEnd end = CoarseCount(en, steps, coarse, layout, e); end != LumCountEnd::found) return end;
  // Down from the coarse count while it gives more than 0.9 of the norm; one that cannot be laid out is
  // passed over.
  bool below = false;
  for (int n = coarse;; --n) {
    if (n < 1) return LumCountEnd::noLayout;
    if (!steps.layOut(n, layout)) continue;
    e = steps.trial(n, layout);
    if (e > 0.9 * en) {
      count = n;
      return LumCountEnd::found;
    }
    if (e < 0.9 * en) {
      below = true;
      break;
    }
  }
  // Short of it: up from the coarse count until one reaches it.
  for (int n = coarse; below && n <= kMaxLumCount; ++n) {
    if (!steps.layOut(n, layout)) continue;
    e = steps.trial(n, layout);
    if (e > 0.9 * en) {
      count = n;
      return LumCountEnd::found;
    }
  }
  return LumCountEnd::tooMany;
}
