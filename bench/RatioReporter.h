#pragma once
// A console reporter that keeps each benchmark's mean real time per iteration (and its CPU time), for the
// ratios the benchmark programs print after their runs.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpu;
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

// For passes of a few milliseconds to a tenth of a second, where one run the scheduler interrupts or a spell of
// load would move a mean: each pass is timed once a repetition, the repetitions of all passes shuffled together
// (see ShuffledArgs), and the ratio is read on their medians. Every repetition does the whole pass.
inline void ShuffledRepetitions(benchmark::internal::Benchmark* b, int repetitions) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->DisplayAggregatesOnly(true);
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The command line with the repetitions shuffled, unless it says otherwise; ends with a null for
// benchmark::Initialize, which takes size() - 1 arguments.
inline std::vector<char*> ShuffledArgs(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  if (std::none_of(args.begin(), args.end(),
                   [](const char* a) { return std::strstr(a, "benchmark_enable_random_interleaving"); }))
    args.insert(args.begin() + 1, interleave);
  args.push_back(nullptr);
  return args;
}

// Prints the ratios of the medians and of the bests of passes timed by ShuffledRepetitions, by real time
// ("name_median / plain pass: ratio") and by CPU time beside.
inline void PrintShuffledRatios(const RatioReporter& reporter, const char* plain, const char* name, int repetitions) {
  for (const char* statistic : {"median", "min"}) {
    const std::string suffix = "/iterations:1/repeats:" + std::to_string(repetitions) + "_" + statistic;
    const std::string p = plain + suffix, n = name + suffix;
    PrintRatios(reporter, p.c_str(), {n.c_str()});
    const auto t = reporter.cpu.find(n), base = reporter.cpu.find(p);
    if (t != reporter.cpu.end() && base != reporter.cpu.end() && base->second > 0)
      std::printf("  by CPU time: %.2f\n", t->second / base->second);
  }
}
