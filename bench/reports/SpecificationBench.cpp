// The equipment specification over a generated scheme of 10,000 elements: 200 boards, each holding 49
// elements (breakers of two marks, cables of two series and three conductor counts, sources, transformers,
// scheme elements of various purpose, mounting and cable-carrying items). The collection as a specification run
// does it without a screen, beside a bare pass reading each element's records once; and the whole run into a
// workbook (the collection and the document), beside the collection plus a bare write of the same cells.
// Prints both ratios.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "catalogue/ConnectionDopCatalogData.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "platform/excel/ExcelSession.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecDocument.h"
#include "reports/specification/SpecOutput.h"
#include "shell/Globals.h"

namespace {

constexpr int kDevices = 200;
constexpr int kPerDevice = 49;

void Rec(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
  AddExtDicRec(id, name, chain);
  ncutRelRb(chain);
}

const std::wstring& Flags() {
  static const std::wstring flags(50, L'2');
  return flags;
}

NcDbObjectId AddElem(NcDbBlockTableRecord* ms, double x, double y, double size, const wchar_t* purpose,
                     const wchar_t* group, const wchar_t* kind, const std::wstring& name, const wchar_t* mark,
                     const wchar_t* series, int conductors, double length, int accounting) {
  auto* line = new NcDbLine({x, y, 0}, {x + size, y + size, 0});
  NcDbObjectId id;
  ms->appendNcDbEntity(id, line);
  line->close();
  Rec(id, L"KVE_WHAT", ncutBuildList(1, purpose, 2, group, 3, group, 4, kind, 6, L"Класс", 302, series, 303, mark,
                                     304, L"К-100", 301, L"Завод", 309, L"описание", 0));
  Rec(id, L"KVE_DRAW", ncutBuildList(2, name.c_str(), 300, Flags().c_str(), 301, L"0000000000000", 0));
  Rec(id, L"KVE_CONDITION", ncutBuildList(65, 1, 66, 1, 68, 1, 69, 0, 70, 0, 0));
  Rec(id, L"KVE_CONSTRUCTION", ncutBuildList(50, length, 55, 2.5, 56, 1.5, 60, 0, 66, 1, 67, conductors, 68, 1, 0));
  Rec(id, L"KVE_DOCUMENT", ncutBuildList(60, accounting, 0));
  return id;
}

// The working drawing with the scheme, made once.
NcDbDatabase& Drawing() {
  static NcDbDatabase* db = [] {
    auto* d = new NcDbDatabase;
    ncdbHostApplicationServices()->setWorkingDatabase(d);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d->modelSpaceId(), NcDb::kForWrite);
    const wchar_t* S = L"Схемный элемент";
    const wchar_t* O = L"Обеспечивающий элемент";
    for (int dev = 0; dev < kDevices; ++dev) {
      const double x0 = 2000.0 * dev;
      AddElem(ms.object(), x0, 0, 1000, S, L"Устройство распределения и управления", L"Щит",
              L"ЩР" + std::to_wstring(dev), L"ЩР-1", L"Серия", 3, 0, 0);
      for (int i = 0; i < kPerDevice; ++i) {
        const double x = x0 + 10 + 20 * (i % 7), y = 10 + 20 * (i / 7);
        const std::wstring name = L"E" + std::to_wstring(dev) + L"." + std::to_wstring(i);
        if (i < 20)
          AddElem(ms.object(), x, y, 10, S, L"Аппарат защиты и управления", L"Выключатель", name, i % 2 ? L"ВА" : L"АП",
                  L"Серия", 3, 0, 0);
        else if (i < 30)
          AddElem(ms.object(), x, y, 10, S, L"Соединение", L"Кабельное изделие", name, L"ВВГ", i % 2 ? L"ВВГ" : L"КГ",
                  3 + i % 3, 5.0 + i % 4, 1);
        else if (i < 32)
          AddElem(ms.object(), x, y, 10, S, L"Источник питания", L"Генератор", name, L"Г", L"Серия", 3, 0, 0);
        else if (i < 34)
          AddElem(ms.object(), x, y, 10, S, L"Преобразователь", L"Трансформатор", name, L"ТМ", L"Серия", 3, 0, 0);
        else if (i < 39)
          AddElem(ms.object(), x, y, 10, S, S, L"Клеммник", name, L"ЗНИ", L"Серия", 3, 0, 0);
        else if (i < 44)
          AddElem(ms.object(), x, y, 10, O, L"Монтажное изделие", L"Коробка", name, L"КМ", L"Серия", 3, 0, 0);
        else
          AddElem(ms.object(), x, y, 10, O, L"Кабеленесущее изделие", L"Лоток", name, L"ЛТ", L"Серия", 3, 2.0, 1);
      }
    }
    return d;
  }();
  return *db;
}

// The workbook layout of "Спецификация оборудования" from the built catalogue; null when the catalogue cannot
// be opened (the ODBC driver configuration of the installation is needed).
CDocClassSet* Layout() {
  static CDocClassSet* layout = []() -> CDocClassSet* {
    CString connect;
    // The folder is a narrow literal: as a wide text, or the format reads past it.
    const CString image(KV_IMAGE_DIR);
    connect.Format(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%s/Base/KolvardBase.mdb", image.GetString());
    try {
      g_db.OpenEx(connect, 8);
    } catch (CDBException* e) {
      std::fprintf(stderr, "catalogue: %s\n", KvToUtf8(e->m_strError).c_str());
      e->Delete();
      return nullptr;
    }
    g_strDocTemplPath = CString(KV_IMAGE_DIR) + L"/DocTempl";
    auto* row = new CDocClassSet(&g_db);
    if (!OpenDocClassRows(*row, L"Спецификация оборудования", L"Спецификация оборудования.xlsx") || row->IsEOF())
      return nullptr;
    return row;
  }();
  return layout;
}

void Collect(SpecCollection& c) { CollectSpecification({&Drawing()}, 2, 1, nullptr, c); }

// FNV-1a over what the collection gives: every row of the merged devices and their lists and of the other
// lists, in order, with its designations, counts, length and its holder's texts; to check that a change of
// speed changed no row.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  std::size_t rows = 0;
  void Add(const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  }
  void Add(const CString& text) { Add(text.GetString(), static_cast<std::size_t>(text.GetLength()) * sizeof(wchar_t)); }
  template <class T>
  void Value(const T& v) { Add(&v, sizeof v); }
  void Row(const SumRecNode& r) {
    ++rows;
    Add(r.m_strDesignations), Value(r.m_nCount), Value(r.m_dQuantity), Value(r.m_pElem != nullptr);
    if (const CElemInsertDialog* e = r.m_pElem)
      for (const CString* t : {&e->m_sKind, &e->ClassName, &e->Seria, &e->Mark, &e->CatalogNumber, &e->m_strSpecFlags})
        Add(*t);
    if (r.m_pConnection) Value(r.m_pConnection->Count);
  }
  void List(const SpecRows& rows) {
    Value(rows.size());
    for (const auto& r : rows) Row(*r);
  }
};

Digest CollectionDigest(const SpecCollection& c) {
  Digest d;
  d.Value(c.merged.size());
  for (const auto& dev : c.merged) {
    d.Row(*dev);
    for (const SpecRows* l : {&dev->m_lstSources, &dev->m_lstConverters, &dev->m_lstCommuts, &dev->m_lstConnections,
                              &dev->m_lstVarSchemeElems, &dev->m_lstMountElems, &dev->m_lstCabelSupports,
                              &dev->m_lstMeasureTransfs})
      d.List(*l);
  }
  for (const SpecRows* l : {&c.sources, &c.converters, &c.varSchemeElems, &c.measureTransfs, &c.mountElems,
                            &c.cabelSupports, &c.commuts, &c.connections, &c.luminaires, &c.lamps, &c.receivers})
    d.List(*l);
  return d;
}

void BM_Collection(benchmark::State& state) {
  Drawing();
  for (auto _ : state) {
    SpecCollection c;
    Collect(c);
    benchmark::DoNotOptimize(c.merged.size());
  }
}
BENCHMARK(BM_Collection)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every element's kind, class, series, mark, designation, designed flag, pieces, counting and length, read once.
void BM_BarePass(benchmark::State& state) {
  resbuf* elems = GetElemList(&Drawing(), true, 0, ElemFilterTexts{}, false);
  for (auto _ : state) {
    double sum = 0;
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      CString texts[6];
      const int codes[6] = {1, 2, 4, 6, 302, 303};
      for (int i = 0; i < 6; ++i) GetElemString(id, L"KVE_WHAT", codes[i], texts[i]);
      CString name;
      GetElemString(id, L"KVE_DRAW", 2, name);
      int designed = 0, pieces = 0, accounting = 0;
      double length = 0;
      GetElemInt(id, L"KVE_CONDITION", 68, designed);
      GetElemInt(id, L"KVE_CONSTRUCTION", 66, pieces);
      GetElemReal(id, L"KVE_CONSTRUCTION", 50, length);
      GetElemInt(id, L"KVE_DOCUMENT", 60, accounting);
      sum += designed + pieces + accounting + length + name.GetLength() + texts[3].GetLength();
    }
    benchmark::DoNotOptimize(sum);
  }
  FreeRb(elems);
}
BENCHMARK(BM_BarePass)->Unit(benchmark::kMillisecond)->Iterations(3);

std::filesystem::path ReportFolder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("kv_spec_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    kv::excel::SetReportFolder(d);
    kv::excel::SetPrintHook([](const std::wstring&) {});
    return d;
  }();
  return dir;
}

// Each iteration: the collection, then the workbook of the template written by write(layout, stamps, workbook,
// collection).
template <class Write>
void WorkbookRuns(benchmark::State& state, Write write) {
  Drawing();
  ReportFolder();
  if (!Layout()) {
    state.SkipWithError("the catalogue could not be opened");
    return;
  }
  CDocClassSet& layout = *Layout();
  for (auto _ : state) {
    SpecCollection c;
    Collect(c);
    ExcelStampColumns stamps;
    FillExcelStampColumns(layout, stamps);
    ExcelDocument doc;
    if (!OpenDocTemplate(L"Спецификация оборудования.xlsx", doc)) state.SkipWithError("no template");
    write(layout, stamps, doc, c);
  }
}

// The collection, then the document into a workbook of the template, kept as the user would get it.
void BM_SpecificationWorkbook(benchmark::State& state) {
  WorkbookRuns(state, [](CDocClassSet& layout, ExcelStampColumns& stamps, ExcelDocument& doc, SpecCollection& c) {
    SpecWorkbookOutput out(layout, stamps, doc.sheet);
    SpecDocumentSettings settings;
    settings.nComposeMode = 2;
    settings.strSeparator = L". ";
    settings.bShowPosition = true;
    WriteSpecDocument(out, c, settings);
  });
}
BENCHMARK(BM_SpecificationWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The collection, then as many cells of the same texts written row after row into the same workbook, with a
// page check after each row.
void BM_CollectionAndBareWrite(benchmark::State& state) {
  WorkbookRuns(state, [](CDocClassSet& layout, ExcelStampColumns& stamps, ExcelDocument& doc, SpecCollection& c) {
    ExcelPageState page;
    StartExcelPages(layout, page);
    auto write = [&](const SumRecNode& r) {
      const CElemInsertDialog& e = *r.m_pElem;
      const CString cells[7] = {e.m_sDesignation, e.m_sKind + L". " + e.ClassName, e.Mark, e.CatalogNumber,
                                e.Factory, L"шт", L"1"};
      for (int k = 0; k < 7; ++k) SetExcelCell(cells[k], layout.m_DocColumn[k], page.nRow, doc.sheet);
      ++page.nRow;
      CheckExcelPageBreak(doc.sheet, page, layout.m_endL1num, stamps, layout.m_DocStartColumn, layout.m_DocEndColumn);
    };
    for (const auto& d : c.merged) {
      write(*d);
      for (const SpecRows* l : {&d->m_lstSources, &d->m_lstConverters, &d->m_lstCommuts, &d->m_lstConnections,
                                &d->m_lstVarSchemeElems, &d->m_lstMountElems, &d->m_lstCabelSupports})
        for (const auto& r : *l) write(*r);
    }
  });
}
BENCHMARK(BM_CollectionAndBareWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto time = [&](const char* name) {
    const auto it = reporter.times.find(std::string(name) + "/iterations:3");
    return it == reporter.times.end() ? 0.0 : it->second;
  };
  const double bare = time("BM_BarePass"), collection = time("BM_Collection");
  const double workbook = time("BM_SpecificationWorkbook"), plain = time("BM_CollectionAndBareWrite");
  if (bare > 0) std::printf("specification collection / bare pass: %.2f (goal: at most 3)\n", collection / bare);
  if (collection > 0) {
    SpecCollection c;
    Collect(c);
    const Digest d = CollectionDigest(c);
    std::printf("\ncollected rows: %zu, digest %016llx\n", d.rows, static_cast<unsigned long long>(d.h));
  }
  if (plain > 0)
    std::printf("specification into a workbook / collection and bare write: %.2f (goal: at most 3)\n", workbook / plain);
  std::filesystem::remove_all(ReportFolder());
  benchmark::Shutdown();
  return 0;
}
