// The contact zone of an element by its mode and radius, on lines of a small drawing.
#include "connections/editing/LepCaptureZone.h"

#include <gtest/gtest.h>

#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntities.h"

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

}  // namespace
