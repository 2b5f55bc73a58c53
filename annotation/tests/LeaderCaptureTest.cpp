/*
 * Checks which elements a leader captures around its first point. Each test puts elements into the
 * model space and then calls Capture, which adds a leader of fixed shape, runs the capture on it
 * and returns the ids found. The elements have to be there before that call, and the expected
 * arrays also fix the order of the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "annotation/LeaderCapture.h"
#include "annotation/tests/LeaderFixture.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"

namespace {

using Owned = std::unique_ptr<ZT_Leader>;

// A leader from (0,0) to (10,10) whose capture tick runs from (-1,-1) to (1,1).
class LeaderCaptureTest : public LeaderFixture {
 protected:
  // Hides the base class's function of the same name, so it has to call that itself. The
  // connection class is registered once and before the hierarchy is built, since a class has to be
  // known by then for its objects to be opened by type.
  static void SetUpTestSuite() {
    LeaderFixture::SetUpTestSuite();
    if (!ZT_Connect::desc()) ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  // Only entities with this record count as elements; its first two values are the group and the
  // kind, by which the capture tells scheme elements from auxiliary ones.
  NcDbObjectId Element(NcDbEntity* ent, const wchar_t* group = L"Схемный элемент", const wchar_t* kind = L"Электроприемник") {
    NcDbObjectId id = AddToModelSpace(ent);
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_WHAT"));
    SetElemString(id, L"KVE_WHAT", 1, group);
    SetElemString(id, L"KVE_WHAT", 2, kind);
    return id;
  }
  // A label of the element, listed back by it.
  NcDbObjectId Label(NcDbObjectId elem, NcDbEntity* ent) {
    NcDbObjectId id = Element(ent);
    LinkLabel(elem, id);
    return id;
  }
  NcDbObjectIdArray Capture(int mode = 0) {
    Owned leader(MakeLeader({{0, 0, 0}, {10, 10, 0}}));
    leader->captureMode = static_cast<std::uint16_t>(mode);
    // A size of 2 reaches 1 to either side of the first point in x and y, which gives the tick and
    // window from (-1,-1) to (1,1).
    leader->captureSize = 2;
    // The drawing takes over the leader, so the pointer gives it up and the leader is opened again
    // through its id.
    NcDbObjectId id = AddToModelSpace(leader.release());
    NcDbObjectPointer<ZT_Leader> open(id, NcDb::kForRead);
    NcDbObjectIdArray ids;
    EXPECT_EQ(CaptureLeaderObjectElems(open.object(), 1, ids), 0);
    return ids;
  }
};

// The first line and its label both cross the tick at (0,0), yet the result holds the element once
// and no label. The auxiliary element crosses it as well and is left out because of its group.
TEST_F(LeaderCaptureTest, TheTickTakesWhatItMeetsAndAnElementWithItsLabelOnce) {
  const NcDbObjectId across = Element(new NcDbLine({-2, 1, 0}, {2, -1, 0}));
  // At y = -0.8 the tick is at x = -0.8, while this line runs from 0.5 to 0.9, so being inside the
  // window is not enough in this mode.
  Element(new NcDbLine({0.5, -0.8, 0}, {0.9, -0.8, 0}));  // inside the window, off the tick
  Label(across, new NcDbLine({-1, 0.5, 0}, {1, -0.5, 0}));
  Element(new NcDbLine({-2, 0, 0}, {2, 0, 0}), L"Вспомогательный элемент");
  EXPECT_EQ(Capture(0), NcDbObjectIdArray{across});
}

// The reverse of the tick mode with the same two lines: the one that reaches past the window is
// dropped, and the one inside counts although it does not touch the tick.
TEST_F(LeaderCaptureTest, WindowModeTakesWhatLiesInsideWithoutATest) {
  Element(new NcDbLine({-2, 1, 0}, {2, -1, 0}));  // across the border
  const NcDbObjectId inside = Element(new NcDbLine({0.5, -0.8, 0}, {0.9, -0.8, 0}));
  EXPECT_EQ(Capture(1), NcDbObjectIdArray{inside});
}

// The polyline starts at the tick and runs up to y = 50, so the line at y = 40 is captured through
// it and the one at y = 80 is out of reach. The polyline itself is not reported.
TEST_F(LeaderCaptureTest, AnAdditionalCapturePolylineWidensTheSearch) {
  auto* pline = new NcDbPolyline();
  pline->addVertexAt(0, {0, 0});
  pline->addVertexAt(1, {0, 50});
  Element(pline, L"Вспомогательный элемент", L"Элемент захвата");
  const NcDbObjectId far = Element(new NcDbLine({-5, 40, 0}, {5, 40, 0}));
  Element(new NcDbLine({-5, 80, 0}, {5, 80, 0}));
  EXPECT_EQ(Capture(0), NcDbObjectIdArray{far});
}

TEST_F(LeaderCaptureTest, ConnectionsAndBlocksAreHit) {
  auto* conn = new ZT_Connect();
  conn->SetVertexCount(3);
  // The second segment runs along y = 0.5 and meets the tick at (0.5, 0.5); the first ends at x =
  // -3, well away from it.
  conn->SetVertices({{-5, 0.5, 0}, {-3, 0.5, 0}, {3, 0.5, 0}});
  conn->SetSegmentKinds({1, 1, 1});
  conn->SetStartFeelerPoints({});
  conn->SetEndFeelerPoints({});
  const NcDbObjectId connection = Element(conn, L"Схемный элемент", L"Соединение");

  // A block whose definition is a short line: placed across the leader's first segment, and beside it.
  auto* def = new NcDbBlockTableRecord();
  def->setName(L"ЭП");
  NcDbObjectId block;
  // The definition has to be in the block table before entities are added to it; the call also
  // fills in the id that the references below use.
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
  auto* line = new NcDbLine({-0.3, 0.3, 0}, {0.3, -0.3, 0});
  def->appendNcDbEntity(line);
  line->close();
  def->close();
  // Placed here, the line runs from (0.2, 0.8) to (0.8, 0.2) and crosses the tick at (0.5, 0.5).
  const NcDbObjectId across = Element(new NcDbBlockReference({0.5, 0.5, 0}, block));
  // Here it runs from (0.2, -0.2) to (0.8, -0.8): inside the window, but clear of the tick. It
  // shows that the block's contents are tested and not just its position.
  Element(new NcDbBlockReference({0.5, -0.5, 0}, block));
  EXPECT_EQ(Capture(0), (NcDbObjectIdArray{connection, across}));
}

}  // namespace
