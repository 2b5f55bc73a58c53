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

std::vector<resbuf> BuildRecordValues(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self) {
  std::vector<resbuf> values;
  try {
    std::size_t n = 0;
    for (const RecordRun& run : layout) n += RunCount(run);
    values.reserve(n);
    for (const RecordRun& run : layout) {
      double ordinal = run.value;
      for (int code = run.first; code <= run.last; ++code)
        for (int t = 0; t < run.times; ++t) {
          resbuf rb{};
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
          values.push_back(rb);
        }
    }
  } catch (const std::bad_alloc&) {
    return {};
  }
  for (std::size_t k = 0; k + 1 < values.size(); ++k) values[k].rbnext = &values[k + 1];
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

CLayoutPattern::CLayoutPattern(std::span<const RecordRun> layout) {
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
  // A pattern changes the first value of each code only: a layout that gives a changing code twice is
  // stored from its chain.
  for (int code : changing)
    if (std::count_if(values.begin(), values.end(), [code](const resbuf& rb) { return rb.restype == code; }) != 1)
      return;
  auto pattern = std::make_unique<NcDbXrecordPattern>(values.data(), changing);
  if (pattern->ok()) m_pattern = std::move(pattern);
}

bool CLayoutPattern::AddTo(NcDbObjectId elem, const ads_name self, const wchar_t* name) const {
  if (!m_pattern || !elem.isValid()) return false;
  std::vector<resbuf> changes = m_changes;
  for (std::size_t k = 0; k < changes.size(); ++k)
    if (m_isName[k]) {
      changes[k].resval.rstring = const_cast<wchar_t*>(name);
    } else {
      changes[k].resval.rlname[0] = self[0];
      changes[k].resval.rlname[1] = self[1];
    }
  NcDbObjectId xdict;
  if (!GetExtDicId(elem, xdict) && !CreateExtDic(elem, xdict)) return false;
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
  NcDbObjectId id;
  return dict.openStatus() == Nc::eOk && AddDicRec(dict.object(), PatternRecord{name, m_pattern.get(), changes}, id);
}

CLayoutPattern& CLayoutPattern::Of(std::span<const RecordRun> layout) {
  thread_local std::vector<std::pair<const RecordRun*, std::unique_ptr<CLayoutPattern>>> kept;
  for (auto& [runs, pattern] : kept)
    if (runs == layout.data()) return *pattern;
  kept.emplace_back(layout.data(), std::make_unique<CLayoutPattern>(layout));
  return *kept.back().second;
}
