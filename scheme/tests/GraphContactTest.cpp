// Contact points of entities and the elements in graphic contact with a connection, on small drawings.
#include "scheme/GraphContact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/Layers.h"
#include "platform/nrx/NcDbEntities.h"
#include "scheme/NderLinks.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Points = std::vector<NcGePoint3d>;

// Stand-ins for the hooks the module installs: a polyline counts as a connection with fixed lead points;
// a point is in an element's zone when it lies within 0.2 of the element's ends.
bool FakeFeelers(const NcDbEntity* ent, Points& vertices, Points& starts, Points& ends) {
  const NcDbPolyline* pl = NcDbPolyline::cast(ent);
  if (!pl) return false;
  vertices = {{0, 0, 0}, {10, 0, 0}};
  starts = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
  ends = {{10, 0, 0}, {10, 0, 0}, {10, 2, 0}};
  return true;
}

bool FakeZone(const Points& points, const ads_name elem) {
  NcDbObjectPointer<NcDbLine> line(IdFromEName(elem), NcDb::kForRead);
  if (!line) return false;
  for (const NcGePoint3d& p : points)
    for (const NcGePoint3d& end : {line->startPoint(), line->endPoint()})
      if (p.distanceTo(end) < 0.2) return true;
  return false;
}

bool DifferentLetters(const wchar_t* a, const wchar_t* b) { return std::wstring(a) == b; }

class GraphContact : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    m_feelers = SetConnectFeelerPointsFn(FakeFeelers);
    m_zone = SetElemInLepCaptureZoneFn(FakeZone);
  }
  void TearDown() override {
    SetConnectFeelerPointsFn(m_feelers);
    SetElemInLepCaptureZoneFn(m_zone);
    SetSameLayerGroupFn(nullptr);
    SchemeFixture::TearDown();
  }
  Elem elem(NcDbEntity* ent, const wchar_t* name, const wchar_t* group, const wchar_t* layer = L"0") {
    if (std::wstring(layer) != L"0") CreateLayer(layer, 7, false, false, false);
    ent->setLayer(layer);
    Elem e;
    e.id = addEntity(ent);
    nameOf(e.id, e.name);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_DRAW", Chain{ncutBuildList(2, name, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, group, 60, 0, 0)}));
    return e;
  }
  Elem line(NcGePoint3d a, NcGePoint3d b, const wchar_t* name, const wchar_t* group = L"Электроприемник",
            const wchar_t* layer = L"0") {
    return elem(new NcDbLine(a, b), name, group, layer);
  }
  static std::vector<std::wstring> found(const Elem& e) {
    resbuf* chain = nullptr;
    GetGraphContactElems(e.name, chain);
    std::vector<std::wstring> names;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      CString d;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, d);
      names.emplace_back(d.GetString());
    }
    FreeRb(chain);
    return names;
  }

 private:
  ConnectFeelerPointsFn m_feelers = nullptr;
  ElemInLepCaptureZoneFn m_zone = nullptr;
};

const NcGePoint3d kUnset(-7777777777.0, -7777777777.0, -7777777777.0);

TEST_F(GraphContact, CableEndsFollowTheVerticesUnlessTheyLieOnTheEnds) {
  auto* pl = new NcDbPolyline();
  pl->addVertexAt(0, {0, 0});
  Elem cable = elem(pl, L"W", L"Соединение");
  Elem plain = line({1, 2, 0}, {3, 4, 0}, L"R");
  Elem text = elem(new NcDbText({0, 0, 0}, L"T"), L"T", L"Электроприемник");
  Points points;
  ASSERT_TRUE(GetEntContactPoints(cable.name, points, true));
  EXPECT_EQ(points, (Points{{0, 0, 0}, {10, 0, 0}, kUnset, {0, 1, 0}, {0, 2, 0}, kUnset, kUnset, {10, 2, 0}}));
  ASSERT_TRUE(GetEntContactPoints(plain.name, points, true));
  EXPECT_EQ(points, (Points{{1, 2, 0}, {3, 4, 0}, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}));
  ASSERT_TRUE(GetEntContactPoints(plain.name, points, false));
  EXPECT_EQ(points.size(), 2u);
  EXPECT_FALSE(GetEntContactPoints(text.name, points, true));
  EXPECT_TRUE(points.empty());

  Points all, phase, neutral, protective;
  ASSERT_TRUE(GetContactPoints(cable.name, all, phase, neutral, protective));
  EXPECT_EQ(all.size(), 8u);
  EXPECT_EQ(phase, (Points{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}}));
  EXPECT_EQ(neutral, (Points{{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 0, 0}}));
  EXPECT_EQ(protective, (Points{{0, 0, 0}, {10, 0, 0}, {0, 2, 0}, {10, 2, 0}}));
  ASSERT_TRUE(GetContactPoints(plain.name, all, phase, neutral, protective));
  EXPECT_EQ(protective, (Points{{1, 2, 0}, {3, 4, 0}}));
}

TEST_F(GraphContact, TouchingElementsAreFoundButNeverConnections) {
  Elem cable = line({0, 0, 0}, {100, 0, 0}, L"W1", L"Соединение");
  line({100, 0, 0}, {100, -20, 0}, L"R1");
  line({0, 0, 0}, {0, 30, 0}, L"R2");
  line({100, 0, 0}, {150, 50, 0}, L"W2", L"Соединение");
  line({50, -1, 0}, {50, 1, 0}, L"R3");  // crosses the cable, but not at a contact point
  line({200, 0, 0}, {210, 0, 0}, L"R4");
  EXPECT_EQ(found(cable), (std::vector<std::wstring>{L"R2", L"R1"}));

  NderLinkNode* links = nullptr;
  GetGraphContactLinks(cable.name, links);
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->ownSide, 0);
  EXPECT_EQ(links->partnerSide, 1);
  EXPECT_EQ(links->ownNumber, 1);
  EXPECT_EQ(links->partnerNumber, 1);
  ASSERT_NE(links->next, nullptr);
  EXPECT_EQ(links->next->next, nullptr);
  FreeNderLinkList(links);
}

TEST_F(GraphContact, ATouchingLabelStandsForItsElement) {
  Elem cable = line({0, 0, 0}, {100, 0, 0}, L"W1", L"Соединение");
  Elem far = line({500, 500, 0}, {510, 500, 0}, L"R5");
  Elem label = line({100, 0, 0}, {100, 5, 0}, L"R5");
  ASSERT_TRUE(AddExtDicRec(far.id, L"KVE_LABEL1", Chain{ncutBuildList(330, label.name, 0)}));
  ASSERT_TRUE(RemoveExtDicRec(label.id, L"KVE_WHAT"));
  ASSERT_TRUE(AddExtDicRec(label.id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник",
                                                                       60, 1, 330, far.name, 0)}));
  resbuf* chain = nullptr;
  GetGraphContactElems(cable.name, chain);
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(IsEqualEName(chain->resval.rlname, far.name));
  EXPECT_EQ(chain->rbnext, nullptr);
  FreeRb(chain);
}

TEST_F(GraphContact, LayerGroupsDecideByTheBaseLayerOfInactiveElements) {
  SetSameLayerGroupFn(DifferentLetters);
  Elem cable = line({0, 0, 0}, {100, 0, 0}, L"W1", L"Соединение", L"A");
  line({100, 0, 0}, {100, -20, 0}, L"R1", L"Электроприемник", L"B");
  Elem inactive = line({0, 0, 0}, {0, -20, 0}, L"R2", L"Электроприемник", kInactiveLayer);
  ASSERT_TRUE(RemoveExtDicRec(inactive.id, L"KVE_DRAW"));
  ASSERT_TRUE(AddExtDicRec(inactive.id, L"KVE_DRAW", Chain{ncutBuildList(2, L"R2", 3, L"A", 0)}));
  EXPECT_EQ(found(cable), std::vector<std::wstring>{L"R2"});
}

}  // namespace
