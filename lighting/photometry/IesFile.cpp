// The IES LM-63 reader: keyword lines, lamp and ballast data, every horizontal plane scaled to candela per
// 1000 lm, and the four main planes: for type C from the planes of those angles or by interpolation, for
// types B and A from the intensities that lie in those planes.

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <sstream>

#include "lighting/photometry/PhotometricFiles.h"
#include "lighting/photometry/PhotometricRead.h"

using namespace kv::photometry;

namespace {

// The keyword lines up to "TILT=": their texts into the record; the index of the TILT line, or the line count.
std::size_t ReadKeywords(const std::vector<std::wstring>& lines, LumDataStruct& d) {
  std::wstring texts[5];  // [MANUFAC], [LUMCAT], [LUMINAIRE], [LAMPCAT], [LAMP]
  const wchar_t* const keywords[] = {L"[MANUFAC]", L"[LUMCAT]", L"[LUMINAIRE]", L"[LAMPCAT]", L"[LAMP]", L"[OTHER]"};
  int last = -1;
  std::size_t i = 1;
  for (; i < lines.size(); ++i) {
    const std::wstring& l = lines[i];
    if (l.find(L"TILT=") != std::wstring::npos) break;
    if (l.compare(0, 6, L"[MORE]") == 0) {
      // A continuation extends the text of the last keyword, never that of [OTHER].
      if (last >= 0 && last < 5) texts[last] += L" " + Trimmed(l.substr(6));
      continue;
    }
    for (int k = 0; k < 6; ++k) {
      const std::size_t len = std::wcslen(keywords[k]);
      if (l.compare(0, len, keywords[k]) != 0) continue;
      if (k < 5) texts[k] = Trimmed(l.substr(len));
      last = k;
      break;
    }
  }
  d.Factory = texts[0].c_str();
  d.Mark = texts[1].c_str();
  d.Description = texts[2].c_str();
  CopyText(d.LampSets[0].LampType, LumLampSet::kTextSize, texts[3].empty() ? texts[4] : texts[3]);
  CopyText(d.LampSets[0].Description, LumLampSet::kTextSize, texts[4]);
  return i;
}

// Length, width and height (mm) from the width, length and height of the header; other signs keep them.
void Dimensions(LumDataStruct& d, double w, double lg, double ht) {
  const double aw = std::fabs(w), al = std::fabs(lg), ah = std::fabs(ht);
  if (w == 0 && lg == 0 && ht == 0) {
    d.SizeL1 = d.SizeB1 = d.SizeH1 = kUnset;
  } else if (w < 0 && lg == 0) {
    d.SizeL1 = aw, d.SizeB1 = 0, d.SizeH1 = ht == 0 ? kUnset : ah;
  } else if (w == 0 && lg > 0 && ht < 0) {
    d.SizeL1 = al, d.SizeB1 = 0, d.SizeH1 = ah;
  } else if (w > 0 && lg == 0 && ht < 0) {
    d.SizeL1 = aw, d.SizeB1 = 0, d.SizeH1 = ah;
  } else if (w != 0 && lg != 0) {
    d.SizeL1 = std::max(al, aw), d.SizeB1 = std::min(al, aw), d.SizeH1 = ht == 0 ? kUnset : ah;
  }
}

// Type C: the main planes by the first and the last horizontal angle; false when the range is none of the
// known symmetries.
bool TypeCPlanes(LumDataStruct& d) {
  const int n = d.CPlaneCount;
  const double first = d.Table[1][0], last = d.Table[n][0];
  auto stored = [&](double a) {
    int row = 0;
    for (int i = 1; i <= n; ++i)
      if (d.Table[i][0] == a) row = i;
    return row;
  };
  auto plane = [&](int main, double a) {
    if (const int row = stored(a)) CopyPlane(d, main, row);
    else InterpolatePlane(d, {main}, a, false);
  };
  if (first == 0 && last == 0) {
    for (int m = 1; m <= 4; ++m) CopyPlane(d, m, 1);
  } else if (first == 0 && last == 90) {
    CopyPlane(d, 1, 1), CopyPlane(d, 3, 1), CopyPlane(d, 2, n), CopyPlane(d, 4, n);
  } else if (first == 0 && last == 180) {
    CopyPlane(d, 1, 1), CopyPlane(d, 3, n), plane(2, 90);
    std::copy_n(d.CurveC90, LumDataStruct::kAngles, d.CurveC270);
  } else if (first == 0 && last >= 270 && last <= 360) {
    CopyPlane(d, 1, 1), plane(2, 90), plane(3, 180), plane(4, 270);
  } else if (first == 90 && last == 270) {
    CopyPlane(d, 2, 1), plane(3, 180);
    std::copy_n(d.CurveC180, LumDataStruct::kAngles, d.CurveC0);
    if (const int row = stored(270)) CopyPlane(d, 4, row);
  } else {
    return false;
  }
  return true;
}

// Types B and A: C0 and C180 along the vertical angles of the 0° plane, C90 and C270 at gamma γ from the
// intensity at vertical 0 in the plane of angle γ on either side; false when the ranges are none of these.
bool TypeBAPlanes(LumDataStruct& d) {
  const int n = d.CPlaneCount, g = d.GammaCount;
  int z = -1;
  for (int k = 0; k < g; ++k)
    if (d.Table[0][k + 1] == 0.0f) z = k;
  const float firstVertical = d.Table[0][1];
  if (z < 0) return false;
  for (int j = 1; j < g; ++j) d.Gamma[j - 1] = z + j <= g ? d.Table[0][z + j] : 0.0f;
  d.Gamma[g - 1] = d.Table[0][g];
  auto alongPlane = [&](int row) {
    if (firstVertical == 0.0f) {
      CopyPlane(d, 1, row), CopyPlane(d, 3, row);
    } else if (firstVertical == -90.0f) {
      for (int j = 0; j < g - z; ++j) d.CurveC0[j] = d.Table[row][z + j + 1];
      for (int k = 0; k <= z; ++k) d.CurveC180[k] = d.Table[row][z - k + 1];
    }
  };
  // The rows from `from` stepping by `step` up to `to`: at each gamma the first with |H| ≥ γ, or between it and
  // the row met before it.
  auto acrossPlanes = [&](float* curve, int from, int to, int step) {
    for (int j = 0; j < g - z; ++j) {
      const double gamma = d.Gamma[j];
      for (int r = from; step > 0 ? r <= to : r >= to; r += step) {
        const double h = std::fabs(d.Table[r][0]);
        if (h < gamma) continue;
        if (h == gamma) {
          curve[j] = d.Table[r][z + 1];
        } else if (r != from) {
          const double hp = std::fabs(d.Table[r - step][0]), ip = d.Table[r - step][z + 1];
          if (h != hp) curve[j] = static_cast<float>(ip + (d.Table[r][z + 1] - ip) / (h - hp) * (gamma - hp));
        }
        break;
      }
    }
  };
  const double first = d.Table[1][0], last = d.Table[n][0];
  if (first == 0 && last == 90) {
    alongPlane(1);
    acrossPlanes(d.CurveC90, 1, n, 1);
    acrossPlanes(d.CurveC270, 1, n, 1);
    return true;
  }
  if (first == -90 && last == 90 && (firstVertical == 0.0f || firstVertical == -90.0f)) {
    int r0 = 0;
    for (int i = 1; i <= n; ++i)
      if (d.Table[i][0] == 0.0f) r0 = i;
    if (!r0) return false;
    alongPlane(r0);
    acrossPlanes(d.CurveC90, r0, 1, -1);
    acrossPlanes(d.CurveC270, r0, n, 1);
    return true;
  }
  return false;
}

}  // namespace

bool GetCurvesFromIesFile(const CString& path, LumDataStruct& data, bool curves) {
  std::vector<std::wstring> lines;
  if (!ReadLines(path, lines) || lines.empty()) return false;
  auto read = std::make_unique<LumDataStruct>();
  LumDataStruct& d = *read;
  CopyText(d.FileText, static_cast<int>(std::size(d.FileText)), lines[0]);
  d.LampSetCount = 1;
  const std::size_t tilt = ReadKeywords(lines, d);
  if (tilt == lines.size()) return false;
  if (d.Mark.IsEmpty()) {
    CString name = path;
    name.Replace(L'\\', L'/');
    name = name.Mid(name.ReverseFind(L'/') + 1);
    if (name.ReverseFind(L'.') > 0) name = name.Left(name.ReverseFind(L'.'));
    d.Mark = name;
  }
  // The numbers after TILT=, as one stream.
  std::vector<double> v;
  for (std::size_t i = tilt + 1; i < lines.size(); ++i) {
    std::wistringstream in(lines[i]);
    double x = 0;
    while (in >> x) v.push_back(x);
    if (!in.eof()) return false;
  }
  std::size_t at = 0;
  if (lines[tilt].find(L"TILT=INCLUDE") != std::wstring::npos) {
    // The lamp-to-luminaire geometry, the pair count, its angles and factors.
    if (v.size() < 2) return false;
    at = 2 + 2 * static_cast<std::size_t>(v[1]);
  }
  if (v.size() < at + 13) return false;
  const double lamps = v[at], lumens = v[at + 1], multiplier = v[at + 2];
  const double vertical = v[at + 3], horizontal = v[at + 4], units = v[at + 6] == 1 ? 0.3048 : 1.0;
  if (lamps < 1 || vertical < 1 || horizontal < 1 || vertical > kMaxAngles || horizontal > kMaxAngles) return false;
  d.Factors[0] = multiplier;
  d.GammaCount = static_cast<int>(vertical);
  d.CPlaneCount = static_cast<int>(horizontal);
  d.Mode = static_cast<int>(v[at + 5]);
  Dimensions(d, v[at + 7] * 1000 * units, v[at + 8] * 1000 * units, v[at + 9] * 1000 * units);
  d.Factors[1] = v[at + 10];
  d.Count = static_cast<int>(v[at + 11]);
  const double watts = v[at + 12];
  LumLampSet& set = d.LampSets[0];
  set.LampCount = static_cast<int>(lamps);
  set.FluxPerLamp = lumens;
  set.Value1 = watts / set.LampCount;
  d.Values[2] = watts;
  if (curves) {
    if (d.Mode < 1 || d.Mode > 3) return false;
    const std::size_t g = static_cast<std::size_t>(d.GammaCount), n = static_cast<std::size_t>(d.CPlaneCount);
    std::size_t k = at + 13;
    if (v.size() < k + g + n + g * n) return false;
    for (std::size_t j = 0; j < g; ++j) d.Gamma[j] = d.Table[0][j + 1] = static_cast<float>(v[k++]);
    for (std::size_t i = 1; i <= n; ++i) d.Table[i][0] = static_cast<float>(v[k++]);
    // Candela per 1000 lm of lamp flux; absolute photometry (lumens -1) is kept as measured.
    const double factor = lumens > 0 ? multiplier * 1000.0 / (lumens * lamps) : multiplier;
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t j = 0; j < g; ++j) d.Table[i][j + 1] = static_cast<float>(v[k++] * factor);
    if (!(d.Mode == 1 ? TypeCPlanes(d) : TypeBAPlanes(d))) return false;
    // A C270 plane the file does not give is no fault of it.
    const int unformed = FirstUnformedCurve(d);
    if (unformed != 0 && unformed != 4) return false;
  }
  Deliver(d, data, curves);
  return true;
}
