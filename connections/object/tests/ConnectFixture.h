/*
 * Gives the connection tests a common base: a drawing that is the working database while a test
 * runs, and a builder for a connection filled with known values. Describe and Prefs then turn an
 * object into plain values, so that two objects can be compared in one step each. They split the
 * object between them: geometry, leads and laying data go into the text, the settings copies into
 * the number list.
 */
#pragma once
// A working drawing with the connection class registered, and a three-vertex connection to file and measure.

#include <gtest/gtest.h>

#include "connections/object/ZT_Connect.h"
#include "platform/nrx/NcDbDatabase.h"

class ConnectFixture : public ::testing::Test {
 protected:
  // Runs once per suite, before the first test. rxInit registers the class, and the hierarchy has
  // to be built after it, or the runtime does not yet know ZT_Connect.
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  // Cleared here because db dies with the fixture right after, and the host would keep a pointer
  // to a destroyed drawing.
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  // Vertices (0,0) (a,0) (a,b); heights 0.5, 2.0 and 7.0; every list filled with distinct values.
  static ZT_Connect* MakeConnect(double a = 2000, double b = 3000, std::vector<std::int16_t> kinds = {1, 1, 1}) {
    // The caller owns the result: either hold it in a unique_ptr or append it to a drawing and
    // close it.
    auto* c = new ZT_Connect();
    std::vector<NcGePoint3d> v = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}};
    c->SetColorCount(1);
    c->SetColorList({256});
    c->SetFlag(1);
    c->SetVertexCount(3);
    c->SetVertices(v);
    c->SetSegmentKinds(kinds);
    c->SetStartFeelerPoints({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}});
    c->SetEndFeelerPoints({{9, 1, 0}, {9, 2, 0}, {9, 3, 0}, {8, 1, 0}, {8, 2, 0}, {8, 3, 0}});
    c->SetStartFeelerMode(1);
    c->SetStartFeelerSize(4.5);
    c->SetEndFeelerMode(3);
    c->SetEndFeelerSize(2.25);
    c->Heights = {0.5, 2.0, 7.0};
    c->LayingIndividual = {L"труба", L"гофра", L""};
    c->LayingGroup = {L"лоток", L"", L""};
    c->LayingPlacement = {L"по стене", L"в полу", L""};
    c->RiseLayingIndividual = {L"", L"стояк", L""};
    c->RiseLayingGroup = {L"", L"короб", L""};
    c->RiseLayingPlacement = {L"", L"в шахте", L""};
    c->SegmentColors = {1, 2, 256};
    c->HeightTextPoints = {v[0], {a + 10, 10, 0}, v[2]};
    c->SegmentLinetypes = {kConnectOwnLinetype, L"DASHED", kConnectOwnLinetype};
    c->ConnectPref60 = 1;
    c->ConnectPref39 = 250;
    c->ConnectPref40 = 500;
    c->ConnectPref41 = 800;
    c->ConnectPref42 = 100;
    c->ConnectPref43 = 300;
    return c;
  }

  NcDbDatabase db;
};

// Every field of a connection as one text, for comparing two objects.
inline std::wstring Describe(const ZT_Connect* c) {
  std::wstring out;
  // to_wstring writes six decimals, so 4.5 becomes 4.500000 and a difference below about a
  // millionth does not show.
  auto num = [&out](double v) { out += std::to_wstring(v) + L";"; };
  auto pt = [&](const NcGePoint3d& p) { num(p.x), num(p.y), num(p.z); };
  auto vec = [&](const NcGeVector3d& v) { num(v.x), num(v.y), num(v.z); };
  auto texts = [&out](const std::vector<std::wstring>& l) {
    // The bar follows empty texts too, which keeps positions visible: an empty text and then "a"
    // gives "|a|", the other way round "a||".
    for (const auto& t : l) out += t + L"|";
    out += L"\n";
  };
  std::int16_t s = 0;
  double d = 0;
  NcGeVector3d axis;
  std::vector<NcGePoint3d> pts;
  std::vector<std::int16_t> kinds;
  std::vector<std::int32_t> colors;
  c->GetColorCount(s), num(s);
  c->GetFlag(s), num(s);
  c->GetVertexCount(s), num(s);
  c->GetColorList(colors);
  for (auto v : colors) num(v);
  c->GetXAxis(axis), vec(axis);
  c->GetYAxis(axis), vec(axis);
  c->GetZAxis(axis), vec(axis);
  // The labels separate neighbouring lists. Without them a point moved from the end of one list to
  // the start of the next would give the same text.
  out += L"\nV:";
  c->GetVertices(pts);
  for (auto& p : pts) pt(p);
  out += L"\nS:";
  c->GetStartFeelerPoints(pts);
  for (auto& p : pts) pt(p);
  out += L"\nE:";
  c->GetEndFeelerPoints(pts);
  for (auto& p : pts) pt(p);
  out += L"\nF:";
  c->GetStartFeelerMode(s), num(s);
  c->GetStartFeelerSize(d), num(d);
  c->GetEndFeelerMode(s), num(s);
  c->GetEndFeelerSize(d), num(d);
  out += L"\nK:";
  c->GetSegmentKinds(kinds);
  for (auto v : kinds) num(v);
  out += L"\nH:";
  for (auto v : c->Heights) num(v);
  out += L"\nC:";
  for (auto v : c->SegmentColors) num(v);
  out += L"\nT:";
  for (auto& p : c->HeightTextPoints) pt(p);
  out += L"\n";
  for (auto* l : {&c->LayingIndividual, &c->LayingGroup, &c->LayingPlacement, &c->RiseLayingIndividual,
                  &c->RiseLayingGroup, &c->RiseLayingPlacement, &c->SegmentLinetypes})
    texts(*l);
  return out;
}

// The settings copies, which the DXF form leaves out.
inline std::vector<double> Prefs(const ZT_Connect* c) {
  return {double(c->ConnectPref60), c->ConnectPref39, c->ConnectPref40, c->ConnectPref41, c->ConnectPref42,
          c->ConnectPref43};
}
