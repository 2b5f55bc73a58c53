#pragma once
// The records of the full network calculation: the knots of one source's supply tree with, per phase and
// for the neutral, their impedances, voltage and current and the branches leaving them; each branch with
// the elements on it. Plain heap records in singly linked lists, next first; numbers and element names in
// a knot are the host's result-buffer chains. Each list is released by one call that takes the head by
// reference and sets it to null.

#include <cstdint>

#include "calculations/loads/Complex.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ConnectRec;

struct CalcChainElem {
  CalcChainElem* next;
  ads_name elem;
  double X[3];  // Ω; the calculation sets the first
  double R[3];
  Complex Z[12];      // 1e-10 + j1e-10
  Complex U[12];      // 0
  std::int64_t Words[4];
};

struct CalcChain {
  CalcChain* next;
  CalcChainElem* elems;  // from the knot away from the source
};

struct PowerCalcKnot {
  PowerCalcKnot* next;
  std::int32_t level;  // the root knot 1
  wchar_t* kind;       // owned copy of KVE_WHAT 2
  wchar_t* name;       // owned copy of KVE_DRAW 2
  ads_name elem;
  ads_name parentElem;
  std::uint8_t hasA, hasB, hasC;
  Complex ZaccA, ZeqA, UA, IA;
  Complex ZaccB, ZeqB, UB, IB;
  Complex ZaccC, ZeqC, UC, IC;
  Complex ZaccN, ZeqN, IN;
  // Per phase, one entry per branch in step: the chain, the leaving link, branch R and X with and without
  // the receivers at its ends (real chains), the element ending it (entity-name chain).
  CalcChain* chainsA;
  ConnectRec* linksA;
  resbuf *chainRA, *chainXA, *pathRA, *pathXA;
  CalcChain* chainsB;
  ConnectRec* linksB;
  resbuf *chainRB, *chainXB, *pathRB, *pathXB;
  CalcChain* chainsC;
  ConnectRec* linksC;
  resbuf *chainRC, *chainXC, *pathRC, *pathXC;
  CalcChain* chainsN;
  ConnectRec* linksN;
  resbuf *chainRN, *chainXN;
  resbuf *childrenA, *childrenB, *childrenC, *childrenN;
  std::uint8_t hasNeutral;
};

struct PowerCalcResult {
  PowerCalcKnot* phaseKnots;
  PowerCalcKnot* neutralKnots;
};

// Every Zacc and Zeq 1e10 + j1e10, voltages and currents 0, lists empty.
PowerCalcKnot* NewPowerCalcKnot();
void FreePowerCalcKnotList(PowerCalcKnot*& head);
CalcChain* NewCalcChain();
void FreeCalcChainList(CalcChain*& head);
// X and R 1e-10, the first twelve complex values 1e-10 + j1e-10, the others 0.
CalcChainElem* NewCalcChainElem();
void FreeCalcChainElemList(CalcChainElem*& head);

// The first knot of the list whose element is elem, or null.
PowerCalcKnot* FindKnotOfElem(PowerCalcKnot* list, const ads_name elem);
const PowerCalcKnot* FindKnotOfElem(const PowerCalcKnot* list, const ads_name elem);
