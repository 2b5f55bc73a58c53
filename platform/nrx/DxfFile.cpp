// Whole-drawing DXF (R2013, ASCII, UTF-8) writing and reading.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrx/DxfBinary.h"
#include "platform/nrx/DxfKept.h"
#include "platform/nrx/DxfRead.h"
#include "platform/nrx/DxfLegacy.h"
#include "platform/nrx/DxfOutText.h"
#include "platform/nrx/DxfSaveFile.h"
#include "platform/nrx/DxfText.h"
#include "platform/nrx/LargePages.h"
#include "platform/nrx/NcDbAnnotationScale.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"

namespace {

// Subclass marker under which objects of applications' classes carry their binary fields.
const char* const kDwgFieldsMarker = "KvDwgFields";

bool live(const NcDbObjectId& id) { return id.isValid() && !id.isErased(); }

std::string hexHandle(std::uint64_t h) { return NcDbDxfFiler::formatHandle(h); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::uint64_t parseHex(std::string_view s) {
  std::uint64_t h = 0;
  // The common handle: nothing but its digits.
  if (!s.empty() && s.size() <= 16) {
    std::size_t k = 0;
    for (int d; k < s.size() && (d = hexDigit(s[k])) >= 0; ++k) h = h * 16 + static_cast<unsigned>(d);
    if (k == s.size()) return h;
    h = 0;
  }
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string_view::npos) return 0;
  auto r = std::from_chars(s.data() + b, s.data() + e + 1, h, 16);
  return r.ec == std::errc() ? h : 0;
}

// A handle as DXF writes it: hexadecimal digits, nothing else but the spaces around them.
bool isHex(std::string_view s) {
  if (!s.empty() && s.size() <= 16 && std::all_of(s.begin(), s.end(), [](char c) { return hexDigit(c) >= 0; })) return true;
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string_view::npos || e - b >= 16) return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(b), s.begin() + static_cast<std::ptrdiff_t>(e + 1),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// A value as a message shows it: quoted, control characters as \xNN, a long one cut short.
std::string shownValue(std::string_view v) {
  std::string out = "\"";
  for (std::size_t i = 0; i < v.size() && i < 40; ++i) {
    unsigned char c = static_cast<unsigned char>(v[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += c < 0x20 || c == 0x7F ? std::string(hex) : std::string(1, v[i]);
  }
  return out + (v.size() > 40 ? "…\"" : "\"");
}

std::filesystem::path toPath(const std::wstring& name) {
  std::string u = nrx::toUtf8(name);
  for (char& c : u)
    if (c == '\\') c = '/';
  return std::filesystem::path(u);
}

bool isCustom(const NcRxClass* cls) { return cls && !cls->isBuiltIn(); }

// Groups whose values are handles of other objects (soft and hard pointers and owners, extended data's).
bool isHandleReference(int code) {
  return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 || code == 1005;
}

// What reading and writing ask of an object's class, worked out once for each class met.
enum ClassTrait : unsigned {
  kEntity = 1u << 0,
  kTable = 1u << 1,
  kRecord = 1u << 2,
  kDictionary = 1u << 3,
  kProxyObject = 1u << 4,
  kProxyEntity = 1u << 5,
  kCustom = 1u << 6,
  kVertexRun = 1u << 7,
  kBlockReference = 1u << 8,
  kBlockRecord = 1u << 9,
  kVertex = 1u << 10,
  kSequenceEnd = 1u << 11,
  kAttribute = 1u << 12,
  kProxy = kProxyObject | kProxyEntity,
};

class ClassTraits {
 public:
  unsigned of(const NcRxObject* obj) { return obj ? of(obj->isA()) : 0; }
  unsigned of(NcRxClass* cls) {
    if (cls == m_lastClass) return m_lastTraits;
    auto it = std::find_if(m_known.begin(), m_known.end(), [&](const auto& k) { return k.first == cls; });
    if (it == m_known.end()) it = m_known.insert(m_known.end(), {cls, traitsOf(cls)});
    m_lastClass = cls;
    return m_lastTraits = it->second;
  }

 private:
  static unsigned traitsOf(const NcRxClass* cls) {
    if (!cls) return 0;
    unsigned t = 0;
    auto is = [&](const NcRxClass* base, unsigned trait) {
      if (cls->isDerivedFrom(base)) t |= trait;
    };
    is(NcDbEntity::desc(), kEntity);
    is(NcDbSymbolTable::desc(), kTable);
    is(NcDbSymbolTableRecord::desc(), kRecord);
    is(NcDbDictionary::desc(), kDictionary);
    is(NcDbProxyObject::desc(), kProxyObject);
    is(NcDbProxyEntity::desc(), kProxyEntity);
    is(NcDb2dPolyline::desc(), kVertexRun);
    is(NcDb3dPolyline::desc(), kVertexRun);
    is(NcDbBlockReference::desc(), kBlockReference);
    is(NcDbBlockTableRecord::desc(), kBlockRecord);
    is(NcDbVertex::desc(), kVertex);
    is(NcDbSequenceEnd::desc(), kSequenceEnd);
    is(NcDbAttribute::desc(), kAttribute);
    if (isCustom(cls)) t |= kCustom;
    return t;
  }

  NcRxClass* m_lastClass = nullptr;
  unsigned m_lastTraits = 0;
  std::vector<std::pair<NcRxClass*, unsigned>> m_known;
};

}  // namespace

// Writes full buffers to a file on a thread of its own, one buffer at a time, so that the system's copying of a
// large save overlaps the formatting of what follows. A save of less than one buffer starts no thread.
class BackgroundFileWrite {
 public:
  explicit BackgroundFileWrite(std::FILE* file) : m_file(file) {}
  BackgroundFileWrite(const BackgroundFileWrite&) = delete;
  BackgroundFileWrite& operator=(const BackgroundFileWrite&) = delete;
  ~BackgroundFileWrite() { finish(); }

  // Takes what the buffer holds (written later) and leaves it empty, with as much room. Waits only while
  // several full buffers are waiting already.
  void put(nrx::DxfOutText& buffer) {
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    m_taken.wait(lock, [this] { return m_queue.size() < kQueued || m_failed; });
    if (m_failed) {
      buffer.clear();
      return;
    }
    const std::size_t room = buffer.size();
    m_queue.emplace_back().swap(buffer);
    if (!m_spare.empty()) {
      buffer.swap(m_spare.back());
      m_spare.pop_back();
    }
    buffer.clear();
    buffer.reserve(room);
    m_waiting.notify_one();
  }

  // Writes the last buffer and waits for everything before it; false when the file did not take it all.
  bool finish(nrx::DxfOutText* last = nullptr) {
    if (m_thread.joinable()) {
      {
        std::unique_lock lock(m_mutex);
        m_stop = true;
      }
      m_waiting.notify_one();
      m_thread.join();
    }
    if (last && !last->empty()) {
      if (!m_failed && std::fwrite(last->data(), 1, last->size(), m_file) != last->size()) {
        m_failed = true;
        m_error = errno;
      }
      last->clear();
    }
    return !m_failed;
  }

  // The system's error of the first write that failed (0 when none did, or it gave none).
  int error() const { return m_error; }

 private:
  // Full buffers that may wait for the thread: room for the formatting to go on while the system catches up.
  static constexpr std::size_t kQueued = 16;

  void run() {
    std::unique_lock lock(m_mutex);
    nrx::DxfOutText current;
    for (;;) {
      m_waiting.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      // Once one write failed the rest is not written (the save fails as a whole).
      if (m_queue.empty() || m_failed) break;
      current.swap(m_queue.front());
      m_queue.pop_front();
      lock.unlock();
      const bool wrote = std::fwrite(current.data(), 1, current.size(), m_file) == current.size();
      const int error = wrote ? 0 : errno;
      current.clear();
      lock.lock();
      if (!wrote) {
        m_failed = true;
        m_error = error;
      }
      m_spare.emplace_back().swap(current);
      m_taken.notify_one();
    }
    m_queue.clear();
    m_taken.notify_one();
  }

  std::FILE* m_file;
  std::mutex m_mutex;
  std::condition_variable m_waiting, m_taken;
  std::deque<nrx::DxfOutText> m_queue;   // full buffers, oldest first
  std::vector<nrx::DxfOutText> m_spare;  // written buffers, their room kept for reuse
  bool m_failed = false, m_stop = false;
  int m_error = 0;
  std::thread m_thread;
};

class NcDbDxfWriter {
 public:
  // The text goes to the file a buffer at a time: a drawing is never held twice in memory.
  NcDbDxfWriter(NcDbDatabase* db, std::FILE* file) : m_db(db), m_file(file) {}

  // False when the file could not take everything.
  bool write() {
    m_out.reserve(kRoom);
    header();
    classes();
    tables();
    blocks();
    entities();
    objects();
    group(0, "EOF");
    return m_file.finish(&m_out);
  }

  // Why the file did not take everything: the system's error of the failed write.
  int error() const { return m_file.error(); }

 private:
  static constexpr std::size_t kFlushAt = 1 << 18, kRoom = kFlushAt + (1 << 16);

  // The text handed on comes back empty with the room a buffer and the largest object need, so no object's
  // groups grow it.
  void flush() {
    m_file.put(m_out);
    m_out.reserve(kRoom);
  }

  void group(int code, std::string_view value) {
    if (m_out.size() >= kFlushAt) flush();
    nrx::appendGroup(m_out, code, value);
  }
  void groups(const std::vector<NcDxfGroup>& gs) {
    for (const NcDxfGroup& g : gs) group(g.code, g.value);
  }
  void var(const char* name, int code, const std::string& value) {
    group(9, name);
    group(code, value);
  }
  void point(int code, const NcGePoint3d& p, bool withZ = true) {
    group(code, NcDbDxfFiler::formatDouble(p.x));
    group(code + 10, NcDbDxfFiler::formatDouble(p.y));
    if (withZ) group(code + 20, NcDbDxfFiler::formatDouble(p.z));
  }
  std::string recordName(NcDbObjectId id, const char* fallback) {
    auto* rec = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(id));
    return rec ? nrx::toUtf8(rec->name()) : fallback;
  }

  // The next handle after those the drawing holds: handles drawn for objects since erased are not kept,
  // so a drawing opened and saved again unchanged is the same file.
  std::uint64_t savedHandseed() const {
    std::uint64_t next = 1;
    for (const NcDbStub& stub : m_db->stubs()) {
      if (!stub.object || stub.erased) continue;
      next = std::max(next, stub.handle + 1);
      if (auto* block = NcDbBlockTableRecord::cast(stub.object))
        next = std::max({next, block->beginHandle() + 1, block->endHandle() + 1});
    }
    return next;
  }

  void header() {
    group(0, "SECTION");
    group(2, "HEADER");
    var("$ACADVER", 1, "AC1027");
    var("$DWGCODEPAGE", 3, m_db->m_dwgCodePage);
    group(9, "$INSBASE");
    point(10, NcGePoint3d::kOrigin);
    group(9, "$EXTMIN");
    point(10, NcGePoint3d::kOrigin);
    group(9, "$EXTMAX");
    point(10, NcGePoint3d::kOrigin);
    group(9, "$LIMMIN");
    point(10, NcGePoint3d::kOrigin, false);
    group(9, "$LIMMAX");
    point(10, NcGePoint3d(420, 297, 0), false);
    var("$TEXTSIZE", 40, NcDbDxfFiler::formatDouble(m_db->textsize()));
    var("$TEXTSTYLE", 7, recordName(m_db->textstyle(), "Standard"));
    var("$CLAYER", 8, recordName(m_db->clayer(), "0"));
    var("$TILEMODE", 70, m_db->tilemode() ? "1" : "0");
    var("$ATTREQ", 70, std::to_string(m_db->attreq()));
    var("$INSUNITS", 70, std::to_string(static_cast<int>(m_db->insunits())));
    var("$HANDSEED", 5, hexHandle(savedHandseed()));
    groups(m_db->m_otherHeader);
    group(0, "ENDSEC");
  }

  void classes() {
    group(0, "SECTION");
    group(2, "CLASSES");
    std::map<NcRxClass*, int> counts;
    std::vector<NcRxClass*> order;
    const std::deque<NcDbStub>& stubs = m_db->stubs();
    for (const NcDbStub& s : stubs) {
      if (!s.object || s.erased) continue;
      NcRxClass* cls = s.object->isA();
      const unsigned traits = m_traits.of(cls);
      // An application's object kept as read (it did not read) still declares its class.
      if (traits & kProxy) cls = NcRxClass::findByDxfName(nrx::fromUtf8(typeName(s.object, traits)));
      else if (!(traits & kCustom)) continue;
      if (!isCustom(cls)) continue;
      if (counts[cls]++ == 0) order.push_back(cls);
    }
    for (NcRxClass* cls : order) {
      group(0, "CLASS");
      group(1, nrx::toUtf8(cls->dxfName()));
      group(2, nrx::toUtf8(cls->name()));
      group(3, nrx::toUtf8(cls->appName()));
      group(90, std::to_string(cls->proxyFlags()));
      group(91, std::to_string(counts[cls]));
      group(280, "0");
      group(281, cls->isDerivedFrom(NcDbEntity::desc()) ? "1" : "0");
    }
    for (const auto& raw : m_db->m_unknownClasses) {
      group(0, "CLASS");
      groups(raw);
    }
    group(0, "ENDSEC");
  }

  const std::string& typeName(const NcDbObject* obj, unsigned traits) {
    if (traits & kProxyObject) return static_cast<const NcDbProxyObject*>(obj)->originalDxfName();
    if (traits & kProxyEntity) return static_cast<const NcDbProxyEntity*>(obj)->originalDxfName();
    // A drawing uses a few classes: they are looked through in turn.
    const NcRxClass* cls = obj->isA();
    for (const auto& [known, name] : m_dxfNames)
      if (known == cls) return name;
    return m_dxfNames.emplace_back(cls, nrx::toUtf8(cls->dxfName())).second;
  }

  // Writes one object; gives back the traits of its class.
  unsigned object(const NcDbObject* obj) {
    const unsigned traits = m_traits.of(obj);
    group(0, typeName(obj, traits));
    // The object files itself open for read, as a class that asserts it expects.
    NcDbObject* reading = nullptr;
    if (!obj->isReadEnabled()) ncdbOpenNcDbObject(reading, obj->objectId(), NcDb::kForNotify, true);
    struct Closer {
      NcDbObject* o;
      ~Closer() {
        if (o) o->close();
      }
    } closer{reading};
    // An object that keeps nothing of its file writes straight into the text; the others are merged with what
    // they keep. (Objects of unknown classes place their groups themselves.)
    const NcDbFileGroups* kept = NcDbObjectAccess::fileGroups(obj);
    const bool direct = (!kept || kept->empty()) && !(traits & kProxy);
    if (m_out.size() >= kFlushAt) flush();
    NcDbDxfFiler& f = direct ? m_direct : m_merged;
    f.restart();
    obj->dxfOutFields(&f);
    if (traits & kCustom) {
      // The room the last object's fields took is asked for at once, not grown into.
      NcDbDwgFiler bin(NcDb::kFileFiler, m_db);
      std::vector<std::uint8_t> room;
      room.reserve(m_dwgFieldsRoom);
      bin.setBytes(std::move(room));
      obj->dwgOutFields(&bin);
      m_dwgFieldsRoom = std::max<std::size_t>(bin.bytes().size(), 64);
      // Behind the object's own groups, through the same filer.
      f.writeUtf8(100, kDwgFieldsMarker);
      f.writeInt32(90, static_cast<std::int32_t>(bin.bytes().size()));
      f.writeBinaryChunk(310, bin.bytes().data(), bin.bytes().size());
    }
    if (!direct) groups(nrx::savedGroups(kept, std::move(f.written())));
    if (live(obj->extensionDictionary())) m_xdictOwners.push_back(obj->extensionDictionary());
    // Marked as written, the last walk over the stubs passes an entity or a record by without reaching it.
    markWritten(obj->objectId().stub());
    return traits;
  }

  void table(NcDbObjectId id) {
    auto* t = NcDbSymbolTable::cast(NcDbObjectAccess::peek(id));
    if (!t) return;
    group(0, "TABLE");
    group(2, nrx::toUtf8(t->dxfTableName()));
    NcDbDxfFiler f(m_db);
    t->dxfOutFields(&f);
    groups(f.written());
    if (live(t->extensionDictionary())) m_xdictOwners.push_back(t->extensionDictionary());
    for (const NcDbObjectId& r : t->recordIds())
      if (live(r)) object(NcDbObjectAccess::peek(r));
    group(0, "ENDTAB");
  }

  void tables() {
    group(0, "SECTION");
    group(2, "TABLES");
    for (NcDbObjectId id : {m_db->viewportTableId(), m_db->linetypeTableId(), m_db->layerTableId(),
                            m_db->textStyleTableId(), m_db->viewTableId(), m_db->UCSTableId(), m_db->regAppTableId(),
                            m_db->dimStyleTableId(), m_db->blockTableId()})
      table(id);
    group(0, "ENDSEC");
  }

  void entity(const NcDbEntity* ent) {
    const unsigned traits = object(ent);
    if (traits & kVertexRun) {
      const auto* run = static_cast<const NcDbVertexRun*>(ent);
      for (const NcDbObjectId& v : run->vertexIds()) object(NcDbObjectAccess::peek(v));
      if (live(run->sequenceEndId())) object(NcDbObjectAccess::peek(run->sequenceEndId()));
      return;
    }
    if (!(traits & kBlockReference)) return;
    const auto* ref = static_cast<const NcDbBlockReference*>(ent);
    bool any = false;
    for (const NcDbObjectId& a : ref->attributeIds())
      if (live(a)) {
        object(NcDbObjectAccess::peek(a));
        any = true;
      }
    if (any && live(ref->sequenceEndId())) object(NcDbObjectAccess::peek(ref->sequenceEndId()));
  }

  void blockEntities(const NcDbBlockTableRecord* rec) {
    const NcDbObjectIdArray& ids = rec->entityIds();
    for (const NcDbObjectId& id : ids)
      if (live(id)) entity(static_cast<NcDbEntity*>(NcDbObjectAccess::peek(id)));
  }

  void blocks() {
    group(0, "SECTION");
    group(2, "BLOCKS");
    auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->blockTableId()));
    if (bt) {
      for (const NcDbObjectId& id : bt->recordIds()) {
        if (!live(id)) continue;
        auto* rec = static_cast<NcDbBlockTableRecord*>(NcDbObjectAccess::peek(id));
        bool paper = rec->foldedName().rfind(L"*PAPER_SPACE", 0) == 0;
        std::string name = nrx::toUtf8(rec->name());
        group(0, "BLOCK");
        group(5, hexHandle(rec->beginHandle()));
        group(330, hexHandle(rec->handle()));
        group(100, "AcDbEntity");
        if (paper) group(67, "1");
        group(8, "0");
        group(100, "AcDbBlockBegin");
        group(2, name);
        group(70, std::to_string(rec->flags()));
        point(10, rec->origin());
        group(3, name);
        group(1, "");
        if (*rec->comments()) group(4, nrx::toUtf8(rec->comments()));
        groups(rec->bracketXdata(0));
        if (!rec->isLayout() || (paper && rec->foldedName() != L"*PAPER_SPACE")) blockEntities(rec);
        group(0, "ENDBLK");
        group(5, hexHandle(rec->endHandle()));
        group(330, hexHandle(rec->handle()));
        group(100, "AcDbEntity");
        if (paper) group(67, "1");
        group(8, "0");
        group(100, "AcDbBlockEnd");
        groups(rec->bracketXdata(1));
      }
    }
    group(0, "ENDSEC");
  }

  void entities() {
    group(0, "SECTION");
    group(2, "ENTITIES");
    for (NcDbObjectId id : {m_db->modelSpaceId(), m_db->paperSpaceId()})
      if (auto* rec = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(id))) blockEntities(rec);
    group(0, "ENDSEC");
  }

  void objectTree(NcDbObjectId id) {
    if (!live(id)) return;
    NcDbObject* obj = NcDbObjectAccess::peek(id);
    const unsigned traits = m_traits.of(obj);
    // Entities, tables and their records have sections of their own: a dictionary that names one only points.
    if (traits & (kEntity | kTable | kRecord)) return;
    if (!firstVisit(id)) return;
    object(obj);
    m_xdictOwners.pop_back_if(obj->extensionDictionary());
    if (traits & kDictionary) {
      for (const auto& e : static_cast<NcDbDictionary*>(obj)->entries()) objectTree(e.id);
    } else if (traits & kProxyObject) {
      for (const NcDbObjectId& owned : static_cast<NcDbProxyObject*>(obj)->data().ownedIds(m_db)) objectTree(owned);
    }
    objectTree(obj->extensionDictionary());
  }

  // Whether the object or an owner above it was erased or removed from its dictionary. A chain of owners that
  // runs in a circle (a damaged file) ends the walk.
  static bool leftOut(const NcDbObject* obj) {
    constexpr int kDeepest = 64;
    for (int depth = 0; obj && depth < kDeepest; ++depth) {
      if (NcDbObjectAccess::removedRaw(obj)) return true;
      const NcDbObjectId owner = obj->ownerId();
      if (owner.isNull()) return false;
      if (owner.isErased()) return true;
      obj = NcDbObjectAccess::peek(owner);
    }
    return false;
  }

  void objects() {
    group(0, "SECTION");
    group(2, "OBJECTS");
    objectTree(m_db->namedObjectsDictionaryId());
    for (std::size_t i = 0; i < m_xdictOwners.size(); ++i) objectTree(m_xdictOwners[i]);
    // Objects no dictionary reaches (a record owned through another's pointer, a layout left out of the layout
    // dictionary) are still the drawing's: they are saved too, so what points at them keeps its target. Not
    // those owned, however far up, by an erased object or by one a dictionary's remove left without an owner.
    for (const NcDbStub& stub : m_db->stubs()) {
      NcDbObject* obj = stub.object;
      if (!obj || stub.erased || written(stub) || (m_traits.of(obj) & (kEntity | kTable | kRecord))) continue;
      if (leftOut(obj)) continue;
      objectTree(NcDbObjectId(const_cast<NcDbStub*>(&stub)));
    }
    group(0, "ENDSEC");
  }

  // Extension dictionaries met so far, written once the named-objects tree is out.
  struct IdList : std::vector<NcDbObjectId> {
    void pop_back_if(const NcDbObjectId& id) {
      if (!empty() && back() == id) pop_back();
    }
  };

  NcDbDatabase* m_db;
  nrx::DxfOutText m_out;
  BackgroundFileWrite m_file;
  IdList m_xdictOwners;
  // Objects of the objects section written so far, by the index of their stub (another database's by id).
  bool firstVisit(const NcDbObjectId& id) {
    const NcDbStub* s = id.stub();
    if (s->database != m_db || s->index < 0) return m_writtenElsewhere.insert(id).second;
    auto k = static_cast<std::size_t>(s->index);
    if (k < m_written.size() && m_written[k]) return false;
    markWritten(s);
    return true;
  }
  void markWritten(const NcDbStub* s) {
    if (!s || s->database != m_db || s->index < 0) return;
    auto k = static_cast<std::size_t>(s->index);
    if (k >= m_written.size()) m_written.resize(std::max(k + 1, m_db->stubs().size()), false);
    m_written[k] = true;
  }

  // Whether a stub of this database is written already in the objects section.
  bool written(const NcDbStub& s) const {
    return s.index >= 0 && static_cast<std::size_t>(s.index) < m_written.size() && m_written[static_cast<std::size_t>(s.index)];
  }

  std::vector<bool> m_written;
  std::unordered_set<NcDbObjectId> m_writtenElsewhere;
  ClassTraits m_traits;
  // The filers objects write themselves through, kept from one object to the next: straight into the text,
  // or into groups merged with what the object keeps of its file.
  NcDbDxfFiler m_direct{m_db, &m_out}, m_merged{m_db};
  std::size_t m_dwgFieldsRoom = 256;
  std::deque<std::pair<const NcRxClass*, std::string>> m_dxfNames;
};

// ---- Reading ----

class NcDbDxfReader {
 public:
  // The header variables the database keeps as they were read (the current annotation scale among them).
  static std::vector<NcDxfGroup>& otherHeader(NcDbDatabase* db) { return db->m_otherHeader; }
  // checkValues: whether the values must be looked at closely (some are not plainly of their group's kind).
  // aboveReferences: the handle above every one the groups refer to.
  // recover: a damaged drawing is mended where it can be (what was mended is counted) rather than refused.
  NcDbDxfReader(NcDbDatabase* db, NcDxfGroupList groups, bool legacy, bool checkValues, std::uint64_t aboveReferences,
                bool recover = false)
      : m_db(db), m_g(std::move(groups)), m_legacy(legacy), m_checkValues(checkValues || recover),
        m_aboveReferences(aboveReferences), m_recover(recover) {}
  // What a recovery mended, in the order the user is told, and how many of each.
  enum Mend {
    kHandlesGiven,
    kHandlesRenumbered,
    kBlockRecordsMade,
    kLayoutsMade,
    kPointersCleared,
    kValuesReplaced,
    kTrashSkipped,
    kSectionsClosed,
    kOwnersSet,
    kLayoutsListed,
    kLayoutsLinked,
    kMendKinds
  };
  const std::array<std::size_t, kMendKinds>& mends() const { return m_mends; }
  // Counts what was mended, or (not recovering) says the drawing must be refused.
  bool mend(Mend kind, std::size_t n = 1) {
    if (!m_recover) return false;
    m_mends[kind] += n;
    return true;
  }
  // Entities read (a recovery that reads none refuses the file).
  std::size_t entitiesRead() const { return m_entitiesRead; }
  // Reads a drawing file into db (see ncdbReadDxfFile).
  static Nc::ErrorStatus readFile(NcDbDatabase* db, const wchar_t* fileName, bool recover, bool& mended);
  // What the user is told after a read that succeeded: the objects kept as they were read.
  const std::vector<std::wstring>& warnings() const { return m_warnings; }

  // Reads the whole file into the database; on failure the error says what is wrong and on which line.
  Nc::ErrorStatus read(std::wstring& error) {
    Nc::ErrorStatus es = readAll();
    if (es != Nc::eOk) error = m_error;
    return es;
  }

  const std::wstring& error() const { return m_error; }

 private:
  Nc::ErrorStatus readAll() {
    // What the reader makes itself (a layer a file names but lacks, an object the file gave no handle) gets a
    // handle above every handle the file mentions, defined or only referenced, so none is used twice.
    // Ids are made in the order the objects stand in the file, so walks over the drawing follow it.
    // Groups are counted in 31 bits where objects are listed.
    if (m_g.size() >= (std::size_t(1) << 31)) return fail(0, "файл слишком велик для чтения");
    std::size_t handles = 0, opened = 0;
    // Application data (102 "{NAME" ... 102 "}") must open and close within its object, one group at a time:
    // other readers refuse a file where it does not. A tag that opens inside an open group, closes none or stays
    // open is dropped below (the groups between stay the object's own).
    std::vector<std::size_t> unbalanced;
    std::size_t appDataOpen = 0;
    bool inAppData = false;
    for (std::size_t k = 0; k < m_g.size(); ++k) {
      const int code = m_g.code(k);
      handles += code == 5 || code == 105;
      opened += code == 0;
      if (code == 0) {
        if (inAppData) unbalanced.push_back(appDataOpen);
        inAppData = false;
      } else if (code == 102) {
        const bool closes = m_g.value(k) == "}";
        if (closes == inAppData) {
          inAppData = !closes;
          appDataOpen = k;
        } else {
          unbalanced.push_back(k);
        }
      }
    }
    if (inAppData) unbalanced.push_back(appDataOpen);
    m_db->m_byHandle.reserve(handles);
    m_read.reserve(opened);
    m_db->m_handseed = std::max(m_db->m_handseed, m_aboveReferences);
    for (std::size_t k = 1; k < m_g.size(); ++k) {
      if ((m_g.code(k) != 5 && m_g.code(k) != 105) || m_g.value(k - 1) == "$HANDSEED") continue;
      // An object saved as it was read would take its unreadable handle along, and a fresh one on every read.
      // An R12 file may give empty handles (its writer kept none): those are given at load, as a recovery does.
      if (m_g.code(k - 1) == 0 && !isHex(m_g.value(k))) {
        if (!(m_legacy && m_g.value(k).find_first_not_of(" \t") == std::string_view::npos) && !mend(kHandlesGiven))
          return fail(k, "дескриптор " + shownValue(m_g.value(k)) + " не шестнадцатеричное число");
        m_g.setValue(k, "");
        continue;
      }
      std::uint64_t h = parseHex(m_g.value(k));
      m_db->m_handseed = std::max(m_db->m_handseed, h + 1);
      bool bracket = m_g.code(k - 1) == 0 && (m_g.value(k - 1) == "BLOCK" || m_g.value(k - 1) == "ENDBLK");
      if (h && !bracket) m_db->stubForHandle(h, true);
    }
    m_fileSeed = m_db->m_handseed;
    if (!unbalanced.empty()) dropGroups(std::move(unbalanced));
    // Every value must be one of its group's kind: a group an object does not read is kept and written back
    // as it came, and a save must not write what the next read refuses. (No database: nothing is bound yet.)
    if (m_checkValues) {
      NcDbDxfFiler check(nullptr, &m_g, 0, m_g.size());
      for (;;) {
        while (check.skipItem() == Nc::eOk) {
        }
        if (check.filerStatus() == Nc::eEndOfFile) break;
        const std::size_t wrong = wrongGroup(check.lastPosition());
        // A recovery clears a pointer that holds no handle and gives another value of no kind of its group the
        // group's zero (a binary chunk none).
        if (wrong >= m_g.size() || !mend(isHandleReference(m_g.code(wrong)) ? kPointersCleared : kValuesReplaced))
          return fail(check.lastPosition(), nrx::toUtf8(check.errorMessage()));
        const int code = m_g.code(wrong);
        m_g.setValue(wrong, (code >= 310 && code <= 319) || code == 1004 ? "" : "0");
        check.restart(check.lastPosition(), m_g.size());
      }
    }
    std::size_t i = 0;
    std::set<std::string> seen;
    while (i < m_g.size()) {
      if (m_g.code(i) == 0 && m_g.value(i) == "EOF") return finish();
      if (m_g.code(i) != 0 || m_g.value(i) != "SECTION" || i + 1 >= m_g.size() || m_g.code(i + 1) != 2) {
        if (!mend(kTrashSkipped))
          return fail(i, m_g.code(i) != 0 ? "ожидалось начало раздела" : "ожидался раздел (SECTION)");
        // What stands between sections is skipped up to the next section or the end of file.
        while (++i < m_g.size() && !(m_g.code(i) == 0 && (m_g.value(i) == "SECTION" || m_g.value(i) == "EOF"))) {
        }
        continue;
      }
      std::string name(m_g.value(i + 1));
      std::size_t end = i + 2;
      while (end < m_g.size() && !(m_g.code(end) == 0 && m_g.value(end) == "ENDSEC")) ++end;
      // A second section of a kind would be merged into the first and saved as one: not the file that was read.
      // A recovery reads a second section of entities, blocks or objects too, and skips any other.
      if (!seen.insert(name).second) {
        const bool merged = name == "ENTITIES" || name == "BLOCKS" || name == "OBJECTS";
        if (!mend(merged ? kSectionsClosed : kTrashSkipped)) return fail(i, "раздел " + name + " встречается дважды");
        if (!merged) {
          i = end + 1;
          continue;
        }
      }
      if (end >= m_g.size()) {
        if (!mend(kSectionsClosed)) return fail(i, "у раздела " + name + " нет конца (ENDSEC)");
        // A truncated section ends where the file does; an end-of-file mark inside it ends it there.
        end = i + 2;
        while (end < m_g.size() && !(m_g.code(end) == 0 && m_g.value(end) == "EOF")) ++end;
      }
      Nc::ErrorStatus es = Nc::eOk;
      if (name == "HEADER") es = header(i + 2, end);
      else if (name == "CLASSES") es = classes(i + 2, end);
      else if (name == "TABLES") es = tables(i + 2, end);
      else if (name == "BLOCKS") es = blocks(i + 2, end);
      else if (name == "ENTITIES") es = entities(i + 2, end);
      else if (name == "OBJECTS") es = objects(i + 2, end);
      if (es != Nc::eOk) return es;
      i = end < m_g.size() && m_g.value(end) == "ENDSEC" ? end + 1 : end;
    }
    if (mend(kSectionsClosed)) return finish();
    m_error = L"файл кончается до метки конца файла (EOF): он обрезан";
    return Nc::eDwgNeedsRecovery;
  }

  // Drops the groups at the positions given (trash, counted so).
  void dropGroups(std::vector<std::size_t> bad) {
    std::sort(bad.begin(), bad.end());
    NcDxfGroupList kept;
    kept.reserve(m_g.size());
    std::size_t from = 0;
    for (std::size_t k : bad) {
      kept.append(m_g, from, k);
      from = k + 1;
    }
    kept.append(m_g, from, m_g.size());
    kept.shrink();
    m_g = std::move(kept);
    m_mends[kTrashSkipped] += bad.size();
  }

  // The group at or just after the one an item starts with (a point's) whose value is of no kind of its group.
  std::size_t wrongGroup(std::size_t at) const {
    for (std::size_t k = at; k < m_g.size() && k < at + 3; ++k) {
      NcDbDxfFiler one(nullptr, &m_g, k, k + 1);
      resbuf rb{};
      if (one.readItem(&rb) != Nc::eOk) return k;
    }
    return m_g.size();
  }

  Nc::ErrorStatus fail(std::size_t groupIndex, const std::string& what) {
    m_error = L"Строка " + std::to_wstring(2 * groupIndex + 1) + L": " + nrx::fromUtf8(what);
    return Nc::eDwgNeedsRecovery;
  }

  // Where the extended data (1001 and every group after it) of the object [i, j) start; j when it has none.
  std::size_t xdataStart(std::size_t i, std::size_t j) const {
    std::size_t x = i + 1;
    while (x < j && m_g.code(x) != 1001) ++x;
    return x;
  }
  std::vector<NcDxfGroup> groupsOf(std::size_t b, std::size_t e) const {
    std::vector<NcDxfGroup> out;
    out.reserve(e - b);
    for (std::size_t k = b; k < e; ++k) out.push_back(m_g.copy(k));
    return out;
  }

  // End of the object that starts at i (the next group 0).
  std::size_t objectEnd(std::size_t i, std::size_t end) const {
    std::size_t j = i + 1;
    while (j < end && m_g.code(j) != 0) ++j;
    return j;
  }

  Nc::ErrorStatus header(std::size_t i, std::size_t end) {
    while (i < end) {
      if (m_g.code(i) == 0 && m_g.value(i) == "CLASS") {
        // The header's end and the classes' start are lost: the classes are read as such, not as the
        // value of the last variable.
        m_warnings.push_back(L"Строка " + std::to_wstring(2 * i + 2) + L": раздел HEADER без конца, далее прочитаны классы");
        return classes(i, end);
      }
      if (m_g.code(i) != 9) {
        if (!mend(kTrashSkipped)) return fail(i, "ожидалась переменная заголовка");
        ++i;
        continue;
      }
      std::string name(m_g.value(i));
      std::size_t j = i + 1;
      while (j < end && m_g.code(j) != 9 && m_g.code(j) != 0) ++j;
      const std::string v(j > i + 1 ? m_g.value(i + 1) : std::string_view());
      auto integer = [&](std::int64_t& out) {
        NcDbDxfFiler f(m_db, &m_g, i + 1, j);
        resbuf rb{};
        if (f.readItem(&rb) != Nc::eOk) return false;
        nrx::RbKind k = nrx::rbKind(rb.restype);
        out = k == nrx::RbKind::Int16 ? rb.resval.rint : k == nrx::RbKind::Int32 ? rb.resval.rlong : 0;
        return true;
      };
      std::int64_t n = 0;
      if (name == "$HANDSEED") {
        m_handseed = parseHex(v);
      } else if (name == "$INSUNITS") {
        if (!integer(n)) return fail(i + 1, "$INSUNITS не число");
        m_db->m_insunits = static_cast<NcDb::UnitsValue>(n);
      } else if (name == "$TILEMODE") {
        if (!integer(n)) return fail(i + 1, "$TILEMODE не число");
        m_db->m_tilemode = n != 0;
      } else if (name == "$ATTREQ") {
        if (!integer(n)) return fail(i + 1, "$ATTREQ не число");
        m_db->m_attreq = static_cast<std::int16_t>(n);
      } else if (name == "$OSMODE") {
        if (!integer(n)) return fail(i + 1, "$OSMODE не число");
        m_db->m_osmode = static_cast<std::int16_t>(n);
      } else if (name == "$TEXTSIZE") {
        double d = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), d);
        if (r.ec != std::errc()) return fail(i + 1, "$TEXTSIZE не число");
        m_db->m_textsize = d;
      } else if (name == "$CLAYER") {
        m_clayer = nrx::fromUtf8(v);
      } else if (name == "$TEXTSTYLE") {
        m_textstyle = nrx::fromUtf8(v);
      } else if (name != "$ACADVER" && name != "$DWGCODEPAGE" && name != "$INSBASE" && name != "$EXTMIN" &&
                 name != "$EXTMAX" && name != "$LIMMIN" && name != "$LIMMAX") {
        // A variable holds one value or one point: groups beyond it belong to no variable, and other
        // readers refuse a header that holds them.
        std::size_t last = j;
        const bool point = j - i >= 3 && m_g.code(i + 1) == 10 && m_g.code(i + 2) == 20 &&
                           (j - i == 3 || (j - i == 4 && m_g.code(i + 3) == 30));
        if (!point && j - i > 2) {
          last = i + 2;
          m_warnings.push_back(L"Строка " + std::to_wstring(2 * last + 1) + L": у переменной заголовка " +
                               nrx::fromUtf8(name) + L" лишние значения отброшены");
        }
        for (std::size_t k = i; k < last; ++k) m_db->m_otherHeader.push_back(m_g.copy(k));
      }
      i = j;
    }
    return Nc::eOk;
  }

  Nc::ErrorStatus classes(std::size_t i, std::size_t end) {
    while (i < end) {
      std::size_t j = objectEnd(i, end);
      if (m_g.code(i) != 0 || m_g.value(i) != "CLASS") {
        if (!mend(kTrashSkipped)) return fail(i, "ожидался класс (CLASS)");
        i = j > i ? j : i + 1;
        continue;
      }
      std::string dxfName;
      for (std::size_t k = i + 1; k < j; ++k)
        if (m_g.code(k) == 1) dxfName = m_g.value(k);
      if (!NcRxClass::findByDxfName(nrx::fromUtf8(dxfName)))
        m_db->m_unknownClasses.push_back(groupsOf(i + 1, j));
      i = j;
    }
    return Nc::eOk;
  }

  // The handle the file gives an object (group 5, or 105 for dimension styles), 0 when it gives none.
  std::uint64_t fileHandle(std::size_t i, std::size_t j) const {
    for (std::size_t k = i + 1; k < j && k < i + 4; ++k)
      if (m_g.code(k) == 5 || m_g.code(k) == 105) return parseHex(m_g.value(k));
    return 0;
  }

  // Binds a new object to the stub of its handle. Group 5 is optional in DXF (R12 files and some programs
  // leave it out): such an object takes the next handle above all of the file's at once.
  Nc::ErrorStatus bind(NcDbObject* obj, std::size_t i, std::size_t j) {
    std::uint64_t h = fileHandle(i, j);
    if (h == 0) h = m_db->m_handseed;
    NcDbStub* s = m_db->stubForHandle(h, true);
    m_renumbered = false;
    if (s->object) {
      // A recovery gives the second object of a handle a fresh one; what points at the handle keeps the first.
      if (!mend(kHandlesRenumbered)) {
        delete obj;
        return fail(i, "дескриптор " + hexHandle(h) + " встречается дважды");
      }
      s = m_db->stubForHandle(m_db->allocateHandle(), true);
      m_renumbered = true;
    }
    s->object = obj;
    NcDbObjectAccess::setStub(obj, s);
    return Nc::eOk;
  }

  // Reads one object from its groups: the binary fields of an application's class when present.
  Nc::ErrorStatus fill(NcDbObject* obj, std::size_t i, std::size_t j) {
    std::size_t marker = j;
    const bool custom = m_traits.of(obj) & kCustom;
    if (custom)
      for (std::size_t k = i + 1; k < j; ++k)
        if (m_g.code(k) == 100 && m_g.value(k) == kDwgFieldsMarker) marker = k;
    if (marker < j) {
      std::vector<std::uint8_t> bytes;
      NcDbDxfFiler chunks(m_db, &m_g, marker + 1, j);
      resbuf rb{};
      while (!chunks.atEOF() && chunks.readItem(&rb) == Nc::eOk)
        if (rb.restype == 310)
          bytes.insert(bytes.end(), rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
      if (chunks.filerStatus() != Nc::eOk) return fail(marker, nrx::toUtf8(chunks.errorMessage()));
      NcDbDwgFiler bin(NcDb::kFileFiler, m_db);
      bin.setBytes(std::move(bytes));
      if (obj->dwgInFields(&bin) == Nc::eOk) return Nc::eOk;
    }
    NcDbDxfFiler& f = m_fields;
    f.restart(i + 1, marker);
    obj->dxfInFields(&f);
    if (f.filerStatus() != Nc::eOk && f.filerStatus() != Nc::eEndOfFile)
      return fail(i, std::string(m_g.value(i)) + ": " + nrx::toUtf8(f.errorMessage()));
    // An application's object read from its DXF fields alone is saved with its binary fields, which the next
    // read prefers: once every object is read (its extension dictionary and what it points at come later in
    // the file), it takes what those fields give back (a class may reset some on reading them).
    if (custom) m_fromDxfFields.push_back(obj);
    return Nc::eOk;
  }

  void settleFromDxfFields() {
    for (NcDbObject* obj : m_fromDxfFields) {
      // Open for write (so for read too) across both filings, as a class that asserts its access expects.
      NcDbObjectAccess::setWritingRaw(obj);
      NcDbDwgFiler out(NcDb::kFileFiler, m_db);
      if (obj->dwgOutFields(&out) == Nc::eOk) {
        out.rewind();
        obj->dwgInFields(&out);
      }
      NcDbObjectAccess::setClosed(obj);
    }
    m_fromDxfFields.clear();
  }

  // POLYLINE and VERTEX name several classes: the flags choose (meshes and their vertices stay as read).
  NcRxClass* classByFlags(std::string_view type, std::size_t i) const {
    int flags = 0;
    for (std::size_t k = i + 1; k < m_g.size() && m_g.code(k) != 0; ++k)
      if (m_g.code(k) == 70) {
        flags = std::atoi(std::string(m_g.value(k)).c_str());
        break;
      }
    if (type == "POLYLINE") return flags & (16 | 64) ? nullptr : flags & 8 ? NcDb3dPolyline::desc() : NcDb2dPolyline::desc();
    return flags & (64 | 128) ? nullptr : flags & 32 ? NcDb3dPolylineVertex::desc() : NcDb2dVertex::desc();
  }

  // The class of a DXF name, looked up once per name a file uses.
  NcRxClass* classByDxfName(std::string_view type) {
    // Objects of a type mostly come in runs.
    if (m_lastType && *m_lastType == type) return m_lastTypeClass;
    auto it = m_classes.find(std::string(type));
    if (it == m_classes.end()) it = m_classes.emplace(std::string(type), NcRxClass::findByDxfName(nrx::fromUtf8(type))).first;
    m_lastType = &it->first;
    return m_lastTypeClass = it->second;
  }

  NcDbObject* create(std::string_view type, bool entity, std::size_t i) {
    NcRxClass* cls = type == "POLYLINE" || type == "VERTEX" ? classByFlags(type, i)
                                                          : classByDxfName(type);
    NcDbObject* obj = nullptr;
    if (cls && entity == ((m_traits.of(cls) & kEntity) != 0)) {
      NcRxObject* fresh = cls->create();
      obj = NcDbObject::cast(fresh);
      if (!obj) delete fresh;
    }
    if (obj) return obj;
    if (entity) {
      auto* p = new NcDbProxyEntity();
      p->data().dxfName = type;
      return p;
    }
    auto* p = new NcDbProxyObject();
    p->data().dxfName = type;
    return p;
  }

  // Whether the type at i can name an object: not empty, no blank or control character, and none of the
  // file's own structure (an object "SECTION" saved back would split its section). Another is trash.
  bool namesObject(std::size_t i) const {
    const std::string_view type = m_g.value(i);
    if (type.empty() || type == "SECTION" || type == "ENDSEC" || type == "EOF" || type == "TABLE" ||
        type == "ENDTAB" || type == "CLASS")
      return false;
    return std::none_of(type.begin(), type.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  }

  Nc::ErrorStatus readObject(std::size_t i, std::size_t j, bool entity, NcDbObject*& out) {
    out = create(m_g.value(i), entity, i);
    if (Nc::ErrorStatus es = bind(out, i, j); es != Nc::eOk) {
      out = nullptr;
      return es;
    }
    // Extended data (1001 and every group after it) is kept apart from the class's fields.
    std::size_t x = xdataStart(i, j);
    if (x < j) NcDbObjectAccess::makeFileGroups(out).xdata = groupsOf(x, j);
    // The host's own classes read the extended data of their own application (a text style's font).
    const unsigned traits = m_traits.of(out);
    bool host = !(traits & (kCustom | kProxy));
    if (Nc::ErrorStatus es = fill(out, i, host ? j : x); es != Nc::eOk) {
      // A recovery keeps an object of the host's classes that does not read as the groups it came in, too.
      if (!(traits & kCustom) && !mend(kTrashSkipped)) return es;
      m_error.clear();
      out = keepAsProxy(out, i, j);
    }
    NcDbObjectAccess::setClosed(out);
    if (const NcDbStub* xdict = out->extensionDictionary().stub()) m_xdictOf.emplace(xdict, out->objectId());
    // A renumbered object's groups name its old handle: they cannot stand for it.
    const bool handled = fileHandle(i, j) != 0 && !m_renumbered;
    if (host) m_read.push_back({out, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(x), handled});
    return Nc::eOk;
  }

  // What each object of the host's classes read keeps of its groups, once every object is bound.
  void keepGroups() {
    std::vector<std::wstring> completed;
    for (const Read& r : m_read) {
      NcDbObject* reading = nullptr;
      bool opened = !r.obj->isReadEnabled() &&
                    ncdbOpenNcDbObject(reading, r.obj->objectId(), NcDb::kForNotify, true) == Nc::eOk;
      // Most objects write back exactly what they were read from: that is found without keeping a group.
      NcDbDxfFiler& f = m_check;
      f.restart();
      f.expect(&m_g, r.begin + 1, r.end);
      r.obj->dxfOutFields(&f);
      if (opened) reading->close();
      if (f.wroteExpected()) continue;
      std::vector<NcDxfGroup>& written = f.written();
      auto ownXdata = std::find_if(written.begin(), written.end(), [](const NcDxfGroup& g) { return g.code == 1001; });
      if (ownXdata != written.end()) {
        // What the class writes of its own application it reads again: the file's copy is not kept twice.
        if (auto* kept = const_cast<NcDbFileGroups*>(NcDbObjectAccess::fileGroups(r.obj)))
          nrx::dropXdataApps(kept->xdata, std::vector<NcDxfGroup>(ownXdata, written.end()));
        written.erase(ownXdata, written.end());
      }
      // A source that lacks what the format requires would be saved as a file other readers refuse.
      const bool complete = !nrx::lacksRequiredGroups(m_g, r.begin + 1, r.end, written);
      if (!complete) completed.push_back(nrx::fromUtf8(m_g.value(r.begin)) + L" " + nrx::fromUtf8(hexHandle(r.obj->objectId().handle())));
      NcDbFileGroups kept;
      // An object given an owner here is not what its groups say.
      const bool asRead = r.handled && !m_legacy && complete && !m_ownerGiven.count(r.obj);
      nrx::keepFileGroups(kept, m_g, r.begin + 1, r.end, written, asRead);
      if (kept.source.empty() && kept.leftovers.empty()) continue;
      NcDbFileGroups& into = NcDbObjectAccess::makeFileGroups(r.obj);
      into.source = std::move(kept.source);
      into.leftovers = std::move(kept.leftovers);
      into.writtenHash = kept.writtenHash;
      into.readColor = kept.readColor;
    }
    m_read.clear();
    if (!completed.empty()) {
      std::wstring list;
      for (std::size_t k = 0; k < completed.size() && k < 10; ++k) list += (k ? L", " : L"") + completed[k];
      if (completed.size() > 10) list += L" и ещё " + std::to_wstring(completed.size() - 10);
      m_warnings.push_back(L"Объекты без обязательных значений дополнены значениями по умолчанию: " + list);
    }
  }

  // One damaged object of an application's class does not make the drawing unreadable: it is kept as the groups
  // it was read from, saved back unchanged, and reported once.
  NcDbObject* keepAsProxy(NcDbObject* damaged, std::size_t i, std::size_t j) {
    NcDbObject* proxy = nullptr;
    NcDbProxyData* data = nullptr;
    if (NcDbEntity::cast(damaged)) {
      auto* p = new NcDbProxyEntity();
      data = &p->data(), proxy = p;
    } else {
      auto* p = new NcDbProxyObject();
      data = &p->data(), proxy = p;
    }
    data->dxfName = m_g.value(i);
    std::wstring handle = L"?";
    if (NcDbStub* s = damaged->objectId().stub()) {
      s->object = proxy;
      NcDbObjectAccess::setStub(proxy, s);
      handle = nrx::fromUtf8(hexHandle(s->handle));
    }
    NcDbObjectAccess::setStub(damaged, nullptr);
    delete damaged;
    NcDbDxfFiler f(m_db, &m_g, i + 1, j);
    proxy->dxfInFields(&f);
    m_warnings.push_back(L"Объект " + nrx::fromUtf8(m_g.value(i)) + L" " + handle +
                         L": объект не прочитан и сохранён как есть");
    return proxy;
  }


  Nc::ErrorStatus tables(std::size_t i, std::size_t end) {
    while (i < end) {
      if (m_g.code(i) != 0 || m_g.value(i) != "TABLE") {
        if (!mend(kTrashSkipped)) return fail(i, "ожидалась таблица (TABLE)");
        i = objectEnd(i, end);
        continue;
      }
      std::size_t j = objectEnd(i, end);
      std::string type;
      for (std::size_t k = i + 1; k < j; ++k)
        if (m_g.code(k) == 2) {
          type = m_g.value(k);
          break;
        }
      NcDbSymbolTable* table = nullptr;
      NcDbObjectId* slot = nullptr;
      if (type == "BLOCK_RECORD") table = new NcDbBlockTable(), slot = &m_db->m_blockTable;
      else if (type == "LAYER") table = new NcDbLayerTable(), slot = &m_db->m_layerTable;
      else if (type == "STYLE") table = new NcDbTextStyleTable(), slot = &m_db->m_styleTable;
      else if (type == "LTYPE") table = new NcDbLinetypeTable(), slot = &m_db->m_linetypeTable;
      else if (type == "VPORT") table = new NcDbViewportTable(), slot = &m_db->m_vportTable;
      else if (type == "VIEW") table = new NcDbViewTable(), slot = &m_db->m_viewTable;
      else if (type == "UCS") table = new NcDbUCSTable(), slot = &m_db->m_ucsTable;
      else if (type == "APPID") table = new NcDbRegAppTable(), slot = &m_db->m_appidTable;
      else if (type == "DIMSTYLE") table = new NcDbDimStyleTable(), slot = &m_db->m_dimstyleTable;
      std::size_t k = j;
      if (table) {
        if (Nc::ErrorStatus es = bind(table, i, j); es != Nc::eOk) return es;
        NcDbDxfFiler f(m_db, &m_g, i + 1, j);
        resbuf rb{};
        f.readItem(&rb);  // the table's name
        table->dxfInFields(&f);
        NcDbObjectAccess::setClosed(table);
        *slot = table->objectId();
      }
      while (k < end && !(m_g.code(k) == 0 && m_g.value(k) == "ENDTAB")) {
        std::size_t e = objectEnd(k, end);
        if (table) {
          NcRxClass* cls = classByDxfName(m_g.value(k));
          // A recovery skips a record without a name: it cannot be looked up, and other readers refuse it.
          bool named = !m_recover;
          for (std::size_t n = k + 1; n < e && !named; ++n) named = m_g.code(n) == 2 && !m_g.value(n).empty();
          if (cls && !named) ++m_mends[kTrashSkipped];
          else if (cls && cls->isDerivedFrom(table->recordClass())) {
            NcDbObject* rec = nullptr;
            if (Nc::ErrorStatus es = readObject(k, e, false, rec); es != Nc::eOk) return es;
            NcDbObjectAccess::setOwnerRaw(rec, table->objectId());
            table->m_records.push_back(rec->objectId());
          }
        }
        k = e;
      }
      if (k >= end) {
        if (!mend(kSectionsClosed)) return fail(i, "у таблицы " + type + " нет конца (ENDTAB)");
        return Nc::eOk;
      }
      i = k + 1;
    }
    return Nc::eOk;
  }

  NcDbBlockTableRecord* blockOf(NcDbObjectId id) { return NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(id)); }

  // Adds an entity to its owner: a block, or the block reference whose attribute list it belongs to.
  void attach(NcDbEntity* ent, NcDbBlockTableRecord* current) {
    NcDbObject* owner = NcDbObjectAccess::peek(ent->ownerId());
    const unsigned mine = m_traits.of(ent), owners = m_traits.of(owner);
    if (owners & kVertexRun) {
      auto* run = static_cast<NcDbVertexRun*>(owner);
      if (mine & kSequenceEnd) run->m_seqend = ent->objectId();
      else run->m_vertices.push_back(ent->objectId());
      return;
    }
    // A file without owner handles: the vertices and the end of their run follow their polyline at once.
    if (m_lastRun && (mine & (kVertex | kSequenceEnd))) {
      NcDbObjectAccess::setOwnerRaw(ent, m_lastRun->objectId());
      if (mine & kSequenceEnd) {
        m_lastRun->m_seqend = ent->objectId();
        m_lastRun = nullptr;
      } else {
        m_lastRun->m_vertices.push_back(ent->objectId());
      }
      return;
    }
    m_lastRun = nullptr;
    if (owners & kBlockReference) {
      auto* ref = static_cast<NcDbBlockReference*>(owner);
      if (mine & kSequenceEnd) ref->m_seqend = ent->objectId();
      else ref->m_attributes.push_back(ent->objectId());
      return;
    }
    if ((mine & kAttribute) && m_lastInsert) {
      NcDbObjectAccess::setOwnerRaw(ent, m_lastInsert->objectId());
      m_lastInsert->m_attributes.push_back(ent->objectId());
      return;
    }
    if ((mine & kSequenceEnd) && m_lastInsert) {
      NcDbObjectAccess::setOwnerRaw(ent, m_lastInsert->objectId());
      m_lastInsert->m_seqend = ent->objectId();
      m_lastInsert = nullptr;
      return;
    }
    // Attributes and the end of their list follow their block reference at once.
    m_lastInsert = nullptr;
    auto* block = owners & kBlockRecord ? static_cast<NcDbBlockTableRecord*>(owner) : nullptr;
    if (!block) {
      block = current;
      if (block) NcDbObjectAccess::setOwnerRaw(ent, block->objectId());
    }
    if (block) block->m_entities.push_back(ent->objectId());
    if (mine & (kBlockReference | kVertexRun)) m_sequences.push_back(ent);
    if (mine & kBlockReference) m_lastInsert = static_cast<NcDbBlockReference*>(ent);
    m_lastRun = mine & kVertexRun ? static_cast<NcDbVertexRun*>(ent) : nullptr;
  }

  Nc::ErrorStatus readEntities(std::size_t i, std::size_t end, NcDbBlockTableRecord* current, const char* stop,
                               std::size_t& next) {
    m_lastInsert = nullptr;
    m_lastRun = nullptr;
    while (i < end && !(stop && (m_g.value(i) == stop || endsBlock(i, end)))) {
      if (m_g.code(i) != 0) {
        if (!mend(kTrashSkipped)) return fail(i, "ожидался примитив");
        ++i;
        continue;
      }
      std::size_t j = objectEnd(i, end);
      if (!namesObject(i)) {
        ++m_mends[kTrashSkipped];
        i = j;
        continue;
      }
      NcDbObject* obj = nullptr;
      if (Nc::ErrorStatus es = readObject(i, j, true, obj); es != Nc::eOk) return es;
      ++m_entitiesRead;
      attach(static_cast<NcDbEntity*>(obj), m_legacy && !stop && inPaperSpace(i, j) ? blockOf(m_db->paperSpaceId()) : current);
      i = j;
    }
    next = i;
    return Nc::eOk;
  }

  // Whether the object at i cannot be an entity of the block before it: the next block's BLOCK, or a block end
  // whose name is damaged (its groups are those of an ENDBLK).
  bool endsBlock(std::size_t i, std::size_t end) const {
    if (m_g.code(i) != 0) return false;
    if (m_g.value(i) == "BLOCK") return true;
    for (std::size_t k = i + 1; k < end && m_g.code(k) != 0; ++k)
      if (m_g.code(k) == 100 && m_g.value(k) == "AcDbBlockEnd") return true;
    return false;
  }

  // An R12 entity of the entities section is in paper space by its group 67.
  bool inPaperSpace(std::size_t i, std::size_t j) const {
    for (std::size_t k = i + 1; k < j; ++k)
      if (m_g.code(k) == 67) return m_g.value(k).find('1') != std::string::npos;
    return false;
  }

  // An R12 file has no block records: each block gets one, with the tables the file lacks.
  void legacyBlockRecords(std::size_t i, std::size_t end) {
    if (!m_legacy) return;
    m_db->buildMissing();
    auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
    for (; i < end; ++i) {
      if (m_g.code(i) != 0 || m_g.value(i) != "BLOCK") continue;
      std::size_t j = objectEnd(i, end);
      for (std::size_t k = i + 1; k < j; ++k) {
        if (m_g.code(k) != 2) continue;
        std::wstring name = nrx::fromUtf8(m_g.value(k));
        NcDbObjectId id;
        if (!name.empty() && bt->getAt(name.c_str(), id) != Nc::eOk) makeBlockRecord(name);
        break;
      }
    }
  }

  // A block record for a block the file gives none; null when none is made (no block table).
  NcDbBlockTableRecord* makeBlockRecord(const std::wstring& name) {
    auto* rec = new NcDbBlockTableRecord();
    rec->setName(name.c_str());
    NcDbSymbolTable* table = nullptr;
    NcDbObjectId id;
    if (ncdbOpenObject(table, m_db->m_blockTable, NcDb::kForWrite) != Nc::eOk) {
      delete rec;
      return nullptr;
    }
    const bool added = table->add(id, rec) == Nc::eOk;
    table->close();
    if (!added) {
      delete rec;
      return nullptr;
    }
    rec->close();
    return rec;
  }

  Nc::ErrorStatus blocks(std::size_t i, std::size_t end) {
    legacyBlockRecords(i, end);
    while (i < end) {
      if (m_g.code(i) != 0 || m_g.value(i) != "BLOCK") {
        if (!mend(kTrashSkipped)) return fail(i, "ожидался блок (BLOCK)");
        i = objectEnd(i, end);
        continue;
      }
      std::size_t j = objectEnd(i, end);
      std::uint64_t begin = 0;
      NcDbBlockTableRecord* rec = nullptr;
      std::wstring name, comments;
      std::int16_t flags = 0;
      NcGePoint3d origin;
      std::size_t x = xdataStart(i, j);
      NcDbDxfFiler f(m_db, &m_g, i + 1, x);
      resbuf rb{};
      while (!f.atEOF() && f.readItem(&rb) == Nc::eOk) {
        switch (rb.restype) {
          case 5: begin = parseHex(nrx::toUtf8(rb.resval.rstring)); break;
          case 330: if (!rec) rec = blockOf(nrx::asObjectId(rb)); break;
          case 2: name = rb.resval.rstring; break;
          case 70: flags = rb.resval.rint; break;
          case 10: origin = nrx::asPoint(rb); break;
          case 4: comments = rb.resval.rstring; break;
          default: break;
        }
      }
      if (f.filerStatus() != Nc::eOk && f.filerStatus() != Nc::eEndOfFile) return fail(i, nrx::toUtf8(f.errorMessage()));
      if (!rec) {
        auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
        NcDbObjectId id;
        if (bt && bt->getAt(name.c_str(), id) == Nc::eOk) rec = blockOf(id);
      }
      if (!rec && !name.empty() && mend(kBlockRecordsMade)) rec = makeBlockRecord(name);
      if (!rec) return fail(i, "у блока " + nrx::toUtf8(name) + " нет записи в таблице блоков");
      rec->setFlags(flags);
      rec->m_origin = origin;
      rec->m_comments = comments;
      rec->m_bracketXdata[0] = groupsOf(x, j);
      std::size_t k = j;
      if (Nc::ErrorStatus es = readEntities(j, end, rec, "ENDBLK", k); es != Nc::eOk) return es;
      if (k >= end) {
        if (!mend(kSectionsClosed)) return fail(i, "у блока " + nrx::toUtf8(name) + " нет конца (ENDBLK)");
        rec->setBracketHandles(begin, 0);
        m_maxBracket = std::max(m_maxBracket, begin);
        return Nc::eOk;
      }
      std::size_t e = objectEnd(k, end);
      std::uint64_t last = 0;
      if (m_g.value(k) != "ENDBLK") {
        // A damaged end stands for the ENDBLK; a block the next one follows at once ends before it.
        const bool damagedEnd = m_g.value(k) != "BLOCK";
        m_warnings.push_back(L"Строка " + std::to_wstring(2 * k + 2) + L": блок " + name +
                             (damagedEnd ? L" закончен строкой \"" + nrx::fromUtf8(m_g.value(k)) + L"\" вместо ENDBLK"
                                         : std::wstring(L" без ENDBLK закончен перед следующим блоком")));
        if (!damagedEnd) e = k;
      }
      if (e > k) {
        std::size_t ex = xdataStart(k, e);
        for (std::size_t g = k + 1; g < ex; ++g)
          if (m_g.code(g) == 5) last = parseHex(m_g.value(g));
        rec->m_bracketXdata[1] = groupsOf(ex, e);
      }
      rec->setBracketHandles(begin, last);
      m_maxBracket = std::max({m_maxBracket, begin, last});
      i = e;
    }
    return Nc::eOk;
  }

  Nc::ErrorStatus entities(std::size_t i, std::size_t end) {
    legacyBlockRecords(i, i);
    std::size_t next;
    return readEntities(i, end, blockOf(m_db->modelSpaceId()), nullptr, next);
  }

  Nc::ErrorStatus objects(std::size_t i, std::size_t end) {
    bool first = true;
    while (i < end) {
      if (m_g.code(i) != 0) {
        if (!mend(kTrashSkipped)) return fail(i, "ожидался объект");
        ++i;
        continue;
      }
      std::size_t j = objectEnd(i, end);
      if (!namesObject(i)) {
        ++m_mends[kTrashSkipped];
        i = j;
        continue;
      }
      NcDbObject* obj = nullptr;
      if (Nc::ErrorStatus es = readObject(i, j, false, obj); es != Nc::eOk) return es;
      // The first object of the section is the named-objects dictionary (a second section's does not replace it).
      if (first && NcDbDictionary::cast(obj) && m_db->m_namedObjects.isNull()) m_db->m_namedObjects = obj->objectId();
      m_sectionObjects.push_back(obj);
      first = false;
      i = j;
    }
    return Nc::eOk;
  }

  // A polyline's vertices and a block reference's attributes end with a SEQEND, which other readers need: one
  // the file lacks is made, counted with the truncated sections.
  void settleSequenceEnds() {
    for (NcDbEntity* ent : m_sequences) {
      NcDbObjectId* seqend = nullptr;
      if (m_traits.of(ent) & kVertexRun) {
        auto* run = static_cast<NcDbVertexRun*>(ent);
        if (!run->m_vertices.empty()) seqend = &run->m_seqend;
      } else {
        auto* ref = static_cast<NcDbBlockReference*>(ent);
        if (!ref->m_attributes.empty()) seqend = &ref->m_seqend;
      }
      if (!seqend || NcDbObjectAccess::peek(*seqend)) continue;
      auto* end = new NcDbSequenceEnd();
      NcDbStub* stub = m_db->stubForHandle(m_db->allocateHandle(), true);
      stub->object = end;
      NcDbObjectAccess::setStub(end, stub);
      NcDbObjectAccess::setOwnerRaw(end, ent->objectId());
      end->setLayer(ent->layerId());
      NcDbObjectAccess::setClosed(end);
      *seqend = end->objectId();
      ++m_mends[kSectionsClosed];
    }
    m_sequences.clear();
  }

  // Opens a dictionary for write, made under the name in the named-objects dictionary when it is missing;
  // null when it cannot be. What is opened here changes, so neither is saved as the groups it was read from.
  NcDbDictionary* openNamedDictionary(const wchar_t* name) {
    NcDbDictionary* root = nullptr;
    if (ncdbOpenObject(root, m_db->m_namedObjects, NcDb::kForWrite) != Nc::eOk) return nullptr;
    NcDbObjectId id;
    NcDbDictionary* dict = nullptr;
    if (root->getAt(name, id) == Nc::eOk) {
      root->close();
      if (ncdbOpenObject(dict, id, NcDb::kForWrite) != Nc::eOk) return nullptr;
      m_ownerGiven.insert(dict);
      return dict;
    }
    dict = new NcDbDictionary();
    if (root->setAt(name, dict, id) != Nc::eOk) {
      delete dict;
      dict = nullptr;
    }
    m_ownerGiven.insert(root);
    root->close();
    return dict;
  }

  // Entries naming a handle no object has. A dictionary neither lists nor writes them (other readers drop
  // them), but its groups as read hold them: one that has any is saved from what it holds.
  static std::size_t danglingEntries(const NcDbDictionary* dict) {
    std::size_t n = 0;
    for (const auto& e : dict->entries()) n += !e.id.isValid() || !NcDbObjectAccess::peek(e.id);
    return n;
  }

  // The layout dictionary lists the layouts that name it their owner and nothing that is gone: a layout
  // it leaves out is lost at the next read, an entry of nothing is one other readers drop. Settled at every
  // read, so the save of a drawing read reads as it was saved.
  void settleLayoutDictionary() {
    // The layout a space names, when it names no live space itself (its groups were cut short), is the
    // space's: other readers cannot open a layout of no space.
    for (const auto& [space, layoutName] : spaces())
      if (NcDbBlockTableRecord* rec = blockOf(space))
        if (auto* named = NcDbLayout::cast(NcDbObjectAccess::peek(rec->getLayoutId())); named && !blockOf(named->getBlockTableRecordId()))
          m_mends[kLayoutsLinked] += linkLayout(named, space, layoutName);
    auto* layouts = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId()));
    if (!layouts) return;
    const std::size_t dangling = danglingEntries(layouts);
    std::vector<NcDbLayout*> unlisted;
    for (NcDbObject* obj : m_sectionObjects)
      if (auto* layout = NcDbLayout::cast(obj); layout && layout->ownerId() == layouts->objectId() &&
                                                blockOf(layout->getBlockTableRecordId()) && !layouts->has(obj->objectId()))
        unlisted.push_back(layout);
    if (!dangling && unlisted.empty()) return;
    NcDbDictionary* writing = nullptr;
    if (ncdbOpenObject(writing, layouts->objectId(), NcDb::kForWrite) != Nc::eOk) return;
    m_ownerGiven.insert(writing);
    m_mends[kPointersCleared] += dangling;
    for (NcDbLayout* layout : unlisted) m_mends[kLayoutsListed] += listLayout(writing, layout);
    writing->close();
  }

  // Lists a layout in the layout dictionary under its name, or (that name taken or empty) under one of its
  // handle that it then takes.
  bool listLayout(NcDbDictionary* into, NcDbLayout* layout) {
    std::wstring key = layout->getLayoutName();
    if (key.empty() || into->has(key.c_str())) key = L"Лист" + nrx::fromUtf8(hexHandle(layout->objectId().handle()));
    NcDbObjectId id;
    if (into->setAt(key.c_str(), layout, id) != Nc::eOk) return false;
    if (key != layout->getLayoutName()) renameLayout(layout, key);
    m_ownerGiven.insert(layout);
    return true;
  }

  // The two spaces and the names of the layouts made for them.
  std::array<std::pair<NcDbObjectId, const wchar_t*>, 2> spaces() const {
    return {{{m_db->modelSpaceId(), L"Model"}, {m_db->paperSpaceId(), L"Layout1"}}};
  }

  // Model and paper space each have their layout: a drawing without them gets them, counted as mended.
  void settleLayouts() {
    for (const auto& [space, layoutName] : spaces()) {
      NcDbBlockTableRecord* rec = blockOf(space);
      if (!rec) continue;
      if (NcDbLayout::cast(NcDbObjectAccess::peek(rec->getLayoutId()))) continue;
      NcDbDictionary* layouts = openNamedDictionary(L"ACAD_LAYOUT");
      if (!layouts) return;
      // A layout of the dictionary that names the space already is taken.
      NcDbObjectId found;
      for (const auto& e : layouts->entries())
        if (auto* l = NcDbLayout::cast(NcDbObjectAccess::peek(e.id)); l && l->getBlockTableRecordId() == space) found = e.id;
      if (found.isNull()) {
        std::wstring name = layoutName;
        for (int n = 2; layouts->has(name.c_str()); ++n) name = std::wstring(layoutName) + std::to_wstring(n);
        auto* layout = new NcDbLayout();
        layout->setLayoutName(name.c_str());
        layout->setTabOrder(static_cast<int>(layouts->numEntries()));
        layout->setBlockTableRecordId(space);
        if (layouts->setAt(name.c_str(), layout, found) == Nc::eOk) layout->close();
        else delete layout, found.setNull();
        m_mends[kLayoutsMade] += !found.isNull();
      }
      layouts->close();
      NcDbBlockTableRecord* writing = nullptr;
      if (!found.isNull() && ncdbOpenObject(writing, space, NcDb::kForWrite) == Nc::eOk) {
        writing->setLayoutId(found);
        writing->close();
        m_ownerGiven.insert(writing);
      }
    }
  }

  // Gives a layout its space, and (it has none) a name: its entry's in its dictionary, else the space's own.
  bool linkLayout(NcDbLayout* layout, NcDbObjectId space, const wchar_t* spaceLayoutName) {
    NcDbLayout* writing = nullptr;
    if (ncdbOpenObject(writing, layout->objectId(), NcDb::kForWrite) != Nc::eOk) return false;
    writing->setBlockTableRecordId(space);
    if (!*writing->getLayoutName()) {
      std::wstring name;
      auto* owner = NcDbDictionary::cast(NcDbObjectAccess::peek(writing->ownerId()));
      if (!owner || owner->nameAt(writing->objectId(), name) != Nc::eOk || name.empty()) name = spaceLayoutName;
      writing->setLayoutName(name.c_str());
    }
    writing->close();
    m_ownerGiven.insert(layout);
    return true;
  }

  void renameLayout(NcDbLayout* layout, const std::wstring& name) {
    NcDbLayout* writing = nullptr;
    if (ncdbOpenObject(writing, layout->objectId(), NcDb::kForWrite) != Nc::eOk) return;
    writing->setLayoutName(name.c_str());
    writing->close();
  }

  // Every object of the objects section has a live owner: the dictionary that names it, else (a layout) the
  // layout dictionary, else the named-objects dictionary under a name of its own. Other readers delete an
  // object without one. Counted as mended.
  void settleOwners() {
    auto alive = [](NcDbObjectId id) { return id.isValid() && NcDbObjectAccess::peek(id) != nullptr; };
    std::unordered_map<const NcDbStub*, NcDbObjectId> named;
    for (NcDbObject* obj : m_sectionObjects) {
      auto* dict = NcDbDictionary::cast(obj);
      if (!dict) continue;
      for (const auto& e : dict->entries())
        if (alive(e.id)) named.emplace(e.id.stub(), obj->objectId());
      if (const std::size_t dangling = danglingEntries(dict)) {
        m_mends[kPointersCleared] += dangling;
        m_ownerGiven.insert(obj);
      }
    }
    for (NcDbObject* obj : m_sectionObjects) {
      if (obj->objectId() == m_db->m_namedObjects || alive(obj->ownerId())) continue;
      NcDbObjectId owner;
      if (auto x = m_xdictOf.find(obj->objectId().stub()); x != m_xdictOf.end()) owner = x->second;
      else if (auto n = named.find(obj->objectId().stub()); n != named.end()) owner = n->second;
      if (!owner.isNull() && owner != obj->objectId()) {
        NcDbObjectAccess::setOwnerRaw(obj, owner);
        m_ownerGiven.insert(obj);
        ++m_mends[kOwnersSet];
        continue;
      }
      // What lists it in its data (an object of an unknown class owning it through a hard pointer) keeps it.
      // A layout of no live space is no tab: it is kept among the recovered objects.
      auto* layout = NcDbLayout::cast(obj);
      if (layout && !blockOf(layout->getBlockTableRecordId())) layout = nullptr;
      NcDbDictionary* into = openNamedDictionary(layout ? L"ACAD_LAYOUT" : L"KV_RECOVERED");
      if (!into) continue;
      NcDbObjectId id;
      const std::wstring key = L"*" + nrx::fromUtf8(hexHandle(obj->objectId().handle()));
      if (layout ? listLayout(into, layout) : into->setAt(key.c_str(), obj, id) == Nc::eOk) {
        m_ownerGiven.insert(obj);
        ++m_mends[kOwnersSet];
      }
      into->close();
    }
  }

  NcDbObjectId recordByName(NcDbObjectId tableId, const std::wstring& name) {
    auto* t = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId));
    NcDbObjectId id;
    if (t) t->getAt(name.c_str(), id);
    return id;
  }

  Nc::ErrorStatus finish() {
    std::uint64_t seed = std::max(m_handseed, m_maxBracket + 1);
    if (seed > m_db->m_handseed) m_db->m_handseed = seed;
    if (m_legacy) m_db->buildMissing();
    // A recovery makes the tables, spaces and dictionaries a damaged file lacks.
    if (m_recover) m_db->buildMissing();
    if (m_db->m_blockTable.isNull() || !blockOf(m_db->modelSpaceId()))
      return fail(0, "в чертеже нет пространства модели");
    if (m_db->m_layerTable.isNull() || m_db->m_namedObjects.isNull())
      return fail(0, "в чертеже нет таблицы слоёв или словаря именованных объектов");
    // The records every drawing has (layer 0, the Standard style, the linetypes by layer and by block, …) are made
    // now when the file lacks them: an entity saved on layer 0 would otherwise make it at the next read.
    if (!m_legacy) m_db->buildMissing();
    // A block the file gave no BLOCK or ENDBLK handle (or no BLOCK section at all) gets fresh ones. The
    // handles of BLOCK and ENDBLK are no objects of their own, so only here is it seen that one is taken.
    std::set<std::uint64_t> brackets;
    if (auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable)))
      for (const NcDbObjectId& id : bt->recordIds())
        if (NcDbBlockTableRecord* rec = blockOf(id)) {
          if (!rec->beginHandle() || !rec->endHandle()) {
            std::uint64_t b = rec->beginHandle() ? rec->beginHandle() : m_db->allocateHandle();
            rec->setBracketHandles(b, rec->endHandle() ? rec->endHandle() : m_db->allocateHandle());
          }
          for (std::uint64_t h : {rec->beginHandle(), rec->endHandle()}) {
            const NcDbStub* taken = m_db->stubForHandle(h, false);
            if (!brackets.insert(h).second || (taken && taken->object)) {
              if (!mend(kHandlesRenumbered)) return fail(0, "дескриптор " + hexHandle(h) + " встречается дважды");
              const std::uint64_t fresh = m_db->allocateHandle();
              brackets.insert(fresh);
              rec->setBracketHandles(h == rec->beginHandle() ? fresh : rec->beginHandle(),
                                     h == rec->beginHandle() ? rec->endHandle() : fresh);
            }
          }
        }
    // The next handle follows what the drawing holds and the file names, not the handles reading drew and left
    // unused: the same drawing read again starts from the same one.
    std::uint64_t next = std::max({m_handseed, m_fileSeed, m_maxBracket + 1});
    for (const NcDbStub& stub : m_db->stubs())
      if (stub.object) next = std::max(next, stub.handle + 1);
    for (std::uint64_t h : brackets) next = std::max(next, h + 1);
    m_db->m_handseed = next;
    m_db->m_clayer = recordByName(m_db->m_layerTable, m_clayer.empty() ? L"0" : m_clayer);
    if (m_db->m_clayer.isNull()) m_db->m_clayer = recordByName(m_db->m_layerTable, L"0");
    m_db->m_textstyle = recordByName(m_db->m_styleTable, m_textstyle.empty() ? L"Standard" : m_textstyle);
    settleLayoutDictionary();
    // A recovery gives the spaces their layouts and every object an owner.
    if (m_recover) {
      settleLayouts();
      settleOwners();
    }
    m_sectionObjects.clear();
    settleSequenceEnds();
    settleFromDxfFields();
    keepGroups();
    return Nc::eOk;
  }

  NcDbDatabase* m_db;
  std::vector<NcDbObject*> m_fromDxfFields;  // application objects read from their DXF fields alone
  NcDxfGroupList m_g;
  std::unordered_map<std::string, NcRxClass*> m_classes;
  const std::string* m_lastType = nullptr;
  NcRxClass* m_lastTypeClass = nullptr;
  std::wstring m_error, m_clayer, m_textstyle;
  std::uint64_t m_handseed = 0, m_maxBracket = 0, m_fileSeed = 0;
  std::vector<std::wstring> m_warnings;
  NcDbBlockReference* m_lastInsert = nullptr;
  NcDbVertexRun* m_lastRun = nullptr;
  bool m_legacy = false, m_checkValues = true;
  std::uint64_t m_aboveReferences = 0;
  bool m_recover = false, m_renumbered = false;
  std::array<std::size_t, kMendKinds> m_mends{};
  std::size_t m_entitiesRead = 0;
  std::vector<NcDbObject*> m_sectionObjects;  // the objects of the objects section, in file order
  std::vector<NcDbEntity*> m_sequences;        // polylines and block references read
  std::unordered_map<const NcDbStub*, NcDbObjectId> m_xdictOf;  // extension dictionaries and their objects
  std::unordered_set<const NcDbObject*> m_ownerGiven;  // objects the read gave an owner, a layout or cleared
  // The objects of the host's classes read, with their groups [begin, end) and whether the file gave a handle.
  struct Read {
    NcDbObject* obj;
    std::uint32_t begin, end : 31, handled : 1;
  };
  std::vector<Read> m_read;
  ClassTraits m_traits;
  // The filers every object is read and checked with, kept from one object to the next.
  NcDbDxfFiler m_fields{m_db, &m_g, 0, 0}, m_check{m_db};
};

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

// Splits the file into groups; false with the line when a code line is not a number or a value is missing.
// Escaped texts are decoded as they are met.
bool splitGroups(std::string_view text, NcDxfGroupList& out, std::wstring& error, SplitFacts& facts) {
  const char* p = text.data();
  const char* const n = p + text.size();
  std::size_t line = 0;
  bool& plain = facts.plain;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") p += 3;
  // About one group for every two lines: the list is sized once.
  out.reserve(static_cast<std::size_t>(std::count(p, n, '\n')) / 2 + 1, text.size());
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
  const char *cb = nullptr, *ce = nullptr, *vb = nullptr, *ve = nullptr;
  while (p < n) {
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
        error = L"Строка " + std::to_wstring(line) + L": ожидался код группы";
        return false;
      }
    }
    if (!nextLine(vb, ve)) {
      if (facts.recover) {
        ++facts.trash;
        break;
      }
      error = L"Строка " + std::to_wstring(line) + L": файл кончается внутри группы, он обрезан";
      return false;
    }
    std::string_view value(vb, static_cast<std::size_t>(ve - vb));
    // A text ends at a NUL byte, as every reader that takes it for a C string sees it: what follows could
    // not come back the same through the objects that hold it.
    if (const void* z = std::memchr(value.data(), 0, value.size()))
      value = value.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - value.data()));
    std::string decoded;
    if (facts.utf8) {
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
    if (!out.push(code, value)) {
      if (facts.recover && out.size() < (std::size_t(1) << 31)) {
        facts.trash += 2;
        continue;
      }
      error = L"Строка " + std::to_wstring(line - 1) + L": код группы вне допустимого диапазона или файл слишком велик для чтения";
      return false;
    }
    // What follows the end of file is no part of the drawing: a recovery skips it.
    if (facts.recover && code == 0 && value == "EOF") {
      for (const char* b; nextLine(b, ce);)
        if (ce > b) ++facts.trash;
      break;
    }
  }
  return true;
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
  std::vector<std::wstring> mended;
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
  std::string codePage;
  const bool utf8 = nrx::dxfFileIsUtf8(view, codePage);
  if (!utf8) {
    text = nrx::dxfFileToUtf8(text.empty() ? std::string(view) : std::move(text), codePage);
    block.release();
    view = text;
  }
  NcDxfGroupList groups;
  SplitFacts facts;
  facts.utf8 = utf8;
  facts.recover = recover;
  if (!splitGroups(view, groups, m_fileError, facts)) {
    m_fileError = name + L": " + m_fileError;
    return Nc::eDwgNeedsRecovery;
  }
  block.release();
  std::string().swap(text);
  groups.shrink();
  bool legacy = nrx::isLegacyDxf(groups);
  if (legacy) nrx::addSubclassMarkers(groups);
  NcDbDatabase fresh(false);
  if (!codePage.empty()) fresh.m_dwgCodePage = codePage;
  NcDbDxfReader reader(&fresh, std::move(groups), legacy, !facts.plain, facts.aboveReferences, recover);
  std::wstring error;
  Nc::ErrorStatus es = reader.read(error);
  if (es == Nc::eOk && recover && reader.entitiesRead() == 0) {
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
      L"листам возвращены их пространства",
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

Nc::ErrorStatus NcDbDatabase::dxfOut(const wchar_t* fileName) {
  m_fileError.clear();
  if (!fileName || !*fileName) return Nc::eInvalidInput;
  // A save onto a link writes the drawing the link names.
  const std::filesystem::path path = nrx::SaveTarget(toPath(fileName));
  const std::filesystem::path folder = path.parent_path();
  auto failed = [&](const wchar_t* what, int err) {
    m_fileError = std::wstring(what) + fileName;
    std::wstring cause = nrx::SaveFailureCause(err, folder);
    if (!cause.empty()) m_fileError += L": " + cause;
    return Nc::eFileAccessErr;
  };
  // A file marked read-only is not replaced (whoever runs the save); one saved over keeps its mode.
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  errno = 0;
  if (exists && !nrx::IsWritableFile(path)) {
    // On a file system mounted read-only it is the folder that takes no file.
    if (errno == EROFS) return failed(L"нельзя записать файл ", EROFS);
    m_fileError = std::wstring(L"файл доступен только для чтения: ") + fileName;
    return Nc::eFileAccessErr;
  }
  nrx::RemoveStaleTemporaries(path);
  std::filesystem::path tmp = path;
  tmp += ".kvtmp" + std::to_string(::getpid());
  {
    nrx::SaveSignalGuard signals(tmp);
    errno = 0;
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return failed(L"нельзя записать файл ", errno);
    bool written = false;
    int err = 0;
    try {
      NcDbDxfWriter writer(this, out);
      written = writer.write();
      if (!written) err = writer.error();
    } catch (...) {
      // No half-written temporary stays behind whatever stopped the writing.
      std::fclose(out);
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      throw;
    }
    if (std::fflush(out) != 0) {
      written = false;
      if (!err) err = errno;
    }
    if (std::fclose(out) != 0) {
      written = false;
      if (!err) err = errno;
    }
    if (!written) {
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return failed(L"нельзя записать файл ", err);
    }
    if (exists) ::chmod(tmp.c_str(), old.st_mode & 07777);
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
      std::error_code rm;
      std::filesystem::remove(tmp, rm);
      return failed(L"нельзя заменить файл ", ec.value());
    }
  }
  m_fileName = fileName;
  return Nc::eOk;
}

// ---- the current annotation scale, kept among the header variables the database does not model ----

class NcDbHeaderVariables {
 public:
  // The value group of a variable, or null.
  static NcDxfGroup* find(const NcDbDatabase* db, const char* name) {
    auto& groups = NcDbDxfReader::otherHeader(const_cast<NcDbDatabase*>(db));
    for (std::size_t k = 0; k + 1 < groups.size(); ++k)
      if (groups[k].code == 9 && groups[k].value == name) return &groups[k + 1];
    return nullptr;
  }
  static void set(NcDbDatabase* db, const char* name, int code, const std::string& value) {
    if (NcDxfGroup* g = find(db, name)) {
      *g = {code, value};
      return;
    }
    NcDbDxfReader::otherHeader(db).push_back({9, name});
    NcDbDxfReader::otherHeader(db).push_back({code, value});
  }
};

std::wstring ncdbCannoscaleName(const NcDbDatabase* db) {
  const NcDxfGroup* g = db ? NcDbHeaderVariables::find(db, "$CANNOSCALE") : nullptr;
  return g && !g->value.empty() ? nrx::fromUtf8(g->value) : L"1:1";
}

double ncdbCannoscaleValue(const NcDbDatabase* db) {
  const NcDxfGroup* g = db ? NcDbHeaderVariables::find(db, "$CANNOSCALEVALUE") : nullptr;
  double d = 0;
  // A value that is no positive number reads as the scale 1:1's.
  if (!g || std::from_chars(g->value.data(), g->value.data() + g->value.size(), d).ec != std::errc() || !(d > 0))
    return 1.0;
  return d;
}

Nc::ErrorStatus ncdbSetCannoscale(NcDbDatabase* db, const wchar_t* name, double value) {
  if (!db || !name || !*name || !(value > 0)) return Nc::eInvalidInput;
  NcDbHeaderVariables::set(db, "$CANNOSCALE", 2, nrx::toUtf8(name));
  NcDbHeaderVariables::set(db, "$CANNOSCALEVALUE", 40, NcDbDxfFiler::formatDouble(value));
  return Nc::eOk;
}
