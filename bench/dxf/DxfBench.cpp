// Builds a drawing of 100,000 entities of the common kinds, each with two element records, saves it, then
// reads and saves it again; the same read and save by ezdxf (Debian's /usr/bin/python3) run beside it.
// Usage: dxf_bench [entities] — prints the times (ours the best of a few runs), the peak of the read and save, and
// the ratio.
// bench/kvhost-dxf.sh uses its two other modes (--make, --read-save) to set kvhost beside the filer.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/BenchDrawing.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// How many times our read and save are run; ezdxf's run of some twenty seconds is run once.
constexpr int kOurRuns = 3;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Build(NcDbDatabase& db, int count) {
  NcDbBlockTableRecord* ms = nullptr;
  ncdbOpenObject(ms, db.modelSpaceId(), NcDb::kForWrite);
  ads_name prev = {0, 0};
  ads_point pt = {1, 2, 3};
  for (int i = 0; i < count; ++i) {
    NcDbEntity* ent = KvBenchEntity(i);
    NcDbObjectId id;
    ms->appendNcDbEntity(id, ent);
    ent->close();
    ads_name self;
    ncdbGetAdsName(self, id);
    resbuf* what = ncutBuildList(1, L"Электроприёмник", 60, 1, 70, i % 100, 40, 7777777778.0, 330, self, 0);
    resbuf* draw = ncutBuildList(2, (L"Щ" + std::to_wstring(i)).c_str(), 10, pt, 90, i, 331, i ? prev : self, 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    AddExtDicRec(id, L"KVE_DRAW", draw);
    ncutRelRb(what);
    ncutRelRb(draw);
    ads_name_set(self, prev);
  }
  ms->close();
}

}  // namespace

// dxf_bench --read-save IN OUT: reads IN, saves it as OUT and prints the two times and the process's peak (MB).
int ReadSave(const char* in, const char* out) {
  std::string a = in, b = out;
  std::wstring wIn(a.begin(), a.end()), wOut(b.begin(), b.end());
  auto t = std::chrono::steady_clock::now();
  NcDbDatabase back(false);
  if (back.readDxfFile(wIn.c_str()) != Nc::eOk) {
    std::fprintf(stderr, "read failed: %ls\n", back.lastFileError().c_str());
    return 1;
  }
  double read = Seconds(t);
  t = std::chrono::steady_clock::now();
  if (back.saveAs(wOut.c_str()) != Nc::eOk) return 1;
  double save = Seconds(t);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %.6f %.1f\n", read, save, usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
  // The database is left to the process's end, as a host leaves a drawing open while it saves.
  std::_Exit(0);
}

// dxf_bench --make ENTITIES OUT: only builds the drawing and saves it as OUT.
int Make(int count, const char* out) {
  std::string a = out;
  std::wstring wOut(a.begin(), a.end());
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  Build(db, count);
  if (db.saveAs(wOut.c_str()) != Nc::eOk) return 1;
  std::_Exit(0);
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--read-save") return ReadSave(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--make") return Make(std::atoi(argv[2]), argv[3]);
  int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv-dxf-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string drawing = (dir / "drawing.dxf").string(), ours = (dir / "ours.dxf").string(),
              theirs = (dir / "ezdxf.dxf").string();
  std::wstring wDrawing(drawing.begin(), drawing.end());

  auto t = std::chrono::steady_clock::now();
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  Build(db, count);
  double build = Seconds(t);
  t = std::chrono::steady_clock::now();
  if (db.saveAs(wDrawing.c_str()) != Nc::eOk) return 1;
  double write = Seconds(t);

  // The read and save run in a process of their own, so its peak is theirs alone. A run of about a second is
  // easily slowed by whatever else the machine does: the best of a few runs is taken (the highest peak).
  double read = 0, save = 0, peak = 0;
  std::string child = std::filesystem::read_symlink("/proc/self/exe").string() + " --read-save '" + drawing + "' '" + ours + "'";
  for (int run = 0; run < kOurRuns; ++run) {
    double r = 0, s = 0, m = 0;
    FILE* p = popen(child.c_str(), "r");
    if (!p) return 1;
    const bool got = std::fscanf(p, "%lf %lf %lf", &r, &s, &m) == 3;
    pclose(p);
    if (!got || r <= 0) return 1;
    if (read <= 0 || r + s < read + save) read = r, save = s;
    peak = std::max(peak, m);
  }

  std::printf("entities %d, file %.1f MB\n", count, std::filesystem::file_size(drawing) / 1e6);
  std::printf("ours:  build %.3f s, write %.3f s, read %.3f s, save %.3f s (best of %d), read+save peak %.0f MB\n", build,
              write, read, save, kOurRuns, peak);
  std::string cmd = "/usr/bin/python3 " KV_BENCH_DIR "/ezdxf_readsave.py '" + drawing + "' '" + theirs + "'";
  double ezRead = 0, ezSave = 0;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    if (std::fscanf(p, "%lf %lf", &ezRead, &ezSave) != 2) ezRead = ezSave = 0;
    pclose(p);
  }
  if (ezRead > 0) {
    std::printf("ezdxf: read %.3f s, save %.3f s\n", ezRead, ezSave);
    std::printf("read+save: ours %.3f s, ezdxf %.3f s, ezdxf/ours %.1f\n", read + save, ezRead + ezSave,
                (ezRead + ezSave) / (read + save));
  } else {
    std::printf("ezdxf: not available (/usr/bin/python3 with ezdxf)\n");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
