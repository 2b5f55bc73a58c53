#include "calculations/loads/CellNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

template <class T>
bool Parse(const CString& text, T& value) {
  CString trimmed = text;
  trimmed.Trim();
  const std::string s = KvToUtf8(trimmed);
  if (s.empty()) return false;
  const char* first = s.data();
  if (*first == '+') ++first;
  T parsed{};
  const auto [end, ec] = std::from_chars(first, s.data() + s.size(), parsed);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(parsed)) return false;
  }
  value = parsed;
  return true;
}

}  // namespace

bool ParseCellReal(const CString& text, double& value) { return Parse(text, value); }
bool ParseCellInt(const CString& text, int& value) { return Parse(text, value); }
