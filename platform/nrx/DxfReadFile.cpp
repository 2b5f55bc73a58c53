// Reading a DXF file: its bytes read whole, turned into UTF-8 and split into groups, then read and reported.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/nrx/DxfBinary.h"
#include "platform/nrx/DxfLegacy.h"
#include "platform/nrx/DxfRead.h"
#include "platform/nrx/DxfReader.h"
#include "platform/nrx/DxfText.h"
#include "platform/nrx/LargePages.h"
#include "platform/nrx/NcEdOutput.h"

using namespace nrx::dxf;

namespace {

// The first line end at or after p, n when there is none: eight bytes at a time.
const char* lineEnd(const char* p, const char* n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (; n - p >= 8; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t x = w ^ (kOnes * '\n');
    if (const std::uint64_t found = (x - kOnes) & ~x & kHighs) return p + (__builtin_ctzll(found) >> 3);
  }
  while (p < n && *p != '\n') ++p;
  return p;
}

// Whether a value is ASCII without a NUL byte, eight bytes at a time: most are, and need neither cutting nor
// mending.
bool plainAscii(std::string_view v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const char* p = v.data();
  std::size_t k = 0;
  for (; k + 8 <= v.size(); k += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + k, 8);
    if ((((w - kOnes) & ~w) | w) & kHighs) return false;
  }
  for (; k < v.size(); ++k)
    if (p[k] == 0 || static_cast<unsigned char>(p[k]) >= 0x80) return false;
  return true;
}

// What splitting a file finds out on the way.
struct SplitFacts {
  // Every value is plainly of its group's kind (else the reader looks at each closely).
  bool plain = true;
  // The handle above every one the groups refer to (0 when none refers).
  std::uint64_t aboveReferences = 0;
  // In: whether the text must be UTF-8 as it stands (else it was converted into UTF-8 from its code page), and
  // whether a damaged file is mended rather than refused.
  bool utf8 = false, recover = false;
  // Out: values whose invalid UTF-8 was replaced (and the first one's line), lines of trash a recovery skipped.
  std::size_t invalidUtf8 = 0, invalidUtf8Line = 0, trash = 0;
};

// The text with every byte that does not begin or continue a valid UTF-8 sequence replaced by U+FFFD; empty
// when it is valid as it stands.
std::string replacedInvalidUtf8(std::string_view v) {
  std::size_t k = 0;
  while (k < v.size() && static_cast<unsigned char>(v[k]) < 0x80) ++k;
  if (k == v.size()) return {};
  std::string out;
  bool replaced = false;
  out.append(v.substr(0, k));
  while (k < v.size()) {
    const auto c = static_cast<unsigned char>(v[k]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n > 0 && k + n <= v.size();
    for (std::size_t m = 1; ok && m < n; ++m) ok = (static_cast<unsigned char>(v[k + m]) & 0xC0) == 0x80;
    if (ok && n > 1) {
      // Overlong forms, surrogates and code points beyond the last are no valid UTF-8 either.
      const auto c1 = static_cast<unsigned char>(v[k + 1]);
      ok = !(c == 0xC0 || c == 0xC1 || (c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) ||
             (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90) || c > 0xF4);
    }
    if (ok) {
      out.append(v.substr(k, n));
      k += n;
    } else {
      out += "\xEF\xBF\xBD";
      replaced = true;
      ++k;
    }
  }
  return replaced ? out : std::string();
}

// Splits a file into groups as its text comes, a piece at a time or whole; fails with the line when a code line is
// not a number or a value is missing. Escaped texts are decoded as they are met. Each value is copied into the list
// as it is split, so a piece is not needed once it is fed.
class GroupSplitter {
 public:
  GroupSplitter(NcDxfGroupList& out, std::wstring& error, SplitFacts& facts) : m_out(out), m_error(error), m_facts(facts) {}
  // Splits the groups of [p, n) whose two lines are ended there (with last, every group: n is the end of the text).
  // Gives back where the groups not yet split begin, null on failure.
  const char* feed(const char* p, const char* n, bool last);

 private:
  NcDxfGroupList& m_out;
  std::wstring& m_error;
  SplitFacts& m_facts;
  std::size_t m_line = 0;
  // Whether the end of file is read and what follows is counted as trash, or the split is over.
  bool m_afterEof = false, m_over = false;
};

const char* GroupSplitter::feed(const char* p, const char* const n, bool last) {
  if (m_over) return n;
  std::size_t& line = m_line;
  bool& plain = m_facts.plain;
  SplitFacts& facts = m_facts;
  // The next line without its end (\n or \r\n); false at the end of the text.
  auto nextLine = [&](const char*& b, const char*& e) {
    if (p >= n) return false;
    b = p;
    const char* nl = lineEnd(p, n);
    e = nl;
    p = nl < n ? nl + 1 : n;
    if (e > b && e[-1] == '\r') --e;
    ++line;
    return true;
  };
  // What follows the end of file is no part of the drawing: a recovery counts its lines as trash.
  auto skipRest = [&] {
    for (const char *b, *e; p < n && (last || lineEnd(p, n) < n) && nextLine(b, e);)
      if (e > b) ++facts.trash;
    if (last) m_over = true;
    return p;
  };
  if (m_afterEof) return skipRest();
  // A group starts only where its two lines end within the piece: at or before the line end before the last.
  const char* secondLast = n;
  if (!last) {
    const char* lastEnd = static_cast<const char*>(memrchr(p, '\n', static_cast<std::size_t>(n - p)));
    const char* before = lastEnd ? static_cast<const char*>(memrchr(p, '\n', static_cast<std::size_t>(lastEnd - p))) : nullptr;
    if (!before) return p;
    secondLast = before;
  }
  const char *cb = nullptr, *ce = nullptr, *vb = nullptr, *ve = nullptr;
  while (p < n && p <= secondLast) {
    int code = 0;
    // The common code line: right-aligned digits and the line end.
    const char* q = p;
    while (q < n && *q == ' ') ++q;
    const bool minus = q < n && *q == '-';
    const char* digits = q += minus;
    while (q < n && q - digits < 6 && static_cast<unsigned>(*q - '0') < 10) code = code * 10 + (*q++ - '0');
    if (q > digits && q < n && (*q == '\n' || (*q == '\r' && q + 1 < n && q[1] == '\n'))) {
      if (minus) code = -code;
      p = q + (*q == '\r' ? 2 : 1);
      ++line;
    } else {
      nextLine(cb, ce);
      while (cb < ce && (*cb == ' ' || *cb == '\t')) ++cb;
      while (ce > cb && (ce[-1] == ' ' || ce[-1] == '\t')) --ce;
      if (cb == ce && p >= n) break;
      auto r = cb == ce ? std::from_chars_result{cb, std::errc::invalid_argument} : std::from_chars(cb, ce, code);
      if (r.ec != std::errc() || r.ptr != ce) {
        // A recovery skips a line that is no code, taking the next for one.
        if (facts.recover) {
          ++facts.trash;
          continue;
        }
        m_error = L"Строка " + std::to_wstring(line) + L": ожидался код группы";
        return nullptr;
      }
    }
    if (!nextLine(vb, ve)) {
      if (facts.recover) {
        ++facts.trash;
        break;
      }
      m_error = L"Строка " + std::to_wstring(line) + L": файл кончается внутри группы, он обрезан";
      return nullptr;
    }
    std::string_view value(vb, static_cast<std::size_t>(ve - vb));
    const bool ascii = plainAscii(value);
    // A text ends at a NUL byte, as every reader that takes it for a C string sees it: what follows could
    // not come back the same through the objects that hold it.
    if (const void* z = ascii ? nullptr : std::memchr(value.data(), 0, value.size()))
      value = value.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - value.data()));
    // Carriage returns that end a value (a line ending in more than one, or one before such a NUL) belong to its
    // line's end: a value saved with one would lose it at the next read, which takes it for that line's end.
    while (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    std::string decoded;
    if (facts.utf8 && !ascii) {
      // Text that is no UTF-8 would be written back as such: it is replaced here, once.
      decoded = replacedInvalidUtf8(value);
      if (!decoded.empty()) {
        if (!facts.invalidUtf8++) facts.invalidUtf8Line = line;
        value = decoded;
      }
    }
    bool escaped = false;
    if (!NcDbDxfFiler::plainValue(code, value, escaped)) plain = false;
    // \U+ and \M+ escapes stand for characters a code page lacks; a UTF-8 file holds its text as it is.
    else if (escaped && !facts.utf8 && nrx::hasDxfEscapes(value)) value = decoded = nrx::decodeDxfEscapes(value);
    if (isHandleReference(code)) facts.aboveReferences = std::max(facts.aboveReferences, parseHex(value) + 1);
    if (!m_out.push(code, value)) {
      if (facts.recover && m_out.size() < (std::size_t(1) << 31)) {
        facts.trash += 2;
        continue;
      }
      m_error = L"Строка " + std::to_wstring(line - 1) + L": код группы вне допустимого диапазона или файл слишком велик для чтения";
      return nullptr;
    }
    if (facts.recover && code == 0 && value == "EOF") {
      m_afterEof = true;
      return skipRest();
    }
  }
  if (last) m_over = true;
  return last ? n : p;
}

// Splits a whole text into groups.
bool splitGroups(std::string_view text, NcDxfGroupList& out, std::wstring& error, SplitFacts& facts) {
  const char* p = text.data();
  const char* const n = p + text.size();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") p += 3;
  // About one group for every two lines: the list is sized once.
  out.reserve(static_cast<std::size_t>(std::count(p, n, '\n')) / 2 + 1, text.size());
  return GroupSplitter(out, error, facts).feed(p, n, true) != nullptr;
}

// A file read a piece at a time into a block that is used again.
class FilePieces {
 public:
  explicit FilePieces(int fd) : m_fd(fd), m_block(kPiece) {}
  // The next piece after the unsplit text [from, end) of the last, which comes first in it; false when the
  // file cannot be read. at and end give the piece, atEnd whether the file ends with it.
  bool next(const char*& at, const char*& end, bool& atEnd) {
    std::size_t kept = at ? static_cast<std::size_t>(end - at) : 0;
    if (kept) std::memmove(m_block.data(), at, kept);
    // A line longer than the block takes a larger one.
    if (kept == m_block.size()) m_block.resize(m_block.size() * 2);
    std::size_t got = kept;
    atEnd = false;
    while (got < m_block.size()) {
      ssize_t n = ::read(m_fd, m_block.data() + got, m_block.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) {
        atEnd = true;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    at = m_block.data();
    end = at + got;
    return true;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t(1) << 20;
  int m_fd;
  std::vector<char> m_block;
};

// The line ends of the file from its current place on, read a piece at a time; false when it cannot be read.
bool countLineEnds(int fd, std::size_t& count) {
  std::vector<char> block(std::size_t(1) << 20);
  count = 0;
  for (;;) {
    ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    count += static_cast<std::size_t>(std::count(block.data(), block.data() + n, '\n'));
  }
}

// Whether what the header says of the text's encoding is all within its first piece: the end of the header section
// and three lines after it are there, so every header variable read from it is the one the whole text gives.
bool headerWithin(std::string_view piece) {
  std::size_t at = piece.find("ENDSEC");
  for (int k = 0; k < 3 && at != std::string_view::npos; ++k) at = piece.find('\n', at + 1);
  return at != std::string_view::npos;
}

// A regular UTF-8 text file split a piece at a time, never held whole: 1 when split, 0 when it fails (the error
// set), -1 when it is not such a file or cannot be read so (the caller then reads it whole, the groups split so far
// dropped). The code page of its
// header is set.
int splitFile(const std::filesystem::path& path, NcDxfGroupList& out, std::wstring& error, SplitFacts& facts,
              std::string& codePage) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return -1;
  FilePieces pieces(fd);
  const char *at = nullptr, *end = nullptr;
  bool atEnd = false;
  if (!pieces.next(at, end, atEnd)) return -1;
  const std::string_view first(at, static_cast<std::size_t>(end - at));
  if (nrx::isBinaryDxf(first) || !headerWithin(first) || !nrx::dxfFileIsUtf8(first, codePage)) return -1;
  facts.utf8 = true;
  std::size_t skip = first.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::size_t lineEnds = static_cast<std::size_t>(std::count(at + skip, end, '\n')), more = 0;
  if (!atEnd) {
    if (!countLineEnds(fd, more) || ::lseek(fd, static_cast<off_t>(end - at), SEEK_SET) < 0) return -1;
  }
  // About one group for every two lines: the list is sized once.
  out.reserve((lineEnds + more) / 2 + 1, static_cast<std::size_t>(st.st_size));
  GroupSplitter split(out, error, facts);
  at += skip;
  for (;;) {
    at = split.feed(at, end, atEnd);
    if (!at) return 0;
    if (atEnd) return 1;
    // A file that stops reading part way is read whole, as any other.
    if (!pieces.next(at, end, atEnd)) return -1;
  }
}

// Memory of its own for a large block read or built once: large pages where the system gives them, so
// filling it takes few page faults.
class LargeBlock {
 public:
  LargeBlock() = default;
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;
  ~LargeBlock() { release(); }
  char* allocate(std::size_t size) {
    m_data = static_cast<char*>(nrx::MapLarge(size));
    m_size = m_data ? size : 0;
    return m_data;
  }
  void release() {
    nrx::UnmapLarge(m_data, m_size);
    m_data = nullptr;
  }

 private:
  char* m_data = nullptr;
  std::size_t m_size = 0;
};

// Whether a header's code page is a name (printable ASCII): other text there (bytes of no UTF-8, a NUL, a control
// character) names none, and a save that wrote it back would be mended or cut at the next read.
bool namesCodePage(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A regular file of the size fstat gives, read into a block in one piece; false when it is not such a
// file or it does not read as that size (the caller then reads it as a stream).
bool readRegular(const std::filesystem::path& path, LargeBlock& block, std::string_view& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  const std::size_t size = ok ? static_cast<std::size_t>(st.st_size) : 0;
  char* data = ok ? block.allocate(size + 1) : nullptr;
  std::size_t got = 0;
  while (data && got <= size) {
    ssize_t n = ::read(fd, data + got, size + 1 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // One byte more than fstat said would mean the file grew while it was read.
  if (!data || got != size) {
    block.release();
    return false;
  }
  text = std::string_view(data, size);
  return true;
}

// The whole file in one piece.
bool readWhole(const std::filesystem::path& path, std::string& text) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat st {};
  std::size_t size = ::fstat(::fileno(f), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  text.resize(size);
  std::size_t got = size ? std::fread(text.data(), 1, size, f) : 0;
  text.resize(got);
  // What a file that grows while it is read (or one fstat gives no size) holds beyond.
  char buf[1 << 16];
  while (!std::ferror(f) && (got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

Nc::ErrorStatus NcDbDatabase::readDxfFile(const wchar_t* fileName) {
  bool mended = false;
  return NcDbDxfReader::readFile(this, fileName, false, mended);
}

Nc::ErrorStatus ncdbReadDxfFile(NcDbDatabase* db, const wchar_t* fileName, bool recover, bool& mended) {
  mended = false;
  return db ? NcDbDxfReader::readFile(db, fileName, recover, mended) : Nc::eNullObjectPointer;
}

Nc::ErrorStatus NcDbDxfReader::readFile(NcDbDatabase* db, const wchar_t* fileName, bool recover, bool& mendedAtRead) {
  std::wstring& m_fileError = db->m_fileError;
  m_fileError.clear();
  mendedAtRead = false;
  if (!fileName || !*fileName) return Nc::eInvalidInput;
  std::wstring name = fileName;
  std::filesystem::path path = toPath(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && path.extension().string().size() == 4) {
    std::string ext = path.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".dwg") {
      // Drawings are DXF files: a ".dwg" name is read from the ".dxf" beside it.
      std::filesystem::path dxf = path;
      dxf.replace_extension(".dxf");
      if (std::filesystem::exists(dxf, ec)) {
        path = dxf;
        name = nrx::fromUtf8(dxf.string());
      }
    }
  }
  std::vector<std::wstring> mended;
  std::string codePage;
  NcDxfGroupList groups;
  SplitFacts facts;
  facts.recover = recover;
  // A UTF-8 text file is split as it is read, a piece at a time; any other is read whole first.
  const int split = splitFile(path, groups, m_fileError, facts, codePage);
  if (split == 0) {
    m_fileError = name + L": " + m_fileError;
    return Nc::eDwgNeedsRecovery;
  }
  if (split < 0) {
    groups = NcDxfGroupList();
    facts = SplitFacts();
    facts.recover = recover;
    m_fileError.clear();
    LargeBlock block;
    std::string_view view;
    std::string text;
    if (!readRegular(path, block, view)) {
      if (!readWhole(path, text)) {
        m_fileError = L"нельзя открыть файл " + name;
        return std::filesystem::exists(path, ec) ? Nc::eFileAccessErr : Nc::eFileNotFound;
      }
      view = text;
    }
    if (nrx::isBinaryDxf(view)) {
      // A binary file is read as the ASCII text of its groups.
      std::string ascii;
      std::wstring why;
      if (!nrx::binaryDxfToText(view, ascii, why)) {
        if (!recover) {
          m_fileError = name + L": " + why;
          return Nc::eDwgNeedsRecovery;
        }
        mended.push_back(why + L": прочитано то, что было до обрыва");
      }
      text = std::move(ascii);
      block.release();
      view = text;
    }
    const bool utf8 = nrx::dxfFileIsUtf8(view, codePage);
    if (!utf8) {
      text = nrx::dxfFileToUtf8(text.empty() ? std::string(view) : std::move(text), codePage);
      block.release();
      view = text;
    }
    facts.utf8 = utf8;
    if (!splitGroups(view, groups, m_fileError, facts)) {
      m_fileError = name + L": " + m_fileError;
      return Nc::eDwgNeedsRecovery;
    }
    block.release();
    std::string().swap(text);
  }
  groups.shrink();
  bool legacy = nrx::isLegacyDxf(groups);
  if (legacy) nrx::addSubclassMarkers(groups);
  NcDbDatabase fresh(false);
  if (namesCodePage(codePage)) fresh.m_dwgCodePage = codePage;
  NcDbDxfReader reader(&fresh, std::move(groups), legacy, !facts.plain, facts.aboveReferences, recover);
  std::wstring error;
  Nc::ErrorStatus es = reader.read(error);
  if (es == Nc::eOk && recover && reader.objectsRead() == 0) {
    es = Nc::eDwgNeedsRecovery;
    error = L"в файле нет ни одного читаемого примитива";
  }
  if (es != Nc::eOk) {
    m_fileError = name + L": " + error;
    return es;
  }
  db->swapContent(fresh);
  db->m_fileName = name;
  // What was mended, kind by kind with its count.
  static const wchar_t* const kMendTexts[] = {
      L"объектам без дескриптора даны дескрипторы", L"переназначены повторяющиеся дескрипторы",
      L"созданы недостающие записи блоков",        L"созданы недостающие листы",
      L"очищены недопустимые ссылки",              L"заменены недопустимые значения",
      L"пропущен мусор (строк или групп)",          L"закрыты оборванные разделы и списки",
      L"назначены владельцы объектам без владельца", L"листы внесены в словарь листов",
      L"листам возвращены их пространства",         L"перенесены объекты, стоявшие не в своём разделе",
      L"созданы недостающие словари",
  };
  static_assert(std::size(kMendTexts) == NcDbDxfReader::kMendKinds);
  for (std::size_t k = 0; k < NcDbDxfReader::kMendKinds; ++k)
    if (std::size_t n = reader.mends()[k] + (k == NcDbDxfReader::kTrashSkipped ? facts.trash : 0))
      mended.push_back(std::wstring(kMendTexts[k]) + L": " + std::to_wstring(n));
  if (facts.invalidUtf8)
    mended.push_back(L"Строка " + std::to_wstring(facts.invalidUtf8Line) +
                     L": недопустимые последовательности UTF-8 заменены знаком U+FFFD (значений: " +
                     std::to_wstring(facts.invalidUtf8) + L")");
  for (const std::wstring& w : reader.warnings()) ncutPrintf(L"\n%s", w.c_str());
  if (!mended.empty()) {
    mendedAtRead = true;
    ncutPrintf(L"\nЧертёж %s %s:", name.c_str(), recover ? L"восстановлен, исправлено" : L"прочитан, исправлено");
    for (const std::wstring& m : mended) ncutPrintf(L"\n  %s", m.c_str());
  }
  return Nc::eOk;
}
