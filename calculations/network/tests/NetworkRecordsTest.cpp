/*
 * Checks the values that new knots, chains and chain elements start with, and what releasing their
 * lists takes along. The first test reads the presets straight after creation. The second builds a
 * two-knot list with strings, chains, links and value lists attached, then releases it through its
 * head.
 */
#include <gtest/gtest.h>

#include "calculations/network/NetworkRecords.h"
#include "drawingdata/TextSplitting.h"
#include "scheme/ConnectList.h"

namespace {

// Exact comparison is enough here because the presets are set, not computed; a rounded result
// would need a tolerance.
bool Is(Complex z, double re, double im) { return z.re == re && z.im == im; }

// Keeps the order of the values by letting tail point at the slot to fill next: first head, then
// the rbnext of the newest node. An empty list returns null. The caller owns the chain; the test
// below passes it on to a knot.
resbuf* Reals(std::initializer_list<double> values) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (double v : values) {
    *tail = ncutNewRb(RTREAL);
    (*tail)->resval.rreal = v;
    tail = &(*tail)->rbnext;
  }
  return head;
}

TEST(NetworkRecords, Presets) {
  PowerCalcKnot* knot = NewPowerCalcKnot();
  for (Complex z : {knot->ZaccA, knot->ZeqA, knot->ZaccB, knot->ZeqB, knot->ZaccC, knot->ZeqC, knot->ZaccN, knot->ZeqN})
    EXPECT_TRUE(Is(z, 1e10, 1e10));
  for (Complex z : {knot->UA, knot->UB, knot->UC, knot->IA, knot->IB, knot->IC, knot->IN}) EXPECT_TRUE(Is(z, 0, 0));
  EXPECT_EQ(knot->level, 0);
  EXPECT_EQ(knot->name, nullptr);
  EXPECT_EQ(knot->chainsA, nullptr);
  EXPECT_EQ(knot->childrenN, nullptr);
  EXPECT_EQ(knot->hasA + knot->hasB + knot->hasC + knot->hasNeutral, 0);
  CalcChain* chain = NewCalcChain();
  EXPECT_EQ(chain->elems, nullptr);
  CalcChainElem* e = NewCalcChainElem();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(e->X[i] == 1e-10 && e->R[i] == 1e-10) << i;
  for (Complex z : e->Z) EXPECT_TRUE(Is(z, 1e-10, 1e-10));
  for (Complex z : e->U) EXPECT_TRUE(Is(z, 0, 0));
  for (std::int64_t w : e->Words) EXPECT_EQ(w, 0);
  FreeCalcChainElemList(e);
  FreeCalcChainList(chain);
  FreePowerCalcKnotList(knot);
}

// A knot whose phase B lists were never filled: the filled lists of A, C and N go with it, the empty ones are
// skipped; every head ends null and a second release does nothing.
TEST(NetworkRecords, ReleasingKnotsTakesWhatTheyOwn) {
  PowerCalcKnot* list = nullptr;
  for (int k = 0; k < 2; ++k) {
    PowerCalcKnot* knot = NewPowerCalcKnot();
    SetMallocString(knot->name, L"ЩР1");
    SetMallocString(knot->kind, L"Устройство распределения и управления");
    // Each chain gets two elements, so the release has to follow the element list inside a chain
    // as well as the chain itself.
    for (CalcChain** chains : {&knot->chainsA, &knot->chainsC, &knot->chainsN}) {
      *chains = NewCalcChain();
      (*chains)->elems = NewCalcChainElem();
      (*chains)->elems->next = NewCalcChainElem();
    }
    knot->linksA = NewConnectRec();
    knot->linksN = NewConnectRec();
    knot->chainRA = Reals({0.1, 0.2});
    knot->pathXC = Reals({0.3});
    knot->chainXN = Reals({0.4});
    knot->childrenA = ncutNewRb(RTENAME);
    // Prepends, so the second knot becomes the head and the release has to walk on to the first.
    knot->next = list;
    list = knot;
  }
  FreePowerCalcKnotList(list);
  EXPECT_EQ(list, nullptr);
  // The head is already null here, so this call has to accept an empty list, as do the two typed
  // releases below.
  FreePowerCalcKnotList(list);
  CalcChain* chains = nullptr;
  FreeCalcChainList(chains);
  CalcChainElem* elems = nullptr;
  FreeCalcChainElemList(elems);
  EXPECT_EQ(chains, nullptr);
  EXPECT_EQ(elems, nullptr);
}

}  // namespace
