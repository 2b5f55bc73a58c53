#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcEdSelectionIndex.h"
#include "platform/nrx/NrxApp.h"
#include "platform/user/GTestUser.h"

namespace {

// One current document with a fresh drawing and a test user.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L""); }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  NcDbDatabase* db() const { return m_doc->database(); }

  NcDbObjectId add(NcDbEntity* ent, const wchar_t* layer = nullptr) {
    ent->setDatabaseDefaults(db());
    if (layer) addLayer(layer), ent->setLayer(layer);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  void addLayer(const wchar_t* name) {
    NcDbObjectPointer<NcDbLayerTable> t(db()->layerTableId(), NcDb::kForWrite);
    if (t->has(name)) return;
    auto* rec = new NcDbLayerTableRecord();
    rec->setName(name);
    t->add(rec);
    rec->close();
  }
  NcDbObjectId polyline(std::vector<NcGePoint2d> pts, bool closed = false, double bulge = 0) {
    auto* pl = new NcDbPolyline();
    for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i], bulge);
    pl->setClosed(closed);
    return add(pl);
  }
  // The ids a selection set holds, freed afterwards.
  static NcDbObjectIdArray take(int rc, ads_name ss) {
    NcDbObjectIdArray ids;
    if (rc != RTNORM) return ids;
    ids = *nced::selectionSet(ss);
    ncedSSFree(ss);
    return ids;
  }

  NcApDocument* m_doc = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(EditorTest, WindowAndCrossingSelectByGeometry) {
  // A table of shapes around the window (0,0)-(100,100), with what each mode selects.
  struct Shape {
    const char* what;
    NcDbObjectId id;
    bool window, crossing;
  };
  std::vector<Shape> shapes = {
      {"line inside", add(new NcDbLine({10, 10, 0}, {90, 90, 0})), true, true},
      {"line through", add(new NcDbLine({-50, 50, 0}, {150, 50, 0})), false, true},
      {"line outside", add(new NcDbLine({200, 0, 0}, {300, 0, 0})), false, false},
      {"line whose extents cross but which passes by the corner",
       add(new NcDbLine({90, 130, 0}, {130, 90, 0})), false, false},
      {"circle inside", add(new NcDbCircle({50, 50, 0}, NcGeVector3d::kZAxis, 20)), true, true},
      {"circle around the window", add(new NcDbCircle({50, 50, 0}, NcGeVector3d::kZAxis, 500)), false, false},
      {"circle cut by an edge", add(new NcDbCircle({100, 50, 0}, NcGeVector3d::kZAxis, 10)), false, true},
      {"arc whose circle would cross, but not the arc", add(new NcDbArc({50, 110, 0}, 15, 0.2, 2.9)), false, false},
      {"arc crossing the top edge", add(new NcDbArc({50, 110, 0}, 15, 3.5, 6.0)), false, true},
      {"closed polyline inside", polyline({{20, 20}, {40, 20}, {40, 40}}, true), true, true},
      {"polyline bulge reaching out", polyline({{80, 50}, {80, 90}}, false, 1.5), false, true},
      {"point inside", add(new NcDbPoint({5, 5, 0})), true, true},
      {"text inside", add(new NcDbText({30, 60, 0}, L"abc", NcDbObjectId::kNull, 2.5)), true, true},
  };
  ads_point a = {0, 0, 0}, b = {100, 100, 0};
  ads_name ss;
  NcDbObjectIdArray window = take(ncedSSGet(L"_W", a, b, nullptr, ss), ss);
  NcDbObjectIdArray crossing = take(ncedSSGet(L"_C", b, a, nullptr, ss), ss);
  for (const auto& s : shapes) {
    EXPECT_EQ(window.contains(s.id), s.window) << "window: " << s.what;
    EXPECT_EQ(crossing.contains(s.id), s.crossing) << "crossing: " << s.what;
  }

  // The user's window and crossing give the same sets.
  m_user.Expect(L":select window 0,0 100,100\n:select crossing 100,100 0,0");
  EXPECT_EQ(take(ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss), ss), window);
  EXPECT_EQ(take(ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss), ss), crossing);

  // With the outlines indexed the sets are the same; once an entity moves, the index no longer holds and the
  // entity is found where it stands.
  const nced::CSelectionIndex index(db());
  EXPECT_EQ(take(ncedSSGet(L"_W", a, b, nullptr, ss), ss), window);
  EXPECT_EQ(take(ncedSSGet(L"_C", b, a, nullptr, ss), ss), crossing);
  const NcDbObjectId moved = shapes[2].id;
  {
    NcDbObjectPointer<NcDbLine> line(moved, NcDb::kForWrite);
    line->setStartPoint({20, 20, 0});
    line->setEndPoint({30, 30, 0});
  }
  EXPECT_TRUE(take(ncedSSGet(L"_W", a, b, nullptr, ss), ss).contains(moved));
}

TEST_F(EditorTest, AnIndexKeepsPolygonAndFenceSelectionsAsTheyAre) {
  NcDbObjectId inTriangle = add(new NcDbLine({40, 10, 0}, {60, 10, 0}));
  NcDbObjectId overEdge = add(new NcDbLine({0, 40, 0}, {30, 40, 0}));
  add(new NcDbLine({90, 90, 0}, {95, 95, 0}));
  // A line ending a hair's breadth from the fence still meets it, as without an index.
  NcDbObjectId touching = add(new NcDbLine({20 + 1e-10, 50, 0}, {25, 50, 0}));
  resbuf* tri = ncutBuildList(RTPOINT, (const ads_real[]){0, 0, 0}, RTPOINT, (const ads_real[]){100, 0, 0}, RTPOINT,
                              (const ads_real[]){50, 80, 0}, 0);
  resbuf* fence = ncutBuildList(RTPOINT, (const ads_real[]){20, 0, 0}, RTPOINT, (const ads_real[]){20, 100, 0}, 0);
  ads_name ss;
  const auto sets = [&] {
    return std::vector<NcDbObjectIdArray>{take(ncedSSGet(L"_WP", tri, nullptr, nullptr, ss), ss),
                                          take(ncedSSGet(L"_CP", tri, nullptr, nullptr, ss), ss),
                                          take(ncedSSGet(L"_F", fence, nullptr, nullptr, ss), ss)};
  };
  const std::vector<NcDbObjectIdArray> plain = sets();
  EXPECT_EQ(plain[0], NcDbObjectIdArray({inTriangle}));
  EXPECT_EQ(plain[2], NcDbObjectIdArray({overEdge, touching}));
  {
    const nced::CSelectionIndex index(db());
    EXPECT_EQ(sets(), plain);
  }
  EXPECT_EQ(sets(), plain);
  ncutRelRb(tri);
  ncutRelRb(fence);
}

TEST_F(EditorTest, AnIndexOfManyEntitiesSelectsWhatAWalkOfThemSelects) {
  // A field of short lines and small circles in rows, some touching the windows' edges exactly, with a line
  // across the whole field, a circle around it, a point far off and a text (boxes over many cells or none).
  for (int i = 0; i < 400; ++i) {
    const double x = (i % 20) * 10.0, y = (i / 20) * 10.0;
    if (i % 3 == 0) add(new NcDbCircle({x, y, 0}, NcGeVector3d::kZAxis, 2.5));
    else add(new NcDbLine({x, y, 0}, {x + 5, y + (i % 2 ? 5 : 0), 0}));
  }
  add(new NcDbLine({-5, -5, 0}, {205, 195, 0}));
  add(new NcDbCircle({100, 100, 0}, NcGeVector3d::kZAxis, 400));
  add(new NcDbPoint({5000, -3000, 0}));
  add(new NcDbText({42, 42, 0}, L"abc", NcDbObjectId::kNull, 2.5));
  // Windows inside, over an edge of the field, on cell boundaries, of a single point and beyond the field.
  const ads_point windows[][2] = {{{0, 0, 0}, {5, 5, 0}},      {{12, 18, 0}, {47.5, 33, 0}},
                                  {{-50, -50, 0}, {20, 300, 0}}, {{95, 95, 0}, {105, 105, 0}},
                                  {{30, 30, 0}, {30, 30, 0}},    {{150, 180, 0}, {400, 400, 0}},
                                  {{4990, -3010, 0}, {5010, -2990, 0}}, {{-1000, -1000, 0}, {1000, 1000, 0}}};
  ads_name ss;
  const auto sets = [&] {
    std::vector<NcDbObjectIdArray> out;
    for (const auto& w : windows) {
      out.push_back(take(ncedSSGet(L"_W", w[0], w[1], nullptr, ss), ss));
      out.push_back(take(ncedSSGet(L"_C", w[1], w[0], nullptr, ss), ss));
    }
    return out;
  };
  const std::vector<NcDbObjectIdArray> walked = sets();
  EXPECT_FALSE(walked[2].empty());
  EXPECT_EQ(walked[13].size(), 1u);
  const nced::CSelectionIndex index(db());
  EXPECT_EQ(sets(), walked);
}

TEST_F(EditorTest, PolygonAndFenceModes) {
  NcDbObjectId inTriangle = add(new NcDbLine({40, 10, 0}, {60, 10, 0}));
  NcDbObjectId overEdge = add(new NcDbLine({0, 40, 0}, {30, 40, 0}));
  NcDbObjectId outside = add(new NcDbLine({90, 90, 0}, {95, 95, 0}));
  resbuf* tri = ncutBuildList(RTPOINT, (const ads_real[]){0, 0, 0}, RTPOINT, (const ads_real[]){100, 0, 0}, RTPOINT,
                              (const ads_real[]){50, 80, 0}, 0);
  ads_name ss;
  EXPECT_EQ(take(ncedSSGet(L"_WP", tri, nullptr, nullptr, ss), ss), NcDbObjectIdArray({inTriangle}));
  EXPECT_EQ(take(ncedSSGet(L"_CP", tri, nullptr, nullptr, ss), ss), NcDbObjectIdArray({inTriangle, overEdge}));
  resbuf* fence = ncutBuildList(RTPOINT, (const ads_real[]){20, 0, 0}, RTPOINT, (const ads_real[]){20, 100, 0}, 0);
  EXPECT_EQ(take(ncedSSGet(L"_F", fence, nullptr, nullptr, ss), ss), NcDbObjectIdArray({overEdge}));
  ncutRelRb(tri);
  ncutRelRb(fence);
  EXPECT_EQ(take(ncedSSGet(L"_L", nullptr, nullptr, nullptr, ss), ss), NcDbObjectIdArray({outside}));
  EXPECT_EQ(take(ncedSSGet(L"_P", nullptr, nullptr, nullptr, ss), ss), NcDbObjectIdArray({outside}));
}

TEST_F(EditorTest, FiltersTestTypeLayerCodesAndOperators) {
  NcDbObjectId line = add(new NcDbLine({0, 0, 0}, {10, 0, 0}), L"Кабели");
  NcDbObjectId circle = add(new NcDbCircle({0, 0, 0}, NcGeVector3d::kZAxis, 5), L"Кабели");
  NcDbObjectId big = add(new NcDbCircle({0, 0, 0}, NcGeVector3d::kZAxis, 50));
  {
    NcDbEntityPointer e(big, NcDb::kForWrite);
    e->setColorIndex(1);
  }
  auto select = [&](resbuf* filter) {
    ads_name ss;
    NcDbObjectIdArray ids = take(ncedSSGet(L"X", nullptr, nullptr, filter, ss), ss);
    ncutRelRb(filter);
    return ids;
  };
  EXPECT_EQ(select(ncutBuildList(RTDXF0, L"CIRCLE", 0)), NcDbObjectIdArray({circle, big}));
  EXPECT_EQ(select(ncutBuildList(8, L"кабел*", 0)), NcDbObjectIdArray({line, circle}));
  EXPECT_EQ(select(ncutBuildList(RTDXF0, L"LINE,ARC", 0)), NcDbObjectIdArray({line}));
  EXPECT_EQ(select(ncutBuildList(RTDXF0, L"~LINE", 0)), NcDbObjectIdArray({circle, big}));
  EXPECT_EQ(select(ncutBuildList(-4, L">", 40, 10.0, 0)), NcDbObjectIdArray({big}));
  EXPECT_EQ(select(ncutBuildList(62, 256, 0)), NcDbObjectIdArray({line, circle}));
  EXPECT_EQ(select(ncutBuildList(-4, L"<OR", RTDXF0, L"LINE", -4, L"<AND", 62, 1, RTDXF0, L"CIRCLE", -4, L"AND>", -4,
                                 L"OR>", 0)),
            NcDbObjectIdArray({line, big}));
  EXPECT_EQ(select(ncutBuildList(-4, L"<NOT", 8, L"0", -4, L"NOT>", 0)), NcDbObjectIdArray({line, circle}));
  EXPECT_EQ(select(ncutBuildList(-4, L"<XOR", RTDXF0, L"CIRCLE", 8, L"Кабели", -4, L"XOR>", 0)),
            NcDbObjectIdArray({line, big}));
  // No entity carries extended data of that application.
  EXPECT_TRUE(select(ncutBuildList(-3, 1001, L"KOLVARD", 0)).empty());
}

TEST_F(EditorTest, SetFunctionsAndPickFirst) {
  NcDbObjectId a = add(new NcDbLine({0, 0, 0}, {1, 0, 0})), b = add(new NcDbLine({0, 1, 0}, {1, 1, 0}));
  ads_name na, nb, ss, e;
  ncdbGetAdsName(na, a), ncdbGetAdsName(nb, b);
  ASSERT_EQ(ncedSSAdd(nullptr, nullptr, ss), RTNORM);
  ncedSSAdd(na, ss, ss), ncedSSAdd(nb, ss, ss), ncedSSAdd(na, ss, ss);
  std::int32_t n = 0;
  ncedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(ncedSSDel(na, ss), RTNORM);
  ASSERT_EQ(ncedSSName(ss, 0, e), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, nb));
  EXPECT_EQ(ncedSSName(ss, 1, e), RTERROR);
  ncedSSSetFirst(ss, nullptr);
  ncedSSFree(ss);
  EXPECT_EQ(ncedSSLength(ss, &n), RTERROR);
  ads_name implied;
  EXPECT_EQ(take(ncedSSGet(L"_I", nullptr, nullptr, nullptr, implied), implied), NcDbObjectIdArray({b}));
}

TEST_F(EditorTest, PromptsGiveValuesKeywordsAndCancel) {
  m_user.Expect(L"10,20\n@5,0\n:enter\nДа\nanything\n:esc\n7\n\"a b\"\n45");
  ads_point p, q;
  EXPECT_EQ(ncedGetPoint(nullptr, L"\nТочка: ", p), RTNORM);
  EXPECT_EQ(ncedGetPoint(p, L"\nТочка: ", q), RTNORM);
  EXPECT_DOUBLE_EQ(q[0], 15);
  EXPECT_EQ(ncedGetPoint(p, L"\nТочка: ", q), RTNONE);
  wchar_t kw[32];
  ncedInitGet(0, L"Да Нет _Yes No");
  EXPECT_EQ(ncedGetKword(L"\n[Да/Нет]: ", kw), RTNORM);
  EXPECT_STREQ(kw, L"Yes");
  ncedInitGet(RSG_OTHER, nullptr);
  EXPECT_EQ(ncedGetPoint(nullptr, L"\nТочка или текст: ", p), RTKWORD);
  ncedGetInput(kw);
  EXPECT_STREQ(kw, L"anything");
  EXPECT_EQ(ncedGetPoint(nullptr, L"\nТочка: ", p), RTCAN);
  int i = 0;
  EXPECT_EQ(ncedGetInt(L"\nЧисло: ", &i), RTNORM);
  EXPECT_EQ(i, 7);
  wchar_t text[4];
  EXPECT_EQ(ncedGetString(1, L"\nТекст: ", text), RTNORM);
  EXPECT_STREQ(text, L"a b");
  ads_real angle = 0;
  ads_point base = {0, 0, 0};
  EXPECT_EQ(ncedGetAngle(base, L"\nУгол: ", &angle), RTNORM);
  EXPECT_NEAR(angle, 3.14159265358979 / 4, 1e-12);
}

TEST_F(EditorTest, SystemVariables) {
  resbuf rb{};
  ASSERT_EQ(ncedGetVar(L"insunits", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 4);
  rb.restype = RTSHORT, rb.resval.rint = 0;
  EXPECT_EQ(ncedSetVar(L"TILEMODE", &rb), RTNORM);
  EXPECT_FALSE(db()->tilemode());
  resbuf name{};
  name.restype = RTSTR;
  name.resval.rstring = const_cast<wchar_t*>(L"НетТакого");
  EXPECT_EQ(ncedSetVar(L"CLAYER", &name), RTERROR);
  EXPECT_EQ(ncedGetVar(L"NOSUCHVAR", &rb), RTERROR);
}

TEST_F(EditorTest, CommandStackNamesFlagsAndReactors) {
  static int first = 0, second = 0, nestedRuns = 0;
  first = second = nestedRuns = 0;
  NcEdCommandStack* stack = ncedRegCmds();
  EXPECT_EQ(stack->addCommand(L"T_GROUP", L"Alpha", L"Альфа", NcEdCommand::kModal, [] { ++first; }), Nc::eOk);
  EXPECT_EQ(stack->addCommand(L"T_GROUP", L"ALPHA", L"Другая", NcEdCommand::kModal, [] { ++second; }), Nc::eDuplicateKey);
  EXPECT_EQ(stack->lookupCmd(L"альфа"), stack->lookupCmd(L"_alpha"));
  EXPECT_EQ(stack->lookupCmd(L"Другая"), nullptr);
  EXPECT_EQ(stack->lookupCmd(L"_Альфа"), nullptr);  // "_" takes the global name only

  struct Log : NcEditorReactor {
    std::vector<std::wstring> seen;
    void commandWillStart(const wchar_t* c) override { seen.push_back(L"start " + std::wstring(c)); }
    void commandEnded(const wchar_t* c) override { seen.push_back(L"end " + std::wstring(c)); }
    void commandCancelled(const wchar_t* c) override { seen.push_back(L"cancel " + std::wstring(c)); }
  } log;
  ncedEditor()->addReactor(&log);
  ncedRegisterHostCommands();
  ncedEditor()->runCommand(*stack->lookupCmd(L"Alpha"));
  m_user.Expect(L":esc");
  ncedEditor()->runCommand(*stack->lookupCmd(L"_LINE"));
  ncedEditor()->removeReactor(&log);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(log.seen, (std::vector<std::wstring>{L"start Alpha", L"end Alpha", L"start LINE", L"cancel LINE"}));

  // A modal command is refused inside another; a transparent one runs.
  stack->addCommand(L"T_GROUP", L"Outer", L"Outer", NcEdCommand::kModal, [] {
    nestedRuns += ncedEditor()->runCommand(*ncedRegCmds()->lookupCmd(L"Alpha")) ? 10 : 0;
    nestedRuns += ncedEditor()->runCommand(*ncedRegCmds()->lookupCmd(L"ZOOM"), false) ? 1 : 0;
  });
  m_user.Expect(L":esc");
  ncedEditor()->runCommand(*stack->lookupCmd(L"Outer"));
  EXPECT_EQ(nestedRuns, 1);

  // Pick-first: handed to a command with flag 2; cleared after it without flag 4.
  NcDbObjectId line = add(new NcDbLine({0, 0, 0}, {1, 0, 0}));
  m_doc->pickfirst() = {line};
  ncedEditor()->runCommand(*stack->lookupCmd(L"ERASE"));
  EXPECT_TRUE(line.isErased());
  EXPECT_TRUE(m_doc->pickfirst().empty());
  EXPECT_EQ(stack->removeGroup(L"t_group"), Nc::eOk);
  EXPECT_EQ(stack->lookupCmd(L"Alpha"), nullptr);
}

TEST_F(EditorTest, CommandArgumentsAnswerHostPrompts) {
  ads_point a = {0, 0, 0}, b = {30, 20, 0};
  ncedRegisterHostCommands();
  EXPECT_EQ(ncedCommandS(RTSTR, L"_RECTANG", RTPOINT, a, RTPOINT, b, 0), RTNORM);
  ads_name last, ss;
  ncdbEntLast(last);
  EXPECT_EQ(ncedCommandS(RTSTR, L"_MOVE", RTENAME, last, RTSTR, L"", RTSTR, L"0,0", RTSTR, L"100,0", 0), RTNORM);
  NcDbObjectId id;
  ncdbGetObjectId(id, last);
  NcDbExtents ext;
  NcDbEntityPointer(id, NcDb::kForRead)->getGeomExtents(ext);
  EXPECT_DOUBLE_EQ(ext.minPoint().x, 100);
  // A pause asks the user.
  m_user.Expect(L"10");
  ads_point c = {5, 5, 0};
  EXPECT_EQ(ncedCommandS(RTSTR, L"_CIRCLE", RTPOINT, c, RTSTR, PAUSE, 0), RTNORM);
  EXPECT_EQ(take(ncedSSGet(L"X", nullptr, nullptr, nullptr, ss), ss).size(), 2u);
  EXPECT_EQ(ncedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_E", 0), RTNORM);
  double cx, cy, h;
  nced::currentView(cx, cy, h);
  EXPECT_NEAR(cx, (-5 + 130) / 2.0, 1e-9);
  // The diameter option halves the value given.
  EXPECT_EQ(ncedCommandS(RTSTR, L"_CIRCLE", RTPOINT, c, RTSTR, L"_D", RTREAL, 9.0, 0), RTNORM);
  ncdbEntLast(last);
  ncdbGetObjectId(id, last);
  EXPECT_DOUBLE_EQ(NcDbObjectPointer<NcDbCircle>(id, NcDb::kForRead)->radius(), 4.5);
  EXPECT_EQ(ncedCommandS(RTSTR, L"_NOSUCH", 0), RTERROR);
}

TEST(Documents, DataManagerKeepsOneRecordPerDocument) {
  struct Data {
    int value = 0;
  };
  NcApDataManager<Data> manager;
  NcApDocument* one = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  manager.docData().value = 1;
  NcApDocument* two = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  EXPECT_EQ(ncdbHostApplicationServices()->workingDatabase(), two->database());
  EXPECT_EQ(manager.docData().value, 0);
  ncDocManagerPtr()->setCurDocument(one);
  EXPECT_EQ(manager.docData().value, 1);
  EXPECT_EQ(ncDocManagerPtr()->lockDocument(one), Nc::eOk);
  EXPECT_EQ(one->myLockMode(), NcAp::kWrite);
  EXPECT_EQ(ncDocManagerPtr()->unlockDocument(one), Nc::eOk);
  EXPECT_EQ(ncDocManagerPtr()->unlockDocument(one), Nc::eLockViolation);
  ncDocManagerPtr()->closeDocument(one);
  EXPECT_FALSE(manager.hasData(one));
  ncDocManagerPtr()->closeDocument(two);
}

// The framework's dispatcher: which slot each message reaches.
TEST(Application, MessagesReachTheirSlots) {
  struct App : NrxApp {
    std::vector<int> seen;
    NcRx::AppRetCode On_kInitAppMsg(void*) override { return seen.push_back(1), NcRx::kRetOK; }
    NcRx::AppRetCode On_kUnloadDwgMsg(void*) override { return seen.push_back(4), NcRx::kRetOK; }
    NcRx::AppRetCode On_kEndDialogMsg(void*) override { return seen.push_back(15), NcRx::kRetError; }
    NcRx::AppRetCode On_kNullMsg(void*) override { return seen.push_back(0), NcRx::kRetOK; }
    void RegisterServerComponents() override {}
  } app;
  struct Case {
    int msg, slot, result;
  };
  for (Case c : {Case{1, 1, 0}, Case{4, 4, 0}, Case{15, 15, 3}, Case{0, 0, 0}, Case{16, -1, 0}, Case{255, -1, 0},
                 Case{-1, -1, 0}, Case{-2147483647 - 1, -1, 0}}) {
    app.seen.clear();
    EXPECT_EQ(app.ncrxEntryPoint(static_cast<NcRx::AppMsgCode>(c.msg), nullptr), c.result) << c.msg;
    EXPECT_EQ(app.seen, c.slot < 0 ? std::vector<int>{} : std::vector<int>{c.slot}) << c.msg;
  }
}

}  // namespace
