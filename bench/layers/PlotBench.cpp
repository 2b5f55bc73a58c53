// PlotSheetsToOnePdf of one A3 sheet whose frame holds 50,000 lines and texts in model space, timed beside the
// host's SVG drawing of the same model space (RenderDrawingToSvg). Prints the ratio of the two.

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "organisation/layers/PagePlots.h"
#include "platform/excel/ExcelSession.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/SvgRender.h"

namespace {

constexpr int kEntities = 50000;

struct Drawing {
  NcDbDatabase db;
  NcDbObjectId sheet;
  std::filesystem::path dir;
};

Drawing& TheDrawing() {
  static Drawing* d = [] {
    auto* s = new Drawing;
    s->dir = std::filesystem::temp_directory_path() / ("kv-plot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(s->dir);
    kv::excel::SetReportFolder(s->dir);
    ncdbHostApplicationServices()->setWorkingDatabase(&s->db);
    NcDbObjectId frame;
    {
      NcDbObjectPointer<NcDbBlockTable> table(s->db.blockTableId(), NcDb::kForWrite);
      auto* block = new NcDbBlockTableRecord();
      block->setName(L"Лист А3");
      table->add(frame, block);
      auto* border = new NcDbLine({0, 0, 0}, {420, 297, 0});
      block->appendNcDbEntity(border);
      border->close();
      block->close();
    }
    NcDbObjectPointer<NcDbBlockTableRecord> ms(s->db.modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
      const double x = (i % 400) + 10, y = (i / 400) * 2.0 + 10;
      NcDbEntity* e = i % 10 ? static_cast<NcDbEntity*>(new NcDbLine({x, y, 0}, {x + 1, y + 1.5, 0}))
                             : new NcDbText({x, y, 0}, L"Т1", NcDbObjectId(), 1.0);
      ms->appendNcDbEntity(e);
      e->close();
    }
    auto* ref = new NcDbBlockReference({0, 0, 0}, frame);
    ms->appendNcDbEntity(s->sheet, ref);
    ref->close();
    ms.close();
    resbuf* what = ncutBuildList(1, L"Групповой элемент отображения свойств", 2, L"Лист", 4, L"Лист", 0);
    AddExtDicRec(s->sheet, L"KVE_WHAT", what);
    ncutRelRb(what);
    resbuf* plot = ncutBuildList(1, L"PDF", 2, L"", 3, L"ISO A3 (420.00 x 297.00 мм)", 4, L"1:100", 6, L"", 60, 1, 61, 0, 0);
    AddExtDicRec(s->sheet, L"KVE_PLOT_PROPERTY", plot);
    ncutRelRb(plot);
    return s;
  }();
  return *d;
}

void BM_PlotSheetsToOnePdf(benchmark::State& state) {
  Drawing& d = TheDrawing();
  ads_name name;
  ncdbGetAdsName(name, d.sheet);
  resbuf* sheets = ncutBuildList(RTENAME, name, 0);
  for (auto _ : state) PlotSheetsToOnePdf(sheets);
  ncutRelRb(sheets);
  state.counters["entities"] = kEntities;
}
BENCHMARK(BM_PlotSheetsToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SvgDrawing(benchmark::State& state) {
  Drawing& d = TheDrawing();
  const std::wstring file = (d.dir / "model.svg").wstring();
  for (auto _ : state) RenderDrawingToSvg(&d.db, file);
}
BENCHMARK(BM_SvgDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto plot = reporter.times.find("BM_PlotSheetsToOnePdf/iterations:3");
  const auto svg = reporter.times.find("BM_SvgDrawing/iterations:3");
  if (plot != reporter.times.end() && svg != reporter.times.end() && svg->second > 0)
    std::printf("PlotSheetsToOnePdf / SVG drawing: %.2f\n", plot->second / svg->second);
  std::filesystem::remove_all(TheDrawing().dir);
  benchmark::Shutdown();
  return 0;
}
