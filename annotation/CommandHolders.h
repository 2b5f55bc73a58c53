#pragma once
// Holders the annotation commands keep their selection sets and entity-name chains in, so that every way out
// of a command releases them.

#include <cstdint>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcEdSelection.h"

// A selection set freed on every way out.
struct SelectionSet {
  ads_name ss{};
  bool ok = false;
  SelectionSet() = default;
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;
  ~SelectionSet() {
    if (ok) ncedSSFree(ss);
  }
  std::int32_t Length() const {
    std::int32_t n = 0;
    if (!ok || ncedSSLength(ss, &n) != RTNORM) return 0;
    return n;
  }
  std::vector<NcDbObjectId> Ids() const {
    std::vector<NcDbObjectId> ids;
    const std::int32_t n = Length();
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      NcDbObjectId id;
      if (ncedSSName(ss, i, e) == RTNORM && ncdbGetObjectId(id, e) == Nc::eOk) ids.push_back(id);
    }
    return ids;
  }
};

// A chain of entity names freed on every way out.
struct NameChain {
  resbuf* rb = nullptr;
  NameChain() = default;
  explicit NameChain(resbuf* chain) : rb(chain) {}
  NameChain(const NameChain&) = delete;
  NameChain& operator=(const NameChain&) = delete;
  ~NameChain() { FreeRb(rb); }
  int Count() const {
    int n = 0;
    for (const resbuf* p = rb; p; p = p->rbnext) ++n;
    return n;
  }
};
