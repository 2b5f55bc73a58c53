// Line groups: names from designations, the collector with the elements at the line ends, the end points
// of lines.
#include <gtest/gtest.h>

#include "connections/editing/ElemMarkingString.h"
#include "connections/editing/LepEndPoints.h"
#include "marking/ElemRecList.h"
#include "connections/editing/LepGroupCommands.h"
#include "connections/editing/tests/LineGroupFixture.h"
#include "drawingdata/RecordValues.h"

namespace {

// Each row goes through both functions, because they cut at different separators. For 1.2.5 the
// group is all before the last one, 1.2, while the move replaces just the text before the first
// one, giving 7.2.5. A leading separator, as in .7, means an empty group name, and the move then
// puts 7 in front of it.
TEST(LepGroupNames, GroupNameEndsAtTheLastSeparatorANewGroupKeepsTheSectionAfterTheFirst) {
  struct Case {
    const wchar_t* designation;
    wchar_t separator;
    const wchar_t* group;
    const wchar_t* movedTo7;  // the designation after moving into group "7"
  } cases[] = {
      {L"1.2.5", L'.', L"1.2", L"7.2.5"},
      {L".7", L'.', L"", L"7.7"},
      {L"Гр1", L'.', L"Гр1", L"7"},
      {L"1.3", L'.', L"1", L"7.3"},
      {L"1.3", 0, L"1.3", L"7"},  // no separator: a designation is its own group, moved it takes the target
      {L"A-1/2", L'/', L"A-1", L"7/2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLepGroupName(c.designation, c.separator), c.group) << UserToUtf8(c.designation);
    EXPECT_EQ(MoveToLepGroup(c.designation, L"7", c.separator), c.movedTo7) << UserToUtf8(c.designation);
  }
}

class LineGroups : public LineGroupFixture {};

TEST_F(LineGroups, LinesFormGroupsByTheTextBeforeTheLastSeparator) {
  separator(L".");
  // The board stands at the common start of the lines, М1 at the end of A.1 and A.2, and М2 at the
  // end of A.1.3, so each group has one expected receiver.
  const NcDbObjectId board = elem({0, 0, 0}, L"Устройство распределения и управления", L"ЩР1");
  const NcDbObjectId r1 = elem({100, 0, 0}, L"Электроприемник", L"М1", 10, 0.8);
  const NcDbObjectId r2 = elem({0, 100, 0}, L"Электроприемник", L"М2", 20, 0.9);
  const NcDbObjectId a1 = line({0, 0, 0}, {100, 0, 0}, L"A.1");
  const NcDbObjectId a2 = line({0, 0, 0}, {100, 0, 0}, L"A.2");
  const NcDbObjectId a13 = line({0, 0, 0}, {0, 100, 0}, L"A.1.3");
  // Code 69 is set on this line. If the collector took it, group A would count three lines and
  // list М2 among its end elements.
  const NcDbObjectId skipped = line({0, 0, 0}, {0, 100, 0}, L"A.4", L"ВВГ", true);
  // Both search modes must give the same groups and elements. The printed text is cleared each
  // round, so that a match below can't come from the round before.
  for (int mode : {0, 2}) {
    printed.clear();
    collect({a1, skipped, a2, a13}, mode);
    // An ASSERT, since the lines below index both groups.
    ASSERT_EQ(m_list->groups.size(), 2u) << "search mode " << mode;
    const LepGroup* a = m_list->groups[0];
    const LepGroup* a1group = m_list->groups[1];
    EXPECT_EQ(a->name, L"A");
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(a->lineCount, 2);
    EXPECT_EQ(ids(a->lines), (std::vector<NcDbObjectId>{a1, a2}));
    EXPECT_EQ(a1group->name, L"A.1");
    EXPECT_EQ(a1group->number, 2);
    // The receiver at the end of both lines of A stands there once; the board feeds every group.
    EXPECT_EQ(ids(a->endElems), (std::vector<NcDbObjectId>{r1})) << "search mode " << mode;
    EXPECT_EQ(ids(a->startElems), (std::vector<NcDbObjectId>{board}));
    EXPECT_EQ(ids(a1group->endElems), (std::vector<NcDbObjectId>{r2}));
    // A.1 and A.2 share the cable type and have no laying, so they fall into a single sub-group,
    // whose own name stays empty.
    ASSERT_EQ(a->subgroups.size(), 1u);
    EXPECT_EQ(a->subgroups[0]->lineCount, 2);
    EXPECT_TRUE(a->subgroups[0]->name.IsEmpty());
    // N runs on through the lines of all groups (1, 2, 3), while count starts again in each group:
    // A.2 is the second of A, and A.1.3 is the first of A.1.
    EXPECT_NE(printed.find(L"Соединение A N=1 count=1"), std::wstring::npos);
    EXPECT_NE(printed.find(L"Соединение A N=2 count=2"), std::wstring::npos);
    EXPECT_NE(printed.find(L"Соединение A.1 N=3 count=1"), std::wstring::npos);
  }
}

// The separator record is not written here, so A.1 and A.2 stay whole and can't share a group A.
TEST_F(LineGroups, WithoutSeparatorEveryDesignationIsAGroupAndLeftOutLinesGiveNone) {
  const NcDbObjectId a1 = line({0, 0, 0}, {10, 0, 0}, L"A.1");
  const NcDbObjectId a2 = line({0, 0, 0}, {10, 0, 0}, L"A.2");
  collect({a1, a2});
  ASSERT_EQ(m_list->groups.size(), 2u);
  EXPECT_EQ(m_list->groups[1]->name, L"A.2");
  const NcDbObjectId out = line({0, 0, 0}, {10, 0, 0}, L"B", L"ВВГ", true);
  collect({out});
  EXPECT_TRUE(m_list->groups.empty());
  // An empty vector becomes a null chain. The collector must still return a list object, because
  // its groups are read without a null check.
  collect({});
  EXPECT_TRUE(m_list->groups.empty());
}

TEST_F(LineGroups, MarksMakeSubgroupsAndALineWithTwoLayingsBelongsToTwo) {
  separator(L".");
  const NcDbObjectId vvg = line({0, 0, 0}, {10, 0, 0}, L"Гр1.1", L"ВВГ");
  const NcDbObjectId avvg = line({0, 0, 0}, {10, 0, 0}, L"Гр1.2", L"АВВГ");
  collect({vvg, avvg});
  ASSERT_EQ(m_list->groups.size(), 1u);
  ASSERT_EQ(m_list->groups[0]->subgroups.size(), 2u);
  // Both lines belong to Гр1 and differ in cable type alone, so the type must be what separates
  // the marks.
  EXPECT_NE(m_list->groups[0]->subgroups[0]->mark, m_list->groups[0]->subgroups[1]->mark);

  // A connection object laid in a pipe for 10 units, then on a tray for 20, ending at a receiver.
  const NcDbObjectId r = elem({10, 20, 0}, L"Электроприемник", L"М1", 5, 0.9);
  const NcDbObjectId conn = connection({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}}, L"Гр2.1");
  {
    // The inner block closes the object before the collector reads it. There is one laying entry
    // for each vertex: the first two belong to the fragments starting there, and the last vertex
    // starts none.
    NcDbObjectPointer<ZT_Connect> c(conn, NcDb::kForWrite);
    c->LayingIndividual = {L"в трубе", L"на лотке", L""};
  }
  // Mode 3 also separates by laying, where the default mode 1 goes by marks; one line can then
  // appear in two sub-groups.
  collect({conn}, 0, 3);
  ASSERT_EQ(m_list->groups.size(), 1u);
  const LepGroup* g = m_list->groups[0];
  // The line is counted once in the group, although both sub-groups hold it.
  EXPECT_EQ(g->lineCount, 1);
  ASSERT_EQ(g->subgroups.size(), 2u);
  EXPECT_NE(g->subgroups[0]->laying, g->subgroups[1]->laying);
  // Fragments of 10 and 20 units are compared by ratio, so the check holds whatever factor the
  // collector applies to lengths.
  EXPECT_NEAR(g->subgroups[1]->length, 2 * g->subgroups[0]->length, 1e-9);
  EXPECT_NEAR(g->subgroups[0]->length + g->subgroups[1]->length, g->length, 1e-9);
  // The end elements go to the sub-group the line joined last.
  EXPECT_EQ(g->subgroups[0]->endElems, nullptr);
  EXPECT_EQ(ids(g->subgroups[1]->endElems), (std::vector<NcDbObjectId>{r}));
}

TEST_F(LineGroups, ALabelAtALineEndCountsForItsElementAndABrokenOneForNothing) {
  // The receiver lies far outside its capture distance of 2 from the line end at (100, 0), so it
  // can be reached only through the label.
  const NcDbObjectId r = elem({500, 500, 0}, L"Электроприемник", L"М1");
  // A label of the receiver (a text of its own contact mode) near the line's end.
  const NcDbObjectId label = add(new NcDbLine({99, 0, 0}, {101, 0, 0}));
  ads_name rn, ln;
  ncdbGetAdsName(rn, r);
  ncdbGetAdsName(ln, label);
  // An element made by the fixture names itself under 330; the label names the receiver there,
  // which leads from the label to the element it stands for.
  resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 60, 1, 330, rn, 0);
  AddExtDicRec(label, L"KVE_WHAT", what);
  ncutRelRb(what);
  resbuf* cond = ncutBuildList(74, 2, 40, 1.0, 0);
  AddExtDicRec(label, L"KVE_CONDITION", cond);
  ncutRelRb(cond);
  // The receiver refers back to the label, so the pair is linked in both directions.
  resbuf* link = ncutBuildList(330, ln, 0);
  AddExtDicRec(r, L"KVE_LABEL1", link);
  ncutRelRb(link);
  const NcDbObjectId l = line({0, 0, 0}, {100, 0, 0}, L"Гр1");
  collect({l});
  EXPECT_EQ(ids(m_list->groups[0]->endElems), (std::vector<NcDbObjectId>{r}));
  // The label stays at the line end, but its record now names an erased object. The temporary
  // pointer closes the receiver at the end of this statement, before the next collection.
  NcDbObjectPointer<NcDbEntity>(r, NcDb::kForWrite)->erase();
  collect({l});
  EXPECT_EQ(m_list->groups[0]->endElems, nullptr);
}

TEST_F(LineGroups, EndPointsAreReadSoALockedLayerKeepsThem) {
  const NcDbObjectId conn = connection({{0, 0, 0}, {10, 0, 0}}, L"Гр1");
  // Lead points are given to the start alone. The expected end (10, 0, 0) therefore shows the fall
  // back to the last vertex.
  NcDbObjectPointer<ZT_Connect>(conn, NcDb::kForWrite)->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, {1, 1, 0}));
  CreateLayer(L"Закрытый", 7, false, false, false);
  const NcDbObjectId locked = add(new NcDbLine({3, 4, 0}, {5, 6, 0}));
  // The line has to be put on the layer before the layer is locked, since a locked layer refuses
  // opening for write.
  NcDbObjectPointer<NcDbEntity>(locked, NcDb::kForWrite)->setLayer(L"Закрытый");
  SetLayerState(L"Закрытый", false, false, true);
  // A text has no line ends, so both of its points must come back as the unset value.
  const NcDbObjectId text = add(new NcDbText({1, 1, 0}, L"т", NcDbObjectId(), 2.5, 0));
  const struct {
    NcDbObjectId id;
    NcGePoint3d start, end;
  } cases[] = {
      {conn, {1, 1, 0}, {10, 0, 0}},  // the first lead point of each end wins over the vertex
      {locked, {3, 4, 0}, {5, 6, 0}},
      {text, UnsetLepPoint(), UnsetLepPoint()},
  };
  for (const auto& c : cases) {
    ads_name n;
    ncdbGetAdsName(n, c.id);
    NcGePoint3d start, end;
    GetEntStartPoint(start, n);
    GetEntEndPoint(end, n);
    EXPECT_EQ(start, c.start) << handleOf(c.id);
    EXPECT_EQ(end, c.end) << handleOf(c.id);
  }
  NcGePoint3d other;
  // GetLepPt with 1 gives the unset point for this plain line, although its start and end were
  // both read above.
  GetLepPt(other, locked, 1);
  EXPECT_EQ(other, UnsetLepPoint());
  // The host keeps the locked line from being changed.
  NcDbEntity* ent = nullptr;
  // This proves that the layer really was locked while the points were read. The open fails, so
  // there is nothing to close.
  EXPECT_EQ(ncdbOpenObject(ent, locked, NcDb::kForWrite), Nc::eOnLockedLayer);
}

}  // namespace

namespace {

// Three label lines, the middle one empty, and the join option as the builder saw it.
short g_joinSeen = -1;
// Stands in for the receiver's list builder. A plain function pointer carries no context, so the
// option found in the element's record at the moment of the call is left in a global for the test
// to check.
RecTextNode* ThreeLines(NcDbObjectId data, NcDbObjectId) {
  GetElemShort(data, L"KVE_DRAW1", 289, g_joinSeen);
  RecTextNode* head = NewRecTextNode(L"М1", 0, 0);
  head->next = NewRecTextNode(L"", 1, 0);
  head->next->next = NewRecTextNode(L"10кВт", 2, 0);
  return head;
}

TEST_F(LineGroups, TheMarkingStringJoinsTheNonEmptyLinesWithTheJoinOptionOff) {
  const NcDbObjectId r = elem({0, 0, 0}, L"Электроприемник", L"М1");
  // The option starts switched on. The builder must nevertheless see 0, and the record must hold 1
  // again afterwards.
  resbuf* draw1 = ncutBuildList(289, 1, 0);
  AddExtDicRec(r, L"KVE_DRAW1", draw1);
  ncutRelRb(draw1);
  const RecListBuilder old = g_RecListBuilders.receiver;
  g_RecListBuilders.receiver = ThreeLines;
  ads_name n;
  ncdbGetAdsName(n, r);
  CString text;
  GetElemMarkingString(text, n);
  // The builder table is global, so the old entry returns right after the call, before anything is
  // checked.
  g_RecListBuilders.receiver = old;
  // A space goes before each non-empty line, hence the leading one; the empty middle line adds
  // neither text nor a second space.
  EXPECT_EQ(text, L" М1 10кВт");
  // The starting value -1 would remain if the builder had not run.
  EXPECT_EQ(g_joinSeen, 0);
  short join = 0;
  EXPECT_TRUE(GetElemShort(r, L"KVE_DRAW1", 289, join));
  EXPECT_EQ(join, 1);
}

}  // namespace
