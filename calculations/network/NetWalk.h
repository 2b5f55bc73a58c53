#pragma once
// The walk of one power source's supply tree, once per phase and once for the neutral, away from the source
// along the pole links: impedances in series are summed, the branches below a branching element are
// replaced by their parallel combination once all are walked, and what remains of each branching element
// is a knot of the result. The path from the source to the first knot is the trunk. On its way the walk
// brings reached elements back to their own layer and tags the node links it crosses with the direction of
// supply.

#include <array>
#include <cstdio>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/LoadNodes.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/NetworkRecords.h"
#include "drawingdata/ENameIndex.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CCircuitFormings;
struct ShortFaultTask;

// One element visited on the trunk.
struct NetTrunkElem {
  ads_name elem;
};

// An impedance one of the element readers gave (ok: it gave one), kept for the walks after.
struct NetKeptZ {
  bool kept = false, ok = false;
  Complex z{};
};

// What the walks of one calculation read of an element once for all of them. Its kind texts, its poles and
// the impedances its records give stay as they are while the calculation runs: the circuit forming between
// the walks changes none of them. Its condition flags and whether the walk brought it back to its layer are
// kept only until the circuits are formed again (the neutral walk reads them afresh).
// An impedance whose reading showed a warning is not kept, so that the next walk asks and warns again.
struct NetElemFacts {
  bool kindRead = false;
  // What the walks ask of the kind record's texts (KVE_WHAT 2, 4, 3, 6).
  bool schemeElem = false, connection = false, connectionPoint = false;  // 2
  bool generator = false, systemSource = false;                          // 4: a power system node or an EMF source
  bool receiver = false, source = false;                                 // 3
  bool transformer = false;                                              // 6: a power transformer
  std::array<signed char, 6> poles{-1, -1, -1, -1, -1, -1};  // F, A, B, C, N, P: -1 not asked yet
  signed char directedLinks = -1;  // whether a record name holds "KVE_NEXT": -1 not asked yet
  NetKeptZ elemZ, lepZ[3], transformerZ, generatorZ;

  bool flagsRead = false;
  short in = 0, out = 0, off = 0, inactive = 0, neutralNode = 0, core = 0;  // KVE_CONDITION 65, 66, 63, 67, 78, 172
  bool activated = false;
};

// What the stages of one network calculation share: the call's inputs, and what the walks and the root knot
// leave for the stages after them.
struct NetWalkContext {
  ads_name source = {0, 0};
  const LoadCalcNode* loadRecords = nullptr;
  const ShortFaultTask* fault = nullptr;
  bool idealElements = false;
  int mode = 0;                        // 0 static, 1 motor start
  std::vector<NcDbDatabase*> bases;    // the drawings opened for the document; connection points lead into them
  bool neutralControl = false;         // KV_SCHEME_PREF 69
  bool noDemandInStart = false;        // KV_SCHEME_PREF 170
  std::FILE* log = nullptr;            // the calculation log, or none
  const resbuf* boards = nullptr;      // the distribution-board candidates of the neutral search
  // The command's formings, when the walks come between them: the tags the walks set and the elements they
  // bring back are kept with what the formings set, and written with it.
  CCircuitFormings* formings = nullptr;
  ENameMap<NetElemFacts> facts;        // what the walks read of each element they reached
  NetReceiverRecords receiverRecords;  // the impedance records of the receivers the phase walks reached

  PowerCalcResult* result = nullptr;   // receives the knots; the caller owns it
  resbuf** receivers = nullptr;        // receives the receivers of the neutral walk (entity names)
  Complex ZtrunkA{1e-10, 1e-10}, ZtrunkB{1e-10, 1e-10}, ZtrunkC{1e-10, 1e-10}, ZtrunkN{1e-10, 1e-10};
  // Admittance below the first neutral knot, as the neutral walk leaves it (1 / (1e-10 + j1e-10) when the
  // neutral trunk itself ends).
  Complex YneutralBelow{};
  std::vector<NetTrunkElem> trunk;     // over the three phase walks, in visit order
  // Left by the root knot for the level sweep: the EMFs of the source phases and the deepest knot level.
  Complex EA{}, EB{}, EC{};
  int deepestLevel = 1;
};

// The walk of phase 0 A, 1 B or 2 C. False, after a message, when the tree branches more than 99 levels deep
// or the links close a loop; the knots made so far stay in the result.
bool WalkPhaseTree(NetWalkContext& ctx, int phase);
// The walk of the neutral, after the three phase walks; false as for a phase.
bool WalkNeutralTree(NetWalkContext& ctx);

// The load-calculation record of the element (the first one naming it), or null.
const LoadCalcNode* FindLoadRecord(const LoadCalcNode* records, const ads_name elem);
