#pragma once
// What the read-and-save programs print, each in a process of its own: the read time, the save time and the
// process's peak (MB), on one line that dxf_bench reads.

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace kvbench {

inline double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

inline void PrintReadSave(double read, double save) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %.6f %.1f\n", read, save, usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
}

}  // namespace kvbench
