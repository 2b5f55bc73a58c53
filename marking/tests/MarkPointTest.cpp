// The marking point command and the window state helpers.

#include <gtest/gtest.h>

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "marking/MarkPoint.h"
#include "marking/WndState.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/GTestUser.h"

namespace {

class MarkPoint : public RecordFixture {
 protected:
  std::vector<NcDbObjectId> entities() {
    std::vector<NcDbObjectId> ids;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    return ids;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

// One point at the picked place, by layer, named a marking point; the other records of the drawing stay.
TEST_F(MarkPoint, AddsOneTaggedPoint) {
  const NcDbObjectId before = addEntity();
  user.Expect(L"12,34");
  InsertMarkPoint();
  EXPECT_TRUE(user.Verify());
  const auto ids = entities();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], before);
  NcDbObjectPointer<NcDbPoint> point(ids[1], NcDb::kForRead);
  ASSERT_EQ(point.openStatus(), Nc::eOk);
  EXPECT_EQ(point->position(), NcGePoint3d(12, 34, 0));
  EXPECT_EQ(point->colorIndex(), 256);
  point.close();
  CString what, cls, kind;
  EXPECT_TRUE(GetElemString(ids[1], L"KVE_WHAT", 1, what));
  EXPECT_TRUE(GetElemString(ids[1], L"KVE_WHAT", 6, cls));
  EXPECT_EQ(what, L"Элемент графиков");
  EXPECT_EQ(cls, L"ТОЧКА_МАРКИРОВКИ");
  EXPECT_TRUE(GetElemString(ids[1], L"KVE_WHAT", 2, kind));
  EXPECT_TRUE(kind.IsEmpty());
  CString none;
  EXPECT_FALSE(GetElemString(before, L"KVE_WHAT", 1, none));
}

TEST_F(MarkPoint, EscAddsNothing) {
  user.Expect(L":esc");
  InsertMarkPoint();
  EXPECT_TRUE(user.Verify());
  EXPECT_TRUE(entities().empty());
}

// Before its window exists a control keeps the caller's text, takes none and reads as disabled; once
// created the same calls reach the window.
TEST(WndState, AWindowNeverCreatedChangesNothing) {
  CWnd wnd;
  CString text = L"прежний";
  GetWndText(wnd, text);
  EXPECT_EQ(text, L"прежний");
  SetWndText(wnd, L"новый");
  EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
  EXPECT_EQ(IsWndEnabled(wnd), FALSE);

  ASSERT_TRUE(wnd.Create(L"Static", L"окно", 0, CRect(0, 0, 10, 10), nullptr, 1));
  SetWndText(wnd, L"новый");
  GetWndText(wnd, text);
  EXPECT_EQ(text, L"новый");
  EXPECT_EQ(IsWndEnabled(wnd), TRUE);
  wnd.EnableWindow(FALSE);
  EXPECT_EQ(IsWndEnabled(wnd), FALSE);
}

}  // namespace
