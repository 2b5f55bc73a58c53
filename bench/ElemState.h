#pragma once
// The records of a set of elements kept once and put back before each run of a benchmark, so that every run
// finds the drawing in the state the first one found (a calculation that writes tags or results would
// otherwise hand the next run a different drawing): each element's extension dictionary entries, their values
// restored and the entries a run added removed.

#include <cwchar>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CElemState {
 public:
  CElemState() = default;
  CElemState(const CElemState&) = delete;
  CElemState& operator=(const CElemState&) = delete;
  ~CElemState() { Clear(); }

  void Take(const std::vector<NcDbObjectId>& ids) {
    Clear();
    for (NcDbObjectId id : ids) {
      Elem& e = m_elems.emplace_back();
      e.id = id;
      resbuf* names = GetExtDicRecNames(id, L"");
      for (const resbuf* n = names; n; n = n->rbnext)
        e.records.emplace_back(n->resval.rstring, GetExtDicRecChain(id, n->resval.rstring));
      FreeRb(names);
    }
  }

  void Restore() const {
    for (const Elem& e : m_elems) {
      std::set<std::wstring> kept;
      for (const auto& [name, chain] : e.records) {
        if (!SetExtDicRecChain(e.id, chain, name.c_str())) AddExtDicRec(e.id, name.c_str(), chain);
        kept.insert(name);
      }
      resbuf* names = GetExtDicRecNames(e.id, L"");
      for (const resbuf* n = names; n; n = n->rbnext)
        if (!kept.count(n->resval.rstring)) RemoveExtDicRec(e.id, n->resval.rstring);
      FreeRb(names);
    }
  }

 private:
  struct Elem {
    NcDbObjectId id;
    std::vector<std::pair<std::wstring, resbuf*>> records;
  };
  void Clear() {
    for (Elem& e : m_elems)
      for (auto& record : e.records) FreeRb(record.second);
    m_elems.clear();
  }
  std::vector<Elem> m_elems;
};
