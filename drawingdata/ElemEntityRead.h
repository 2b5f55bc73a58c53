#pragma once
// What the element collectors read of an entity before they test it: its identity records, its role as
// element or label, and its embedded elements with the values the filter rows compare.

#include <memory>
#include <optional>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"

// The identity records of an entity, found with its extension dictionary opened once: "WHAT" of older
// drawings when present, else KVE_WHAT.
struct ElemIdentityRecs {
  // The entity's extension dictionary: opened here, or held open by the caller.
  std::optional<CExtDicRecs> own;
  const CExtDicRecs& recs;
  NcDbObjectId oldId, whatId;
  bool old = false, what = false;

  explicit ElemIdentityRecs(NcDbObjectId id) : own(std::in_place, id), recs(*own) { Find(); }
  explicit ElemIdentityRecs(const CExtDicRecs& open) : recs(open) { Find(); }
  void Find() {
    old = recs.FindKey(L"WHAT", oldId);
    what = recs.Find(L"KVE_WHAT", whatId);
  }
  bool Any() const { return old || what; }
};

// An embedded element with copies of the compared values of its KVE_WHAT record.
struct EmbeddedElemValues {
  NcDbObjectId id;
  CString values[6];

  void Read(NcDbObjectId whatId);
};

// The same with the record kept open and its values read where it keeps them, while nothing changes the
// drawing (the filters of one entity).
struct EmbeddedElemTexts {
  NcDbObjectId id;
  std::unique_ptr<CRecordRead> what;
  const wchar_t* values[6];

  void Read(NcDbObjectId whatId);
};

// The embedded elements of the entity whose extension dictionary is open, in order, with their values.
template <class Embedded>
void ReadEmbeddedValues(const CExtDicRecs& recs, std::vector<Embedded>& out) {
  ForEachEmbedElem(recs.Dict(), [&out](NcDbObjectId id) {
    Embedded& e = out.emplace_back();
    e.id = id;
    // An embedded element is compared by its KVE_WHAT alone.
    const CExtDicRecs own(id);
    NcDbObjectId whatId;
    own.Find(L"KVE_WHAT", whatId);
    e.Read(whatId);
  });
}

// What every filter reads of an entity first: its identity records and its role as element or label (-1
// also for an entity with neither record).
struct ElemEntityRole {
  ElemIdentityRecs identity;
  CRecordRead what;
  NcDbObjectId elem;
  int role = -1;

  explicit ElemEntityRole(NcDbObjectId id) : identity(id), what(identity.whatId) { Read(id); }
  // The same through the entity's extension dictionary held open by the caller.
  ElemEntityRole(NcDbObjectId id, const CExtDicRecs& open) : identity(open), what(identity.whatId) { Read(id); }
  // The compared values of the identity record ("WHAT" when present), read at the first ask for all the
  // filters that test the entity, where the record keeps them: it stays open while the entity is tested.
  const wchar_t* const (&Values() const)[6];
  // Its embedded elements with their values, read at the first ask for all the filters that take them.
  const std::vector<EmbeddedElemTexts>& Embedded() const;

 private:
  void Read(NcDbObjectId id);

  mutable std::optional<CRecordRead> m_old;
  mutable const wchar_t* m_values[6] = {};
  mutable bool m_valuesRead = false;
  mutable std::vector<EmbeddedElemTexts> m_embedded;
  mutable bool m_embeddedRead = false;
};
