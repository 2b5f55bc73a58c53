// The DXF writer: a whole drawing saved as an R2013 ASCII file in UTF-8, through a temporary beside it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include "platform/nrx/DxfBackgroundWrite.h"
#include "platform/nrx/DxfClassTraits.h"
#include "platform/nrx/DxfKept.h"
#include "platform/nrx/DxfOutText.h"
#include "platform/nrx/DxfSaveFile.h"
#include "platform/nrx/DxfShared.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NrxInternal.h"

using namespace nrx::dxf;

class NcDbDxfWriter {
 public:
  // The text goes to the file a buffer at a time: a drawing is never held twice in memory.
  NcDbDxfWriter(NcDbDatabase* db, std::FILE* file) : m_db(db), m_file(file) {}

  // False when the file could not take everything.
  bool write() {
    m_out.reserve(kRoom);
    header();
    survey();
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
    if (m_surveying) return;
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

  // A walk of the sections that writes nothing: the classes section declares the classes of the objects the
  // save writes, counted, in the order of their first objects' handles (an object no section reaches is not
  // saved, and the next read would declare its class otherwise).
  void survey() {
    m_surveying = true;
    tables();
    blocks();
    entities();
    objects();
    m_surveying = false;
    m_written.clear();
    m_writtenElsewhere.clear();
    m_xdictOwners.clear();
    std::stable_sort(m_classOrder.begin(), m_classOrder.end(),
                     [&](NcRxClass* a, NcRxClass* b) { return m_firstHandle[a] < m_firstHandle[b]; });
  }

  void declare(const NcDbObject* obj, unsigned traits) {
    NcRxClass* cls = obj->isA();
    // An application's object kept as read (it did not read) still declares its class.
    if (traits & kProxy) cls = NcRxClass::findByDxfName(nrx::fromUtf8(typeName(obj, traits)));
    else if (!(traits & kCustom)) return;
    if (!isCustom(cls)) return;
    const std::uint64_t handle = obj->objectId().handle();
    if (m_classCounts[cls]++ == 0) m_classOrder.push_back(cls), m_firstHandle[cls] = handle;
    m_firstHandle[cls] = std::min(m_firstHandle[cls], handle);
  }

  void classes() {
    group(0, "SECTION");
    group(2, "CLASSES");
    for (NcRxClass* cls : m_classOrder) {
      group(0, "CLASS");
      group(1, nrx::toUtf8(cls->dxfName()));
      group(2, nrx::toUtf8(cls->name()));
      group(3, nrx::toUtf8(cls->appName()));
      group(90, std::to_string(cls->proxyFlags()));
      group(91, std::to_string(m_classCounts[cls]));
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
    if (m_surveying) {
      declare(obj, traits);
      if (live(obj->extensionDictionary())) m_xdictOwners.push_back(obj->extensionDictionary());
      markWritten(obj->objectId().stub());
      return traits;
    }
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
    if (!m_surveying) {
      NcDbDxfFiler f(m_db);
      t->dxfOutFields(&f);
      groups(f.written());
    }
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
        // The two spaces' entities stand in the entities section; every other block's (another layout's, or one
        // whose name only begins as a space's does) in its block.
        if (id != m_db->modelSpaceId() && id != m_db->paperSpaceId()) blockEntities(rec);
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
  // The survey's findings: whether it runs, and the classes of what the save writes.
  bool m_surveying = false;
  std::vector<NcRxClass*> m_classOrder;
  std::map<NcRxClass*, int> m_classCounts;
  std::map<NcRxClass*, std::uint64_t> m_firstHandle;
  ClassTraits m_traits;
  // The filers objects write themselves through, kept from one object to the next: straight into the text,
  // or into groups merged with what the object keeps of its file.
  NcDbDxfFiler m_direct{m_db, &m_out}, m_merged{m_db};
  std::size_t m_dwgFieldsRoom = 256;
  std::deque<std::pair<const NcRxClass*, std::string>> m_dxfNames;
};

Nc::ErrorStatus NcDbDatabase::dxfOut(const wchar_t* fileName) {
  m_fileError.clear();
  if (!fileName || !*fileName) return Nc::eInvalidInput;
  // A save onto a link writes the drawing the link names.
  const std::filesystem::path path = nrx::SaveTarget(toPath(fileName));
  const std::filesystem::path folder = path.parent_path();
  auto failed = [&](const wchar_t* what, int err) {
    m_fileError = std::wstring(what) + fileName;
    std::wstring cause = nrx::SaveFailureCause(err, folder, toPath(fileName));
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
    nrx::SaveSignalGuard signals(tmp, path);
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
