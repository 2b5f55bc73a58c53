#include <gtest/gtest.h>

#include "connections/object/ConvertToLep.h"
#include "connections/object/tests/LayingFixture.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/WholeRecords.h"
#include "scheme/PolusBind.h"

namespace {

// A LINE connection W with input 1 of poles A and N (N in use), dressing triangles at both ends, terminals
// at the end, a label and a link to a partner element Q.
class ConvertToLep : public LayingFixture {
 protected:
  void SetUp() override {
    LayingFixture::SetUp();
    line = add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
    makeConnection(line, L"W1",
                   ncutBuildList(40, 2.5, 41, 1.5, 44, 3.0, 45, 4.0, 62, 1, 63, 1, 64, 0, 65, 1, 66, 0, 67, 1, 0));
    for (const wchar_t* rec : {L"KVE_POLUSA11", L"KVE_POLUSN11"}) {
      resbuf* chain = ncutBuildList(1, rec, 60, 1, 61, 0, 0);
      AddExtDicRec(line, rec, chain);
      ncutRelRb(chain);
    }
    resbuf* net = ncutBuildList(1, L"KVE_NET11", 2, L"", 40, 380.0, 41, 380.0, 42, 220.0, 60, 0, 0);
    AddExtDicRec(line, L"KVE_NET11", net);
    ncutRelRb(net);
    partner = add(new NcDbCircle({150, 0, 0}, NcGeVector3d::kZAxis, 5));
    makeConnection(partner, L"Q1");
    label = add(new NcDbText({50, 5, 0}, L"W1", NcDbObjectId(), 2.5, 0));
    ads_name l, w, q;
    ncdbGetAdsName(l, label), ncdbGetAdsName(w, line), ncdbGetAdsName(q, partner);
    resbuf* labelRec = ncutBuildList(330, l, 0);
    AddExtDicRec(line, L"KVE_LABEL1", labelRec);
    ncutRelRb(labelRec);
    resbuf* labelWhat = ncutBuildList(60, 1, 330, w, 0);
    AddExtDicRec(label, L"KVE_WHAT", labelWhat);
    ncutRelRb(labelWhat);
    WritePolusBind(w, 2, 1, q, 1, 1, L"KVE_NDER", L'A');
  }
  static ads_name& nameOf(NcDbObjectId id, ads_name& out) {
    ncdbGetAdsName(out, id);
    return out;
  }
  NcDbObjectId line, partner, label;
};

TEST_F(ConvertToLep, ALineConnectionBecomesATwoVertexObjectWithItsRecordsAndLinks) {
  m_user.Expect(L":select all\n:answer ok \"Связи восстановлены\"");
  ConvertToLepObject();
  EXPECT_TRUE(line.isErased());
  NcDbObjectId made = lastEntity();
  NcDbObjectPointer<ZT_Connect> c(made, NcDb::kForRead);
  ASSERT_EQ(c.openStatus(), Nc::eOk);
  std::vector<NcGePoint3d> v, leads;
  c->GetVertices(v);
  EXPECT_TRUE(SamePoints(v, {{0, 0, 0}, {100, 0, 0}}));
  std::int16_t mode = 0;
  c->GetStartFeelerMode(mode);
  EXPECT_EQ(mode, 3);
  c->GetEndFeelerMode(mode);
  EXPECT_EQ(mode, 2);
  double size = 0;
  c->GetStartFeelerSize(size);
  EXPECT_DOUBLE_EQ(size, 2.5);
  // Leads of the start are drawn for the conductors present: N leaves the first vertex, PE (not used) does not.
  c->GetStartFeelerPoints(leads);
  EXPECT_GT(leads[1].distanceTo(v[0]), 0.1);
  EXPECT_TRUE(leads[2].isEqualTo(v[0]));
  c.close();
  CString designation;
  EXPECT_TRUE(GetElemString(made, L"KVE_DRAW", 2, designation));
  EXPECT_EQ(designation, L"W1");
  EXPECT_TRUE(HasExtDicRec(made, L"KVE_POLUSA11"));
  ads_name owner, m;
  ASSERT_TRUE(GetENameFromExtDic(label, L"KVE_WHAT", 330, owner));
  EXPECT_TRUE(IsEqualEName(owner, nameOf(made, m)));
  // The partner's back link now names the new object under its key.
  resbuf* back = GetExtDicRecNames(partner, L"KVE_NDER");
  ASSERT_NE(back, nullptr);
  ads_name named;
  GetENameFromExtDic(partner, back->resval.rstring, 330, named);
  EXPECT_TRUE(IsEqualEName(named, m));
  EXPECT_NE(std::wstring(back->resval.rstring).find(GetPartnerIdText(m).GetString()), std::wstring::npos);
  FreeRb(back);

  // A connection object already counts as converted and stays.
  m_user.Expect(L":select all");
  ConvertToLepObject();
  EXPECT_EQ(lastEntity(), made);
  EXPECT_FALSE(made.isErased());
}

TEST_F(ConvertToLep, WithoutPolesAndLeadFlagsTheLeadsStayOnTheEnds) {
  NcDbObjectId bare = add(new NcDbLine({0, 50, 0}, {40, 50, 0}));
  makeConnection(bare, L"W2");
  ads_name elem;
  nameOf(bare, elem);
  m_user.Expect(L":answer ok");
  ASSERT_TRUE(ConvertElemToConnect(elem, elem));
  NcDbObjectPointer<ZT_Connect> c(IdFromEName(elem), NcDb::kForRead);
  ASSERT_EQ(c.openStatus(), Nc::eOk);
  std::vector<NcGePoint3d> leads;
  c->GetStartFeelerPoints(leads);
  EXPECT_TRUE(SamePoints(leads, std::vector<NcGePoint3d>(6, NcGePoint3d(0, 50, 0))));
  std::int16_t mode = 9;
  c->GetStartFeelerMode(mode);
  EXPECT_EQ(mode, 0);
  c.close();
  // A circle is no line-like connection.
  ads_name q;
  EXPECT_FALSE(ConvertElemToConnect(nameOf(partner, q), q));
  EXPECT_FALSE(partner.isErased());
}

TEST_F(ConvertToLep, BackToAPolylineAndACancelledRedrawKeepsTheElement) {
  NcDbObjectId obj = connection({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}}, L"W3");
  ads_name elem;
  nameOf(obj, elem);
  m_user.Expect(L":answer ok");
  ASSERT_TRUE(ConvertElemToPolyline(elem, elem));
  NcDbObjectPointer<NcDbPolyline> pl(IdFromEName(elem), NcDb::kForRead);
  ASSERT_EQ(pl.openStatus(), Nc::eOk);
  ASSERT_EQ(pl->numVerts(), 3u);
  NcGePoint2d p;
  pl->getPointAt(2, p);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 10);
  pl.close();
  EXPECT_TRUE(obj.isErased());

  // The circle has no points: the user redraws it; Esc at once draws nothing and the element keeps its entity.
  ads_name q;
  nameOf(partner, q);
  NcDbObjectId before = lastEntity();
  m_user.Expect(L":esc");
  EXPECT_FALSE(ConvertElemToPolyline(q, q));
  EXPECT_FALSE(partner.isErased());
  EXPECT_TRUE(HasExtDicRec(partner, L"KVE_WHAT"));
  EXPECT_EQ(lastEntity(), before);
  m_user.Expect(L"0,0\n5,5\n:enter\n:answer ok");
  ASSERT_TRUE(ConvertElemToPolyline(q, q));
  EXPECT_TRUE(partner.isErased());
  EXPECT_TRUE(HasExtDicRec(IdFromEName(q), L"KVE_WHAT"));
}

TEST_F(ConvertToLep, NothingPickedOrNoConnectionsAmongThem) {
  m_user.Expect(L":esc\n:answer ok \"Не задана группа примитивов\"");
  ConvertToLepObject();
  m_user.Expect(L":select " + handleOf(label) + L"\n:answer ok \"Не выбраны ЛЭП\"");
  ConvertToLepObject();
  EXPECT_FALSE(line.isErased());
}

}  // namespace
