// Breaking connections, inserting vertices at a crossing line and deleting them in windows, as the
// commands do them on a drawing.
#include <gtest/gtest.h>

#include "connections/editing/BreakConnection.h"
#include "connections/editing/VertexDeletion.h"
#include "connections/editing/VertexInsertion.h"
#include "connections/editing/tests/EditingFixture.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbPolylines.h"
#include "scheme/PolusBind.h"

namespace {

class Geometry : public EditingFixture {
 protected:
  // P0 (0,0), P1 (100,0), P2 (100,100), P3 (200,100); fragment i has its own texts and height i, colour 10+i,
  // kind 1, 0, 2, 1 (fragment 1, the one cut, of a kind other than 1) and linetype "L<i>"; dressing modes 3
  // and 1.
  NcDbObjectId Route(const wchar_t* designation = L"Гр1") {
    const NcDbObjectId id = connection({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {200, 100, 0}}, designation);
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    for (int i = 0; i < 4; ++i) {
      c->Heights[i] = i;
      c->LayingIndividual[i] = L"инд" + std::to_wstring(i);
      c->RiseLayingIndividual[i] = L"подъём" + std::to_wstring(i);
      c->SegmentColors[i] = static_cast<std::int16_t>(10 + i);
      c->SegmentLinetypes[i] = L"L" + std::to_wstring(i);
    }
    c->SetSegmentKinds({1, 0, 2, 1});
    c->SetStartFeelerPoints({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}});
    c->SetEndFeelerPoints({{201, 100, 0}, {202, 100, 0}, {203, 100, 0}, {201, 101, 0}, {202, 101, 0}, {203, 101, 0}});
    c->SetStartFeelerMode(3);
    c->SetEndFeelerMode(1);
    return id;
  }
  static std::wstring Designation(NcDbObjectId id) {
    CString text;
    GetElemString(id, L"KVE_DRAW", 2, text);
    return text.GetString();
  }
  std::vector<NcDbObjectId> Connections() {
    std::vector<NcDbObjectId> out;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (!id.isErased() && id.objectClass() == ZT_Connect::desc()) out.push_back(id);
    return out;
  }
  static ads_name& Name(NcDbObjectId id, ads_name& n) {
    ncdbGetAdsName(n, id);
    return n;
  }
};

TEST_F(Geometry, BreakGivesTwoPartsWithTheVertexDataDressingRecordsLabelsAndLinks) {
  const NcDbObjectId old = Route();
  ads_name on, pn, ln, tn;
  // A partner linked both ways, a label entity of the connection and one label text in slot 330.
  const NcDbObjectId partner = add(new NcDbLine({-50, 0, 0}, {0, 0, 0}));
  makeConnection(partner, L"Щ1");
  CString own, back;
  own.Format(L"KVE_NDERA2111_%s", GetPartnerIdText(Name(partner, pn)).GetString());
  back.Format(L"KVE_NDERA1121_%s", GetPartnerIdText(Name(old, on)).GetString());
  ASSERT_TRUE(WriteBind(on, own.GetString(), pn));
  ASSERT_TRUE(WriteBind(pn, back.GetString(), on));
  const NcDbObjectId label = add(new NcDbLine({0, 10, 0}, {5, 10, 0}));
  resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Соединение", 60, 1, 330, on, 0);
  AddExtDicRec(label, L"KVE_WHAT", what);
  ncutRelRb(what);
  resbuf* list = ncutBuildList(330, Name(label, ln), 0);
  AddExtDicRec(old, (L"KVE_LABEL" + std::wstring(GetPartnerIdText(ln).GetString())).c_str(), list);
  ncutRelRb(list);
  const NcDbObjectId text = add(new NcDbMText());
  ModENameInExtDic(old, L"KVE_DRAW", 330, Name(text, tn));
  resbuf* offset = ncutBuildList(44, 5.0, 0);
  AddDicRec(db()->namedObjectsDictionaryId(), L"KV_CONNECT_PREF", offset);
  ncutRelRb(offset);

  m_user.Expect((L":select " + handleOf(old) + L"\n90,50\n110,50").c_str());
  BreakConnection();

  EXPECT_TRUE(old.isErased());
  EXPECT_TRUE(text.isErased());  // the old label text goes with its connection
  const std::vector<NcDbObjectId> parts = Connections();
  ASSERT_EQ(parts.size(), 2u);
  const NcDbObjectId a = parts[0], b = parts[1];
  EXPECT_TRUE(SamePoints(verticesOf(a), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}));
  EXPECT_TRUE(SamePoints(verticesOf(b), {{100, 50, 0}, {100, 100, 0}, {200, 100, 0}}));
  {
    NcDbObjectPointer<ZT_Connect> pa(a, NcDb::kForRead), pb(b, NcDb::kForRead);
    // X carries fragment 1's data in both parts; the rise at P2 stays at P2.
    EXPECT_EQ(pa->Heights, (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(pb->Heights, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(pb->LayingIndividual, (std::vector<std::wstring>{L"инд1", L"инд2", L"инд3"}));
    EXPECT_EQ(pb->RiseLayingIndividual[1], L"подъём2");
    EXPECT_EQ(pa->SegmentColors, (std::vector<std::int16_t>{10, 11, 11}));
    EXPECT_EQ(pb->SegmentLinetypes[0], L"L1");
    std::vector<std::int16_t> kinds;
    pa->GetSegmentKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 0, 0}));
    pb->GetSegmentKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<std::int16_t>{0, 2, 1}));
    std::int16_t count = 0, mode = 0;
    pb->GetVertexCount(count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(pa->HeightTextPoints[0], NcGePoint3d(5, 5, 0));  // vertex plus the offset
    std::vector<NcGePoint3d> start, end;
    pa->GetStartFeelerPoints(start);
    pa->GetEndFeelerPoints(end);
    EXPECT_EQ(start[5], NcGePoint3d(1, 3, 0));
    EXPECT_TRUE(SamePoints(end, std::vector<NcGePoint3d>(6, {100, 50, 0})));
    pb->GetStartFeelerPoints(start);
    pb->GetEndFeelerPoints(end);
    EXPECT_TRUE(SamePoints(start, std::vector<NcGePoint3d>(6, {100, 50, 0})));
    EXPECT_EQ(end[0], NcGePoint3d(201, 100, 0));
    pa->GetStartFeelerMode(mode);
    EXPECT_EQ(mode, 1);
    pb->GetStartFeelerMode(mode);
    EXPECT_EQ(mode, 2);
    pb->GetEndFeelerMode(mode);
    EXPECT_EQ(mode, 1);
  }
  // Both parts carry the records; the labels belong to A, B lists none.
  EXPECT_EQ(Designation(a), L"Гр1");
  EXPECT_EQ(Designation(b), L"Гр1");
  ads_name an, bn, owner;
  GetElemEName(label, L"KVE_WHAT", 330, owner);
  EXPECT_TRUE(IsEqualEName(owner, Name(a, an)));
  resbuf* bLabels = GetExtDicRecNames(Name(b, bn), L"KVE_LABEL");
  EXPECT_EQ(bLabels, nullptr);
  FreeRb(bLabels);
  // The slot of the erased text is empty in both parts.
  ads_name slot;
  GetElemEName(a, L"KVE_DRAW", 330, slot);
  EXPECT_TRUE(IsEqualEName(slot, an));
  // The partner's link names A, both ways; B has no links.
  CString rekeyed;
  rekeyed.Format(L"KVE_NDERA1121_%s", GetPartnerIdText(an).GetString());
  EXPECT_TRUE(HasExtDicRec(partner, rekeyed.GetString()));
  EXPECT_TRUE(HasExtDicRec(a, own.GetString()));
  EXPECT_FALSE(HasExtDicRec(b, own.GetString()));
  EXPECT_FALSE(HasExtDicRec(partner, back.GetString()));
}

TEST_F(Geometry, BreakStopsAtTheFirstElementNotCrossedAndACancelledLineCancels) {
  const NcDbObjectId far = connection({{0, 500, 0}, {100, 500, 0}}, L"Гр2");
  const NcDbObjectId near = Route();
  m_user.Expect((L":select " + handleOf(far) + L" " + handleOf(near) + L"\n90,50\n110,50\n:answer ok \"Нет пересечения с ЛЭП\"").c_str());
  BreakConnection();
  EXPECT_EQ(Connections().size(), 2u);
  EXPECT_FALSE(near.isErased());
  // Esc at the second point: nothing is cut along a line from the origin.
  m_user.Expect((L":select " + handleOf(near) + L"\n-10,50\n:esc").c_str());
  BreakConnection();
  EXPECT_FALSE(near.isErased());
  m_user.Expect(L":esc\n:answer ok \"Не указаны графические примитивы\"");
  BreakConnection();
}

// A cutting line through an end vertex, of a connection object or of a polyline, is refused: the element
// stays whole and no copy of no length is made.
TEST_F(Geometry, ACutThroughAnEndVertexIsRefused) {
  const NcDbObjectId route = Route();
  auto* pl = new NcDbPolyline;
  for (NcGePoint2d p : {NcGePoint2d(0, 300), NcGePoint2d(100, 300)}) pl->addVertexAt(pl->numVerts(), p);
  const NcDbObjectId line = add(pl);
  makeConnection(line, L"Гр3");
  const struct {
    NcDbObjectId id;
    const wchar_t* cut;
  } cases[] = {{route, L"-10,-10\n10,10"}, {route, L"200,90\n200,110"}, {line, L"100,290\n100,310"}};
  for (const auto& c : cases) {
    m_user.Expect((L":select " + handleOf(c.id) + L"\n" + c.cut +
                   L"\n:answer ok \"Пересечение с ЛЭП приходится на её конец: разрезать нечего\"")
                      .c_str());
    BreakConnection();
    EXPECT_TRUE(m_user.Verify());
    EXPECT_FALSE(c.id.isErased());
  }
  EXPECT_EQ(Connections().size(), 1u);
}

TEST_F(Geometry, BreakOfALightweightPolyline) {
  auto* pl = new NcDbPolyline;
  for (NcGePoint2d p : {NcGePoint2d(0, 0), NcGePoint2d(100, 0), NcGePoint2d(100, 100)}) pl->addVertexAt(pl->numVerts(), p);
  const NcDbObjectId id = add(pl);
  makeConnection(id, L"Гр3");
  m_user.Expect((L":select " + handleOf(id) + L"\n90,60\n110,60").c_str());
  BreakConnection();
  EXPECT_TRUE(id.isErased());
  std::vector<std::vector<NcGePoint3d>> parts;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
  for (NcDbObjectId e : ms->entityIds()) {
    NcDbObjectPointer<NcDbPolyline> p(e, NcDb::kForRead);
    if (p.openStatus() != Nc::eOk) continue;
    std::vector<NcGePoint3d> v(p->numVerts());
    for (unsigned i = 0; i < p->numVerts(); ++i) p->getPointAt(i, v[i]);
    parts.push_back(v);
    EXPECT_EQ(Designation(e), L"Гр3");
  }
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(SamePoints(parts[0], {{0, 0, 0}, {100, 0, 0}, {100, 60, 0}}));
  EXPECT_TRUE(SamePoints(parts[1], {{100, 60, 0}, {100, 100, 0}}));
}

TEST_F(Geometry, DoubledVertexAtACrossingWithTheFragmentsData) {
  const NcDbObjectId id = Route();
  m_user.Expect((L":select " + handleOf(id) + L"\n40,-10\n40,10\n:esc").c_str());
  Add2VertexToConnection();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {40, 0, 0}, {40, 0, 0}, {100, 0, 0}, {100, 100, 0}, {200, 100, 0}}));
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"инд0", L"инд0", L"инд0", L"инд1", L"инд2", L"инд3"}));
  EXPECT_EQ(c->HeightTextPoints.size(), 6u);
  std::int16_t count = 0;
  c->GetVertexCount(count);
  EXPECT_EQ(count, 6);
}

TEST_F(Geometry, CrossingThroughAnInnerVertexGoesIntoBothFragmentsAndAZigzagOnlyWhereCrossed) {
  const NcDbObjectId id = Route();
  ads_name n;
  EXPECT_EQ(AddLepVertexAtPoint(1, Name(id, n), {100, 0, 0}), 1);
  EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 100, 0}, {200, 100, 0}}));
  // The boxes of (0,0)-(10,10) and (10,0)-(0,10) overlap; (2,2) lies on the first only.
  const NcDbObjectId zig = connection({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, L"Z");
  EXPECT_EQ(AddLepVertexAtPoint(1, Name(zig, n), {2, 2, 0}), 1);
  EXPECT_TRUE(SamePoints(verticesOf(zig), {{0, 0, 0}, {2, 2, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}));
  m_user.Expect(L":answer ok \"Невозможно добавить точки\"");
  EXPECT_EQ(AddLepVertexAtPoint(1, n, {50, 50, 0}), -4);
  EXPECT_EQ(verticesOf(zig).size(), 5u);
}

TEST_F(Geometry, PolylinesGetVerticesAtTheCrossing) {
  auto* lw = new NcDbPolyline;
  for (NcGePoint2d p : {NcGePoint2d(0, 0), NcGePoint2d(10, 0), NcGePoint2d(10, 10)}) lw->addVertexAt(lw->numVerts(), p);
  lw->setClosed(true);
  const NcDbObjectId closed = add(lw);
  const NcDbObjectId run = polyline3d({{0, 20, 0}, {10, 20, 100}});
  makeConnection(closed, L"П1");
  makeConnection(run, L"П2");
  // One line across the closing segment of the first and the 3D run of the second.
  m_user.Expect((L":select " + handleOf(closed) + L" " + handleOf(run) + L"\n4,2\n6,30\n:esc").c_str());
  AddVertexToConnection();
  NcDbObjectPointer<NcDbPolyline> pl(closed, NcDb::kForRead);
  ASSERT_EQ(pl->numVerts(), 4u);
  NcGePoint3d last;
  pl->getPointAt(3, last);
  EXPECT_NEAR(last.x, 4 + 2.0 / 13, 1e-9);  // where y = x meets the line
  EXPECT_NEAR(last.y, 4 + 2.0 / 13, 1e-9);
  NcDbObjectPointer<NcDb3dPolyline> p(run, NcDb::kForRead);
  const std::vector<NcGePoint3d> v = p->vertexPoints();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1].x, 4 + 18.0 / 14, 1e-9);
  EXPECT_NEAR(v[1].z, 10 * v[1].x, 1e-9);  // the crossing takes the run's height
}

TEST_F(Geometry, DeletingInnerVerticesOfObjectsAnd3dPolylinesByWindow) {
  const NcDbObjectId id = Route();
  const NcDbObjectId run = polyline3d({{0, 0, 0}, {100, 0, 5}, {100, 100, 5}, {200, 100, 0}});
  makeConnection(run, L"П3");
  // The first window takes both inner vertices, the second the first vertex of what is left (a connection
  // keeps two vertices, so nothing goes there), then Esc.
  m_user.Expect((L":select " + handleOf(id) + L" " + handleOf(run) + L"\n90,-10\n110,110\n-10,-10\n10,10\n:esc").c_str());
  DelVertexFromConnection();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {200, 100, 0}}));
  NcDbObjectPointer<NcDb3dPolyline> pl(run, NcDb::kForRead);
  EXPECT_TRUE(SamePoints(pl->vertexPoints(), {{0, 0, 0}, {200, 100, 0}}));
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"инд0", L"инд3"}));
}

}  // namespace
