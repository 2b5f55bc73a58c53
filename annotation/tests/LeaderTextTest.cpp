/*
 * Checks how captured elements become the text lines of a leader. Element writes the records that
 * describe an element, TextOf captures a set of ids in a leader and returns what
 * MakeLeaderObjectText produced, and stub builders stand in for the real marking. The stubs echo
 * record strings or a fixed text, so an expected line shows both which builder ran and which
 * element it read. The builder table and g_seenOption are globals, so the table is saved and
 * restored around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "annotation/LeaderText.h"
#include "annotation/tests/LeaderFixture.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

using Owned = std::unique_ptr<ZT_Leader>;

// The option a builder saw on the shown entity during its last run.
short g_seenOption = -1;

// Block 0 is KVE_WHAT 3 of the element, block 1 its KVE_WHAT 5 (when not empty).
RecTextNode* TestBuilder(NcDbObjectId data, NcDbObjectId shown) {
  // The option is read from the shown entity while the strings come from the data entity; the two
  // ids can differ.
  short option = -1;
  GetElemShort(shown, L"KVE_DRAW1", 289, option);
  g_seenOption = option;
  CString a, b;
  GetElemString(data, L"KVE_WHAT", 3, a);
  GetElemString(data, L"KVE_WHAT", 7, b);
  RecTextNode* head = NewRecTextNode(a, 0, 0);
  if (!b.IsEmpty()) head->next = NewRecTextNode(b, 1, 0);
  return head;
}
RecTextNode* MeasuringBuilder(NcDbObjectId, NcDbObjectId) { return NewRecTextNode(L"ТТ", 0, 0); }

class LeaderTextTest : public LeaderFixture {
 protected:
  void SetUp() override {
    LeaderFixture::SetUp();
    // Copied before the slots change. The measuring slot gets a different stub, so its fixed text
    // tells it apart from the other three.
    saved = g_RecListBuilders;
    g_RecListBuilders.receiver = TestBuilder;
    g_RecListBuilders.commut = TestBuilder;
    g_RecListBuilders.varSchemeElem = TestBuilder;
    g_RecListBuilders.measureTransf = MeasuringBuilder;
  }
  void TearDown() override {
    g_RecListBuilders = saved;
    LeaderFixture::TearDown();
  }

  NcDbObjectId Element(const wchar_t* kind, const wchar_t* block1, const wchar_t* block2 = L"",
                       const wchar_t* layer = nullptr) {
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    if (layer) line->setLayer(layer);
    NcDbObjectId id = AddToModelSpace(line);
    // Both records must exist before their fields are set: the kind and block texts go to
    // KVE_WHAT, the marking option to KVE_DRAW1.
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_WHAT"));
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_DRAW1"));
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, kind);
    SetElemString(id, L"KVE_WHAT", 3, block1);
    SetElemString(id, L"KVE_WHAT", 7, block2);
    return id;
  }
  std::vector<std::wstring> TextOf(const NcDbObjectIdArray& ids, int ownLine = 1, const wchar_t* blocks = L"1") {
    // This leader never joins a database, so the unique_ptr frees it.
    Owned l(MakeLeader({{0, 0, 0}, {5, 5, 0}}));
    l->SetCapturedIds(ids);
    l->eachElementOnOwnLine = static_cast<std::uint16_t>(ownLine);
    l->textBlockNumbers = blocks;
    // Seeded so that a call which fails to clear the output shows up, as in the case that expects
    // no lines.
    std::vector<std::wstring> lines = {L"stale"};
    EXPECT_EQ(MakeLeaderObjectText(l.get(), lines), 0);
    return lines;
  }

  RecListBuilders saved;
};

TEST_F(LeaderTextTest, LinesOfTheTable) {
  const NcDbObjectId a1 = Element(L"Электроприемник", L"ЩР-1", L"5 кВт"), a2 = Element(L"Электроприемник", L"ЩР-1", L"5 кВт"),
                     a3 = Element(L"Электроприемник", L"ЩР-1"), b = Element(L"Аппарат защиты и управления", L"Б-авт", L"16А"),
                     none = Element(L"Неизвестный вид", L"ничего");
  // Block numbers count from 1 while builder nodes count from 0: "2,1" puts node 1, "5 кВт",
  // before node 0, "ЩР-1". Three elements with the same line merge into "ЩР-1 3шт", and a line
  // that occurs once gets no count.
  const struct {
    const char* name;
    NcDbObjectIdArray ids;
    int ownLine;
    const wchar_t* blocks;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"equal lines counted", {a1, a2, a3}, 1, L"1", {L"ЩР-1 3шт"}},
      {"descending order", {b, a1}, 1, L"1", {L"ЩР-1", L"Б-авт"}},
      {"blocks in the listed order", {a1}, 1, L"2,1", {L"5 кВт ЩР-1"}},
      {"a block with no text adds nothing", {a3}, 1, L"1,2", {L"ЩР-1"}},
      {"non-number blocks: an empty line", {a1, b}, 1, L"x,y", {L" 2шт"}},
      {"one line joined by spaces", {a1, b}, 0, L"1", {L"ЩР-1 Б-авт"}},
      {"an unknown kind says nothing", {none}, 1, L"1", {L""}},
      {"no entries, one shared line: empty", {}, 0, L"1", {L""}},
      {"no entries, own lines: none", {}, 1, L"1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.ids, c.ownLine, c.blocks), c.lines) << c.name;
}

TEST_F(LeaderTextTest, CountingAndOrderOfComposedLines) {
  // Five inputs give three distinct lines in descending order, В, Б, А; only А, found three times,
  // carries a count.
  EXPECT_EQ(ComposeLeaderLines({L"А", L"Б", L"А", L"В", L"А"}), (std::vector<std::wstring>{L"В", L"Б", L"А 3шт"}));
}

TEST_F(LeaderTextTest, TheMarkingOptionIsOffForTheBuilderAndRestoredAsAFlag) {
  const NcDbObjectId e = Element(L"Электроприемник", L"Щ");
  // Any non-zero option comes back as 1: the 3 stored here is 0 while the builder runs and 1
  // afterwards.
  SetElemInt(e, L"KVE_DRAW1", 289, 3);
  TextOf({e});
  EXPECT_EQ(g_seenOption, 0);
  short after = -1;
  GetElemShort(e, L"KVE_DRAW1", 289, after);
  EXPECT_EQ(after, 1);
}

TEST_F(LeaderTextTest, AMeasuringTransformerUsesItsOwnBuilder) {
  const NcDbObjectId e = Element(L"Схемный элемент", L"общий");
  // The kind in code 2 stays the same throughout, so code 6 alone moves the element to the
  // measuring builder and back to one that echoes code 3.
  SetElemString(e, L"KVE_WHAT", 6, L"Измерительный трансформатор тока");
  EXPECT_EQ(TextOf({e}), std::vector<std::wstring>{L"ТТ"});
  SetElemString(e, L"KVE_WHAT", 6, L"");
  EXPECT_EQ(TextOf({e}), std::vector<std::wstring>{L"общий"});
}

TEST_F(LeaderTextTest, AnEntryOnALayerTurnedOffLeavesTheText) {
  auto* layer = new NcDbLayerTableRecord();
  layer->setName(L"Скрытый");
  {
    // The layer must be in the table before Element assigns it by name, and the braces close the
    // table before that.
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForWrite);
    ASSERT_EQ(table->add(layer), Nc::eOk);
    layer->close();
  }
  const NcDbObjectId shown = Element(L"Электроприемник", L"видимый"),
                     hidden = Element(L"Электроприемник", L"скрытый", L"", L"Скрытый");
  // With the layer still on both entries appear, so the later loss of one is due to the layer
  // alone.
  EXPECT_EQ(TextOf({shown, hidden}), (std::vector<std::wstring>{L"скрытый", L"видимый"}));
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
    NcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"Скрытый", rec, NcDb::kForWrite), Nc::eOk);
    rec->setIsOff(true);
    rec->close();
  }
  EXPECT_EQ(TextOf({shown, hidden}), std::vector<std::wstring>{L"видимый"});
}

TEST_F(LeaderTextTest, ALabelSpeaksForItsElement) {
  const NcDbObjectId elem = Element(L"Электроприемник", L"элемент");
  const NcDbObjectId label = Element(L"Электроприемник", L"ярлык");
  // The flag in code 60 together with the link in code 330 makes the label yield the text of its
  // target, "элемент", instead of its own "ярлык".
  SetElemInt(label, L"KVE_WHAT", 60, 1);
  ads_name target{};
  ncdbGetAdsName(target, elem);
  ModENameInExtDic(label, L"KVE_WHAT", 330, target);
  EXPECT_EQ(TextOf({label}), std::vector<std::wstring>{L"элемент"});
}

}  // namespace
