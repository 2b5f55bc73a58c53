#pragma once
// A console reporter that keeps each benchmark's mean real time per iteration, for the ratios the
// benchmark programs print after their runs.

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// Prints each named benchmark's time over the plain pass's, as "name / plain pass: ratio".
inline void PrintRatios(const RatioReporter& reporter, const char* plain, std::initializer_list<const char*> names) {
  const auto base = reporter.times.find(plain);
  for (const char* name : names) {
    const auto t = reporter.times.find(name);
    if (t != reporter.times.end() && base != reporter.times.end() && base->second > 0)
      std::printf("%s / plain pass: %.2f\n", name, t->second / base->second);
  }
}
