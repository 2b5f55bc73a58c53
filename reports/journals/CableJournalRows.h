#pragma once
// The rows of the cable journal: one per designed connection (its start and end found by its links, else
// by what lies at its end points, its laying conditions as sub-rows), or one per group of connections (the
// elements at the group's starts and ends listed by class, its variants of mark and laying as sub-rows).

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/Resbuf.h"

// One row, its texts in the journal's column order.
struct CableJournalRow {
  static constexpr int kFields = 6;
  CString name, start, end, laying, mark, length;
  CString& Field(int i);
  const CString& Field(int i) const;
};
using CableJournalRows = std::vector<CableJournalRow>;

struct CableJournalConditions {
  int bShowClasses = 0;   // the class before each designation of the start and end columns
  int bLayingNames = 0;   // laying texts with the names of the laying routes
  double dZoneSize = 1.0; // half side of the square searched round a group's ends
  int bDistribDevs = 1, bReceivers = 1, bCommuts = 0, bOthers = 0;
  int bShowRooms = 0;
  int nSource = 1;        // 0 fragment, 1 working drawing, 2 added files, 3 both
  std::vector<NcDbDatabase*> databases;
};

// The row of each connection with KVE_CONDITION 68 set, in chain order, and its laying sub-rows; each
// connection's designation printed.
void BuildConnectionJournalRows(const resbuf* conns, const CableJournalConditions& conditions, CableJournalRows& rows);
// The row of each group in ascending order of names (by character code), and its variant sub-rows.
void BuildGroupJournalRows(const resbuf* conns, const CableJournalConditions& conditions, CableJournalRows& rows);
