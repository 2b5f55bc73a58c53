/*
 * Links pairs of elements pole by pole and checks the records left in both extension dictionaries.
 * WritePolusBind writes one record on each element, named by link type, pole, contact digits and
 * partner id, so the tests compare names built with key() and contents read by Contents(). The
 * first test also saves the drawing, reads it back and repeats the checks there. The last one
 * calls WriteBind directly with a fixed record name.
 */
#include <gtest/gtest.h>

#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Links = SchemeFixture;
using Names = std::vector<std::wstring>;

// The record's chain as (code, text) pairs, references as their designations.
std::vector<std::pair<int, std::wstring>> Contents(NcDbObjectId elem, const std::wstring& rec) {
  std::vector<std::pair<int, std::wstring>> out;
  resbuf* chain = GetExtDicRecChain(elem, rec.c_str());
  // Codes other than 1, 60 and 330 to 333 are passed over, so a comparison with the result says
  // nothing about them.
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 1) out.emplace_back(1, rb->resval.rstring);
    if (rb->restype >= 330 && rb->restype <= 333) {
      // Turning references into designations lets the same expected values serve both drawings,
      // whose object ids differ.
      CString d;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, d);
      out.emplace_back(rb->restype, d.GetString());
    }
    if (rb->restype == 60) out.emplace_back(60, std::to_wstring(rb->resval.rint));
  }
  FreeRb(chain);
  return out;
}

TEST_F(Links, OutputToInputWritesMirroredRecordsThatSurviveADxfRoundTrip) {
  Elem x = addElem(L"X"), y = addElem(L"Y");
  WritePolusBind(x.name, 2, 1, y.name, 1, 2, L"KVE_NDER", L'A');
  // The digits are own side and number, then the partner's. X side 2 number 1 to Y side 1 number 2
  // gives A2112 on X and, mirrored, A1221 on Y.
  const std::wstring onX = key(L"KVE_NDERA2112_", y), onY = key(L"KVE_NDERA1221_", x);
  EXPECT_EQ(recNames(x, L"KVE_NDER"), Names{onX});
  EXPECT_EQ(recNames(y, L"KVE_NDER"), Names{onY});
  using C = std::vector<std::pair<int, std::wstring>>;
  EXPECT_EQ(Contents(x.id, onX), (C{{1, L""}, {330, L"Y"}, {331, L"Y"}, {332, L"Y"}, {333, L"Y"}, {60, L"0"}}));
  EXPECT_EQ(Contents(y.id, onY), (C{{1, L""}, {330, L"X"}, {331, L"X"}, {332, L"X"}, {333, L"X"}, {60, L"0"}}));
  EXPECT_EQ(printed, L"");

  nrxtest::TempDir tmp;
  const std::wstring file = tmp.file("links.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  // The re-read drawing is the working one until the end of the test, where db is put back before
  // back is destroyed.
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  Elem bx, by;
  // Handles survive the save, so they find the same elements again.
  ASSERT_EQ(back.getNcDbObjectId(bx.id, false, x.id.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(by.id, false, y.id.handle()), Nc::eOk);
  nameOf(bx.id, bx.name);
  nameOf(by.id, by.name);
  EXPECT_EQ(Contents(bx.id, onX), (C{{1, L""}, {330, L"Y"}, {331, L"Y"}, {332, L"Y"}, {333, L"Y"}, {60, L"0"}}));
  EXPECT_EQ(Contents(by.id, onY), (C{{1, L""}, {330, L"X"}, {331, L"X"}, {332, L"X"}, {333, L"X"}, {60, L"0"}}));
  // Side 0 and number 0 still find the link on side 2, number 1; the call for Y below names its
  // side and number exactly.
  ConnectRec* list = GetConnectList(bx.name, L"KVE_NDER", L"A", 0, 0, false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->PartnerSide, 1);
  EXPECT_EQ(list->PartnerNumber, 2);
  // partners() releases the list, so the fields of its first entry are read before this.
  EXPECT_EQ(partners(list), Names{L"Y"});
  EXPECT_EQ(partners(GetConnectList(by.name, L"KVE_NDER", L"A", 1, 2, false)), Names{L"X"});
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(Links, RelinkingAPoleReplacesItsOldLinksAndLeavesOtherPoles) {
  Elem x = addElem(L"X"), y = addElem(L"Y");
  WritePolusBind(x.name, 2, 1, y.name, 1, 2, L"KVE_NDER", L'A');
  WritePolusBind(x.name, 2, 1, y.name, 1, 2, L"KVE_NDER", L'A');
  EXPECT_EQ(recNames(x, L"KVE_NDER").size(), 1u);
  EXPECT_EQ(recNames(y, L"KVE_NDER").size(), 1u);
  EXPECT_EQ(printed, L"\nУдалена существующая связь по полюсу A между X и Y ");

  // The old A link goes although the new one uses other contacts (2 to 1 instead of 1 to 2), so
  // replacement follows the pole and the pair. The N link, written in between, stays on both
  // elements.
  WritePolusBind(x.name, 2, 1, y.name, 1, 2, L"KVE_NDER", L'N');
  WritePolusBind(x.name, 2, 2, y.name, 1, 1, L"KVE_NDER", L'A');
  EXPECT_EQ(recNames(x, L"KVE_NDER"), (Names{key(L"KVE_NDERN2112_", y), key(L"KVE_NDERA2211_", y)}));
  EXPECT_EQ(recNames(y, L"KVE_NDER"), (Names{key(L"KVE_NDERN1221_", x), key(L"KVE_NDERA1122_", x)}));
}

TEST_F(Links, DirectedLinksAreWrittenAsANextPrevPair) {
  Elem x = addElem(L"X"), y = addElem(L"Y");
  WritePolusBind(x.name, 2, 1, y.name, 1, 2, L"KVE_NEXT", L'B');
  // The prefix KVE_ also lists the three records addElem writes. A directed key has two digits
  // where an undirected one has four: B12 on X, B21 on Y.
  EXPECT_EQ(recNames(x, L"KVE_"), (Names{L"KVE_DRAW", L"KVE_WHAT", L"KVE_CONDITION", key(L"KVE_NEXTB12_", y)}));
  EXPECT_EQ(recNames(y, L"KVE_PREV"), Names{key(L"KVE_PREVB21_", x)});
}

TEST_F(Links, WriteBindKeepsAnExistingRecord) {
  Elem x = addElem(L"X"), y = addElem(L"Y"), z = addElem(L"Z");
  EXPECT_TRUE(WriteBind(x.name, L"KVE_NDERA1111_1", y.name));
  // The name is already taken, so the call returns false and the reference still leads to Y, not
  // Z.
  EXPECT_FALSE(WriteBind(x.name, L"KVE_NDERA1111_1", z.name));
  ads_name partner;
  ASSERT_TRUE(GetENameFromExtDic(x.id, L"KVE_NDERA1111_1", 330, partner));
  EXPECT_TRUE(ads_name_equal(partner, y.name));
}

}  // namespace
