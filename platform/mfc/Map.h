/*
 * Associates keys with values through two structures kept in step: a linked list that holds the
 * pairs, and a hash index from each key to its list node. Lookups go through the index and walks
 * follow the list, while adding or removing an entry changes both, so the index points only at
 * live nodes. Hashing goes through HashKey for the argument type, which lets a text key be looked
 * up by plain pointer. The named classes at the end only fix the key and value types.
 */
#pragma once
// The window framework offers here: CMap and its named forms (CMapStringToString, CMapStringToPtr, ...), walked by POSITION.
// Our stand-in: a hash index over a linked list, so a walk follows insertion order (the framework's order is its hash order).

#include <cstddef>
#include <string_view>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "platform/mfc/NodeList.h"
#include "platform/mfc/String.h"

// The framework's hook for hashing keys: specialise HashKey<ARG_KEY>, or
// std::hash<KEY>, which the default uses. Text keys hash their contents.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using Key = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  return static_cast<UINT>(std::hash<Key>()(key));
}
template <>
inline UINT HashKey<const wchar_t*>(const wchar_t* key) {
  // A null pointer is replaced first, since a wstring_view cannot be built from null.
  return static_cast<UINT>(std::hash<std::wstring_view>()(key ? key : L""));
}
// Without this, wchar_t* would take the general template and hash the address, so equal texts in
// two buffers would hash differently.
template <>
inline UINT HashKey<wchar_t*>(wchar_t* key) {
  return HashKey<const wchar_t*>(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
 public:
  struct CPair {
    explicit CPair(const KEY& k) : key(k), value() {}
    const KEY key;
    VALUE value;
  };

 private:
  using Nodes = kv_detail::NodeList<CPair>;
  using Node = typename Nodes::Node;
  // A stored KEY is converted to ARG_KEY for hashing but compared as KEY, so keys that compare
  // equal must also hash equal, or lookups miss them.
  struct Hash {
    std::size_t operator()(const KEY& key) const { return HashKey<ARG_KEY>(key); }
  };

 public:
  CMap() = default;
  explicit CMap(INT_PTR nBlockSize) { (void)nBlockSize; }
  // Entries are added again one by one, because a copied index would still point into the other
  // map's nodes.
  CMap(const CMap& other) { CopyFrom(other); }
  CMap& operator=(const CMap& other) {
    // Assigning a map to itself would otherwise empty the source before it is copied.
    if (this != &other) {
      RemoveAll();
      CopyFrom(other);
    }
    return *this;
  }
  virtual ~CMap() = default;

  INT_PTR GetCount() const noexcept { return m_nodes.Count(); }
  INT_PTR GetSize() const noexcept { return m_nodes.Count(); }
  BOOL IsEmpty() const noexcept { return m_nodes.Count() == 0; }

  // On a miss rValue keeps whatever it held before the call.
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CPair* pair = PLookup(key);
    if (!pair) return FALSE;
    rValue = pair->value;
    return TRUE;
  }
  const CPair* PLookup(ARG_KEY key) const {
    const auto it = m_index.find(KEY(key));
    return it == m_index.end() ? nullptr : &it->second->data;
  }
  CPair* PLookup(ARG_KEY key) {
    const auto it = m_index.find(KEY(key));
    return it == m_index.end() ? nullptr : &it->second->data;
  }
  // A missing key is added with a value-initialised value.
  VALUE& operator[](ARG_KEY key) {
    KEY k(key);
    const auto it = m_index.find(k);
    if (it != m_index.end()) return it->second->data.value;
    Node* node = m_nodes.InsertBefore(nullptr, k);
    // The index takes k last: moving it earlier would build the node's pair from a moved-from key.
    m_index.emplace(std::move(k), node);
    return node->data.value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) {
    VALUE value(newValue);  // newValue may live in this map
    (*this)[key] = std::move(value);
  }
  BOOL RemoveKey(ARG_KEY key) {
    const auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    // The node is read out before the erase, which invalidates the iterator.
    Node* node = it->second;
    m_index.erase(it);
    m_nodes.Remove(node);
    return TRUE;
  }
  void RemoveAll() noexcept {
    m_index.clear();
    m_nodes.Clear();
  }

  // Walk: GetNextAssoc moves the position on before returning, so removing
  // the key just returned is safe.
  POSITION GetStartPosition() const noexcept { return Nodes::ToPosition(m_nodes.Head()); }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    Node* node = Nodes::FromPosition(rNextPosition, "CMap: no entry at this position");
    rNextPosition = Nodes::ToPosition(node->next);
    rKey = node->data.key;
    rValue = node->data.value;
  }
  const CPair* PGetFirstAssoc() const noexcept { return m_nodes.Head() ? &m_nodes.Head()->data : nullptr; }
  CPair* PGetFirstAssoc() noexcept { return m_nodes.Head() ? &m_nodes.Head()->data : nullptr; }
  const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextPair(pAssoc); }
  CPair* PGetNextAssoc(const CPair* pAssoc) { return NextPair(pAssoc); }

  UINT GetHashTableSize() const noexcept { return static_cast<UINT>(m_index.bucket_count()); }
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    (void)bAllocNow;
    m_index.reserve(hashSize);
  }

 private:
  void CopyFrom(const CMap& other) {
    for (Node* n = other.m_nodes.Head(); n; n = n->next) (*this)[n->data.key] = n->data.value;
  }
  // Finds the place again by key, so pAssoc must still be alive: fetch the next pair before
  // removing the current one. Gives null after the last pair.
  CPair* NextPair(const CPair* pAssoc) const {
    if (!pAssoc) return nullptr;
    const auto it = m_index.find(pAssoc->key);
    if (it == m_index.end()) return nullptr;
    Node* next = it->second->next;
    return next ? &next->data : nullptr;
  }

  Nodes m_nodes;
  std::unordered_map<KEY, Node*, Hash> m_index;
};

class CMapStringToString : public CMap<CString, const wchar_t*, CString, const wchar_t*> {
 public:
  using CMap::CMap;
};

// Values are bare pointers: removing an entry does not free the object it points to.
class CMapStringToPtr : public CMap<CString, const wchar_t*, void*, void*> {
 public:
  using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
 public:
  using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  using CMap::CMap;
};
