#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawingdata/EditorCalls.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Views.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

// An editor whose UCS is the WCS moved by (100, 0, 0) and whose display is the WCS moved by (0, 50, 0);
// prompts answer queued points, zooms are recorded.
struct FakeEditor {
  static inline std::vector<std::wstring> zooms;
  static inline ads_point answer = {0, 0, 0};
  static inline ads_point lastBase = {0, 0, 0};
  static inline bool hadBase = false;

  static void offset(int sys, double& x, double& y) {
    if (sys == 1) x -= 100;
    if (sys == 2) y -= 50;
  }
  static int trans(const ads_point pt, int from, int to, int disp, ads_point result) {
    double x = pt[0], y = pt[1];
    if (!disp) {
      // to WCS, then to the target
      if (from == 1) x += 100;
      if (from == 2) y += 50;
      offset(to, x, y);
    }
    result[0] = x, result[1] = y, result[2] = pt[2];
    return RTNORM;
  }
  static int prompt(const ads_point base, const wchar_t*, ads_point result) {
    hadBase = base != nullptr;
    if (base) CopyPoint(lastBase, base);
    CopyPoint(result, answer);
    return RTNORM;
  }
  static int zoom(const wchar_t* option, const ads_point a, const ads_point b) {
    std::wstring line = L"_ZOOM";
    if (option) line += std::wstring(L" ") + option;
    if (a)
      line += L" " + std::to_wstring((long long)a[0]) + L"," + std::to_wstring((long long)a[1]) + L" " +
              std::to_wstring((long long)b[0]) + L"," + std::to_wstring((long long)b[1]);
    zooms.push_back(line);
    return RTNORM;
  }
};

class Geometry : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    EditorCalls calls;
    calls.trans = &FakeEditor::trans;
    calls.getPoint = &FakeEditor::prompt;
    calls.getCorner = &FakeEditor::prompt;
    calls.zoom = &FakeEditor::zoom;
    m_old = SetEditorCalls(calls);
    FakeEditor::zooms.clear();
  }
  void TearDown() override {
    SetEditorCalls(m_old);
    RecordFixture::TearDown();
  }
  EditorCalls m_old;
};

TEST(Points, CopiesComparisonsAndRotations) {
  double a[2] = {1.0, 2.0}, b[2] = {1.0000000001, 2.0}, c[2] = {1.0, 2.0};
  EXPECT_FALSE(IsEqualPoint2d(a, b));
  EXPECT_TRUE(IsEqualPoint2d(a, c));
  ads_point p = {1, 0, 5}, q;
  CopyPoint(q, p);
  EXPECT_EQ(q[2], 5);
  NcGePoint3d g;
  SetPointFromArray(g, p);
  EXPECT_EQ(g, NcGePoint3d(1, 0, 5));
  NcGePoint2d g2;
  Point2dFromArray(g2, a);
  EXPECT_EQ(g2, NcGePoint2d(1, 2));

  const double quarter = std::acos(0.0);
  NcGePoint3d r;
  RotatePoint(quarter, g, r);
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.y, 1, 1e-12);
  EXPECT_EQ(r.z, 5);
  NcGePoint3d back;
  RotatePointBack(quarter, r, back);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 0, 1e-12);
  RotatePoint(quarter, p, p);  // in place
  EXPECT_NEAR(p[0], 0, 1e-12);
  EXPECT_NEAR(p[1], 1, 1e-12);
}

TEST_F(Geometry, TransPointMayWorkInPlace) {
  ads_point p = {1, 2, 3};
  EXPECT_EQ(TransPoint(p, 0, p, 1), RTNORM);
  EXPECT_EQ(p[0], -99);
  EXPECT_EQ(p[1], 2);
}

TEST_F(Geometry, PointPromptsConvertBetweenUcsAndWcs) {
  ads_point base = {0, 0, 0}, out = {0, 0, 0};
  FakeEditor::answer[0] = 5, FakeEditor::answer[1] = 6;
  // World points: the base goes to the UCS, the pick comes back to the WCS.
  EXPECT_EQ(GetPointInput(base, L"\nТочка: ", 0, out), RTNORM);
  EXPECT_EQ(FakeEditor::lastBase[0], -100);
  EXPECT_EQ(out[0], 105);
  // UCS points pass unchanged.
  EXPECT_EQ(GetPointInput(base, L"\nТочка: ", 1, out), RTNORM);
  EXPECT_EQ(FakeEditor::lastBase[0], 0);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(GetPointInput(nullptr, L"\nТочка: ", 1, out), RTNORM);
  EXPECT_FALSE(FakeEditor::hadBase);
  // A corner always comes back in the WCS.
  EXPECT_EQ(GetCornerInput(base, L"\nУгол: ", 1, out), RTNORM);
  EXPECT_EQ(FakeEditor::lastBase[0], 0);
  EXPECT_EQ(out[0], 105);
  NcGePoint3d from(1, 1, 0), picked;
  EXPECT_EQ(GetPointInputFrom(&from, L"", 0, picked), RTNORM);
  EXPECT_EQ(picked, NcGePoint3d(105, 6, 0));
}

TEST_F(Geometry, WithoutAUserTheHostPromptGivesNoPoint) {
  SetEditorCalls(EditorCalls());
  ads_point out = {1, 1, 1};
  EXPECT_NE(GetPointInput(nullptr, L"", 0, out), RTNORM);
}

TEST_F(Geometry, OsmodeIsSavedAndRestored) {
  db.setOsmode(37);
  short saved = 0;
  EXPECT_EQ(SaveOsmode(saved), RTNORM);
  EXPECT_EQ(saved, 37);
  EXPECT_EQ(db.osmode(), 0);
  EXPECT_EQ(RestoreOsmode(saved), RTNORM);
  EXPECT_EQ(db.osmode(), 37);
}

TEST_F(Geometry, ExtentsCentreAndFirstPoint) {
  ads_name line;
  nameOf(addEntity(new NcDbLine({0, 0, 0}, {10, 4, 2})), line);
  ads_point lo, hi, c;
  ASSERT_TRUE(GetEntExtentsArr(line, lo, hi));
  EXPECT_EQ(hi[0], 10);
  ASSERT_TRUE(GetEntCenter(line, c));
  EXPECT_EQ(NcGePoint3d(c[0], c[1], c[2]), NcGePoint3d(5, 2, 1));
  ads_point first = {0, 0, 0};
  ASSERT_TRUE(GetEntPoint10(line, first));
  EXPECT_EQ(NcGePoint3d(first[0], first[1], first[2]), NcGePoint3d(0, 0, 0));
  EXPECT_EQ(printed, L"");

  // A polyline without vertices has no extents.
  ads_name empty;
  nameOf(addEntity(new NcDbPolyline()), empty);
  NcGePoint3d l(9, 9, 9), u(9, 9, 9);
  EXPECT_FALSE(GetEntExtents(empty, l, u));
  EXPECT_EQ(l, NcGePoint3d(0, 0, 0));
  EXPECT_EQ(printed,
            L"\nВозврат габаритов: Невозможно возвратить габариты элемента класса \"AcDbPolyline\" и "
            L"DXF-имени\"LWPOLYLINE\"\n");
  printed.clear();
  ads_name none = {0, 0};
  EXPECT_FALSE(GetEntExtents(none, l, u));
  EXPECT_EQ(printed, L"\nВозврат габаритов: Невозможно открыть элемент");
  EXPECT_FALSE(GetEntCenter(none, c));

  // An entity without group 10 leaves the output as it was.
  ads_name dict;
  nameOf(db.namedObjectsDictionaryId(), dict);
  ads_point untouched = {7, 7, 7};
  EXPECT_FALSE(GetEntPoint10(dict, untouched));
  EXPECT_EQ(untouched[0], 7);
}

TEST_F(Geometry, ModelSpaceViewIsRecordedAndRestored) {
  NcDbObjectId vp;
  EXPECT_EQ(GetCurViewportKind(vp), 0);
  EXPECT_TRUE(vp.isNull());
  EXPECT_EQ(GetActiveViewportNumber(), 0);

  // The view window is given in the WCS and set as display coordinates of "*Active".
  ads_point lo = {0, 50, 0}, hi = {40, 80, 0};
  SetViewWindow(lo, hi, nullptr, nullptr, 0);
  EXPECT_EQ(lo[1], 0);  // transformed in place
  ads_point vl, vu, sl, su;
  GetLayoutExtents(vl, vu, sl, su);
  EXPECT_EQ(NcGePoint3d(vl[0], vl[1], vl[2]), NcGePoint3d(0, 50, 0));
  EXPECT_EQ(NcGePoint3d(vu[0], vu[1], vu[2]), NcGePoint3d(40, 80, 0));
  EXPECT_EQ(NcGePoint3d(sl[0], sl[1], sl[2]), NcGePoint3d(0, 50, 0));
  EXPECT_EQ(NcGePoint3d(su[0], su[1], su[2]), NcGePoint3d(40, 80, 0));
}

TEST_F(Geometry, ZoomToWindowChoosesPreviousExtentsOrTheWindow) {
  const double u = kUnsetCoord;
  ads_point nl = {-u, -u, 0}, pu = {u, u, 0}, a = {1, 2, 0}, b = {30, 40, 0};
  EXPECT_EQ(ZoomToWindow(nl, nl, nl, nl), RTNORM);
  EXPECT_EQ(ZoomToWindow(pu, pu, pu, pu), RTNORM);
  EXPECT_EQ(ZoomToWindow(a, b, nullptr, nullptr), RTNORM);
  EXPECT_EQ(ZoomToWindow(nl, nl, nullptr, nullptr), RTNORM);  // a null sheet point is no unset point
  EXPECT_EQ(FakeEditor::zooms, (std::vector<std::wstring>{L"_ZOOM _P", L"_ZOOM _E", L"_ZOOM 1,2 30,40",
                                                           L"_ZOOM -7777777777,-7777777777 -7777777777,-7777777777"}));
}

TEST_F(Geometry, ZoomToEntShowsThreeTimesTheExtents) {
  // The window (-10,-5)-(20,10) in the WCS, given in the UCS (x shifted by -100 here).
  ads_name line;
  nameOf(addEntity(new NcDbLine({0, 0, 0}, {10, 5, 0})), line);
  EXPECT_EQ(ZoomToEnt(line), RTNORM);
  const ads_name invalid = {0, 0};
  EXPECT_EQ(ZoomToEnt(invalid), 0);
  EXPECT_EQ(FakeEditor::zooms, (std::vector<std::wstring>{L"_ZOOM _W -110,-5 -80,10"}));
}

TEST_F(Geometry, ALayoutWithoutViewportsRecordsNothing) {
  db.setTilemode(false);
  NcDbObjectId vp;
  EXPECT_EQ(GetCurViewportKind(vp), -1);
  ads_point vl, vu, sl, su;
  GetLayoutExtents(vl, vu, sl, su);
  EXPECT_EQ(vl[0], -kUnsetCoord);
  EXPECT_EQ(su[1], kUnsetCoord);
  EXPECT_EQ(ZoomToWindow(vl, vu, sl, su), 0);
  EXPECT_TRUE(FakeEditor::zooms.empty());
}

}  // namespace
