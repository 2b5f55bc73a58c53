#pragma once
// The stored results of the last network calculation, one entry per calculated power source in the order of
// calculation, kept while the module is loaded and replaced (never merged) by each new calculation; and the
// per-source calculation that builds them.

#include <cstdio>

#include "calculations/loads/LoadNodes.h"
#include "calculations/network/NetworkRecords.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CCircuitFormings;
struct ShortFaultTask;

using SourceLoadEntry = SourceLoadResult;

struct SourceNetEntry {
  SourceNetEntry* next = nullptr;
  ads_name source = {0, 0};
  PowerCalcResult* result = nullptr;  // null when the source got no calculation
  resbuf* receivers = nullptr;        // the engine's entity-name chain of the source
};

extern SourceLoadEntry* LoadResultList;
extern SourceNetEntry* NetResultList;

// Releases the entries with their results and chains and nulls the head.
void FreeSourceNetList(SourceNetEntry*& head);
// Releases both stored lists.
void FreeStoredNetResults();

SourceNetEntry* FindSourceNetEntry(SourceNetEntry* list, const ads_name source);
SourceLoadEntry* FindSourceLoadEntry(SourceLoadEntry* list, const ads_name source);

// Every warning of the impedance functions and of the engine back to showing.
void ResetNetWarnings();

// The engine over the active source (or every power source with KV_SCHEME_PREF 65), on the load nodes of
// LoadResultList, then the receivers of every knot for their records and log lines. Null without an active
// source; the caller owns the list. formings: the command's, those CalcSourceLoads just ran with, whose links
// the first source's walks read (the others' read their own, as the calculations before them wrote them).
SourceNetEntry* CalcSourceNetworks(int mode, const ShortFaultTask* fault, std::FILE* log,
                                   CCircuitFormings* formings = nullptr);
