#include <gtest/gtest.h>

#include <memory>

#include "annotation/LeaderCapture.h"
#include "annotation/LeaderText.h"
#include "annotation/tests/LeaderFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"

namespace {

class MLeaderTextTest : public LeaderFixture {
 protected:
  void SetUp() override {
    LeaderFixture::SetUp();
    saved = g_RecListBuilders;
    g_RecListBuilders.receiver = LeaderNameBuilder;
  }
  void TearDown() override {
    g_RecListBuilders = saved;
    LeaderFixture::TearDown();
  }
  NcDbObjectId Element(NcDbEntity* ent, const wchar_t* name) {
    return MarkLeaderTestElement(AddToModelSpace(ent), name);
  }
  // A multileader with a line from each arrow point to (arrow + (10, 10)), capture size 2, its settings
  // record as a leader has it.
  NcDbObjectId MLeader(const std::vector<NcGePoint3d>& arrows, int captureMode = 0, int ownLine = 1) {
    auto* m = new NcDbMLeader();
    int cluster = 0, line = 0;
    m->addLeader(cluster);
    for (const NcGePoint3d& a : arrows) {
      m->addLeaderLine(cluster, line);
      m->addLastVertex(line, a);
      m->addLastVertex(line, a + NcGeVector3d(10, 10, 0));
    }
    m->setContentType(NcDbMLeaderStyle::kNoneContent);
    NcDbObjectId id = AddToModelSpace(m);
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_CONDITION"));
    SetElemString(id, L"KVE_CONDITION", 1, L"1");
    SetElemReal(id, L"KVE_CONDITION", 40, 0.8);
    SetElemReal(id, L"KVE_CONDITION", 42, 2.0);
    SetElemInt(id, L"KVE_CONDITION", 65, captureMode);
    SetElemInt(id, L"KVE_CONDITION", 67, ownLine);
    return id;
  }
  // The text after a rebuild, and the stored entries.
  std::wstring Rebuild(NcDbObjectId id, bool recapture = true) {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForWrite);
    MakeLeaderText(m.object(), recapture, 1);
    std::unique_ptr<NcDbMText> text(m->mtext());
    return text ? text->contents() : L"(no text)";
  }
  std::vector<NcDbObjectId> StoredIds(NcDbObjectId id) {
    std::vector<NcDbObjectId> ids;
    resbuf* chain = GetExtDicRecChain(id, L"KV_ELEM_LIST");
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
      NcDbObjectId e;
      ncdbGetObjectId(e, rb->resval.rlname);
      ids.push_back(e);
    }
    ncutRelRb(chain);
    return ids;
  }
  std::vector<NcGePoint3d> StoredPoints(NcDbObjectId id) {
    std::vector<NcGePoint3d> points;
    resbuf* chain = GetExtDicRecChain(id, L"KV_INTERSECT_POINT_LIST");
    for (resbuf* rb = chain; rb; rb = rb->rbnext)
      points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    ncutRelRb(chain);
    return points;
  }

  RecListBuilders saved;
};

TEST_F(MLeaderTextTest, AnElementMetByTwoLinesIsKeptOnceWithThePointOfTheFirst) {
  const NcDbObjectId across = Element(new NcDbLine({-5, 0, 0}, {25, 0, 0}), L"ЩР-1");
  const NcDbObjectId id = MLeader({{0, 0, 0}, {20, 0, 0}});
  EXPECT_EQ(Rebuild(id), L"\\W0.80;ЩР-1\\P");
  EXPECT_EQ(StoredIds(id), std::vector<NcDbObjectId>{across});
  ASSERT_EQ(StoredPoints(id).size(), 1u);
  EXPECT_LT(StoredPoints(id)[0].x, 10) << "where the first line's circle met it";
}

// A connection's builder is handed the point where the capture met it, so that a laying text shown at the
// point has a point to be shown at.
RecTextNode* PointBuilder(NcDbObjectId, NcDbObjectId, const std::vector<NcGePoint3d>& points) {
  CString text;
  for (const NcGePoint3d& p : points) text.AppendFormat(L"(%.1f %.1f)", p.x, p.y);
  return NewRecTextNode(text, 0, 0);
}

TEST_F(MLeaderTextTest, AConnectionIsHandedThePointTheCaptureMetItAt) {
  g_RecListBuilders.connection = LeaderNameBuilder;
  g_RecListBuilders.connectionAt = PointBuilder;
  const NcDbObjectId cable = Element(new NcDbLine({-5, 0.5, 0}, {5, 0.5, 0}), L"W1");
  SetElemString(cable, L"KVE_WHAT", 2, L"Соединение");
  const NcDbObjectId id = MLeader({{0, 0, 0}});
  const std::wstring text = Rebuild(id);
  ASSERT_EQ(StoredPoints(id).size(), 1u);
  const NcGePoint3d at = StoredPoints(id)[0];
  CString expected;
  expected.Format(L"\\W0.80;(%.1f %.1f)\\P", at.x, at.y);
  EXPECT_EQ(text, std::wstring(expected.GetString()));
}

TEST_F(MLeaderTextTest, AnElementAndItsLabelAreKeptOnce) {
  const NcDbObjectId elem = Element(new NcDbLine({-5, 0.5, 0}, {5, 0.5, 0}), L"ЩР-1");
  const NcDbObjectId label = Element(new NcDbLine({-5, -0.5, 0}, {5, -0.5, 0}), L"ярлык");
  LinkLabel(elem, label);
  const NcDbObjectId id = MLeader({{0, 0, 0}});
  EXPECT_EQ(Rebuild(id), L"\\W0.80;ЩР-1\\P") << "the label speaks for its element";
  EXPECT_EQ(StoredIds(id).size(), 1u);
}

TEST_F(MLeaderTextTest, WindowModeTakesWhatLiesInsideWithTheArrowPoint) {
  Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"поперёк");
  const NcDbObjectId inside = Element(new NcDbLine({0.2, 0.5, 0}, {0.6, 0.5, 0}), L"внутри");
  const NcDbObjectId id = MLeader({{0, 0, 0}}, 1);
  EXPECT_EQ(Rebuild(id), L"\\W0.80;внутри\\P");
  EXPECT_EQ(StoredIds(id), std::vector<NcDbObjectId>{inside});
  EXPECT_EQ(StoredPoints(id), std::vector<NcGePoint3d>{NcGePoint3d(0, 0, 0)});
}

TEST_F(MLeaderTextTest, TextsOfTheStoredEntries) {
  Element(new NcDbLine({-5, 0.5, 0}, {5, 0.5, 0}), L"А");
  Element(new NcDbLine({-5, -0.5, 0}, {5, -0.5, 0}), L"Б");
  Element(new NcDbLine({-5, 0, 0}, {5, 0, 0}), L"Б");
  const NcDbObjectId own = MLeader({{0, 0, 0}}), joined = MLeader({{0, 0, 0}}, 0, 0);
  EXPECT_EQ(Rebuild(own), L"\\W0.80;Б 2шт\\PА\\P") << "counted, descending";
  EXPECT_EQ(Rebuild(joined), L"\\W0.80;А; Б; Б\\P") << "one line, joined by a semicolon";
  SetElemReal(own, L"KVE_CONDITION", 40, 1.256);
  EXPECT_EQ(Rebuild(own, false), L"\\W1.26;Б 2шт\\PА\\P") << "two decimals";
  // Without the point list the stored elements say nothing.
  RemoveExtDicRec(own, L"KV_INTERSECT_POINT_LIST");
  EXPECT_EQ(Rebuild(own, false), L"\\W1.26;");
}

TEST_F(MLeaderTextTest, AnEntryOnALayerTurnedOffStaysUntilTheRecapture) {
  auto* layer = new NcDbLayerTableRecord();
  layer->setName(L"Скрытый");
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForWrite);
    ASSERT_EQ(table->add(layer), Nc::eOk);
    layer->close();
  }
  auto* hidden = new NcDbLine({-5, 0, 0}, {5, 0, 0});
  hidden->setLayer(L"Скрытый");
  Element(hidden, L"скрытый");
  const NcDbObjectId id = MLeader({{0, 0, 0}});
  EXPECT_EQ(Rebuild(id), L"\\W0.80;скрытый\\P");
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
    NcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"Скрытый", rec, NcDb::kForWrite), Nc::eOk);
    rec->setIsOff(true);
    rec->close();
  }
  EXPECT_EQ(Rebuild(id, false), L"\\W0.80;скрытый\\P");
  EXPECT_EQ(Rebuild(id, true), L"\\W0.80;") << "nothing captured: the element list goes";
  EXPECT_FALSE(HasExtDicRec(id, L"KV_ELEM_LIST"));
  EXPECT_TRUE(HasExtDicRec(id, L"KV_INTERSECT_POINT_LIST"));
}

}  // namespace
