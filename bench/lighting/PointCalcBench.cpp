// The point calculation's grid mode (CalcByPtMethodInPoints without a screen: the dialog and the zone picked by
// a scripted user) over a zone of 100 x 100 m with control points every metre (10,000 points), 50 luminaires
// of the catalogue's IES file and 20 round tables in the way; beside the bare arithmetic of the same grid and
// data: per point and luminaire the ray against each table, the intensity interpolated between the C-planes
// and along γ, and the cosine inverse-square term. Prints the ratio. Each pass runs three times as before (a run
// replaces the texts of the one before, so the drawing grows by the erased ones), the runs of both passes
// shuffled together, and the ratio is that of their medians: a run the machine slows moves one run, not the ratio.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "bench/lighting/LightingBench.h"
#include "lighting/calculation/PointCalcCommands.h"
#include "lighting/photometry/lightdata/LumLightData.h"

namespace {

constexpr double kSide = 99000.0;  // mm: 100 control points a row

struct Plan {
  LightingBenchDrawing drawing;
  NcDbObjectId zone;
  struct Table {
    double x, y, r, top;
  };
  std::vector<Table> tables;
  LumLightData* groups = nullptr;

  Plan() {
    zone = LightingBenchDrawing::Rectangle(0, 0, kSide, kSide);
    LightingBenchDrawing::Zone(zone, L"Цех");
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 10; ++j) LightingBenchDrawing::Luminaire(10000 + i * 20000, 5000 + j * 10000);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 5; ++j) {
        const Table t{12500.0 + i * 25000, 10000.0 + j * 20000, 400.0, 800.0};
        LightingBenchDrawing::Table(t.x, t.y, t.r / 1000, t.top / 1000);
        tables.push_back(t);
      }
    ads_name name;
    ncdbGetAdsName(name, zone);
    groups = GetRoomLumList(name);
  }
};

Plan& ThePlan() {
  static Plan* plan = new Plan;
  return *plan;
}

constexpr int kRuns = 3;
void Timed(benchmark::internal::Benchmark* b) { ShuffledRepetitions(b, kRuns); }

void BM_GridMode(benchmark::State& state) {
  Plan& p = ThePlan();
  for (auto _ : state) {
    p.drawing.RunScripted(
        L":answer ok \"Укажите расчётные зоны\"\n:select all\n:dialog 315\nset 1040 \"Вариант\"\nset 1290 \"0\"\n"
        L"set 2015 \"100\"\nclick 1\n:end",
        CalcByPtMethodInPoints);
  }
}
BENCHMARK(BM_GridMode)->Apply(Timed);

// The intensity of the main curves at the plane c and the polar angle g (degrees), interpolated between the two
// neighbouring planes of C0, C90, C180, C270 (C360 = C0) and then along γ.
double Intensity(const float (&t)[5][361], double c, double g) {
  const int k = std::min(3, static_cast<int>(c / 90.0));
  const double f = (c - 90.0 * k) / 90.0;
  const float* lo = t[k + 1];
  const float* hi = t[k == 3 ? 1 : k + 2];
  int j = 1;
  while (j < 360 && t[0][j] > t[0][j - 1] && t[0][j] < g) ++j;
  if (j >= 360 || !(t[0][j] > t[0][j - 1])) return lo[j - 1] + f * (hi[j - 1] - lo[j - 1]);
  const double s = (g - t[0][j - 1]) / (t[0][j] - t[0][j - 1]);
  const double a = lo[j - 1] + f * (hi[j - 1] - lo[j - 1]), b = lo[j] + f * (hi[j] - lo[j]);
  return a + s * (b - a);
}

// Whether the ray from p to q meets the table's cylinder twice below its top.
bool Shaded(const Plan::Table& t, const NcGePoint3d& p, const NcGePoint3d& q) {
  const double dx = q.x - p.x, dy = q.y - p.y, ox = p.x - t.x, oy = p.y - t.y;
  const double a = dx * dx + dy * dy, b = 2 * (ox * dx + oy * dy), c = ox * ox + oy * oy - t.r * t.r;
  const double disc = b * b - 4 * a * c;
  if (a == 0 || disc <= 0) return false;
  const double s = std::sqrt(disc), t1 = (-b - s) / (2 * a), t2 = (-b + s) / (2 * a);
  const double z1 = p.z + t1 * (q.z - p.z), z2 = p.z + t2 * (q.z - p.z);
  return t1 > 0 && t2 < 1 && z1 < t.top && z2 < t.top;
}

void BM_BareArithmetic(benchmark::State& state) {
  Plan& p = ThePlan();
  for (auto _ : state) {
    double sum = 0;
    for (double y = 0; y <= kSide; y += 1000.0)
      for (double x = 0; x <= kSide; x += 1000.0) {
        const NcGePoint3d q(x, y, 800.0);
        double e = 0;
        for (const LumLightData* g = p.groups; g; g = g->Next) {
          const double flux = g->LampsPerLuminaire * g->LampFlux / 1000.0;
          for (const resbuf* rb = g->Points; rb; rb = rb->rbnext) {
            const NcGePoint3d l(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            bool shaded = false;
            for (const Plan::Table& t : p.tables) shaded = Shaded(t, l, q) || shaded;
            if (shaded) continue;
            const NcGeVector3d v = q - l;
            const double d = v.length() / 1000.0;
            const double cosg = -v.z / v.length();
            double c = std::atan2(v.y, v.x) * 57.29577951308232;
            if (c < 0) c += 360.0;
            e += Intensity(g->MainCurves, c, std::acos(cosg) * 57.29577951308232) * flux * cosg / (d * d) /
                 g->MaintenanceFactor;
          }
        }
        sum += e;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareArithmetic)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = ShuffledArgs(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  ThePlan();  // built before the timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintShuffledRatios(reporter, "BM_BareArithmetic", "BM_GridMode", kRuns);
  benchmark::Shutdown();
  return 0;
}
