#pragma once
// The host offers here: nothing; this is the platform's own sorting of the classes a DXF file holds.
// Our stand-in: what reading and writing ask of an object's class (an entity, a table, a record, a proxy, an
// application's class, …), worked out once for each class met.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/nrx/NcRx.h"

namespace nrx::dxf {

enum ClassTrait : unsigned {
  kEntity = 1u << 0,
  kTable = 1u << 1,
  kRecord = 1u << 2,
  kDictionary = 1u << 3,
  kProxyObject = 1u << 4,
  kProxyEntity = 1u << 5,
  kCustom = 1u << 6,
  kVertexRun = 1u << 7,
  kBlockReference = 1u << 8,
  kBlockRecord = 1u << 9,
  kVertex = 1u << 10,
  kSequenceEnd = 1u << 11,
  kAttribute = 1u << 12,
  kProxy = kProxyObject | kProxyEntity,
};

// Whether a class is an application's (not one of the host's own).
inline bool isCustom(const NcRxClass* cls) { return cls && !cls->isBuiltIn(); }

class ClassTraits {
 public:
  unsigned of(const NcRxObject* obj) { return obj ? of(obj->isA()) : 0; }
  unsigned of(NcRxClass* cls) {
    if (cls == m_lastClass) return m_lastTraits;
    auto it = std::find_if(m_known.begin(), m_known.end(), [&](const auto& k) { return k.first == cls; });
    if (it == m_known.end()) it = m_known.insert(m_known.end(), {cls, traitsOf(cls)});
    m_lastClass = cls;
    return m_lastTraits = it->second;
  }

 private:
  static unsigned traitsOf(const NcRxClass* cls);

  NcRxClass* m_lastClass = nullptr;
  unsigned m_lastTraits = 0;
  std::vector<std::pair<NcRxClass*, unsigned>> m_known;
};

}  // namespace nrx::dxf
