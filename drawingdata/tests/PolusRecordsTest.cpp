#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/PolusFixture.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

int CountOf(const resbuf* rb) {
  int n = 0;
  for (; rb; rb = rb->rbnext) ++n;
  return n;
}

std::vector<int> CodesOf(const resbuf* rb) {
  std::vector<int> codes;
  for (; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  return codes;
}

std::vector<int> Range(std::vector<int> codes, int first, int last) {
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

TEST(PolusNames, LetterSidePlusOneAndNumberInDecimal) {
  CString name;
  GetPolusRecName(name, L'N', 1, 12);
  EXPECT_EQ(name, CString(L"KVE_POLUSN212"));
  GetPolusRecName(name, L'A', 1, 3);
  EXPECT_EQ(name, CString(L"KVE_POLUSA23"));
  GetNetRecName(name, 0, 1);
  EXPECT_EQ(name, CString(L"KVE_NET11"));
  GetNetRecName(name, 1, 10);
  EXPECT_EQ(name, CString(L"KVE_NET210"));
}

class PolusRecords : public PolusFixture {};

TEST_F(PolusRecords, EachLayoutHoldsItsNameAndDefaults) {
  ads_name elem;
  nameOf(addEntity(), elem);
  ASSERT_TRUE(CreatePolusRec(elem, 1, 3, 'A'));
  ASSERT_TRUE(CreatePolusRec(elem, 0, 2, 'G'));
  ASSERT_TRUE(CreateNetRecs(elem, L"KVE_NET12"));
  const std::vector<int> phase = Range(Range(Range({1}, 39, 59), 140, 149), 60, 62);
  const std::vector<int> protective = Range(Range({1, 2, 3, 4, 6}, 39, 51), 60, 63);
  struct {
    const wchar_t* name;
    std::vector<int> codes;
  } cases[] = {{L"KVE_POLUSA23", phase}, {L"KVE_POLUSG12", protective}, {L"KVE_NET12", protective}};
  for (const auto& c : cases) {
    SCOPED_TRACE(nrx::toUtf8(c.name));
    resbuf* chain = GetExtDicRecChain(elem, c.name);
    EXPECT_EQ(CodesOf(chain), c.codes);
    EXPECT_EQ(CountOf(chain), c.codes.size() == phase.size() ? 35 : 22);
    FreeRb(chain);
    CString own;
    double real = -1;
    int flag = -1;
    EXPECT_TRUE(GetElemString(elem, c.name, 1, own));
    EXPECT_EQ(own, CString(c.name));
    EXPECT_TRUE(GetElemReal(elem, c.name, 51, real));
    EXPECT_EQ(real, 0.0);
    EXPECT_TRUE(GetElemInt(elem, c.name, 60, flag));
    EXPECT_EQ(flag, 0);
  }
}

TEST_F(PolusRecords, ASchemeElementGetsExactlyItsRecordsAndTheySurviveSaveAndLoad) {
  NcDbObjectId id = addSchemeElement(2, 3, L"ABCN");
  ads_name elem;
  nameOf(id, elem);
  ModRealInExtDic(elem, L"KVE_NET21", 40, 10000.0);
  ModIntInExtDic(id, L"KVE_POLUSN23", 61, 2);

  std::vector<std::wstring> expected = {L"KVE_CONDITION"};
  const int counts[2] = {2, 3};
  for (int side = 0; side < 2; ++side)
    for (int number = 1; number <= counts[side]; ++number) {
      for (wchar_t letter : std::wstring(L"ABCN")) expected.push_back(polusName(letter, side, number));
      expected.push_back(L"KVE_NET" + std::to_wstring(side + 1) + std::to_wstring(number));
    }
  ASSERT_EQ(recNames(id, L""), expected);
  EXPECT_EQ(recNames(id, L"KVE_POLUS").size(), 20u);
  EXPECT_EQ(recNames(id, L"KVE_NET").size(), 5u);

  std::vector<resbuf*> before;
  for (const std::wstring& name : expected) before.push_back(GetExtDicRecChain(id, name.c_str()));

  nrxtest::TempDir tmp;
  std::wstring file = tmp.file("scheme.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  NcDbObjectId idBack;
  ASSERT_EQ(back.getNcDbObjectId(idBack, false, id.handle()), Nc::eOk);

  EXPECT_EQ(recNames(idBack, L""), expected);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(nrx::toUtf8(expected[i]));
    resbuf* after = GetExtDicRecChain(idBack, expected[i].c_str());
    EXPECT_EQ(CodesOf(after), CodesOf(before[i]));
    EXPECT_EQ(CountOf(after), CountOf(before[i]));
    FreeRb(after);
    FreeRb(before[i]);
  }
  double voltage = 0;
  int count = 0;
  CString own;
  EXPECT_TRUE(GetElemReal(idBack, L"KVE_NET21", 40, voltage));
  EXPECT_EQ(voltage, 10000.0);
  EXPECT_TRUE(GetElemInt(idBack, L"KVE_POLUSN23", 61, count));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(GetElemString(idBack, L"KVE_POLUSB23", 1, own));
  EXPECT_EQ(own, CString(L"KVE_POLUSB23"));
}

TEST_F(PolusRecords, LettersOutsideThePolesAddNothing) {
  NcDbObjectId id = addEntity();
  ads_name elem;
  nameOf(id, elem);
  for (int letter : {int('F'), int('D'), int('a'), 0}) EXPECT_FALSE(CreatePolusRec(elem, 0, 1, letter)) << letter;
  for (const wchar_t* name : {L"KVE_NET11", L"KVE_POLUSF11", L"kve_polusa11"}) EXPECT_FALSE(CreatePolusRecs(elem, name));
  EXPECT_TRUE(recNames(id, L"").empty());
}

TEST_F(PolusRecords, BareNamesOfOlderDrawingsTakeTheLayoutOfTheirLetter) {
  NcDbObjectId id = addEntity();
  ads_name elem;
  nameOf(id, elem);
  ASSERT_TRUE(CreatePolusRecs(elem, L"KVE_POLUSN"));
  ASSERT_TRUE(CreatePolusRecs(elem, L"KVE_POLUSB"));
  resbuf* n = GetExtDicRecChain(id, L"KVE_POLUSN");
  resbuf* b = GetExtDicRecChain(id, L"KVE_POLUSB");
  EXPECT_EQ(CountOf(n), 22);
  EXPECT_EQ(CountOf(b), 35);
  EXPECT_EQ(std::wstring(n->resval.rstring), L"KVE_POLUSN");
  FreeRb(n);
  FreeRb(b);
}

// A creator reports a failed add as a failure: an existing record (kept as it was, its values too) or no element.
TEST_F(PolusRecords, AnAddThatFailsIsReportedAndChangesNothing) {
  NcDbObjectId id = addEntity();
  ads_name elem;
  nameOf(id, elem);
  ASSERT_TRUE(CreatePolusRec(elem, 0, 1, 'A'));
  ASSERT_TRUE(CreateNetRecs(elem, L"KVE_NET11"));
  ModRealInExtDic(elem, L"KVE_POLUSA11", 45, 7.5);
  ModRealInExtDic(elem, L"KVE_NET11", 41, 380.0);

  EXPECT_FALSE(CreatePolusRec(elem, 0, 1, 'A'));
  EXPECT_FALSE(CreatePolusRecs(elem, L"KVE_POLUSA11"));
  EXPECT_FALSE(CreateNetRecs(elem, L"KVE_NET11"));
  EXPECT_FALSE(CreateNetRecs(elem, L"KVE_NET11", NetValues{6, {7.0, 8.0, 9.0}}));
  double real = 0;
  EXPECT_TRUE(GetElemReal(elem, L"KVE_POLUSA11", 45, real));
  EXPECT_EQ(real, 7.5);
  EXPECT_TRUE(GetElemReal(elem, L"KVE_NET11", 41, real));
  EXPECT_EQ(real, 380.0);

  ads_name none = {0, 0};
  EXPECT_FALSE(CreatePolusRec(none, 0, 1, 'A'));
  EXPECT_FALSE(CreatePolusRecs(none, L"KVE_POLUSA11"));
  EXPECT_FALSE(CreateNetRecs(none, L"KVE_NET11"));
  EXPECT_FALSE(CreateNetRecs(none, L"KVE_NET11", NetValues{1, {}}));
  EXPECT_FALSE(CreateNetRecs(elem, nullptr, NetValues{1, {}}));
  EXPECT_TRUE(alerts.empty());
}

// A net record stored with its values at once holds what one created and then given them by the setters holds;
// a mode is put as a 16-bit value, as the setters put it.
TEST_F(PolusRecords, NetValuesGivenAtOnceAreTheSettersValues) {
  struct {
    const char* what;
    NetValues given;
  } cases[] = {
      {"none", {}},
      {"mode and two voltages", {11, {230.0, std::nullopt, -0.0}}},
      {"a mode beyond 16 bits", {70000, {400.0, 380.0, 220.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NcDbObjectId byValues = addEntity(), bySetters = addEntity();
    ads_name a, b;
    nameOf(byValues, a);
    nameOf(bySetters, b);
    ASSERT_TRUE(CreateNetRecs(a, L"KVE_NET11", c.given));
    ASSERT_TRUE(CreateNetRecs(b, L"KVE_NET11"));
    if (c.given.mode) SetElemInt(bySetters, L"KVE_NET11", 60, *c.given.mode);
    for (int i = 0; i < 3; ++i)
      if (c.given.volts[i]) SetElemReal(bySetters, L"KVE_NET11", 40 + i, *c.given.volts[i]);
    resbuf* got = GetExtDicRecChain(byValues, L"KVE_NET11");
    resbuf* want = GetExtDicRecChain(bySetters, L"KVE_NET11");
    ASSERT_EQ(CodesOf(got), CodesOf(want));
    for (const resbuf *g = got, *w = want; g && w; g = g->rbnext, w = w->rbnext) {
      SCOPED_TRACE(g->restype);
      if (nrx::rbKind(g->restype) == nrx::RbKind::Real) {
        EXPECT_EQ(g->resval.rreal, w->resval.rreal);
        EXPECT_EQ(std::signbit(g->resval.rreal), std::signbit(w->resval.rreal));
      }
      if (nrx::rbKind(g->restype) == nrx::RbKind::Int16) {
        EXPECT_EQ(g->resval.rint, w->resval.rint);
      }
      if (nrx::rbKind(g->restype) == nrx::RbKind::String) {
        EXPECT_EQ(std::wstring(g->resval.rstring), std::wstring(w->resval.rstring));
      }
    }
    FreeRb(got);
    FreeRb(want);
  }
}

}  // namespace
