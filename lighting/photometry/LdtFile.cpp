// The EULUMDAT reader: header, lamp sets, every stored C-plane and the four main planes completed by the
// file's symmetry indicator or by interpolation between the stored planes.

#include <memory>

#include "lighting/photometry/PhotometricFiles.h"
#include "lighting/photometry/PhotometricRead.h"

using namespace kv::photometry;

namespace {

// A dimension line: empty gives the unset value; false when it holds something that is no number.
bool Dimension(const std::wstring& line, double& value) {
  if (Trimmed(line).empty()) {
    value = kUnset;
    return true;
  }
  return LineNumber(line, value);
}

// The rows of the stored planes at 90, 180 and 270 degrees that received values, 0 where none did.
struct StoredPlanes {
  int p90 = 0, p180 = 0, p270 = 0;
};

void MainPlanesBySymmetry(LumDataStruct& d, int isym, const StoredPlanes& p) {
  auto copy = [&](int main, int plane) {
    if (plane > 0) CopyPlane(d, main, plane);
  };
  auto interpolate = [&](std::initializer_list<int> mains, double a) { return InterpolatePlane(d, mains, a, true); };
  switch (isym) {
    case 0:  // no symmetry
      copy(1, 1);
      copy(2, p.p90);
      copy(3, p.p180);
      copy(4, p.p270);
      if (!p.p90) interpolate({2}, 90);
      if (!p.p180) interpolate({3}, 180);
      if (!p.p270) interpolate({4}, 270);
      break;
    case 1:  // about the vertical axis
      for (int m = 1; m <= 4; ++m) copy(m, 1);
      copy(2, p.p90);
      copy(3, p.p180);
      copy(4, p.p270);
      break;
    case 2:  // to the C0-C180 plane
      copy(1, 1);
      copy(3, p.p180);
      copy(2, p.p90);
      copy(4, p.p90);
      copy(4, p.p270);
      if (d.CPlaneCount == 1)
        for (int m = 1; m <= 4; ++m) copy(m, 1);
      if (!p.p180) interpolate({3}, 180);
      if (!p.p90) interpolate({2, 4}, 90);
      if (!p.p270) interpolate({4}, 270);
      break;
    case 3: {  // to the C90-C270 plane
      const bool found270 = p.p270 || interpolate({4}, 270) >= 0.0001;
      if (found270) {
        copy(1, 1);
        copy(3, 1);
        copy(2, p.p90);
        copy(4, p.p270);
        copy(3, p.p180);
        if (!p.p90) interpolate({2}, 90);
        if (!p.p270) interpolate({4}, 270);
        if (!p.p180) interpolate({3}, 180);
      } else {
        // The first stored plane is C90; a row whose angle reads a holds the plane a + 90.
        copy(3, p.p90);
        copy(1, p.p90);
        copy(2, 1);
        copy(4, p.p180);
        if (!p.p90) interpolate({1, 3}, 90);
        if (!p.p180) interpolate({4}, 180);
        interpolate({1}, 270);
      }
      break;
    }
    case 4:  // to the C0-C180 and C90-C270 planes
      copy(3, 1);
      copy(1, 1);
      copy(4, p.p90);
      copy(2, p.p90);
      copy(3, p.p180);
      copy(4, p.p270);
      if (!p.p90) interpolate({2, 4}, 90);
      if (!p.p180) interpolate({3}, 180);
      if (!p.p270) interpolate({4}, 270);
      break;
    default:
      break;  // no main plane: the check refuses the file
  }
}

}  // namespace

bool GetCurvesFromLdtFile(const CString& path, LumDataStruct& data, bool curves) {
  std::vector<std::wstring> lines;
  if (!ReadLines(path, lines) || lines.size() < 26) return false;
  auto number = [&](std::size_t i, double& v) { return i < lines.size() && LineNumber(lines[i], v); };
  double isym = 0, mc = 0, ng = 0, sets = 0;
  if (!number(2, isym) || !number(3, mc) || !number(5, ng) || !number(25, sets)) return false;
  if (sets < 1 || sets > LumDataStruct::kLampSets || mc < 1 || ng < 1 || mc > kMaxAngles || ng > kMaxAngles)
    return false;
  auto read = std::make_unique<LumDataStruct>();
  LumDataStruct& d = *read;
  d.Factory = Trimmed(lines[0]).c_str();
  d.Mark = Trimmed(lines[8]).c_str();
  d.Description = Trimmed(lines[9]).c_str();
  if (!Dimension(lines[12], d.SizeL1) || !Dimension(lines[13], d.SizeB1) || !Dimension(lines[14], d.SizeH1))
    return false;
  d.Symmetry = static_cast<int>(isym);
  d.CPlaneCount = static_cast<int>(mc);
  d.GammaCount = static_cast<int>(ng);
  d.TotalFlux = 1000.0;
  d.LampSetCount = static_cast<int>(sets);
  const int n = d.LampSetCount;
  // Six lines a set: counts, types, fluxes, colour temperatures, rendering indices, wattages.
  const std::size_t base = 26;
  for (int s = 0; s < n; ++s) {
    double count = 0, flux = 0, watts = 0;
    if (!number(base + s, count) || !number(base + 2 * n + s, flux) || !number(base + 5 * n + s, watts)) return false;
    if (base + n + s >= lines.size()) return false;
    LumLampSet& set = d.LampSets[s];
    set.LampCount = count >= 1 ? static_cast<int>(count) : 1;
    CopyText(set.LampType, LumLampSet::kTextSize, Trimmed(lines[base + n + s]));
    set.FluxPerLamp = flux / set.LampCount;
    set.Value1 = watts / set.LampCount;
    d.Values[2] = watts;  // the luminaire's power: the last set's wattage
  }
  if (curves) {
    // Ten direct ratios, the C angles, the gamma angles, then the intensities one a line from row 1 on.
    std::size_t at = base + 6 * n + 10;
    for (int i = 1; i <= d.CPlaneCount; ++i) {
      double angle = 0;
      if (!number(at++, angle)) return false;
      d.Table[i][0] = static_cast<float>(angle);
    }
    for (int k = 0; k < d.GammaCount; ++k) {
      double angle = 0;
      if (!number(at++, angle)) return false;
      d.Gamma[k] = d.Table[0][k + 1] = static_cast<float>(angle);
    }
    StoredPlanes stored;
    // The values end with the file (or a blank line): what is missing stays 0.
    auto more = [&] { return at < lines.size() && !Trimmed(lines[at]).empty(); };
    for (int i = 1; i <= d.CPlaneCount && more(); ++i) {
      for (int k = 0; k < d.GammaCount && more(); ++k) {
        double value = 0;
        if (!number(at++, value)) return false;
        d.Table[i][k + 1] = static_cast<float>(value);
        d.Table[i][kMaxAngles + 1] = 1.0f;
      }
      if (d.Table[i][kMaxAngles + 1] > 0) {
        if (d.Table[i][0] == 90.0f) stored.p90 = i;
        if (d.Table[i][0] == 180.0f) stored.p180 = i;
        if (d.Table[i][0] == 270.0f) stored.p270 = i;
      }
    }
    if (d.Table[1][0] != 0.0f) return false;  // the first C-plane must be C0
    MainPlanesBySymmetry(d, d.Symmetry, stored);
    if (FirstUnformedCurve(d) != 0) return false;
  }
  Deliver(d, data, curves);
  return true;
}
