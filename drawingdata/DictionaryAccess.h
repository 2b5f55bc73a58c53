#pragma once
// Entity names and object ids, extension dictionaries, dictionary entries and records: the one way the
// module reaches the records of the drawing. Records of an element live in its extension dictionary
// (names "KVE_..."), settings records in the named-objects dictionary of the working database ("KV_...").

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/Resbuf.h"

// Conversions and small services.
bool ENameToId(const ads_name ename, NcDbObjectId& id);
NcDbObjectId IdFromEName(const ads_name ename);
// buf (17 wide characters) = the handle as hexadecimal text; "" for an id that is not valid.
void GetHandleText(NcDbObjectId id, wchar_t* buf);
void GetHandleText(const ads_name ename, wchar_t* buf);
// Appends a new entity to a block of the working database; the entity stays open for write on success
// and remains the caller's on failure (an alert says what went wrong).
bool AppendToModelSpace(NcDbEntity* ent);
bool AppendToBlock(NcDbEntity* ent, const wchar_t* blockName);
// Releases the chain a holder holds and empties the holder.
void FreeRb(resbuf*& rb);
// Opens the block definition behind a block reference; 3 when the id is no block reference.
Nc::ErrorStatus OpenBlockRefDefinition(NcDbObjectId refId, NcDbBlockTableRecord*& def, NcDb::OpenMode mode);

// Extension dictionaries.
bool GetExtDicId(const NcDbObject* obj, NcDbObjectId& id);
bool GetExtDicId(NcDbObjectId objId, NcDbObjectId& id);
bool GetExtDicId(const ads_name ename, NcDbObjectId& id);
bool GetExtDicEName(const ads_name ename, ads_name out);
bool HasExtDic(const ads_name ename);
bool CreateExtDic(NcDbObject* obj, NcDbObjectId& id);
bool CreateExtDic(NcDbObjectId objId, NcDbObjectId& id);
bool GetExtDicIdCreate(const ads_name ename, NcDbObjectId& id);
bool GetExtDicENameCreate(const ads_name ename, ads_name out);

// Dictionary entries (records and sub-dictionaries alike).
bool GetDicEntryId(const NcDbDictionary* dict, const wchar_t* name, NcDbObjectId& id);
bool GetDicEntryId(NcDbObjectId dictId, const wchar_t* name, NcDbObjectId& id);
bool HasDicEntry(const NcDbDictionary* dict, const wchar_t* name);
bool HasDicEntry(NcDbObjectId dictId, const wchar_t* name);
bool GetExtDicRecId(NcDbObjectId objId, const wchar_t* name, NcDbObjectId& id);
bool GetExtDicRecId(const ads_name ename, const wchar_t* name, NcDbObjectId& id);
bool GetExtDicRecEName(NcDbObjectId objId, const wchar_t* name, ads_name out);
bool GetExtDicRecEName(const ads_name ename, const wchar_t* name, ads_name out);
bool HasExtDicRec(NcDbObjectId objId, const wchar_t* name);
bool HasExtDicRec(const ads_name ename, const wchar_t* name);
bool GetRootDicEntryId(const wchar_t* name, NcDbObjectId& id);

// Whether an entry's name holds the text (of textSize characters) anywhere, as wcsstr finds it; and whether
// the entry is live, as the dictionary's iterator takes it. Walks test the name first: it lies in the entry,
// while the liveness is the object's.
inline bool EntryNameHolds(const NcDbDictionary::Entry& e, const wchar_t* text, std::size_t textSize) {
  const std::size_t size = e.name.size();
  if (textSize == 0) return true;
  if (textSize > size) return false;
  const wchar_t* name = e.name.c_str();
  for (std::size_t i = 0, last = size - textSize; i <= last; ++i) {
    if (name[i] != text[0]) continue;
    std::size_t k = 1;
    while (k < textSize && name[i + k] == text[k]) ++k;
    if (k == textSize) return true;
  }
  return false;
}
inline bool IsLiveEntry(const NcDbDictionary::Entry& e) { return e.id.isValid() && !e.id.isErased(); }

// The extension dictionary of one entity opened for read once, for the lookups of several of its records:
// each Find answers as GetExtDicRecId would. Close it before the dictionary is opened for write.
class CExtDicRecs {
 public:
  explicit CExtDicRecs(NcDbObjectId ent);
  ~CExtDicRecs() { Close(); }
  CExtDicRecs(const CExtDicRecs&) = delete;
  CExtDicRecs& operator=(const CExtDicRecs&) = delete;
  // The live extension dictionary (null when the entity has none).
  NcDbObjectId DictId() const { return m_dictId; }
  // The dictionary while it is open (null when it could not be opened).
  const NcDbDictionary* Dict() const { return m_dict; }
  bool Find(const wchar_t* name, NcDbObjectId& id) const;
  // The same for a name whose hash without case (ncdbKeyHash) the caller knows.
  bool Find(const wchar_t* name, std::uint32_t keyHash, NcDbObjectId& id) const;
  // The same for a name written in the code: an entry of another length cannot be it whatever its case, so
  // the few entries of an element are passed over unread when none has its length.
  template <std::size_t N>
  bool FindKey(const wchar_t (&name)[N], NcDbObjectId& id) const {
    id.setNull();
    return MayHold(N - 1) && Find(name, id);
  }
  bool Has(const wchar_t* name) const;
  void Close();

 private:
  // False when the dictionary surely holds no entry of a name of that many characters.
  bool MayHold(std::size_t size) const;

  NcDbObjectId m_dictId;
  NcDbDictionary* m_dict = nullptr;
};

// A record opened for write (the caller closes it), or null.
NcDbXrecord* GetXRecFromDict(NcDbObjectId dictId, const wchar_t* name);
// The same for a record whose id the caller found by its name while every dictionary stays as it was then
// (ncdbLookupSerial unchanged): opened by its id.
NcDbXrecord* GetKnownXRec(NcDbObjectId recId, const wchar_t* name);
NcDbXrecord* GetXRecFromDict(const wchar_t* name);
NcDbXrecord* GetXRecFromRootDic(const wchar_t* name);
NcDbXrecord* GetXRecFromExtDict(NcDbObject* obj, const wchar_t* name);
NcDbXrecord* GetXRecFromExtDict(NcDbObjectId objId, const wchar_t* name);
// The same for a record whose id the caller found by its name while every dictionary stays as it was then
// (ncdbLookupSerial unchanged): the entity opened for write as above, the record opened by its id.
NcDbXrecord* GetXRecFromExtDict(NcDbObjectId objId, const wchar_t* name, NcDbObjectId recId);

// Storing, removing and renaming records. An existing record is never replaced; a null chain stores nothing.
bool AddDicRec(NcDbDictionary* dict, const wchar_t* name, const resbuf* chain, NcDbObjectId& id);
bool AddDicRec(NcDbObjectId dictId, const wchar_t* name, const resbuf* chain, NcDbObjectId* id = nullptr);
bool AddDicRec(const ads_name dict, const wchar_t* name, const resbuf* chain, NcDbObjectId* id = nullptr);
bool AddExtDicRec(NcDbObjectId objId, const wchar_t* name, const resbuf* chain, NcDbObjectId* id = nullptr);
bool AddExtDicRec(const ads_name ename, const wchar_t* name, const resbuf* chain, NcDbObjectId* id = nullptr);
bool AddExtDicRec(const ads_name ename, const CString& name, const resbuf* chain, NcDbObjectId* id = nullptr);
// Records alike stored from patterns (NcDbXrecordPattern): each a copy of its pattern's values with the
// changing ones replaced (NcDbXrecord::setFromPattern), so that the values are packed once in the pattern and
// not again for every record.
struct PatternRecord {
  const wchar_t* name = L"";
  const NcDbXrecordPattern* pattern = nullptr;
  std::span<const resbuf> changes;
};
bool AddDicRec(NcDbDictionary* dict, const PatternRecord& record, NcDbObjectId& id);
// The records added in order to the entity's extension dictionary (made when it has none), the entity and the
// dictionary each opened once for them all; false when one could not be added (the others are).
bool AddExtDicRecs(NcDbObjectId objId, std::span<const PatternRecord> records);
bool RemoveDicEntry(NcDbObjectId dictId, const wchar_t* name);
bool RemoveExtDicRec(NcDbObjectId objId, const wchar_t* name);
bool RemoveExtDicRec(const ads_name ename, const wchar_t* name);
bool SetDicEntryName(NcDbObjectId dictId, const wchar_t* oldName, const wchar_t* newName);
bool RenameExtDicRec(NcDbObjectId objId, const wchar_t* oldName, const wchar_t* newName);
bool RenameExtDicRec(const ads_name ename, const wchar_t* oldName, const wchar_t* newName);
