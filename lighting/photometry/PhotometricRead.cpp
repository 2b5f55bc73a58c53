#include "lighting/photometry/PhotometricRead.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <fstream>

#include "platform/win/Path.h"

namespace kv::photometry {

bool ReadLines(const CString& path, std::vector<std::wstring>& lines) {
  std::string native;
  DWORD error = 0;
  if (!kv::win::NativePath(path, native, error)) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(KvWideFromUtf8(line));
  }
  return true;
}

std::wstring Trimmed(const std::wstring& s) {
  const auto first = s.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return s.substr(first, s.find_last_not_of(L" \t") - first + 1);
}

bool LineNumber(const std::wstring& line, double& value) {
  const std::wstring t = Trimmed(line);
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(t.c_str(), &end);
  return end && *end == L'\0';
}

void CopyText(wchar_t* target, int size, const std::wstring& text) {
  std::wcsncpy(target, text.c_str(), static_cast<std::size_t>(size - 1));
  target[size - 1] = L'\0';
}

float* MainRow(LumDataStruct& d, int row) {
  float* rows[] = {d.Gamma, d.CurveC0, d.CurveC90, d.CurveC180, d.CurveC270};
  return rows[row];
}

void CopyPlane(LumDataStruct& d, int main, int plane) {
  float* to = MainRow(d, main);
  for (int k = 0; k < d.GammaCount; ++k) to[k] = d.Table[plane][k + 1];
}

double InterpolatePlane(LumDataStruct& d, std::initializer_list<int> mains, double a, bool needsFlag) {
  int i = 1;
  while (i <= d.CPlaneCount && !(d.Table[i][0] > a && (!needsFlag || d.Table[i][kMaxAngles + 1] > 0))) ++i;
  // A plane above a needs one below it, at another angle, to interpolate from.
  if (i > d.CPlaneCount || i < 2) return 0.0;
  const double lo = std::fabs(d.Table[i - 1][0]), hi = std::fabs(d.Table[i][0]);
  if (hi == lo) return 0.0;
  double sum = 0.0;
  for (int k = 0; k < d.GammaCount; ++k) {
    const double below = d.Table[i - 1][k + 1], above = d.Table[i][k + 1];
    const float value = static_cast<float>(below + (above - below) / (hi - lo) * (a - lo));
    for (int m : mains) MainRow(d, m)[k] = value;
    sum += value;
  }
  return sum;
}

int FirstUnformedCurve(const LumDataStruct& d) {
  const float* rows[] = {d.CurveC0, d.CurveC90, d.CurveC180, d.CurveC270};
  for (int r = 0; r < 4; ++r) {
    double sum = 0.0;
    for (int k = 0; k < LumDataStruct::kAngles; ++k) sum += rows[r][k];
    if (sum < 0.0001) return r + 1;
  }
  return 0;
}

void Deliver(const LumDataStruct& from, LumDataStruct& to, bool curves) {
  to.Mark = from.Mark;
  to.Factory = from.Factory;
  to.Description = from.Description;
  to.SizeL1 = from.SizeL1;
  to.SizeB1 = from.SizeB1;
  to.SizeH1 = from.SizeH1;
  std::copy(std::begin(from.FileText), std::end(from.FileText), to.FileText);
  to.Mode = from.Mode;
  to.Factors[0] = from.Factors[0];
  to.Factors[1] = from.Factors[1];
  to.Count = from.Count;
  to.CPlaneCount = from.CPlaneCount;
  to.Symmetry = from.Symmetry;
  to.GammaCount = from.GammaCount;
  to.TotalFlux = from.TotalFlux;
  to.Values[2] = from.Values[2];
  to.LampSetCount = from.LampSetCount;
  std::copy(std::begin(from.LampSets), std::end(from.LampSets), to.LampSets);
  if (!curves) return;
  for (int row = 0; row < 5; ++row)
    std::copy_n(MainRow(const_cast<LumDataStruct&>(from), row), LumDataStruct::kAngles, MainRow(to, row));
  std::copy(&from.Table[0][0], &from.Table[0][0] + sizeof(from.Table) / sizeof(float), &to.Table[0][0]);
}

}  // namespace kv::photometry
