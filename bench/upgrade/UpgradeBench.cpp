// A drawing of data version 0 with 100,000 elements of the families the upgrade steps change, written once;
// then read and saved as it is, and read, run through the load passes (set-up, first pass, version steps)
// and saved. Prints both times (the best of a few runs) and their ratio.
// Usage: kv_upgrade_bench [elements]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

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
};

void Build(NcDbDatabase& db, int count) {
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_UPDATE", BuildUpdateChain(0));
  NcDbBlockTableRecord* ms = nullptr;
  ncdbOpenObject(ms, db.modelSpaceId(), NcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
    auto* line = new NcDbLine({x, y, 0}, {x + 5, y + 5, 0});
    NcDbObjectId id;
    ms->appendNcDbEntity(id, line);
    line->close();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION"}) CreateDefaultElemRec(id, rec);
    const Family& f = kFamilies[i % std::size(kFamilies)];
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
    if (std::wstring(f.c6) == L"Шина неизолированная") {
      CreateDefaultElemRec(id, L"KVE_CONSTRUCTION");
      AddExtDicRec(id, L"POLUSF", ncutBuildList(3, L"АД31Т", 4, L"алюминий", 6, L"40x5", 60, 1, 0));
    }
  }
  ms->close();
}

// The best time of a few runs of fn over a fresh read of the file, with the save into out.
double Best(const std::wstring& in, const std::wstring& out, const std::function<void(NcDbDatabase&)>& fn) {
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto t = std::chrono::steady_clock::now();
    auto* db = new NcDbDatabase(false);
    if (db->readDxfFile(in.c_str()) != Nc::eOk) std::exit(1);
    ncdbHostApplicationServices()->setWorkingDatabase(db);
    fn(*db);
    if (db->saveAs(out.c_str()) != Nc::eOk) std::exit(1);
    const double s = Seconds(t);
    if (best <= 0 || s < best) best = s;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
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
  const double base = Best(drawing, plain, [](NcDbDatabase&) {});
  const double passes = Best(drawing, upgraded, [](NcDbDatabase&) {
    InitDrawingSchema();
    UpdateDrawingFirstPass(0);
    UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2());
  });
  std::printf("elements %d\nread and save: %.3f s\nread, load passes and save: %.3f s\nratio %.2f (goal 2.00)\n",
              count, base, passes, passes / base);
  std::filesystem::remove_all(dir);
  return 0;
}
