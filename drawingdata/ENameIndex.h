#pragma once
// Element names as hash keys, for the look-ups a calculation builds once instead of searching a list per
// element. An entity name maps one to one to its object, so two names of live objects are the same object
// exactly when their two words agree: what IsEqualEName answers for names that resolve.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrx/NcDbObjectId.h"

struct ENameKey {
  std::int64_t a = 0, b = 0;
  bool operator==(const ENameKey&) const = default;
};
struct ENameKeyHash {
  std::size_t operator()(const ENameKey& k) const noexcept {
    return std::hash<std::int64_t>()(k.a) * 31u ^ std::hash<std::int64_t>()(k.b);
  }
};
inline ENameKey KeyOf(const ads_name e) { return {e[0], e[1]}; }

using ENameSet = std::unordered_set<ENameKey, ENameKeyHash>;
template <class T>
using ENameMap = std::unordered_map<ENameKey, T, ENameKeyHash>;
