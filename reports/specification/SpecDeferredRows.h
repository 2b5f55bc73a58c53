#pragma once
// What a specification run defers of the devices and their lists' rows until the devices are merged. A device,
// and a row of a device's list, views meanwhile a holder it shares with the devices or rows of its kind whose
// elements gave the same answers to every probe read (what the tests of the collectors and the merging look
// at); the devices that stay and their rows get holders of their own, read whole, and the devices merged into
// earlier ones and their rows stop viewing the shared holders before they are released. The shared holders
// are the run's own.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "drawingdata/ElemRecordSet.h"
#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecHolders.h"

class CDeferredRows {
 public:
  using ReadFn = void (*)(CElemInsertDialog&, NcDbObjectId);
  using MakeFn = void (*)(SumRecNode&, NcDbObjectId, ReadFn);

  CDeferredRows() = default;
  CDeferredRows(const CDeferredRows&) = delete;
  CDeferredRows& operator=(const CDeferredRows&) = delete;
  ~CDeferredRows() { Disown(); }

  // What names a collector's answers: the collector, followed by the trace of the probe's reads.
  static std::wstring KeyOf(const void* collector) {
    std::wstring key;
    StartKey(collector, key);
    return key;
  }
  static void StartKey(const void* collector, std::wstring& key) {
    key.assign(reinterpret_cast<const wchar_t*>(&collector), sizeof collector / sizeof(wchar_t));
  }

  // The shared holder of the answers key names (KeyOf the collector, then the trace of the probe's reads), made
  // from the element the first time; recs are the element's, their trace ended.
  template <class H>
  H& Share(NcDbObjectId id, const std::wstring& key, CElemRecordSet& recs) {
    auto [it, added] = m_shared.try_emplace(key);
    if (added) {
      auto holder = std::make_unique<H>();
      ReadSpecProbe(*holder, recs);
      ReadSpecShownFlags(*holder, id);
      it->second = std::move(holder);
    }
    return static_cast<H&>(*it->second);
  }
  // The row of the element views a shared holder until the merge; read is the default read of a deferred row,
  // the element's whole data into its holder, unless given.
  template <class H>
  void View(SumRecNode& row, NcDbObjectId id, H& shared, ReadFn read = &ReadSpecWhole<H>) {
    ViewSpecRow(row, &shared);
    m_rows.emplace(&row, Row{id, read, &Make<H>});
  }
  // The row of the element views the shared holder of the collector for its answers, the probe read from the
  // element for them.
  template <class H>
  void AddShared(SumRecNode& row, NcDbObjectId id, const void* collector, H& probe,
                 ReadFn read = &ReadSpecWhole<H>) {
    std::wstring key = KeyOf(collector);
    CElemRecordSet recs(id, &key);
    ReadSpecProbe(probe, recs);
    recs.EndTrace();
    View(row, id, Share<H>(id, key, recs), read);
  }

  // The merged devices and their rows read whole.
  void Complete(const SpecDevList& merged);
  // The rows left stop viewing the shared holders.
  void Disown();

 private:
  struct Row {
    NcDbObjectId id;
    ReadFn read;
    MakeFn make;
  };
  // The row's own holder, read whole.
  template <class H>
  static void Make(SumRecNode& r, NcDbObjectId id, ReadFn read) {
    auto whole = std::make_unique<H>();
    read(*whole, id);
    ViewSpecRow(r, whole.release());
  }
  void Complete(SumRecNode& r);

  // The keys are long (every text an element gave): hashed eight bytes at a step.
  struct KeyHash {
    std::size_t operator()(const std::wstring& key) const {
      const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
      std::size_t n = key.size() * sizeof(wchar_t);
      std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
      for (; n >= 8; bytes += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
      }
      for (; n > 0; ++bytes, --n) h = (h ^ *bytes) * 0x100000001B3ull;
      return static_cast<std::size_t>(h ^ (h >> 32));
    }
  };
  std::unordered_map<std::wstring, std::unique_ptr<CElemInsertDialog>, KeyHash> m_shared;
  std::unordered_map<SumRecNode*, Row> m_rows;
};
