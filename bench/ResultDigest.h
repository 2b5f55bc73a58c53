#pragma once
// A digest of what a calculation leaves (FNV-1a over the bytes of its numbers and texts), printed by the
// benchmarks so that a change of speed can be seen to change no digit: compare it before and after.

#include <cstddef>
#include <cstdint>
#include <cwchar>

struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  }
  void Add(const wchar_t* text) {
    if (text) Add(text, std::wcslen(text) * sizeof(wchar_t));
    else Value(0x7f7f);
  }
  template <class T>
  void Value(const T& v) { Add(&v, sizeof v); }
};
