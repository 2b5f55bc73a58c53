#include <gtest/gtest.h>

#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/ElemSupplies.h"

namespace {

using ElemSupplies = RecordFixture;

// Outputs 1, 2 and 4 have net records; output 1 has poles A and G (G in use), output 2 only B.
TEST_F(ElemSupplies, TheUnbrokenRunOfNetRecordsGivesTheSupplies) {
  NcDbObjectId elem = addEntity();
  auto rec = [&](const wchar_t* name, resbuf* chain) {
    EXPECT_TRUE(AddExtDicRec(elem, name, chain));
    ncutRelRb(chain);
  };
  rec(L"KVE_POLUSA21", ncutBuildList(1, L"KVE_POLUSA21", 61, 7, 0));
  rec(L"KVE_POLUSG21", ncutBuildList(1, L"KVE_POLUSG21", 60, 1, 61, 0, 0));
  rec(L"KVE_POLUSB22", ncutBuildList(1, L"KVE_POLUSB22", 61, 0, 0));
  rec(L"KVE_POLUSA11", ncutBuildList(1, L"KVE_POLUSA11", 61, 0, 0));
  for (const wchar_t* net : {L"KVE_NET21", L"KVE_NET22", L"KVE_NET24"})
    rec(net, ncutBuildList(1, net, 2, L"TN-S", 40, 400.0, 41, 400.0, 42, 230.0, 60, 12, 0));

  CArray<ElemSupply> outputs;
  ReadElemSupplies(elem, 1, outputs);
  ASSERT_EQ(outputs.GetSize(), 2);
  EXPECT_TRUE(outputs[0].PolusFlags[0] && outputs[0].PolusFlags[5] && outputs[0].PolusFlags[8]);
  EXPECT_FALSE(outputs[0].PolusFlags[1]);
  EXPECT_EQ(outputs[0].PolusA, 7);
  EXPECT_EQ(outputs[0].Text, L"TN-S");
  EXPECT_EQ(outputs[0].NetMode, 12);
  EXPECT_TRUE(outputs[1].PolusFlags[1] && !outputs[1].PolusFlags[0]);

  ElemSupply s;
  EXPECT_EQ(GetElemSupply(elem, 1, 1, s), 1);
  EXPECT_DOUBLE_EQ(s.Unom1, 230.0);
  // Inputs are other records: input 1 has a pole but no net record.
  EXPECT_EQ(GetElemSupply(elem, 0, 0, s), 0);
  EXPECT_GT(s.UnomSource, 7777777777.0);
  EXPECT_FALSE(s.PolusFlags[0]);
  EXPECT_EQ(GetElemSupply(elem, 1, 2, s), 0);
}

}  // namespace
