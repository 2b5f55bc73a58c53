#include "drawingdata/TextSplitting.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

bool IsLineEnd(wchar_t c) { return c == L'\n' || c == L'\r'; }

// Trailing spaces and line ends go; at the start only spaces.
std::wstring TrimItem(const std::wstring& s) {
  std::size_t end = s.size();
  while (end > 0 && (s[end - 1] == L' ' || IsLineEnd(s[end - 1]))) --end;
  std::size_t start = 0;
  while (start < end && s[start] == L' ') ++start;
  return s.substr(start, end - start);
}

resbuf* ChainOf(const std::vector<std::wstring>& items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const std::wstring& item : items) {
    resbuf* rb = ncutNewRb(RTSTR);
    nrx::setRbString(rb, item.c_str());
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

}  // namespace

void SetMallocString(wchar_t*& str, const wchar_t* text) {
  if (!text) return;
  std::size_t n = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (!copy) return;
  std::wmemcpy(copy, text, n);
  std::free(str);
  str = copy;
}

void SetMallocString(wchar_t*& str, const CString& text) { SetMallocString(str, text.GetString()); }

resbuf* SplitString(const wchar_t* text, wchar_t separator, int* count) {
  std::vector<std::wstring> items;
  std::wstring rest = text ? text : L"";
  while (!rest.empty()) {
    std::size_t pos = rest.find(separator);
    if (pos == std::wstring::npos) {
      std::wstring item = TrimItem(rest);
      if (!item.empty()) items.push_back(item);
      break;
    }
    std::wstring item = TrimItem(rest.substr(0, pos));
    if (!item.empty()) items.push_back(item);
    rest.erase(0, pos + 1);
  }
  if (count) *count = static_cast<int>(items.size());
  return ChainOf(items);
}

resbuf* SplitString(const CString& text, wchar_t separator, int* count) {
  return SplitString(text.GetString(), separator, count);
}

namespace kv {

std::vector<std::wstring> SplitStringPieces(const std::wstring& text, int width, wchar_t separator, int mode) {
  std::vector<std::wstring> pieces;
  const std::size_t n = text.size();
  std::size_t start = 0;
  for (;;) {
    // One piece from start; ends the split (returns) or sets next to where the following piece begins.
    std::size_t next = 0;
    bool done = false;
    std::size_t breakAfter = std::wstring::npos;  // index of the separator the piece may end with
    for (std::size_t i = start;; ++i) {
      const long long k = static_cast<long long>(i - start);
      const bool atEnd = i >= n;
      if (mode == 0 && k > width) {
        if (breakAfter != std::wstring::npos) {
          pieces.push_back(text.substr(start, breakAfter + 1 - start));
          next = breakAfter + 1;
        } else if (atEnd || IsLineEnd(text[i])) {
          pieces.push_back(text.substr(start, i - start));
          done = true;
        } else {
          // A word longer than the width: cut just after the character at k.
          pieces.push_back(text.substr(start, i + 1 - start));
          next = i + 1;
        }
        break;
      }
      if (atEnd || IsLineEnd(text[i])) {
        pieces.push_back(text.substr(start, i - start));
        done = true;
        break;
      }
      if (text[i] != separator) continue;
      if (mode == 0) {
        if (i != 0) breakAfter = i;
      } else if (k >= width) {
        pieces.push_back(text.substr(start, i + 1 - start));
        next = i + 1;
        break;
      }
    }
    if (done) break;
    start = next;
  }
  return pieces;
}

}  // namespace kv

resbuf* SplitStringN(const wchar_t* text, int width, wchar_t separator, int mode) {
  return ChainOf(kv::SplitStringPieces(text ? text : L"", width, separator, mode));
}

resbuf* SplitStringN(const CString& text, int width, wchar_t separator, int mode) {
  return SplitStringN(text.GetString(), width, separator, mode);
}
