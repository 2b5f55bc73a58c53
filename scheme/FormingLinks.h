#pragma once
// The link records of one circuit forming, or of the formings of one command: each element's node links read
// once with their records, and the tags and pass counts the forming gives links kept here and written into the
// drawing at its end, only where they differ from what the records hold. The forming's questions about pass
// counts are answered from here, so that its steps neither find records by name nor walk a partner's
// dictionary.
//
// The store is flat: the records lie in blocks, their names in blocks of characters, the elements in one array
// found through an open index by name, each element's lists as ranges of one array of records. Nothing is
// allocated per link, and everything is freed at once with the store.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "scheme/ConnectList.h"

// The same question of the drawing itself: its dictionary walked, each record whose name holds "KVE_NDER" and
// a phase read where it lies.
bool LinkPassedBack(const wchar_t* phases, const ads_name elem, const ads_name partner);

class CFormingLinks {
 public:
  // poles as the forming takes them; N and G take the PEN links too. Across poles: the links of several
  // formings of one pole each (SetPoles), each element's link records of every pole read once.
  explicit CFormingLinks(const wchar_t* poles, bool acrossPoles = false);
  CFormingLinks(const CFormingLinks&) = delete;
  CFormingLinks& operator=(const CFormingLinks&) = delete;
  // Flush.
  ~CFormingLinks();

  // A link record: what it holds in the drawing, and what the forming set in it since.
  struct Record {
    ads_name elem;
    NcDbObjectId id;
    std::uint64_t found;  // ncdbLookupSerial when id was found by the record's name
    const wchar_t* name;  // the record's name, in the store
    std::uint32_t nameSize;
    ads_name partner;
    short side, number;
    bool listed;  // the list holds it: of any phase ("F") it holds the first link to each partner alone
    bool hasTag, tagIsNull, hasPasses;
    std::uint16_t tag;  // the held tag among the store's texts
    short passes;
    bool exists;  // the element's dictionary names it
    bool dropped;  // a record no dictionary named, no longer found by its name
    bool tagSet, passesSet;
    std::uint16_t setTag;
    short setPasses;
    std::uint32_t poles;  // the letters that follow "KVE_NDER" or "KVE_ISCT" in its name (bit 0 for A)
    std::uint32_t elemNumber;
    std::size_t nameHash;  // NameHash of its element's number and its name
    Record* nextOfElem;   // the element's next record known
  };
  using Links_t = std::span<Record* const>;
  // The element's node links of the pole set as GetConnectList lists them (for N and G then the PEN's),
  // read once.
  Links_t Links(const ads_name elem);
  // The element's links of one pole as GetConnectList(elem, direction, {pole}, 0, 0, false) lists them now, into
  // links: direction "KVE_NDER" takes every link, another only those whose record holds that tag; of any phase
  // ("F") the first one to each partner alone. Answered from the links of every pole, each element's read once;
  // only across poles.
  void PoleLinks(const ads_name elem, wchar_t pole, const wchar_t* direction, std::vector<const Record*>& links);
  // The text of a link's tag as its record will hold it once what was set is written (a record without a tag
  // keeps none).
  const std::wstring& HeldTag(const Record& link) const {
    return TextOf(link.tagSet && link.hasTag ? link.setTag : link.tag);
  }
  // False when the element's dictionary, read with its links, names no "KVE_NEXT" record: GetHardConnectList of
  // "KVE_NEXT" then finds none and says nothing.
  bool MayHoldNext(const ads_name elem);
  // The same from the element's links of every pole, read once; only across poles.
  bool MayHoldNextOfAnyPole(const ads_name elem);
  // Across poles: the letters of the pole records the element's dictionary names (bits of PolusLetters), found
  // as its links of every pole are read, once; false (letters untouched) for the links of one forming.
  bool PoleRecords(const ads_name elem, std::uint8_t& letters);
  // ModStringInExtDic(elem, name, 1, tag) and ModIntInExtDic(elem, name, 60, passes), kept until Flush.
  void SetTag(const ads_name elem, const wchar_t* name, const wchar_t* tag);
  void SetPasses(const ads_name elem, const wchar_t* name, short passes);
  // The same of a link Links gave.
  void SetTag(Record& link, const wchar_t* tag);
  void SetPasses(Record& link, short passes);
  // A tag written into the drawing by another walk, as ModStringInExtDic writes it: a record read keeps it as
  // what the record holds.
  void Written(const ads_name elem, const wchar_t* name, const wchar_t* tag);
  // The pass count as GetShortFromExtDic reads it now; 0 without one.
  short Passes(const ads_name elem, const wchar_t* name);
  // Whether one of the partner's node links of the phases names elem and was passed once already.
  bool PassedBack(const wchar_t* phases, const ads_name elem, const ads_name partner);
  // The values set since the last flush, written where the record holds others (or lacks their code, which
  // the write then says).
  void Flush();
  // Across poles: flushes (unless held), and takes the next forming's poles; the records read stay, as the flush
  // left them.
  void SetPoles(const wchar_t* poles);
  // Held: SetPoles flushes nothing, so that the values several formings set are written once, at the next Flush.
  void Hold(bool held) { m_held = held; }
  // Flushes, and forgets every record read: the next forming reads them again, as written since by others. The
  // elements keep their numbers.
  void Reread();
  // The element's number in the store, the same for every forming of the store: arrays beside it are indexed by
  // it.
  std::uint32_t ElemNumber(const ads_name elem);

 private:
  // An element: its records known, and the ranges of m_lists (this forming's) and m_all (every pole's).
  struct Elem {
    ads_name name;
    // Its records by their pointers, which stay where they are when the array of elements grows.
    Record* first = nullptr;
    Record* last = nullptr;
    std::uint32_t forming = 0;  // the forming whose lists the ranges below give; 0 none
    bool next = true;           // may hold "KVE_NEXT" records
    std::uint32_t nodeBegin = 0, nodeEnd = 0, listedBegin = 0, listedEnd = 0;
    bool allRead = false, allNext = true;
    std::uint8_t poleRecords = 0;  // found with the links of every pole
    std::uint32_t allBegin = 0, allEnd = 0;
  };
  Elem& ElemOf(const ads_name elem);
  Elem& ReadElem(const ads_name elem);
  void Read(Elem& e);
  // The element's links of every pole, into m_all, once.
  void ReadAll(Elem& e);
  // The links of the pole (of any phase for "F") among the element's records, in their order, into m_scratch.
  void Select(const Elem& e, wchar_t pole);
  // The record read, or the one set before the element's links were read, which keeps what was set in it (none
  // when fresh: nothing of the element was known before the read).
  Record& Take(Elem& e, const NodeLinkRecord& read, bool fresh = false);
  Record& Add(Elem& e, const wchar_t* name, std::size_t nameSize);
  Record* Known(const Elem& e, const wchar_t* name, std::size_t nameSize) const;
  // The slot of the record index where a record of the element's number and name is, or would be placed.
  static std::size_t NameHash(std::uint32_t elem, const wchar_t* name, std::size_t nameSize);
  void Index(Record& r, std::uint32_t elem);
  Record& Find(const ads_name elem, const wchar_t* name);
  void Touched(Record& r);
  std::uint16_t Text(const wchar_t* text, std::size_t size);
  const std::wstring& TextOf(std::uint16_t text) const { return m_texts[text]; }

  std::wstring m_poles;
  bool m_acrossPoles = false;
  bool m_held = false;
  std::uint32_t m_forming = 1;
  // The elements, and an open index of them by name (slots of element number + 1; 0 free).
  std::vector<Elem> m_elems;
  std::vector<std::uint32_t> m_slots;
  // The records and their names, in blocks that stay where they are.
  std::vector<std::unique_ptr<Record[]>> m_recordBlocks;
  std::size_t m_recordsInLast = 0;
  std::vector<std::unique_ptr<wchar_t[]>> m_nameBlocks;
  std::size_t m_nameFree = 0;
  wchar_t* m_nameAt = nullptr;
  // The lists of elements' links: of this forming, and of every pole read once.
  std::vector<Record*> m_lists, m_all, m_scratchNode, m_scratchListed;
  // The tag texts met, each once; 0 the empty one.
  std::vector<std::wstring> m_texts;
  // Every record read or set, by its element's number and name: an open index (null slots free), at most half
  // full. A dropped record stays in it and is passed over.
  struct IndexSlot {
    std::size_t hash;
    Record* record;
  };
  std::vector<IndexSlot> m_recordIndex;
  std::size_t m_indexed = 0;
  std::vector<Record*> m_touched;  // in the order first set, for the flush
  std::vector<Record*> m_unnamed;  // records no dictionary named when read
};
