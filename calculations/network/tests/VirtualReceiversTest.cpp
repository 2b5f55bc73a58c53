/*
 * Tests the removal of virtual receivers from a knot, once through the VEPD command with a
 * scripted pick and once by calling DeleteVirtualReceivers directly. The fixture stores each
 * receiver as a record in the knot's extension dictionary and binds it to the knot phase by phase.
 * The tests then count the receiver and link records left on either side.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations/network/VirtualReceivers.h"
#include "calculations/network/tests/NetworkFixture.h"

namespace {

class VirtualReceiversTest : public NetworkFixture {
 protected:
  // A virtual receiver of the knot on its phases, linked output to output on each.
  NetElem virtualReceiver(const NetElem& knot, int n) {
    NcDbObjectId ext;
    EXPECT_TRUE(GetExtDicIdCreate(knot.name, ext));
    const std::wstring name = L"KVE_VIRT_EP" + std::to_wstring(n);
    resbuf* chain = ncutBuildList(1, L"", 0);
    NetElem v;
    // The new record's id lands in v.id; the receiver's own extension dictionary and its ads name
    // are both derived from it, so this step comes first.
    EXPECT_TRUE(AddDicRec(ext, name.c_str(), chain, &v.id));
    ncutRelRb(chain);
    NcDbObjectId own;
    EXPECT_TRUE(CreateExtDic(v.id, own));
    ncdbGetAdsName(v.name, v.id);
    // These records exist before the calls below write the element type and the drawn name into
    // them.
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION"})
      EXPECT_TRUE(CreateDefaultElemRec(v.id, rec));
    ModStringInExtDic(v.id, L"KVE_WHAT", 3, L"Электроприемник");
    ModStringInExtDic(v.id, L"KVE_DRAW", 2, (L"ЭП" + std::to_wstring(n)).c_str());
    for (const wchar_t* p = L"ABC"; *p; ++p) {
      // Both pole records of a phase are created before the bind that refers to them. Each
      // receiver thus adds three links, one for each of A, B and C.
      for (int side = 0; side < 2; ++side) CreatePolusRec(v.name, side, 1, *p);
      WritePolusBind(knot.name, 2, 1, v.name, 2, 1, L"KVE_NDER", *p);
    }
    return v;
  }
  static int links(const NetElem& e) {
    resbuf* list = GetExtDicRecNames(e.id, L"KVE_NDER");
    int n = 0;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) ++n;
    FreeRb(list);
    return n;
  }
  static int virtuals(const NetElem& e) {
    resbuf* list = GetExtDicRecNames(e.id, L"KVE_VIRT_EP");
    int n = 0;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) ++n;
    FreeRb(list);
    return n;
  }
};

// Three virtual receivers go with every link between them and the knot, on both sides; the knot's link to
// its feeder and its flag 176 stay. A second run finds nothing.
TEST_F(VirtualReceiversTest, PickedKnotLosesItsVirtualReceiversAndTheirLinks) {
  const NetElem w0 = cable(L"W0", 10);
  const NetElem qs1 = elem(L"QS1");
  link(w0, qs1, L"A");
  ModIntInExtDic(qs1.id, L"KVE_CONDITION", 176, 1);
  std::vector<NetElem> v;
  for (int n = 0; n < 3; ++n) v.push_back(virtualReceiver(qs1, n));
  // One link to W0 on phase A, plus three receivers times three phases.
  ASSERT_EQ(links(qs1), 1 + 9);
  ASSERT_EQ(links(v[0]), 3);

  // The answer is queued before VEPD runs, since the command asks for the pick while it is
  // running.
  user.Expect(L":pick last");
  VEPD();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(virtuals(qs1), 0);
  EXPECT_EQ(links(qs1), 1);
  EXPECT_EQ(links(w0), 1);
  // The stored ids outlive the receivers, so a failed open shows that the objects themselves are
  // gone and not just their links.
  for (const NetElem& r : v) EXPECT_FALSE(NcDbObjectPointer<NcDbObject>(r.id, NcDb::kForRead).openStatus() == Nc::eOk);
  int flag = 0;
  GetIntFromExtDic(qs1.id, L"KVE_CONDITION", 176, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(DeleteVirtualReceivers(qs1.name), 0);
}

// Cancelling the pick changes nothing.
TEST_F(VirtualReceiversTest, CancelledPickKeepsThem) {
  const NetElem qs1 = elem(L"QS1");
  virtualReceiver(qs1, 0);
  user.Expect(L":esc");
  VEPD();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(virtuals(qs1), 1);
  // One receiver on three phases, with no feeder in this drawing.
  EXPECT_EQ(links(qs1), 3);
}

}  // namespace
