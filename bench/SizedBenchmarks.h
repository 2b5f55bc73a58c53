#pragma once
// The main of a benchmark program that runs its benchmarks at every size of BenchSizes (the size its
// argument), by turns: each benchmark of each size is repeated BenchTurns() times, the repetitions of all of
// them shuffled together, and each repetition runs its benchmark until it has taken at least 100 ms (the
// iteration count found at the first repetition and kept for the others). Each calculation is printed over the
// plain pass of the same size by the medians of the repetitions, by real time and by CPU time, then each one's
// growth.

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSizes.h"
#include "bench/RatioReporter.h"

struct SizedBenchmark {
  const char* name;
  void (*run)(benchmark::State&);
};

inline int RunSizedBenchmarks(int argc, char** argv, std::initializer_list<SizedBenchmark> calculations,
                              SizedBenchmark plain) {
  std::vector<char*> args = ShuffledArgs(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  const std::vector<int> sizes = BenchSizes();
  const int turns = BenchTurns();
  std::vector<SizedBenchmark> all(calculations);
  all.push_back(plain);
  for (int size : sizes)
    for (const SizedBenchmark& b : all)
      benchmark::RegisterBenchmark(b.name, b.run)
          ->Arg(size)
          ->MinTime(kBenchMinSeconds)
          ->Repetitions(turns)
          ->DisplayAggregatesOnly(true)
          ->Unit(benchmark::kMillisecond);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto key = [&](const SizedBenchmark& b, int size) {
    return std::string(b.name) + "/" + std::to_string(size) + "/min_time:0.100/repeats:" + std::to_string(turns) +
           "_median";
  };
  std::map<std::string, std::map<int, double>> growth;
  for (int size : sizes) {
    const double base = reporter.times[key(plain, size)], baseCpu = reporter.cpu[key(plain, size)];
    for (const SizedBenchmark& b : all) growth[b.name][size] = reporter.times[key(b, size)];
    for (const SizedBenchmark& b : calculations)
      if (base > 0 && baseCpu > 0)
        std::printf("size %d: %s / %s: %.2f (by CPU time %.2f; medians of %d turns)\n", size, b.name, plain.name,
                    reporter.times[key(b, size)] / base, reporter.cpu[key(b, size)] / baseCpu, turns);
  }
  for (const SizedBenchmark& b : all) PrintGrowth(b.name, growth[b.name]);
  benchmark::Shutdown();
  return 0;
}
