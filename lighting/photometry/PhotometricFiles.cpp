#include "lighting/photometry/PhotometricFiles.h"

#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/Path.h"

namespace {

// The file's lines (UTF-8), without their line ends.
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

// A whole line as a number; false when it holds anything else.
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

// What a reader found, moved into the data only when the whole read succeeded.
struct Found {
  std::wstring name, maker, description;
  std::vector<LumLampSet> sets;
  bool hasFirst = false;
  double first = 0.0;  // cd per 1000 lm, C0 at gamma 0
};

void Apply(const Found& f, LumDataStruct& data, bool curves) {
  data.Mark = f.name.c_str();
  data.Factory = f.maker.c_str();
  data.Description = f.description.c_str();
  data.LampSetCount = static_cast<int>(f.sets.size());
  for (int i = 0; i < data.LampSetCount; ++i) data.LampSets[i] = f.sets[static_cast<std::size_t>(i)];
  if (curves && f.hasFirst) {
    data.CurveC0[0] = static_cast<float>(f.first);
    data.TotalFlux = 1000.0;
  }
}

}  // namespace

bool GetCurvesFromLdtFile(const CString& path, LumDataStruct& data, bool curves) {
  std::vector<std::wstring> lines;
  if (!ReadLines(path, lines) || lines.size() < 26) return false;
  auto number = [&](std::size_t i, double& v) { return i < lines.size() && LineNumber(lines[i], v); };
  double isym = 0, mc = 0, ng = 0, sets = 0;
  if (!number(2, isym) || !number(3, mc) || !number(5, ng) || !number(25, sets)) return false;
  if (sets < 1 || sets > LumDataStruct::kLampSets || mc < 1 || ng < 1) return false;
  auto found = std::make_unique<Found>();
  found->maker = Trimmed(lines[0]);
  found->name = Trimmed(lines[8]);
  found->description = Trimmed(lines[9]);
  const int n = static_cast<int>(sets);
  // Six lines a set: counts, types, fluxes, colour temperatures, rendering indices, wattages.
  const std::size_t base = 26;
  for (int s = 0; s < n; ++s) {
    double count = 0, flux = 0, watts = 0;
    if (!number(base + s, count) || !number(base + 2 * n + s, flux) || !number(base + 5 * n + s, watts)) return false;
    if (base + n + s >= lines.size()) return false;
    LumLampSet set;
    set.LampCount = count >= 1 ? static_cast<int>(count) : 1;
    CopyText(set.LampType, LumLampSet::kTextSize, Trimmed(lines[base + n + s]));
    set.FluxPerLamp = flux / set.LampCount;
    set.Value1 = watts / set.LampCount;
    CopyText(set.Wattage, 600, Trimmed(lines[base + 5 * n + s]));
    found->sets.push_back(set);
  }
  // Ten direct ratios, the C angles, the gamma angles, then the intensities from the first stored plane.
  const std::size_t intensities = base + 6 * n + 10 + static_cast<std::size_t>(mc) + static_cast<std::size_t>(ng);
  if (curves) {
    if (!number(intensities, found->first)) return false;
    // The first stored plane is C0 except for the symmetry about C90-C270 (3), which stores from C90.
    found->hasFirst = isym != 3;
  }
  Apply(*found, data, curves);
  return true;
}

bool GetCurvesFromIesFile(const CString& path, LumDataStruct& data, bool curves) {
  std::vector<std::wstring> lines;
  if (!ReadLines(path, lines) || lines.empty()) return false;
  auto found = std::make_unique<Found>();
  std::wstring lampCat, lamp;
  std::size_t tilt = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring& l = lines[i];
    auto keyword = [&](const wchar_t* k, std::wstring& into) {
      const std::size_t len = std::wcslen(k);
      if (l.compare(0, len, k) == 0) into = Trimmed(l.substr(len));
    };
    keyword(L"[MANUFAC]", found->maker);
    keyword(L"[LUMCAT]", found->name);
    keyword(L"[LUMINAIRE]", found->description);
    keyword(L"[LAMPCAT]", lampCat);
    keyword(L"[LAMP]", lamp);
    if (l.compare(0, 5, L"TILT=") == 0) {
      tilt = i;
      break;
    }
  }
  if (tilt == lines.size()) return false;
  // The numbers after TILT=, as one stream.
  std::vector<double> v;
  for (std::size_t i = tilt + 1; i < lines.size(); ++i) {
    std::wistringstream in(lines[i]);
    double x = 0;
    while (in >> x) v.push_back(x);
    if (!in.eof()) return false;
  }
  std::size_t at = 0;
  if (Trimmed(lines[tilt].substr(5)) == L"INCLUDE") {
    // The lamp-to-luminaire geometry, the pair count, its angles and factors.
    if (v.size() < 2) return false;
    at = 2 + 2 * static_cast<std::size_t>(v[1]);
  }
  if (v.size() < at + 13) return false;
  const double lamps = v[at], lumens = v[at + 1], multiplier = v[at + 2], vertical = v[at + 3];
  const double horizontal = v[at + 4], watts = v[at + 12];
  if (lamps < 1 || vertical < 1 || horizontal < 1) return false;
  LumLampSet set;
  set.LampCount = static_cast<int>(lamps);
  CopyText(set.LampType, LumLampSet::kTextSize, lampCat);
  CopyText(set.Description, LumLampSet::kTextSize, lamp);
  set.FluxPerLamp = lumens;
  set.Value1 = watts / set.LampCount;
  found->sets.push_back(set);
  if (curves) {
    const std::size_t first = at + 13 + static_cast<std::size_t>(vertical) + static_cast<std::size_t>(horizontal);
    if (first >= v.size()) return false;
    // Absolute photometry (lumens -1) is kept as measured.
    const double scale = lumens > 0 ? 1000.0 / (lumens * lamps) : 1.0;
    found->first = v[first] * multiplier * scale;
    found->hasFirst = true;
  }
  Apply(*found, data, curves);
  return true;
}
