#pragma once
// Passes compared by turns, for the benchmark programs that time their own runs: every turn runs each pass
// once, the order rotated from turn to turn so that none always runs first, and a pass's time is the median
// of its turns, by real time and by CPU time. A pass whose run takes under kBenchMinSeconds runs again
// within the turn until the turn has taken that long (the count found at two untimed first runs, the same
// in every turn); its time is that of one run. Before every run the pass's reset (untimed) puts the drawing back
// in the state the first run found; after every run its after (untimed) may look at what the run left, and
// is told which run was the last. Nothing prints inside a timed run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSizes.h"

struct TurnPass {
  std::string name;
  std::function<void()> run;
  std::function<void()> reset;
  std::function<void(bool last)> after;
  int runs = 1;                   // a turn's runs
  std::vector<double> real, cpu;  // a run's seconds, by turn

  double MedianReal() const { return Median(real); }
  double MedianCpu() const { return Median(cpu); }
};

inline void RunByTurns(std::vector<TurnPass>& passes, int turns = BenchTurns()) {
  using Clock = std::chrono::steady_clock;
  auto once = [](TurnPass& p, double& real, double& cpu, bool last) {
    if (p.reset) p.reset();
    const double c0 = CpuSeconds();
    const auto t0 = Clock::now();
    p.run();
    real += std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += CpuSeconds() - c0;
    if (p.after) p.after(last);
  };
  // The count of runs a turn from the quicker of two untimed runs (a first run is often the slower).
  for (TurnPass& p : passes) {
    double first = 0, second = 0, cpu = 0;
    once(p, first, cpu, false);
    once(p, second, cpu, false);
    const double real = std::min(first, second);
    p.runs = real >= kBenchMinSeconds ? 1 : static_cast<int>(std::ceil(kBenchMinSeconds / std::max(real, 1e-6)));
    p.real.clear(), p.cpu.clear();
  }
  for (int turn = 0; turn < turns; ++turn)
    for (std::size_t k = 0; k < passes.size(); ++k) {
      TurnPass& p = passes[(k + turn) % passes.size()];
      double real = 0, cpu = 0;
      for (int r = 0; r < p.runs; ++r) once(p, real, cpu, turn == turns - 1 && r == p.runs - 1);
      p.real.push_back(real / p.runs), p.cpu.push_back(cpu / p.runs);
    }
}

// "name: median real s, CPU s (runs a turn, turns)".
inline void PrintTurnPass(const TurnPass& p) {
  std::printf("%s: median %.6f s, CPU %.6f s (%d run(s) a turn, %zu turns)\n", p.name.c_str(), p.MedianReal(),
              p.MedianCpu(), p.runs, p.real.size());
}

// "name / base: ratio of the medians (by CPU time ratio)".
inline void PrintTurnRatio(const TurnPass& p, const TurnPass& base) {
  if (base.MedianReal() > 0 && base.MedianCpu() > 0)
    std::printf("  %s / %s: %.2f (by CPU time %.2f)\n", p.name.c_str(), base.name.c_str(),
                p.MedianReal() / base.MedianReal(), p.MedianCpu() / base.MedianCpu());
}
