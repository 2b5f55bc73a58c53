#pragma once
// What the upgrade steps share: their element lists over the working drawing, walked in order and released,
// and values read as the steps read them (a missing record or code gives the empty text or false).

#include <initializer_list>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"

class NcDbXrecord;

// The insert-default entries in the order the steps visit them; the saved-element marker and the purpose and
// kind of an entry concern the first nine.
inline constexpr const wchar_t* kInsertDefaultEntries[] = {
    L"KV_SOURCE_INFORMATION",       L"KV_CONVERTER_INFORMATION", L"KV_DISTRIBDEV_INFORMATION",
    L"KV_CONNECTION_INFORMATION",   L"KV_RECEIVER_INFORMATION",  L"KV_COMMUT_INFORMATION",
    L"KV_CABELSUPPORT_INFORMATION", L"KV_VARSCHEME_INFORMATION", L"KV_WIRINGACCESSORE_INFORMATION",
    L"KV_MOUNTELEM_INFORMATION"};

// GetElemList over the working drawing: embedded elements taken or not, the mode (0 elements, 2 labels,
// 3 elements and labels, 1 the elements behind labels), the filters on KVE_WHAT.
resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter = {});
// The same list (modes 0, 2 and 3) found by a walk over the run's memo, which reads again only the entities
// changed since the run's last walk; GetElemList's without a memo.
struct UpgradeRun;
resbuf* StepElems(const UpgradeRun& run, bool embedded, int mode, const ElemFilterTexts& filter = {});

// Runs fn for each entity of the list and releases it.
template <class Fn>
void ForEachElem(resbuf* list, Fn&& fn) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) fn(rb->resval.rlname);
  FreeRb(list);
}

// A pass's work on an element given by its id.
template <void (*Fn)(NcDbObjectId)>
void ByElemId(const ads_name name) {
  Fn(IdFromEName(name));
}

// The entity names an element's record holds under the codes first to last (each code's first), in the
// order of the codes, read with the record opened once; none when the record is missing.
struct CodeEName {
  int code;
  ads_name name;
};
// The names found, held in place for as many as the steps ask of an element (ten codes of three records).
class CCodeENames {
 public:
  const CodeEName* begin() const { return m_more.empty() ? m_fixed : m_more.data(); }
  const CodeEName* end() const { return begin() + size(); }
  std::size_t size() const { return m_more.empty() ? m_count : m_more.size(); }
  bool empty() const { return size() == 0; }
  void push_back(const CodeEName& name);

 private:
  static constexpr std::size_t kFixed = 30;
  CodeEName m_fixed[kFixed];
  std::size_t m_count = 0;
  std::vector<CodeEName> m_more;  // all of them, once there are more than kFixed
};
CCodeENames ElemENames(const ads_name elem, const wchar_t* rec, int first, int last);
// The same for several of the element's records, its extension dictionary opened once for them all: the names
// of each record in turn, in the order of recs.
CCodeENames ElemENames(const ads_name elem, std::initializer_list<const wchar_t*> recs, int first, int last);
// The test the steps make of each entity name an element's records hold: whether it names a live entity other
// than the element, as !IsValidEName(name) || IsEqualEName(name, elem) tells it (with the messages of
// IsValidEName). A name that is the element's own, as most are, is told without either once the element is
// known to be live.
class COtherEntityTest {
 public:
  explicit COtherEntityTest(const ads_name elem);
  bool operator()(const ads_name name) const;

 private:
  ads_name m_elem;
  bool m_live;  // the element's own name is valid, as IsValidEName tells it
};

// A text of an element's record: empty when the record or code is missing.
CString ElemText(const ads_name elem, const wchar_t* rec, int code);

// The name an element record of early drawings goes by, given by its current name ("KVE_" and the old name):
// the set-up gives the old names that prefix below version 68, and a drawing it did not rename keeps the
// old one. Null when the element has neither.
const wchar_t* OldRecordName(const ads_name elem, const wchar_t* current);

// The first item of a code in a chain when its value is of that kind, else null.
resbuf* FirstItemOf(resbuf* chain, int code, nrx::RbKind kind);
// Appends a 16-bit 0 under each code from first to last that the record lacks, behind its last item. With report, a record the host does not open, or that yields no list, is said on the
// command line as the element update says it; false then.
bool AppendZeroShorts(NcDbObjectId recId, int first, int last, bool report);
// The same behind the last value of a record open for write, which may be empty; the values it holds are
// left as they are.
void AppendZeroShorts(NcDbXrecord& rec, int first, int last);
// The command-line line of the record writers for a code a record lacks.
void ReportMissingCode(const wchar_t* recName, int code);
