// The leader dialog run by a scripted user (its defaults and opening states, the checks of OK and their
// messages, the insert modes kept after Cancel, the defaults saved with their type), its reading of both kinds
// of leader, and its writing into them: vertex counts, the multileader's text, group editing without flags,
// the capture point of both capture modes and the per-scale record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "annotation/LeaderCreation.h"
#include "annotation/LeaderParamDialog.h"
#include "annotation/LeaderReactors.h"
#include "annotation/ZT_Leader.h"
#include "annotation/tests/LeaderSession.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "marking/ElemRecList.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "shell/KolvardApp.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The dialog with what it opened with noted.
class CNotedLeaderDialog : public CLeaderParamDialog {
 public:
  // annotativeShown starts out as true, the opposite of what the test expects, so its check fails
  // if OnInitDialog never ran.
  bool groupCheckShown = false, deleteEnabled = false, captureElementEnabled = false, annotativeShown = true,
       columnsEnabled = false;

 protected:
  // The dialog itself is not shown yet while it initialises.
  bool Shown(int id) const { return (GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  BOOL OnInitDialog() override {
    CLeaderParamDialog::OnInitDialog();
    groupCheckShown = Shown(IDC_LEADER_CH_TEXT_HEIGHT);
    deleteEnabled = GetDlgItem(IDC_LEADER_DELETE)->IsWindowEnabled();
    captureElementEnabled = GetDlgItem(IDC_LEADER_CAPTURE_ELEMENT)->IsWindowEnabled();
    annotativeShown = Shown(IDC_LEADER_ANNOTATIVE);
    columnsEnabled = GetDlgItem(IDC_LEADER_COLUMNS)->IsWindowEnabled();
    return TRUE;
  }
};

class LeaderDialogTest : public LeaderSession {};

// Run plays the script against the dialog: expect compares a control's text and click presses a
// button, with 1 for OK and 2 for Cancel.
TEST_F(LeaderDialogTest, ANewLeaderOpensWithTheDefaultsAndTheControlsOfItsSituation) {
  CNotedLeaderDialog fresh;
  EXPECT_EQ(Run(fresh, L"expect 1655 \"2.5\"\nexpect 1656 \"0.8\"\nexpect 2018 \"1.3\"\nexpect 1864 \"2.5\"\n"
                       L"expect 1660 \"0\"\nexpect 1659 \"1\"\nexpect 1673 \"100\"\nexpect 1658 \"1\"\n"
                       L"expect 1661 \"2\"\nclick 1"),
            IDOK);
  EXPECT_FALSE(fresh.groupCheckShown);
  EXPECT_FALSE(fresh.deleteEnabled);
  EXPECT_TRUE(fresh.captureElementEnabled);
  EXPECT_FALSE(fresh.annotativeShown);
  EXPECT_TRUE(fresh.columnsEnabled) << "a leader object by default";
  EXPECT_EQ(fresh.m_props.eachElementOnOwnLine, 1);
  EXPECT_EQ(fresh.m_nPlacementMode, kLeaderObjectType);

  // Editing shows the group check box only for several leaders, while delete is enabled and the
  // capture element disabled in both cases.
  const struct {
    const char* name;
    bool single;
    bool groupShown;
  } edits[] = {{"one leader", true, false}, {"several leaders", false, true}};
  for (const auto& c : edits) {
    CNotedLeaderDialog dlg;
    dlg.m_bEdit = 1;
    dlg.m_bSingleElem = c.single ? 1 : 0;
    dlg.m_nPrimitiveType = dlg.m_nPlacementMode = kMLeaderType;
    EXPECT_EQ(Run(dlg, L"click 2"), IDCANCEL) << c.name;
    EXPECT_EQ(dlg.groupCheckShown, c.groupShown) << c.name;
    EXPECT_TRUE(dlg.deleteEnabled) << c.name;
    EXPECT_FALSE(dlg.captureElementEnabled) << c.name;
    EXPECT_FALSE(dlg.columnsEnabled) << c.name << ": a multileader has no columns";
  }
}

// An empty field also fails the check after it, so capture size and compression give two messages
// when empty and one when 0. The last case sets three failing fields at once and expects capture
// size, text blocks, spacing, in that order, whatever the order of the sets.
TEST_F(LeaderDialogTest, OkShowsEveryFailingCheckInOrderAndStaysOpen) {
  const wchar_t* const captureEmpty = L"Не задан размер засечки/кратность размера стрелки";
  const wchar_t* const captureZero = L"Размер засечки/кратность размера стрелки не могу быть равными 0";
  const wchar_t* const spacingEmpty = L"Не задано относительное расстояние между строками";
  const wchar_t* const spacingLow = L"Относительное расстояние между строками не может быть меньше 1";
  const struct {
    const char* name;
    std::wstring sets;
    std::vector<const wchar_t*> messages;
  } cases[] = {
      {"capture size 0", L"set 1864 \"0\"", {captureZero}},
      {"capture size empty", L"set 1864 \"\"", {captureEmpty, captureZero}},
      {"compression 0", L"set 1656 \"0\"", {L"Величина сжатия текста не может быть равной 0"}},
      {"compression empty", L"set 1656 \"\"",
       {L"Не задано значения сжатия текста", L"Величина сжатия текста не может быть равной 0"}},
      {"spacing empty", L"set 2018 \"\"", {spacingEmpty, spacingLow}},
      {"spacing 0.99", L"set 2018 \"0.99\"", {spacingLow}},
      {"spacing 1", L"set 2018 \"1\"", {}},
      {"one vertex", L"set 1661 \"1\"", {L"Количество точек выносной линии не может быть меньше 2-х"}},
      // The count is kept in 16 bits: 40000 would come back as -25536 and the leader without vertices.
      {"vertices beyond the record", L"set 1661 \"40000\"", {L"Введите целое число от 2 до 32767."}},
      {"a negative text height", L"set 1655 \"-5\"", {L"Введите число от 0 до 1000000000."}},
      {"a negative capture size", L"set 1864 \"-1\"", {L"Введите число от 0 до 1000000000."}},
      {"a height beyond the double range", L"set 1655 \"1e400\"", {L"Введите число."}},
      {"no text blocks", L"set 1659 \"\"", {L"Не задан список текстовых блоков"}},
      {"all in order", L"set 2018 \"0.5\"\nset 1659 \"\"\nset 1864 \"0\"",
       {captureZero, L"Не задан список текстовых блоков", spacingLow}},
  };
  for (const auto& c : cases) {
    // For an empty capture size this makes: set, click 1, two answers, click 2. The answers follow
    // the click that raises the messages, and the final Cancel is needed because a failed OK
    // leaves the dialog open; with no message, OK itself ends it.
    std::wstring lines = c.sets + L"\nclick 1";
    for (const wchar_t* m : c.messages) lines += L"\n:answer ok \"" + std::wstring(m) + L"\"";
    if (!c.messages.empty()) lines += L"\nclick 2";
    CLeaderParamDialog dlg;
    EXPECT_EQ(Run(dlg, lines), c.messages.empty() ? IDOK : IDCANCEL) << c.name;
  }
}

TEST_F(LeaderDialogTest, InsertModesChangedInTheModesDialogOutliveACancel) {
  {
    CLeaderParamDialog dlg;
    // Button 1648 opens the modes dialog as dialog 8, whose OK comes before :end; the last click
    // cancels the leader dialog itself.
    EXPECT_EQ(Run(dlg, L"click 1648\n:dialog 8\ncheck 1613\ncheck 1605\nclick 1\n:end\nclick 2"), IDCANCEL);
  }
  // Key 170 comes back as m_bTemplateFromElem and 171 as m_bNoDialog below; both are in the root
  // dictionary although the leader dialog was cancelled.
  int templateMode = 0, noDialog = 0;
  EXPECT_TRUE(GetIntFromRootDic(L"KV_LEADER_PREF", 170, templateMode));
  EXPECT_TRUE(GetIntFromRootDic(L"KV_LEADER_PREF", 171, noDialog));
  EXPECT_EQ(templateMode, 1);
  EXPECT_EQ(noDialog, 1);
  // Constructing the dialog is enough to load both modes; neither Run nor ReadElemData is called.
  CLeaderParamDialog next;
  EXPECT_EQ(next.m_bTemplateFromElem, 1);
  EXPECT_EQ(next.m_bNoDialog, 1);
}

TEST_F(LeaderDialogTest, DefaultsAreSavedWithTheirTypeAndReadBack) {
  {
    CLeaderParamDialog dlg;
    // Checking 37540 makes the type a multileader. Button 65001 saves the defaults at once, so the
    // Cancel after it takes nothing back.
    EXPECT_EQ(Run(dlg, L"check 37540\nset 1655 \"3.5\"\nset 1659 \"2,1\"\nclick 65001\nclick 2"), IDCANCEL);
  }
  const NcDbObjectId pref = Pref();
  int type = 0;
  EXPECT_TRUE(GetElemInt(pref, L"KVE_DRAW", 61, type));
  EXPECT_EQ(type, kMLeaderType);
  CString kind;
  EXPECT_TRUE(GetElemString(pref, L"KVE_WHAT", 4, kind));
  EXPECT_EQ(kind, L"Выноска");
  EXPECT_EQ(Real(pref, 39), 3.5);

  CNotedLeaderDialog read;
  // ReadElemData takes the type together with the values, and it has to come before Run, since
  // OnInitDialog enables or disables the columns by that type.
  read.ReadElemData(pref, false);
  EXPECT_EQ(read.m_nPlacementMode, kMLeaderType);
  EXPECT_EQ(Run(read, L"expect 1655 \"3.5\"\nexpect 1659 \"2,1\"\nclick 2"), IDCANCEL);
  EXPECT_FALSE(read.columnsEnabled) << "the saved type's controls";
}

TEST_F(LeaderDialogTest, ReadingBothKindsOfLeader) {
  // A leader object: its fields, an own-line value above 1 read as cleared, the row angle below the X axis
  // negative.
  const NcDbObjectId object = LeaderObject({{0, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  {
    NcDbObjectPointer<ZT_Leader> l(object, NcDb::kForWrite);
    l->eachElementOnOwnLine = 2;
    l->shelfCharLimit = -40;
    l->textHeight = 3.0;
    // The axis points 0.5 radians below X, which the dialog takes up as -0.5 * 180 / pi = -28.65
    // degrees.
    l->SetXAxis(NcGeVector3d(std::cos(-0.5), std::sin(-0.5), 0));
  }
  CLeaderParamDialog a;
  a.ReadElemData(object, false);
  EXPECT_EQ(a.m_nPlacementMode, kLeaderObjectType);
  EXPECT_EQ(a.m_props.eachElementOnOwnLine, 0);
  EXPECT_EQ(a.m_props.shelfCharLimit, -40);
  EXPECT_EQ(a.m_props.vertexCount, 3);
  EXPECT_EQ(a.m_props.textHeight, 3.0);
  EXPECT_NEAR(a.m_props.rowAngle, -0.5 * 180 / std::numbers::pi, 1e-9);

  // A multileader without text keeps the dialog's text values; one with text gives its own.
  const NcDbObjectId bare = MLeader({{0, 0, 0}, {5, 5, 0}, {10, 5, 0}});
  CLeaderParamDialog b;
  // These three must come through the read of the bare multileader untouched, while vertexCount
  // next to them is replaced by 3.
  b.m_props.textHeight = 4.0;
  b.m_props.rowAngle = 0.25;
  b.m_props.lineSpacing = 2.0;
  b.ReadElemData(bare, false);
  EXPECT_EQ(b.m_nPlacementMode, kMLeaderType);
  EXPECT_EQ(b.m_props.vertexCount, 3);
  EXPECT_EQ(b.m_props.textHeight, 4.0);
  EXPECT_EQ(b.m_props.rowAngle, 0.25);
  EXPECT_EQ(b.m_props.lineSpacing, 2.0);
  {
    // The text is put in within its own block so that the multileader is closed before the second
    // read opens it.
    NcDbObjectPointer<NcDbMLeader> m(bare, NcDb::kForWrite);
    NcDbMText text;
    text.setContents(L"A");
    text.setTextHeight(1.5);
    text.setRotation(0.1);
    m->setMText(&text);
    m->setTextLineSpacingFactor(0.6);
  }
  b.ReadElemData(bare, false);
  EXPECT_EQ(b.m_props.textHeight, 1.5);
  EXPECT_NEAR(b.m_props.rowAngle, 0.1, 1e-12);
  // The multileader's factor times 1.6667 is the dialog's spacing: 0.6 gives 1.00002. Writing goes
  // the other way, so a spacing of 1.6667 becomes a factor of 1.0 in the recapture test.
  EXPECT_NEAR(b.m_props.lineSpacing, 0.6 * 1.6667, 1e-12);
}

// Raising from 2 to 4 fits halving the first segment twice: 4 lands between 0 and 8, then 2
// between 0 and 4, so the old ends stay. Lowering differs by kind: the object loses its tail,
// while the multileader loses the vertices after the first and so keeps its end at (4, 0).
TEST_F(LeaderDialogTest, TheVertexCountIsRaisedAndLoweredOnBothKinds) {
  const std::vector<NcGePoint3d> two = {{0, 0, 0}, {8, 0, 0}};
  const std::vector<NcGePoint3d> five = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  const struct {
    const char* name;
    bool mleader;
    std::vector<NcGePoint3d> from;
    int wanted;
    std::vector<NcGePoint3d> result;
  } cases[] = {
      {"object 2 -> 4", false, two, 4, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {8, 0, 0}}},
      {"object 5 -> 3: the last ones go", false, five, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
      {"multileader 2 -> 4", true, two, 4, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {8, 0, 0}}},
      {"multileader 5 -> 3: the second and third go", true, five, 3, {{0, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
  };
  for (const auto& c : cases) {
    const NcDbObjectId id = c.mleader ? MLeader(c.from) : LeaderObject(c.from);
    CLeaderParamDialog dlg;
    // Only the count is set and the dialog is never run; WriteElemData alone applies it to the
    // leader.
    dlg.m_props.vertexCount = c.wanted;
    dlg.WriteElemData(id, true, true);
    if (c.mleader) {
      EXPECT_EQ(MLeaderVertices(id), c.result) << c.name;
    } else {
      NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
      EXPECT_EQ(l->vertices, c.result) << c.name;
      EXPECT_EQ(l->vertexCount, c.wanted) << c.name;
    }
  }
}

TEST_F(LeaderDialogTest, AMultileaderGetsItsRecapturedTextWithTheWidthCodeAndTheReactor) {
  // Both lines pass 0.5 from the leader's first vertex (0, 0), and both are captured; the text of
  // the lower one comes first.
  Element(new NcDbLine({-5, 0.5, 0}, {5, 0.5, 0}), L"А");
  Element(new NcDbLine({-5, -0.5, 0}, {5, -0.5, 0}), L"Б");
  // The id is taken before the writes so that the check below can ask the multileader for this
  // very reactor.
  const NcDbObjectId reactor = GetReactorsEntryId(
      L"MLeaderReactor", true, []() -> NcDbObject* { return new ZT_MLeaderPersistentReactor(); });
  ASSERT_FALSE(reactor.isNull());
  const NcDbObjectId id = MLeader({{0, 0, 0}, {10, 10, 0}});
  CLeaderParamDialog dlg;
  dlg.m_props.compression = 0.8;
  dlg.m_props.textHeight = 3.0;
  dlg.m_props.rowAngle = 0.5;
  dlg.m_props.lineSpacing = 1.6667;
  dlg.WriteElemData(id, true, true);
  // Written a second time to show that the text is replaced, not added to: the contents still hold
  // each letter once.
  dlg.WriteElemData(id, true, true);
  NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForRead);
  // mtext() gives a copy that the caller has to delete.
  std::unique_ptr<NcDbMText> text(m->mtext());
  ASSERT_TRUE(text);
  // The compression 0.8 goes in front as a width code with two decimals, and each captured text
  // ends its own paragraph.
  EXPECT_EQ(std::wstring(text->contents()), L"\\W0.80;Б\\PА\\P") << "paragraphs stay paragraphs";
  EXPECT_EQ(text->textHeight(), 3.0);
  EXPECT_NEAR(text->rotation(), 0.5, 1e-12);
  EXPECT_NEAR(m->textLineSpacingFactor(), 1.0, 1e-12);
  EXPECT_TRUE(m->hasPersistentReactor(reactor));
  CString kind;
  GetElemString(id, L"KVE_WHAT", 4, kind);
  EXPECT_EQ(kind, L"Выноска");
}

TEST_F(LeaderDialogTest, GroupEditingWithoutFlagsKeepsThePropertiesButRecaptures) {
  Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"ЩР-1");
  const NcDbObjectId id = LeaderObject({{0, 0, 0}, {10, 10, 0}});
  {
    // Stores 3.0 and 60 in both the record and the leader, the values the group write must leave
    // alone.
    CLeaderParamDialog first;
    first.m_props.textHeight = 3.0;
    first.m_props.shelfCharLimit = 60;
    first.WriteElemData(id, true, true);
  }
  {
    NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForWrite);
    // A stale text makes the recapture visible: the line expected at the end can only come from
    // the element under the leader.
    l->SetTextLines({L"устаревший"});
  }
  CLeaderParamDialog group;
  group.m_bEdit = 1;
  group.m_bSingleElem = 0;
  group.m_props.textHeight = 7.0;
  group.m_props.shelfCharLimit = 10;
  group.m_props.vertexCount = 4;
  // With the second argument false, a property is written only if its change flag is set. None is,
  // so 7.0, 10 and 4 vertices have no effect.
  group.WriteElemData(id, false, true);
  EXPECT_EQ(Real(id, 39), 3.0);
  short limit = 0;
  GetElemShort(id, L"KVE_CONDITION", 61, limit);
  EXPECT_EQ(limit, 60);
  NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
  EXPECT_EQ(l->textHeight, 3.0);
  EXPECT_EQ(l->shelfCharLimit, 60);
  EXPECT_EQ(l->vertices.size(), 2u);
  std::vector<std::wstring> lines;
  l->GetTextLines(lines);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"ЩР-1"}) << "recaptured";
}

TEST_F(LeaderDialogTest, TheCaptureSizeMovesATickButNotAFrame) {
  for (int mode : {0, 1}) {
    const NcDbObjectId id = LeaderObject({{10, 10, 0}, {20, 20, 0}});
    {
      NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForWrite);
      l->captureMode = static_cast<std::uint16_t>(mode);
      l->captureSize = 2.5;
    }
    CLeaderParamDialog dlg;
    dlg.m_bEdit = 1;
    dlg.m_bSingleElem = 0;
    dlg.m_props.captureSize = 6.0;
    // The one flag raised, so the capture size alone is written.
    dlg.m_props.change.captureSize = 1;
    dlg.WriteElemData(id, false, true);
    // The record takes the new size in both modes; only the leader object treats them differently.
    EXPECT_EQ(Real(id, 42), 6.0) << mode;
    NcDbObjectPointer<ZT_Leader> l(id, NcDb::kForRead);
    const NcGePoint3d q = l->capturePointValue();
    if (mode == 0) {
      EXPECT_EQ(l->captureSize, 6.0);
      // Half the new size along the diagonal: 10 - 3 / 1.414 = 7.879 on both axes.
      EXPECT_NEAR(q.x, 10 - 3 / std::sqrt(2.0), 1e-9);
      EXPECT_NEAR(q.y, 10 - 3 / std::sqrt(2.0), 1e-9);
    } else {
      EXPECT_EQ(l->captureSize, 2.5) << "a frame keeps its size";
      EXPECT_EQ(q, NcGePoint3d(9, 9, 0)) << "and its corner";
    }
  }
}

TEST_F(LeaderDialogTest, TheScaleListReadFromALeaderIsWrittenBack) {
  const NcDbObjectId id = LeaderObject({{10, 0, 0}, {20, 10, 0}});
  WriteAnnoProps(id, {{L"1:1", 1.0}, {L"1:2", 2.0}});
  CLeaderParamDialog dlg;
  dlg.ReadElemData(id, false);
  ASSERT_EQ(dlg.m_props.scales.size(), 2u);
  // Dropping 1:1 and adding 1:4 leaves one scale that has points on file and one that has none,
  // which the write has to tell apart.
  dlg.m_props.scales.erase(dlg.m_props.scales.begin());
  dlg.m_props.scales.push_back({L"1:4", 4.0});
  dlg.m_props.captureSize = 4.0;
  dlg.WriteElemData(id, true, true);
  std::vector<AnnoScaleStruct> kept;
  ReadAnnoScales(id, kept);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].scale, 2.0);
  EXPECT_EQ(kept[1].scale, 4.0);
  resbuf* chain = GetExtDicRecChain(id, L"KV_ANNOTATION_PROPERTIES");
  std::vector<NcGePoint3d> points;
  // Walks the record's chain for the points under code 10. They are copied out, since the chain is
  // released right after.
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 10) points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
  ncutRelRb(chain);
  // Two scales with three points each. Index 2 is the capture point of 1:2, at 4.0 / 2 / 2.0 = 1
  // from the arrow point.
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0], NcGePoint3d(10, 0, 0)) << "the kept group's arrow point";
  EXPECT_NEAR(points[2].distanceTo(points[0]), 4.0 / 2 / 2.0, 1e-9) << "its capture point at size / 2 / scale";
  EXPECT_EQ(points[3], NcGePoint3d(0, 0, 0)) << "the new group's points at the origin";
  EXPECT_EQ(points[4], NcGePoint3d(0, 0, 0));
  // A leader that never had scales gets no record.
  const NcDbObjectId plain = LeaderObject({{0, 0, 0}, {5, 5, 0}});
  CLeaderParamDialog none;
  none.WriteElemData(plain, true, true);
  EXPECT_FALSE(HasExtDicRec(plain, L"KV_ANNOTATION_PROPERTIES"));
}

}  // namespace
