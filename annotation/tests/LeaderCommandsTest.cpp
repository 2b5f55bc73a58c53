// The leader commands run by a scripted user: placing leaders of the three types (with the dialog, without it
// from the saved defaults, an additional capture element), editing and converting them, stripping a leader,
// refreshing texts on the user's word, and the refresh of the leaders that show a changed element.
#include <gtest/gtest.h>

#include "annotation/LeaderCommands.h"
#include "annotation/tests/LeaderSession.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// Runs the commands against a scripted user and then reads the result from the model space. The
// helpers find entities by class and return their records and texts as plain values for
// comparison.
class LeaderCommandsTest : public LeaderSession {
 protected:
  // The ids come in the order of the model space, so tests can take the front as the oldest and
  // the back as the newest entity.
  std::vector<NcDbObjectId> Entities() const {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForRead);
    std::vector<NcDbObjectId> ids;
    NcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    // newIterator hands the iterator over to the caller, so it has to be deleted here.
    delete it;
    return ids;
  }
  template <class T>
  std::vector<NcDbObjectId> Of() const {
    // Opening an entity as the wrong class fails, and that failure is the filter: only entities
    // that open as T are returned.
    std::vector<NcDbObjectId> out;
    for (NcDbObjectId id : Entities())
      if (NcDbObjectPointer<T> e(id, NcDb::kForRead); e.openStatus() == Nc::eOk) out.push_back(id);
    return out;
  }
  static CString What(NcDbObjectId id, int code) {
    CString s;
    GetElemString(id, L"KVE_WHAT", code, s);
    return s;
  }
  static CString Layer(NcDbObjectId id) {
    CString layer;
    GetEntLayerName(layer, id);
    return layer;
  }
  static std::vector<std::wstring> Lines(NcDbObjectId id) {
    NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
    std::vector<std::wstring> lines;
    l->GetTextLines(lines);
    return lines;
  }
  static std::wstring Contents(NcDbObjectId id) {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForRead);
    // mtext hands over a text object that the caller has to delete, hence the owning pointer; it
    // can be null for a multileader without text.
    std::unique_ptr<NcDbMText> text(m->mtext());
    return text ? text->contents() : L"(no text)";
  }
  // Queues the user's replies. It has to be called before the command, which takes them in order
  // as it asks for them.
  void Script(const std::wstring& lines) { m_user.Expect(lines); }
};

const wchar_t* const kMarkingLayer = L"E-{Общее}-Маркировка";

// Places a leader object with three points, then a multileader with two, and finally breaks off a
// third command. Both leaders start at (0,0) on the same element, so both must show its
// designation.
TEST_F(LeaderCommandsTest, LeadersOfBothKindsArePlacedWithTheirPointsRecordsAndTexts) {
  Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"ЩР-1");
  // Field 1661 is the number of points, so the script goes on with three of them after the dialog.
  Script(L":dialog 263\nset 1661 \"3\"\nclick 1\n:end\n0,0\n10,10\n20,10");
  InsertLeader();
  ASSERT_EQ(Of<ZT_Leader>().size(), 1u);
  const NcDbObjectId object = Of<ZT_Leader>().front();
  {
    NcDbObjectPointer<ZT_Leader> l(object, NcDb::kForRead);
    EXPECT_EQ(l->vertices, (std::vector<NcGePoint3d>{{0, 0, 0}, {10, 10, 0}, {20, 10, 0}}));
    // The third point lies to the right of the second, from x = 10 to 20, and that gives the limit
    // its positive value.
    EXPECT_EQ(l->shelfCharLimit, 100) << "the shelf runs right";
  }
  EXPECT_EQ(What(object, 4), L"Выноска");
  EXPECT_EQ(What(object, 1), L"Групповой элемент отображения свойств");
  EXPECT_EQ(Layer(object), kMarkingLayer);
  EXPECT_EQ(Lines(object), std::vector<std::wstring>{L"ЩР-1"});

  // Option 37540 makes the leader a multileader; the number of points is not set this time, and
  // two are asked for.
  Script(L":dialog 263\ncheck 37540\nclick 1\n:end\n0,0\n10,10");
  InsertLeader();
  ASSERT_EQ(Of<NcDbMLeader>().size(), 1u);
  const NcDbObjectId mleader = Of<NcDbMLeader>().front();
  EXPECT_EQ(What(mleader, 6), L"Выноска");
  EXPECT_EQ(Layer(mleader), kMarkingLayer);
  // The same text as the leader object's, in multiline text codes: \W0.80; sets the width factor
  // and \P ends the paragraph.
  EXPECT_EQ(Contents(mleader), L"\\W0.80;ЩР-1\\P");
  int type = 0;
  GetElemInt(mleader, L"KVE_DRAW", 61, type);
  EXPECT_EQ(type, kMLeaderType);

  // A point refused: no leader.
  Script(L":dialog 263\nclick 1\n:end\n0,0\n:esc");
  InsertLeader();
  // Escape at the second point must leave nothing behind, so the count is still the one from the
  // first part.
  EXPECT_EQ(Of<ZT_Leader>().size(), 1u);
}

// Option 37544 takes over existing multileaders instead of drawing one. The selection also holds a
// line, so the user is told that not everything was suitable; the multileader is still taken over
// and the line stays without records.
TEST_F(LeaderCommandsTest, AssignedMultileadersAmongOtherEntities) {
  const NcDbObjectId mleader = MLeader({{0, 0, 0}, {10, 10, 0}});
  const NcDbObjectId line = Add(new NcDbLine({30, 0, 0}, {40, 0, 0}));
  Script(L":dialog 263\ncheck 37544\nclick 1\n:end\n:select all\n"
         L":answer ok \"Не все указанные примитивы являются мультивыносками\"");
  InsertLeader();
  EXPECT_EQ(What(mleader, 4), L"Выноска");
  EXPECT_FALSE(HasExtDicRec(line, L"KVE_WHAT"));
  int type = 0;
  GetElemInt(mleader, L"KVE_DRAW", 61, type);
  // The stored type differs from that of a multileader the command drew itself, so the two can be
  // told apart later.
  EXPECT_EQ(type, kAssignedMLeaderType);
}

TEST_F(LeaderCommandsTest, WithoutTheDialogTheSavedDefaultsOrTheDialogsOwnAreUsed) {
  // With this preference set the dialog is skipped, so the scripts below hold nothing but the two
  // points.
  ModIntInRootDic(L"KV_LEADER_PREF", 171, 1);
  Script(L"0,0\n10,10");
  InsertLeader();
  ASSERT_EQ(Of<ZT_Leader>().size(), 1u) << "no saved defaults: a leader object";
  // Value 39 is the text height; 2.5 is what the dialog starts with when nothing has been saved.
  EXPECT_EQ(Real(Of<ZT_Leader>().front(), 39), 2.5);

  {
    // Saves defaults through the dialog class without showing it. Both the type and the height
    // differ from the dialog's own values, so the second run shows that they were read back.
    CLeaderParamDialog defaults;
    defaults.m_nPlacementMode = kMLeaderType;
    defaults.m_props.textHeight = 3.5;
    defaults.m_bSaveAsDefault = 1;
    defaults.WriteElemData(Pref(), true, false);
  }
  Script(L"0,0\n10,10");
  InsertLeader();
  ASSERT_EQ(Of<NcDbMLeader>().size(), 1u) << "the saved type";
  EXPECT_EQ(Real(Of<NcDbMLeader>().front(), 39), 3.5);
}

// Button 2039 draws a capture polyline instead of a leader, with Enter ending its points. The
// second half checks that a later leader makes use of that polyline.
TEST_F(LeaderCommandsTest, AnAdditionalCaptureElementIsDrawnAndUsed) {
  Script(L":dialog 263\nclick 2039\n:end\n:answer yes\n-10,-10\n10,-10\n10,10\n:enter");
  InsertLeader();
  ASSERT_EQ(Of<NcDbPolyline>().size(), 1u);
  const NcDbObjectId capture = Of<NcDbPolyline>().front();
  EXPECT_EQ(What(capture, 4), L"Элемент захвата");
  EXPECT_EQ(Layer(capture), kMarkingLayer);
  EXPECT_TRUE(Of<ZT_Leader>().empty()) << "the command ends there";

  // An element the polyline meets far from the tick is shown by a leader whose tick touches the polyline.
  Element(new NcDbLine({9, -20, 0}, {9, 20, 0}), L"далеко");
  Script(L":dialog 263\nclick 1\n:end\n10,0\n20,10");
  InsertLeader();
  ASSERT_EQ(Of<ZT_Leader>().size(), 1u);
  EXPECT_EQ(Lines(Of<ZT_Leader>().front()), std::vector<std::wstring>{L"далеко"});
}

// Edits two leaders of different kinds together, then one alone with a change of kind. The kind
// may change only in the second case, while the new text height has to arrive in both.
TEST_F(LeaderCommandsTest, EditingConvertsOnlyWhereAskedAndKeepsTheEditedValues) {
  const NcDbObjectId object = LeaderObject({{0, 0, 0}, {5, 5, 0}, {10, 5, 0}});
  const NcDbObjectId mleader = MLeader({{20, 0, 0}, {25, 5, 0}});
  CLeaderParamDialog three;
  // The stored point count is made to agree with the three vertices of the object before it is
  // edited.
  three.m_props.vertexCount = 3;
  three.WriteElemData(object, true, true);
  CLeaderParamDialog().WriteElemData(mleader, true, true);

  // Two leaders without the type's group check: neither changes its kind.
  Script(L":dialog 263\ncheck 37538\ncheck 1879\nset 1655 \"5\"\nclick 1\n:end");
  RedactLeader({object, mleader});
  EXPECT_EQ(Of<ZT_Leader>(), std::vector<NcDbObjectId>{object});
  EXPECT_EQ(Of<NcDbMLeader>(), std::vector<NcDbObjectId>{mleader});
  EXPECT_EQ(Real(object, 39), 5.0);
  EXPECT_EQ(Real(mleader, 39), 5.0);

  // One leader object made a multileader through the same vertices, with the edited values.
  Script(L":dialog 263\ncheck 37540\nset 1655 \"4\"\nclick 1\n:end");
  RedactLeader({object});
  EXPECT_TRUE(Of<ZT_Leader>().empty());
  // The count is two because the multileader from the start is still there; the new one is the
  // last in the model space.
  ASSERT_EQ(Of<NcDbMLeader>().size(), 2u);
  const NcDbObjectId made = Of<NcDbMLeader>().back();
  // All three vertices are carried over, and the height is the edited 4, not the 5 stored by the
  // edit before.
  EXPECT_EQ(MLeaderVertices(made), (std::vector<NcGePoint3d>{{0, 0, 0}, {5, 5, 0}, {10, 5, 0}}));
  EXPECT_EQ(Real(made, 39), 4.0);
  EXPECT_EQ(What(made, 4), L"Выноска");
}

// Button 2038 takes the leader data off both kinds and leaves the drawn objects in place. The
// plain line in the selection must not disturb this.
TEST_F(LeaderCommandsTest, ChangeLeaderOffersBothKindsAndDeleteLeavesAPlainObject) {
  const NcDbObjectId object = LeaderObject({{0, 0, 0}, {5, 5, 0}});
  const NcDbObjectId mleader = MLeader({{20, 0, 0}, {25, 5, 0}});
  Add(new NcDbLine({30, 0, 0}, {40, 0, 0}));
  for (NcDbObjectId id : {object, mleader}) CLeaderParamDialog().WriteElemData(id, true, true);
  // Fetches the shared reactor under this name, with the function as the way to create it if it is
  // missing. Its id is needed at the end to check that the multileader is no longer attached.
  const NcDbObjectId reactor = GetReactorsEntryId(
      L"MLeaderReactor", true, []() -> NcDbObject* { return new ZT_MLeaderPersistentReactor(); });
  // The data is written once more now that the reactor entry is sure to exist.
  CLeaderParamDialog().WriteElemData(mleader, true, true);
  Script(L":select all\n:dialog 263\nclick 2038\n:end");
  ChangeLeader();
  for (NcDbObjectId id : {object, mleader}) {
    EXPECT_FALSE(HasExtDicRec(id, L"KVE_WHAT"));
    EXPECT_FALSE(HasExtDicRec(id, L"KVE_CONDITION"));
    EXPECT_TRUE(IsValidObjectId(id)) << "the object stays";
  }
  // The multileader also has to lose its element list and its reactor, otherwise it would go on
  // reacting as a leader of ours.
  EXPECT_FALSE(HasExtDicRec(mleader, L"KV_ELEM_LIST"));
  NcDbObjectPointer<NcDbMLeader> m(mleader, NcDb::kForRead);
  EXPECT_FALSE(m->hasPersistentReactor(reactor));
}

// A multileader another program drew keeps its text: ChangeLeader leaves it out, says so, and edits the others.
TEST_F(LeaderCommandsTest, ChangeLeaderLeavesAnotherProgramsMultileaderAsItIs) {
  const NcDbObjectId object = LeaderObject({{0, 0, 0}, {5, 5, 0}});
  CLeaderParamDialog().WriteElemData(object, true, true);
  const NcDbObjectId foreign = MLeader({{20, 0, 0}, {25, 5, 0}});
  {
    // Gives the multileader a text but no records, which is what marks it as not ours. The block
    // closes it again before the command runs.
    NcDbObjectPointer<NcDbMLeader> m(foreign, NcDb::kForWrite);
    auto* text = new NcDbMText();
    text->setContents(L"Текст другой программы");
    m->setMText(text);
    // The multileader keeps its own copy of the text, so this one is still ours to delete.
    delete text;
  }
  const std::wstring before = Contents(foreign);
  const wchar_t* const told = L":answer ok \"Не все указанные мультивыноски являются выносками: остальные оставлены без изменений\"\n";
  // Only the foreign one picked: nothing is edited.
  Script(std::wstring(L":select last\n") + told);
  ChangeLeader();
  EXPECT_EQ(Contents(foreign), before);
  // With a leader of ours: the leader is edited (deleted here), the multileader stays as it was.
  Script(std::wstring(L":select all\n") + told + L":dialog 263\nclick 2038\n:end");
  ChangeLeader();
  EXPECT_EQ(Contents(foreign), before);
  EXPECT_FALSE(HasExtDicRec(foreign, L"KVE_WHAT"));
  EXPECT_FALSE(HasExtDicRec(object, L"KVE_WHAT"));
}

// Nothing is selected in the first two runs, so the command asks whether to refresh the visible
// leaders: No must leave the text alone, Yes must rebuild it from the captured element.
TEST_F(LeaderCommandsTest, UpdateLeaderOnTheUsersWord) {
  Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"ЩР-1");
  const NcDbObjectId id = LeaderObject({{0, 0, 0}, {5, 5, 0}});
  CLeaderParamDialog().WriteElemData(id, true, true);
  {
    // Puts in an outdated text without touching the records, so a refresh can be told from doing
    // nothing.
    NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForWrite);
    l->SetTextLines({L"устаревший"});
  }
  // A window far away from the drawing, so that the selection comes back empty.
  Script(L":select window 1000,1000 1001,1001\n"
         L":answer no \"Не выбраны выноски. Обновить все выноски на видимых слоях?\"");
  UpdateLeader();
  EXPECT_EQ(Lines(id), std::vector<std::wstring>{L"устаревший"});
  Script(L":select window 1000,1000 1001,1001\n:answer yes");
  UpdateLeader();
  EXPECT_EQ(Lines(id), std::vector<std::wstring>{L"ЩР-1"});

  // A drawing without leaders says so.
  EraseEnt(id);
  Script(L":select all\n:answer yes\n:answer ok \"В чертеже выноски отсутствуют\"");
  UpdateLeader();
}

// Two leaders of different kinds point at the first element and one multileader points at the
// second. Refreshing the first element must rebuild its two leaders and no others.
TEST_F(LeaderCommandsTest, TheLeadersOfAChangedElementAreRebuilt) {
  const NcDbObjectId elem = Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"ЩР-1");
  const NcDbObjectId other = Element(new NcDbLine({45, -5, 0}, {45, 5, 0}), L"другой");
  const NcDbObjectId object = LeaderObject({{0, 0, 0}, {5, 5, 0}});
  const NcDbObjectId mleader = MLeader({{0, 0.2, 0}, {10, 10, 0}});
  const NcDbObjectId elsewhere = MLeader({{45, 0, 0}, {50, 10, 0}});
  // This stores the texts with the old designations, so the changes below make all three leaders
  // outdated.
  for (NcDbObjectId id : {object, mleader, elsewhere}) CLeaderParamDialog().WriteElemData(id, true, true);
  SetElemString(elem, L"KVE_WHAT", 3, L"ЩР-2");
  // The second element is changed too. Its leader still showing the old text at the end proves
  // that it was not rebuilt; without this change both outcomes would look the same.
  SetElemString(other, L"KVE_WHAT", 3, L"другой-2");
  ads_name name;
  ncdbGetAdsName(name, elem);
  UpdateElemLeaders(name, false, 1);
  EXPECT_EQ(Lines(object), std::vector<std::wstring>{L"ЩР-2"});
  EXPECT_EQ(Contents(mleader), L"\\W0.80;ЩР-2\\P");
  EXPECT_EQ(Contents(elsewhere), L"\\W0.80;другой\\P") << "a leader of another element is left alone";
}

}  // namespace
