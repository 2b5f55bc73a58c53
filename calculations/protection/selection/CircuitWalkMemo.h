#pragma once
// The element records the circuit walks read, kept for one run over a scheme that does not change
// meanwhile. The walks of every device of one check share a memo, so a feeding element with thousands
// of links is read once, not once per device below it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawingdata/ENameIndex.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

using CircuitKey = ENameKey;
using CircuitKeyHash = ENameKeyHash;

// One pole link: the element reached and the end and number it is reached by.
struct CircuitLink {
  CircuitKey elem;
  short side = 0, number = 0;
};

class CCircuitWalkMemo {
 public:
  const CString& Class(const CircuitKey& e);  // KVE_WHAT 2
  const CString& Role(const CircuitKey& e);   // KVE_WHAT 3
  bool ActiveRelease(const CircuitKey& e);
  // A short or real group of a record, the fallback when the record lacks it.
  short Short(const CircuitKey& e, const wchar_t* rec, int code);
  double Real(const CircuitKey& e, const wchar_t* rec, int code, double fallback);
  // GetNextElem on the pole set "F" from the end and number arrived at.
  const std::vector<CircuitLink>& Next(const CircuitKey& e, short side, short number);
  // Every link tagged "KVE_NEXT" on the pole set "F".
  const std::vector<CircuitLink>& AllNext(const CircuitKey& e);
  // GetPrevElem on the pole set "F"; a failure is not kept, so its message shows on every walk as before.
  std::optional<CircuitLink> Prev(const CircuitKey& e, short side, short number);

 private:
  struct Facts {
    std::optional<CString> cls, role;
    std::optional<bool> release;
    std::map<std::pair<std::wstring, int>, std::optional<short>> shorts;
    std::map<std::pair<std::wstring, int>, std::optional<double>> reals;
    std::map<std::pair<short, short>, std::vector<CircuitLink>> next;
    std::map<std::pair<short, short>, CircuitLink> prev;
    std::optional<std::vector<CircuitLink>> allNext;
  };
  Facts& Of(const CircuitKey& e) { return m_facts[e]; }
  std::unordered_map<CircuitKey, Facts, CircuitKeyHash> m_facts;
};
