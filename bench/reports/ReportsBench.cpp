// A report of 10,000 rows of 12 cells into a drawing table: the rows grown one by one by NextTableRow from a
// template's single data row, beside the same cells written into a table made with all its rows at once.
// Prints the ratio.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "platform/nrx/NcDbTable.h"
#include "reports/common/ReportTable.h"

namespace {

constexpr int kRows = 10000;
constexpr std::uint32_t kColumns = 12;

const std::wstring& CellText(std::uint32_t c) {
  static const std::wstring texts[kColumns] = {L"W1",  L"ВВГ 5x2.5", L"160", L"0.29", L"ГОСТ", L"проект",
                                               L"0.3", L"20",        L"0.5", L"0.41", L"62",   L"выполнено"};
  return texts[c];
}

void BM_NextTableRow(benchmark::State& state) {
  for (auto _ : state) {
    NcDbTable table;
    table.setSize(3, kColumns, 8.0, 20.0);
    table.setTextHeight(2, 0, 3.5);
    int row = 2;
    for (int i = 0; i < kRows; ++i) {
      for (std::uint32_t c = 0; c < kColumns; ++c)
        table.setTextString(static_cast<std::uint32_t>(row), c, CellText(c).c_str());
      NextTableRow(&table, row);
    }
    benchmark::DoNotOptimize(table.numRows());
  }
}
BENCHMARK(BM_NextTableRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullSizeTable(benchmark::State& state) {
  for (auto _ : state) {
    NcDbTable table;
    table.setSize(3 + kRows, kColumns, 8.0, 20.0);
    for (std::uint32_t r = 2; r < 2 + kRows; ++r)
      for (std::uint32_t c = 0; c < kColumns; ++c) table.setTextString(r, c, CellText(c).c_str());
    benchmark::DoNotOptimize(table.numRows());
  }
}
BENCHMARK(BM_FullSizeTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto full = reporter.times.find("BM_FullSizeTable/iterations:5");
  const auto grown = reporter.times.find("BM_NextTableRow/iterations:5");
  if (full != reporter.times.end() && grown != reporter.times.end() && full->second > 0)
    std::printf("NextTableRow / full-size table: %.2f\n", grown->second / full->second);
  benchmark::Shutdown();
  return 0;
}
