#include "drawingdata/ElemSpaceWalk.h"

#include <cassert>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "drawingdata/ElemEntityRead.h"
#include "drawingdata/ElemFilterRows.h"
#include "drawingdata/ElemSpaceEntities.h"
#include "drawingdata/LabelOwner.h"

namespace {

// The hashes (without case) of the names of the identity records, "WHAT" and "KVE_WHAT": only entries of these
// hashes take part in finding them.
const std::uint32_t kIdentityHashes[] = {ncdbKeyHash(L"WHAT"), ncdbKeyHash(L"KVE_WHAT")};

// What the filters of a walk read of an entity: its role, the compared values of its identity record and,
// when a filter takes them, those of its embedded elements; with the objects each was read from, so that
// after a change only what stands on a changed object is read again.
struct EntitySnapshot {
  using Embedded = EmbeddedElemValues;
  int role = -1;
  NcDbObjectId elem;
  CString values[6];
  std::vector<Embedded> embedded;

  // Whether the snapshot is of the entity, read with or without its embedded elements.
  bool Of(NcDbObjectId id, bool withEmbedded) const {
    return m_id == id && !id.isNull() && m_withEmbedded == withEmbedded;
  }
  // The drawing's count of changes when the snapshot was last known to stand.
  std::uint64_t checkedAt = 0;

  // Reads the entity whole.
  void Read(NcDbObjectId id, bool withEmbedded) {
    m_id = id;
    m_withEmbedded = withEmbedded;
    const ElemEntityRole read(id);
    role = read.role;
    elem = read.elem;
    m_identity.Clear();
    m_whatId = read.identity.what ? read.identity.whatId : NcDbObjectId();
    m_oldId = read.identity.old ? read.identity.oldId : NcDbObjectId();
    const NcDbDictionary* dict = read.identity.recs.Dict();
    // A label's element is other entities' records, and an extension dictionary that is not live is not
    // noted: read again at every change.
    m_lasting = dict && role != 1 && !(role == -1 && read.identity.Any());
    if (dict) {
      m_identity.Note(m_whatId);
      m_identity.Note(m_oldId);
    }
    if (dict && role != -1) {
      // The texts the role's read took from the record (or those of the old record, read once).
      const wchar_t* const(&texts)[6] = read.Values();
      for (std::size_t i = 0; i < std::size(values); ++i) values[i] = texts[i];
    }
    ReadDictionary(id, read.identity.recs, withEmbedded);
  }
  // After a change to the drawing, reads again what the change may have touched: the whole when the entity
  // stands on other entities' records (a label); the identity records looked up again when the entity or its
  // extension dictionary changed (their values stand when they are the records found before, unchanged); else
  // the identity values when their record changed, and the embedded elements' values when one of theirs did
  // (the dictionary unchanged, they are the same elements).
  void Refresh(NcDbObjectId id, bool withEmbedded) {
    if (!m_lasting) {
      Read(id, withEmbedded);
      return;
    }
    if (m_entity.Changed()) {
      const ElemIdentityRecs identity(id);
      if (!identity.recs.Dict() || (identity.what ? identity.whatId : NcDbObjectId()) != m_whatId ||
          (identity.old ? identity.oldId : NcDbObjectId()) != m_oldId || m_identity.Changed()) {
        Read(id, withEmbedded);
        return;
      }
      ReadDictionary(id, identity.recs, withEmbedded);
      return;
    }
    if (m_identity.Changed()) ReadIdentity(id);
    if (m_lasting && m_inner.Changed()) ReadEmbedded();
  }

 private:
  // Objects read from, each with its count of writes then, and dictionary entries with their erased flags.
  struct Noted {
    std::vector<std::pair<const NcDbStub*, std::uint32_t>> written;
    std::vector<std::pair<const NcDbStub*, bool>> entries;

    void Clear() {
      written.clear();
      entries.clear();
    }
    void Note(NcDbObjectId seen) {
      if (const NcDbStub* stub = seen.stub()) written.emplace_back(stub, stub->writes);
    }
    void NoteEntries(const NcDbDictionary* dict) {
      for (const NcDbDictionary::Entry& entry : dict->entries())
        if (const NcDbStub* stub = entry.id.stub()) entries.emplace_back(stub, stub->erased);
    }
    // Whether an object was written since, or an entry erased or restored.
    bool Changed() const {
      for (const auto& [stub, writes] : written)
        if (stub->writes != writes) return true;
      for (const auto& [stub, erased] : entries)
        if (stub->erased != erased) return true;
      return false;
    }
  };

  // Notes the entity and its extension dictionary, with the entries that take part in what was read: the
  // entries that could name an identity record and, where they are read, the embedded elements, live, and
  // every erased one (it could be restored). The embedded elements are listed and read.
  void ReadDictionary(NcDbObjectId id, const CExtDicRecs& recs, bool withEmbedded) {
    embedded.clear();
    m_entity.Clear();
    m_entity.Note(id);
    const NcDbDictionary* dict = recs.Dict();
    if (!dict) {
      m_inner.Clear();
      return;
    }
    m_entity.Note(recs.DictId());
    const bool inner = withEmbedded && role != -1;
    for (const NcDbDictionary::Entry& entry : dict->entries()) {
      const NcDbStub* stub = entry.id.stub();
      if (!stub) continue;
      const bool taken = inner && IsEmbedElemEntry(entry);
      if (taken) embedded.emplace_back().id = entry.id;
      if (taken || stub->erased || entry.keyHash == kIdentityHashes[0] || entry.keyHash == kIdentityHashes[1])
        m_entity.entries.emplace_back(stub, stub->erased);
    }
    ReadEmbedded();
  }
  // The identity records found before, read again: the role from KVE_WHAT, the values from it or from the
  // old record, as ElemEntityRole reads them.
  void ReadIdentity(NcDbObjectId id) {
    m_identity.Clear();
    m_identity.Note(m_whatId);
    m_identity.Note(m_oldId);
    const CRecordRead what(m_whatId);
    int code60 = 0;
    const wchar_t* texts[6] = {};
    std::optional<CRecordRead> old;
    if (m_oldId.isNull()) {
      what.GetTextsAndInt(kComparedCodes, texts, 60, code60);
    } else {
      what.GetInt(60, code60);
      old.emplace(m_oldId).GetTexts(kComparedCodes, texts);
    }
    role = GetLabelElem(id, code60, what, elem);
    if (role == 1 || role == -1) m_lasting = false;
    if (role == -1) {
      embedded.clear();
      m_inner.Clear();
      return;
    }
    for (std::size_t i = 0; i < std::size(values); ++i) values[i] = texts[i];
  }
  // The values of the embedded elements listed, each by its KVE_WHAT alone.
  void ReadEmbedded() {
    m_inner.Clear();
    for (Embedded& e : embedded) {
      const CExtDicRecs own(e.id);
      NcDbObjectId whatId;
      own.Find(L"KVE_WHAT", whatId);
      e.Read(whatId);
      m_inner.Note(e.id);
      if (own.DictId().isNull()) continue;
      // A dictionary that did not open is not noted.
      if (!own.Dict()) m_lasting = false;
      else m_inner.NoteEntries(own.Dict());
      m_inner.Note(own.DictId());
      m_inner.Note(whatId);
    }
  }

  // The entity and its extension dictionary; its identity records; its embedded elements' objects.
  Noted m_entity, m_identity, m_inner;
  NcDbObjectId m_id, m_whatId, m_oldId;
  bool m_withEmbedded = false;
  bool m_lasting = false;
};

#ifndef NDEBUG
std::vector<NcDbObjectId> SpaceEntities(NcDbDatabase* db) {
  std::vector<NcDbObjectId> ids;
  ForEachSpaceEntity(db, [&ids](NcDbObjectId id) { ids.push_back(id); }, false);
  return ids;
}
#endif

}  // namespace

// The snapshots by the entities' places in the walk (a deque: a snapshot in use stays where it is while the
// next is made).
struct CElemSpaceWalk::Memo::Impl {
  std::deque<EntitySnapshot> snapshots;

  EntitySnapshot& At(std::size_t place) {
    while (snapshots.size() <= place) snapshots.emplace_back();
    return snapshots[place];
  }
};

CElemSpaceWalk::Memo::Memo() : m_impl(std::make_unique<Impl>()) {}
CElemSpaceWalk::Memo::~Memo() = default;

CElemSpaceWalk::CElemSpaceWalk(NcDbDatabase* db, std::vector<Filter> filters, Memo* memo)
    : m_db(db), m_filters(std::move(filters)), m_memo(memo) {}

bool CElemSpaceWalk::Run(const std::function<void(std::size_t, const ads_name)>& fn) {
  if (!m_db) return false;
  std::vector<CElemFilterRows> rules;
  bool anyEmbedded = false;
  for (const Filter& f : m_filters) {
    rules.emplace_back(MakeElemFilterTable(f.texts));
    anyEmbedded = anyEmbedded || f.embedded;
  }
  std::vector<CHeldIds> held(m_filters.size());
  NcDbObjectId space;
  std::vector<NcDbObjectId> entries;
  // An entity listed by a filter, once for each row it passes (held for mode 1, which takes each once).
  const auto take = [&](std::size_t i, NcDbObjectId id, int rows) {
    const bool once = m_filters[i].mode == 1;
    for (; rows > 0; --rows) {
      if (once && !held[i].Insert(id)) return;
      entries.push_back(id);
    }
  };
  // The element behind a label of mode 1 when it stands in no other place of the walk.
  const auto takeLabelled = [&](std::size_t i, NcDbObjectId elem) {
    NcDbObject* obj = nullptr;
    if (ncdbOpenObject(obj, elem, NcDb::kForRead) == Nc::eOk) {
      const bool inSpace = obj->ownerId() == space;
      obj->close();
      if (inSpace) return;
    }
    const ElemIdentityRecs identity(elem);
    if (!identity.Any()) return;
    CString values[6];
    ReadComparedValues(CRecordRead(identity.old ? identity.oldId : identity.whatId), values);
    take(i, elem, rules[i].Matching(values));
    if (!m_filters[i].embedded) return;
    std::vector<EntitySnapshot::Embedded> embedded;
    ReadEmbeddedValues(identity.recs, embedded);
    for (const EntitySnapshot::Embedded& e : embedded) take(i, e.id, rules[i].Matching(e.values));
  };
  // Without a memo one snapshot is kept from entity to entity for the room it holds; with one, the snapshot
  // of the entity at the same place of the last walk is taken up where it is of the same entity.
  EntitySnapshot own;
  std::size_t place = 0;
  const auto walkEntity = [&](NcDbObjectId id) {
    EntitySnapshot& read = m_memo ? m_memo->m_impl->At(place++) : own;
    bool valid = m_memo && read.Of(id, anyEmbedded);
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
      // What a step or an earlier filter's work changed is read again.
      if (!valid) {
        read.Read(id, anyEmbedded);
        valid = true;
      } else if (m_db->changeCount() != read.checkedAt) {
        read.Refresh(id, anyEmbedded);
      }
      read.checkedAt = m_db->changeCount();
      if (read.role == -1) continue;
      const LabelModeTake act = TakeInMode(m_filters[i].mode, read.role == 1);
      if (act == LabelModeTake::None) continue;
      entries.clear();
      if (act == LabelModeTake::LabelledElement) {
        takeLabelled(i, read.elem);
      } else {
        take(i, id, rules[i].Matching(read.values));
        if (m_filters[i].embedded)
          for (const EntitySnapshot::Embedded& e : read.embedded) take(i, e.id, rules[i].Matching(e.values));
      }
      for (NcDbObjectId entry : entries) {
        ads_name name;
        if (ncdbGetAdsName(name, entry) == Nc::eOk) fn(i, name);
      }
    }
  };
#ifdef NDEBUG
  return ForEachSpaceEntity(m_db, walkEntity, true, &space);
#else
  // The work may change records but adds and erases no entity of the space: else the walk would miss or
  // double some, and the memo's places would stand for other entities.
  const std::vector<NcDbObjectId> before = SpaceEntities(m_db);
  const bool walked = ForEachSpaceEntity(m_db, walkEntity, true, &space);
  assert((!walked || SpaceEntities(m_db) == before) && "an element walk added or erased entities of the space");
  return walked;
#endif
}
