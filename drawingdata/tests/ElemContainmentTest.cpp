#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/ElemContainment.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A board drawn over (0, 0)-(100, 50) with its label over (200, 0)-(220, 10) and one embedded element; a
// frame over (0, 0)-(300, 100) with an embedded element of its own.
class ElemContainment : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    board = line(0, 0, 100, 50);
    label = line(200, 0, 220, 10);
    frame = line(0, 0, 300, 100);
    AddExtDicRec(board.id, L"KVE_LABEL1", Chain{ncutBuildList(330, label.name, 0)});
    boardPart = embed(board);
    framePart = embed(frame);
  }
  struct Ent {
    NcDbObjectId id;
    ads_name name = {0, 0};
  };
  Ent line(double x1, double y1, double x2, double y2) {
    Ent e;
    e.id = addEntity(new NcDbLine({x1, y1, 0}, {x2, y2, 0}));
    nameOf(e.id, e.name);
    return e;
  }
  Ent embed(const Ent& host) {
    Ent e;
    EXPECT_TRUE(AddExtDicRec(host.id, L"KVE_ELEMENT1", Chain{ncutBuildList(1, L"", 0)}, &e.id));
    nameOf(e.id, e.name);
    return e;
  }
  Ent board, label, frame, boardPart, framePart;
};

TEST_F(ElemContainment, ByExtentsByLabelsAndByEmbedding) {
  const Ent inside = line(10, 10, 20, 20), overlap = line(90, 10, 104, 20), edge = line(0, 0, 100, 0),
            overLabel = line(205, 2, 210, 5);
  const Ent none;  // no extents: the point (0, 0)
  const struct {
    const Ent& elem;
    const Ent& container;
    int mode;
    bool labels, inside;
    const Ent* found;
    const char* what;
  } cases[] = {
      {inside, board, 1, true, true, &board, "inside"},
      {inside, board, 0, false, true, &board, "inside, centre"},
      {overlap, board, 1, true, false, nullptr, "over the edge"},
      {overlap, board, 0, true, true, &board, "over the edge, centre inside"},
      {edge, board, 1, false, true, &board, "on the boundary"},
      {overLabel, board, 1, true, true, &label, "over the label"},
      {overLabel, board, 1, false, false, nullptr, "over the label, board alone"},
      {inside, board, 2, true, false, nullptr, "mode 2"},
      {none, board, 0, false, true, &board, "no extents, centre at the origin"},
      {none, label, 0, false, false, nullptr, "no extents, a container away from the origin"},
      {boardPart, board, 1, true, true, nullptr, "embedded in it"},
      {boardPart, board, 2, false, true, nullptr, "embedded, mode 2"},
      {boardPart, frame, 1, true, false, nullptr, "embedded in another"},
      {framePart, board, 0, true, false, nullptr, "another's embedded element"},
  };
  for (const auto& c : cases) {
    ads_name found = {7, 7};
    EXPECT_EQ(FindElemContainer(c.elem.name, c.container.name, c.mode, c.labels, found), c.inside) << c.what;
    EXPECT_EQ(IsElemInsideEnt(c.elem.name, c.container.name, c.mode, c.labels), c.inside) << c.what;
    if (c.found) {
      EXPECT_TRUE(ads_name_equal(found, c.found->name)) << c.what;
    } else {
      EXPECT_EQ(found[0], 7) << c.what;
    }
  }
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("containment.dxf").c_str()), Nc::eOk);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "containment.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
}

TEST_F(ElemContainment, ContainersAmongTheCandidates) {
  const Ent inside = line(10, 10, 20, 20), outside = line(500, 500, 510, 510);
  resbuf* candidates = ncutBuildList(RTENAME, frame.name, RTENAME, label.name, RTENAME, board.name, 0);
  resbuf* found = GetElemContainerList(inside.name, candidates);
  std::vector<NcDbObjectId> ids;
  for (const resbuf* rb = found; rb; rb = rb->rbnext) ids.push_back(IdFromEName(rb->resval.rlname));
  EXPECT_EQ(ids, (std::vector<NcDbObjectId>{frame.id, board.id}));
  FreeRb(found);
  EXPECT_EQ(GetElemContainerList(outside.name, candidates), nullptr);
  EXPECT_EQ(GetElemContainerList(inside.name, nullptr), nullptr);
  ncutRelRb(candidates);
}

}  // namespace
