#pragma once
// The host offers here: dictionaries (named entries of objects) and xrecords (result-buffer chains).
// Our stand-in: keys compare without case (Latin and Cyrillic), keep their spelling and insertion order;
// erased entries stay until saved but are skipped by lookups and iterators.

#include <cstdint>
#include <cwchar>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/PackedValues.h"
#include "platform/nrx/Resbuf.h"
#include "platform/nrx/SmallBlocks.h"

class NcDbDictionaryIterator;

class NcDbDictionary : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbDictionary);

 public:
  ~NcDbDictionary() override;

  Nc::ErrorStatus getAt(const wchar_t* entryName, NcDbObjectId& entryId) const;
  // The same for a name whose hash without case (ncdbKeyHash) the caller knows.
  Nc::ErrorStatus getAt(const wchar_t* entryName, std::uint32_t keyHash, NcDbObjectId& entryId) const;
  Nc::ErrorStatus getAt(const wchar_t* entryName, NcDbObject*& entryObj, NcDb::OpenMode mode) const;
  Nc::ErrorStatus nameAt(NcDbObjectId objId, std::wstring& name) const;
  bool has(const wchar_t* entryName) const;
  bool has(NcDbObjectId objId) const;
  std::uint32_t numEntries() const;

  // Adds the object under the name (made resident when new; it stays open for write and the caller
  // closes it). An existing entry of that name is replaced and its object erased.
  Nc::ErrorStatus setAt(const wchar_t* srchKey, NcDbObject* newValue, NcDbObjectId& retObjId);
  // Removes the entry; its object stays resident but ownerless, and is not saved (nor what it owns) until
  // it has an owner again.
  Nc::ErrorStatus remove(const wchar_t* key);
  Nc::ErrorStatus remove(const wchar_t* key, NcDbObjectId& returnId);
  Nc::ErrorStatus remove(NcDbObjectId objId);
  // Renames an entry: eKeyNotFound without it, eDuplicateKey when newName names another entry.
  Nc::ErrorStatus setName(const wchar_t* oldName, const wchar_t* newName);

  // Entries in insertion order, erased ones skipped. The caller deletes the iterator.
  NcDbDictionaryIterator* newIterator() const;

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

  // An entry's name: short names are kept in the entry itself.
  class Name {
   public:
    Name() { m_chars[0] = L'\0'; }
    explicit Name(const wchar_t* s) { set(s ? s : L"", s ? std::wcslen(s) : 0); }
    Name(const Name& o) { set(o.c_str(), o.m_size); }
    Name(Name&& o) noexcept { take(o); }
    Name& operator=(const Name& o);
    Name& operator=(Name&& o) noexcept;
    ~Name() { release(); }
    const wchar_t* c_str() const { return m_size < kInline ? m_chars : heap(); }
    std::size_t size() const { return m_size; }
    operator std::wstring() const { return std::wstring(c_str(), m_size); }

   private:
    // Characters with the terminating zero that the entry holds itself (the names of an element's records
    // mostly fit: a look-up's compare reads the entry only); a longer name's characters are allocated, their
    // address kept in place of the characters.
    static constexpr std::uint32_t kInline = 20;
    wchar_t* heap() const;
    void set(const wchar_t* s, std::size_t n);
    void release();
    void take(Name& o) noexcept;
    std::uint32_t m_size = 0;
    wchar_t m_chars[kInline];
  };
  struct Entry {
    Name name;
    // A hash of the name without case: lookups compare names only where it agrees.
    std::uint32_t keyHash = 0;
    NcDbObjectId id;
  };
  // Every entry, erased ones too (for filing).
  std::span<const Entry> entries() const { return {m_entries.data(), m_entries.size()}; }
  // Entries own their objects (written as 350) unless hard ownership (360) is asked for.
  bool isTreatElementsAsHard() const { return m_hard; }
  void setTreatElementsAsHard(bool hard) { m_hard = hard; }

 private:
  // The entries, the first few in the dictionary itself (an extension dictionary rarely holds more).
  class EntryList {
   public:
    EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;
    ~EntryList() { clear(); }
    std::size_t size() const { return m_size; }
    Entry* data() { return m_data; }
    const Entry* data() const { return m_data; }
    Entry* begin() { return m_data; }
    Entry* end() { return m_data + m_size; }
    const Entry* begin() const { return m_data; }
    const Entry* end() const { return m_data + m_size; }
    Entry& operator[](std::size_t i) { return m_data[i]; }
    const Entry& operator[](std::size_t i) const { return m_data[i]; }
    void push_back(Entry e);
    void erase(std::size_t i);
    void clear();

   private:
    static constexpr std::uint32_t kInline = 3;
    Entry* inlineEntries() { return reinterpret_cast<Entry*>(m_inline); }
    Entry* m_data = inlineEntries();
    std::uint32_t m_size = 0, m_capacity = kInline;
    alignas(Entry) unsigned char m_inline[kInline * sizeof(Entry)];
  };
  // The entries of a dictionary of more than a few entries by the hash of their names: open addressing over
  // entry positions, built at the first lookup and kept in step as entries are added; a change that moves or
  // renames entries drops it. Entries of one name lie along one probe sequence in the order they were added.
  struct NameIndex {
    std::uint32_t mask = 0;   // the number of slots less one (a power of two less one)
    std::uint32_t shift = 0;  // a hash's high bits taken for its first slot
    std::uint32_t used = 0;
    std::unique_ptr<std::uint32_t[]> slots;  // per slot a hash, then its entry's position + 1 (0: empty); null: none
  };
  // The position of the first entry named so, live only or any; -1 for none. size: the name's length.
  int find(const wchar_t* name) const;
  int findNamed(const wchar_t* name, std::uint32_t hash, std::size_t size, bool liveOnly) const;
  const NameIndex& nameIndex() const;
  void buildIndex() const;
  void appendEntry(Entry e);
  void removeAt(std::size_t i);
  void dropIndex() { m_index.slots.reset(); }
  EntryList m_entries;
  mutable NameIndex m_index;
  bool m_hard = false;
  std::int16_t m_cloning = 1;
};

class NcDbDictionaryIterator {
 public:
  explicit NcDbDictionaryIterator(const NcDbDictionary* dict);
  bool done() const;
  bool next();
  const wchar_t* name() const;
  NcDbObjectId objectId() const;
  Nc::ErrorStatus getObject(NcDbObject*& obj, NcDb::OpenMode mode) const;

 private:
  void skipErased();
  std::vector<NcDbDictionary::Entry> m_entries;
  std::size_t m_pos = 0;
};

// The values of a record packed once as the pattern of many records alike (NcDbXrecord::setFromPattern), with
// the values that change from one record to the next: the first value of each of the changing codes.
class NcDbXrecordPattern {
 public:
  // The chain's values; none (ok() false) for a code a record cannot carry or a changing code it lacks.
  NcDbXrecordPattern(const resbuf* chain, std::span<const int> changing);
  bool ok() const { return m_ok; }

 private:
  friend class NcDbXrecord;
  nrx::PackedValues m_values;
  std::vector<int> m_changing;
  std::vector<nrx::PackedValues::Place> m_places;
  bool m_ok = false;
};

class NcDbXrecord : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbXrecord);

 public:
  ~NcDbXrecord() override;
  // Records are made by the hundred thousand at a read: each is placed among the small blocks (SmallBlocks.h),
  // where the blocks of its values and of its code index, made right after it, lie beside it.
  static void* operator new(std::size_t size) { return nrx::TakeSmall(size); }
  static void operator delete(void* p, std::size_t size) noexcept { nrx::GiveSmall(p, size); }
  // A copy of the whole chain (null for an empty record); the caller releases it.
  Nc::ErrorStatus rbChain(resbuf** ppRb, NcDbDatabase* auxDb = nullptr) const;
  // The first value of a group code, read in place without copying the chain: a text or binary value in
  // `value` points into the record and stays valid while the record is open and unchanged. False when the
  // record holds no such code. A record of more than a few values finds its codes through an index of them,
  // made when the record is made (at its first look-up when read) and kept in step with its changes.
  bool valueOf(int code, resbuf& value) const;
  // The first value of each of several codes, in one walk of the record: found[i] tells whether values[i]
  // holds codes[i]'s value, read as valueOf reads it.
  void valuesOf(const int* codes, std::size_t count, resbuf* values, bool* found) const;
  // Calls f(const resbuf&) for every value in order, each read in place as valueOf reads it.
  template <class F>
  void forEachValue(F&& f) const {
    assertReadEnabled();
    m_values.forEach(f);
  }
  // Replaces the first value of value's code in place (no chain is copied): eNotOpenForWrite when the
  // record is not open for write, eInvalidInput for a code a record cannot carry (0, negative, 1000 and
  // up), eKeyNotFound when the record holds no value of that code. An unchanged value changes nothing.
  Nc::ErrorStatus setValueOf(const resbuf& value);
  // Replaces the whole content by a copy of the chain starting at pRb. Codes a DXF file cannot carry in
  // a record (0, negative codes, extended-data codes 1000 and up) are refused with eInvalidInput.
  Nc::ErrorStatus setFromRbChain(const resbuf& pRb, NcDbDatabase* auxDb = nullptr);
  // Replaces the whole content by a copy of the pattern's values with the changing ones replaced by changes
  // (one for each of the pattern's changing codes, in their order): the values are copied as the pattern
  // keeps them, none packed again but the changes, and come out as setFromRbChain of the changed chain would
  // give them. eInvalidInput (and nothing changed) for a count of changes or a code the pattern does not take.
  Nc::ErrorStatus setFromPattern(const NcDbXrecordPattern& pattern, std::span<const resbuf> changes);
  // Appends a copy of the chain starting at pRb behind the record's last value. Our own (the host's records
  // take a whole chain only): the values the record holds are neither copied nor packed again, and it comes
  // out as setFromRbChain of its chain with these values added would leave it. eNotOpenForWrite when the
  // record is not open for write; eInvalidInput, and nothing changed, for a code a record cannot carry.
  Nc::ErrorStatus appendRbChain(const resbuf& pRb);
  // Whether the record holds no value (rbChain would give none).
  bool isEmpty() const {
    assertReadEnabled();
    return m_values.empty();
  }
  // Empties the record.
  Nc::ErrorStatus clearData();
  // The values as a chain the record keeps until it changes (made at the first call, in one block, its texts
  // and binary data pointing into the record's values as valueOf's do).
  const resbuf* data() const;

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  void dropChain();
  // First, in what the object's own members leave of their last word.
  std::int16_t m_cloning = 1;
  nrx::PackedValues m_values;
  mutable resbuf* m_chain = nullptr;
};

// Folds a key for comparison without case (the system's one case mapping, to upper case).
std::wstring ncdbFoldKey(const wchar_t* s);
// The hash of a key without case that a dictionary entry keeps as its keyHash: an entry whose keyHash
// differs cannot be named so.
std::uint32_t ncdbKeyHash(const wchar_t* key);
