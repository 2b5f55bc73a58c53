// A drawing of data version 0 with 100,000 elements of the families the upgrade steps change (switching
// devices and connections the catalogues refresh, marking groups, leader objects, rooms with their lighting
// data, luminaires of the catalogue and of photometric files), written once; then read and saved as it is,
// and read, run through the load passes (set-up, first pass, version steps with the module's services over a
// copy of the installation) and saved, by turns. Prints both times (the best and the medians) and their ratio,
// and a digest of the upgraded drawing; then the
// upgraded drawing read, run through the same load passes as a drawing of the current version and saved, and
// the upgrade's time against that one; and the least an upgrade can take that must make the records the upgraded
// drawing holds beyond the old one's.
// Usage: kv_upgrade_bench [elements [file]]: with a file, the upgraded drawing is kept there (to compare trees).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "annotation/ZT_Leader.h"
#include "bench/BenchSizes.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/Globals.h"

void WireUpgrade();

namespace {

// The turns of the comparison.
constexpr int kRuns = 3;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The old identity words of each family: codes 1, 2, 4 and 6.
struct Family {
  const wchar_t* c1;
  const wchar_t* c2;
  const wchar_t* c4;
  const wchar_t* c6;
};
constexpr Family kFamilies[] = {
    {L"Схемный элемент", L"КЛЕММЫ", L"", L""},
    {L"Схемный элемент", L"Предопределённый", L"ЛЭП", L"Провод изол."},
    {L"Схемный элемент", L"ШИНЫ", L"", L""},
    {L"Дополнительный элемент", L"Пользовательский", L"Электроустановочное изделие", L"Розетка"},
    {L"Схемный элемент", L"Предопределённый", L"Электроприемник", L"Насос"},
    {L"Схемный элемент", L"РУ", L"РУ", L"Щит распред."},
    {L"Элемент конструкции", L"Предопределённый", L"Помещение", L""},
    {L"", L"", L"", L"Датчик протечки"},
    {L"Схемный элемент", L"Соединение", L"Шина электротехническая", L"Шина неизолированная"},
    {L"", L"КРИВАЯ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"", L""},
    {L"Схемный элемент", L"Предопределённый", L"Коммутатор", L""},
    {L"Схемный элемент", L"Предопределённый", L"Преобразователь", L"Трансформатор"},
    {L"Схемный элемент", L"Аппарат защиты и управления", L"Автоматический выключатель", L"Автомат"},
    {L"Схемный элемент", L"Соединение", L"Кабельное изделие", L"Провод неизолированный"},
    {L"Схемный элемент", L"Электроприемник", L"Светильник", L"Светильник"},
    {L"Схемный элемент", L"Электроприемник", L"Светильник", L"Светильник"},
    {L"Схемный элемент", L"Электроприемник", L"Светильник", L"Светильник"},
    {L"Вспомогательный элемент", L"Помещение", L"Помещение", L""},
    {L"Вспомогательный элемент", L"Выноска", L"Выноска", L""},
};

// The catalogue and photometric words of the three luminaires: a catalogue mark, an IES and a EULUMDAT file.
struct LuminaireWords {
  const wchar_t* designation;
  const wchar_t* table;
  const wchar_t* series;
  const wchar_t* mark;
};
constexpr LuminaireWords kLuminaires[] = {
    {L"КИ.СВЕТИЛЬНИК", L"Светильники", L"ДПО", L"ДПО-40"},
    {L"КИ.СВЕТИЛЬНИК.IES", L"IES", L"LPO-2x36.ies", L""},
    {L"КИ.СВЕТИЛЬНИК.LDT", L"LDT", L"acrux_452lm.ldt", L""},
};

void Build(NcDbDatabase& db, int count) {
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_UPDATE", BuildUpdateChain(0));
  NcDbBlockTableRecord* ms = nullptr;
  ncdbOpenObject(ms, db.modelSpaceId(), NcDb::kForWrite);
  int luminaire = 0;
  for (int i = 0; i < count; ++i) {
    const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
    const Family& family = kFamilies[i % std::size(kFamilies)];
    NcDbEntity* ent = nullptr;
    if (std::wstring(family.c2) == L"Выноска") {
      auto* leader = new ZT_Leader();
      leader->vertices = {{x, y, 0}, {x + 5, y + 5, 0}};
      leader->vertexCount = 2;
      leader->annotative = static_cast<std::int16_t>(i % 2);
      leader->SetCapturePoint({x - 1, y - 1, 0});
      leader->SetShelfEndPoint({x + 5, y + 5, 0});
      ent = leader;
    } else {
      ent = new NcDbLine({x, y, 0}, {x + 5, y + 5, 0});
    }
    NcDbObjectId id;
    ms->appendNcDbEntity(id, ent);
    ent->close();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION"}) CreateDefaultElemRec(id, rec);
    const Family& f = family;
    SetElemString(id, L"KVE_WHAT", 1, f.c1);
    SetElemString(id, L"KVE_WHAT", 2, f.c2);
    SetElemString(id, L"KVE_WHAT", 4, f.c4);
    SetElemString(id, L"KVE_WHAT", 6, f.c6);
    if (i % 4 == 0) AddExtDicRec(id, L"Фрагмент1", ncutBuildList(1, L"", 0));
    // Old per-letter pole records, split into numbered ones below 55; short flag strings below 44.
    if (std::wstring(f.c1) == L"Схемный элемент") {
      CreateDefaultElemRec(id, L"KVE_CONSTRUCTION");
      SetElemInt(id, L"KVE_CONSTRUCTION", 61, 1 + i % 2);
      ads_name e;
      ncdbGetAdsName(e, id);
      CreatePolusRecs(e, L"KVE_POLUSA");
      CreatePolusRecs(e, L"KVE_POLUSN");
      CreateDefaultElemRec(id, L"KVE_DRAW1");
      SetElemString(id, L"KVE_DRAW1", 305, L"");
      SetElemString(id, L"KVE_DRAW1", 309, L"0000000000");
    }
    if (std::wstring(f.c4) == L"Светильник") {
      const LuminaireWords& w = kLuminaires[luminaire++ % std::size(kLuminaires)];
      for (const wchar_t* rec : {L"KVE_LIGHT_CHAR", L"KVE_LTU_LAMPDATA"}) CreateDefaultElemRec(id, rec);
      SetElemString(id, L"KVE_WHAT", 8, w.designation);
      SetElemString(id, L"KVE_WHAT", 307, w.table);
      SetElemString(id, L"KVE_WHAT", 302, w.series);
      SetElemString(id, L"KVE_WHAT", 303, w.mark);
      // Only the catalogue luminaire is refreshed from the receiver catalogue.
      if (!*w.mark) SetElemInt(id, L"KVE_CONDITION", 69, 1);
    }
    if (std::wstring(f.c2) == L"Аппарат защиты и управления") {
      SetElemString(id, L"KVE_WHAT", 307, L"Автоматические выключатели");
      SetElemString(id, L"KVE_WHAT", 302, L"ВА47-29");
    }
    if (std::wstring(f.c2) == L"Помещение") {
      CreateDefaultElemRec(id, L"KVE_CONSTRUCTION");
      AddExtDicRec(id, L"LT_UN_VARN1", ncutBuildList(2, L"ДПО", 3, L"ДПО-40", 4, L"LED 40", 6, L"Светильники", 0));
    }
    if (std::wstring(f.c6) == L"Шина неизолированная") {
      CreateDefaultElemRec(id, L"KVE_CONSTRUCTION");
      AddExtDicRec(id, L"POLUSF", ncutBuildList(3, L"АД31Т", 4, L"алюминий", 6, L"40x5", 60, 1, 0));
    }
  }
  ms->close();
}

// The times of one run: the read, fn, the save, and the whole with the process's CPU time.
struct Times {
  double read = 0, work = 0, save = 0, all = 0, cpu = 0;
};

// One run of fn over a fresh read of the file, with the save into out.
Times RunOnce(const std::wstring& in, const std::wstring& out, const std::function<void(NcDbDatabase&)>& fn) {
  Times now;
  const double cpu = CpuSeconds();
  const auto t = std::chrono::steady_clock::now();
  auto* db = new NcDbDatabase(false);
  if (db->readDxfFile(in.c_str()) != Nc::eOk) std::exit(1);
  now.read = Seconds(t);
  ncdbHostApplicationServices()->setWorkingDatabase(db);
  fn(*db);
  now.work = Seconds(t) - now.read;
  if (db->saveAs(out.c_str()) != Nc::eOk) std::exit(1);
  now.all = Seconds(t);
  now.save = now.all - now.read - now.work;
  now.cpu = CpuSeconds() - cpu;
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return now;
}

// A series of runs by turns: the best run, and the median of the whole times and of the CPU times.
struct Series {
  Times best;
  std::vector<double> all, cpu;
  void Add(const Times& t) {
    if (best.all <= 0 || t.all < best.all) best = t;
    all.push_back(t.all), cpu.push_back(t.cpu);
  }
  double MedianAll() const { return Median(all); }
  double MedianCpu() const { return Median(cpu); }
};

// FNV-1a over a file's bytes: the upgraded drawing, the same before and after a change of speed.
unsigned long long FileDigest(const std::wstring& path) {
  std::uint64_t h = 1469598103934665603ull;
  if (FILE* f = std::fopen(std::filesystem::path(path).c_str(), "rb")) {
    unsigned char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
      for (std::size_t i = 0; i < n; ++i) h = (h ^ buf[i]) * 1099511628211ull;
    std::fclose(f);
  }
  return h;
}

// The least the upgrade's records cost on their own: every record a drawing holds stored once more beside
// itself from its values packed beforehand (the cheapest way a record is made), each dictionary opened once.
struct RecordFloor {
  std::size_t records = 0;
  double seconds = 0;
};

RecordFloor StoreRecordsAgain(const std::wstring& in) {
  auto* db = new NcDbDatabase(false);
  if (db->readDxfFile(in.c_str()) != Nc::eOk) std::exit(1);
  struct Entry {
    std::wstring name;
    std::unique_ptr<NcDbXrecordPattern> pattern;
  };
  std::vector<std::pair<NcDbObjectId, std::vector<Entry>>> dictionaries;
  RecordFloor stored;
  for (std::uint64_t h = 1; h < db->handseed(); ++h) {
    NcDbObjectId id;
    if (db->getNcDbObjectId(id, false, NcDbHandle(h)) != Nc::eOk) continue;
    NcDbDictionary* dict = nullptr;
    if (ncdbOpenObject(dict, id, NcDb::kForRead) != Nc::eOk) continue;
    std::vector<Entry> entries;
    std::unique_ptr<NcDbDictionaryIterator> it(dict->newIterator());
    for (; !it->done(); it->next()) {
      NcDbXrecord* rec = nullptr;
      if (ncdbOpenObject(rec, it->objectId(), NcDb::kForRead) != Nc::eOk) continue;
      resbuf* chain = nullptr;
      rec->rbChain(&chain);
      rec->close();
      // An empty record is made as well: its pattern holds no value.
      auto pattern = std::make_unique<NcDbXrecordPattern>(chain, std::span<const int>());
      ncutRelRb(chain);
      if (pattern->ok()) entries.push_back({std::wstring(it->name()) + L"~", std::move(pattern)});
    }
    dict->close();
    stored.records += entries.size();
    if (!entries.empty()) dictionaries.emplace_back(id, std::move(entries));
  }
  const auto t = std::chrono::steady_clock::now();
  for (const auto& [id, entries] : dictionaries) {
    NcDbDictionary* dict = nullptr;
    if (ncdbOpenObject(dict, id, NcDb::kForWrite) != Nc::eOk) std::exit(1);
    for (const Entry& e : entries) {
      auto* rec = new NcDbXrecord;
      rec->setFromPattern(*e.pattern, {});
      NcDbObjectId recId;
      dict->setAt(e.name.c_str(), rec, recId);
      rec->close();
    }
    dict->close();
  }
  stored.seconds = Seconds(t);
  delete db;
  return stored;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ZT_Leader::desc()) ZT_Leader::rxInit();
  ncrxBuildClassHierarchy();
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kv-upgrade-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring drawing = (dir / "old.dxf").wstring(), plain = (dir / "plain.dxf").wstring(),
                     upgraded = (dir / "upgraded.dxf").wstring();
  {
    NcDbDatabase db;
    Build(db, count);
    if (db.saveAs(drawing.c_str()) != Nc::eOk) return 1;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // The module's services over a copy of the installation, with the photometric files where the
  // luminaires find them; boxes and command-line lines go nowhere.
  const std::filesystem::path install = dir / "Kv";
  std::filesystem::copy(std::filesystem::path(KV_BINARY_DIR) / "image", install,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path installBase = install / "Base";
  std::filesystem::copy_file(installBase / "IES/Офисные/ЛПО/LPO-2x36.ies", installBase / "IES/LPO-2x36.ies");
  std::filesystem::copy_file(installBase / "LDT/Офисные/Образцы/acrux_452lm.ldt", installBase / "LDT/acrux_452lm.ldt");
  g_strBasePath = KvFromUtf8(installBase.string());
  ncedSetCommandLineSink([](const std::wstring&) {});
  ncedSetAlertSink([](const std::wstring&) {});
  WireUpgrade();
  // By turns: each turn the plain read and save, the upgrade, and the upgraded drawing opened as the host opens a
  // drawing of the current version (the same load passes, which find no version step to run).
  Series baseRuns, passRuns, currentRuns;
  unsigned long long upgradedDigest = 0;
  bool same = true;
  for (int turn = 0; turn < kRuns; ++turn) {
    baseRuns.Add(RunOnce(drawing, plain, [](NcDbDatabase&) {}));
    passRuns.Add(RunOnce(drawing, upgraded, [](NcDbDatabase&) {
      InitDrawingSchema();
      UpdateDrawingFirstPass(0);
      UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2());
    }));
    const unsigned long long d = FileDigest(upgraded);
    same = same && (turn == 0 || d == upgradedDigest);
    upgradedDigest = d;
    currentRuns.Add(RunOnce(upgraded, (dir / "reopened.dxf").wstring(), [](NcDbDatabase&) {
      InitDrawingSchema();
      UpdateDrawingFirstPass(GetDrawingDataVersion());
      UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2());
    }));
  }
  const Times &base = baseRuns.best, &passes = passRuns.best, &current = currentRuns.best;
  std::printf("elements %d, %d turns; the best run of each:\nread and save: %.3f s (read %.3f, save %.3f; CPU %.3f s)\n"
              "read, load passes and save: %.3f s (read %.3f, passes %.3f, save %.3f; CPU %.3f s)\n"
              "ratio %.2f, by CPU %.2f (goal 2.00); by the medians %.2f, by CPU %.2f\n"
              "the upgraded drawing read, through the load passes and saved: %.3f s (read %.3f, passes %.3f, "
              "save %.3f; CPU %.3f s)\nthe upgrade against that: %.2f, by CPU %.2f\n"
              "digest of the upgraded drawing %016llx%s\n",
              count, kRuns, base.all, base.read, base.save, base.cpu, passes.all, passes.read, passes.work, passes.save,
              passes.cpu, passes.all / base.all, passes.cpu / base.cpu, passRuns.MedianAll() / baseRuns.MedianAll(),
              passRuns.MedianCpu() / baseRuns.MedianCpu(), current.all, current.read, current.work, current.save,
              current.cpu, passes.all / current.all, passes.cpu / current.cpu, upgradedDigest,
              same ? "" : " (not the same in every turn)");
  // What the records alone cost: the upgrade adds the records the upgraded drawing holds beyond the old one's,
  // and no step can make them for less than storing them from packed values.
  const RecordFloor oldRecords = StoreRecordsAgain(drawing), newRecords = StoreRecordsAgain(upgraded);
  const double perRecord = newRecords.seconds / static_cast<double>(newRecords.records);
  const double added = perRecord * static_cast<double>(newRecords.records - oldRecords.records);
  // The upgraded drawing's quicker save of the two runs that save it.
  const double least = passes.read + added + std::min(passes.save, current.save);
  std::printf("records: %zu in the old drawing, %zu in the upgraded one; stored once more from packed values "
              "%.2f us a record, the records the upgrade adds at least %.3f s\n"
              "least upgrade (the read, the added records, the upgraded drawing's quicker save): %.3f s, %.2f of "
              "the read and save\n",
              oldRecords.records, newRecords.records, perRecord * 1e6, added, least, least / base.all);
  if (argc > 2) std::filesystem::copy_file(upgraded, argv[2], std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(dir);
  return 0;
}
