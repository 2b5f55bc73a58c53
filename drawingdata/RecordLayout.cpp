#include "drawingdata/RecordLayout.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"

namespace {

// How many values a run gives.
std::size_t RunCount(const RecordRun& run) {
  return static_cast<std::size_t>(std::max(0, run.last - run.first + 1) * std::max<int>(0, run.times));
}

}  // namespace

std::span<resbuf> BuildRecordValues(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self,
                                    std::span<resbuf> room) {
  std::size_t n = 0;
  for (const RecordRun& run : layout) n += RunCount(run);
  if (n > room.size()) return {};
  std::size_t at = 0;
  for (const RecordRun& run : layout) {
    double ordinal = run.value;
    for (int code = run.first; code <= run.last; ++code)
      for (int t = 0; t < run.times; ++t) {
        resbuf& rb = room[at++];
        rb = resbuf{};
        rb.restype = static_cast<short>(code);
        const double number = run.kind == RunKind::Ordinal ? ordinal++ : run.value;
        switch (run.kind) {
          case RunKind::Text: rb.resval.rstring = const_cast<wchar_t*>(run.text); break;
          case RunKind::Name: rb.resval.rstring = const_cast<wchar_t*>(name); break;
          case RunKind::Point: break;
          case RunKind::Real: rb.resval.rreal = number; break;
          case RunKind::Int:
          case RunKind::Ordinal: rb.resval.rint = static_cast<short>(number); break;
          case RunKind::Self:
            rb.resval.rlname[0] = self[0];
            rb.resval.rlname[1] = self[1];
            break;
        }
      }
  }
  for (std::size_t k = 0; k + 1 < n; ++k) room[k].rbnext = &room[k + 1];
  return room.first(n);
}

std::vector<resbuf> BuildRecordValues(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self) {
  std::vector<resbuf> values;
  try {
    std::size_t n = 0;
    for (const RecordRun& run : layout) n += RunCount(run);
    values.resize(n);
  } catch (const std::bad_alloc&) {
    return {};
  }
  BuildRecordValues(layout, name, self, values);
  return values;
}

resbuf* BuildRecordList(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self) {
  std::vector<resbuf> values = BuildRecordValues(layout, name, self);
  return values.empty() ? nullptr : nrx::copyChain(values.data());
}

CLayoutValues::CLayoutValues(std::span<const RecordRun> layout, const wchar_t* name) {
  const ads_name none = {0, 0};
  m_values = BuildRecordValues(layout, name, none);
  if (m_values.empty()) return;
  std::size_t at = 0;
  for (const RecordRun& run : layout) {
    const std::size_t n = RunCount(run);
    if (run.kind == RunKind::Self)
      for (std::size_t k = 0; k < n; ++k) m_selfAt.push_back(at + k);
    at += n;
  }
}

std::span<resbuf> CLayoutValues::For(const ads_name self) {
  for (std::size_t at : m_selfAt) {
    m_values[at].resval.rlname[0] = self[0];
    m_values[at].resval.rlname[1] = self[1];
  }
  if (!m_values.empty()) m_values.back().rbnext = nullptr;
  return m_values;
}

resbuf* CLayoutValues::First(int code) {
  for (resbuf& rb : m_values)
    if (rb.restype == code) return &rb;
  return nullptr;
}

CLayoutPattern::CLayoutPattern(std::span<const RecordRun> layout) : CLayoutPattern(layout, {}) {}

CLayoutPattern::CLayoutPattern(std::span<const RecordRun> layout, std::span<const int> given) {
  const ads_name none = {0, 0};
  const std::vector<resbuf> values = BuildRecordValues(layout, L"", none);
  if (values.empty()) return;
  std::vector<int> changing;
  std::size_t at = 0;
  for (const RecordRun& run : layout) {
    const std::size_t n = RunCount(run);
    if (run.kind == RunKind::Self || run.kind == RunKind::Name)
      for (std::size_t k = 0; k < n; ++k) {
        resbuf change = values[at + k];
        change.rbnext = nullptr;
        changing.push_back(change.restype);
        m_changes.push_back(change);
        m_isName.push_back(run.kind == RunKind::Name);
      }
    at += n;
  }
  for (int code : given) {
    const auto value = std::find_if(values.begin(), values.end(), [code](const resbuf& rb) { return rb.restype == code; });
    if (value == values.end()) return;
    resbuf change = *value;
    change.rbnext = nullptr;
    changing.push_back(code);
    m_changes.push_back(change);
  }
  // A pattern changes the first value of each code only: a layout that gives a changing code twice is
  // stored from its chain.
  for (int code : changing)
    if (std::count_if(values.begin(), values.end(), [code](const resbuf& rb) { return rb.restype == code; }) != 1)
      return;
  auto pattern = std::make_unique<NcDbXrecordPattern>(values.data(), changing);
  if (pattern->ok()) m_pattern = std::move(pattern);
}

bool CLayoutPattern::AddTo(NcDbObjectId elem, const ads_name self, const wchar_t* name) const {
  return AddTo(elem, self, name, {});
}

bool CLayoutPattern::AddTo(NcDbObjectId elem, const ads_name self, const wchar_t* name,
                           std::span<const resbuf> values) const {
  const std::size_t runs = m_isName.size();
  if (!m_pattern || !elem.isValid() || values.size() != m_changes.size() - runs) return false;
  // The record's changes, on the stack for layouts of a few dozen codes.
  constexpr std::size_t kOnStack = 64;
  resbuf local[kOnStack];
  std::vector<resbuf> heap;
  resbuf* changes = local;
  if (m_changes.size() > kOnStack) {
    heap.resize(m_changes.size());
    changes = heap.data();
  }
  std::copy(m_changes.begin(), m_changes.begin() + static_cast<std::ptrdiff_t>(runs), changes);
  for (std::size_t k = 0; k < runs; ++k)
    if (m_isName[k]) {
      changes[k].resval.rstring = const_cast<wchar_t*>(name);
    } else {
      changes[k].resval.rlname[0] = self[0];
      changes[k].resval.rlname[1] = self[1];
    }
  std::copy(values.begin(), values.end(), changes + runs);
  NcDbObjectId xdict;
  if (!GetExtDicId(elem, xdict) && !CreateExtDic(elem, xdict)) return false;
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
  NcDbObjectId id;
  return dict.openStatus() == Nc::eOk &&
         AddDicRec(dict.object(), PatternRecord{name, m_pattern.get(), std::span<const resbuf>(changes, m_changes.size())}, id);
}

CLayoutPattern& CLayoutPattern::Of(std::span<const RecordRun> layout) { return Of(layout, {}); }

CLayoutPattern& CLayoutPattern::Of(std::span<const RecordRun> layout, std::span<const int> given) {
  struct Kept {
    const RecordRun* runs;
    const int* given;
    std::size_t givenSize;
    std::unique_ptr<CLayoutPattern> pattern;
  };
  // In the thread's static TLS block (initial-exec), as every thread-local of the module: the module is loaded
  // with dlopen, and a block of dynamic TLS is one whose bounds the sanitize build's leak checker guesses,
  // reading garbage when the block happens to start 16 bytes past a page (module/check-static-tls).
  [[gnu::tls_model("initial-exec")]] thread_local std::vector<Kept> kept;
  for (Kept& k : kept)
    if (k.runs == layout.data() && k.given == given.data() && k.givenSize == given.size()) return *k.pattern;
  kept.push_back({layout.data(), given.data(), given.size(), std::make_unique<CLayoutPattern>(layout, given)});
  return *kept.back().pattern;
}
