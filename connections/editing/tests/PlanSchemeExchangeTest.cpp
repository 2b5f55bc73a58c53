// The plan-scheme exchange: scheme lines paired with their receivers, and the transfers of dialog 202.
#include <gtest/gtest.h>

#include <cmath>

#include "connections/editing/PlanSchemeExchange.h"
#include "connections/editing/tests/LineGroupFixture.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "scheme/PolusBind.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class PlanSchemeExchange : public LineGroupFixture {
 protected:
  void SetUp() override {
    LineGroupFixture::SetUp();
    // Dialog 202 is opened from these resources by Run.
    AddLepGroupDialogResources(ShellResourceModule());
    AddPlanSchemeExchangeResources(ShellResourceModule());
  }
  void TearDown() override {
    // Pairs belong to this fixture, and the group list to the base; each frees its own.
    FreeSchemeGroupPairs(m_pairs);
    LineGroupFixture::TearDown();
  }
  // An ads_name is an array and can't be returned by value. The caller's buffer is filled and
  // handed back, so the call can stand inside an argument list.
  static ads_name& name(NcDbObjectId id, ads_name& out) {
    ncdbGetAdsName(out, id);
    return out;
  }
  // A missing line or receiver comes out as a null id, which the expected values write as
  // NcDbObjectId().
  std::vector<std::pair<NcDbObjectId, NcDbObjectId>> pairs() const {
    std::vector<std::pair<NcDbObjectId, NcDbObjectId>> out;
    for (const SchemeGroupPair* p = m_pairs; p; p = p->next) {
      NcDbObjectId line, receiver;
      ncdbGetObjectId(line, p->line);
      ncdbGetObjectId(receiver, p->receiver);
      out.emplace_back(line, receiver);
    }
    return out;
  }
  // A scheme receiver with every record the basics write.
  NcDbObjectId schemeReceiver(NcGePoint3d at, const wchar_t* designation) {
    // Power and power factor start at 1 and the calculated values at 0, so a transfer that was
    // refused can be told from one that wrote.
    const NcDbObjectId r = elem(at, L"Электроприемник", designation, 1, 1);
    resbuf* calc = ncutBuildList(39, 0.0, 40, 0.0, 41, 0.0, 43, 0.0, 44, 0.0, 45, 0.0, 0);
    AddExtDicRec(r, L"KVE_CALC_ELECTRICAL_CHAR", calc);
    ncutRelRb(calc);
    resbuf* cons = ncutBuildList(66, 1, 0);
    AddExtDicRec(r, L"KVE_CONSTRUCTION", cons);
    ncutRelRb(cons);
    return r;
  }
  // Plays the given actions in dialog 202 and returns its result. The dialog works on the
  // fixture's own groups and pairs, so edits remain visible in them after it closes.
  int Run(const std::wstring& acts) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    CExchangeReceiverGroupsDialog dlg;
    dlg.m_pGroups = m_list;
    dlg.m_pPairs = m_pairs;
    m_user.Expect((L":dialog 202\n" + acts + L"\n:end").c_str());
    const int result = static_cast<int>(dlg.DoModal());
    // The flag is copied out because the dialog is local to this call.
    m_sideFilesChanged = dlg.m_bSideFilesChanged;
    return result;
  }
  SchemeGroupPair* m_pairs = nullptr;
  bool m_sideFilesChanged = false;
};

TEST_F(PlanSchemeExchange, LinesPairWithTheReceiverTheyFeedAndOtherReceiversStandAlone) {
  const NcDbObjectId board = elem({500, 0, 0}, L"Устройство распределения и управления", L"ЩР1");
  const NcDbObjectId fed = elem({100, 0, 0}, L"Электроприемник", L"М1");
  const NcDbObjectId alone = elem({300, 300, 0}, L"Электроприемник", L"М2");
  const NcDbObjectId linked = elem({900, 900, 0}, L"Электроприемник", L"М3");
  // Its roles: what the links look for.
  for (NcDbObjectId r : {fed, alone, linked}) SetElemString(r, L"KVE_WHAT", 3, L"Электроприемник");
  const NcDbObjectId byContact = line({0, 0, 0}, {99.7, 0, 0}, L"Гр1");  // ends on the receiver's circle
  // Ends at (50, 50), away from every receiver, so a link record alone can pair it.
  const NcDbObjectId byLink = line({0, 50, 0}, {50, 50, 0}, L"Гр2");
  const NcDbObjectId toBoard = line({0, 80, 0}, {40, 80, 0}, L"Гр3");
  ads_name a, b;
  // Гр2's links: the board first, then М3; Гр3 links the board only and so feeds nothing.
  for (auto [l, partner] : {std::pair{byLink, board}, std::pair{byLink, linked}, std::pair{toBoard, board}})
    WriteBind(name(l, a), GetBindRecName(L"KVE_NDER", L'A', 1, 1, 0, 1, name(partner, b)), name(partner, b));
  resbuf* lines = chain({byContact, byLink, toBoard});
  // The receiver without a line comes first here but last in the expected pairs: the lines' pairs
  // lead in line order, and the unfed receivers follow.
  resbuf* receivers = chain({alone, fed, linked});
  m_pairs = PairSchemeLines(lines, receivers);
  ncutRelRb(lines);
  ncutRelRb(receivers);
  const std::vector<std::pair<NcDbObjectId, NcDbObjectId>> want = {
      {byContact, fed}, {byLink, linked}, {toBoard, NcDbObjectId()}, {NcDbObjectId(), alone}};
  // For Гр2 the board's link must be passed over in favour of М3, while Гр3 keeps its row with a
  // null receiver.
  EXPECT_EQ(pairs(), want);
}

TEST_F(PlanSchemeExchange, BasicsGiveTheReceiverItsPowersAndABadPowerFactorWritesNothing) {
  separator(L".");
  elem({0, 0, 0}, L"Устройство распределения и управления", L"ЩР1");
  elem({100, 0, 0}, L"Электроприемник", L"М1", 12.5, 0.8);  // P = 10
  const NcDbObjectId withReceiver = line({0, 0, 0}, {100, 0, 0}, L"Гр1.1");
  // Runs to (-100, 0), where no element stands, so its group has neither power nor a power factor.
  const NcDbObjectId without = line({0, 0, 0}, {-100, 0, 0}, L"Гр2.1");
  collect({withReceiver, without});
  const NcDbObjectId r1 = schemeReceiver({0, 1000, 0}, L"Р1"), r2 = schemeReceiver({0, 2000, 0}, L"Р2");
  const NcDbObjectId l1 = line({0, 900, 0}, {0, 999.7, 0}, L"Гр1"), l2 = line({0, 1900, 0}, {0, 1999.7, 0}, L"Гр2");
  resbuf* lines = chain({l1, l2});
  // Without a receiver chain the lines still find the receivers at their ends, 0.3 short of the
  // insertion points; no rows for unfed receivers are asked for.
  m_pairs = PairSchemeLines(lines, nullptr);
  ncutRelRb(lines);
  // By name: both plan rows; Гр2 has no receiver, so its power factor 0 is refused.
  EXPECT_EQ(Run(L"expect 221 0 0 \"Гр1\"\nexpect 221 0 4 \"Р1\"\nrows 220 0 1\nclick 222\n"
                L":answer ok \"Средний коэффициент мощности группы Гр2 должен быть больше 0 и не больше 1. Основные "
                L"данные не переданы\"\nexpect 221 0 2 \"10.00\"\nexpect 221 1 2 \"1\"\nclick 2"),
            IDCANCEL);
  double value = 0;
  EXPECT_TRUE(GetElemReal(r1, L"KVE_ELECTRICAL_CHAR", 39, value));
  EXPECT_NEAR(value, 12.5, 1e-9);
  EXPECT_TRUE(GetElemReal(r1, L"KVE_CALC_ELECTRICAL_CHAR", 40, value));
  // From 12.5 at power factor 0.8 the active power is 12.5 * 0.8 = 10 and the reactive power is
  // the root of 12.5² - 10², 7.5.
  EXPECT_NEAR(value, 7.5, 1e-9);
  EXPECT_TRUE(GetElemReal(r1, L"KVE_CALC_ELECTRICAL_CHAR", 39, value));
  EXPECT_NEAR(value, 10, 1e-9);
  // Р2 keeps the values schemeReceiver gave it, so the refusal came before any record was written.
  EXPECT_TRUE(GetElemReal(r2, L"KVE_ELECTRICAL_CHAR", 42, value));
  EXPECT_EQ(value, 1.0);
  EXPECT_TRUE(GetElemReal(r2, L"KVE_CALC_ELECTRICAL_CHAR", 40, value));
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(std::isnan(value));
}

TEST_F(PlanSchemeExchange, ARenameTowardsThePlanKeepsEachLinesSectionAndMarksTheSideFiles) {
  separator(L".");
  const NcDbObjectId p1 = line({0, 0, 0}, {100, 0, 0}, L"Гр1.1"), p2 = line({0, 0, 0}, {0, 100, 0}, L"Гр1.2");
  collect({p1, p2});
  const NcDbObjectId s = line({0, 900, 0}, {0, 1000, 0}, L"Гр5");
  resbuf* lines = chain({s});
  m_pairs = PairSchemeLines(lines, nullptr);
  ncutRelRb(lines);
  // The same button is pressed three times: with nothing chosen it asks for the scheme group, with
  // a scheme row alone for the plan group, and with both it renames.
  Run(L"click 534\n:answer ok \"Не выбрана группа на схеме\"\nrows 221 0\nclick 534\n:answer ok \"Не выбрана группа на "
      L"плане\"\nrows 220 0\nclick 534\nexpect 220 0 0 \"Гр5\"\nclick 2");
  CString d1, d2;
  GetElemString(p1, L"KVE_DRAW", 2, d1);
  GetElemString(p2, L"KVE_DRAW", 2, d2);
  // Only the group part changes, Гр1 to Гр5; sections 1 and 2 stay with their lines.
  EXPECT_EQ(d1, L"Гр5.1");
  EXPECT_EQ(d2, L"Гр5.2");
  EXPECT_TRUE(m_sideFilesChanged);
}

TEST_F(PlanSchemeExchange, TheSchemeCableReachesThePlanLinesWithItsPoles) {
  const NcDbObjectId plan = line({0, 0, 0}, {100, 0, 0}, L"Гр1", L"АВВГ");
  const NcDbObjectId scheme = line({0, 900, 0}, {0, 1000, 0}, L"Гр1", L"ВВГнг");
  ads_name pn, sn;
  name(plan, pn);
  name(scheme, sn);
  // Both ends of both lines get pole records, A, B, C, N on the plan and A, N, P on the scheme, so
  // the transfer has poles to remove as well as one to add.
  for (int side : {0, 1}) {
    CString net;
    GetNetRecName(net, side, 1);
    CreateNetRecs(pn, net.GetString());
    CreateNetRecs(sn, net.GetString());
    for (int letter : {'A', 'B', 'C', 'N'}) CreatePolusRec(pn, side, 1, letter);
    for (int letter : {'A', 'N', 'P'}) CreatePolusRec(sn, side, 1, letter);
  }
  collect({plan});
  resbuf* lines = chain({scheme});
  m_pairs = PairSchemeLines(lines, nullptr);
  ncutRelRb(lines);
  // Just the scheme row is chosen; the plan group is found by the equal name Гр1.
  Run(L"rows 221 0\nclick 531\nclick 2");
  CString type;
  GetElemString(plan, L"KVE_WHAT", 302, type);
  EXPECT_EQ(type, L"ВВГнг");
  std::wstring poles;
  for (int letter : {'A', 'B', 'C', 'P', 'N', 'G'})
    if (HasPolus(pn, letter)) poles += static_cast<wchar_t>(letter);
  // The letters follow the order of the loop above. B and C are gone, P has come from the scheme,
  // and A and N stay.
  EXPECT_EQ(poles, L"APN");
  CString rec;
  EXPECT_TRUE(IsPolusRecExist(pn, L'P', 1, 1, rec));  // made at both ends
  EXPECT_FALSE(IsPolusRecExist(pn, L'B', 0, 1, rec));
  EXPECT_FALSE(m_sideFilesChanged);  // the plan lines lie in the scheme's drawing
}

TEST_F(PlanSchemeExchange, LayingConditionsFillEveryFragmentOfTheSchemeConnection) {
  const NcDbObjectId plan = line({0, 0, 0}, {100, 0, 0}, L"Гр1");
  // Code 4 is expected in LayingIndividual and code 7 in LayingPlacement. Code 6 stays empty, as
  // the fixture wrote it, and must arrive as empty LayingGroup entries.
  SetElemString(plan, L"KVE_CONDITION", 4, L"в трубе");
  SetElemString(plan, L"KVE_CONDITION", 7, L"по стене");
  collect({plan});
  // Four points make three fragments, but the laying lists hold an entry for each point, hence the
  // four values checked below.
  const NcDbObjectId scheme = connection({{0, 900, 0}, {50, 900, 0}, {50, 1000, 0}, {0, 1000, 0}}, L"Гр1");
  resbuf* lines = chain({scheme});
  m_pairs = PairSchemeLines(lines, nullptr);
  ncutRelRb(lines);
  // The first press is refused for want of a plan row. With one chosen, the scheme connection is
  // found by name and its row shows the new laying at once.
  Run(L"click 536\n:answer ok \"Не выбраны группы на плане\"\nrows 220 0\nclick 536\nexpect 221 0 8 \"в трубе\"\nclick 2");
  NcDbObjectPointer<ZT_Connect> c(scheme, NcDb::kForRead);
  EXPECT_EQ(c->LayingIndividual, std::vector<std::wstring>(4, L"в трубе"));
  EXPECT_EQ(c->LayingGroup, std::vector<std::wstring>(4, L""));
  EXPECT_EQ(c->LayingPlacement, std::vector<std::wstring>(4, L"по стене"));
}

}  // namespace
