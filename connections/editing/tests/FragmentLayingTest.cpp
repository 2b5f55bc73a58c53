// Laying methods, heights, visibility and linetypes given to picked fragments of connection objects.
#include <gtest/gtest.h>

#include <memory>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/editing/FragmentLaying.h"
#include "connections/editing/FragmentVisibility.h"
#include "connections/editing/tests/EditingFixture.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbDictionary.h"

namespace {

// Drives the laying, height, visibility and linetype functions against one bent connection.
// Per-vertex lists are indexed by the vertex where a fragment starts: entry 1 belongs to the
// fragment from P1 to P2, and the last vertex has an entry but no fragment. User input is scripted
// through m_user before the call that consumes it, so the order of script lines is the order of
// prompts.
class FragmentLaying : public EditingFixture {
 protected:
  // P0 (0,0), P1 (1000,0), P2 (2000,0), P3 (2000,1000), P4 (3000,1000): individual methods "труба" on
  // fragments 0 and 1, "лоток" on 2 and 3; the height rises at P2, so its draw point lies at (2100,100).
  NcDbObjectId Plan() {
    const NcDbObjectId id = connection({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {3000, 1000, 0}}, L"Гр1.1");
    ConditionCodes(id);
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->Heights = {1, 1, 3, 3, 3};
    c->LayingIndividual = {L"труба", L"труба", L"лоток", L"лоток", L""};
    // Only entry 2 names a method, matching the single height change from 1 to 3; the "-" entries
    // are not counted as methods by the list tests below.
    c->RiseLayingIndividual = {L"-", L"-", L"стояк", L"-", L"-"};
    c->HeightTextPoints = {{0, 0, 0}, {1000, 0, 0}, {2100, 100, 0}, {2000, 1000, 0}, {3000, 1000, 0}};
    return id;
  }
  // Returns a copy and closes the connection again, so it can be called between commands that open
  // it for writing.
  static std::vector<std::wstring> Individual(NcDbObjectId id, bool rise = false) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    return rise ? c->RiseLayingIndividual : c->LayingIndividual;
  }
  static std::vector<double> Heights(NcDbObjectId id) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    return c->Heights;
  }
  static std::vector<std::int16_t> Kinds(NcDbObjectId id) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    std::vector<std::int16_t> k;
    c->GetSegmentKinds(k);
    return k;
  }
  // The element record as a written connection holds it.
  static void ConditionCodes(NcDbObjectId id) {
    // Codes 4, 6 and 7 take the joined method lists and 39 the height. The height is written 0.0
    // because the variadic list needs a double there; the last 0 ends the list.
    resbuf* chain = ncutBuildList(4, L"", 6, L"", 7, L"", 39, 0.0, 67, 0, 0);
    EXPECT_TRUE(SetExtDicRecChain(id, chain, L"KVE_CONDITION"));
    ncutRelRb(chain);
  }
  static CString Condition(NcDbObjectId id, int code) {
    CString text;
    GetElemString(id, L"KVE_CONDITION", code, text);
    return text;
  }
  // Stores the picking method in the drawing: 0 gives windows and 1 secant lines. Tests that skip
  // this call have to script dialog 274, which asks for the method.
  void SchemePref(int method) {
    resbuf* chain = ncutBuildList(174, method, 0);
    ASSERT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), L"KV_SCHEME_PREF", chain));
    ncutRelRb(chain);
  }
  // The kind selects the container and the record code together: 4 is the individual methods, 6
  // the group ones.
  static void Apply(NcDbObjectId id, std::vector<CString> list, int kind = 4) {
    ads_name n;
    ncdbGetAdsName(n, id);
    ApplyLepLayingList(n, {}, list, kind);
  }
  static void ApplyHeights(NcDbObjectId id, std::vector<CString> list) {
    ads_name n;
    ncdbGetAdsName(n, id);
    ApplyLepHeightList(n, {}, list);
  }
};

TEST_F(FragmentLaying, WindowSetsFragmentsOfInnerVerticesAndRisesOfInnerDrawPoints) {
  const NcDbObjectId id = Plan();
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
  // Around P1 only.
  EXPECT_TRUE(SetLayingInWindow(c.object(), {900, -10, 0}, {1100, 10, 0}, L"гофра", 4));
  // P1 is the end of fragment 0 and the start of fragment 1, and only the latter changes.
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"труба", L"гофра", L"лоток", L"лоток", L""}));
  // Around the draw point of P2 but not P2: its rise only.
  EXPECT_TRUE(SetLayingInWindow(c.object(), {2050, 50, 0}, {2150, 150, 0}, L"короб", 4));
  EXPECT_EQ(c->RiseLayingIndividual[2], L"короб");
  EXPECT_EQ(c->LayingIndividual[2], L"лоток");
  // Nothing new: unchanged.
  EXPECT_FALSE(SetLayingInWindow(c.object(), {900, -10, 0}, {1100, 10, 0}, L"гофра", 4));
  // Other kinds go to their own containers.
  EXPECT_TRUE(SetLayingInWindow(c.object(), {900, -10, 0}, {1100, 10, 0}, L"пучок", 6));
  EXPECT_EQ(c->LayingGroup[1], L"пучок");
  EXPECT_EQ(c->LayingIndividual[1], L"гофра");
}

TEST_F(FragmentLaying, SecantSetsTheCrossedFragmentAndTheCrossedRise) {
  const NcDbObjectId id = Plan();
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
  // Across fragment 1 only.
  NcDbLine across({1500, -100, 0}, {1500, 100, 0});
  // The line meets the run at (1500,0), between P1 and P2, with no vertex near it: a secant needs
  // no vertex, unlike a window.
  EXPECT_TRUE(SetLayingBySecant(c.object(), &across, L"гофра", 4));
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"труба", L"гофра", L"лоток", L"лоток", L""}));
  // Across the rise at P2 (from (2000,0) to (2100,100)) and not along the fragments.
  NcDbLine rise({2100, 0, 0}, {2000, 100, 0});
  // The two diagonals meet at (2050,50), halfway along the rise.
  EXPECT_TRUE(SetLayingBySecant(c.object(), &rise, L"короб", 4));
  EXPECT_EQ(c->RiseLayingIndividual[2], L"короб");
  // Heights by secant: fragment 2 (P2 to P3) only.
  NcDbLine high({1900, 500, 0}, {2100, 500, 0});
  EXPECT_TRUE(SetHeightBySecant(c.object(), &high, L"4.5"));
  // The secant changes entry 2 alone; entries 3 and 4 keep their 3 although they had the same
  // height.
  EXPECT_EQ(c->Heights, (std::vector<double>{1, 1, 4.5, 3, 3}));
  EXPECT_TRUE(SetHeightInWindow(c.object(), {-10, -10, 0}, {10, 10, 0}, L"0"));
  // The text "0" is a real height, not a request to leave the value alone.
  EXPECT_EQ(c->Heights[0], 0.0);
}

TEST_F(FragmentLaying, SameCountRenamesByPositionWithoutAskingAndWritesTheJoinedList) {
  const NcDbObjectId id = Plan();
  // Present: труба, лоток, стояк (the rise where the height changes).
  Apply(id, {L"гофра", L"лоток", L"стояк"});
  // Three methods against three: the first, "труба", becomes "гофра" on both fragments that had
  // it, while the other two map to themselves.
  EXPECT_EQ(Individual(id), (std::vector<std::wstring>{L"гофра", L"гофра", L"лоток", L"лоток", L""}));
  EXPECT_EQ(Individual(id, true)[2], L"стояк");
  EXPECT_EQ(Condition(id, 4), L"гофра; лоток; стояк");
}

TEST_F(FragmentLaying, ANewMethodIsAskedForOnceThenTheOthersAreRenamed) {
  const NcDbObjectId id = Plan();
  // The window method; the user points at P3 for the new method, then ends.
  m_user.Expect(L":answer ok \"Задайте фрагменты ЛЭП Гр1.1 с дополнительными условиями прокладки \"\"в полу\"\"\"\n"
                L"1900,900\n2100,1100\n:esc");
  Apply(id, {L"труба", L"лоток", L"стояк", L"в полу"});
  // The window holds P3, so fragment 3 turns from "лоток" to "в полу"; fragment 2 keeps "лоток",
  // and the three old names map to themselves.
  EXPECT_EQ(Individual(id), (std::vector<std::wstring>{L"труба", L"труба", L"лоток", L"в полу", L""}));
  EXPECT_EQ(Condition(id, 4), L"труба; лоток; стояк; в полу");
}

TEST_F(FragmentLaying, ANewMethodsWindowMayHoldOnlyARisesDrawPoint) {
  const NcDbObjectId id = Plan();
  // Only the draw point of P2 (2100,100) is inside: the rise gets the new method, no fragment does.
  m_user.Expect(L":answer ok\n2050,50\n2150,150\n:esc");
  Apply(id, {L"труба", L"лоток", L"стояк", L"короб"});
  EXPECT_EQ(Individual(id, true)[2], L"короб");
  EXPECT_EQ(Individual(id), (std::vector<std::wstring>{L"труба", L"труба", L"лоток", L"лоток", L""}));
}

TEST_F(FragmentLaying, DeclinedNewMethodKeepsTheTextsAndARepeatedMethodIsJoinedOnce) {
  const NcDbObjectId id = Plan();
  m_user.Expect(L":answer ok\n:esc");
  Apply(id, {L"труба", L"лоток", L"стояк", L"новый", L"лоток"});
  EXPECT_EQ(Individual(id), (std::vector<std::wstring>{L"труба", L"труба", L"лоток", L"лоток", L""}));
  // The record follows the edited list, not the fragments: "новый" is written though no fragment
  // took it, and the second "лоток" is dropped.
  EXPECT_EQ(Condition(id, 4), L"труба; лоток; стояк; новый");
}

TEST_F(FragmentLaying, HeightsRenameByPositionAndBadNumbersChangeNothing) {
  const NcDbObjectId id = Plan();
  ApplyHeights(id, {L"1.5", L"3.25"});
  // The distinct heights 1 and 3 are replaced in order: 1 becomes 1.5 and 3 becomes 3.25 wherever
  // they occur.
  EXPECT_EQ(Heights(id), (std::vector<double>{1.5, 1.5, 3.25, 3.25, 3.25}));
  m_user.Expect(L":answer ok \"Высота прокладки \"\"высоко\"\" не является числом: высоты ЛЭП Гр1.1 не изменены\"");
  ApplyHeights(id, {L"высоко", L"2"});
  // One unreadable entry rejects the whole list, so the valid "2" is not applied either.
  EXPECT_EQ(Heights(id), (std::vector<double>{1.5, 1.5, 3.25, 3.25, 3.25}));
}

TEST_F(FragmentLaying, PrimitiveConnectionTakesOnlyItsRecords) {
  // A plain line has no per-vertex lists, so its laying data can only go to the element record.
  const NcDbObjectId line = add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
  makeConnection(line, L"Гр2");
  ConditionCodes(line);
  SetElemReal(line, L"KVE_CONDITION", 39, 7.0);
  ApplyHeights(line, {});
  double h = -1;
  GetElemReal(line, L"KVE_CONDITION", 39, h);
  // An empty list resets the stored 7.0 to 0; starting h at -1 shows that the 0 was really read.
  EXPECT_EQ(h, 0.0);
  ApplyHeights(line, {L"2.75", L"9"});
  GetElemReal(line, L"KVE_CONDITION", 39, h);
  // Only the first height is taken, since the record has room for one; "9" is ignored.
  EXPECT_EQ(h, 2.75);
  Apply(line, {L"в трубе", L"в трубе", L"", L"на лотке"}, 6);
  // Blank and repeated methods are left out of the joined text.
  EXPECT_EQ(Condition(line, 6), L"в трубе; на лотке");
}

TEST_F(FragmentLaying, CommandGivesTheTextToEachContainerInTurnOnlyWherePicked) {
  const NcDbObjectId id = Plan();
  // With the method stored as windows, the script needs no dialog 274. Each :esc ends the picking
  // for one container and moves on to the next.
  SchemePref(0);
  // 4: around P1; a window holding only P2's draw point changes nothing; 6: around P0; 7: nothing.
  m_user.Expect((L":select " + handleOf(id) + L"\n\"в трубе\"\n900,-10\n1100,10\n2050,50\n2150,150\n:esc\n"
                 L"-10,-10\n10,10\n:esc\n:esc").c_str());
  SetLepFragmConteiner();
  EXPECT_EQ(Individual(id), (std::vector<std::wstring>{L"труба", L"в трубе", L"лоток", L"лоток", L""}));
  // Unlike SetLayingInWindow, the command leaves a rise alone when only its draw point is inside
  // the window.
  EXPECT_EQ(Individual(id, true)[2], L"стояк");
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  EXPECT_EQ(c->LayingGroup[0], L"в трубе");
  EXPECT_EQ(c->LayingPlacement, std::vector<std::wstring>(5, L"лоток"));
  c.close();
  // The element's record follows its fragments.
  EXPECT_EQ(Condition(id, 4), L"труба; в трубе; лоток; стояк");
  EXPECT_EQ(Condition(id, 6), L"в трубе; лоток");
}

TEST_F(FragmentLaying, CommandRefusesAnEmptySelection) {
  m_user.Expect(L":esc\n:answer ok \"Не заданы ЛЭП-объекты\"");
  SetLepFragmConteiner();
}

TEST_F(FragmentLaying, HidingBySecantStopsTheFragmentCountingAndShowingRestoresIt) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  const NcDbObjectId id = Plan();
  double before = 0;
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    before = GetConnectLength(c.object());
  }
  // "Секущей линией", across fragment 2 (P2 to P3).
  m_user.Expect((L":select " + handleOf(id) + L"\n:dialog 274\nclick 2\n:end\n1900,500\n2100,500\n:esc").c_str());
  LepFragmVisibleCommand(false);
  // Kind 0 marks a hidden fragment and 1 a shown one.
  EXPECT_EQ(Kinds(id), (std::vector<std::int16_t>{1, 1, 0, 1, 1}));
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    // Exactly the 1000 units from P2 to P3 leave the length.
    EXPECT_NEAR(GetConnectLength(c.object()), before - 1000, 1e-6);
  }
  // A crossing line through P1 hides both fragments there; a window around the last vertex changes its
  // own entry only.
  m_user.Expect((L":select " + handleOf(id) + L"\n:dialog 274\nclick 2\n:end\n1000,-100\n1000,100\n:esc").c_str());
  LepFragmVisibleCommand(false);
  EXPECT_EQ(Kinds(id), (std::vector<std::int16_t>{0, 0, 0, 1, 1}));
  m_user.Expect((L":select " + handleOf(id) + L"\n:dialog 274\nclick 1\n:end\n-10,-10\n1010,10\n:esc").c_str());
  LepFragmVisibleCommand(true);
  // The window holds P0 and P1, so fragments 0 and 1 are shown again; fragment 2 starts at P2,
  // outside it, and stays hidden.
  EXPECT_EQ(Kinds(id), (std::vector<std::int16_t>{1, 1, 0, 1, 1}));
}

TEST_F(FragmentLaying, LinetypeGoesToPickedFragmentsByTheDrawingsMethod) {
  const NcDbObjectId id = Plan();
  SchemePref(1);  // secant lines, no question
  ads_name n;
  ncdbGetAdsName(n, id);
  // The connection is handed over as a list of entity names, so the script has no :select; the
  // test releases the list itself.
  resbuf* list = ncutBuildList(RTENAME, n, 0);
  m_user.Expect(L"500,-100\n500,100\n:esc");
  SetLepFragmLinetypeByPick(list, L"Задано ACAD");
  ncutRelRb(list);
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  // The line at x = 500 crosses fragment 0 only, and the others keep the linetype they were
  // created with.
  EXPECT_EQ(c->SegmentLinetypes, (std::vector<std::wstring>{L"Задано ACAD", L"DASHED", L"DASHED", L"DASHED", L"DASHED"}));
}

TEST_F(FragmentLaying, ConnectionDialogWriteAppliesTheEditedLists) {
  const NcDbObjectId id = Plan();
  // Registers the writer with the dialog services; without it the call below would not reach the
  // laying functions. The reset after the call keeps it out of later tests.
  InstallLayingListWriter();
  LepLayingListEdits lists;
  lists.edited[0] = {L"гофра", L"лоток", L"стояк"};
  // Both lists name the one method already present, so nothing is asked and the script stays
  // empty.
  lists.edited[1] = lists.edited[2] = {L"лоток"};
  // Heights arrive as texts, like the methods: 1 becomes 2, and 3 stays 3.
  lists.edited[3] = {L"2", L"3"};
  GetConnectionDialogServices().ApplyLepLayingLists(id, lists);
  ResetConnectionDialogServices();
  EXPECT_EQ(Individual(id)[0], L"гофра");
  EXPECT_EQ(Heights(id), (std::vector<double>{2, 2, 3, 3, 3}));
}

}  // namespace
