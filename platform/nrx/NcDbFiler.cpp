/*
 * Serializes drawing objects in two forms: a flat byte buffer whose fields are read back in the
 * order they were written, and a sequence of DXF groups, each a code with a text value. Both
 * filers hold a status that their reads hand back once it is set. In the DXF filer the code alone
 * picks the value type, through kindOf, so readItem, writeItem, skipItem and plainValue agree on
 * it. DXF reading moves a position through a window of a group list; DXF writing ends in a text
 * output or a group list, and can first be compared with groups that are expected.
 */
#include "platform/nrx/NcDbFiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/nrx/DxfOutText.h"
#include "platform/nrx/NrxInternal.h"

// ---- DWG filer ----

Nc::ErrorStatus NcDbDwgFiler::writeRaw(const void* p, std::size_t n) {
  // A failure set earlier comes back unchanged and nothing is appended, so a caller may make
  // several writes in a row and look only at the last result.
  if (m_status != Nc::eOk) return m_status;
  const auto* b = static_cast<const std::uint8_t*>(p);
  m_buf.insert(m_buf.end(), b, b + n);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDwgFiler::readRaw(void* p, std::size_t n) {
  if (m_status != Nc::eOk) return m_status;
  // A read that would pass the end takes nothing: with 10 bytes held and the position at 8, asking
  // for 4 gives 12 > 10, the position stays at 8 and eEndOfFile is kept for the calls that follow.
  if (m_pos + n > m_buf.size()) {
    m_status = Nc::eEndOfFile;
    return m_status;
  }
  std::memcpy(p, m_buf.data() + m_pos, n);
  m_pos += n;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDwgFiler::writePoint2d(const NcGePoint2d& p) {
  writeDouble(p.x);
  return writeDouble(p.y);
}
Nc::ErrorStatus NcDbDwgFiler::writePoint3d(const NcGePoint3d& p) {
  writeDouble(p.x);
  writeDouble(p.y);
  return writeDouble(p.z);
}
Nc::ErrorStatus NcDbDwgFiler::writeVector3d(const NcGeVector3d& v) {
  writeDouble(v.x);
  writeDouble(v.y);
  return writeDouble(v.z);
}
Nc::ErrorStatus NcDbDwgFiler::writeScale3d(const NcGeScale3d& s) {
  writeDouble(s.sx);
  writeDouble(s.sy);
  return writeDouble(s.sz);
}
Nc::ErrorStatus NcDbDwgFiler::readPoint2d(NcGePoint2d* p) {
  readDouble(&p->x);
  return readDouble(&p->y);
}
Nc::ErrorStatus NcDbDwgFiler::readPoint3d(NcGePoint3d* p) {
  readDouble(&p->x);
  readDouble(&p->y);
  return readDouble(&p->z);
}
Nc::ErrorStatus NcDbDwgFiler::readVector3d(NcGeVector3d* v) {
  readDouble(&v->x);
  readDouble(&v->y);
  return readDouble(&v->z);
}
Nc::ErrorStatus NcDbDwgFiler::readScale3d(NcGeScale3d* s) {
  readDouble(&s->sx);
  readDouble(&s->sy);
  return readDouble(&s->sz);
}

Nc::ErrorStatus NcDbDwgFiler::writeString(const wchar_t* s) {
  // Stored as a 32-bit count of UTF-8 bytes, not of characters, then the bytes without a
  // terminator. A null pointer is written like an empty string.
  std::string u = nrx::toUtf8(s ? s : L"");
  writeUInt32(static_cast<std::uint32_t>(u.size()));
  return writeRaw(u.data(), u.size());
}

Nc::ErrorStatus NcDbDwgFiler::readString(std::wstring& s) {
  std::uint32_t n = 0;
  if (readUInt32(&n) != Nc::eOk) return m_status;
  // The length comes from the data, so it is held against the bytes that remain before any text is
  // built from it.
  if (n > m_buf.size() - m_pos) return m_status = Nc::eEndOfFile;
  s = nrx::fromUtf8(std::string_view(reinterpret_cast<const char*>(m_buf.data() + m_pos), n));
  m_pos += n;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDwgFiler::readString(wchar_t** s) {
  *s = nullptr;
  // The caller gets a malloc'ed copy and has to release it with free. On a failed read the pointer
  // stays null.
  std::wstring w;
  if (readString(w) != Nc::eOk) return m_status;
  *s = static_cast<wchar_t*>(std::malloc((w.size() + 1) * sizeof(wchar_t)));
  std::wmemcpy(*s, w.c_str(), w.size() + 1);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDwgFiler::writeBinaryChunk(const ads_binary& b) {
  // A negative length is written as 0, so the length word and the bytes that follow it stay in
  // step for readBinaryChunk.
  return writeBytes(b.buf, b.clen > 0 ? static_cast<std::uint32_t>(b.clen) : 0);
}

Nc::ErrorStatus NcDbDwgFiler::writeBytes(const void* p, std::uint32_t n) {
  writeUInt32(n);
  return writeRaw(p, n);
}

Nc::ErrorStatus NcDbDwgFiler::readBinaryChunk(ads_binary* b) {
  b->clen = 0;
  b->buf = nullptr;
  std::uint32_t n = 0;
  if (readUInt32(&n) != Nc::eOk) return m_status;
  // clen is a short, so a length over 32767 could not be held in it and is refused in the same way
  // as one that runs past the buffer.
  if (n > m_buf.size() - m_pos || n > 32767) return m_status = Nc::eEndOfFile;
  b->clen = static_cast<short>(n);
  // An empty chunk leaves buf null. Otherwise buf is malloc'ed and passes to the caller.
  if (n) {
    b->buf = static_cast<char*>(std::malloc(n));
    readRaw(b->buf, n);
  }
  return m_status;
}

Nc::ErrorStatus NcDbDwgFiler::readNcDbHandle(NcDbHandle* h) {
  std::uint64_t v = 0;
  readUInt64(&v);
  *h = NcDbHandle(v);
  return m_status;
}

// What is stored depends on the filer type. A file filer stores the handle, with 0 for an invalid
// or erased id; the other types store the address of the stub, which has meaning only inside the
// running process. readId has to run under the same kind of filer to undo it.
Nc::ErrorStatus NcDbDwgFiler::writeId(const NcDbObjectId& id) {
  // Noted before the erased check below, so an erased id is listed here even though a file filer
  // stores 0 for it.
  if (m_written && !id.isNull()) m_written->push_back(id);
  if (m_type == NcDb::kFileFiler) return writeUInt64(id.isValid() && !id.isErased() ? id.handle().value() : 0);
  return writeUInt64(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.stub())));
}

Nc::ErrorStatus NcDbDwgFiler::readId(NcDbObjectId* id) {
  std::uint64_t v = 0;
  if (readUInt64(&v) != Nc::eOk) return m_status;
  // Handles are resolved through the filer's database. Without one, or for handle 0, the result is
  // a null id, which is not an error.
  if (m_type == NcDb::kFileFiler) {
    *id = v && m_db ? NcDbObjectId(m_db->stubForHandle(v, true)) : NcDbObjectId();
    return Nc::eOk;
  }
  *id = NcDbObjectId(reinterpret_cast<NcDbStub*>(static_cast<std::uintptr_t>(v)));
  // The map has to be applied before the database check that follows: an id translated into the
  // target database passes that check, while one left pointing at the source is cleared when the
  // filer is a wblock clone.
  if (m_idMap) {
    auto it = m_idMap->find(*id);
    if (it != m_idMap->end()) *id = it->second;
  }
  // A clone into another database keeps no reference into the database it came from.
  if (m_type == NcDb::kWblockCloneFiler && id->database() != m_db) *id = NcDbObjectId();
  return Nc::eOk;
}

// Layout: a 32-bit item count, then for each item its 16-bit type code and its value. The value
// type is not stored; readResBufChain derives it again from the code with rbKind, so the two
// switches must handle each kind with the same fields in the same order.
Nc::ErrorStatus NcDbDwgFiler::writeResBufChain(const resbuf* rb) {
  std::uint32_t n = 0;
  for (const resbuf* p = rb; p; p = p->rbnext) ++n;
  writeUInt32(n);
  for (; rb; rb = rb->rbnext) {
    writeInt16(rb->restype);
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String:
        writeString(rb->resval.rstring);
        break;
      case nrx::RbKind::Point:
        for (double d : rb->resval.rpoint) writeDouble(d);
        break;
      case nrx::RbKind::Real:
        writeDouble(rb->resval.rreal);
        break;
      case nrx::RbKind::Int16:
        writeInt16(rb->resval.rint);
        break;
      case nrx::RbKind::Int32:
        writeInt32(rb->resval.rlong);
        break;
      case nrx::RbKind::Int64:
        writeInt64(rb->resval.mnInt64);
        break;
      // Entity names go through writeId, so they are recorded in m_written and later translated by
      // readId like other references.
      case nrx::RbKind::EName: {
        NcDbObjectId id;
        ncdbGetObjectId(id, rb->resval.rlname);
        writeId(id);
        break;
      }
      case nrx::RbKind::Binary:
        writeBinaryChunk(rb->resval.rbinary);
        break;
      case nrx::RbKind::None:
        break;
    }
  }
  return m_status;
}

// Builds the chain in stored order and hands it over only when the whole of it was read. On
// failure the part built so far is released and the caller's pointer stays null.
Nc::ErrorStatus NcDbDwgFiler::readResBufChain(resbuf** out) {
  *out = nullptr;
  std::uint32_t n = 0;
  if (readUInt32(&n) != Nc::eOk) return m_status;
  resbuf* head = nullptr;
  // Points at the link to fill next: first head, then the rbnext of the newest item. This appends
  // without walking the chain or treating the first item apart.
  resbuf** tail = &head;
  for (std::uint32_t i = 0; i < n && m_status == Nc::eOk; ++i) {
    std::int16_t code = 0;
    if (readInt16(&code) != Nc::eOk) break;
    resbuf* rb = ncutNewRb(code);
    *tail = rb;
    tail = &rb->rbnext;
    switch (nrx::rbKind(code)) {
      case nrx::RbKind::String: {
        std::wstring s;
        readString(s);
        nrx::setRbString(rb, s.c_str());
        break;
      }
      case nrx::RbKind::Point:
        for (double& d : rb->resval.rpoint) readDouble(&d);
        break;
      case nrx::RbKind::Real:
        readDouble(&rb->resval.rreal);
        break;
      case nrx::RbKind::Int16:
        readInt16(&rb->resval.rint);
        break;
      case nrx::RbKind::Int32:
        readInt32(&rb->resval.rlong);
        break;
      case nrx::RbKind::Int64:
        readInt64(&rb->resval.mnInt64);
        break;
      case nrx::RbKind::EName: {
        NcDbObjectId id;
        readId(&id);
        if (id.isNull()) {
          rb->resval.rlname[0] = rb->resval.rlname[1] = 0;
        } else {
          ads_name nm;
          ncdbGetAdsName(nm, id);
          rb->resval.rlname[0] = nm[0];
          rb->resval.rlname[1] = nm[1];
        }
        break;
      }
      case nrx::RbKind::Binary:
        readBinaryChunk(&rb->resval.rbinary);
        break;
      case nrx::RbKind::None:
        break;
    }
  }
  if (m_status != Nc::eOk) {
    ncutRelRb(head);
    return m_status;
  }
  *out = head;
  return Nc::eOk;
}

// ---- DXF filer ----

namespace {
// Group kinds by code, copied once from the resbuf table for the codes files use, so that the filer's
// look-up per group is inline.
struct KindCache {
  static constexpr int kFirst = -5, kEnd = 1072;
  nrx::RbKind kinds[kEnd - kFirst];
  KindCache() {
    for (int t = kFirst; t < kEnd; ++t) kinds[t - kFirst] = nrx::rbKind(t);
  }
};

[[gnu::always_inline]] inline nrx::RbKind kindOf(int code) {
  static const KindCache cache;
  return code >= KindCache::kFirst && code < KindCache::kEnd ? cache.kinds[code - KindCache::kFirst] : nrx::rbKind(code);
}

}  // namespace

NcDbDxfFiler::NcDbDxfFiler(NcDbDatabase* db) : m_db(db) { m_out.reserve(32); }

NcDbDxfFiler::NcDbDxfFiler(NcDbDatabase* db, nrx::DxfOutText* text) : m_db(db), m_text(text) {}

// A code line of a code beyond the table: right-aligned in three columns, then the line end.
char* nrx::dxfout::putCodeOutsideTable(char* p, int code) {
  // Code 7 gives two blanks and "7", -5 gives one blank and "-5", and 1072 goes out at its full
  // width of four. The caller must provide the room; the returned pointer is just past the line
  // end.
  char buf[16];
  char* e = std::to_chars(buf, buf + sizeof buf, code).ptr;
  for (auto n = e - buf; n < 3; ++n) *p++ = ' ';
  std::memcpy(p, buf, static_cast<std::size_t>(e - buf));
  p += e - buf;
  *p++ = '\n';
  return p;
}

// True, and nothing to keep, while the groups written agree with those expected.
bool NcDbDxfFiler::expected(int code, std::string_view value) {
  if (m_expectedAt < m_expectedEnd && m_expected->code(m_expectedAt) == code && m_expected->value(m_expectedAt) == value) {
    ++m_expectedAt;
    return true;
  }
  stopExpecting();
  return false;
}

// Both forms of put are where a finished group is compared, sent to the text output or kept in the
// list. This one takes over the string, so a long value is not copied into the list.
void NcDbDxfFiler::put(int code, std::string&& value) {
  if (m_expected && expected(code, value)) return;
  if (m_text) nrx::appendGroup(*m_text, code, value);
  else m_out.push_back({code, std::move(value)});
}

void NcDbDxfFiler::put(int code, std::string_view value) {
  if (m_expected && expected(code, value)) return;
  if (m_text) nrx::appendGroup(*m_text, code, value);
  else m_out.push_back({code, std::string(value)});
}

// Starts comparing what is written with groups [begin, end) of the list, the end cut to the list's
// size. The list is only pointed at and must stay alive until the comparison ends. A null list
// turns comparing off.
void NcDbDxfFiler::expect(const NcDxfGroupList* groups, std::size_t begin, std::size_t end) {
  m_expected = groups;
  m_expectedBegin = m_expectedAt = begin;
  m_expectedEnd = groups ? std::min(end, groups->size()) : begin;
}

// What agreed so far is what was written: it is kept after all.
void NcDbDxfFiler::stopExpecting() {
  if (!m_expected) return;
  for (std::size_t k = m_expectedBegin; k < m_expectedAt; ++k) {
    if (m_text) nrx::appendGroup(*m_text, m_expected->code(k), m_expected->value(k));
    else m_out.push_back(m_expected->copy(k));
  }
  m_expected = nullptr;
}

// True only when the whole range was matched; then none of it has been output, and the caller
// still has the original groups to use. If writing stopped early, say after 3 of 5 groups, those 3
// are output now and the result is false.
bool NcDbDxfFiler::wroteExpected() {
  if (!m_expected) return false;
  if (m_expectedAt == m_expectedEnd) return true;
  stopExpecting();
  return false;
}

// Copies the groups into the filer's own list, so the vector need not outlive the constructor.
// With a null vector m_in is left unset and readItem reports the end of the file.
NcDbDxfFiler::NcDbDxfFiler(NcDbDatabase* db, const std::vector<NcDxfGroup>* groups, std::size_t begin, std::size_t end)
    : m_db(db), m_pos(begin), m_end(end) {
  if (!groups) return;
  m_own.reserve(groups->size());
  for (const NcDxfGroup& g : *groups)
    if (!m_own.push(g.code, g.value)) break;
  m_in = &m_own;
  // Copying stops at the first group that push refuses, so the end is cut to what the list holds
  // rather than to the vector's size.
  m_end = std::min(end, m_own.size());
}

// Reads the list in place without copying it, so the list must outlive its use here.
NcDbDxfFiler::NcDbDxfFiler(NcDbDatabase* db, const NcDxfGroupList* groups, std::size_t begin, std::size_t end)
    : m_db(db), m_in(groups), m_pos(begin), m_end(groups ? std::min(end, groups->size()) : 0) {}

std::vector<NcDxfGroup> NcDbDxfFiler::rawGroups(std::size_t begin, std::size_t end) const {
  std::vector<NcDxfGroup> out;
  if (!m_in) return out;
  end = std::min(end, m_end);
  for (std::size_t k = begin; k < end; ++k) out.push_back(m_in->copy(k));
  return out;
}

NcDbDxfFiler::~NcDbDxfFiler() = default;

// Makes the filer ready for another range of the same list: a kept error is cleared, and the end
// is measured against the whole list, so the new window may reach past the old one. A comparison
// under way is dropped without its agreed groups being written out.
void NcDbDxfFiler::restart(std::size_t begin, std::size_t end) {
  m_status = Nc::eOk;
  m_message.clear();
  m_pos = begin;
  m_end = m_in ? std::min(end, m_in->size()) : 0;
  // The largest value marks that no item has been read yet, so pushBackItem refuses.
  m_lastStart = static_cast<std::size_t>(-1);
  m_expected = nullptr;
  m_out.clear();
}

// The status stays set until restart, and readItem returns it without moving on. A null message is
// kept as an empty one.
Nc::ErrorStatus NcDbDxfFiler::setError(Nc::ErrorStatus es, const wchar_t* message) {
  m_status = es;
  m_message = message ? message : L"";
  return es;
}

namespace {

// The whole text must be a number once blanks at the ends are cut: " +2.50 " gives 2.5, "2.5x" is
// refused. from_chars takes no leading blanks or plus sign, hence the trimming before it, and it
// does not depend on the locale.
bool parseDouble(std::string_view s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b < e && (*b == ' ' || *b == '\t')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

bool parseInt(std::string_view s, std::int64_t& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b < e && (*b == ' ' || *b == '\t')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc() && r.ptr == e) return true;
  // Some writers put integers with a fraction.
  double d;
  // "7.9" stops the integer parse at the point, is read as a double and cut to 7. The bound keeps
  // the cast within 64 bits, whose limit is near 9.22e18, and also rejects infinities and NaN, for
  // which the comparison is false.
  if (parseDouble(std::string_view(b, static_cast<std::size_t>(e - b)), d) && std::fabs(d) < 9e18) {
    v = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

// Control characters travel as ^J, ^M, ...; a caret itself as "^ ".
std::string encodeCaret(std::string s) {
  if (std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == '^'; })) return s;
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    // Adding 64 maps 0 to 31 onto '@' to '_': a line feed, 10, becomes "^J". This also keeps a
    // line break in the value from splitting the group's line. decodeCaret subtracts the same 64.
    if (u < 32) {
      out += '^';
      out += static_cast<char>(u + 64);
    } else if (c == '^') {
      out += "^ ";
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring decodeCaret(std::string_view s) {
  if (s.find('^') == std::string_view::npos) return nrx::fromUtf8(s);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A caret that ends the text, or is followed by something other than a blank or '@' to '_', is
    // kept as it stands.
    if (s[i] == '^' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == ' ') {
        out += '^';
        ++i;
        continue;
      }
      if (n >= 64 && n < 96) {
        out += static_cast<char>(n - 64);
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return nrx::fromUtf8(out);
}

// Whether the UTF-8 text names the same as the wide text (plain ASCII compared as it stands).
bool sameName(std::string_view utf8, const wchar_t* name) {
  std::size_t i = 0;
  for (; name[i]; ++i) {
    if (static_cast<unsigned>(name[i]) >= 0x80) return nrx::fromUtf8(utf8) == name;
    if (i >= utf8.size() || static_cast<unsigned char>(utf8[i]) != static_cast<unsigned>(name[i])) return false;
  }
  return i == utf8.size();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Takes one item, which for a point may span up to three groups, and remembers its start for
// pushBackItem. The value is zeroed first, so absent coordinates and unresolved handles read as 0.
// Strings and binary data point into buffers of the filer that a later item of the same kind
// overwrites: the caller must copy what it wants to keep and must not free them.
Nc::ErrorStatus NcDbDxfFiler::readItem(resbuf* rb) {
  if (m_status != Nc::eOk) return m_status;
  if (!m_in || m_pos >= m_end) return m_status = Nc::eEndOfFile;
  m_lastStart = m_pos;
  const std::size_t at = m_pos++;
  const int code = m_in->code(at);
  const std::string_view value = m_in->value(at);
  rb->rbnext = nullptr;
  rb->restype = static_cast<short>(code);
  std::memset(&rb->resval, 0, sizeof(rb->resval));
  // Names the group that failed, which for a point may be the second or third coordinate and not
  // the one the item began with. At most 40 bytes of the value are shown, control characters as
  // \x09 and the like.
  auto bad = [&](std::size_t wrong) {
    const std::string_view text = m_in->value(wrong);
    std::wstring shown;
    for (char c : text.substr(0, 40)) {
      wchar_t hex[8];
      std::swprintf(hex, 8, L"\\x%02X", static_cast<unsigned char>(c));
      shown += static_cast<unsigned char>(c) < 0x20 ? std::wstring(hex) : nrx::fromUtf8(std::string(1, c));
    }
    std::wstring msg = L"у группы " + std::to_wstring(m_in->code(wrong)) + L" недопустимое значение \"" + shown +
                       (text.size() > 40 ? L"…\"" : L"\"");
    return setError(Nc::eInvalidDxfCode, msg.c_str());
  };
  switch (kindOf(code)) {
    case nrx::RbKind::String:
      // Plain ASCII (handles, names, markers) widens into the filer's own buffer, reused item after item.
      if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '^'; })) {
        m_string.resize(value.size());
        std::copy(value.begin(), value.end(), m_string.begin());
      } else
        m_string = decodeCaret(value);
      rb->resval.rstring = m_string.data();
      break;
    case nrx::RbKind::Point: {
      if (!parseDouble(value, rb->resval.rpoint[0])) return bad(at);
      // The other coordinates are taken only if they follow directly under code + 10 and code +
      // 20: 10, 20, 30 make one point, while 10 followed by 40 gives a point with y and z of 0 and
      // leaves the 40 for the next call.
      for (int axis = 1; axis <= 2; ++axis) {
        if (m_pos < m_end && m_in->code(m_pos) == code + 10 * axis) {
          if (!parseDouble(m_in->value(m_pos), rb->resval.rpoint[axis])) return bad(m_pos);
          ++m_pos;
        }
      }
      break;
    }
    case nrx::RbKind::Real:
      if (!parseDouble(value, rb->resval.rreal)) return bad(at);
      break;
    case nrx::RbKind::Int16:
    case nrx::RbKind::Int32:
    case nrx::RbKind::Int64: {
      std::int64_t v;
      if (!parseInt(value, v)) return bad(at);
      if (kindOf(code) == nrx::RbKind::Int16) rb->resval.rint = static_cast<short>(v);
      else if (kindOf(code) == nrx::RbKind::Int32) rb->resval.rlong = static_cast<std::int32_t>(v);
      else rb->resval.mnInt64 = v;
      break;
    }
    case nrx::RbKind::EName: {
      std::uint64_t h = 0;
      for (char c : value) {
        if (c == ' ' || c == '\t') continue;
        int d = hexValue(c);
        if (d < 0) return bad(at);
        // Hex digits are gathered from the left: "1F" gives 1 * 16 + 15 = 31.
        h = h * 16 + static_cast<unsigned>(d);
      }
      if (h && m_db) {
        NcDbStub* s = m_db->stubForHandle(h, true);
        // An entity name is the pair of database serial and stub index; writeItem takes it apart
        // again in the same way.
        rb->resval.rlname[0] = m_db->serial();
        rb->resval.rlname[1] = s->index;
      }
      break;
    }
    case nrx::RbKind::Binary: {
      m_binary.clear();
      const std::string_view v = value;
      if (v.size() % 2) return bad(at);
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        int hi = hexValue(v[i]), lo = hexValue(v[i + 1]);
        if (hi < 0 || lo < 0) return bad(at);
        m_binary.push_back(static_cast<char>(hi * 16 + lo));
      }
      rb->resval.rbinary.clen = static_cast<short>(m_binary.size());
      rb->resval.rbinary.buf = m_binary.data();
      break;
    }
    case nrx::RbKind::None:
      break;
  }
  return Nc::eOk;
}

namespace {

// A character below '0' gives a negative difference, which turns into a huge unsigned value, so
// one comparison covers both ends.
bool isDigit(char c) { return static_cast<unsigned>(c - '0') < 10; }

// A number as writers commonly put it: an optional minus, digits, for reals a fraction and a short exponent.
// Short enough that no value of this form is out of a double's range.
bool plainNumber(std::string_view v, bool real) {
  const std::size_t n = v.size();
  if (n == 0 || n > 40) return false;
  std::size_t i = v[0] == '-' ? 1 : 0;
  const std::size_t first = i;
  while (i < n && isDigit(v[i])) ++i;
  if (i == first) return false;
  if (!real) return i == n && i - first <= 18;
  if (i < n && v[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < n && isDigit(v[i])) ++i;
    if (i == fraction) return false;
  }
  if (i < n && (v[i] == 'e' || v[i] == 'E')) {
    ++i;
    if (i < n && (v[i] == '+' || v[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < n && isDigit(v[i])) ++i;
    if (i == exponent || i - exponent > 2) return false;
  }
  return i == n;
}

}  // namespace

// Tells from the text alone whether a value has the common form for its code. False does not mean
// unreadable: " 5" fails here because of the blank, yet parseInt accepts it. escaped is set for
// strings that contain a backslash and is false for the other kinds.
bool NcDbDxfFiler::plainValue(int code, std::string_view v, bool& escaped) {
  escaped = false;
  switch (kindOf(code)) {
    case nrx::RbKind::String:
      escaped = std::memchr(v.data(), '\\', v.size()) != nullptr;
      return true;
    case nrx::RbKind::None:
      return true;
    case nrx::RbKind::Point:
    case nrx::RbKind::Real:
      return plainNumber(v, true);
    case nrx::RbKind::Int16:
    case nrx::RbKind::Int32:
    case nrx::RbKind::Int64:
      return plainNumber(v, false);
    case nrx::RbKind::EName:
      return std::all_of(v.begin(), v.end(), [](char c) { return hexValue(c) >= 0 || c == ' ' || c == '\t'; });
    case nrx::RbKind::Binary:
      return v.size() % 2 == 0 && std::all_of(v.begin(), v.end(), [](char c) { return hexValue(c) >= 0; });
  }
  return false;
}

Nc::ErrorStatus NcDbDxfFiler::skipItem() {
  if (m_status == Nc::eOk && m_in && m_pos < m_end) {
    // Strings and groups without a value are one group long and cannot fail, so they are passed
    // without decoding. Other kinds go through readItem, which takes all the groups of a point and
    // reports malformed values.
    nrx::RbKind kind = kindOf(m_in->code(m_pos));
    if (kind == nrx::RbKind::String || kind == nrx::RbKind::None) {
      m_lastStart = m_pos++;
      return Nc::eOk;
    }
  }
  resbuf rb{};
  return readItem(&rb);
}

Nc::ErrorStatus NcDbDxfFiler::pushBackItem() {
  // Only the latest item can be put back, and only once: afterwards the position equals
  // m_lastStart and a second call is refused. A point goes back with all its coordinates.
  if (m_lastStart >= m_pos) return Nc::eInvalidInput;
  m_pos = m_lastStart;
  return Nc::eOk;
}

// Consumes the marker only on a match; otherwise the position and status are untouched, so a
// caller can try several names in turn. A consumed marker can be put back with pushBackItem.
bool NcDbDxfFiler::atSubclassData(const wchar_t* className) {
  if (!m_in || m_pos >= m_end) return false;
  if (m_in->code(m_pos) != 100 || !sameName(m_in->value(m_pos), className)) return false;
  m_lastStart = m_pos++;
  return true;
}

bool NcDbDxfFiler::atControlString(const char* text) {
  if (!m_in || m_pos >= m_end) return false;
  if (m_in->code(m_pos) != 102 || m_in->value(m_pos) != text) return false;
  m_lastStart = m_pos++;
  return true;
}

// Given a direct text output, the number is formatted in place: the room asked for covers the code
// line, the value and its line end, and commit gets the end actually reached. Otherwise it is
// formatted on the stack and goes through put. format may write at most room characters and
// returns the end of what it wrote.
template <class Format>
Nc::ErrorStatus NcDbDxfFiler::putFormatted(int code, std::size_t room, Format format) {
  if (nrx::DxfOutText* text = directText()) {
    char* p = format(nrx::putCode(text->room(nrx::kCodeLineRoom + room + 1), code));
    *p++ = '\n';
    text->commit(p);
    return m_status;
  }
  char buf[std::max({nrx::kIntegerRoom, nrx::kRealRoom, nrx::kHandleRoom})];  // the room of any number
  put(code, std::string_view(buf, static_cast<std::size_t>(format(buf) - buf)));
  return m_status;
}

Nc::ErrorStatus NcDbDxfFiler::writeUtf8(int code, const std::string& s) {
  put(code, encodeCaret(s));
  return m_status;
}

Nc::ErrorStatus NcDbDxfFiler::writeString(int code, const wchar_t* s) {
  if (!s) s = L"";
  // putText is given the characters as 32-bit units, which the cast allows only where wchar_t is
  // that wide. The build stops on platforms where it is not.
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  const auto* chars = reinterpret_cast<const std::uint32_t*>(s);
  const std::size_t n = std::wcslen(s), room = n * nrx::kTextRoomPerChar;
  if (nrx::DxfOutText* text = directText()) {
    char* p = nrx::putText(nrx::putCode(text->room(nrx::kCodeLineRoom + room + 1), code), chars, n);
    *p++ = '\n';
    text->commit(p);
    return m_status;
  }
  // A short text is formatted on the stack.
  if (char buf[256]; room <= sizeof buf) {
    put(code, std::string_view(buf, static_cast<std::size_t>(nrx::putText(buf, chars, n) - buf)));
    return m_status;
  }
  // Sized for the longest possible result, then cut to what putText produced and moved on.
  std::string text(room, '\0');
  text.resize(static_cast<std::size_t>(nrx::putText(text.data(), chars, n) - text.data()));
  put(code, std::move(text));
  return m_status;
}

std::string NcDbDxfFiler::formatDouble(double v) {
  char buf[nrx::kRealRoom];
  return std::string(buf, nrx::putReal(buf, v));
}

Nc::ErrorStatus NcDbDxfFiler::writeDouble(int code, double v) {
  return putFormatted(code, nrx::kRealRoom, [v](char* p) { return nrx::putReal(p, v); });
}

Nc::ErrorStatus NcDbDxfFiler::writeInteger(int code, std::int64_t v) {
  return putFormatted(code, nrx::kIntegerRoom, [v](char* p) { return nrx::putInteger(p, v); });
}

// The coordinates go out under code, code + 10 and code + 20, such as 11, 21, 31, which is the
// sequence readItem joins back into one point.
Nc::ErrorStatus NcDbDxfFiler::writePoint3d(int code, const NcGePoint3d& p) {
  writeDouble(code, p.x);
  writeDouble(code + 10, p.y);
  return writeDouble(code + 20, p.z);
}

Nc::ErrorStatus NcDbDxfFiler::writePoint2d(int code, const NcGePoint2d& p) {
  writeDouble(code, p.x);
  return writeDouble(code + 10, p.y);
}

Nc::ErrorStatus NcDbDxfFiler::writeVector3d(int code, const NcGeVector3d& v) {
  return writePoint3d(code, NcGePoint3d(v.x, v.y, v.z));
}

std::string NcDbDxfFiler::formatHandle(std::uint64_t h) {
  char buf[nrx::kHandleRoom];
  return std::string(buf, nrx::putHandle(buf, h));
}

Nc::ErrorStatus NcDbDxfFiler::writeHandle(int code, const NcDbHandle& h) {
  return putFormatted(code, nrx::kHandleRoom, [v = h.value()](char* p) { return nrx::putHandle(p, v); });
}

Nc::ErrorStatus NcDbDxfFiler::writeObjectId(int code, const NcDbObjectId& id) {
  // A reference to an invalid or erased object is written with a default handle rather than left
  // out, so the group is still there.
  return writeHandle(code, id.isValid() && !id.isErased() ? id.handle() : NcDbHandle());
}

namespace {

// The two upper-case hex digits of each byte.
struct HexPairs {
  char pair[256][2];
};

constexpr HexPairs makeHexPairs() {
  HexPairs h{};
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int b = 0; b < 256; ++b) {
    // The high half of the byte comes first: 0xAF gives 10 and 15, thus "AF". The table is built
    // at compile time.
    h.pair[b][0] = kDigits[b >> 4];
    h.pair[b][1] = kDigits[b & 15];
  }
  return h;
}

constexpr HexPairs kHexPairs = makeHexPairs();

}  // namespace

// Splits the data into groups of the same code, each of at most 127 bytes or 254 hex digits: 300
// bytes become lines of 127, 127 and 46 bytes. Size 0 still gives one group with an empty value.
Nc::ErrorStatus NcDbDxfFiler::writeBinaryChunk(int code, const void* data, std::size_t size) {
  static constexpr std::size_t kLineBytes = 127;
  const auto* b = static_cast<const unsigned char*>(data);
  const auto hex = [b](char* __restrict p, std::size_t off, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) std::memcpy(p + 2 * i, kHexPairs.pair[b[off + i]], 2);
    return p + 2 * n;
  };
  // Every line, an empty one for no data, formatted where it goes.
  for (std::size_t off = 0; off < size || off == 0; off += kLineBytes) {
    const std::size_t n = std::min(kLineBytes, size - off);
    if (nrx::DxfOutText* text = directText()) {
      char* p = hex(nrx::putCode(text->room(nrx::kCodeLineRoom + 2 * n + 1), code), off, n);
      *p++ = '\n';
      text->commit(p);
    } else {
      char line[2 * kLineBytes];
      put(code, std::string_view(line, static_cast<std::size_t>(hex(line, off, n) - line)));
    }
    if (size == 0) break;
  }
  return m_status;
}

// The counterpart of readItem: the type code picks the member of the value that is read, so
// restype must match what was stored in it. A code without a value type sets the filer's error and
// writes nothing.
Nc::ErrorStatus NcDbDxfFiler::writeItem(const resbuf& rb) {
  int code = rb.restype;
  switch (kindOf(code)) {
    case nrx::RbKind::String:
      return writeString(code, rb.resval.rstring);
    case nrx::RbKind::Point:
      return writePoint3d(code, NcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
    case nrx::RbKind::Real:
      return writeDouble(code, rb.resval.rreal);
    case nrx::RbKind::Int16:
      return writeInteger(code, rb.resval.rint);
    case nrx::RbKind::Int32:
      return writeInteger(code, rb.resval.rlong);
    case nrx::RbKind::Int64:
      return writeInteger(code, rb.resval.mnInt64);
    case nrx::RbKind::EName: {
      // A name of the filer's own database is found without looking the database up.
      if (m_db && rb.resval.rlname[0] == m_db->serial()) return writeObjectId(code, NcDbObjectId(m_db->stubAt(rb.resval.rlname[1])));
      NcDbObjectId id;
      ncdbGetObjectId(id, rb.resval.rlname);
      return writeObjectId(code, id);
    }
    case nrx::RbKind::Binary:
      return writeBinaryChunk(code, rb.resval.rbinary.buf, rb.resval.rbinary.clen > 0 ? rb.resval.rbinary.clen : 0);
    case nrx::RbKind::None:
      break;
  }
  return setError(Nc::eInvalidDxfCode, L"значение не относится ни к одному типу DXF");
}
