#include <gtest/gtest.h>

#include <string>

#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

using Getter = double (*)(const ads_name, short&);
using ValueGetter = double (*)(const ads_name);

struct Quartet {
  int first;
  double values[4];  // three-phase, two-phase, phase to N, phase to PE
};

class ShortResults : public RecordFixture {
 protected:
  // An element with the poles, single-core or not, and the quartets of its RMS and peak records; the drawing
  // is saved, audited and read back, and the element returned is the one read back.
  void addElem(const wchar_t* name, const wchar_t* poles, int singleCore) {
    NcDbObjectId id = addEntity();
    ads_name e;
    nameOf(id, e);
    for (const wchar_t* rec : {L"KVE_CALC_SHORT_CHAR1", L"KVE_CALC_SHORT_CHAR2", L"KVE_CONSTRUCTION", L"KVE_DRAW"})
      EXPECT_TRUE(CreateDefaultElemRec(e, rec));
    SetElemString(e, L"KVE_DRAW", 2, name);
    SetElemInt(e, L"KVE_CONSTRUCTION", 60, singleCore);
    for (const wchar_t* p = poles; *p; ++p) EXPECT_TRUE(CreatePolusRec(e, 0, 1, *p));
    const Quartet rms[] = {{39, {10, 8.66, 5, 6}}, {43, {7, 7, 7, 7}}, {47, {3, 4, 0, 1e-6}}, {55, {99, 99, 99, 99}}};
    const Quartet peak[] = {{39, {25, 20, 12, 30}}, {43, {1, 2, 3, 4}}, {47, {5, 9, 2, 2}}, {51, {0, 6, 0, 0}}};
    for (const Quartet& q : rms)
      for (int k = 0; k < 4; ++k) ModRealInExtDic(e, L"KVE_CALC_SHORT_CHAR1", q.first + k, q.values[k]);
    for (const Quartet& q : peak)
      for (int k = 0; k < 4; ++k) ModRealInExtDic(e, L"KVE_CALC_SHORT_CHAR2", q.first + k, q.values[k]);
    m_handles.emplace_back(name, id.handle());
  }
  // Saves, audits and reads the drawing back; the elements are then found by handle.
  void reload() {
    const std::wstring file = tmp.file("short.dxf");
    ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
    if (nrxtest::haveEzdxf()) {
      const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "short.dxf");
      EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
    }
    ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
  }
  void elem(const std::wstring& name, ads_name out) {
    for (const auto& [n, handle] : m_handles)
      if (n == name) {
        NcDbObjectId id;
        ASSERT_EQ(back.getNcDbObjectId(id, false, handle), Nc::eOk);
        nameOf(id, out);
      }
  }
  nrxtest::TempDir tmp;
  NcDbDatabase back{false};
  std::vector<std::pair<std::wstring, NcDbHandle>> m_handles;
};

TEST_F(ShortResults, GettersChooseFromTheirQuartetAfterASaveAndLoad) {
  addElem(L"QF1", L"ABCN", 0);
  addElem(L"W1", L"ABCN", 1);
  addElem(L"N1", L"NG", 0);
  addElem(L"QF2", L"A", 0);
  reload();
  const struct {
    const wchar_t* elem;
    Getter get;
    ValueGetter value;
    double current;
    short phases;
    const char* what;
  } cases[] = {
      {L"QF1", GetShortCurrent01, GetShortCurrent01, 30, 1, "01 input peak metallic, largest"},
      {L"QF1", GetShortCurrent02, GetShortCurrent02, 10, 3, "02 input RMS metallic, largest"},
      {L"QF1", GetShortCurrent03, GetShortCurrent03, 4, 1, "03 input peak arc, largest"},
      {L"QF1", GetShortCurrent04, GetShortCurrent04, 7, 1, "04 four equal values"},
      {L"QF1", GetShortCurrent05, GetShortCurrent05, 12, 1, "05 input peak metallic, smallest"},
      {L"QF1", GetShortCurrent06, GetShortCurrent06, 5, 1, "06 input RMS metallic, smallest"},
      {L"QF1", GetShortCurrent07, GetShortCurrent07, 1, 3, "07 input peak arc, smallest"},
      {L"QF1", GetShortCurrent08, GetShortCurrent08, 7, 1, "08 four equal values, smallest"},
      {L"QF1", GetShortCurrent09, GetShortCurrent09, 9, 2, "09 output peak metallic, largest"},
      {L"QF1", GetShortCurrent10, GetShortCurrent10, 4, 2, "10 output RMS metallic, largest"},
      {L"QF1", GetShortCurrent11, GetShortCurrent11, 6, 2, "11 output peak arc, largest"},
      {L"QF1", GetShortCurrent12, GetShortCurrent12, 0, 1, "12 zeros"},
      {L"QF1", GetShortCurrent13, GetShortCurrent13, 2, 1, "13 equal smallest, the first met stays"},
      {L"QF1", GetShortCurrent14, GetShortCurrent14, 3, 3, "14 values of 1e-5 or less do not count"},
      {L"QF1", GetShortCurrent15, GetShortCurrent15, 6, 2, "15 output peak arc, smallest"},
      {L"QF1", GetShortCurrent16, GetShortCurrent16, 0, 1, "16 zeros, smallest"},
      {L"W1", GetShortCurrent02, GetShortCurrent02, 10, 1, "single-core"},
      {L"N1", GetShortCurrent02, GetShortCurrent02, 0, 1, "no phase poles"},
      {L"QF2", GetShortCurrent02, GetShortCurrent02, 10, 1, "one pole"},
  };
  for (const auto& c : cases) {
    ads_name e = {0, 0};
    elem(c.elem, e);
    short phases = -1;
    EXPECT_DOUBLE_EQ(c.get(e, phases), c.current) << c.what;
    EXPECT_EQ(phases, c.phases) << c.what;
    EXPECT_DOUBLE_EQ(c.value(e), c.current) << c.what;
  }
}

TEST_F(ShortResults, AllSixteenAtOnceAnswerAsEachGetter) {
  addElem(L"QF1", L"ABCN", 0);
  addElem(L"W1", L"ABCN", 1);
  addElem(L"N1", L"NG", 0);
  addElem(L"QF2", L"A", 0);
  reload();
  const Getter getters[kShortCurrentCount] = {
      GetShortCurrent01, GetShortCurrent02, GetShortCurrent03, GetShortCurrent04, GetShortCurrent05, GetShortCurrent06,
      GetShortCurrent07, GetShortCurrent08, GetShortCurrent09, GetShortCurrent10, GetShortCurrent11, GetShortCurrent12,
      GetShortCurrent13, GetShortCurrent14, GetShortCurrent15, GetShortCurrent16};
  for (const wchar_t* name : {L"QF1", L"W1", L"N1", L"QF2"}) {
    ads_name e = {0, 0};
    elem(name, e);
    double currents[kShortCurrentCount];
    short phases[kShortCurrentCount];
    GetShortCurrents(e, currents, phases);
    for (int n = 0; n < kShortCurrentCount; ++n) {
      short one = -1;
      EXPECT_EQ(currents[n], getters[n](e, one)) << n + 1;
      EXPECT_EQ(phases[n], one) << n + 1;
    }
  }
}

TEST_F(ShortResults, TheReaderLeavesThePointBlocksAndUnreadValues) {
  addElem(L"QF1", L"ABC", 0);
  reload();
  ads_name e = {0, 0};
  elem(L"QF1", e);
  ShortSourceChainRec target{};
  for (ShortCurrents& block : target.Currents)
    for (double& i : block.I) i = 42;
  GetElemShortCurrents(e, target);
  EXPECT_EQ(target.Currents[kBlockInRmsMetal].I[kFaultThree], 10);
  EXPECT_EQ(target.Currents[kBlockOutPeakArc].I[kFaultTwo], 6);
  EXPECT_EQ(target.Currents[kBlockPointRmsMetal].I[kFaultThree], 42);
  ads_name none = {0, 0};
  ShortSourceChainRec untouched{};
  untouched.Currents[kBlockInRmsMetal].I[0] = 42;
  GetElemShortCurrents(none, untouched);
  EXPECT_EQ(untouched.Currents[kBlockInRmsMetal].I[0], 42);
}

}  // namespace
