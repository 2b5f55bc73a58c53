#include <gtest/gtest.h>

#include <memory>

#include "calculations/loads/LepLength.h"
#include "calculations/loads/tests/LoadsFixture.h"
#include "drawingdata/ElemRecordSet.h"
#include "platform/nrx/NcDbMline.h"

namespace {

NcDbPolyline* Polyline(std::initializer_list<NcGePoint2d> points) {
  auto* p = new NcDbPolyline;
  for (const NcGePoint2d& v : points) p->addVertexAt(p->numVerts(), v);
  return p;
}

using LepLength = LoadsFixture;

// 12 500 units on a millimetre drawing, 0.5 m added and 10 % reserve: 12.5 + 0.5 + 1.25; the added length
// is taken as entered. In a drawing in metres the units are metres already.
TEST_F(LepLength, MeasuredLengthInMetresWithAddedLengthAndReserve) {
  const struct {
    NcDb::UnitsValue units;
    NcDbEntity* ent;
    double length;
    const char* what;
  } cases[] = {
      {NcDb::kUnitsMillimeters, Polyline({{0, 0}, {5000, 0}, {5000, 7500}}), 14.25, "polyline, millimetres"},
      {NcDb::kUnitsMeters, Polyline({{0, 0}, {12.5, 0}}), 14.25, "polyline, metres"},
      {NcDb::kUnitsMillimeters, new NcDbLine({0, 0, 0}, {7500, 10000, 0}), 14.25, "line"},
      {NcDb::kUnitsMillimeters, new NcDbCircle({0, 0, 0}, NcGeVector3d::kZAxis, 1250), 2 * 3.141592653589793 * 1.25 * 1.1 + 0.5,
       "circle"},
      // Not a curve: the diagonal of its extents.
      {NcDb::kUnitsMillimeters, new NcDbPoint({3, 4, 0}), 0.5, "point"},
  };
  for (const auto& c : cases) {
    db.setInsunits(c.units);
    Elem e = addElem(L"W1", L"Промежуточный элемент", c.ent);
    EXPECT_NEAR(GetLepGeomLength(e.name, 0, L"", true, 0.5, 10), c.length, 1e-9) << c.what;
  }
  // Entered by hand: as stored, without additions or division.
  Elem e = addElem(L"W2");
  rec(e, L"KVE_CONSTRUCTION", {{50, 20.0}});
  EXPECT_DOUBLE_EQ(GetLepGeomLength(e.name, 0, L"", false, 0.5, 10), 20);
  ads_name gone = {0, 0};
  EXPECT_EQ(GetLepGeomLength(gone, 0, L"", true, 0.5, 10), 0);
}

// A connection object of 6.5 m (2 m and 3 m fragments, a 1.5 m rise): the fragments of one laying condition
// take their share of the added length.
TEST_F(LepLength, ConnectionObjectByLayingCondition) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  Elem conn = addElem(L"W1", L"Промежуточный элемент", MakeConnect());
  EXPECT_NEAR(GetLepGeomLength(conn.name, 0, L"", true, 0.5, 10), 6.5 + 0.5 + 0.65, 1e-9);
  EXPECT_NEAR(GetLepGeomLength(conn.name, 4, L"гофра", true, 0.5, 10), 3 + 0.5 * 3 / 6.5 + 0.3, 1e-9);
  // A typed length is the connection's whole: under a condition it is laid under, and nothing elsewhere.
  rec(conn, L"KVE_CONSTRUCTION", {{50, 20.0}});
  EXPECT_DOUBLE_EQ(GetLepGeomLength(conn.name, 4, L"гофра", false, 0.5, 10), 20);
  EXPECT_DOUBLE_EQ(GetLepGeomLength(conn.name, 4, L"лоток", false, 0.5, 10), 0);
  EXPECT_DOUBLE_EQ(GetLepGeomLength(conn.name, 0, L"", false, 0.5, 10), 20);
  auto* mline = new NcDbMline;
  mline->appendSeg({0, 0, 0});
  mline->appendSeg({3000, 0, 0});
  mline->appendSeg({3000, 4000, 0});
  Elem m = addElem(L"W2", L"Промежуточный элемент", mline);
  EXPECT_NEAR(GetLepGeomLength(m.name, 0, L"", true, 0, 0), 7, 1e-9);
}

// By conductors: a multi-core cable counts its cables per pole; a single-core one also its conductors (the
// phase poles and the separate P, N, G conductors). Its own values read from a record set opened on it give
// the same lengths.
TEST_F(LepLength, ByConductors) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  const struct {
    int singleCore;
    double factor;
  } cases[] = {{0, 2}, {1, 4 * 2}};
  for (const auto& c : cases) {
    Elem e = addElem(L"W1", L"Промежуточный элемент", Polyline({{0, 0}, {10000, 0}}));
    rec(e, L"KVE_CONDITION", {{52, 0.0}, {53, 0.0}, {65, 1}, {66, 1}, {70, 1}});
    rec(e, L"KVE_CONSTRUCTION", {{50, 99.0}, {60, c.singleCore}, {66, 2}});
    for (wchar_t p : {L'A', L'B', L'C'}) pole(e, p, {{50, 0.0}});
    pole(e, L'N', {{60, 1}});
    pole(e, L'G', {{60, 0}});
    EXPECT_NEAR(GetLepLength(e.name, false, 0, L""), 10, 1e-9) << c.singleCore;
    EXPECT_NEAR(GetLepLength(e.name, true, 0, L""), 10 * c.factor, 1e-9) << c.singleCore;
    CElemRecordSet recs(e.id);
    EXPECT_NEAR(GetLepLength(e.name, recs, false, 0, L""), 10, 1e-9) << c.singleCore;
    EXPECT_NEAR(GetLepLength(e.name, recs, true, 0, L""), 10 * c.factor, 1e-9) << c.singleCore;
  }
  // Entered by hand, with no condition record and no conductor count: as stored, one conductor per pole.
  Elem e = addElem(L"W2");
  rec(e, L"KVE_CONSTRUCTION", {{50, 20.0}});
  CElemRecordSet recs(e.id);
  EXPECT_DOUBLE_EQ(GetLepLength(e.name, recs, true, 0, L""), 20);
  EXPECT_DOUBLE_EQ(GetLepLength(e.name, true, 0, L""), 20);
}

// An element kept inside a connection (a record of its extension dictionary): the fragments laid under its
// name, else the whole connection; one measured as 0 reports 12.5, one entered as 0 reports 0.
TEST_F(LepLength, ReportLengthOfAnElementInsideAConnection) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  Elem conn = addElem(L"W1", L"Промежуточный элемент", MakeConnect());
  rec(conn, L"KVE_CONDITION", {{52, 0.5}, {53, 10.0}, {70, 1}});
  int count = 0;
  auto inner = [&](const wchar_t* name, int fromDrawing, int singleCore) {
    Elem e;
    const std::wstring key = L"KVE_ELEMENT" + std::to_wstring(++count);
    resbuf* chain = ncutBuildList(1, L"", 0);
    EXPECT_TRUE(AddExtDicRec(conn.id, key.c_str(), chain, &e.id));
    ncutRelRb(chain);
    NcDbObjectId dict;
    EXPECT_TRUE(CreateExtDic(e.id, dict));
    ncdbGetAdsName(e.name, e.id);
    rec(e, L"KVE_DRAW", {{2, name}});
    rec(e, L"KVE_CONDITION", {{70, fromDrawing}});
    rec(e, L"KVE_CONSTRUCTION", {{50, 0.0}, {60, singleCore}, {66, 2}});
    for (wchar_t p : {L'A', L'B', L'C', L'N'}) pole(e, p, {{50, 0.0}});
    return e;
  };
  const double laid = 3 + 0.5 * 3 / 6.5 + 0.3, whole = 6.5 + 0.5 + 0.65;
  const struct {
    Elem e;
    double plain, byConductors;
    const char* what;
  } cases[] = {
      {inner(L"гофра", 1, 1), laid, laid * 4 * 2, "laid under its name, single-core"},
      {inner(L"гофра", 1, 0), laid, laid * 2, "laid under its name"},
      {inner(L"кабель", 1, 1), whole, whole * 2, "no fragment of its name"},
      {inner(L"гофра", 0, 1), 0, 0, "entered as 0"},
      {addElem(L"W9"), 12.5, 12.5, "an entity of its own"},
  };
  rec(cases[4].e, L"KVE_CONDITION", {{70, 1}});
  for (const auto& c : cases) {
    EXPECT_NEAR(GetLepReportLength(c.e.name, false), c.plain, 1e-9) << c.what;
    EXPECT_NEAR(GetLepReportLength(c.e.name, true), c.byConductors, 1e-9) << c.what;
  }
}

}  // namespace
