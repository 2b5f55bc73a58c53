#pragma once
// The main of a benchmark program that prints ratios: its plan built before the timing starts, the benchmarks
// run, and each named benchmark's time over the plain pass's printed (PrintRatios).

#include <initializer_list>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

template <class Prepare>
int RunRatioBenchmarks(int argc, char** argv, Prepare prepare, const char* plain,
                       std::initializer_list<const char*> names) {
  benchmark::Initialize(&argc, argv);
  prepare();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, plain, names);
  benchmark::Shutdown();
  return 0;
}
