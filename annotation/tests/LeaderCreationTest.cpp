/*
 * Tests how leaders are created in the drawing and how their per-scale records are kept. The
 * creation tests pass points to the create calls, turn the returned entity name into an object id
 * with IdOf and open the entity for reading to compare its fields. The record test writes scale
 * lists to one leader and flattens the stored chain into strings with Record, so that order and
 * content are compared together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "annotation/LeaderCreation.h"
#include "annotation/LeaderProperties.h"
#include "annotation/tests/LeaderFixture.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbMLeader.h"

namespace {

class LeaderCreationTest : public LeaderFixture {
 protected:
  NcDbObjectId IdOf(const ads_name e) {
    NcDbObjectId id;
    EXPECT_EQ(ncdbGetObjectId(id, e), Nc::eOk);
    return id;
  }
  // The values of the per-scale record in order, as text.
  std::vector<std::string> Record(NcDbObjectId id) {
    // Codes 40, 300 and 10 are read as real, string and point and the rest as integers. The member
    // read must match restype, because resval is a union. A point loses its Z here, and an object
    // without the record gives an empty list.
    std::vector<std::string> out;
    resbuf* chain = GetExtDicRecChain(id, L"KV_ANNOTATION_PROPERTIES");
    for (resbuf* rb = chain; rb; rb = rb->rbnext) {
      char buf[128];
      if (rb->restype == 40) std::snprintf(buf, sizeof buf, "%g", rb->resval.rreal);
      else if (rb->restype == 300) std::snprintf(buf, sizeof buf, "%ls", rb->resval.rstring);
      else if (rb->restype == 10) std::snprintf(buf, sizeof buf, "%g,%g", rb->resval.rpoint[0], rb->resval.rpoint[1]);
      else std::snprintf(buf, sizeof buf, "%d", rb->resval.rint);
      out.push_back(buf);
    }
    ncutRelRb(chain);
    return out;
  }
};

TEST_F(LeaderCreationTest, TheShelfRunsTheWayTheLastSegmentPoints) {
  const struct {
    const char* name;
    std::vector<NcGePoint3d> points;
    int dialogLimit, limit;
  } cases[] = {
      {"to the right", {{0, 0, 0}, {10, 10, 0}, {20, 10, 0}}, 100, 100},
      {"vertical: to the left", {{0, 0, 0}, {0, 10, 0}}, 100, -100},
      {"up and left", {{0, 0, 0}, {-5, 10, 0}}, -40, -40},
      {"a negative dialog value to the right", {{0, 0, 0}, {5, 1, 0}}, -40, 40},
  };
  // The size of the limit comes from the dialog, its sign from the X step of the last segment: 10
  // to 20 keeps 100, a step of 0 counts as left and gives -100, and a step of +5 turns -40 into
  // 40.
  for (const auto& c : cases) {
    LeaderProperties props;
    props.shelfCharLimit = c.dialogLimit;
    props.compression = 0.7;
    props.textBlockNumbers = L"2,1";
    ads_name e{};
    EXPECT_EQ(CreateLeaderObject(c.points, props, e), 1);
    EXPECT_EQ(props.shelfCharLimit, c.limit) << c.name << ": the dialog takes the sign";
    NcDbObjectPointer<ZT_Leader> l(IdOf(e), NcDb::kForRead);
    ASSERT_EQ(l.openStatus(), Nc::eOk) << c.name;
    EXPECT_EQ(l->shelfCharLimit, c.limit) << c.name;
    EXPECT_EQ(l->vertices, c.points) << c.name;
    EXPECT_EQ(l->vertexCount, static_cast<std::int16_t>(c.points.size()));
    EXPECT_EQ(l->shelfEndPointValue(), c.points.back());
    EXPECT_DOUBLE_EQ(l->widthFactor, 0.7);
    EXPECT_EQ(l->textBlockNumbers, L"2,1");
  }
}

TEST_F(LeaderCreationTest, AMultileaderHasOneLineThroughThePointsAndNoContent) {
  ads_name e{};
  EXPECT_EQ(CreateMLeader({{0, 0, 0}, {5, 5, 0}, {9, 5, 0}}, e), 1);
  NcDbObjectPointer<NcDbMLeader> m(IdOf(e), NcDb::kForRead);
  ASSERT_EQ(m.openStatus(), Nc::eOk);
  EXPECT_EQ(m->ownerId(), db.modelSpaceId());
  EXPECT_EQ(m->numLeaderLines(), 1);
  int n = 0;
  m->numVertices(0, n);
  EXPECT_EQ(n, 3);
  NcGePoint3d last;
  m->getLastVertex(0, last);
  EXPECT_EQ(last, NcGePoint3d(9, 5, 0));
  EXPECT_EQ(m->contentType(), NcDbMLeaderStyle::kNoneContent);
}

TEST_F(LeaderCreationTest, ThePerScaleRecordFollowsTheList) {
  ZT_Leader* l = MakeLeader({{1, 2, 0}, {10, 10, 0}});
  // Set before AddToModelSpace, which closes the entity; from then on it is reached by its id.
  l->shelfCharLimit = -30;
  const NcDbObjectId id = AddToModelSpace(l);
  WriteAnnoProps(id, {{L"1:100", 100}, {L"1:50", 50}});
  // Six values make one group: scale, name, first vertex, the end at 10,10, the capture point 0,1
  // (the vertex 1,2 less 1 each way) and the limit.
  EXPECT_EQ(Record(id), (std::vector<std::string>{"100", "1:100", "1,2", "10,10", "0,1", "-30", "50", "1:50", "1,2",
                                                  "10,10", "0,1", "-30"}));
  // A new scale's group holds the origin and 0; a scale left out loses its group.
  WriteAnnoProps(id, {{L"1:50", 50}, {L"1:200", 200}});
  EXPECT_EQ(Record(id), (std::vector<std::string>{"50", "1:50", "1,2", "10,10", "0,1", "-30", "200", "1:200", "0,0",
                                                  "0,0", "0,0", "0"}));
  // The entry put in beforehand must be gone afterwards: the list is replaced, not extended.
  std::vector<AnnoScaleStruct> scales = {{L"stale", 1}};
  ReadAnnoScales(id, scales);
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[1].name, L"1:200");
  EXPECT_EQ(scales[1].scale, 200);
  // Not a leader object: nothing happens.
  const NcDbObjectId line = AddToModelSpace(new NcDbLine({0, 0, 0}, {1, 0, 0}));
  WriteAnnoProps(line, {{L"1:1", 1}});
  EXPECT_TRUE(Record(line).empty());
}

}  // namespace
