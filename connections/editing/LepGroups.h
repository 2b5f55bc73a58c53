#pragma once
// Line groups: the connections of one group network, known by their designations (KVE_DRAW 2) alone: the
// group name, the drawing's separator (KV_CONNECTION_INFORMATION 1) and the section number. A group's lines
// fall into mark sub-groups (one cable mark, and when asked one combination of laying conditions); the
// collector also finds the elements at the lines' ends.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The text before the last separator, or the whole designation when it holds none (or the separator is 0).
CString GetLepGroupName(const CString& designation, wchar_t separator);
// The first character of the drawing's KV_CONNECTION_INFORMATION 1, 0 when it is empty or missing (the
// working drawing for null).
wchar_t GetLepGroupSeparator(NcDbDatabase* db = nullptr);

// A group, or a mark sub-group of one (no name, no sub-groups, number 0). The chains hold entity names and
// belong to the record.
struct LepGroup {
  CString name;
  CString mark;
  CString laying;                   // the combined laying text, sub-group modes 2 and 3
  std::vector<LepGroup*> subgroups; // owned, in order of creation
  int lineCount = 0;
  resbuf* lines = nullptr;
  double length = 0.0;
  int number = 0;
  resbuf* startElems = nullptr;
  resbuf* endElems = nullptr;
};

// The groups in order of creation, owned; the drawing the lines were collected in.
struct LepGroupList {
  std::vector<LepGroup*> groups;
  NcDbDatabase* database = nullptr;
};

// The groups of the lines (an entity-name chain, in processing order). restrict, when given, keeps only the
// lines whose group name is the designation of one of its elements. searchMode 0 or 1: the elements at the
// ends are found on screen in windows of half-side distance round each end; 2 and more: among all elements
// of the databases (the working drawing when empty). useLabels: the ends of the line's labels count too.
// subgroupMode 2 or 3: sub-groups by mark and combined laying text, otherwise by mark. The four kinds say
// which element classes are looked for; unused is ignored; designedOnly keeps the lines with KVE_CONDITION
// 68 set. Lines with KVE_CONDITION 69 set are left out. Never null; empty for no lines. Prints a line on the
// command line for each line collected.
LepGroupList* CollectLepGroups(const resbuf* restrict, const resbuf* lines, int searchMode,
                               const std::vector<NcDbDatabase*>& databases, bool useLabels, int subgroupMode,
                               double distance, bool distribDevs, bool receivers, bool commuts, bool others,
                               bool unused, bool designedOnly);
// Frees every group, sub-group and chain; the variable becomes null (null stays null).
void FreeLepGroupList(LepGroupList*& list);
