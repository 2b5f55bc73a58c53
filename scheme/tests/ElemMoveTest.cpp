#include "scheme/ElemMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

class ElemMoving : public ElemEditFixture {
 protected:
  static std::pair<NcGePoint3d, NcGePoint3d> ends(const Elem& e) {
    NcDbObjectPointer<NcDbLine> l(e.id, NcDb::kForRead);
    return {l->startPoint(), l->endPoint()};
  }
  static NcGePoint3d textAt(NcDbObjectId id) {
    NcDbObjectPointer<NcDbText> t(id, NcDb::kForRead);
    return t->position();
  }
  static void expectNear(const NcGePoint3d& got, const NcGePoint3d& want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
  }
};

// 90 degrees typed in the dialog, about the centres: each line turns about its own middle, its text stays,
// and the turned lines are read back from a saved drawing.
TEST_F(ElemMoving, RotateTurnsEachElementAboutItsOwnPivot) {
  Elem a = line(L"A", {0, 0, 0}, {2, 0, 0}), b = line(L"B", {10, 10, 0}, {14, 10, 0});
  Elem text = refText(a, 330, L"A", {0, 3, 0});
  user.Expect(select({&a, &b}) + L"\n:dialog 168\ncheck 848\nset 1655 \"90\"\nuncheck 1879\nclick 1\n:end");
  ElemRotate();
  expectNear(ends(a).first, {1, -1, 0});
  expectNear(ends(a).second, {1, 1, 0});
  expectNear(ends(b).first, {12, 8, 0});
  expectNear(ends(b).second, {12, 12, 0});
  expectNear(textAt(text.id), {0, 3, 0});

  nrxtest::TempDir tmp;
  const std::wstring file = tmp.file("rotated.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectId bb;
  ASSERT_EQ(back.getNcDbObjectId(bb, false, b.id.handle()), Nc::eOk);
  NcDbObjectPointer<NcDbLine> l(bb, NcDb::kForRead);
  expectNear(l->startPoint(), {12, 8, 0});
  expectNear(l->endPoint(), {12, 12, 0});
}

// Mode 0 turns about the first point of the entity (a line's start); mode 2 about the given point.
TEST_F(ElemMoving, RotatePivotByMode) {
  Elem a = line(L"A", {4, 0, 0}, {6, 0, 0});
  user.Expect(select({&a}) + L"\n:dialog 168\ncheck 847\nset 1655 \"90\"\nuncheck 1879\nclick 1\n:end");
  ElemRotate();
  expectNear(ends(a).second, {4, 2, 0});
  user.Expect(select({&a}) + L"\n:dialog 168\ncheck 886\nset 1655 \"-90\"\nuncheck 1879\nclick 1\n:end\n0,0");
  ElemRotate();
  expectNear(ends(a).first, {0, -4, 0});
}

// The angle from the screen: from the reference side to the second side, counter-clockwise positive.
TEST_F(ElemMoving, AngleFromScreenIsSignedByTurningDirection) {
  EXPECT_NEAR(AngleBetweenSides({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 90, 1e-9);
  EXPECT_NEAR(AngleBetweenSides({0, 0, 0}, {1, 0, 0}, {0, -1, 0}), -90, 1e-9);
  EXPECT_NEAR(AngleBetweenSides({1, 1, 0}, {2, 1, 0}, {0, 1, 0}), 180, 1e-9);
  // Measured clockwise on the screen: the element turns clockwise about its centre.
  Elem a = line(L"A", {0, 0, 0}, {2, 0, 0});
  user.Expect(select({&a}) + L"\n:dialog 168\ncheck 848\nclick 1\n:end\n5,5\n6,5\n5,4");
  ElemRotate();
  expectNear(ends(a).first, {1, 1, 0});
  expectNear(ends(a).second, {1, -1, 0});
}

// Esc at the pivot or at a side of the angle turns nothing (not about the origin, not by a stale angle).
TEST_F(ElemMoving, EscAtAPointPromptTurnsNothing) {
  Elem a = line(L"A", {4, 0, 0}, {6, 0, 0});
  user.Expect(select({&a}) + L"\n:dialog 168\ncheck 886\nset 1655 \"90\"\nuncheck 1879\nclick 1\n:end\n:esc");
  ElemRotate();
  user.Expect(select({&a}) + L"\n:dialog 168\ncheck 848\nclick 1\n:end\n0,0\n1,0\n:esc");
  ElemRotate();
  expectNear(ends(a).first, {4, 0, 0});
  expectNear(ends(a).second, {6, 0, 0});
}

TEST_F(ElemMoving, RotateWithoutElementsSaysSo) {
  Elem plain;
  plain.id = addEntity();
  user.Expect(L":select " + handle(plain.id) + L"\n:answer ok \"Не выбраны необходимые элементы\"" +
              L"\n:answer ok \"В указанной группе примитивов нет элементов схемы\"");
  ElemRotate();
}

// The host moves the set by the user's two points; the texts follow by the same displacement.
TEST_F(ElemMoving, MoveCarriesTheTextsAlong) {
  Elem a = line(L"A", {0, 0, 0}, {2, 0, 0}), b = line(L"B", {10, 0, 0}, {12, 0, 0});
  Elem ta = refText(a, 330, L"A", {0, 3, 0}), tb = refText(b, 332, L"B", {10, 3, 0});
  user.Expect(select({&a, &b}) + L"\n5,5\n15,25");
  ElemMove();
  expectNear(ends(a).first, {10, 20, 0});
  expectNear(ends(b).first, {20, 20, 0});
  expectNear(textAt(ta.id), {10, 23, 0});
  expectNear(textAt(tb.id), {20, 23, 0});
}

TEST_F(ElemMoving, MoveByNothingLeavesTheTexts) {
  Elem a = line(L"A", {0, 0, 0}, {2, 0, 0});
  Elem ta = refText(a, 330, L"A", {0, 3, 0});
  user.Expect(select({&a}) + L"\n5,5\n5,5");
  ElemMove();
  expectNear(textAt(ta.id), {0, 3, 0});
}

// Two frames: a point inside both moves once, a point on a frame's edge stays; "Нет" leaves the texts.
TEST_F(ElemMoving, StretchMovesPointsStrictlyInsideTheFramesOnce) {
  Elem a = line(L"A", {0, 0, 0}, {10, 0, 0}), b = line(L"B", {0, 5, 0}, {10, 5, 0});
  Elem ta = refText(a, 330, L"A", {20, 20, 0});
  user.Expect(L"-1,-1\n1,6\n-2,-2\n2,2\n9,-1\n10,6\n:enter\n"
              L":dialog 281\nclick 1\n:end\n0,0\n0,3\n:dialog 274\nclick 2\n:end");
  ElemStretch();
  expectNear(ends(a).first, {0, 3, 0});   // inside both frames, moved once
  expectNear(ends(a).second, {10, 0, 0}); // on the edge x = 10
  expectNear(ends(b).first, {0, 8, 0});
  expectNear(ends(b).second, {10, 5, 0});
  expectNear(textAt(ta.id), {20, 20, 0});
}

// One element: no mode dialog; "Да" moves its texts too.
TEST_F(ElemMoving, StretchOfOneElementAsksNoModeAndMovesTextsOnYes) {
  Elem a = line(L"A", {0, 0, 0}, {10, 0, 0});
  Elem ta = refText(a, 330, L"A", {20, 20, 0});
  user.Expect(L"-1,-1\n1,1\n:esc\n0,0\n5,0\n:dialog 274\nclick 1\n:end");
  ElemStretch();
  expectNear(ends(a).first, {5, 0, 0});
  expectNear(ends(a).second, {10, 0, 0});
  expectNear(textAt(ta.id), {25, 20, 0});
}

TEST_F(ElemMoving, StretchWithNothingInTheFramesSaysSo) {
  line(L"A", {0, 0, 0}, {10, 0, 0});
  user.Expect(L"100,100\n101,101\n:enter\n:answer ok \"Не указаны примитивы\"");
  ElemStretch();
}

}  // namespace
