#pragma once
// The entities the element collectors walk: the space TILEMODE names, and the set of those a list holds
// already.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

// Walks the space TILEMODE names, fn(id) for every entity that is not erased; false (after the alert, when
// alert) when the space cannot be read.
template <class Fn>
bool ForEachSpaceEntity(NcDbDatabase* db, Fn&& fn, bool alert = true, NcDbObjectId* spaceId = nullptr) {
  NcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    if (alert) ncedAlert(L"GetElemList: Ошибка при возврате указателя на таблицу блоков");
    return false;
  }
  NcDbBlockTableRecord* space = nullptr;
  const Nc::ErrorStatus es =
      table->getAt(db->tilemode() ? L"*Model_Space" : L"*Paper_Space", space, NcDb::kForRead);
  table->close();
  NcDbBlockTableRecordIterator* it = nullptr;
  if (es != Nc::eOk || space->newIterator(it) != Nc::eOk) {
    if (alert) ncedAlert(L"GetElemList: Ошибка при возврате указателя на итератор таблицы блоков");
    if (es == Nc::eOk) space->close();
    return false;
  }
  if (spaceId) *spaceId = space->objectId();
  space->close();
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk && !id.isErased()) fn(id);
  }
  delete it;
  return true;
}

// The ids a list holds, for the modes that take each entity once: a bit for each entity name of a drawing
// (its number there), with no node made per id (one is held for nearly every entity listed).
class CHeldIds {
 public:
  // False when the id is held already; a null id is never held.
  bool Insert(NcDbObjectId id) {
    const NcDbStub* stub = id.stub();
    if (!stub || stub->index < 0) return true;
    std::vector<std::uint64_t>& bits = Bits(stub->database);
    const auto i = static_cast<std::size_t>(stub->index);
    if (i / 64 >= bits.size()) bits.resize(std::max(i / 64 + 1, 2 * bits.size()), 0);
    std::uint64_t& word = bits[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (word & bit) return false;
    word |= bit;
    return true;
  }
  void Clear() { m_drawings.clear(); }

 private:
  std::vector<std::uint64_t>& Bits(const NcDbDatabase* db) {
    for (auto& [drawing, bits] : m_drawings)
      if (drawing == db) return bits;
    return m_drawings.emplace_back(db, std::vector<std::uint64_t>()).second;
  }

  // Mostly one drawing; a list over several holds the names of each apart.
  std::deque<std::pair<const NcDbDatabase*, std::vector<std::uint64_t>>> m_drawings;
};
