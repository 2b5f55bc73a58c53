/*
 * Checks that editing an element's supplies or poles also removes the links that depended on them,
 * at both ends. The fixture builds one board feeding two receivers and connects the two callbacks
 * through which supply writing and pole removal reach the link code. Each test makes one edit on
 * the board and then compares the record names left on the board and the receivers.
 */
#include <gtest/gtest.h>

#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "elements/insertion/ElemSupplies.h"
#include "scheme/LinkRepair.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Names = std::vector<std::wstring>;

// Board Q: outputs 1 and 2 with poles A, N, G; output 1 feeds R1, output 2 feeds R2 on A and N. The module's
// wiring is in place: supplies drop links through the scheme, pole removal goes through the supplies.
class SupplyLinks : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    // The setters return the function that was installed before; it is kept so that TearDown can
    // put it back for other tests in the process.
    m_oldDrop = SetDropPolusLinksFn(DeleteAbsentPolusNders);
    m_oldClear = SetClearPolusInSuppliesFn(ClearPolusInSupplies);
    q = addElem(L"Q");
    r1 = addElem(L"R1");
    r2 = addElem(L"R2");
    for (int n = 1; n <= 2; ++n) addOutput(q, n);
    // The digits in the link keys come from here: on Q, 2111 is its own output 1 (21) and the
    // receiver's 11; on the receiver the pairs are swapped, giving 1121.
    link(q, 1, r1, 1, L"AN");
    link(q, 2, r2, 1, L"AN");
  }
  void TearDown() override {
    SetDropPolusLinksFn(m_oldDrop);
    SetClearPolusInSuppliesFn(m_oldClear);
    SchemeFixture::TearDown();
  }
  static void addOutput(const Elem& e, int n) {
    CString net;
    GetNetRecName(net, 1, n);
    EXPECT_TRUE(CreateNetRecs(e.name, net.GetString()));
    for (wchar_t l : {L'A', L'N', L'G'}) EXPECT_TRUE(CreatePolusRec(e.name, 1, n, l));
  }
  Elem q, r1, r2;

 private:
  DropPolusLinksFn m_oldDrop = nullptr;
  ClearPolusInSuppliesFn m_oldClear = nullptr;
};

TEST_F(SupplyLinks, RemovingAnOutputRemovesItsRecordsAndItsLinksOnBothSides) {
  CArray<ElemSupply> outputs;
  ReadElemSupplies(q.name, 1, outputs);
  ASSERT_EQ(outputs.GetSize(), 2);
  // Writing back a shorter array is how an output is removed: what is stored for output 2 but
  // absent from the array has to go.
  outputs.SetSize(1);
  WriteElemSupplies(q.name, 1, outputs);

  EXPECT_EQ(recNames(q, L"KVE_NET"), Names{L"KVE_NET21"});
  EXPECT_EQ(recNames(q, L"KVE_POLUS"), (Names{L"KVE_POLUSA21", L"KVE_POLUSN21", L"KVE_POLUSG21"}));
  EXPECT_EQ(recNames(q, L"KVE_NDER"), (Names{key(L"KVE_NDERA2111_", r1), key(L"KVE_NDERN2111_", r1)}));
  // Only Q was written, yet the far end of output 2 must lose its links too.
  EXPECT_EQ(recNames(r2, L"KVE_NDER"), Names{});
  EXPECT_EQ(recNames(r1, L"KVE_NDER").size(), 2u);
}

TEST_F(SupplyLinks, ClearingAPoleOfOneOutputDropsOnlyThatPolesLinks) {
  CArray<ElemSupply> outputs;
  ReadElemSupplies(q.name, 1, outputs);
  outputs[1].PolusFlags[4] = 0;  // N of output 2
  WriteElemSupplies(q.name, 1, outputs);

  EXPECT_FALSE(HasExtDicRec(q.id, L"KVE_POLUSN22"));
  EXPECT_TRUE(HasExtDicRec(q.id, L"KVE_POLUSN21"));
  EXPECT_EQ(recNames(r2, L"KVE_NDER"), Names{key(L"KVE_NDERA1122_", q)});
  // Pole N of output 1 keeps its link, so the removal goes by output as well as by letter.
  EXPECT_EQ(recNames(q, L"KVE_NDERN"), Names{key(L"KVE_NDERN2111_", r1)});
}

TEST_F(SupplyLinks, RemovingAPoleFromTheElementTakesItsLinksOnEveryOutput) {
  RemovePolus(q.name, 'A');
  EXPECT_EQ(recNames(q, L"KVE_POLUSA"), Names{});
  EXPECT_EQ(recNames(q, L"KVE_NDERA"), Names{});
  EXPECT_EQ(recNames(r1, L"KVE_NDER"), Names{key(L"KVE_NDERN1121_", q)});
  EXPECT_EQ(recNames(r2, L"KVE_NDER"), Names{key(L"KVE_NDERN1122_", q)});
}

}  // namespace
