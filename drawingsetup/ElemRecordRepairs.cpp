#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingdata/UnsetValue.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <set>
#include <span>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordLayout.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

using K = RunKind;
constexpr RecordRun Text(int a, int b) { return {short(a), short(b), K::Text}; }
constexpr RecordRun Point(int a, int b) { return {short(a), short(b), K::Point}; }
constexpr RecordRun Real(int a, int b, double v = 0.0) { return {short(a), short(b), K::Real, v}; }
constexpr RecordRun Int(int a, int b, int v = 0) { return {short(a), short(b), K::Int, double(v)}; }
constexpr RecordRun Self(int a, int b) { return {short(a), short(b), K::Self}; }

// Each group is appended when the chain carries no value of its test code.
struct Completion {
  short test;
  std::span<const RecordRun> items;
};

constexpr RecordRun kWhat302[] = {Text(302, 302)};
constexpr RecordRun kWhat306[] = {Text(306, 306)};
constexpr RecordRun kWhat307[] = {Text(307, 307)};
constexpr RecordRun kWhat308[] = {Text(308, 309)};
constexpr RecordRun kWhat332[] = {Self(332, 335)};
constexpr Completion kWhat[] = {{302, kWhat302}, {306, kWhat306}, {307, kWhat307}, {308, kWhat308}, {332, kWhat332}};

constexpr RecordRun kDraw43[] = {Real(43, 45), Int(60, 60, 1), Int(61, 62)};
constexpr RecordRun kDraw63[] = {Int(63, 63)};
constexpr RecordRun kDraw64[] = {Int(64, 66)};
constexpr RecordRun kDraw339[] = {Self(339, 339)};
constexpr RecordRun kDraw67[] = {Int(67, 67)};
constexpr RecordRun kDraw68[] = {Int(68, 69), Int(170, 179), Int(270, 279)};
constexpr RecordRun kDraw39[] = {Real(39, 39)};
constexpr RecordRun kDraw46[] = {Real(46, 55)};
constexpr Completion kDraw[] = {{43, kDraw43}, {63, kDraw63}, {64, kDraw64}, {339, kDraw339},
                                {67, kDraw67}, {68, kDraw68}, {39, kDraw39},  {46, kDraw46}};

constexpr RecordRun kCondition54[] = {Real(54, 54, 15.0), Real(55, 55, 5.0)};
constexpr RecordRun kText304[] = {Text(304, 309)};
constexpr RecordRun kCondition140[] = {Real(140, 140, kUnsetValue), Real(141, 149)};
constexpr RecordRun kCondition39[] = {Real(39, 39)};
constexpr RecordRun kCondition335[] = {Self(335, 335)};
constexpr Completion kCondition[] = {
    {54, kCondition54}, {304, kText304}, {140, kCondition140}, {39, kCondition39}, {335, kCondition335}};

constexpr Completion kConstruction[] = {{304, kText304}};

constexpr RecordRun kDraw1From1[] = {Text(1, 4),   Text(6, 9),   Text(300, 309), Point(10, 14),
                                     Real(39, 55), Int(60, 69),  Int(170, 179),  Int(270, 279)};
constexpr RecordRun kDraw1From280[] = {Int(280, 289)};
constexpr Completion kDraw1[] = {{1, kDraw1From1}, {280, kDraw1From280}};

// How a record that cannot be opened is reported: with the host's text for the status, its number, or
// neither.
enum class Report { Text, Number, Plain };

struct RecordCompletion {
  const wchar_t* name;
  const wchar_t* openFailure;
  Report report;
  const wchar_t* emptyChain;
  std::span<const Completion> groups;
};

constexpr const wchar_t* kEmptyChain = L"\nОбновление элементов:Невозможно возвратить список Resbuf";
const RecordCompletion kRecords[] = {
    {L"KVE_WHAT", L"\nОбновление элементов:Невозможно открыть запись. %s", Report::Text, kEmptyChain, kWhat},
    {L"KVE_DRAW", L"\nОбновление элементов:Невозможно открыть запись. Status=%d", Report::Number, kEmptyChain,
     kDraw},
    {L"KVE_CONDITION", L"\nОбновление элементов: Невозможно открыть запись. Status=%d", Report::Number,
     L"\nОбновление элементов: Невозможно возвратить список Resbuf", kCondition},
    {L"KVE_CONSTRUCTION", L"\nОбновление элементов:Невозможно открыть запись. Status=%d", Report::Number,
     kEmptyChain, kConstruction},
    {L"KVE_DRAW1", L"\nОбновление элементов:Невозможно открыть запись DRAW1", Report::Plain, kEmptyChain, kDraw1},
};

// The completions of an element's records, their values built once for all the elements completed.
class CElemRecCompletion {
 public:
  CElemRecCompletion() : m_draw1(GetDefaultElemRecLayout(L"KVE_DRAW1"), L"KVE_DRAW1") {
    for (const RecordCompletion& record : kRecords) {
      Record built{&record, {}, std::vector<Tests>(kCodes, 0)};
      for (std::size_t g = 0; g < record.groups.size(); ++g) {
        const short test = record.groups[g].test;
        if (test >= 0 && test < kCodes) built.tests[test] |= Tests(1u << g);
      }
      for (const Completion& group : record.groups) {
        Group made{group.test, CLayoutValues(group.items, record.name), 0};
        // The tests the group's own values answer once it is appended (its values are the same for every
        // element but for the element's own reference).
        for (const resbuf& rb : made.values.For(kNoElem)) made.answers |= built.TestsOf(rb.restype);
        built.groups.push_back(std::move(made));
      }
      m_records.push_back(std::move(built));
    }
  }

  void Complete(const ads_name elem) {
    NcDbObjectId id;
    if (!ENameToId(elem, id)) return;
    CExtDicRecs recs(id);
    Complete(elem, id, recs);
  }
  // Each record is opened once: its dictionary is read once for all of them (recs, closed here), its chain
  // once for every test.
  void Complete(const ads_name elem, NcDbObjectId id, CExtDicRecs& recs) {
    NcDbObjectId recIds[std::size(kRecords)];
    bool found[std::size(kRecords)];
    for (std::size_t i = 0; i < m_records.size(); ++i) found[i] = recs.Find(m_records[i].completion->name, recIds[i]);
    recs.Close();
    for (std::size_t i = 0; i < m_records.size(); ++i) {
      Record& record = m_records[i];
      if (record.completion->groups.data() == kDraw1 && !found[i]) {
        AddDefaultDraw1(id, recs.DictId());
        continue;
      }
      if (found[i]) Complete(elem, recIds[i], record);
    }
  }

 private:
  // The groups of a record as bits, in their order.
  using Tests = std::uint16_t;
  static constexpr int kCodes = 1072;
  static constexpr ads_name kNoElem = {0, 0};
  struct Group {
    short test;
    CLayoutValues values;
    Tests answers;
  };
  struct Record {
    const RecordCompletion* completion;
    std::vector<Group> groups;
    // For each group code below kCodes, the groups that it is the test code of.
    std::vector<Tests> tests;
    Tests TestsOf(int code) const { return code >= 0 && code < kCodes ? tests[code] : 0; }
  };
  static_assert(std::size(kDraw) <= sizeof(Tests) * 8);

  // Appends the groups whose test code the record lacks, each after those before it.
  void Complete(const ads_name elem, NcDbObjectId recId, Record& record) {
    const RecordCompletion& how = *record.completion;
    NcDbXrecord* rec = nullptr;
    Nc::ErrorStatus es = ncdbOpenObject(rec, recId, NcDb::kForWrite);
    if (es != Nc::eOk) {
      if (how.report == Report::Text) ncutPrintf(how.openFailure, ncadErrorStatusText(es));
      else if (how.report == Report::Number) ncutPrintf(how.openFailure, int(es));
      else ncutPrintf(how.openFailure);
      return;
    }
    if (!AddsGroups(elem, *rec, record)) {
      rec->close();
      return;
    }
    resbuf* chain = nullptr;
    rec->rbChain(&chain);
    if (!chain) {
      ncutPrintf(how.emptyChain);
      rec->close();
      return;
    }
    std::vector<Group>& groups = record.groups;
    // The tests the chain answers; a group's values count for the groups after it.
    Tests answered = 0;
    resbuf* last = chain;
    for (;; last = last->rbnext) {
      answered |= record.TestsOf(last->restype);
      if (!last->rbnext) break;
    }
    // The groups added are chained in place behind the record's copy and cut off again before it is released.
    // A code the record holds already is never added again: a group whose test code is missing may share
    // codes with what the record has, and those keep their values.
    std::set<int> held;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) held.insert(rb->restype);
    std::list<std::vector<resbuf>> shares;
    resbuf* tail = last;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (answered & (1u << g)) continue;
      std::span<resbuf> values = groups[g].values.For(elem);
      if (values.empty()) continue;
      bool overlaps = false;
      for (const resbuf& v : values) overlaps = overlaps || held.count(v.restype) != 0;
      if (overlaps) {
        // The codes the record lacks, as shallow copies chained among themselves.
        std::vector<resbuf>& part = shares.emplace_back();
        for (const resbuf& v : values)
          if (!held.count(v.restype)) part.push_back(v);
        if (part.empty()) continue;
        for (std::size_t i = 0; i + 1 < part.size(); ++i) part[i].rbnext = &part[i + 1];
        part.back().rbnext = nullptr;
        values = std::span<resbuf>(part);
      }
      tail->rbnext = values.data();
      tail = &values.back();
      for (const resbuf& v : values) held.insert(v.restype);
      answered |= groups[g].answers;
    }
    if (tail != last) rec->setFromRbChain(*chain);
    rec->close();
    last->rbnext = nullptr;
    FreeRb(chain);
  }

  // Whether Complete appends a group to the record, told from the test codes it holds, read in place: most
  // records hold them all, and are not copied. A record that holds none (or no value) is copied, as it may be
  // empty.
  bool AddsGroups(const ads_name elem, const NcDbXrecord& rec, Record& record) {
    const std::size_t count = record.groups.size();
    int codes[sizeof(Tests) * 8] = {};
    resbuf values[sizeof(Tests) * 8];
    bool has[sizeof(Tests) * 8];
    for (std::size_t g = 0; g < count; ++g) codes[g] = record.groups[g].test;
    rec.valuesOf(codes, count, values, has);
    Tests answered = 0;
    for (std::size_t g = 0; g < count; ++g)
      if (has[g]) answered |= record.TestsOf(codes[g]);
    if (!answered) return true;
    for (std::size_t g = 0; g < count; ++g) {
      if (answered & (1u << g)) continue;
      if (!record.groups[g].values.For(elem).empty()) return true;
    }
    return false;
  }

  // The default KVE_DRAW1 of an element that has none.
  void AddDefaultDraw1(NcDbObjectId id, NcDbObjectId dictId) {
    ads_name self;
    if (dictId.isNull() || ncdbGetAdsName(self, id) != Nc::eOk || m_draw1.For(self).empty()) {
      CreateDefaultElemRec(id, L"KVE_DRAW1");
      return;
    }
    AddDicRec(dictId, L"KVE_DRAW1", m_draw1.For(self).data());
  }

  std::vector<Record> m_records;
  CLayoutValues m_draw1;
};

NcDbDatabase* Working() { return ncdbHostApplicationServices()->workingDatabase(); }

// The flag-string split of a KVE_DRAW1 code: hundreds stay in the code, a rest sets the flag string.
void SplitFlagCode(const ads_name elem, int stringCode, int countCode, const wchar_t* withRest,
                   const wchar_t* without) {
  if (!ElemText(elem, L"KVE_DRAW1", stringCode).IsEmpty()) return;
  int n = 0;
  GetIntFromExtDic(elem, L"KVE_DRAW1", countCode, n);
  int q = static_cast<int>(std::floor(n / 100.0));
  SetElemInt(elem, L"KVE_DRAW1", countCode, q);
  ModStringInExtDic(elem, L"KVE_DRAW1", stringCode, n > 100 * q ? withRest : without);
}

}  // namespace

void CompleteElemRecs(const ads_name elem) { CElemRecCompletion().Complete(elem); }

void CompleteElemRecs(NcDbDatabase* db) {
  CElemRecCompletion completion;
  ForEachModelSpaceElement(db, [&completion](NcDbObjectId id, CExtDicRecs& recs) {
    ads_name elem;
    if (ncdbGetAdsName(elem, id) == Nc::eOk) completion.Complete(elem, id, recs);
  });
}

void CompleteElemRecs(const resbuf* elems) {
  CElemRecCompletion completion;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) completion.Complete(rb->resval.rlname);
}

void UpdateSchemeElemRecs(const ads_name elem) {
  // The obsolete record under either name: the set-up gives it the prefix "KVE_" below version 68.
  if (const wchar_t* obsolete = OldRecordName(elem, L"KVE_NDERF")) RemoveExtDicRec(elem, obsolete);
  int v = 0;
  if (GetIntFromExtDic(elem, L"KVE_DRAW1", 278, v) && v == 2) SetElemInt(elem, L"KVE_DRAW1", 278, 0);
}

int GetElemUpdateLevel(const ads_name elem) {
  int v = 0;
  GetIntFromExtDic(elem, L"KV_UPDATE", 60, v);
  return v;
}

void RaiseElemUpdateLevel(const ads_name elem, int level) {
  if (GetElemUpdateLevel(elem) >= level) return;
  if (!HasExtDicRec(elem, L"KV_UPDATE")) {
    resbuf* chain = BuildUpdateChain(static_cast<short>(level));
    AddExtDicRec(elem, L"KV_UPDATE", chain);
    FreeRb(chain);
    return;
  }
  ModIntInExtDic(IdFromEName(elem), L"KV_UPDATE", 60, level);
}

void UpdateDistribDevs(CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = L"Устройство распределения и управления";
  // Elements of a current drawing were made by this version: their level is no question.
  const bool old = GetDrawingDataVersion() < 152;
  ForEachElem(GetElemList(lists, Working(), true, filter), [old](const ads_name elem) {
    if (ElemText(elem, L"KVE_WHAT", 2) == L"РУ") ModStringInExtDic(elem, L"KVE_WHAT", 2, L"Устройство");
    SplitFlagCode(elem, 307, 66, L"0000000100000000000", L"0000000000000000000");
    SplitFlagCode(elem, 306, 67, L"000100000000000", L"000000000000000");
    if (ElemText(elem, L"KVE_DRAW1", 305).IsEmpty()) ModStringInExtDic(elem, L"KVE_DRAW1", 305, L"000000000000000");
    int v = GetElemUpdateLevel(elem);
    if (!old || v >= 16) return;
    if (v < 1) {
      int type = 0;
      if (GetIntFromExtDic(elem, L"KVE_DRAW", 61, type) && (type == 0 || type == 1 || type == 3))
        SetElemInt(elem, L"KVE_DRAW", 61, type == 0 ? 8 : type == 1 ? 0 : 9);
    }
    ModStringInExtDic(elem, L"KVE_WHAT", 8, L"Устройство");
    RaiseElemUpdateLevel(elem, 16);
  });
}

void UpdateSites(CElemListBatch* lists) {
  ElemFilterTexts old;
  old.group = L"ПЛОЩАДКА";
  ForEachElem(GetElemList(lists, Working(), false, old), [](const ads_name elem) {
    ModStringInExtDic(elem, L"KVE_WHAT", 4, L"Площадка");
    ModStringInExtDic(elem, L"KVE_WHAT", 2, L"");
  });
  if (GetDrawingDataVersion() >= 152) return;
  ElemFilterTexts sites;
  sites.kind = L"Площадка";
  ForEachElem(GetElemList(lists, Working(), false, sites), [](const ads_name elem) {
    int v = GetElemUpdateLevel(elem);
    if (v >= 41) return;
    if (v < 35) SetElemInt(elem, L"KVE_DRAW1", 61, 8);
    ModStringInExtDic(elem, L"KVE_CONDITION", 1, ElemText(elem, L"KVE_WHAT", 3).GetString());
    ModStringInExtDic(elem, L"KVE_WHAT", 3, L"");
    RaiseElemUpdateLevel(elem, 41);
  });
}

void UpdateNomogramLines(CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = L"NOMOGRAM_LINE";
  ForEachElem(GetElemList(lists, Working(), false, filter), [](const ads_name elem) {
    for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1"})
      if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  });
}

void DeleteUnboundLightingTexts(CElemListBatch* lists) {
  ElemFilterTexts filter;
  filter.kind = L"Текст расчета освещённости";
  ForEachElem(GetElemList(lists, Working(), false, filter), [](const ads_name text) {
    ads_name owner;
    if (GetENameFromExtDic(text, L"KVE_WHAT", 330, owner) && IsEqualEName(owner, text)) EraseEnt(text);
  });
}
