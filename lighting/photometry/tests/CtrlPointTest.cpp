// The control point: its label, which follows the lighting settings' height, its stay under a stretch, its
// filing as a point under its own name, and the command that places it.
#include <filesystem>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "lighting/photometry/nlight/CtrlPoint.h"
#include "lighting/photometry/tests/NLightFixture.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

class CtrlPointTest : public NLightTest {
 protected:
  void SetUp() override {
    NLightTest::SetUp();
    static const bool registered = [] {
      CtrlPoint::rxInit();
      ncrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
  }
  std::vector<NcDbObjectId> ControlPoints(NcDbDatabase& db) {
    std::vector<NcDbObjectId> out;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<CtrlPoint>(id, NcDb::kForRead).openStatus() == Nc::eOk) out.push_back(id);
    return out;
  }
  static const NcGiPrimitive* Label(const std::vector<NcGiPrimitive>& all) {
    for (const NcGiPrimitive& p : all)
      if (p.kind == NcGiPrimitive::kText) return &p;
    return nullptr;
  }
};

// InsertCtrlPoint places one point where the user says; a cancel places none. Its label reads E=222.0 at the
// point in the settings' height, and follows a new height at the next regeneration.
TEST_F(CtrlPointTest, PlacedWithItsLabel) {
  m_user.Expect(L":esc\n");
  InsertCtrlPoint();
  EXPECT_TRUE(ControlPoints(m_db).empty());
  m_user.Expect(L"100,200\n");
  InsertCtrlPoint();
  ASSERT_TRUE(m_user.Verify());
  const std::vector<NcDbObjectId> points = ControlPoints(m_db);
  ASSERT_EQ(points.size(), 1u);

  resbuf* prefs = ncutBuildList(41, 250.0, 0);
  ASSERT_TRUE(AddDicRec(m_db.namedObjectsDictionaryId(), L"KV_LIGHT_PREF", prefs));
  ncutRelRb(prefs);
  for (double height : {250.0, 80.0}) {
    if (height != 250.0) ModRealInRootDic(L"KV_LIGHT_PREF", 41, height);
    NcGiWorldDraw wd;
    NcDbObjectPointer<CtrlPoint> point(points[0], NcDb::kForRead);
    ASSERT_TRUE(point->worldDraw(&wd));
    const NcGiPrimitive* label = Label(wd.primitives());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, L"E=222.0");
    EXPECT_TRUE(label->points[0].isEqualTo({100, 200, 0}));
    EXPECT_DOUBLE_EQ(label->textSize, height);
    EXPECT_DOUBLE_EQ(label->widthFactor, 0.8);
    EXPECT_EQ(wd.primitives().size(), 2u);  // the point and its label
  }
}

// A stretch leaves the point in place; a move takes it along.
TEST_F(CtrlPointTest, AStretchLeavesItInPlace) {
  CtrlPoint point({10, 20, 0});
  std::vector<NcGePoint3d> stretch;
  point.getStretchPoints(stretch);
  EXPECT_EQ(point.moveStretchPointsAt({0}, {500, 0, 0}), Nc::eOk);
  EXPECT_TRUE(point.position().isEqualTo({10, 20, 0}));
  point.transformBy(NcGeMatrix3d::translation({5, 5, 0}));
  EXPECT_TRUE(point.position().isEqualTo({15, 25, 0}));
}

// Saved as CTRLPOINT with the point's fields and read back as a control point; the file passes ezdxf's audit.
TEST_F(CtrlPointTest, FiledAsAPointUnderItsOwnName) {
  auto* point = new CtrlPoint({300, 400, 5});
  ASSERT_TRUE(AppendToModelSpace(point));
  point->close();
  nrxtest::TempDir dir;
  const std::wstring file = dir.file("ctrl.dxf");
  ASSERT_EQ(m_db.saveAs(file.c_str()), Nc::eOk);
  const std::string text = nrxtest::readText(dir.path() / "ctrl.dxf");
  EXPECT_NE(text.find("\nCTRLPOINT\n"), std::string::npos);
  EXPECT_NE(text.find("\nAcDbPoint\n"), std::string::npos);
  NcDbDatabase read(false, true);
  ASSERT_EQ(read.readDxfFile(file.c_str()), Nc::eOk);
  const std::vector<NcDbObjectId> points = ControlPoints(read);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(NcDbObjectPointer<CtrlPoint>(points[0], NcDb::kForRead)->position().isEqualTo({300, 400, 5}));
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::runCommand("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                  "print('ok' if not d.audit().has_errors else 'bad')\" " +
                                  (dir.path() / "ctrl.dxf").string())
                  .find("ok"),
              std::string::npos);
  }
}

}  // namespace
