// The pole results of one step kept until they are written: the last results of a record are the ones it
// gets, on both ends of the element, and nothing is written before.
#include <gtest/gtest.h>

#include "calculations/network/KnotResults.h"
#include "calculations/network/tests/NetworkFixture.h"

namespace {

class KnotResults : public NetworkFixture {
 protected:
  static double pole(const NetElem& e, wchar_t letter, int side, int code) {
    double v = -1;
    GetRealFromPolusRec(e.name, letter, side, 1, code, v);
    return v;
  }
};

// A knot's own results, then its branch over the same element: each record holds the branch's values, the
// mode's codes, and the records on phases without a branch the supply voltage and no current.
TEST_F(KnotResults, TheLastResultsOfARecordStand) {
  const NetElem w = elem(L"W1");
  CalcChain chain{};
  CalcChainElem link{};
  ads_name_set(w.name, link.elem);
  link.R[0] = 0.5, link.X[0] = 0.25;
  chain.elems = &link;

  const Complex U[3] = {{1, 2}, {3, 4}, {5, 6}}, I[3] = {{7, 8}, {9, 10}, {11, 12}};
  BranchProfile profile;
  profile.mode = 1;
  profile.drop = NeutralDrop::None;
  profile.supplyU[0] = {230, 0}, profile.supplyU[1] = {-115, -199}, profile.supplyU[2] = {-115, 199};
  profile.I[0] = {10, -5};
  profile.chains[0] = &chain;
  {
    CPoleResults results(1);
    results.AddElem(w.name, U, I);
    results.AddBranchProfile(profile);
    EXPECT_EQ(pole(w, L'A', 0, 42), 0) << "nothing is written before the results are complete";
    results.Write();
  }
  for (int side = 0; side < 2; ++side) {
    // The element's entry: the supply voltage less the drop of the negligible impedance before it.
    EXPECT_NEAR(pole(w, L'A', side, 42), 230, 1e-6);
    EXPECT_NEAR(pole(w, L'A', side, 43), 0, 1e-6);
    EXPECT_EQ(pole(w, L'A', side, 53), 10);
    EXPECT_EQ(pole(w, L'A', side, 54), -5);
    EXPECT_EQ(pole(w, L'B', side, 42), -115);
    EXPECT_EQ(pole(w, L'B', side, 43), -199);
    EXPECT_EQ(pole(w, L'B', side, 53), 0);
    EXPECT_EQ(pole(w, L'C', side, 43), 199);
    EXPECT_EQ(pole(w, L'C', side, 54), 0);
    // The static mode's codes are not touched.
    EXPECT_EQ(pole(w, L'A', side, 40), 0);
  }
}

// A mode that writes nothing keeps nothing.
TEST_F(KnotResults, AnUnknownModeWritesNothing) {
  const NetElem w = elem(L"W1");
  const Complex U[3] = {{1, 2}, {3, 4}, {5, 6}}, I[3] = {{7, 8}, {9, 10}, {11, 12}};
  CPoleResults(2).AddElem(w.name, U, I);
  for (int code : {40, 41, 42, 43, 51, 52, 53, 54}) EXPECT_EQ(pole(w, L'A', 0, code), 0) << code;
}

}  // namespace
