#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/ElemSupplies.h"

namespace {

using Names = std::vector<std::wstring>;
using Drop = std::tuple<wchar_t, int, int>;  // pole, end, number

std::vector<Drop> g_drops;
void RecordDrop(const ads_name, int pole, int end, int number) {
  g_drops.emplace_back(static_cast<wchar_t>(pole), end, number);
}

class Supplies : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    g_drops.clear();
    m_old = SetDropPolusLinksFn(RecordDrop);
    id = addEntity();
    nameOf(id, elem);
  }
  void TearDown() override {
    SetDropPolusLinksFn(m_old);
    RecordFixture::TearDown();
  }
  void addNumber(int end, int n, const wchar_t* poles) {
    EXPECT_TRUE(CreateNetRecs(elem, NetRecName(end, n).GetString()));
    for (const wchar_t* p = poles; *p; ++p) EXPECT_TRUE(CreatePolusRec(elem, end, n, *p));
  }
  Names names(const wchar_t* part) const {
    Names out;
    resbuf* list = GetExtDicRecNames(id, part);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) out.emplace_back(rb->resval.rstring);
    FreeRb(list);
    return out;
  }
  static ElemSupply supply(const char* poles, int mode = 0) {
    ElemSupply s;
    const std::string all = "ABCPNG";
    for (int i = 0; i < 6; ++i) s.PolusFlags[i] = std::string(poles).find(all[i]) != std::string::npos;
    s.NetMode = mode;
    return s;
  }
  NcDbObjectId id;
  ads_name elem;

 private:
  DropPolusLinksFn m_old = nullptr;
};

TEST_F(Supplies, ReadingStopsAtTheFirstMissingNetRecordAndKeepsEndsApart) {
  addNumber(1, 1, L"ABCNG");
  addNumber(1, 2, L"A");
  addNumber(1, 4, L"B");
  addNumber(0, 1, L"AP");
  ModIntInExtDic(id, L"KVE_POLUSN21", 60, 1);
  ModIntInExtDic(id, L"KVE_POLUSN21", 61, 3);
  ModIntInExtDic(id, L"KVE_POLUSA21", 61, 2);
  ModStringInExtDic(id, L"KVE_NET21", 2, L"Сеть 1");
  ModRealInExtDic(id, L"KVE_NET21", 40, 400.0);
  ModIntInExtDic(id, L"KVE_NET22", 60, 12);

  CArray<ElemSupply> outputs;
  ReadElemSupplies(elem, 1, outputs);
  ASSERT_EQ(outputs.GetSize(), 2);
  const ElemSupply& first = outputs[0];
  EXPECT_EQ(std::vector<int>(first.PolusFlags, first.PolusFlags + 9), (std::vector<int>{1, 1, 1, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(first.PolusA, 2);
  EXPECT_EQ(first.PolusN, 3);
  EXPECT_EQ(first.Text, L"Сеть 1");
  EXPECT_EQ(first.UnomSource, 400.0);
  EXPECT_EQ(outputs[1].PhaseCount(), 1);
  EXPECT_EQ(outputs[1].NetMode, 12);

  CArray<ElemSupply> inputs;
  ReadElemSupplies(id, 0, inputs);
  ASSERT_EQ(inputs.GetSize(), 1);
  EXPECT_EQ(inputs[0].PolusFlags[3], 1);
  EXPECT_EQ(inputs[0].PolusFlags[5], 0);
}

TEST_F(Supplies, AnElementWithoutRecordsLeavesTheListAsItWas) {
  CArray<ElemSupply> list;
  list.Add(supply("A"));
  ReadElemSupplies(elem, 0, list);
  EXPECT_EQ(list.GetSize(), 1);
  const ads_name none = {0, 0};
  ReadElemSupplies(none, 0, list);
  EXPECT_EQ(list.GetSize(), 1);
}

TEST_F(Supplies, WritingCreatesTheRecordsAndReadsBackTheSameValues) {
  CArray<ElemSupply> list;
  ElemSupply s = supply("ABCNG", 0);
  s.PolusFlags[7] = 1;  // N used
  s.PolusB = 5;
  s.Text = L"ЩР-1";
  s.UnomSource = 400.0;
  s.UnomPhase = 400.0;
  s.Unom1 = 230.0;
  list.Add(s);
  list.Add(supply("AP", 22));
  WriteElemSupplies(elem, 1, list);

  EXPECT_EQ(names(L"KVE_"), (Names{L"KVE_POLUSA21", L"KVE_POLUSB21", L"KVE_POLUSC21", L"KVE_POLUSN21", L"KVE_POLUSG21",
                                   L"KVE_NET21", L"KVE_POLUSA22", L"KVE_POLUSP22", L"KVE_NET22"}));
  CArray<ElemSupply> back;
  ReadElemSupplies(elem, 1, back);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(std::vector<int>(back[0].PolusFlags, back[0].PolusFlags + 9),
            std::vector<int>(s.PolusFlags, s.PolusFlags + 9));
  EXPECT_EQ(back[0].PolusB, 5);
  EXPECT_EQ(back[0].Text, L"ЩР-1");
  EXPECT_EQ(back[0].Unom1, 230.0);
  EXPECT_EQ(back[1].NetMode, 22);
  EXPECT_TRUE(g_drops.empty());
}

TEST_F(Supplies, WritingFewerSuppliesRemovesTheRestWithTheirLinks) {
  addNumber(1, 1, L"ABC");
  addNumber(1, 2, L"AN");
  addNumber(1, 3, L"AG");
  addNumber(1, 5, L"A");  // beyond a gap: not part of the list
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, 1, list);
  ASSERT_EQ(list.GetSize(), 3);
  list.SetSize(2);
  list[0].PolusFlags[2] = 0;  // output 1 loses C
  list[1].PolusFlags[2] = 1;  // output 2 gains C
  list[1].PolusC = 4;
  WriteElemSupplies(elem, 1, list);

  EXPECT_EQ(names(L"KVE_POLUSC"), Names{L"KVE_POLUSC22"});
  int state = 0;
  EXPECT_TRUE(GetIntFromExtDic(id, L"KVE_POLUSC22", 61, state));
  EXPECT_EQ(state, 4);
  EXPECT_EQ(names(L"KVE_NET"), (Names{L"KVE_NET21", L"KVE_NET22", L"KVE_NET25"}));
  EXPECT_EQ(names(L"KVE_POLUSG"), Names{});
  // C of output 1, then every pole of output 3.
  std::vector<Drop> expected{{L'C', 1, 1}};
  for (wchar_t l : {L'A', L'B', L'C', L'P', L'N', L'G'}) expected.emplace_back(l, 1, 3);
  EXPECT_EQ(g_drops, expected);
}

TEST_F(Supplies, AnEmptyListChangesNothing) {
  addNumber(0, 1, L"A");
  WriteElemSupplies(elem, 0, CArray<ElemSupply>{});
  EXPECT_EQ(names(L"KVE_"), (Names{L"KVE_NET11", L"KVE_POLUSA11"}));
}

TEST_F(Supplies, OneSupplyByIndexOrClearedWithUnsetVoltages) {
  addNumber(0, 1, L"AN");
  ModRealInExtDic(id, L"KVE_NET11", 42, 220.0);
  ElemSupply out = supply("ABCPNG", 1);
  out.Text = L"прежний";
  EXPECT_EQ(GetElemSupply(elem, 0, 0, out), 1);
  EXPECT_EQ(out.PhaseCount(), 1);
  EXPECT_EQ(out.PolusFlags[4], 1);
  EXPECT_EQ(out.Unom1, 220.0);
  EXPECT_EQ(out.Text, L"прежний");

  EXPECT_EQ(GetElemSupply(id, 0, 1, out), 0);
  EXPECT_EQ(out.PhaseCount(), 0);
  EXPECT_EQ(out.PolusFlags[4], 0);
  EXPECT_GT(out.UnomSource, 7777777777.0);
  EXPECT_GT(out.Unom1, 7777777777.0);
  EXPECT_EQ(GetElemSupply(elem, 1, 0, out), 0);  // outputs are other records
}

}  // namespace
