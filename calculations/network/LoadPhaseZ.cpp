#include "calculations/network/LoadPhaseZ.h"

#include <cmath>

namespace {

int PhaseIndex(const wchar_t* phase) {
  if (!phase || !phase[0] || phase[1]) return -1;
  switch (phase[0]) {
    case L'A': return 0;
    case L'B': return 1;
    case L'C': return 2;
  }
  return -1;
}

// Dividing by a zero, negative or undefined coefficient would give an infinite or negative load.
double Scaled(double part, double k) { return std::isfinite(k) && k > 0 ? part / k : part; }

}  // namespace

void GetLoadPhaseZ(const LoadCalcNode* node, const wchar_t* phase, const Complex& zeq, Complex* result) {
  *result = zeq;
  const int i = PhaseIndex(phase);
  if (!node || node->dKP == 1.0 || i < 0) return;
  *result = MakeComplex(Scaled(zeq.re, node->dKPPhase[i]), Scaled(zeq.im, node->dKQPhase[i]));
}
