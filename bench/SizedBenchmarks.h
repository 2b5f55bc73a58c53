#pragma once
// The main of a benchmark program that runs its benchmarks at every size of BenchSizes (the size its
// argument): each calculation is printed over the plain pass of the same size, then each one's growth.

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
  int iterations = 1;
};

inline int RunSizedBenchmarks(int argc, char** argv, std::initializer_list<SizedBenchmark> calculations,
                              SizedBenchmark plain) {
  benchmark::Initialize(&argc, argv);
  const std::vector<int> sizes = BenchSizes();
  std::vector<SizedBenchmark> all(calculations);
  all.push_back(plain);
  for (int size : sizes)
    for (const SizedBenchmark& b : all)
      benchmark::RegisterBenchmark(b.name, b.run)->Arg(size)->Iterations(b.iterations)->Unit(benchmark::kMillisecond);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto time = [&](const SizedBenchmark& b, int size) {
    return reporter.times[std::string(b.name) + "/" + std::to_string(size) + "/iterations:" +
                          std::to_string(b.iterations)];
  };
  std::map<std::string, std::map<int, double>> growth;
  for (int size : sizes) {
    const double base = time(plain, size);
    for (const SizedBenchmark& b : all) growth[b.name][size] = time(b, size);
    for (const SizedBenchmark& b : calculations)
      if (base > 0) std::printf("size %d: %s / %s: %.2f\n", size, b.name, plain.name, time(b, size) / base);
  }
  for (const SizedBenchmark& b : all) PrintGrowth(b.name, growth[b.name]);
  benchmark::Shutdown();
  return 0;
}
