#include <gtest/gtest.h>

#include <filesystem>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/user/GTestUser.h"

// Stand-ins for the module's own drawing objects, known to the checks by class name only.
class ZT_Connect : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(ZT_Connect);
};
NCRX_DXF_DEFINE_MEMBERS(ZT_Connect, NcDbEntity, 31, 1, 0, ZT_CONNECT, KvTests)
class N_Light : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(N_Light);
};
NCRX_DXF_DEFINE_MEMBERS(N_Light, NcDbEntity, 31, 1, 0, N_LIGHT, KvTests)

namespace {

class Layers : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    CreateLayer(L"Сети", 3, NcDb::kLnWt050);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kHighlightedLayer, 1, false, false, false);
    printed.clear();
  }
  // An element on the layer, with its "KVE_DRAW" record (designation 2, saved layer 3).
  NcDbObjectId addElementOn(const wchar_t* layer) {
    NcDbObjectId id = addElement(L"KVE_DRAW", ncutBuildList(2, L"QF1", 3, L"", 60, 1, 0));
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    EXPECT_EQ(ent->setLayer(layer), Nc::eOk);
    return id;
  }
  CString layerOf(NcDbObjectId id) {
    CString name;
    GetEntLayerName(name, id);
    return name;
  }
  CString savedLayer(NcDbObjectId id) {
    CString name;
    EXPECT_TRUE(GetStringFromExtDic(id, L"KVE_DRAW", 3, name));
    return name;
  }
};

TEST_F(Layers, StateLayerMoveKeepsTheOwnLayerAndTheMoveBackRestoresIt) {
  NcDbObjectId id = addElementOn(L"Сети");
  EXPECT_EQ(MoveEntToLayer(id, kHighlightedLayer), 1);
  EXPECT_STREQ(layerOf(id).GetString(), kHighlightedLayer);
  EXPECT_STREQ(savedLayer(id).GetString(), L"Сети");

  // From one state layer to the other: the own layer stays remembered.
  ads_name name;
  nameOf(id, name);
  EXPECT_EQ(MoveEntToLayer(name, CString(kInactiveLayer)), 1);
  EXPECT_STREQ(layerOf(id).GetString(), kInactiveLayer);
  EXPECT_STREQ(savedLayer(id).GetString(), L"Сети");

  // The move back takes the remembered layer; an ordinary layer writes nothing.
  EXPECT_EQ(MoveEntToLayer(id, savedLayer(id)), 1);
  EXPECT_STREQ(layerOf(id).GetString(), L"Сети");
  EXPECT_STREQ(savedLayer(id).GetString(), L"Сети");
  EXPECT_EQ(MoveEntToLayer(id, L"0"), 1);
  EXPECT_STREQ(savedLayer(id).GetString(), L"Сети");
}

TEST_F(Layers, StringOverloadsRememberTheLayerToo) {
  NcDbObjectId id = addElementOn(L"0");
  EXPECT_EQ(MoveEntToLayer(id, CString(kInactiveLayer)), 1);
  EXPECT_STREQ(savedLayer(id).GetString(), L"0");
  ads_name name;
  nameOf(addElementOn(L"Сети"), name);
  EXPECT_EQ(MoveEntToLayer(name, kHighlightedLayer), 1);
  CString saved;
  EXPECT_TRUE(GetStringFromExtDic(name, L"KVE_DRAW", 3, saved));
  EXPECT_STREQ(saved.GetString(), L"Сети");
}

TEST_F(Layers, MoveOntoAFrozenLockedLayerSucceedsAndLeavesItSo) {
  SetLayerState(kInactiveLayer, true, true, true);
  NcDbObjectId id = addElementOn(L"Сети");
  EXPECT_EQ(MoveEntToLayer(id, kInactiveLayer), 1);
  EXPECT_STREQ(layerOf(id).GetString(), kInactiveLayer);
  bool frozen, off, locked;
  GetLayerState(kInactiveLayer, frozen, off, locked);
  EXPECT_TRUE(frozen && off && locked);
}

TEST_F(Layers, MoveOntoAMissingLayerChangesNothing) {
  NcDbObjectId id = addElementOn(L"Сети");
  EXPECT_EQ(MoveEntToLayer(id, L"Нет такого"), 0);
  EXPECT_EQ(MoveEntToLayer(id, L""), 0);
  EXPECT_EQ(MoveEntToLayer(id, CString()), 0);
  EXPECT_STREQ(layerOf(id).GetString(), L"Сети");
  EXPECT_STREQ(savedLayer(id).GetString(), L"");
  // A name that gives no entity: nothing to open.
  ads_name none = {0, 0};
  EXPECT_EQ(MoveEntToLayer(none, L"0"), 0);
}

// Several entities at once end as the moves one by one leave them: on an ordinary layer opened up for them and
// closed again, on a state layer each remembering its own, on a missing layer none; one that does not open is
// not counted.
TEST_F(Layers, MoveOfSeveralEndsAsTheMovesOneByOne) {
  SetLayerState(L"Сети", true, false, true);
  const std::vector<NcDbObjectId> ids = {addElementOn(L"0"), addElementOn(L"Сети"), NcDbObjectId()};
  EXPECT_EQ(MoveEntsToLayer(ids, L"Сети"), 2);
  for (int i : {0, 1}) EXPECT_STREQ(layerOf(ids[i]).GetString(), L"Сети");
  bool frozen, off, locked;
  GetLayerState(L"Сети", frozen, off, locked);
  EXPECT_TRUE(frozen && !off && locked);

  SetLayerState(L"Сети", false, false, false);
  const std::vector<NcDbObjectId> two = {addElementOn(L"0"), addElementOn(L"Сети")};
  EXPECT_EQ(MoveEntsToLayer(two, kHighlightedLayer), 2);
  EXPECT_STREQ(savedLayer(two[0]).GetString(), L"0");
  EXPECT_STREQ(savedLayer(two[1]).GetString(), L"Сети");

  EXPECT_EQ(MoveEntsToLayer(two, L"Нет такого"), 0);
  EXPECT_EQ(MoveEntsToLayer(two, L""), 0);
  EXPECT_STREQ(layerOf(two[0]).GetString(), kHighlightedLayer);
}

TEST_F(Layers, CreateLayerSaysWhetherItExisted) {
  CreateLayer(L"Новый", 5, NcDb::kLnWt025, true, false, true);
  EXPECT_EQ(printed, L"\nСлой Новый отсутствует и создаётся");
  printed.clear();
  CreateLayer(L"Новый", 7, false, false, false);
  EXPECT_EQ(printed, L"\nСлой Новый уже существует");
  NcCmColor color;
  NcDb::LineWeight lw = NcDb::kLnWtByLayer;
  GetLayerColorAndLineWeight(L"Новый", color, lw);
  EXPECT_EQ(color.colorIndex(), 5);
  EXPECT_EQ(lw, NcDb::kLnWt025);
  bool frozen, off, locked;
  GetLayerState(L"Новый", frozen, off, locked);
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(off);
  EXPECT_TRUE(locked);
  printed.clear();
  CreateLayer(L"", 1, NcDb::kLnWt025);
  EXPECT_EQ(printed, L"");
  CreateLayer(L"По умолчанию", 2, false, false, false);
  GetLayerColorAndLineWeight(L"По умолчанию", color, lw);
  EXPECT_EQ(lw, NcDb::kLnWtByLwDefault);
}

TEST_F(Layers, SettersChangeOnlyWhatIsFlagged) {
  SetLayerProps(L"Сети", true, true, false, true, false, true, true, 4, false, NcDb::kLnWt000);
  bool frozen, off, locked;
  GetLayerState(L"Сети", frozen, off, locked);
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(off);
  EXPECT_FALSE(locked);
  NcCmColor color;
  NcDb::LineWeight lw;
  GetLayerColorAndLineWeight(L"Сети", color, lw);
  EXPECT_EQ(color.colorIndex(), 4);
  EXPECT_EQ(lw, NcDb::kLnWt050);
  SetLayerColor(L"Сети", 6);
  GetLayerColorAndLineWeight(L"Сети", color, lw);
  EXPECT_EQ(color.colorIndex(), 6);
  EXPECT_EQ(printed, L"");

  SetLayerState(L"", true, true, true);
  EXPECT_EQ(printed, L"\nИзменение параметров слоя: Не задано имя слоя\n");
  printed.clear();
  SetLayerColor(L"Нет", 1);
  EXPECT_EQ(printed, L"\nИзменение параметров слоя:Слой Нет отсутствует\n");
}

TEST_F(Layers, ReadersOfMissingLayers) {
  bool frozen = true, off = true, locked = true, inViewport = true;
  GetLayerState(L"Нет", frozen, off, locked);
  EXPECT_FALSE(frozen || off || locked);
  frozen = off = locked = true;
  GetLayerStateEx(L"Нет", frozen, inViewport, off, locked);
  EXPECT_FALSE(frozen || inViewport || off || locked);
  NcCmColor color;
  color.setColorIndex(3);
  NcDb::LineWeight lw = NcDb::kLnWt025;
  GetLayerColorAndLineWeight(L"Нет", color, lw);
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(lw, NcDb::kLnWt025);
  EXPECT_TRUE(IsLayerVisible(L"Нет"));
  SetLayerState(L"Сети", false, true, false);
  EXPECT_FALSE(IsLayerVisible(L"Сети"));
  EXPECT_TRUE(IsLayerVisible(L"0"));
}

TEST_F(Layers, CurrentLayerAndTheList) {
  EXPECT_STREQ(GetCurLayerName().GetString(), L"0");
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
    ASSERT_EQ(table->getAt(L"Сети", id), Nc::eOk);
  }
  db.setClayer(id);
  SetLayerState(L"Сети", false, false, true);
  CString name;
  bool frozen = true, off = true, locked = false;
  GetCurLayerState(name, frozen, off, locked);
  EXPECT_STREQ(name.GetString(), L"Сети");
  EXPECT_FALSE(frozen || off);
  EXPECT_TRUE(locked);

  resbuf* names = GetLayerNames();
  std::vector<std::wstring> got;
  for (resbuf* rb = names; rb; rb = rb->rbnext) {
    EXPECT_EQ(rb->restype, RTSTR);
    got.emplace_back(rb->resval.rstring);
  }
  FreeRb(names);
  EXPECT_EQ(got, (std::vector<std::wstring>{L"0", L"Сети", kInactiveLayer, kHighlightedLayer}));
}

TEST_F(Layers, OneLayerOfADrawingFile) {
  SetLayerState(L"Сети", true, false, true);
  auto path = std::filesystem::temp_directory_path() / ("kv_side_" + std::to_string(::getpid()) + ".dxf");
  ASSERT_EQ(db.saveAs(path.wstring().c_str()), Nc::eOk);
  LayerProps props;
  OpenSideDrawing(path.wstring().c_str(), L"Сети", props);
  std::filesystem::remove(path);
  EXPECT_TRUE(props.frozen);
  EXPECT_FALSE(props.off);
  EXPECT_TRUE(props.locked);
  EXPECT_EQ(props.color.colorIndex(), 3);
  EXPECT_EQ(props.lineWeight, NcDb::kLnWt050);

  LayerProps missing;
  OpenSideDrawing(L"", L"Нет", missing);
  EXPECT_EQ(missing.lineWeight, NcDb::kLnWt000);  // set to 0 before the layer is looked up

  GTestUser user;
  KvScopedUser scope{user};
  user.Expect(L":answer ok \"Невозможно получить доступ к файлу /нет/такого.dwg\"");
  LayerProps untouched;
  untouched.color.setColorIndex(9);
  OpenSideDrawing(L"/нет/такого.dwg", L"Сети", untouched);
  EXPECT_EQ(untouched.color.colorIndex(), 9);
  EXPECT_TRUE(user.Verify());
}

// ---- Entity checks ----

class EntityChecks : public RecordFixture {
 protected:
  void TearDown() override {
    SetReportRecordErrorsFn(nullptr);
    RecordFixture::TearDown();
  }
};

bool ReportOn() { return true; }

TEST_F(EntityChecks, ObjectKinds) {
  NcDbObjectId line = addEntity();
  NcDbObjectId element = addElement(L"KVE_WHAT", ncutBuildList(1, L"x", 0));
  NcDbObjectId rec;
  ASSERT_TRUE(GetExtDicRecId(element, L"KVE_WHAT", rec));
  NcDbObjectId dict;
  ASSERT_TRUE(GetExtDicId(element, dict));
  EXPECT_EQ(GetObjKind(line), 1);
  EXPECT_EQ(GetObjKind(rec), 0);
  EXPECT_EQ(GetObjKind(dict), -1);
  EXPECT_EQ(GetObjKind(NcDbObjectId()), -1);
  ads_name name;
  nameOf(line, name);
  EXPECT_EQ(EraseEnt(name), 1);
  EXPECT_EQ(GetObjKind(line), -1);
  EXPECT_EQ(GetObjKind(name), -1);
  ads_name bad = {12345, 678};
  EXPECT_EQ(GetObjKind(bad), -1);
}

TEST_F(EntityChecks, EntityTypeCodes) {
  NcDbObjectId block;
  {
    NcDbObjectPointer<NcDbBlockTable> table(db.blockTableId(), NcDb::kForWrite);
    auto* rec = new NcDbBlockTableRecord();
    rec->setName(L"S1");
    ASSERT_EQ(table->add(block, rec), Nc::eOk);
    rec->close();
  }
  auto* poly = new NcDbPolyline();
  poly->addVertexAt(0, {0, 0});
  poly->addVertexAt(1, {1, 0});
  struct Case {
    NcDbEntity* ent;
    int code;
  } cases[] = {
      {new NcDbBlockReference({0, 0, 0}, block), 0},
      {new NcDbLine({0, 0, 0}, {1, 0, 0}), 6},
      {poly, 8},
      {new NcDbCircle({0, 0, 0}, {0, 0, 1}, 1), 10},
      {new NcDbArc({0, 0, 0}, 1, 0, 1), 9},
      {new NcDbPoint({0, 0, 0}), 9},
  };
  for (auto& c : cases) EXPECT_EQ(GetEntTypeCode(addEntity(c.ent)), c.code);
  ZT_Connect::rxInit();
  N_Light::rxInit();
  ncrxBuildClassHierarchy();
  EXPECT_EQ(GetEntTypeCode(addEntity(new ZT_Connect())), 2);
  EXPECT_EQ(GetEntTypeCode(addEntity(new N_Light())), 1);
  // An entity held open for write elsewhere cannot be opened: 9.
  NcDbObjectId line = addEntity();
  NcDbObjectPointer<NcDbEntity> held(line, NcDb::kForWrite);
  EXPECT_EQ(GetEntTypeCode(line), 9);
}

TEST_F(EntityChecks, NameValidityAndItsDiagnostics) {
  ads_name null = {0, 0};
  EXPECT_FALSE(IsValidEName(null));
  EXPECT_EQ(printed, L"");
  SetReportRecordErrorsFn(&ReportOn);
  EXPECT_FALSE(IsValidEName(null));
  EXPECT_EQ(printed, L"\nНулевой ads-указатель");
  printed.clear();
  ads_name bad = {12345, 678};
  EXPECT_FALSE(IsValidEName(bad));
  EXPECT_EQ(printed, L"\nНеверный ads-указатель");

  NcDbObjectId line = addEntity();
  ads_name name;
  nameOf(line, name);
  EXPECT_TRUE(IsValidEName(name));
  {
    // Open by someone else still counts as a valid object.
    NcDbObjectPointer<NcDbEntity> held(line, NcDb::kForWrite);
    EXPECT_TRUE(IsValidObjectId(line));
  }
  EraseEnt(line);
  EXPECT_FALSE(IsValidObjectId(line));
  EXPECT_FALSE(IsValidObjectId(NcDbObjectId()));
}

TEST_F(EntityChecks, NamesCopyAndCompareByObject) {
  ads_name a, b, c;
  nameOf(addEntity(), a);
  nameOf(addEntity(), c);
  CopyEName(b, a);
  EXPECT_TRUE(IsEqualEName(a, b));
  EXPECT_FALSE(IsEqualEName(a, c));
}

}  // namespace
