#include "platform/nrx/NcEdOutput.h"

#include <cstdio>
#include <cwchar>
#include <vector>

#include "platform/nrx/NrxInternal.h"
#include "platform/user/User.h"

namespace {

NcEdTextSink& commandLine() {
  static NcEdTextSink sink;
  return sink;
}

NcEdTextSink& alerts() {
  static NcEdTextSink sink;
  return sink;
}

}  // namespace

namespace nrx {

namespace {

// The pieces of a format of plain text, %% and %s alone (the usual command-line line), each handed to
// put(text, size) in order; false, with nothing taken, at any other conversion or a null text.
template <class Put>
bool WalkPlainTexts(const wchar_t* format, va_list args, Put&& put) {
  va_list copy;
  va_copy(copy, args);
  bool plain = true;
  for (const wchar_t* p = format; plain && *p;) {
    const wchar_t* percent = std::wcschr(p, L'%');
    if (!percent) {
      put(p, std::wcslen(p));
      break;
    }
    put(p, static_cast<std::size_t>(percent - p));
    if (percent[1] == L'%') {
      put(L"%", 1);
    } else if (percent[1] == L's') {
      const wchar_t* text = va_arg(copy, const wchar_t*);
      if (text) put(text, std::wcslen(text));
      else plain = false;
    } else {
      plain = false;
    }
    p = percent + 2;
  }
  va_end(copy);
  return plain;
}

// Such a format put together directly, as vswprintf would, sized first so that it is made in one piece.
bool FormatPlainTexts(const wchar_t* format, va_list args, std::wstring& out) {
  std::size_t size = 0;
  if (!WalkPlainTexts(format, args, [&size](const wchar_t*, std::size_t n) { size += n; })) return false;
  out.reserve(size);
  WalkPlainTexts(format, args, [&out](const wchar_t* text, std::size_t n) { out.append(text, n); });
  return true;
}

}  // namespace

std::wstring formatWide(const wchar_t* format, va_list args) {
  if (!format) return L"";
  if (std::wstring plain; FormatPlainTexts(format, args, plain)) return plain;
  // Rewrite the conversions to this platform's wide printf: %s -> %ls, %c -> %lc, %S -> %s, %C -> %c.
  std::wstring f;
  for (const wchar_t* p = format; *p; ++p) {
    f += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      f += L'%';
      continue;
    }
    bool hasLength = false;
    while (*p && std::wcschr(L"-+ #0123456789.*hlLqjzt", *p)) {
      if (std::wcschr(L"hlLqjzt", *p)) hasLength = true;
      f += *p++;
    }
    if (!*p) break;
    if (!hasLength && (*p == L's' || *p == L'c')) f += L'l', f += *p;
    else if (!hasLength && *p == L'S') f += L's';
    else if (!hasLength && *p == L'C') f += L'c';
    else f += *p;
  }
  std::vector<wchar_t> buf(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buf.data(), buf.size(), f.c_str(), copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < buf.size()) return std::wstring(buf.data(), n);
    if (buf.size() > (1u << 22)) return f;
    buf.resize(buf.size() * 4);
  }
}

}  // namespace nrx

int ncutPrintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = nrx::formatWide(format, args);
  va_end(args);
  if (commandLine()) commandLine()(text);
  else KvCurrentUser().Print(text);
  return static_cast<int>(text.size());
}

int ncedAlert(const wchar_t* message) {
  std::wstring text = message ? message : L"";
  if (alerts()) alerts()(text);
  else KvCurrentUser().AskMessageBox(text, L"", UserButtons::Ok, UserIcon::Warning);
  return 5100;
}

NcEdTextSink ncedSetCommandLineSink(NcEdTextSink sink) {
  NcEdTextSink old = commandLine();
  commandLine() = std::move(sink);
  return old;
}

NcEdTextSink ncedSetAlertSink(NcEdTextSink sink) {
  NcEdTextSink old = alerts();
  alerts() = std::move(sink);
  return old;
}
