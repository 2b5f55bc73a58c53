// Builds a drawing of entities of the common kinds, each with two element records, saves it, then reads and saves
// it again; the same read and save by ezdxf (Debian's /usr/bin/python3) run beside it, and by the C and C++ peers,
// Debian's libdxflib and libdime, where the build found them.
// Usage: dxf_bench [entities...] (100,000 unless given, and 1,000,000 with KV_BENCH_LARGE=1) — prints the times
// (every reader in a process of its own, by turns: medians and bests), the peaks of the read and save against
// the file, the ratios and a digest of the drawing our save wrote.
// bench/kvhost-dxf.sh uses its two other modes (--make, --read-save) to set kvhost beside the filer.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bench/BenchDrawing.h"
#include "bench/BenchSizes.h"
#include "bench/ResultDigest.h"
#include "bench/dxf/PeerReport.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// The turns of the comparison: every reader runs once a turn (KV_BENCH_TURNS; three unless set, as ezdxf's run
// at 100,000 entities takes some twenty seconds).
int Turns() {
  const char* turns = std::getenv("KV_BENCH_TURNS");
  const int n = turns ? std::atoi(turns) : 0;
  return n > 0 ? n : 3;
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
    // The identity record holds its second purpose word (code 9, empty), as every element's does: the upgrade
    // of a drawing of version 0 sets it, and a setter says so on the command line where a record lacks a code.
    resbuf* what = ncutBuildList(1, L"Электроприёмник", 9, L"", 60, 1, 70, i % 100, 40, 7777777778.0, 330, self, 0);
    resbuf* draw = ncutBuildList(2, (L"Щ" + std::to_wstring(i)).c_str(), 10, pt, 90, i, 331, i ? prev : self, 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    AddExtDicRec(id, L"KVE_DRAW", draw);
    ncutRelRb(what);
    ncutRelRb(draw);
    ads_name_set(self, prev);
  }
  ms->close();
}

// One reader's runs: a command that reads IN, saves OUT and prints its read and save times and peak (MB), each
// run in a process of its own and timed inside it.
struct Reader {
  Reader(std::string n, std::string c, std::string o) : name(std::move(n)), command(std::move(c)), out(std::move(o)) {}
  std::string name, command, out;
  std::vector<double> times;  // read + save of each run
  double read = 0, save = 0, peak = 0;  // of the quickest run; the highest peak
  bool failed = false;
  double Median() const { return ::Median(times); }
  double Best() const { return times.empty() ? 0 : *std::min_element(times.begin(), times.end()); }
  void RunOnce(const std::string& in) {
    if (failed) return;
    const std::string cmd = command + " '" + in + "' '" + out + "'";
    double r = 0, s = 0, m = 0;
    FILE* p = popen(cmd.c_str(), "r");
    const bool got = p && std::fscanf(p, "%lf %lf %lf", &r, &s, &m) == 3;
    if (p) pclose(p);
    if (!got || r <= 0) {
      failed = true;
      return;
    }
    if (times.empty() || r + s < Best()) read = r, save = s;
    peak = std::max(peak, m);
    times.push_back(r + s);
  }
};

// FNV-1a over a file's bytes: the drawing a save wrote, the same before and after a change of speed.
unsigned long long FileDigest(const std::string& path) {
  Digest d;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) d.Add(buf, n);
    std::fclose(f);
  }
  return d.h;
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
  double read = kvbench::Seconds(t);
  t = std::chrono::steady_clock::now();
  if (back.saveAs(wOut.c_str()) != Nc::eOk) return 1;
  double save = kvbench::Seconds(t);
  kvbench::PrintReadSave(read, save);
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

// One drawing of COUNT entities built, saved, then read and saved by us and by each peer.
int RunSize(int count) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv-dxf-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string drawing = (dir / "drawing.dxf").string(), ours = (dir / "ours.dxf").string(),
              theirs = (dir / "ezdxf.dxf").string();
  std::wstring wDrawing(drawing.begin(), drawing.end());

  auto t = std::chrono::steady_clock::now();
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  Build(db, count);
  double build = kvbench::Seconds(t);
  t = std::chrono::steady_clock::now();
  if (db.saveAs(wDrawing.c_str()) != Nc::eOk) return 1;
  double write = kvbench::Seconds(t);

  // Every reader runs in a process of its own, timed inside it the same way, once a turn in an order rotated from
  // turn to turn; each is given by the median of its turns and its best turn.
  std::string self = "'";
  self += std::filesystem::read_symlink("/proc/self/exe").string();
  self += "' --read-save";
  std::vector<Reader> readers;
  readers.emplace_back("ours", self, ours);
  const std::pair<const char*, const char*> natives[] = {{"libdxflib", KV_DXFLIB_PEER}, {"libdime", KV_DIME_PEER}};
  for (const auto& [name, program] : natives) {
    if (!*program) std::printf("%s: not built (its Debian package was not found)\n", name);
    else readers.emplace_back(name, std::string("'") + program + "'", (dir / (std::string(name) + ".dxf")).string());
  }
  readers.emplace_back("ezdxf", "/usr/bin/python3 " KV_BENCH_DIR "/ezdxf_readsave.py", theirs);
  const int turns = Turns();
  unsigned long long saved = 0;
  bool same = true;
  for (int turn = 0; turn < turns; ++turn)
    for (std::size_t k = 0; k < readers.size(); ++k) {
      Reader& r = readers[(k + turn) % readers.size()];
      r.RunOnce(drawing);
      if (&r == &readers[0] && !r.failed) {
        const unsigned long long d = FileDigest(ours);
        same = same && (saved == 0 || d == saved);
        saved = d;
      }
    }
  const Reader& our = readers[0];
  if (our.failed) return 1;
  const double fileMb = std::filesystem::file_size(drawing) / 1e6;
  std::printf("entities %d, file %.1f MB; %d turns, each reader once a turn\n", count, fileMb, turns);
  std::printf("ours:  build %.3f s, write %.3f s; read+save median %.3f s, best %.3f s (read %.3f s, save %.3f s), "
              "peak %.0f MB (%.2f x the file); digest of the saved drawing %016llx%s\n",
              build, write, our.Median(), our.Best(), our.read, our.save, our.peak, our.peak / fileMb, saved,
              same ? "" : " (not the same in every turn)");
  for (std::size_t k = 1; k < readers.size(); ++k) {
    const Reader& r = readers[k];
    if (r.failed) {
      std::printf("%s: failed on the drawing or not available\n", r.name.c_str());
      continue;
    }
    std::printf("%s: read+save median %.3f s, best %.3f s (read %.3f s, save %.3f s), peak %.0f MB; ours takes %.2f "
                "of its time by the medians (%.2f by the bests)\n",
                r.name.c_str(), r.Median(), r.Best(), r.read, r.save, r.peak, our.Median() / r.Median(),
                our.Best() / r.Best());
  }
  const Reader& ez = readers.back();
  if (!ez.failed)
    std::printf("read+save: ezdxf/ours %.1f by the medians, %.1f by the bests (goal 30)\n", ez.Median() / our.Median(),
                ez.Best() / our.Best());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--read-save") return ReadSave(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--make") return Make(std::atoi(argv[2]), argv[3]);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) {
    counts = {100000};
    if (const char* large = std::getenv("KV_BENCH_LARGE"); large && std::string(large) == "1") counts.push_back(1000000);
  }
  for (int count : counts)
    if (int rc = RunSize(count)) return rc;
  return 0;
}
