#pragma once
// The host offers here: nothing; this is the platform's own index of a database's stubs by handle.
// Our stand-in: handles are mostly dense from 1 up, so most stubs stand in a table indexed by handle (no
// probing, no allocation per entry); the few far above the rest stay in a hash map.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

struct NcDbStub;

namespace nrx {

class HandleTable {
 public:
  // The stub of a handle, null when none has it.
  NcDbStub* find(std::uint64_t handle) const {
    if (handle < m_dense.size()) return m_dense[handle];
    if (m_sparse.empty()) return nullptr;
    auto it = m_sparse.find(handle);
    return it == m_sparse.end() ? nullptr : it->second;
  }
  // Sets the stub of a handle (0 names nothing and is not kept).
  void set(std::uint64_t handle, NcDbStub* stub) {
    if (handle == 0) return;
    if (handle >= m_dense.size() && handle < denseLimit(m_count + 1)) widen(handle + 1);
    if (handle < m_dense.size()) {
      if (!m_dense[handle]) ++m_count;
      m_dense[handle] = stub;
      return;
    }
    if (m_sparse.insert_or_assign(handle, stub).second) ++m_count;
  }
  // Room for n handles from 1 up without growing.
  void reserve(std::size_t n) { widen(n + 1); }
  void clear() {
    std::vector<NcDbStub*>().swap(m_dense);
    m_sparse.clear();
    m_count = 0;
  }
  void swap(HandleTable& other) noexcept {
    m_dense.swap(other.m_dense);
    m_sparse.swap(other.m_sparse);
    std::swap(m_count, other.m_count);
  }

 private:
  // The dense table stays within about twice the handles it holds.
  static std::uint64_t denseLimit(std::size_t count) { return 2 * static_cast<std::uint64_t>(count) + 4096; }
  void widen(std::uint64_t size) {
    if (size <= m_dense.size()) return;
    m_dense.resize(std::max<std::uint64_t>(size, m_dense.size() + m_dense.size() / 2), nullptr);
    // Handles the table now covers leave the hash map.
    for (auto it = m_sparse.begin(); it != m_sparse.end();) {
      if (it->first >= m_dense.size()) {
        ++it;
        continue;
      }
      m_dense[it->first] = it->second;
      it = m_sparse.erase(it);
    }
  }

  std::vector<NcDbStub*> m_dense;
  std::unordered_map<std::uint64_t, NcDbStub*> m_sparse;
  std::size_t m_count = 0;
};

}  // namespace nrx
