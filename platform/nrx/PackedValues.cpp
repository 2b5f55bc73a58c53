#include "platform/nrx/PackedValues.h"

#include <cstring>
#include <cwchar>

namespace nrx {
namespace {

// Each value: a head word (the code in bits 0-15, a binary chunk's length in bits 16-31, the count in bits
// 32-63: characters of a text with its terminating zero, bytes of a binary chunk, else words of the value),
// then the value in whole words.
constexpr std::uint32_t kNullText = 0xFFFFFFFFu;

std::size_t wordsFor(std::size_t bytes) { return (bytes + 7) / 8; }

std::size_t fixedWords(RbKind kind) {
  switch (kind) {
    case RbKind::Real:
    case RbKind::Int16:
    case RbKind::Int32:
    case RbKind::Int64: return 1;
    case RbKind::EName: return 2;
    default: return 3;  // a point, or a value of no kind kept whole
  }
}

std::uint64_t head(int code, std::uint16_t extra, std::uint32_t count) {
  return static_cast<std::uint16_t>(code) | static_cast<std::uint64_t>(extra) << 16 |
         static_cast<std::uint64_t>(count) << 32;
}

}  // namespace

void PackedValues::assign(const resbuf* chain) {
  // The block is sized once: a record of a hundred values is not grown a hundred times.
  std::size_t words = 0;
  for (const resbuf* p = chain; p; p = p->rbnext) {
    const RbKind kind = rbKind(p->restype);
    if (kind == RbKind::String)
      words += 1 + (p->resval.rstring ? wordsFor((std::wcslen(p->resval.rstring) + 1) * sizeof(wchar_t)) : 0);
    else if (kind == RbKind::Binary)
      words += 1 + (p->resval.rbinary.clen > 0 && p->resval.rbinary.buf ? wordsFor(static_cast<std::size_t>(p->resval.rbinary.clen)) : 0);
    else
      words += 1 + fixedWords(kind);
  }
  std::vector<std::uint64_t>().swap(m_words);
  m_words.reserve(words);
  for (; chain; chain = chain->rbnext) append(*chain);
}

void PackedValues::append(const resbuf& rb) {
  const RbKind kind = rbKind(rb.restype);
  const void* bytes = &rb.resval;
  std::size_t size = 0, words = 0;
  std::uint16_t extra = 0;
  std::uint32_t count = 0;
  if (kind == RbKind::String) {
    if (rb.resval.rstring) {
      count = static_cast<std::uint32_t>(std::wcslen(rb.resval.rstring) + 1);
      bytes = rb.resval.rstring;
      size = count * sizeof(wchar_t);
    } else {
      count = kNullText;
    }
  } else if (kind == RbKind::Binary) {
    extra = static_cast<std::uint16_t>(rb.resval.rbinary.clen);
    if (rb.resval.rbinary.clen > 0 && rb.resval.rbinary.buf) {
      count = static_cast<std::uint32_t>(rb.resval.rbinary.clen);
      bytes = rb.resval.rbinary.buf;
      size = count;
    }
  } else {
    count = static_cast<std::uint32_t>(fixedWords(kind));
    size = count * 8;
  }
  words = wordsFor(size);
  const std::size_t at = m_words.size();
  m_words.resize(at + 1 + words, 0);
  m_words[at] = head(rb.restype, extra, count);
  if (size) std::memcpy(&m_words[at + 1], bytes, size);
}

std::size_t PackedValues::unpack(std::size_t at, resbuf& rb) const {
  const std::uint64_t h = m_words[at];
  const auto code = static_cast<std::int16_t>(h & 0xFFFF);
  const auto extra = static_cast<std::int16_t>((h >> 16) & 0xFFFF);
  const auto count = static_cast<std::uint32_t>(h >> 32);
  rb.rbnext = nullptr;
  rb.restype = code;
  std::memset(&rb.resval, 0, sizeof rb.resval);
  auto* payload = const_cast<std::uint64_t*>(m_words.data() + at + 1);
  switch (rbKind(code)) {
    case RbKind::String:
      if (count == kNullText) return at + 1;
      rb.resval.rstring = reinterpret_cast<wchar_t*>(payload);
      return at + 1 + wordsFor(count * sizeof(wchar_t));
    case RbKind::Binary:
      rb.resval.rbinary.clen = extra;
      if (count) rb.resval.rbinary.buf = reinterpret_cast<char*>(payload);
      return at + 1 + wordsFor(count);
    default:
      std::memcpy(&rb.resval, payload, count * 8);
      return at + 1 + count;
  }
}

resbuf* PackedValues::chain() const {
  resbuf* first = nullptr;
  resbuf** tail = &first;
  forEach([&](const resbuf& rb) {
    *tail = copyRb(&rb);
    tail = &(*tail)->rbnext;
  });
  return first;
}

bool PackedValues::find(int code, resbuf& value) const {
  for (std::size_t at = 0; at < m_words.size();) {
    if (static_cast<std::int16_t>(m_words[at] & 0xFFFF) == code) {
      unpack(at, value);
      return true;
    }
    at = unpack(at, value);
  }
  return false;
}

}  // namespace nrx
