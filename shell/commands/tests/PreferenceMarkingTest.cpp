/*
 * Tests the marking settings dialog from the typed input to the stored result. A scripted user
 * answers dialog 234 while SetPreferenceMarking runs it, and the tests then read the root
 * dictionary or the radius of a circle in the drawing. The script has to be queued before the
 * command is called. The second fixture adds a room element with linked entities to the same
 * settings.
 */
#include "shell/commands/PreferenceMarking.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/user/GTestUser.h"

namespace {

class PreferenceMarking : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    addSettings(L"KV_CONNECTION_INFORMATION", ncutBuildList(1, L"-", 0));
    // Control 2020 shows and sets code 50, control 1664 code 51 and check box 588 code 288. The
    // last zero ends the list.
    addSettings(L"KV_ROOM_INFORMATION", ncutBuildList(50, 3.0, 51, 1.5, 288, 0, 0));
  }
  GTestUser user;
  // Declared after user because it is built from it; members are destroyed in reverse order, so
  // the scope ends first.
  KvScopedUser scope{user};
};

// The dialog shows the stored values and "Принять" writes the typed ones back.
TEST_F(PreferenceMarking, ShowsAndStoresTheValues) {
  user.Expect(L":dialog 234\nexpect 586 \"-\"\nexpect 2020 \"3\"\nset 586 \"/\"\nset 2020 \"4.5\"\ncheck 588\n"
              L"set 1664 \"2\"\nclick 1\n:end");
  SetPreferenceMarking();
  EXPECT_TRUE(user.Verify());
  CString sep;
  double d = 0, r = 0;
  int a = 0;
  EXPECT_TRUE(GetStringFromRootDic(L"KV_CONNECTION_INFORMATION", 1, sep));
  EXPECT_EQ(sep, L"/");
  EXPECT_TRUE(GetRealFromRootDic(L"KV_ROOM_INFORMATION", 50, d));
  EXPECT_DOUBLE_EQ(d, 4.5);
  EXPECT_TRUE(GetRealFromRootDic(L"KV_ROOM_INFORMATION", 51, r));
  EXPECT_DOUBLE_EQ(r, 2.0);
  EXPECT_TRUE(GetIntFromRootDic(L"KV_ROOM_INFORMATION", 288, a));
  EXPECT_EQ(a, 1);
}

TEST_F(PreferenceMarking, CancelStoresNothing) {
  user.Expect(L":dialog 234\nset 586 \"/\"\nclick 2\n:end");
  SetPreferenceMarking();
  EXPECT_TRUE(user.Verify());
  CString sep;
  EXPECT_TRUE(GetStringFromRootDic(L"KV_CONNECTION_INFORMATION", 1, sep));
  EXPECT_EQ(sep, L"-");
}

// Rooms: a set diameter, then the ratio times the larger side of the room's text.
class RoomCircles : public PreferenceMarking {
 protected:
  NcDbObjectId room(NcDbObjectId text, NcDbObjectId circle) {
    NcDbObjectId r = addEntity();
    ads_name tn, cn;
    nameOf(text, tn);
    nameOf(circle, cn);
    // Codes 332 and 333 link the room to its text and its circle.
    EXPECT_TRUE(AddExtDicRec(r, L"KVE_WHAT", Chain{ncutBuildList(1, L"Обеспечивающий элемент", 4, L"Помещение", 60, 0,
                                                                 332, tn, 333, cn, 0)}));
    return r;
  }
  double radius(NcDbObjectId id) {
    // A circle that does not open gives -1, which matches no expected radius.
    NcDbObjectPointer<NcDbCircle> c(id, NcDb::kForRead);
    return c.openStatus() == Nc::eOk ? c->radius() : -1;
  }
};

TEST_F(RoomCircles, SetDiameterThenFromTheText) {
  // The line takes the place of the room's text; its extents of 4 by 1 make 4 the larger side. The
  // circle starts at radius 1, unlike both expected results, so each run has to change it.
  NcDbObjectId text = addEntity(new NcDbLine({0, 0, 0}, {4, 1, 0}));
  NcDbObjectId circle = addEntity(new NcDbCircle({0, 0, 0}, {0, 0, 1}, 1.0));
  room(text, circle);
  user.Expect(L":dialog 234\nset 2020 \"5\"\nclick 1\n:end");
  SetPreferenceMarking();
  EXPECT_DOUBLE_EQ(radius(circle), 2.5);
  user.Expect(L":dialog 234\ncheck 588\nset 1664 \"1.5\"\nclick 1\n:end");
  SetPreferenceMarking();
  EXPECT_TRUE(user.Verify());
  EXPECT_DOUBLE_EQ(radius(circle), 3.0);  // 1.5 x 4 / 2
}

}  // namespace
