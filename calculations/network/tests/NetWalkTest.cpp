// The walks of a supply tree into knots over small schemes: the knots, branch lists and trunk of a source
// feeding two cables worked by hand; branches ending at a switched-off breaker, a load node at the end of a
// line, a knot with two phases, second sources, a connection point into a second drawing; the depth limit
// and a ring of links.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "calculations/network/tests/NetworkFixture.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/Layers.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/FormCircuit.h"

namespace {

class NetWalk : public NetworkFixture {};

// ИП1 (10 + j20 mΩ) feeds W1 (100 m) to М1 (30 kVA) and W2 (200 m) to М2 (20 kVA), all with N.
TEST_F(NetWalk, SourceFeedingTwoCables) {
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), w2 = cable(L"W2", 200);
  NetElem m1 = receiver(L"М1", 30), m2 = receiver(L"М2", 20);
  link(s, w1);
  link(s, w2);
  link(w1, m1);
  link(w2, m2);
  ASSERT_TRUE(walk(s));

  const Complex chain1 = kTinyZ + cableZ(100) + receiverZ(30), chain2 = kTinyZ + cableZ(200) + receiverZ(20);
  const Complex path1 = kTinyZ + cableZ(100), path2 = kTinyZ + cableZ(200);
  ASSERT_EQ(count(result.phaseKnots), 1);
  PowerCalcKnot* k = result.phaseKnots;
  EXPECT_EQ(k->level, 1);
  EXPECT_TRUE(IsEqualEName(k->elem, s.name));
  EXPECT_TRUE(IsEqualEName(k->parentElem, s.name));
  EXPECT_STREQ(k->name, L"ИП1");
  EXPECT_EQ(k->hasA + k->hasB + k->hasC, 3);
  EXPECT_EQ(k->hasNeutral, 1);
  for (Complex zeq : {k->ZeqA, k->ZeqB, k->ZeqC}) EXPECT_TRUE(Near(zeq, 1 / (1 / chain1 + 1 / chain2)));
  const std::vector<double> chainR = reals(k->chainRB), chainX = reals(k->chainXB);
  ASSERT_EQ(chainR.size(), 2u);
  EXPECT_NEAR(chainR[0], chain1.re, 1e-12);
  EXPECT_NEAR(chainX[1], chain2.im, 1e-12);
  const std::vector<double> pathR = reals(k->pathRC), pathX = reals(k->pathXC);
  ASSERT_EQ(pathR.size(), 2u);
  EXPECT_NEAR(pathR[1], path2.re, 1e-12);
  EXPECT_NEAR(pathX[0], path1.im, 1e-12);
  EXPECT_EQ(names(k->childrenA), (std::vector<std::wstring>{L"М1", L"М2"}));
  EXPECT_EQ(partners(k->linksA), (std::vector<std::wstring>{L"W1", L"W2"}));
  ASSERT_NE(k->chainsA, nullptr);
  EXPECT_EQ(chainElems(k->chainsA), (std::vector<std::wstring>{L"W1", L"М1"}));
  EXPECT_EQ(chainElems(k->chainsA->next), (std::vector<std::wstring>{L"W2", L"М2"}));
  EXPECT_NEAR(k->chainsA->elems->R[0], cableZ(100).re, 1e-15);
  EXPECT_NEAR(k->chainsA->elems->X[0], cableZ(100).im, 1e-15);
  EXPECT_EQ(k->chainsA->elems->next->R[0], kTiny);  // a receiver keeps the preset

  // The neutral: the cables' main cores, the receivers negligible, the source not in the neutral path.
  ASSERT_EQ(count(result.neutralKnots), 1);
  PowerCalcKnot* n = result.neutralKnots;
  EXPECT_TRUE(IsEqualEName(n->elem, s.name));
  const Complex zn1 = kTinyZ + cableZ(100) + kTinyZ, zn2 = kTinyZ + cableZ(200) + kTinyZ;
  EXPECT_TRUE(Near(n->ZeqN, 1 / (1 / zn1 + 1 / zn2)));
  EXPECT_TRUE(Near(ctx.YneutralBelow, 1 / zn1 + 1 / zn2));
  EXPECT_EQ(names(n->childrenN), (std::vector<std::wstring>{L"М1", L"М2"}));
  EXPECT_EQ(n->chainsA, nullptr);
  EXPECT_EQ(k->chainsN, nullptr);

  for (Complex z : {ctx.ZtrunkA, ctx.ZtrunkB, ctx.ZtrunkC}) EXPECT_TRUE(Near(z, kTinyZ + Z(0.01, 0.02)));
  EXPECT_TRUE(Near(ctx.ZtrunkN, kTinyZ + kTinyZ));
  ASSERT_EQ(ctx.trunk.size(), 3u);  // the source once per phase walk
  for (const NetTrunkElem& t : ctx.trunk) EXPECT_TRUE(IsEqualEName(t.elem, s.name));
  EXPECT_EQ(names(receivers), (std::vector<std::wstring>{L"М1", L"М2"}));
}

// The elements before the first branching lie on the trunk; a second source on the trunk is passed like any
// element, one below the first knot ends its branch as a break.
TEST_F(NetWalk, TrunkAndSecondSources) {
  NetElem s = source(L"ИП1"), qf = elem(L"QF1"), s2 = source(L"ИП2", 30, 40), k = elem(L"ЩР1");
  NetElem w1 = cable(L"W1", 100), m1 = receiver(L"М1", 30), s3 = source(L"ИП3");
  link(s, qf);
  link(qf, s2);
  link(s2, k);
  link(k, w1);
  link(w1, m1);
  link(k, s3);
  ASSERT_TRUE(walk(s));
  ASSERT_EQ(count(result.phaseKnots), 1);
  PowerCalcKnot* knot = result.phaseKnots;
  EXPECT_TRUE(IsEqualEName(knot->elem, k.name));
  EXPECT_TRUE(IsEqualEName(knot->parentElem, s.name));  // level 0 starts at the source
  EXPECT_TRUE(Near(ctx.ZtrunkA, kTinyZ + Z(0.01, 0.02) + kTinyZ + Z(0.03, 0.04) + kTinyZ));
  std::vector<std::wstring> trunk;
  for (const NetTrunkElem& t : ctx.trunk) trunk.push_back(designation(t.elem));
  EXPECT_EQ(trunk, (std::vector<std::wstring>{L"ИП1", L"QF1", L"ИП2", L"ЩР1", L"ИП1", L"QF1", L"ИП2", L"ЩР1", L"ИП1",
                                              L"QF1", L"ИП2", L"ЩР1"}));
  const std::vector<double> chainR = reals(knot->chainRA);
  ASSERT_EQ(chainR.size(), 2u);
  EXPECT_NEAR(chainR[1], kTiny + 9999999999999.0, 1e-3);  // ИП3: the break alone, not its own impedance
  EXPECT_EQ(names(knot->childrenA), (std::vector<std::wstring>{L"М1", L""}));
  EXPECT_EQ(chainElems(knot->chainsA->next), std::vector<std::wstring>{});
}

// A branch ending at a switched-off breaker adds the phase break; the breaker stays where the circuit former
// left it; a load node at the end of a line becomes a knot whose single branch is open.
TEST_F(NetWalk, BranchEnds) {
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), m1 = receiver(L"М1", 30), qf = elem(L"QF2");
  NetElem w3 = cable(L"W3", 50), node = elem(L"ЩР3");
  link(s, w1);
  link(w1, m1);
  link(s, qf);
  link(s, w3);
  link(w3, node);
  cond(qf, 63, 1);
  LoadNode* rec = NewLoadNode();
  rec->nLevel = 2;
  ads_name_set(node.name, rec->elem);
  ctx.loadRecords = rec;
  ASSERT_TRUE(walk(s));
  ctx.loadRecords = nullptr;
  FreeLoadNodeList(rec);

  PowerCalcKnot* root = knot(s);
  ASSERT_NE(root, nullptr);
  const std::vector<double> chainR = reals(root->chainRA), chainX = reals(root->chainXA);
  ASSERT_EQ(chainR.size(), 3u);
  const Complex branch1 = kTinyZ + cableZ(100) + receiverZ(30);
  EXPECT_NEAR(chainR[1], kTiny + 9999999999999.0, 1e-3);
  EXPECT_NEAR(chainX[1], kTiny + 9999999999999.0, 1e-3);
  EXPECT_TRUE(Near(root->ZeqA, 1 / (1 / branch1 + 1 / Z(chainR[1], chainX[1]) + 1 / Z(chainR[2], chainX[2])), 1e-12));
  EXPECT_TRUE(Near(root->ZeqA, branch1, 1e-6));  // the open branches carry next to nothing
  EXPECT_EQ(names(root->childrenA), (std::vector<std::wstring>{L"М1", L"", L"ЩР3"}));

  PowerCalcKnot* end = knot(node);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->level, 2);
  EXPECT_TRUE(IsEqualEName(end->parentElem, s.name));
  EXPECT_EQ(reals(end->chainRA), (std::vector<double>{7777777777.0 + 9999999999999.0}));
  EXPECT_EQ(reals(end->chainXA), (std::vector<double>{9999999999999.0}));
  ASSERT_NE(end->chainsA, nullptr);
  EXPECT_EQ(chainElems(end->chainsA), (std::vector<std::wstring>{L"ЩР3"}));
  EXPECT_EQ(end->chainsA->elems->R[0], 7777777778.0);
  EXPECT_EQ(end->chainsA->elems->X[0], 0.0);
  ASSERT_NE(end->linksA, nullptr);
  EXPECT_TRUE(IsEqualEName(end->linksA->Partner, node.name));
  EXPECT_EQ(end->linksA->PartnerSide, 1000);
  // The line's branch at the root ends at the node: the node's own impedance is added nowhere.
  const CalcChain* third = root->chainsA->next->next;
  EXPECT_EQ(chainElems(third), (std::vector<std::wstring>{L"W3", L"ЩР3"}));
  EXPECT_EQ(third->elems->next->R[0], 7777777778.0);
  EXPECT_TRUE(Near(Z(chainR[2], chainX[2]), kTinyZ + cableZ(50) + end->ZeqA, 1e-12));
  // The neutral walk takes the same node for a break, not for a knot.
  EXPECT_EQ(knot(node, true), nullptr);
}

// A knot element with phases A and B only keeps phase C at its presets.
TEST_F(NetWalk, KnotWithTwoPhases) {
  NetElem s = source(L"ИП1"), k = elem(L"ЩР1", kMiddleRole, L"ABN");
  NetElem r1 = receiver(L"Н1", 5, 0.9, L"ABN"), r2 = receiver(L"Н2", 5, 0.9, L"ABN");
  link(s, k, L"ABN");
  link(k, r1, L"ABN");
  link(k, r2, L"ABN");
  ASSERT_TRUE(walk(s));
  PowerCalcKnot* knotK = knot(k);
  ASSERT_NE(knotK, nullptr);
  EXPECT_EQ(knotK->hasC, 0);
  EXPECT_LT(std::hypot(knotK->ZeqA.re, knotK->ZeqA.im), 1e3);
  EXPECT_LT(std::hypot(knotK->ZeqB.re, knotK->ZeqB.im), 1e3);
  EXPECT_EQ(knotK->ZeqC.re, 1e10);
  EXPECT_EQ(knotK->ZeqC.im, 1e10);
  EXPECT_EQ(knotK->chainsC, nullptr);
  EXPECT_EQ(knotK->linksC, nullptr);
  EXPECT_EQ(knotK->chainRC, nullptr);
  EXPECT_EQ(knotK->childrenC, nullptr);
  EXPECT_EQ(names(knotK->childrenB), (std::vector<std::wstring>{L"Н1", L"Н2"}));
}

// A fault on phase A in the middle of a branch: that element and everything after it on the branch take the
// fault impedance; the other branch and the other phases keep their own.
TEST_F(NetWalk, FaultImpedanceOnItsBranch) {
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), qf = elem(L"QF1"), w2 = cable(L"W2", 200);
  NetElem m1 = receiver(L"М1", 30), m2 = receiver(L"М2", 20);
  link(s, w1);
  link(w1, qf);
  link(qf, m1);
  link(s, w2);
  link(w2, m2);
  ShortFaultTask fault{};
  ads_name_set(qf.name, fault.Elem);
  fault.A = 1;
  fault.TransitionR = 5;  // mΩ
  ctx.fault = &fault;
  ASSERT_TRUE(walk(s));
  PowerCalcKnot* root = result.phaseKnots;
  ASSERT_NE(root, nullptr);
  const Complex zf{kTiny + 0.005, kTiny};
  const std::vector<double> chainRA = reals(root->chainRA), chainRB = reals(root->chainRB);
  ASSERT_EQ(chainRA.size(), 2u);
  EXPECT_NEAR(chainRA[0], kTiny + cableZ(100).re + 2 * zf.re, 1e-12);  // QF1 and М1 faulted
  EXPECT_NEAR(chainRA[1], kTiny + cableZ(200).re + receiverZ(20).re, 1e-9);
  EXPECT_NEAR(chainRB[0], kTiny + cableZ(100).re + kTiny + receiverZ(30).re, 1e-9);
}

// A connection point leads the walk into the drawing it names; the links there are tagged too.
TEST_F(NetWalk, ConnectionPointIntoASecondDrawing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv_net_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring pathA = (dir / "A.dxf").wstring(), pathB = (dir / "B.dxf").wstring();
  auto point = [](const wchar_t* designation, const std::wstring& file, const wchar_t* other) {
    NetElem p = elem(designation);
    ModStringInExtDic(p.id, L"KVE_WHAT", 2, L"Точка связи схемы");
    ModStringInExtDic(p.id, L"KVE_CONDITION", 1, file.c_str());
    ModStringInExtDic(p.id, L"KVE_CONDITION", 2, other);
    return p;
  };
  NcDbDatabase side;
  prepare(side);
  NetElem pb1 = point(L"PB1", pathA, L"PA1"), w3 = cable(L"W3", 40), m3 = receiver(L"М3", 10);
  link(pb1, w3);
  link(w3, m3);
  ASSERT_EQ(side.saveAs(pathB.c_str()), Nc::eOk);
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), pa1 = point(L"PA1", pathB, L"PB1");
  NetElem w2 = cable(L"W2", 200), m2 = receiver(L"М2", 20);
  link(s, w1);
  link(w1, pa1);
  link(s, w2);
  link(w2, m2);
  ASSERT_EQ(db.saveAs(pathA.c_str()), Nc::eOk);
  ctx.bases = {&db, &side};
  ASSERT_TRUE(walk(s));

  PowerCalcKnot* root = result.phaseKnots;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(names(root->childrenA), (std::vector<std::wstring>{L"М3", L"М2"}));
  EXPECT_EQ(chainElems(root->chainsA), (std::vector<std::wstring>{L"W1", L"PB1", L"W3", L"М3"}));
  EXPECT_NEAR(reals(root->chainRA)[0], kTiny + cableZ(100).re + kTiny + cableZ(40).re + receiverZ(10).re, 1e-9);
  EXPECT_EQ(tag(w3, pb1), CString(L"KVE_PREV"));
  EXPECT_EQ(tag(w3, m3, L'C'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(m3, w3, L'N'), CString(L"KVE_PREV"));
  EXPECT_EQ(names(receivers), (std::vector<std::wstring>{L"М3", L"М2"}));

  // Without the second drawing the point stays an element of its own and its branch breaks there.
  FreePowerCalcKnotList(result.phaseKnots);
  FreePowerCalcKnotList(result.neutralKnots);
  ctx.bases = {&db};
  ASSERT_TRUE(WalkPhaseTree(ctx, 0));
  EXPECT_EQ(names(result.phaseKnots->childrenA), (std::vector<std::wstring>{L"", L"М2"}));
  std::filesystem::remove_all(dir);
}

// The neutral network: its own links, PEN ones included, from the knot the load calculation or the neutral
// mark names; a neutral link towards an element that feeds the knot in phase is not followed back; an
// element that the phase walks left inactive passes nothing on to an element with phases.
TEST_F(NetWalk, NeutralNetwork) {
  NetElem s = source(L"ИП1"), u = elem(L"QF1"), k = elem(L"ЩР1");
  NetElem w1 = cable(L"W1", 100), m1 = receiver(L"М1", 30);
  NetElem w2 = cable(L"W2", 200, 0.5, 0.08, L"ABCP"), m2 = receiver(L"М2", 20, 0.8, L"ABCP");
  NetElem qf3 = elem(L"QF3"), m3 = receiver(L"М3", 10);
  link(s, u, L"ABC");
  link(u, k, L"ABC");
  link(s, k, L"N");
  link(u, k, L"N");
  link(k, w1);
  link(w1, m1);
  link(k, w2, L"ABCP");
  link(w2, m2, L"ABCP");
  link(k, qf3, L"N");
  link(qf3, m3);
  cond(k, 78, 1);
  ModIntInExtDic(w2.id, L"KVE_CONDITION", 172, 10);  // a core kind the neutral does not take from the line
  for (const NetElem& e : {s, u, k, w1, m1, w2, m2, qf3, m3}) {
    MoveEntToLayer(e.id, kInactiveLayer);
    cond(e, 67, 1);
  }
  ASSERT_TRUE(walk(s));

  ASSERT_EQ(count(result.neutralKnots), 1);
  PowerCalcKnot* n = result.neutralKnots;
  EXPECT_TRUE(IsEqualEName(n->elem, k.name));
  EXPECT_EQ(n->level, 1);
  EXPECT_EQ(names(n->childrenN), (std::vector<std::wstring>{L"М1", L"", L"М2"}));
  EXPECT_EQ(partners(n->linksN), (std::vector<std::wstring>{L"W1", L"QF3", L"W2"}));
  const std::vector<double> chainR = reals(n->chainRN), chainX = reals(n->chainXN);
  ASSERT_EQ(chainR.size(), 3u);
  EXPECT_NEAR(chainR[0], kTiny + cableZ(100).re + kTiny, 1e-12);
  EXPECT_NEAR(chainR[1], kTiny + 9999999999.0, 1e-3);  // the neutral break in place of QF3
  EXPECT_EQ(chainX[1], kTiny);
  EXPECT_NEAR(chainR[2], 3 * kTiny, 1e-15);
  EXPECT_EQ(n->pathRA, nullptr);
  // ИП1 reaches ЩР1 directly in the neutral: the trunk holds the two of them.
  EXPECT_TRUE(Near(ctx.ZtrunkN, kTinyZ + kTinyZ + kTinyZ));
  EXPECT_EQ(names(receivers), (std::vector<std::wstring>{L"М1", L"М2"}));
  EXPECT_EQ(tag(k, u, L'N'), CString(L"KVE_PREV"));
  EXPECT_EQ(tag(k, s, L'N'), CString(L"KVE_PREV"));
  EXPECT_EQ(tag(qf3, m3, L'N'), CString(L""));
  short inactive = -1;
  GetElemShort(qf3.id, L"KVE_CONDITION", 67, inactive);
  EXPECT_EQ(inactive, 1);
  PowerCalcKnot* phase = knot(k);
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->hasNeutral, 1);
  EXPECT_EQ(names(phase->childrenA), (std::vector<std::wstring>{L"М1", L"М2"}));
}

// Directed links are followed as node links are, one after another, and are tagged on both elements.
TEST_F(NetWalk, DirectedLinks) {
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), m1 = receiver(L"М1", 30);
  NetElem qf1 = elem(L"QF1"), qf2 = elem(L"QF2"), m2 = receiver(L"М2", 20);
  link(s, w1);
  link(w1, m1);
  link(s, qf1);
  for (const wchar_t* p = L"ABC"; *p; ++p) {
    WritePolusBind(qf1.name, 2, 1, qf2.name, 1, 1, L"KVE_NEXT", *p);
    WritePolusBind(qf2.name, 2, 1, m2.name, 1, 1, L"KVE_NEXT", *p);
  }
  ads_name_set(s.name, ctx.source);
  ASSERT_TRUE(WalkPhaseTree(ctx, 1));
  ASSERT_NE(result.phaseKnots, nullptr);
  EXPECT_EQ(names(result.phaseKnots->childrenB), (std::vector<std::wstring>{L"М1", L"М2"}));
  EXPECT_EQ(chainElems(result.phaseKnots->chainsB->next), (std::vector<std::wstring>{L"QF1", L"QF2", L"М2"}));
  CString back;
  GetStringFromExtDic(qf2.id, (L"KVE_PREVB11_" + std::wstring(GetPartnerIdText(qf1.name).GetString())).c_str(), 1, back);
  EXPECT_EQ(back, CString(L"KVE_PREV"));
}

// The walk brings what it reaches back from the inactive layer, with its labels, and tags the links it
// crosses; a switched-off breaker stays inactive and its link untagged. Both survive a DXF save.
TEST_F(NetWalk, LinkMarksAndLayersSurviveASave) {
  NetElem s = source(L"ИП1"), w1 = cable(L"W1", 100), m1 = receiver(L"М1", 30), qf = elem(L"QF2");
  link(s, w1);
  link(w1, m1);
  link(s, qf);
  cond(qf, 63, 1);
  NetElem label = elem(L"");
  resbuf* labelRec = ncutBuildList(330, label.name, 0);
  ASSERT_TRUE(AddExtDicRec(w1.id, L"KVE_LABEL1", labelRec));
  ncutRelRb(labelRec);
  for (const NetElem& e : {s, w1, m1, qf, label}) {
    MoveEntToLayer(e.id, kInactiveLayer);
    cond(e, 67, 1);
  }
  ASSERT_TRUE(walk(s));

  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("net.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false, true);
  ASSERT_EQ(back.readDxfFile(tmp.file("net.dxf").c_str()), Nc::eOk);
  std::map<std::wstring, NcDbObjectId> byName;
  for (NcDbObjectId id : GetSchemeElemList({&back})) {
    CString d;
    GetElemString(id, L"KVE_DRAW", 2, d);
    byName[d.GetString()] = id;
  }
  auto layer = [&](const wchar_t* name) {
    CString l;
    GetEntLayerName(l, byName[name]);
    return std::wstring(l.GetString());
  };
  auto tags = [&](const wchar_t* name, const wchar_t* prefix) {
    std::multiset<std::wstring> out;
    resbuf* recs = GetExtDicRecNames(byName[name], prefix);
    for (const resbuf* rb = recs; rb; rb = rb->rbnext) {
      CString t;
      GetStringFromExtDic(byName[name], rb->resval.rstring, 1, t);
      out.insert(t.GetString());
    }
    FreeRb(recs);
    return out;
  };
  for (const wchar_t* name : {L"ИП1", L"W1", L"М1", L""}) EXPECT_EQ(layer(name), std::wstring(kSchemeLayer)) << UserToUtf8(name);
  for (const wchar_t* name : {L"ИП1", L"W1", L"М1", L"QF2"}) {
    short inactive = -1;
    GetElemShort(byName[name], L"KVE_CONDITION", 67, inactive);
    EXPECT_EQ(inactive, name == std::wstring(L"QF2") ? 1 : 0) << UserToUtf8(name);
  }
  EXPECT_EQ(layer(L"QF2"), std::wstring(kInactiveLayer));
  using Tags = std::multiset<std::wstring>;
  EXPECT_EQ(tags(L"ИП1", L"KVE_NDERA"), (Tags{L"KVE_NEXT", L"KVE_NEXT"}));
  EXPECT_EQ(tags(L"W1", L"KVE_NDERC"), (Tags{L"KVE_PREV", L"KVE_NEXT"}));
  EXPECT_EQ(tags(L"W1", L"KVE_NDERN"), (Tags{L"KVE_PREV", L"KVE_NEXT"}));
  EXPECT_EQ(tags(L"М1", L"KVE_NDER"), (Tags{L"KVE_PREV", L"KVE_PREV", L"KVE_PREV", L"KVE_PREV"}));
  EXPECT_EQ(tags(L"QF2", L"KVE_NDERB"), (Tags{L""}));
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "net.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
}

// A chain of branching elements, each feeding the next and a receiver: 99 levels below the source fit, the
// hundredth is refused with a message and no endless or overrunning walk.
TEST_F(NetWalk, DepthLimit) {
  for (int depth : {99, 100}) {
    FreePowerCalcKnotList(result.phaseKnots);
    NetElem s = source(L"ИП1"), prev = s;
    for (int i = 0; i < depth; ++i) {
      const std::wstring name = L"ЩР" + std::to_wstring(i + 1);
      NetElem k = elem(name.c_str(), kMiddleRole, L"A"), r = receiver((L"Н" + std::to_wstring(i + 1)).c_str(), 1, 0.8, L"A");
      link(prev, k, L"A");
      link(k, r, L"A");
      prev = k;
    }
    NetElem last = receiver(L"Н0", 1, 0.8, L"A");
    link(prev, last, L"A");
    ads_name_set(s.name, ctx.source);
    if (depth == 100)
      user.Expect(L":answer ok \"Расчёт сети: у элемента ЩР100 по полюсу A открыто более 99 уровней ветвления. "
                  L"Расчёт не выполнен\"");
    EXPECT_EQ(WalkPhaseTree(ctx, 0), depth == 99) << depth;
    EXPECT_TRUE(user.Verify());
    if (depth == 99) {
      EXPECT_EQ(count(result.phaseKnots), 99);
      EXPECT_EQ(result.phaseKnots->level, 99);  // the deepest is reduced first
    }
  }
}

// Links that close a ring end the walk with a message instead of following it for ever.
TEST_F(NetWalk, RingOfLinks) {
  NetElem s = source(L"ИП1"), k1 = elem(L"ЩР1"), k2 = elem(L"ЩР2"), k3 = elem(L"ЩР3");
  link(s, k1);
  link(k1, k2);
  link(k2, k3);
  link(k3, k1);
  ads_name_set(s.name, ctx.source);
  user.Expect(L":answer ok \"Расчёт сети: по полюсу A элемент ЩР1 достигнут повторно, связи схемы образуют замкнутый "
              L"контур. Расчёт не выполнен\"");
  EXPECT_FALSE(WalkPhaseTree(ctx, 0));
  EXPECT_TRUE(user.Verify());
}

}  // namespace
