#include "scheme/ConnectLines.h"

#include <algorithm>
#include <tuple>

#include "drawingdata/RecordValues.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

// A board Q, a connection K from (10, 0) to (20, 0) and a receiver R, as lines at their own places.
class ConnectLines : public CircuitFixture {
 protected:
  void SetUp() override {
    CircuitFixture::SetUp();
    q = placed(L"Q", {0, 0, 0}, {2, 2, 0}, L"Устройство распределения и управления");
    k = placed(L"K", {10, 0, 0}, {20, 0, 0}, L"Соединение");
    r = placed(L"R", {30, 0, 0}, {32, 4, 0}, L"Электроприемник");
    for (int side = 0; side < 2; ++side)
      for (const Elem* e : {&q, &k})
        for (int letter : {kPolusB, kPolusC, kPolusN, kPolusP}) CreatePolusRec(e->name, side, 1, letter);
  }
  Elem placed(const wchar_t* designation, NcGePoint3d from, NcGePoint3d to, const wchar_t* group) {
    Elem e = schemeElem(designation);
    {
      NcDbObjectPointer<NcDbLine> line(e.id, NcDb::kForWrite);
      line->setStartPoint(from);
      line->setEndPoint(to);
    }
    SetElemString(e.id, L"KVE_WHAT", 2, group);
    return e;
  }
  static std::wstring handleOf(const Elem& e) {
    wchar_t buf[17];
    GetHandleText(e.id, buf);
    return buf;
  }
  using Segment = std::tuple<double, double, double, double>;
  // The check lines of the drawing, sorted; each must be a temporary construction of colour 2 on the
  // highlighted layer.
  std::vector<Segment> checkLines() {
    std::vector<Segment> out;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    ms->newIterator(raw);
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      CString purpose, kind;
      if (!GetElemString(id, L"KVE_WHAT", 1, purpose) || purpose != L"Временное построение") continue;
      GetElemString(id, L"KVE_WHAT", 4, kind);
      EXPECT_EQ(kind, CString(L"Линия подключения"));
      NcDbObjectPointer<NcDbLine> line(id, NcDb::kForRead);
      EXPECT_EQ(line->colorIndex(), 2);
      EXPECT_EQ(std::wstring(line->layer()), std::wstring(kHighlightedLayer));
      out.emplace_back(line->startPoint().x, line->startPoint().y, line->endPoint().x, line->endPoint().y);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void insert(const std::wstring& dialog, const std::wstring& picked) {
    user.Expect(L":dialog 254\n" + dialog + L"\nclick 1\n:end\n:select " + picked);
    InsertConnectLine();
    EXPECT_TRUE(user.Verify());
  }
  Elem q, k, r;
};

// Phases: one line per partner however many phases link them; both ends chosen give two coinciding lines;
// a connection's line starts at its start point, other elements' at the middle of their extents.
TEST_F(ConnectLines, PhaseLinksGiveOneLinePerPartnerFromEachChosenEnd) {
  link(q, 1, k, 1, L"ABC");
  link(k, 1, r, 1, L"A");
  insert(L"", handleOf(q) + L" " + handleOf(k));
  EXPECT_TRUE(printed.find(L"УКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ") != std::wstring::npos);
  EXPECT_EQ(checkLines(), (std::vector<Segment>{{1, 1, 10, 0}, {10, 0, 1, 1}, {10, 0, 31, 2}}));
}

TEST_F(ConnectLines, NeutralTakesThePenLinksToo) {
  link(q, 1, k, 1, L"NP");
  link(q, 1, k, 1, L"A");
  insert(L"check 632", handleOf(q));
  EXPECT_EQ(checkLines(), (std::vector<Segment>{{1, 1, 10, 0}, {1, 1, 10, 0}}));
}

TEST_F(ConnectLines, GroupBoxesChooseTheElements) {
  link(q, 1, k, 1, L"A");
  link(k, 1, r, 1, L"A");
  // Only the connections: Q's links are not drawn.
  insert(L"uncheck 43009\nuncheck 276\nuncheck 336", handleOf(q) + L" " + handleOf(k) + L" " + handleOf(r));
  EXPECT_EQ(checkLines().size(), 2u);
  DeleteConnectLine();
  // No box ticked: every scheme element of the selection.
  insert(L"uncheck 43009\nuncheck 276\nuncheck 335\nuncheck 336", handleOf(q) + L" " + handleOf(k) + L" " + handleOf(r));
  EXPECT_EQ(checkLines().size(), 4u);
}

TEST_F(ConnectLines, NothingMatchingEndsTheCommand) {
  link(q, 1, k, 1, L"A");
  user.Expect(L":dialog 254\nuncheck 43009\nuncheck 335\nuncheck 336\nclick 1\n:end\n:select " + handleOf(k) +
              L"\n:answer ok \"Не указана группа элементов\"");
  InsertConnectLine();
  user.Expect(L":dialog 254\nclick 2\n:end");
  InsertConnectLine();
  EXPECT_TRUE(user.Verify());
  EXPECT_TRUE(checkLines().empty());
}

// A second run adds a second set; DeleteConnectLine takes them all and leaves the elements.
TEST_F(ConnectLines, DeleteRemovesEveryCheckLine) {
  link(q, 1, k, 1, L"A");
  DeleteConnectLine();
  insert(L"", handleOf(q));
  insert(L"", handleOf(q));
  EXPECT_EQ(checkLines().size(), 2u);
  const int before = CountEntities();
  DeleteConnectLine();
  EXPECT_TRUE(checkLines().empty());
  EXPECT_EQ(CountEntities(), before - 2);
  EXPECT_FALSE(q.id.isErased());
}

}  // namespace
