#include "platform/nrx/NcDbDictionary.h"

#include <cstring>
#include <new>

#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/user/UserText.h"

NCDB_BUILTIN_MEMBERS(NcDbDictionary, NcDbObject, L"AcDbDictionary", L"DICTIONARY")
NCDB_BUILTIN_MEMBERS(NcDbXrecord, NcDbObject, L"AcDbXrecord", L"XRECORD")

std::wstring ncdbFoldKey(const wchar_t* s) { return UserUpper(s ? s : L""); }

NcDbDictionary::~NcDbDictionary() = default;

// ---- Entry names and the entry list ----

wchar_t* NcDbDictionary::Name::heap() const {
  wchar_t* p;
  std::memcpy(&p, m_chars, sizeof p);
  return p;
}

void NcDbDictionary::Name::set(const wchar_t* s, std::size_t n) {
  m_size = static_cast<std::uint32_t>(n);
  if (n < kInline) {
    std::wmemcpy(m_chars, s, n + 1);
    return;
  }
  auto* p = new wchar_t[n + 1];
  std::wmemcpy(p, s, n + 1);
  std::memcpy(m_chars, &p, sizeof p);
}

void NcDbDictionary::Name::release() {
  if (m_size >= kInline) delete[] heap();
  m_size = 0;
  m_chars[0] = L'\0';
}

void NcDbDictionary::Name::take(Name& o) noexcept {
  m_size = o.m_size;
  std::memcpy(m_chars, o.m_chars, sizeof m_chars);
  o.m_size = 0;
  o.m_chars[0] = L'\0';
}

NcDbDictionary::Name& NcDbDictionary::Name::operator=(const Name& o) {
  if (this == &o) return *this;
  // The new characters are copied before the old ones go.
  Name copy(o);
  release();
  take(copy);
  return *this;
}

NcDbDictionary::Name& NcDbDictionary::Name::operator=(Name&& o) noexcept {
  if (this == &o) return *this;
  release();
  take(o);
  return *this;
}

void NcDbDictionary::EntryList::push_back(Entry e) {
  if (m_size == m_capacity) {
    const std::uint32_t capacity = m_capacity * 2;
    auto* grown = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
    for (std::uint32_t i = 0; i < m_size; ++i) {
      new (&grown[i]) Entry(std::move(m_data[i]));
      m_data[i].~Entry();
    }
    if (m_data != inlineEntries()) ::operator delete(m_data);
    m_data = grown;
    m_capacity = capacity;
  }
  new (&m_data[m_size++]) Entry(std::move(e));
}

void NcDbDictionary::EntryList::erase(std::size_t i) {
  for (std::size_t j = i; j + 1 < m_size; ++j) m_data[j] = std::move(m_data[j + 1]);
  m_data[--m_size].~Entry();
}

void NcDbDictionary::EntryList::clear() {
  for (std::uint32_t i = 0; i < m_size; ++i) m_data[i].~Entry();
  if (m_data != inlineEntries()) ::operator delete(m_data);
  m_data = inlineEntries();
  m_size = 0;
  m_capacity = kInline;
}

// The hash of a name as sameKey compares it (plain ASCII folded on the way).
std::uint32_t ncdbKeyHash(const wchar_t* key) {
  std::uint32_t h = 2166136261u;
  for (; *key; ++key) {
    wchar_t c = *key;
    c = static_cast<unsigned>(c) < 0x80 ? (c >= L'a' && c <= L'z' ? c - 32 : c) : UserUpperChar(c);
    h = (h ^ static_cast<std::uint32_t>(c)) * 16777619u;
  }
  return h;
}

namespace {
bool live(const NcDbObjectId& id) { return id.isValid() && !id.isErased(); }
}  // namespace

namespace {
// Whether an entry's name is the key (of keySize characters) without case: the system's one case mapping,
// character by character, so a name of another length never is. A name spelt as the key compares at once.
// Entries keep no folded copy of their names.
bool sameKey(const NcDbDictionary::Name& name, const wchar_t* key, std::size_t keySize) {
  if (name.size() != keySize) return false;
  const wchar_t* chars = name.c_str();
  // Compared here, character by character: the names are short, and most are spelt as the key.
  for (std::size_t i = 0; i < keySize; ++i) {
    wchar_t a = chars[i], b = key[i];
    if (a == b) continue;
    if (static_cast<unsigned>(a) < 0x80 && static_cast<unsigned>(b) < 0x80) {
      if ((a | 0x20) != (b | 0x20) || (a | 0x20) < L'a' || (a | 0x20) > L'z') return false;
    } else if (UserUpperChar(a) != UserUpperChar(b)) {
      return false;
    }
  }
  return true;
}

// A key's hash without case and its length.
struct Key {
  std::uint32_t hash;
  std::size_t size;
};

// Callers name entries by constants, asked for again and again: the keys last hashed are kept by their
// address with a copy of their characters, and a key found at its address with the same characters is not
// hashed again (a key of another text at a known address, or a longer one, is).
Key KeyOf(const wchar_t* key) {
  constexpr std::size_t kKeptChars = 28, kSlots = 64;
  struct Kept {
    const wchar_t* at;
    std::uint32_t hash, size;
    wchar_t chars[kKeptChars];
  };
  static thread_local Kept t_kept[kSlots];
  Kept& k = t_kept[(reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 58];
  if (k.at == key) {
    // The key read once, up to the first character that differs (a kept text holds no zero).
    std::size_t i = 0;
    while (i < k.size && key[i] == k.chars[i]) ++i;
    if (i == k.size && key[i] == L'\0') return {k.hash, k.size};
  }
  const std::size_t size = std::wcslen(key);
  if (size > kKeptChars) return {ncdbKeyHash(key), size};
  k.at = key;
  k.size = static_cast<std::uint32_t>(size);
  std::wmemcpy(k.chars, key, size);
  k.hash = ncdbKeyHash(key);
  return {k.hash, size};
}

NcDbDictionary::Entry makeEntry(const wchar_t* name, NcDbObjectId id) {
  return {NcDbDictionary::Name(name), ncdbKeyHash(name), id};
}
}  // namespace

namespace {
// Dictionaries of more than this many entries find names through their index; the few entries of a shorter
// one are compared at once, a name of another length passed over unread.
constexpr std::size_t kWalkedTo = 4;
constexpr std::uint32_t kFibonacci = 2654435769u;
}  // namespace

int NcDbDictionary::find(const wchar_t* name) const {
  if (!name) name = L"";
  if (m_entries.size() == 0) return -1;
  const Key key = KeyOf(name);
  return findNamed(name, key.hash, key.size, true);
}

int NcDbDictionary::findNamed(const wchar_t* name, std::uint32_t hash, std::size_t size, bool liveOnly) const {
  if (m_entries.size() <= kWalkedTo) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      const Entry& e = m_entries[i];
      if (e.keyHash == hash && sameKey(e.name, name, size) && (!liveOnly || live(e.id))) return static_cast<int>(i);
    }
    return -1;
  }
  // Entries of one name share a probe sequence, the earlier added first: the first that answers is the
  // one a walk in order would find.
  // A slot holds the entry's hash beside its position: other names are passed over without reading them.
  const NameIndex& index = nameIndex();
  for (std::uint32_t s = (hash * kFibonacci) >> index.shift;; s = (s + 1) & index.mask) {
    const std::uint32_t slot = index.slots[2 * s + 1];
    if (slot == 0) return -1;
    if (index.slots[2 * s] != hash) continue;
    const Entry& e = m_entries[slot - 1];
    if (sameKey(e.name, name, size) && (!liveOnly || live(e.id))) return static_cast<int>(slot - 1);
  }
}

const NcDbDictionary::NameIndex& NcDbDictionary::nameIndex() const {
  if (!m_index.slots) buildIndex();
  return m_index;
}

// Slots for at least twice the entries, each entry placed in the order of the list.
void NcDbDictionary::buildIndex() const {
  std::uint32_t bits = 4;
  while ((std::size_t{1} << bits) < 2 * m_entries.size()) ++bits;
  NameIndex& index = m_index;
  index.mask = (1u << bits) - 1;
  index.shift = 32 - bits;
  // Each slot: the hash, then the position + 1 (0 for an empty slot).
  index.slots = std::make_unique<std::uint32_t[]>(std::size_t{2} << bits);
  for (std::uint32_t pos = 0; pos < m_entries.size(); ++pos) {
    const std::uint32_t hash = m_entries[pos].keyHash;
    std::uint32_t s = (hash * kFibonacci) >> index.shift;
    while (index.slots[2 * s + 1] != 0) s = (s + 1) & index.mask;
    index.slots[2 * s] = hash;
    index.slots[2 * s + 1] = pos + 1;
  }
  index.used = static_cast<std::uint32_t>(m_entries.size());
}

void NcDbDictionary::appendEntry(Entry e) {
  m_entries.push_back(std::move(e));
  if (!m_index.slots) return;
  NameIndex& index = m_index;
  if (2 * (index.used + 1) > index.mask + 1) {
    buildIndex();
    return;
  }
  const auto pos = static_cast<std::uint32_t>(m_entries.size() - 1);
  const std::uint32_t hash = m_entries[pos].keyHash;
  std::uint32_t s = (hash * kFibonacci) >> index.shift;
  while (index.slots[2 * s + 1] != 0) s = (s + 1) & index.mask;
  index.slots[2 * s] = hash;
  index.slots[2 * s + 1] = pos + 1;
  ++index.used;
}

Nc::ErrorStatus NcDbDictionary::getAt(const wchar_t* entryName, NcDbObjectId& entryId) const {
  assertReadEnabled();
  entryId.setNull();
  int i = find(entryName);
  if (i < 0) return Nc::eKeyNotFound;
  entryId = m_entries[i].id;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDictionary::getAt(const wchar_t* entryName, std::uint32_t keyHash, NcDbObjectId& entryId) const {
  assertReadEnabled();
  entryId.setNull();
  if (!entryName) return getAt(entryName, entryId);
  const int i = findNamed(entryName, keyHash, std::wcslen(entryName), true);
  if (i < 0) return Nc::eKeyNotFound;
  entryId = m_entries[i].id;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDictionary::getAt(const wchar_t* entryName, NcDbObject*& entryObj, NcDb::OpenMode mode) const {
  entryObj = nullptr;
  NcDbObjectId id;
  Nc::ErrorStatus es = getAt(entryName, id);
  return es == Nc::eOk ? ncdbOpenNcDbObject(entryObj, id, mode) : es;
}

Nc::ErrorStatus NcDbDictionary::nameAt(NcDbObjectId objId, std::wstring& name) const {
  for (const Entry& e : m_entries)
    if (e.id == objId && live(e.id)) {
      name = e.name.c_str();
      return Nc::eOk;
    }
  return Nc::eKeyNotFound;
}

bool NcDbDictionary::has(const wchar_t* entryName) const { return find(entryName) >= 0; }

bool NcDbDictionary::has(NcDbObjectId objId) const {
  for (const Entry& e : m_entries)
    if (e.id == objId && live(e.id)) return true;
  return false;
}

std::uint32_t NcDbDictionary::numEntries() const {
  std::uint32_t n = 0;
  for (const Entry& e : m_entries) n += live(e.id) ? 1 : 0;
  return n;
}

Nc::ErrorStatus NcDbDictionary::setAt(const wchar_t* srchKey, NcDbObject* newValue, NcDbObjectId& retObjId) {
  retObjId.setNull();
  if (!newValue) return Nc::eNullObjectPointer;
  if (!srchKey || !*srchKey) return Nc::eInvalidKey;
  if (!database()) return Nc::eNoDatabase;
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (newValue->isNewObject()) {
    Nc::ErrorStatus es = database()->addNcDbObject(retObjId, newValue);
    if (es != Nc::eOk) return es;
  } else {
    if (newValue->database() != database()) return Nc::eWrongDatabase;
    retObjId = newValue->objectId();
    ncdbUndoNoteChange(newValue);
  }
  NcDbObjectAccess::setOwnerRaw(newValue, objectId());
  // The first entry of the name, erased or not, takes the object.
  const Key key = KeyOf(srchKey);
  if (const int i = findNamed(srchKey, key.hash, key.size, false); i >= 0) {
    Entry& e = m_entries[i];
    if (e.id == retObjId) return Nc::eOk;
    // The replaced object goes with its entry.
    if (NcDbObject* old = NcDbObjectAccess::peek(e.id); old && !old->isErased()) {
      ncdbUndoNoteChange(old);
      NcDbObjectAccess::setErasedRaw(old, true);
      ncdbLookupChanged();
    }
    e.id = retObjId;
    e.name = NcDbDictionary::Name(srchKey);
    return Nc::eOk;
  }
  appendEntry(makeEntry(srchKey, retObjId));
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDictionary::remove(const wchar_t* key) {
  NcDbObjectId id;
  return remove(key, id);
}

Nc::ErrorStatus NcDbDictionary::remove(const wchar_t* key, NcDbObjectId& returnId) {
  returnId.setNull();
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  int i = find(key);
  if (i < 0) return Nc::eKeyNotFound;
  returnId = m_entries[i].id;
  removeAt(static_cast<std::size_t>(i));
  return Nc::eOk;
}

// The entry that holds the object, not the first of its name: a dictionary read from a file may hold two entries
// of one name.
Nc::ErrorStatus NcDbDictionary::remove(NcDbObjectId objId) {
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].id == objId && live(objId)) {
      removeAt(i);
      return Nc::eOk;
    }
  return Nc::eKeyNotFound;
}

void NcDbDictionary::removeAt(std::size_t i) {
  const NcDbObjectId id = m_entries[i].id;
  m_entries.erase(i);
  dropIndex();
  if (NcDbObject* o = NcDbObjectAccess::peek(id)) {
    ncdbUndoNoteChange(o);
    NcDbObjectAccess::setRemovedRaw(o);
  }
}

Nc::ErrorStatus NcDbDictionary::setName(const wchar_t* oldName, const wchar_t* newName) {
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!newName || !*newName) return Nc::eInvalidKey;
  int i = find(oldName);
  if (i < 0) return Nc::eKeyNotFound;
  int j = find(newName);
  if (j >= 0 && j != i) return Nc::eDuplicateKey;
  m_entries[i] = makeEntry(newName, m_entries[i].id);
  dropIndex();
  return Nc::eOk;
}

NcDbDictionaryIterator* NcDbDictionary::newIterator() const { return new NcDbDictionaryIterator(this); }

Nc::ErrorStatus NcDbDictionary::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeBool(m_hard);
  f->writeInt16(m_cloning);
  std::uint32_t n = 0;
  for (const Entry& e : m_entries) n += live(e.id) ? 1 : 0;
  f->writeUInt32(n);
  for (const Entry& e : m_entries) {
    if (!live(e.id)) continue;
    f->writeString(e.name.c_str());
    if (m_hard) f->writeHardOwnershipId(e.id);
    else f->writeSoftOwnershipId(e.id);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbDictionary::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  std::uint32_t n = 0;
  f->readBool(&m_hard);
  f->readInt16(&m_cloning);
  f->readUInt32(&n);
  std::vector<Entry> entries;
  std::wstring name;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    f->readString(name);
    NcDbSoftOwnershipId id;
    f->readSoftOwnershipId(&id);
    entries.push_back(makeEntry(name.c_str(), id));
  }
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_entries.clear();
  dropIndex();
  for (Entry& e : entries) appendEntry(std::move(e));
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDictionary::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbDictionary");
  if (m_hard) f->writeInt16(280, 1);
  f->writeInt16(281, m_cloning);
  for (const Entry& e : m_entries) {
    if (!live(e.id)) continue;
    f->writeString(3, e.name.c_str());
    f->writeObjectId(m_hard ? 360 : 350, e.id);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbDictionary::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbDictionary")) return f->filerStatus();
  std::wstring name;
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 280:
        m_hard = rb.resval.rint != 0;
        break;
      case 281:
        m_cloning = rb.resval.rint;
        break;
      case 3:
        name = rb.resval.rstring;
        break;
      case 350:
      case 360:
        appendEntry(makeEntry(name.c_str(), nrx::asObjectId(rb)));
        break;
      default:
        break;
    }
  });
}

NcDbDictionaryIterator::NcDbDictionaryIterator(const NcDbDictionary* dict)
    : m_entries(dict->entries().begin(), dict->entries().end()) {
  skipErased();
}

void NcDbDictionaryIterator::skipErased() {
  while (m_pos < m_entries.size() && !live(m_entries[m_pos].id)) ++m_pos;
}

bool NcDbDictionaryIterator::done() const { return m_pos >= m_entries.size(); }

bool NcDbDictionaryIterator::next() {
  if (done()) return false;
  ++m_pos;
  skipErased();
  return !done();
}

const wchar_t* NcDbDictionaryIterator::name() const { return done() ? nullptr : m_entries[m_pos].name.c_str(); }

NcDbObjectId NcDbDictionaryIterator::objectId() const { return done() ? NcDbObjectId() : m_entries[m_pos].id; }

Nc::ErrorStatus NcDbDictionaryIterator::getObject(NcDbObject*& obj, NcDb::OpenMode mode) const {
  obj = nullptr;
  if (done()) return Nc::eInvalidIndex;
  return ncdbOpenNcDbObject(obj, m_entries[m_pos].id, mode);
}

// ---- Xrecord ----

NcDbXrecord::~NcDbXrecord() { dropChain(); }

void NcDbXrecord::dropChain() {
  nrx::PackedValues::releaseInPlace(m_chain);
  m_chain = nullptr;
}

const resbuf* NcDbXrecord::data() const {
  if (!m_chain) m_chain = m_values.chainInPlace();
  return m_chain;
}

Nc::ErrorStatus NcDbXrecord::rbChain(resbuf** ppRb, NcDbDatabase*) const {
  if (!ppRb) return Nc::eInvalidInput;
  assertReadEnabled();
  *ppRb = m_values.chain();
  return Nc::eOk;
}

bool NcDbXrecord::valueOf(int code, resbuf& value) const {
  assertReadEnabled();
  return m_values.find(code, value);
}

void NcDbXrecord::valuesOf(const int* codes, std::size_t count, resbuf* values, bool* found) const {
  assertReadEnabled();
  m_values.findEach(codes, count, values, found);
}

Nc::ErrorStatus NcDbXrecord::setFromRbChain(const resbuf& pRb, NcDbDatabase*) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  // A chain read from the record and given back with values added or its last ones changed repacks only
  // what follows the values it still shares with the record; a refused chain changes nothing.
  if (!m_values.assignKeepingPrefix(&pRb, true)) return Nc::eInvalidInput;
  dropChain();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXrecord::setValueOf(const resbuf& value) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (value.restype <= 0 || value.restype >= 1000) return Nc::eInvalidInput;
  if (!m_values.replaceFirst(value)) return Nc::eKeyNotFound;
  dropChain();
  return Nc::eOk;
}

NcDbXrecordPattern::NcDbXrecordPattern(const resbuf* chain, std::span<const int> changing)
    : m_changing(changing.begin(), changing.end()) {
  if (!m_values.assignKeepingPrefix(chain, true)) return;
  m_ok = m_values.findPlaces(changing, m_places);
}

Nc::ErrorStatus NcDbXrecord::setFromPattern(const NcDbXrecordPattern& pattern, std::span<const resbuf> changes) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!pattern.ok() || changes.size() != pattern.m_changing.size()) return Nc::eInvalidInput;
  for (std::size_t k = 0; k < changes.size(); ++k)
    if (changes[k].restype != pattern.m_changing[k]) return Nc::eInvalidInput;
  m_values.assignChanging(pattern.m_values, pattern.m_places, changes);
  dropChain();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXrecord::appendRbChain(const resbuf& pRb) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!m_values.appendChain(&pRb, true)) return Nc::eInvalidInput;
  dropChain();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXrecord::clearData() {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  dropChain();
  m_values.clear();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXrecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeInt16(m_cloning);
  resbuf* chain = m_values.chain();
  Nc::ErrorStatus es = f->writeResBufChain(chain);
  ncutRelRb(chain);
  return es;
}

Nc::ErrorStatus NcDbXrecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  f->readInt16(&m_cloning);
  resbuf* chain = nullptr;
  if (f->readResBufChain(&chain) != Nc::eOk) return f->filerStatus();
  dropChain();
  m_values.assign(chain);
  ncutRelRb(chain);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXrecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbXrecord");
  f->writeInt16(280, m_cloning);
  m_values.dxfOut(f);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbXrecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbXrecord")) return f->filerStatus();
  resbuf rb{};
  // The values gather in a block kept from record to record, then move into one of their exact size.
  static thread_local nrx::PackedValues values;
  values.reset();
  bool first = true;
  while (!f->atEOF() && f->readItem(&rb) == Nc::eOk) {
    if (first && rb.restype == 280) {
      m_cloning = rb.resval.rint;
      first = false;
      continue;
    }
    first = false;
    values.append(rb);
  }
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  dropChain();
  m_values.copyFrom(values);
  return Nc::eOk;
}
