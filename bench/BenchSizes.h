#pragma once
// The scheme sizes the calculation benchmarks run at, 1,000 and 10,000 elements and, with KV_BENCH_LARGE=1,
// 100,000; and the growth of a time from each size to the next, printed as the factor and the exponent
// (1 for linear growth).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

inline std::vector<int> BenchSizes() {
  std::vector<int> sizes = {1000, 10000};
  const char* large = std::getenv("KV_BENCH_LARGE");
  if (large && std::strcmp(large, "1") == 0) sizes.push_back(100000);
  return sizes;
}

// The turns a comparison by turns runs each of its passes (KV_BENCH_TURNS, 5 unless set), and the least time a
// repetition of a pass takes: a pass quicker than that runs again within the repetition.
inline int BenchTurns() {
  const char* turns = std::getenv("KV_BENCH_TURNS");
  const int n = turns ? std::atoi(turns) : 0;
  return n > 0 ? n : 5;
}
constexpr double kBenchMinSeconds = 0.1;

// The median of the times (0 for none).
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The processor time of this process so far, in seconds: on a shared machine the load moves real times, this
// much less.
inline double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// seconds: by the number of elements the scheme of each size has.
inline void PrintGrowth(const char* what, const std::map<int, double>& seconds) {
  std::printf("%s growth:", what);
  for (auto it = seconds.begin(), next = std::next(it); it != seconds.end() && next != seconds.end(); ++it, ++next) {
    const double factor = it->second > 0 ? next->second / it->second : 0;
    const double exponent = factor > 0 ? std::log(factor) / std::log(double(next->first) / it->first) : 0;
    std::printf("  %d -> %d elements x%.2f (exponent %.2f)", it->first, next->first, factor, exponent);
  }
  std::printf("\n");
}
