// The EULUMDAT reader: the header, the lamp sets, every stored C-plane and the four main planes completed by
// the file's symmetry indicator or by interpolation between the stored planes.

#include <cstdlib>
#include <vector>

#include "lighting/photometry/curves/CurveFlags.h"
#include "drawingdata/UnsetValue.h"
#include "lighting/photometry/curves/CurveReport.h"
#include "lighting/photometry/curves/MainCurves.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/curves/PhotometricText.h"

using namespace kv::photometry;

namespace {

// A curve counts as formed once its values sum to at least this. Interpolation returns 0 when it
// stores nothing, and a curve of zeros sums to 0 as well, so both stay below it.
constexpr double kFormed = 0.0001;
constexpr int kHeaderLines = 26;

// The formats hold up to two %s, the path first and the suffix second. A format with fewer leaves
// the surplus arguments unread.
CString Text(const wchar_t* format, const CString& path, const wchar_t* suffix = L"") {
  CString text;
  text.Format(format, path.GetString(), suffix);
  return text;
}

// Callers pass the interpolation call itself as sum, so the curve is stored while its message is
// being built; dropping such a message would drop the interpolation too.
const wchar_t* Suffix(double sum) { return sum >= kFormed ? L" Выполнена интерполяция" : L""; }

// The rows of the stored planes at 90, 180 and 270 degrees that received values, 0 where none did.
struct StoredPlanes {
  // Row 0 of the plane table holds the gamma angles, which leaves 0 free to mean no row.
  int p90 = 0, p180 = 0, p270 = 0;
  bool halfFromC270 = false;  // symmetry 3 read as the half C270-C0-C90: C180 is C0 by the symmetry
};

// Fills main curve rows 1 to 4 from the stored planes. It holds references, so the record, the
// rows, the path and the report must outlive it; the reader uses it as a temporary for one call.
// In the symmetric cases mirrored planes are copied before a plane stored under its own angle, so
// the order of the copies decides which one wins.
class CLdtMainPlanes {
 public:
  CLdtMainPlanes(LumDataStruct& d, const StoredPlanes& p, const CString& path, CCurveReport& report)
      : d(d), p(p), path(path), report(report) {}

  // Expects row 1 of the plane table to be the plane listed at 0 degrees, which the reader checks
  // beforehand.
  void Complete(int isym) {
    switch (isym) {
      case 0: NoSymmetry(); break;
      case 1: AboutAxis(); break;
      case 2: ToC0C180(); break;
      case 3: ToC90C270(); break;
      case 4: ToBothPlanes(); break;
      default: break;  // no main plane: the final check refuses the file
    }
  }

 private:
  // With plane 0 the copy is skipped and the curve keeps what an earlier copy put there.
  void Copy(int main, int plane) {
    if (plane > 0) CopyPlaneToMainCurve(d, main, plane);
  }
  // The suffix goes into the logged text alone.
  void Pair(const wchar_t* logged, const wchar_t* printed, const wchar_t* suffix = L"") {
    report.Pair(Text(logged, path, suffix), Text(printed, path));
  }

  // Without symmetry a missing plane can come from its neighbours alone: C90 between planes at 75
  // and 105 degrees becomes their mean. Where no flagged row lies above the angle, nothing is
  // stored and the curve stays unformed.
  void NoSymmetry() {
    Copy(1, 1);
    Copy(2, p.p90);
    Copy(3, p.p180);
    Copy(4, p.p270);
    if (!p.p90)
      Pair(L"\nВ файле %s при полной асимметрии в списке азимутальных углов отсутствуют значения 90 град.%s",
           L"\nВ файле %s при полной асимметрии не найдено значение 90 град.\n", Suffix(InterpolateMainCurve(d, 2, 90)));
    if (!p.p180)
      Pair(L"\nВ файле %s при полной асимметрии в списке азимутальных углов отсутствуют значения 180 град.%s",
           L"\nВ файле %s при полной асимметрии не найдено значение 180 град.\n",
           Suffix(InterpolateMainCurve(d, 3, 180)));
    if (!p.p270)
      Pair(L"\nВ файле %s при полной асимметрии в списке азимутальных углов отсутствуют значения 270 град.%s",
           L"\nВ файле %s при полной асимметрии не найдено значение 270 град.\n",
           Suffix(InterpolateMainCurve(d, 4, 270)));
  }

  // One plane turned about the axis serves all four curves, so nothing needs interpolating; planes
  // stored at 90, 180 or 270 degrees then replace their own curve.
  void AboutAxis() {
    for (int m = 1; m <= 4; ++m) Copy(m, 1);
    Copy(2, p.p90);
    Copy(3, p.p180);
    Copy(4, p.p270);
    if (p.p90)
      Pair(L"\nВ файле %s при полной симметрии имеются данные для 90 град",
           L"\nПри полной симметрии имеются данные для 90 град\n");
    if (p.p180)
      Pair(L"\nВ файле %s при полной симметрии имеются данные для 180 град",
           L"\nПри полной симметрии имеются данные для 180 град\n");
    if (p.p270)
      Pair(L"\nВ файле %s при полной симметрии имеются данные для 270 град",
           L"\nПри полной симметрии имеются данные для 270 град\n");
  }

  // The half from C0 to C180 is mirrored onto the other half, so C270 starts as C90 and gives way
  // to a stored 270 plane.
  void ToC0C180() {
    Copy(1, 1);
    Copy(3, p.p180);
    Copy(2, p.p90);
    Copy(4, p.p90);
    Copy(4, p.p270);
    if (p.p270)
      Pair(L"\nВ файле %s при симметрии 1-180 имеются данные для 270 град",
           L"\nПри симметрии 1-180 имеются данные для 270 град\n");
    // A single plane stands for all four curves. The interpolations below then find no row above
    // their angle and leave these copies alone, while the messages for 180 and 90 degrees are
    // still reported.
    if (d.PlaneCount == 1) {
      for (int m = 1; m <= 4; ++m) Copy(m, 1);
      Pair(L"\nВ файле %s при симметрии 0-180 град в списке азимутальных углов только одно значение",
           L"\nВ файле %s при симметрии 0-180 одно значение азимутального угла\n");
    }
    if (!p.p180)
      Pair(L"\nВ файле %s при симметрии 0-180 град в списке азимутальных углов отсутствуют значения 180 град.%s",
           L"\nВ файле %s при симметрии 0-180 не найдено значение 180 град.\n",
           Suffix(InterpolateMainCurve(d, 3, 180)));
    // C270 mirrors C90 here, so one interpolation at 90 degrees fills both curves.
    if (!p.p90)
      Pair(L"\nВ файле %s при симметрии 0-180 град в списке азимутальных углов отсутствуют значения 90 град.%s",
           L"\nВ файле %s при симметрии 0-180 не найдено значение 90 град.\n",
           Suffix(InterpolateMainCurvePair(d, 2, 4, 90)));
    // With a list that ends at 180 no row lies above 270 and C270 keeps its mirrored values; a
    // flagged row beyond 270 makes this overwrite them.
    if (!p.p270 && InterpolateMainCurve(d, 4, 270) > kFormed)
      Pair(L"\nВ файле %s при симметрии 1-180 имеются данные для 270 град. Выполнена интерполяция",
           L"\nПри симметрии 1-180 имеются данные для 270 град\n");
  }

  // Two layouts are told apart here. If the 270 plane is stored or can be interpolated, the listed
  // angles are taken as they stand; otherwise the list is taken to start at C90 and its angles are
  // shifted by 90 degrees.
  void ToC90C270() {
    // The interpolation stores curve 4 as a side effect; it is skipped when the plane itself was
    // read.
    const bool found270 = p.p270 || InterpolateMainCurve(d, 4, 270) >= kFormed;
    if (found270)
      Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов присутствует значение 270 град.%s",
           L"\nВ файле %s при симметрии 90-270 найдено значение 270 град.\n");
    else
      Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 270 град.%s",
           L"\nВ файле %s при симметрии 90-270 не найдено значение 270 град.\n");
    if (found270) {
      Copy(1, 1);
      // C180 starts as the mirror image of C0, until a stored 180 plane replaces it.
      Copy(3, 1);
      Copy(2, p.p90);
      Copy(4, p.p270);
      Copy(3, p.p180);
      if (p.p180)
        Pair(L"\nВ файле %s при симметрии C90-C270 имеются данные для 180 град",
             L"\nПри симметрии C90-C270 имеются данные для 180 град\n");
      if (!p.p90)
        Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 90 град.%s",
             L"\nВ файле %s при симметрии 90-270 не найдено значение 90 град.\n",
             Suffix(InterpolateMainCurve(d, 2, 90)));
      // Repeats the interpolation made for found270, with the same result, to supply the suffix of
      // the message.
      if (!p.p270)
        Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 270 град.%s",
             L"\nВ файле %s при симметрии 90-270 не найдено значение 270 град.\n",
             Suffix(InterpolateMainCurve(d, 4, 270)));
      // In the half read from C270 the copy of C0 already is the C180 plane. With a list of 0, 90
      // and 270, interpolating at 180 would replace it by the mean of C90 and C270.
      if (!p.p180 && !p.halfFromC270 && InterpolateMainCurve(d, 3, 180) > kFormed)
        Pair(L"\nВ файле %s при симметрии 90-270 имеются данные для 180 град. Выполнена интерполяция",
             L"\nПри симметрии 1-180 имеются данные для 180 град\n");
      return;
    }
    // The first plane of the file is C90; a row whose angle reads a holds the plane a + 90.
    Copy(3, p.p90);
    // The row that reads 90 is C180, and C0 is its mirror image. In the same way row 1 gives C90
    // and the row that reads 180 gives C270.
    Copy(1, p.p90);
    Copy(2, 1);
    Copy(4, p.p180);
    if (!p.p90)
      Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 90 град.%s",
           L"\nВ файле %s при симметрии 90-270 не найдено значение 90 град.\n",
           Suffix(InterpolateMainCurvePair(d, 1, 3, 90)));
    if (!p.p180)
      Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 180 град.%s",
           L"\nВ файле %s при симметрии 90-270 не найдено значение 180 град.\n",
           Suffix(InterpolateMainCurve(d, 4, 180)));
    if (InterpolateMainCurve(d, 1, 270) > kFormed)
      Pair(L"\nВ файле %s при симметрии 90-270 имеются данные для 180 град. Выполнена интерполяция",
           L"\nПри симметрии 1-180 имеются данные для 180 град\n");
  }

  // The quarter from C0 to C90 describes the whole: C180 starts as C0 and C270 as C90, and planes
  // stored at 180 or 270 replace them.
  void ToBothPlanes() {
    Copy(3, 1);
    Copy(1, 1);
    Copy(4, p.p90);
    Copy(2, p.p90);
    Copy(3, p.p180);
    Copy(4, p.p270);
    if (p.p180)
      Pair(L"\nВ файле %s при симметрии 0-180 и 90-270 имеются данные для 180 град",
           L"\nПри симметрии 0-180 и 90-270 имеются данные для 180 град\n");
    if (p.p270)
      Pair(L"\nВ файле %s при симметрии 0-180 и 90-270 имеются данные для 270 град",
           L"\nПри симметрии 0-180 и 90-270 имеются данные для 270 град\n");
    if (!p.p90)
      Pair(L"\nВ файле %s при симметрии 0-180 и 90-270 град в списке азимутальных углов отсутствуют значения 90 "
           L"град.%s",
           L"\nВ файле %s при симметрии 0-180 и 90-270 не найдено значение 90 град.\n",
           Suffix(InterpolateMainCurvePair(d, 2, 4, 90)));
    // This interpolation and the next overwrite a mirrored curve when a flagged row lies beyond
    // 180 or 270; a list that ends at 90 leaves the mirrored curves as they are.
    if (!p.p180 && InterpolateMainCurve(d, 3, 180) > kFormed)
      Pair(L"\nВ файле %s при симметрии 90-270 имеются данные для 180 град. Выполнена интерполяция",
           L"\nПри симметрии 1-180 имеются данные для 180 град\n");
    if (!p.p270 && InterpolateMainCurve(d, 4, 270) > kFormed)
      Pair(L"\nВ файле %s при симметрии 0-180 и 90-270 имеются данные для 270 град. Выполнена интерполяция",
           L"\nПри симметрии 0-180 и 90-270 имеются данные для 270 град\n");
  }

  LumDataStruct& d;
  const StoredPlanes& p;
  const CString& path;
  CCurveReport& report;
};

// The rows the file's intensity blocks fill, in file order. Symmetry about the C90-C270 plane stores the
// half from C270 through C0 to C90, whatever the spacing of the planes; a list without C270 is read in its
// own order, as the other symmetries are.
std::vector<int> StoredRows(const LumDataStruct& d) {
  std::vector<int> rows;
  bool has270 = false;
  // The whole list is searched first, because the reading order depends on whether 270 occurs
  // anywhere in it.
  for (int i = 1; i <= d.PlaneCount; ++i) has270 = has270 || d.PlaneTable[i][0] == 270.0f;
  if (d.SymmetryIndicator == 3 && has270) {
    // For the list 0, 90, 180, 270 the rows come out as 4, 1, 2. Row 3 gets no block from the file
    // and is left to the mirroring.
    for (int i = 1; i <= d.PlaneCount; ++i)
      if (d.PlaneTable[i][0] >= 270.0f) rows.push_back(i);
    for (int i = 1; i <= d.PlaneCount; ++i)
      if (d.PlaneTable[i][0] <= 90.0f) rows.push_back(i);
    return rows;
  }
  for (int i = 1; i <= d.PlaneCount; ++i) rows.push_back(i);
  return rows;
}

// The planes between C90 and C270 take the intensities of their mirror images C(180 - C) where the file
// lists that plane; the main planes are completed apart.
void MirrorAboutC90C270(LumDataStruct& d) {
  for (int i = 1; i <= d.PlaneCount; ++i) {
    const float angle = d.PlaneTable[i][0];
    // C90 and C270 lie on the mirror plane and are their own images; a row already flagged keeps
    // its values.
    if (angle <= 90.0f || angle >= 270.0f || d.PlaneTable[i][LumCurveData::kHasData] > 0) continue;
    // The image of 135 is 45 and that of 225 is 315. Images lie outside the range filled here, so
    // a mirrored row never becomes the source of another.
    const float mirror = angle <= 180.0f ? 180.0f - angle : 540.0f - angle;
    for (int j = 1; j <= d.PlaneCount; ++j) {
      // Angles are compared exactly; a plane whose image is not listed at just that value stays
      // unflagged.
      if (d.PlaneTable[j][0] != mirror || d.PlaneTable[j][LumCurveData::kHasData] <= 0) continue;
      for (int k = 1; k <= d.GammaCount; ++k) d.PlaneTable[i][k] = d.PlaneTable[j][k];
      // The flag makes interpolation and the flux calculation treat the row as stored.
      d.PlaneTable[i][LumCurveData::kHasData] = 1.0f;
      break;
    }
  }
}

}  // namespace

// Works strictly in file order: the header counts bound the later loops, and the plane angles
// together with the symmetry decide which row an intensity block fills. The record is filled along
// the way, so after a refusal it may hold part of the file.
int GetCurvesFromLdtFile(CString path, LumDataStruct& data, bool readCurves) {
  std::vector<std::wstring> lines;
  int error = 0;
  if (!ReadPhotometricLines(path, lines, error)) {
    CString text;
    text.Format(L"Невозможно прочитать LDT-файл %s\n%s", path.GetString(), kCurveQuestion);
    ShowCurveFlagBox(ShowCurveErrors, text);
    return -1;
  }
  CCurveReport report(L"\\LightGetCurveReport.txt");
  LumDataStruct& d = data;
  // EULUMDAT states intensities in candela per 1000 lumens.
  d.ReferenceFlux = 1000.0;
  d.FormatLine[0] = L'\0';
  // Line n of the standard (from 1).
  auto line = [&](std::size_t n) -> const std::wstring& { return lines[n - 1]; };
  // line() indexes without a bounds check, so the length is settled before any header field is
  // read.
  if (lines.size() < kHeaderLines) return RefuseCurveFile(path, L"Файл обрывается до конца заголовка");
  d.Factory = line(1).c_str();
  d.SymmetryIndicator = LeadingInt(line(3));
  d.PlaneCount = LeadingInt(line(4));
  d.GammaCount = LeadingInt(line(6));
  d.Mark = line(9).c_str();
  double* sizes[] = {&d.SizeL1, &d.SizeB1, &d.SizeH1};
  // An empty line gives kUnsetValue, which keeps a missing size apart from a size of 0.
  for (int i = 0; i < 3; ++i) *sizes[i] = line(13 + i).empty() ? kUnsetValue : LeadingReal(line(13 + i));
  const int sets = LeadingInt(line(26));
  // The count indexes LampSets and fixes where the blocks below lie, so it is checked before
  // either use.
  if (sets < 0 || sets > LumCurveData::kLampSets) {
    CString reason;
    reason.Format(L"Число наборов ламп %d вне допустимых пределов (от 0 до %d)", sets, LumCurveData::kLampSets);
    return RefuseCurveFile(path, reason);
  }
  d.LampSetCount = sets;
  // Six blocks of one line a set: counts, types, fluxes, colour temperatures, rendering indices, wattages.
  const std::size_t first = kHeaderLines + 1;
  // Two sets need 38 lines: counts at 27 and 28, types at 29 and 30, fluxes at 31 and 32, and so
  // on to the wattages at 37 and 38.
  if (lines.size() < kHeaderLines + 6 * static_cast<std::size_t>(sets))
    return RefuseCurveFile(path, L"Файл обрывается до конца описания ламп");
  for (int s = 0; s < sets; ++s) {
    LampSetRecord& set = d.LampSets[s];
    // A negative count marks absolute photometry with some writers; no count divides by one lamp.
    const int count = std::abs(LeadingInt(line(first + s)));
    // LeadingInt cannot return the lowest int, so the abs above does not overflow. Text without a
    // number reads as 0 and becomes one lamp.
    set.LampCount = count > 0 ? count : 1;
    CopyTextCut(set.LampType, LampSetRecord::kTextSize, line(first + sets + s));
    // The file states the flux of the whole set: 6700 for two lamps is stored as 3350 a lamp. The
    // wattage is divided in the same way.
    set.FluxPerLamp = LeadingReal(line(first + 2 * sets + s)) / set.LampCount;
    const double watts = LeadingReal(line(first + 5 * sets + s));
    // Each set overwrites Power, so it ends as the wattage of the last set.
    d.Power = watts;
    set.PowerPerLamp = watts / set.LampCount;
  }
  // A read without curves ends before the plane and gamma counts are checked, so it accepts counts
  // that are refused below.
  if (!readCurves) return 1;

  // Both counts serve as bounds for the plane table and the main curves from here on.
  if (d.PlaneCount < 1 || d.PlaneCount > LumCurveData::kMaxAngles || d.GammaCount < 1 ||
      d.GammaCount > LumCurveData::kMaxAngles) {
    CString reason;
    reason.Format(L"Число C-плоскостей (%d) или углов гамма (%d) вне допустимых пределов (от 1 до %d)", d.PlaneCount,
                  d.GammaCount, LumCurveData::kMaxAngles);
    return RefuseCurveFile(path, reason);
  }
  // The ten direct ratios, then the C angles, the gamma angles and the intensities, one a line as the
  // standard writes them (several on a line are read as well).
  CNumberStream numbers(lines, kHeaderLines + 6 * static_cast<std::size_t>(sets) + 10);
  double value = 0.0;
  for (int i = 1; i <= d.PlaneCount; ++i) {
    // Next also gives false on text that is no number, so this refusal covers that case too.
    if (!numbers.Next(value)) return RefuseCurveFile(path, L"Файл обрывается в списке азимутальных углов");
    d.PlaneTable[i][0] = static_cast<float>(value);
  }
  for (int k = 0; k < d.GammaCount; ++k) {
    if (!numbers.Next(value)) return RefuseCurveFile(path, L"Файл обрывается в списке углов гамма");
    // Gamma angle k sits one column further on in the plane table, whose column 0 belongs to the
    // plane angles.
    d.MainCurves[0][k] = d.PlaneTable[0][k + 1] = static_cast<float>(value);
  }
  StoredPlanes stored;
  bool more = true;
  const std::vector<int> rows = StoredRows(d);
  // rows is not empty, as PlaneCount is at least 1. A first entry other than 1 shows that reading
  // starts at C270.
  stored.halfFromC270 = d.SymmetryIndicator == 3 && rows.front() != 1;
  for (const int i : rows) {
    // Running out of numbers is a normal end: a symmetric file may list 24 planes and store 7
    // blocks, and the rows left over stay unflagged.
    if (!more) break;
    for (int k = 0; k < d.GammaCount && (more = numbers.Next(value)); ++k) {
      d.PlaneTable[i][k + 1] = static_cast<float>(value);
      // Set with the first value, so a block that breaks off partway still counts as stored.
      d.PlaneTable[i][LumCurveData::kHasData] = 1.0f;
    }
    if (d.PlaneTable[i][LumCurveData::kHasData] > 0) {
      const float angle = d.PlaneTable[i][0];
      // Where the list repeats an angle, the first row read with it is kept.
      if (angle == 90.0f && !stored.p90) stored.p90 = i;
      if (angle == 180.0f && !stored.p180) stored.p180 = i;
      if (angle == 270.0f && !stored.p270) stored.p270 = i;
    }
  }
  // Has to follow the reading of all blocks, which supply the images, and precede the completion,
  // whose interpolation looks at the flags.
  if (stored.halfFromC270) MirrorAboutC90C270(d);
  // The completion uses row 1 without looking at its angle, so a list that does not start at 0 is
  // turned away first.
  if (d.PlaneTable[1][0] != 0.0f) {
    CString text;
    text.Format(L"Ошибка в файле %s\nВ списке азимутальных углов отсутствует 0 град\n%s", path.GetString(),
                kCurveQuestion);
    ShowCurveFlagBox(ShowLdtZeroPlaneError, text);
    return 0;
  }
  CLdtMainPlanes(d, stored, path, report).Complete(d.SymmetryIndicator);
  if (const int unformed = FirstUnformedMainCurve(d)) {
    const CString text = UnformedCurveText(path, unformed);
    ShowCurveFlagBox(ShowCurveErrors, text);
    report.Log(text);
    report.Print(text);
    return 0;
  }
  return 1;
}
