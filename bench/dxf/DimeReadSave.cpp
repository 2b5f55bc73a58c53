// The peer of our DXF read and save built on Debian's libdime: its model reads the whole drawing (what it does
// not know it keeps as records) and writes it again. Prints the read time, the save time and the process's
// peak (MB), as dxf_bench --read-save does.
// Usage: dime_readsave IN OUT

#include <chrono>
#include <cstdio>

#include "bench/dxf/PeerReport.h"

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/Output.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dime_readsave IN OUT\n");
    return 2;
  }
  auto t = std::chrono::steady_clock::now();
  dimeInput in;
  if (!in.setFile(argv[1])) return 1;
  dimeModel model;
  if (!model.read(&in)) return 1;
  const double read = kvbench::Seconds(t);
  t = std::chrono::steady_clock::now();
  dimeOutput out;
  if (!out.setFilename(argv[2]) || !model.write(&out)) return 1;
  const double save = kvbench::Seconds(t);
  kvbench::PrintReadSave(read, save);
  return 0;
}
