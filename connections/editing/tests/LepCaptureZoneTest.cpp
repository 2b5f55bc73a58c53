// The contact zone of an element by its mode and radius, on lines of a small drawing.
#include "connections/editing/LepCaptureZone.h"

#include <gtest/gtest.h>

#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

#include <cmath>

namespace {

class CaptureZone : public RecordFixture {
 protected:
  // A line from (0,0) to (10,0), middle (5,0), with the contact conditions given (none when mode < 0).
  void elem(int mode, double radius, const wchar_t* group = L"Электроприемник") {
    NcDbObjectId id = addEntity(new NcDbLine({0, 0, 0}, {10, 0, 0}));
    nameOf(id, m_elem);
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, group, 0)}));
    if (mode >= 0) {
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_CONDITION", Chain{ncutBuildList(74, mode, 40, radius, 0)}));
    }
  }
  bool in(NcGePoint3d p) const { return IsElemInLepCaptureZone({NcGePoint3d(100, 100, 0), p}, m_elem); }
  ads_name m_elem = {0, 0};
};

TEST_F(CaptureZone, EachModeHasItsZone) {
  struct Case {
    int mode;
    double radius;
    NcGePoint3d point;
    bool in;
  } cases[] = {
      {0, 1.0, {3, 0.9, 0}, true},     // the circle meets the line
      {0, 1.0, {3, 1.1, 0}, false},
      {0, 0.0, {3, 0.09, 0}, true},    // the radius is at least 0.1
      {0, 0.0, {3, 0.11, 0}, false},
      {1, 1.0, {5, 1.9, 0}, true},     // twice the radius round the middle of a plain entity
      {1, 1.0, {0, 0, 0}, false},
      {2, 1.0, {6.5, 1.0, 0}, true},
      {2, 1.0, {10, 0, 0}, false},
      {3, 1.0, {5, 0, 0}, false},      // no such mode
  };
  for (const Case& c : cases) {
    elem(c.mode, c.radius);
    EXPECT_EQ(in(c.point), c.in) << "mode " << c.mode << " at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(CaptureZone, AConnectionWithoutAModeTouchesNothing) {
  elem(-1, 0, L"Соединение");
  EXPECT_FALSE(in({5, 0, 0}));
  elem(-1, 0);  // another element without conditions: touching, radius 0.1
  EXPECT_TRUE(in({5, 0.05, 0}));
  const ads_name none = {0, 0};
  EXPECT_FALSE(IsElemInLepCaptureZone({NcGePoint3d(5, 0, 0)}, none));
}

// A receiver block at (50,50) rotated a quarter turn and scaled by 2: its definition is a line from
// (0,0) to (3,0), so in the drawing it runs from (50,50) up to (50,56).
class BlockCaptureZone : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    auto* def = new NcDbBlockTableRecord();
    def->setName(L"ЭП");
    NcDbObjectId block;
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
    auto* line = new NcDbLine({0, 0, 0}, {3, 0, 0});
    def->appendNcDbEntity(line);
    line->close();
    def->close();
    m_id = addEntity(new NcDbBlockReference({50, 50, 0}, block));
    NcDbObjectPointer<NcDbBlockReference> ref(m_id, NcDb::kForWrite);
    EXPECT_EQ(ref->setRotation(M_PI / 2), Nc::eOk);
    EXPECT_EQ(ref->setScaleFactors(NcGeScale3d(2, 2, 1)), Nc::eOk);
    ref->close();
    nameOf(m_id, m_elem);
    EXPECT_TRUE(AddExtDicRec(m_id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 0)}));
  }
  void conditions(int mode, double radius) {
    EXPECT_TRUE(AddExtDicRec(m_id, L"KVE_CONDITION", Chain{ncutBuildList(74, mode, 40, radius, 0)}));
  }
  NcDbObjectId m_id;
  ads_name m_elem = {0, 0};
};

TEST_F(BlockCaptureZone, InsertionPointModeReachesTwiceTheDistance) {
  conditions(1, 2);
  EXPECT_TRUE(IsElemInLepCaptureZone({NcGePoint3d(53.9, 50, 0)}, m_elem));
  EXPECT_FALSE(IsElemInLepCaptureZone({NcGePoint3d(54.1, 50, 0)}, m_elem));
  EXPECT_FALSE(IsElemInLepCaptureZone({NcGePoint3d(50, 50, 4.1)}, m_elem));  // distances are in space
}

TEST_F(BlockCaptureZone, GeometryModeMeetsTheDefinitionNotTheExtents) {
  conditions(0, 1);
  EXPECT_TRUE(IsElemInLepCaptureZone({NcGePoint3d(50.9, 53, 0)}, m_elem));    // beside the drawn line
  EXPECT_FALSE(IsElemInLepCaptureZone({NcGePoint3d(51.1, 53, 0)}, m_elem));
  EXPECT_TRUE(IsElemInLepCaptureZone({NcGePoint3d(50, 56.9, 0)}, m_elem));    // past its far end
  EXPECT_FALSE(IsElemInLepCaptureZone({NcGePoint3d(53.5, 50, 0)}, m_elem));  // where the unturned line would be
}

}  // namespace
