#pragma once
// The link records of one circuit forming: each element's node links read once with their records, and the
// tags and pass counts the forming gives links kept here and written into the drawing at its end, only where
// they differ from what the records hold. The forming's questions about pass counts are answered from here,
// so that its steps neither find records by name nor walk a partner's dictionary.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawingdata/ENameIndex.h"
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

  // A link record: what it holds in the drawing (rec), and what the forming set in it since.
  struct Record {
    ads_name elem = {0, 0};
    NodeLinkRecord rec;
    bool exists = true;  // the element's dictionary names it
    bool tagSet = false, passesSet = false;
    std::wstring tag;
    short passes = 0;
  };
  // The element's node links of the pole set as GetConnectList lists them (for N and G then the PEN's),
  // read once.
  const std::vector<Record*>& Links(const ads_name elem);
  // False when the element's dictionary, read with its links, names no "KVE_NEXT" record: GetHardConnectList of
  // "KVE_NEXT" then finds none and says nothing.
  bool MayHoldNext(const ads_name elem);
  // ModStringInExtDic(elem, name, 1, tag) and ModIntInExtDic(elem, name, 60, passes), kept until Flush.
  void SetTag(const ads_name elem, const wchar_t* name, const wchar_t* tag);
  void SetPasses(const ads_name elem, const wchar_t* name, short passes);
  // The same of a link Links gave.
  void SetTag(Record& link, const wchar_t* tag);
  void SetPasses(Record& link, short passes);
  // The pass count as GetShortFromExtDic reads it now; 0 without one.
  short Passes(const ads_name elem, const wchar_t* name);
  // Whether one of the partner's node links of the phases names elem and was passed once already.
  bool PassedBack(const wchar_t* phases, const ads_name elem, const ads_name partner);
  // The values set since the last flush, written where the record holds others (or lacks their code, which
  // the write then says).
  void Flush();
  // Across poles: flushes, and takes the next forming's poles; the records read stay, as the flush left them.
  void SetPoles(const wchar_t* poles);

 private:
  struct ElemLinks {
    bool read = false;
    bool next = true;  // may hold "KVE_NEXT" records
    std::vector<Record*> listed;  // the node links as the list gives them
    std::vector<Record*> node;    // every node link record, those the list leaves out too
  };
  // A record by its element and name; the name is the record's own.
  struct NameKey {
    ENameKey elem;
    std::wstring_view name;
    bool operator==(const NameKey&) const = default;
  };
  struct NameKeyHash {
    std::size_t operator()(const NameKey& k) const noexcept;
  };
  // Across poles: every node and crossing link record of an element, in its dictionary's order.
  struct ElemRecords {
    bool read = false;
    bool next = true;
    std::vector<Record*> records;
    // Of each record, the letters that follow "KVE_NDER" or "KVE_ISCT" in its name (bit 0 for A).
    std::vector<std::uint32_t> poles;
  };
  ElemLinks& Elem(const ads_name elem);
  void Read(const ads_name elem, ElemLinks& links);
  // The links of the pole (of any phase for "F") among the element's records, in their order.
  static void Select(const ElemRecords& all, wchar_t pole, ElemLinks& links);
  // The record read, or the one set before the element's links were read, which keeps what was set in it.
  Record& Take(const ads_name elem, NodeLinkRecord&& rec);
  Record& Add(const ads_name elem, NodeLinkRecord&& rec);
  Record& Find(const ads_name elem, const wchar_t* name);
  void Touched(Record& r);

  std::wstring m_poles;
  bool m_acrossPoles = false;
  ENameMap<ElemLinks> m_elems;
  ENameMap<ElemRecords> m_all;
  std::deque<Record> m_records;  // every record known, where they stay
  std::unordered_map<NameKey, Record*, NameKeyHash> m_byName;
  std::vector<Record*> m_touched;  // in the order first set, for the flush
};
