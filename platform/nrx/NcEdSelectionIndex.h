#pragma once
// The host offers nothing like it: our stand-in's aid for a command that selects by window many times over a
// drawing it leaves unchanged meanwhile. While a CSelectionIndex of the working drawing lives and the
// drawing has not changed since it was made (nor its space), window, crossing, polygon and fence selections
// open only the entities whose outline comes near the window, found from the outline boxes the index took
// once; the others could not have been selected. Once the drawing changes, selections read every entity
// again, as without an index.

#include <cstdint>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcEdGeometry.h"

class NcDbDatabase;

namespace nced {

// An axis-aligned box in world XY; empty until a point is added.
struct Box {
  double x0, y0, x1, y1;
  Box();
  void add(Vec2 p, double r = 0);
  double span() const;
};
Box boxOf(const std::vector<Piece>& outline);
Box boxOf(const std::vector<Vec2>& points);
// Whether an outline in the first box lies so far from the points of the second that no selection test can
// find it meeting them or inside them: the margin is far wider than the tests' tolerances.
bool farApart(const Box& outline, const Box& points);

class CSelectionIndex {
 public:
  explicit CSelectionIndex(NcDbDatabase* db);
  ~CSelectionIndex();
  CSelectionIndex(const CSelectionIndex&) = delete;
  CSelectionIndex& operator=(const CSelectionIndex&) = delete;

  struct Entry {
    NcDbObjectId id;
    bool boxed;  // false for an entity that did not open: it is tested as without an index
    Box box;
  };
  // The innermost index of the drawing while it still holds; null otherwise.
  static const CSelectionIndex* For(const NcDbDatabase* db);
  const std::vector<Entry>& Entries() const { return m_entries; }
  // The positions in Entries(), in their order, of every entry whose box could come near the window's (those
  // farApart does not tell apart from it, and every one not boxed), with perhaps some others: found from a
  // grid of the boxes rather than by a walk of them all.
  std::vector<std::uint32_t> Near(const Box& window) const;

 private:
  // The grid: the boxes' extent cut into cells, each cell the positions of the boxes over it (its range of
  // m_cellEntries from m_cellStart); a box over too many cells, or none, is among m_everywhere instead.
  void MakeGrid();
  Box m_extent;
  int m_columns = 0, m_rows = 0;
  double m_cellWidth = 1, m_cellHeight = 1;
  double m_widestSpan = 0;  // of the boxes in the grid
  std::vector<std::uint32_t> m_cellStart, m_cellEntries, m_everywhere;

  NcDbDatabase* m_db;
  std::uint64_t m_changes;
  bool m_tilemode;
  std::vector<Entry> m_entries;
  CSelectionIndex* m_outer;
};

}  // namespace nced
