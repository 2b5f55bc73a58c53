// One part of a scheme cable given to the plan lines of a mark, each line looked up in the catalogue, and
// the buttons of dialog 202 that give it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculations/loads/tests/CableCheckFixture.h"
#include "connections/data/LepCompositionText.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The four ВВГ 5х2,5 cables of cables.dxf (W1 7E, W2 B3, W3 D2, W4 F1), catalogue lines of Lines.mdb with
// poles A, B, C, N, PE: W1 and W2 are the plan lines of the group Гр1, W3 is the scheme line.
class PlanCablePart : public CableCheckTest {
 protected:
  void SetUp() override {
    CableCheckTest::SetUp();
    Cable(L"7E", m_w1);
    Cable(L"B3", m_w2);
    Cable(L"D2", m_scheme);
  }
  void TearDown() override {
    FreeLepGroupList(m_list);
    CableCheckTest::TearDown();
  }
  // The group Гр1 with one mark sub-group of W1 and W2, under the mark the collector gives them.
  LepGroup* Group() {
    FreeLepGroupList(m_list);
    m_list = new LepGroupList;
    m_list->database = ncdbHostApplicationServices()->workingDatabase();
    auto* group = new LepGroup;
    group->name = L"Гр1";
    group->lines = Chain({L"7E", L"B3"});
    auto* sub = new LepGroup;
    sub->name = group->name;
    GetLepCompositionText(m_w1, true, sub->mark);
    sub->lines = Chain({L"7E", L"B3"});
    sub->lineCount = 2;
    group->subgroups.push_back(sub);
    group->lineCount = 2;
    m_list->groups.push_back(group);
    return group;
  }

  ads_name m_w1 = {0, 0}, m_w2 = {0, 0}, m_scheme = {0, 0};
  LepGroupList* m_list = nullptr;
};

// Each part of the scheme cable (changed on W3's records) reaches both plan lines with the catalogue row of
// the new combination: its mark, its current, and the group's new mark text.
TEST_F(PlanCablePart, EachPartTakesTheCatalogueRowOfTheNewCombination) {
  using Change = void (*)(const ads_name scheme);
  const struct {
    LepCablePart part;
    Change change;
    const wchar_t* catalogueMark;
    const wchar_t* groupMark;
    double current;  // the line's permissible current, all cables per pole
  } cases[] = {
      {LepCablePart::kSeries, [](const ads_name s) { ModStringInExtDic(s, L"KVE_WHAT", 302, L"ВВГнг(А)"); },
       L"ВВГнг(А) 5х2,5-0,66", L"ВВГнг(А) 5x2.5", 23},
      {LepCablePart::kSection, [](const ads_name s) { ModRealInExtDic(s, L"KVE_CONSTRUCTION", 55, 4.0); },
       L"ВВГ 5х4-0,66", L"ВВГ 5x4", 32},
      {LepCablePart::kComposition,
       [](const ads_name s) {
         ModIntInExtDic(IdFromEName(s), L"KVE_CONSTRUCTION", 60, 1);
         ModIntInExtDic(IdFromEName(s), L"KVE_CONSTRUCTION", 67, 1);
       },
       L"ВВГ 1х2,5-0,66", L"ВВГ 5x(1x2.5)", 30},
      {LepCablePart::kCoresPerPole, [](const ads_name s) { ModIntInExtDic(IdFromEName(s), L"KVE_CONSTRUCTION", 66, 2); },
       L"ВВГ 5х2,5-0,66", L"2x(ВВГ 5x2.5)", 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.groupMark));
    TearDown();
    SetUp();
    c.change(m_scheme);
    LepGroup* group = Group();
    CString mark = group->subgroups.front()->mark;
    ASSERT_EQ(mark, L"ВВГ 5x2.5");
    EXPECT_TRUE(ChangePlanCablePart(m_scheme, group, mark, c.part));
    EXPECT_EQ(mark, c.groupMark);
    EXPECT_EQ(group->subgroups.front()->mark, c.groupMark);
    for (const ads_name* line : {&m_w1, &m_w2}) {
      EXPECT_EQ(Text(*line, L"KVE_WHAT", 303), c.catalogueMark);
      EXPECT_DOUBLE_EQ(Real(*line, L"KVE_ELECTRICAL_CHAR", 140), c.current);
      CString composed;
      GetLepCompositionText(*line, true, composed);
      EXPECT_EQ(composed, c.groupMark);
    }
  }
}

// A combination the catalogue lacks leaves every line, the sub-group and the mark as they were, even when
// the lines before the one that lacks it would have found theirs.
TEST_F(PlanCablePart, AMissingCombinationChangesNoLine) {
  const struct {
    const wchar_t* why;
    bool bothNewSeries;  // both lines ВВГнг(А), whose 6 mm² the catalogue leaves out
    const wchar_t* secondTable;
  } cases[] = {
      {L"no ВВГнг(А) 5х6", true, L"Кабели силовые"},
      {L"W1 finds ВВГ 5х6, W2's table is not in its catalogue", false, L"Кабели силовые 2004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.why));
    TearDown();
    SetUp();
    if (c.bothNewSeries)
      for (const ads_name* line : {&m_w1, &m_w2}) ModStringInExtDic(*line, L"KVE_WHAT", 302, L"ВВГнг(А)");
    ModStringInExtDic(m_w2, L"KVE_WHAT", 307, c.secondTable);
    ModRealInExtDic(m_scheme, L"KVE_CONSTRUCTION", 55, 6.0);
    LepGroup* group = Group();
    const CString before = group->subgroups.front()->mark;
    CString mark = before;
    m_user.Expect(L":answer ok \"Невозможно изменить сечение ЛЭП\"");
    EXPECT_FALSE(ChangePlanCablePart(m_scheme, group, mark, LepCablePart::kSection));
    EXPECT_TRUE(m_user.Verify());
    EXPECT_EQ(mark, before);
    EXPECT_EQ(group->subgroups.front()->mark, before);
    for (const ads_name* line : {&m_w1, &m_w2}) {
      EXPECT_EQ(Real(*line, L"KVE_CONSTRUCTION", 55), 2.5);
      EXPECT_EQ(Text(*line, L"KVE_WHAT", 303), L"ВВГ 5х2,5-0,66");
      EXPECT_DOUBLE_EQ(Real(*line, L"KVE_ELECTRICAL_CHAR", 140), 23.0);
    }
  }
}

// A line whose catalogue database cannot be opened is passed over (the opening says why); the others change
// and the result says that not every line did.
TEST_F(PlanCablePart, ALineWithoutItsCatalogueIsPassedOver) {
  ModStringInExtDic(m_w2, L"KVE_WHAT", 308, L"Нет такой.mdb");
  ModRealInExtDic(m_scheme, L"KVE_CONSTRUCTION", 55, 4.0);
  LepGroup* group = Group();
  CString mark = group->subgroups.front()->mark;
  m_user.Expect(L":answer ok \"В каталоге \"\"Base\"\" и его подкаталогах не найден файл базы данных \"\"Нет такой.mdb\"\"\"");
  EXPECT_FALSE(ChangePlanCablePart(m_scheme, group, mark, LepCablePart::kSection));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Real(m_w1, L"KVE_CONSTRUCTION", 55), 4.0);
  EXPECT_EQ(Real(m_w2, L"KVE_CONSTRUCTION", 55), 2.5);
  EXPECT_EQ(mark, L"ВВГ 5x4");  // the mark of the lines written
}

// Through dialog 202, by name and then one to many: the series, section, cores-per-pole and composition
// buttons; the scheme's 6 mm² and its single cores are not in the catalogue for the new series, so those
// two leave the plan row and the lines as they were.
TEST_F(PlanCablePart, TheDialogButtonsChangeThePlanRowOrSayWhyNot) {
  AddLepGroupDialogResources(ShellResourceModule());
  AddPlanSchemeExchangeResources(ShellResourceModule());
  ModStringInExtDic(m_scheme, L"KVE_DRAW", 2, L"Гр1");
  ModStringInExtDic(m_scheme, L"KVE_WHAT", 302, L"ВВГнг(А)");
  ModRealInExtDic(m_scheme, L"KVE_CONSTRUCTION", 55, 6.0);
  for (auto [code, value] : {std::pair{60, 1}, std::pair{67, 1}, std::pair{66, 2}})
    ModIntInExtDic(IdFromEName(m_scheme), L"KVE_CONSTRUCTION", code, value);
  Group();
  SchemeGroupPair pair;
  ads_name_set(m_scheme, pair.line);
  CTemporaryResourceOverride resources(ShellResourceModule());
  CExchangeReceiverGroupsDialog dlg;
  dlg.m_pGroups = m_list;
  dlg.m_pPairs = &pair;
  m_user.Expect(L":dialog 202\nrows 221 0\nclick 1266\nexpect 220 0 6 \"ВВГнг(А) 5x2.5\"\n"
                L"click 1267\n:answer ok \"Невозможно изменить сечение ЛЭП\"\nexpect 220 0 6 \"ВВГнг(А) 5x2.5\"\n"
                L"click 1268\nexpect 220 0 6 \"2x(ВВГнг(А) 5x2.5)\"\n"
                L"rows 220 0\nclick 1398\n:answer ok \"Невозможно изменить состав жил ЛЭП\"\n"
                L"expect 220 0 6 \"2x(ВВГнг(А) 5x2.5)\"\nclick 2\n:end");
  dlg.DoModal();
  EXPECT_TRUE(m_user.Verify());
  for (const ads_name* line : {&m_w1, &m_w2}) {
    EXPECT_EQ(Text(*line, L"KVE_WHAT", 303), L"ВВГнг(А) 5х2,5-0,66");
    EXPECT_EQ(Int(*line, L"KVE_CONSTRUCTION", 66), 2);
    EXPECT_EQ(Int(*line, L"KVE_CONSTRUCTION", 60), 0);
    EXPECT_EQ(Real(*line, L"KVE_CONSTRUCTION", 55), 2.5);
  }
  EXPECT_FALSE(dlg.m_bSideFilesChanged);  // the plan lines lie in the scheme's drawing
}

}  // namespace
