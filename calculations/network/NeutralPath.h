#pragma once
// The neutral of a knot's branch: the neutral of a board is a knot of the neutral network, the board element
// itself when it has a neutral pole or another neutral knot inside the board. The return impedance of a
// phase knot's star and the neutral drop between its parent and it come from the neutral knots the two share,
// from the upstream neutral links between them, or from the climb up the neutral knot tree. A board without
// a neutral knot is told to the user, who may stop the calculation.

#include <cstdio>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/network/NetworkRecords.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// One warning form each; set before every calculation, cleared by the warning's check box.
extern bool warnNeutralNotInBoard;
extern bool warnNoBoardForNeutral;

struct NetEName {
  ads_name name;
};

enum class NeutralSide { Parent, Current };

// What the search needs of its calculation.
struct NeutralEnv {
  const PowerCalcResult* result = nullptr;
  const resbuf* boards = nullptr;  // the distribution-board candidates
  std::FILE* log = nullptr;
};

struct NeutralKnotSearch {
  std::vector<NetEName> candidates;  // neutral knot elements, in neutral knot order per container
  std::vector<NetEName> containers;  // the boards that hold the element
  ads_name neutralElem = {0, 0};     // current side: where the upstream link walk starts; null when unknown
};

// The neutral branch of one knot.
struct NeutralBranch {
  Complex parntFidZN{7777777777.0, 0};
  Complex chainZN{7777777777.0, 0};
  const CalcChain* chain = nullptr;  // the neutral chain when the climb found one
};

// The distribution-board candidates of the drawings of the scheme, in which the neutral knots of boards are
// searched; the caller releases the chain.
resbuf* GetBoardCandidates();

// False when the user refused a warning ("Отказаться"); the calculation then ends.
bool FindNeutralKnots(const NeutralEnv& env, const ads_name elem, NeutralSide side, NeutralKnotSearch& found);

// The walk up the neutral links from the knot's neutral element to the parent or one of its boards. On a
// missing link, or a link that leads back to an element already passed, the path counts as broken (one log
// line) and the phase values stand in.
void TraceNeutralLinks(const NeutralEnv& env, const ads_name neutralElem, const PowerCalcKnot& parent,
                       const PowerCalcKnot& knot, const std::vector<NetEName>& parentContainers, Complex lastPath,
                       Complex lastChain, NeutralBranch& out);

// The climb from the neutral knot of the candidate up to one of the parent's neutral knots; false, with out
// untouched, when some neutral knot on the way is missing or does not hang from its parent.
bool ClimbNeutralKnots(const NeutralEnv& env, const ads_name candidate, const std::vector<NetEName>& parentNeutrals,
                       NeutralBranch& out);

// The neutral knot of the element (the first one), or null.
const PowerCalcKnot* FindNeutralKnot(const PowerCalcResult& result, const ads_name elem);
bool HoldsEName(const std::vector<NetEName>& list, const ads_name elem);
