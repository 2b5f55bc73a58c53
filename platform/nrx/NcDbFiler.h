#pragma once
// The host offers here: the DWG filer (binary fields) and the DXF filer (group codes) objects file through.
// Our stand-in: one memory-buffer DWG filer for files, copies and deep clones; ids are filed as handles
// in files and as ids in copies. The DXF filer works over the groups of one object in memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

namespace nrx {
class DxfOutText;
}  // namespace nrx

namespace NcDb {
enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};
}  // namespace NcDb

// Binary fields of an object, in the order its dwgOutFields writes them.
class NcDbDwgFiler : public NcRxObject {
 public:
  // Ids read by a deep-clone filer are translated through this map when present.
  using IdMap = std::unordered_map<NcDbObjectId, NcDbObjectId>;

  NcDbDwgFiler(NcDb::FilerType type, NcDbDatabase* db) : m_type(type), m_db(db) {}
  NcDb::FilerType filerType() const { return m_type; }
  NcDbDatabase* database() const { return m_db; }
  Nc::ErrorStatus filerStatus() const { return m_status; }
  void setFilerStatus(Nc::ErrorStatus es) { m_status = es; }
  void resetFilerStatus() { m_status = Nc::eOk; }
  void setIdMap(const IdMap* map) { m_idMap = map; }
  // Collects the ids written as ownership ids (what a deep clone takes along).
  void setOwnedCollector(std::vector<NcDbObjectId>* owned) { m_owned = owned; }
  // Collects every id written, owned or not (what a clone into another database must translate).
  void setIdCollector(std::vector<NcDbObjectId>* ids) { m_written = ids; }

  // The filed bytes; reading starts at the beginning.
  const std::vector<std::uint8_t>& bytes() const { return m_buf; }
  void setBytes(std::vector<std::uint8_t> b) {
    m_buf = std::move(b);
    m_pos = 0;
  }
  void rewind() { m_pos = 0; }
  bool atEnd() const { return m_pos >= m_buf.size(); }

  Nc::ErrorStatus writeBool(bool v) { return writeRaw(&v, 1); }
  Nc::ErrorStatus writeInt8(std::int8_t v) { return writeRaw(&v, 1); }
  Nc::ErrorStatus writeInt16(std::int16_t v) { return writeRaw(&v, 2); }
  Nc::ErrorStatus writeInt32(std::int32_t v) { return writeRaw(&v, 4); }
  Nc::ErrorStatus writeInt64(std::int64_t v) { return writeRaw(&v, 8); }
  Nc::ErrorStatus writeUInt16(std::uint16_t v) { return writeRaw(&v, 2); }
  Nc::ErrorStatus writeUInt32(std::uint32_t v) { return writeRaw(&v, 4); }
  Nc::ErrorStatus writeUInt64(std::uint64_t v) { return writeRaw(&v, 8); }
  Nc::ErrorStatus writeDouble(double v) { return writeRaw(&v, 8); }
  Nc::ErrorStatus writePoint2d(const NcGePoint2d& p);
  Nc::ErrorStatus writePoint3d(const NcGePoint3d& p);
  Nc::ErrorStatus writeVector3d(const NcGeVector3d& v);
  Nc::ErrorStatus writeScale3d(const NcGeScale3d& s);
  Nc::ErrorStatus writeString(const wchar_t* s);
  Nc::ErrorStatus writeString(const std::wstring& s) { return writeString(s.c_str()); }
  Nc::ErrorStatus writeBinaryChunk(const ads_binary& b);
  Nc::ErrorStatus writeBytes(const void* p, std::uint32_t n);
  Nc::ErrorStatus writeNcDbHandle(const NcDbHandle& h) { return writeUInt64(h.value()); }
  Nc::ErrorStatus writeHardOwnershipId(const NcDbHardOwnershipId& id) { return writeOwned(id); }
  Nc::ErrorStatus writeSoftOwnershipId(const NcDbSoftOwnershipId& id) { return writeOwned(id); }
  Nc::ErrorStatus writeHardPointerId(const NcDbHardPointerId& id) { return writeId(id); }
  Nc::ErrorStatus writeSoftPointerId(const NcDbSoftPointerId& id) { return writeId(id); }
  // A result-buffer chain with its codes, entity names filed as ids.
  Nc::ErrorStatus writeResBufChain(const resbuf* rb);

  Nc::ErrorStatus readBool(bool* v) { return readRaw(v, 1); }
  Nc::ErrorStatus readInt8(std::int8_t* v) { return readRaw(v, 1); }
  Nc::ErrorStatus readInt16(std::int16_t* v) { return readRaw(v, 2); }
  Nc::ErrorStatus readInt32(std::int32_t* v) { return readRaw(v, 4); }
  Nc::ErrorStatus readInt64(std::int64_t* v) { return readRaw(v, 8); }
  Nc::ErrorStatus readUInt16(std::uint16_t* v) { return readRaw(v, 2); }
  Nc::ErrorStatus readUInt32(std::uint32_t* v) { return readRaw(v, 4); }
  Nc::ErrorStatus readUInt64(std::uint64_t* v) { return readRaw(v, 8); }
  Nc::ErrorStatus readDouble(double* v) { return readRaw(v, 8); }
  Nc::ErrorStatus readPoint2d(NcGePoint2d* p);
  Nc::ErrorStatus readPoint3d(NcGePoint3d* p);
  Nc::ErrorStatus readVector3d(NcGeVector3d* v);
  Nc::ErrorStatus readScale3d(NcGeScale3d* s);
  // A malloc'd copy the caller frees.
  Nc::ErrorStatus readString(wchar_t** s);
  Nc::ErrorStatus readString(std::wstring& s);
  Nc::ErrorStatus readBinaryChunk(ads_binary* b);
  Nc::ErrorStatus readBytes(void* p, std::uint32_t n) { return readRaw(p, n); }
  Nc::ErrorStatus readNcDbHandle(NcDbHandle* h);
  Nc::ErrorStatus readHardOwnershipId(NcDbHardOwnershipId* id) { return readId(id); }
  Nc::ErrorStatus readSoftOwnershipId(NcDbSoftOwnershipId* id) { return readId(id); }
  Nc::ErrorStatus readHardPointerId(NcDbHardPointerId* id) { return readId(id); }
  Nc::ErrorStatus readSoftPointerId(NcDbSoftPointerId* id) { return readId(id); }
  // A chain the caller releases with ncutRelRb.
  Nc::ErrorStatus readResBufChain(resbuf** rb);

 private:
  Nc::ErrorStatus writeRaw(const void* p, std::size_t n);
  Nc::ErrorStatus readRaw(void* p, std::size_t n);
  Nc::ErrorStatus writeId(const NcDbObjectId& id);
  Nc::ErrorStatus writeOwned(const NcDbObjectId& id) {
    if (m_owned && !id.isNull()) m_owned->push_back(id);
    return writeId(id);
  }
  Nc::ErrorStatus readId(NcDbObjectId* id);

  NcDb::FilerType m_type;
  NcDbDatabase* m_db;
  Nc::ErrorStatus m_status = Nc::eOk;
  const IdMap* m_idMap = nullptr;
  std::vector<NcDbObjectId>* m_owned = nullptr;
  std::vector<NcDbObjectId>* m_written = nullptr;
  std::vector<std::uint8_t> m_buf;
  std::size_t m_pos = 0;
};

// One group of a DXF file: its code and its value text (UTF-8).
struct NcDxfGroup {
  int code = 0;
  std::string value;
};

// Groups read from a file, six bytes a group: the values one after another in one block of text, each behind
// its length, a value met a moment before shared (most of a drawing's values repeat: markers, layers, flags,
// coordinates). A file whose distinct values pass 4 GB, or a code outside -32768..32767, cannot be held.
class NcDxfGroupList {
 public:
  std::size_t size() const { return m_refs.size(); }
  bool empty() const { return m_refs.empty(); }
  int code(std::size_t k) const { return m_refs[k].code; }
  std::string_view value(std::size_t k) const {
    const char* p = m_text.data() + m_refs[k].offset();
    const auto n = static_cast<unsigned char>(p[-1]);
    return {p, n != kLong ? n : longSize(p)};
  }
  NcDxfGroup copy(std::size_t k) const { return {code(k), std::string(value(k))}; }

  // Room for that many groups and (when given) that much value text; the room for text is only claimed as
  // it is used.
  void reserve(std::size_t groups, std::size_t text = 0);
  // Appends a group; false when it cannot be held.
  bool push(int code, std::string_view value);
  // Appends groups [begin, end) of another list.
  bool append(const NcDxfGroupList& from, std::size_t begin, std::size_t end);
  bool setValue(std::size_t k, std::string_view value);
  void setCode(std::size_t k, int code) { m_refs[k].code = static_cast<std::int16_t>(code); }
  // Gives back what the appends reserved beyond what they used.
  void shrink();

 private:
  // A group: where its value stands in the text, in two halves (so that a group takes six bytes), and its
  // code. The byte before a value is its length; a value of kLong bytes or more has kLong there and its
  // length in the four bytes before that.
  struct Ref {
    std::uint16_t low, high;
    std::int16_t code;
    std::uint32_t offset() const { return low | std::uint32_t{high} << 16; }
    void setOffset(std::uint32_t at) {
      low = static_cast<std::uint16_t>(at);
      high = static_cast<std::uint16_t>(at >> 16);
    }
  };
  static constexpr unsigned char kLong = 0xFF;
  static std::uint32_t longSize(const char* value);
  // The offset of the value's text, stored or shared; false when the text cannot hold it.
  bool place(std::string_view value, std::uint32_t& offset);

  // A recent short value: where it stands and a few bits of its hash that tell most other values from it
  // without reading its text.
  struct Recent {
    std::uint32_t offset;
    std::uint16_t size;
    std::uint16_t tag;
  };

  std::vector<Ref> m_refs;
  std::string m_text;
  // Where recent short values stand, by a hash of their text.
  std::vector<Recent> m_recent;
};

// Group codes of an object. Writing appends groups; reading walks the groups of one object.
class NcDbDxfFiler : public NcRxObject {
 public:
  // A writer.
  explicit NcDbDxfFiler(NcDbDatabase* db);
  // A writer that appends each group to `text` as a DXF file carries it instead of keeping it (written()
  // stays empty): what a save writes of an object with nothing kept from its file.
  NcDbDxfFiler(NcDbDatabase* db, nrx::DxfOutText* text);
  // A reader over groups[begin, end).
  NcDbDxfFiler(NcDbDatabase* db, const std::vector<NcDxfGroup>* groups, std::size_t begin, std::size_t end);
  // A reader over groups[begin, end) of a file's groups, which stay while it reads.
  NcDbDxfFiler(NcDbDatabase* db, const NcDxfGroupList* groups, std::size_t begin, std::size_t end);
  ~NcDbDxfFiler() override;

  // The filer as new for its next object, what it holds kept for reuse: a reader over [begin, end) of the
  // same groups, a writer with nothing written and nothing expected.
  void restart(std::size_t begin = 0, std::size_t end = 0);

  NcDb::FilerType filerType() const { return NcDb::kFileFiler; }
  NcDbDatabase* database() const { return m_db; }
  Nc::ErrorStatus filerStatus() const { return m_status; }
  void resetFilerStatus() { m_status = Nc::eOk; }
  // Marks the filer as failed; the message says what was wrong.
  Nc::ErrorStatus setError(Nc::ErrorStatus es, const wchar_t* message);
  const std::wstring& errorMessage() const { return m_message; }

  // Reading. The string of a text item stays valid until the next read; do not free it.
  // Entity-reference codes come back as entity names (resval.rlname).
  Nc::ErrorStatus readItem(resbuf* pItem);
  Nc::ErrorStatus readResBuf(resbuf* pItem) { return readItem(pItem); }
  // Steps over the next item, checking its value as readItem would without building it (texts are
  // neither decoded nor copied).
  Nc::ErrorStatus skipItem();
  // True when the value is plainly one readItem takes for a group of that code (a number in its simplest
  // form, hex digits, any text); false when a closer look is needed. escaped: whether it is a text that may
  // hold \U+ or \M+ escapes.
  static bool plainValue(int code, std::string_view value, bool& escaped);
  // Where the group most recently read stands.
  std::size_t lastPosition() const { return m_lastStart < m_pos ? m_lastStart : m_pos; }
  // Steps back over the group most recently read.
  Nc::ErrorStatus pushBackItem();
  bool atEOF() const { return m_pos >= m_end; }
  bool atEndOfObject() const { return atEOF(); }
  // True, and the marker consumed, when the next group is the subclass marker (100) of that name.
  bool atSubclassData(const wchar_t* className);
  // True, and the group consumed, when the next group is 102 with that text ("{ACAD_XDICTIONARY").
  bool atControlString(const char* text);
  std::size_t position() const { return m_pos; }
  std::size_t endPosition() const { return m_end; }
  // Copies of the groups [begin, end) a reader walks (none for a writer).
  std::vector<NcDxfGroup> rawGroups(std::size_t begin, std::size_t end) const;
  void setPosition(std::size_t p) { m_pos = p; }

  // Writing.
  Nc::ErrorStatus writeItem(const resbuf& rb);
  Nc::ErrorStatus writeResBuf(const resbuf& rb) { return writeItem(rb); }
  Nc::ErrorStatus writeString(int code, const wchar_t* s);
  Nc::ErrorStatus writeString(int code, const std::wstring& s) { return writeString(code, s.c_str()); }
  Nc::ErrorStatus writeItem(int code, const wchar_t* s) { return writeString(code, s); }
  Nc::ErrorStatus writeUtf8(int code, const std::string& s);
  Nc::ErrorStatus writeDouble(int code, double v);
  Nc::ErrorStatus writeItem(int code, double v) { return writeDouble(code, v); }
  Nc::ErrorStatus writeInt16(int code, std::int16_t v) { return writeInteger(code, v); }
  Nc::ErrorStatus writeInt32(int code, std::int32_t v) { return writeInteger(code, v); }
  Nc::ErrorStatus writeInt64(int code, std::int64_t v) { return writeInteger(code, v); }
  Nc::ErrorStatus writeBool(int code, bool v) { return writeInteger(code, v ? 1 : 0); }
  Nc::ErrorStatus writePoint3d(int code, const NcGePoint3d& p);
  Nc::ErrorStatus writeItem(int code, const NcGePoint3d& p) { return writePoint3d(code, p); }
  Nc::ErrorStatus writePoint2d(int code, const NcGePoint2d& p);
  Nc::ErrorStatus writeVector3d(int code, const NcGeVector3d& v);
  // An id as its handle; the null id and erased objects are written as 0.
  Nc::ErrorStatus writeObjectId(int code, const NcDbObjectId& id);
  Nc::ErrorStatus writeItem(int code, const NcDbObjectId& id) { return writeObjectId(code, id); }
  Nc::ErrorStatus writeHandle(int code, const NcDbHandle& h);
  // Binary data as 310-style hex lines of at most 127 bytes each.
  Nc::ErrorStatus writeBinaryChunk(int code, const void* data, std::size_t size);

  // The text groups go straight into while nothing written is compared with a file's groups (null
  // otherwise): what a writer of many values formats its groups into itself.
  nrx::DxfOutText* directText() const { return m_expected ? nullptr : m_text; }

  // Compares what is written from now on with groups[begin, end) of a file: while they agree nothing is kept.
  void expect(const NcDxfGroupList* groups, std::size_t begin, std::size_t end);
  // Whether exactly those groups were written; when not, written() holds everything that was.
  bool wroteExpected();

  // The groups written so far.
  const std::vector<NcDxfGroup>& written() const { return m_out; }
  std::vector<NcDxfGroup>& written() { return m_out; }

  // The number text of a double as DXF files carry it (shortest round-trip form).
  static std::string formatDouble(double v);
  // A handle as DXF files carry it (upper-case hex digits).
  static std::string formatHandle(std::uint64_t h);

 private:
  Nc::ErrorStatus writeInteger(int code, std::int64_t v);
  NcDbDatabase* m_db;
  Nc::ErrorStatus m_status = Nc::eOk;
  std::wstring m_message;
  const NcDxfGroupList* m_in = nullptr;
  NcDxfGroupList m_own;
  std::size_t m_pos = 0, m_end = 0;
  std::size_t m_lastStart = static_cast<std::size_t>(-1);
  std::wstring m_string;
  const NcDxfGroupList* m_expected = nullptr;
  std::size_t m_expectedAt = 0, m_expectedBegin = 0, m_expectedEnd = 0;
  void stopExpecting();
  std::vector<char> m_binary;
  void put(int code, std::string&& value);
  void put(int code, std::string_view value);
  // A group whose value format(p) stores at p in at most room characters: straight into the direct text, or
  // put as any other.
  template <class Format>
  Nc::ErrorStatus putFormatted(int code, std::size_t room, Format format);
  bool expected(int code, std::string_view value);
  std::vector<NcDxfGroup> m_out;
  nrx::DxfOutText* m_text = nullptr;
};
