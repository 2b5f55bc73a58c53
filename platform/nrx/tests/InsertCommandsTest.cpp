/*
 * Drives -INSERT, -EXPLODE and _CIRCLE through ncedCommandS against an open document and checks
 * the drawing they leave. Source drawings are built in databases of their own, saved as DXF into a
 * temporary folder and named to the command as "NAME=path". A short text stored in an entity's
 * extension dictionary marks it, so that a test can tell which source a block's geometry came
 * from. Prompts for which the argument list holds no answer go to the scripted user of the
 * fixture, which is verified when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/user/GTestUser.h"

namespace {

// Adds the entity to the model space of db, optionally on a new layer and with a record "KVE_WHAT" whose
// code 1 holds tag.
NcDbObjectId addTo(NcDbDatabase* db, NcDbEntity* ent, const wchar_t* layer, const wchar_t* tag) {
  // The defaults come first, so that a layer set further down is the one that stays.
  ent->setDatabaseDefaults(db);
  if (layer) {
    NcDbObjectPointer<NcDbLayerTable> t(db->layerTableId(), NcDb::kForWrite);
    NcDbObjectId layerId;
    // A layer that is already there is reused. Otherwise add() fills layerId, so setLayer() gets
    // an id in both cases.
    if (t->getAt(layer, layerId) != Nc::eOk) {
      auto* rec = new NcDbLayerTableRecord();
      rec->setName(layer);
      t->add(layerId, rec);
      rec->close();
    }
    ent->setLayer(layerId);
  }
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
  NcDbObjectId id;
  EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
  // The dictionary is made after the append, because it and its record are objects of the same
  // database as the entity and are reached through its ids.
  if (tag) {
    ent->createExtensionDictionary();
    NcDbObjectPointer<NcDbDictionary> dict(ent->extensionDictionary(), NcDb::kForWrite);
    auto* xrec = new NcDbXrecord();
    NcDbObjectId xid;
    dict->setAt(L"KVE_WHAT", xrec, xid);
    // The chain is one pair, code 1 with the tag, and the 0 ends the argument list. It belongs to
    // this function, which frees it once the record is filled.
    resbuf* rb = ncutBuildList(1, tag, 0);
    xrec->setFromRbChain(*rb);
    ncutRelRb(rb);
    xrec->close();
  }
  // The entity is closed here, so callers go on with the returned id and not with the pointer they
  // passed in.
  ent->close();
  return id;
}

// Code 1 of the entity's "KVE_WHAT"; "" when it has none.
std::wstring tagOf(NcDbObjectId id) {
  NcDbEntityPointer ent(id, NcDb::kForRead);
  // An entity that cannot be opened and one without an extension dictionary both count as
  // untagged, so a test sees a failed comparison and not a null access.
  if (!ent || ent->extensionDictionary().isNull()) return L"";
  NcDbObjectPointer<NcDbDictionary> dict(ent->extensionDictionary(), NcDb::kForRead);
  NcDbObject* obj = nullptr;
  if (!dict || dict->getAt(L"KVE_WHAT", obj, NcDb::kForRead) != Nc::eOk) return L"";
  resbuf* rb = nullptr;
  NcDbXrecord::cast(obj)->rbChain(&rb);
  obj->close();
  // The string is copied out before the chain is freed, since rstring points into the chain. An
  // empty chain or a first pair with another code gives "".
  std::wstring text = rb && rb->restype == 1 ? rb->resval.rstring : L"";
  ncutRelRb(rb);
  return text;
}

// The newest entity of the current drawing, or a null id when there is none. Comparing its value
// before and after a command shows whether anything was added.
NcDbObjectId lastEntity() {
  ads_name last;
  NcDbObjectId id;
  if (ncdbEntLast(last) == RTNORM) ncdbGetObjectId(id, last);
  return id;
}

// Each test starts with a new, empty document and with attribute prompts switched off. A test that
// wants to be asked calls setAttreq(1) itself.
class InsertCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    ncedRegisterHostCommands();
    // With ATTREQ at 0 an inserted attribute takes the default of its definition, here "Q1", so
    // the argument lists below need no answer for it.
    setAttreq(0);
  }
  static void setAttreq(short v) {
    resbuf rb;
    rb.restype = RTSHORT, rb.resval.rint = v;
    ncedSetVar(L"ATTREQ", &rb);
  }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  NcDbDatabase* db() const { return m_doc->database(); }

  // A symbol drawing: a line with a record on layer "SYM" and an attribute definition "NAME".
  std::wstring symbolFile(const std::string& name, const wchar_t* tag, bool circle = false) {
    // This database lives only during the call, so the tests see its content through the saved
    // file alone.
    NcDbDatabase src;
    // The unit is set so that a test can find it again as the insert unit of the block made from
    // this file.
    src.setInsunits(NcDb::kUnitsMeters);
    // The two shapes differ in extents: the circle of radius 3 reaches x = -3, the line starts at
    // x = 0. The redefinition test tells them apart by this.
    if (circle) addTo(&src, new NcDbCircle({0, 0, 0}, NcGeVector3d::kZAxis, 3), L"SYM", tag);
    else addTo(&src, new NcDbLine({0, 0, 0}, {10, 0, 0}), L"SYM", tag);
    auto* def = new NcDbAttributeDefinition();
    def->setTag(L"NAME");
    def->setPrompt(L"Имя");
    def->setTextString(L"Q1");
    // The definition goes in after the geometry. The tests rely on that order: entity 0 of the
    // resulting block is the tagged shape, entity 1 the definition.
    addTo(&src, def, nullptr, nullptr);
    std::wstring path = m_dir.file(name);
    EXPECT_EQ(src.dxfOut(path.c_str()), Nc::eOk);
    return path;
  }
  // A drawing whose model space holds nothing but a tagged reference at (1,1) to a block "INNER"
  // of one line. Inserting it gives a block with a nested block inside.
  std::wstring wrappedFile(const std::string& name) {
    NcDbDatabase src;
    NcDbObjectId inner;
    {
      // The block table stays open for write only within these braces, so it is closed again
      // before the reference to INNER is added.
      NcDbObjectPointer<NcDbBlockTable> t(src.blockTableId(), NcDb::kForWrite);
      auto* rec = new NcDbBlockTableRecord();
      rec->setName(L"INNER");
      t->add(inner, rec);
      auto* line = new NcDbLine({0, 0, 0}, {0, 5, 0});
      line->setDatabaseDefaults(&src);
      rec->appendNcDbEntity(line);
      line->close();
      rec->close();
    }
    addTo(&src, new NcDbBlockReference({1, 1, 0}, inner), nullptr, L"inner element");
    std::wstring path = m_dir.file(name);
    EXPECT_EQ(src.dxfOut(path.c_str()), Nc::eOk);
    return path;
  }
  // The block's entities in their stored order, or an empty array when the drawing has no block of
  // that name.
  NcDbObjectIdArray blockEntities(const wchar_t* name) {
    NcDbObjectPointer<NcDbBlockTable> t(db()->blockTableId(), NcDb::kForRead);
    NcDbObjectId id;
    if (t->getAt(name, id) != Nc::eOk) return {};
    NcDbObjectPointer<NcDbBlockTableRecord> b(id, NcDb::kForRead);
    return b->entityIds();
  }

  nrxtest::TempDir m_dir;
  NcApDocument* m_doc = nullptr;
  GTestUser m_user;
  // Built from m_user, so it is declared after it: members are constructed in this order and
  // destroyed in reverse, which ends the scope before the user goes.
  KvScopedUser m_scope{m_user};
};

TEST_F(InsertCommandsTest, InsertFromFileBringsEntitiesRecordsLayersAndAttributes) {
  std::wstring path = symbolFile("sym.dxf", L"symbol line");
  ads_point at = {100, 50, 0};
  std::wstring arg = L"S1=" + path;
  // The answers follow the prompts: name and file, insertion point, X scale, Y scale, rotation.
  // The angle is given in degrees and stored in radians, so 90 is read back below as pi / 2.
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg.c_str(), RTPOINT, at, RTREAL, 2.0, RTREAL, 2.0, RTREAL, 90.0, 0),
            RTNORM);
  NcDbObjectId refId = lastEntity();
  NcDbObjectPointer<NcDbBlockReference> ref(refId, NcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Nc::eOk);
  EXPECT_DOUBLE_EQ(ref->position().x, 100);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2);
  EXPECT_NEAR(ref->rotation(), 3.14159265358979 / 2, 1e-12);
  // The reference owns an attribute of its own, made from the definition "NAME" in the block and
  // filled with its default text.
  ASSERT_EQ(ref->attributeIds().size(), 1u);
  NcDbObjectPointer<NcDbAttribute> att(ref->attributeIds()[0], NcDb::kForRead);
  EXPECT_STREQ(att->textString(), L"Q1");
  ref.close();

  NcDbObjectIdArray parts = blockEntities(L"S1");
  // The line and the attribute definition: the definition stays in the block although the
  // reference has its own attribute.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(tagOf(parts[0]), L"symbol line");
  NcDbObjectPointer<NcDbLayerTable> layers(db()->layerTableId(), NcDb::kForRead);
  EXPECT_TRUE(layers->has(L"SYM"));
  layers.close();
  NcDbObjectPointer<NcDbBlockTable> blocks(db()->blockTableId(), NcDb::kForRead);
  NcDbObjectId s1;
  blocks->getAt(L"S1", s1);
  blocks.close();
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(s1, NcDb::kForRead)->blockInsertUnits(), NcDb::kUnitsMeters);

  // With ATTREQ 1 the attribute is asked; the block is inserted from its definition now.
  setAttreq(1);
  // The quotes hold a value with a space together as one answer. The attribute gets Q 7 without
  // them.
  m_user.Expect(L"\"Q 7\"");
  // The name comes without a path, so the S1 already in the drawing is used. "S" at the point
  // prompt sets one scale for all axes, after which only the point and the rotation are given. The
  // attribute has no argument and is asked of the user.
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, L"S1", RTSTR, L"S", RTREAL, 1.0, RTPOINT, at, RTREAL, 0.0, 0), RTNORM);
  NcDbObjectPointer<NcDbBlockReference> second(lastEntity(), NcDb::kForRead);
  ASSERT_EQ(second->attributeIds().size(), 1u);
  EXPECT_STREQ(NcDbObjectPointer<NcDbAttribute>(second->attributeIds()[0], NcDb::kForRead)->textString(), L"Q 7");
  second.close();

  std::wstring saved = m_dir.file("out.dxf");
  ASSERT_EQ(db()->dxfOut(saved.c_str()), Nc::eOk);
  // A database without a default drawing, to be filled by the file. Units, entity order and the
  // tag must all survive the way out and back.
  NcDbDatabase back(false, true);
  ASSERT_EQ(back.readDxfFile(saved.c_str()), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTable> backBlocks(back.blockTableId(), NcDb::kForRead);
  NcDbObjectId backS1;
  ASSERT_EQ(backBlocks->getAt(L"S1", backS1), Nc::eOk);
  backBlocks.close();
  NcDbObjectPointer<NcDbBlockTableRecord> backBlock(backS1, NcDb::kForRead);
  EXPECT_EQ(backBlock->blockInsertUnits(), NcDb::kUnitsMeters);
  ASSERT_EQ(backBlock->entityIds().size(), 2u);
  EXPECT_EQ(tagOf(backBlock->entityIds()[0]), L"symbol line");
  backBlock.close();
  // This check by a second DXF reader runs only where ezdxf is installed. Without it the test
  // still passes on the checks above.
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(m_dir.path() / "out.dxf").find("ERRORS 0"), std::string::npos);
  }
}

TEST_F(InsertCommandsTest, RedefinitionIsAskedAndReplacesTheBlockForEveryReference) {
  // Two files for one block name: the first holds a line, the second a circle, each with its own
  // tag.
  std::wstring first = symbolFile("a.dxf", L"first"), second = symbolFile("b.dxf", L"second", true);
  ads_point at = {0, 0, 0};
  std::wstring arg1 = L"S=" + first, arg2 = L"S=" + second;
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg1.c_str(), RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 0.0, 0), RTNORM);
  NcDbObjectId firstRef = lastEntity();
  // "N": the existing definition stays.
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg2.c_str(), RTSTR, L"N", RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0,
                         RTREAL, 0.0, 0), RTNORM);
  // Entity 0 still carries the tag of the first file, although the command was given the second
  // one.
  EXPECT_EQ(tagOf(blockEntities(L"S")[0]), L"first");
  // "Y": redefined; the first reference shows the new geometry.
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg2.c_str(), RTSTR, L"Y", RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0,
                         RTREAL, 0.0, 0), RTNORM);
  NcDbObjectIdArray parts = blockEntities(L"S");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(tagOf(parts[0]), L"second");
  EXPECT_TRUE(NcDbObjectPointer<NcDbCircle>(parts[0], NcDb::kForRead).openStatus() == Nc::eOk);
  NcDbExtents ext;
  // The first reference stands at the origin with scale 1 and was not touched since. Its box now
  // starts at -3, the left edge of the circle of radius 3, where the old line would give 0.
  NcDbEntityPointer(firstRef, NcDb::kForRead)->getGeomExtents(ext);
  EXPECT_NEAR(ext.minPoint().x, -3, 1e-9);
}

TEST_F(InsertCommandsTest, WrappedFileExplodesIntoItsInnerReferenceWithRecords) {
  // The file name itself holds a "=". The argument "FILE=...w=1.dxf" must therefore be split at
  // its first "=", which leaves the rest as the path.
  std::wstring path = wrappedFile("w=1.dxf");
  ads_point at = {10, 0, 0};
  std::wstring arg = L"FILE=" + path;
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg.c_str(), RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 0.0, 0),
            RTNORM);
  ads_name outer;
  // The outer reference is kept before the explode, because afterwards the last entity is the one
  // the explode made.
  ncdbEntLast(outer);
  ASSERT_EQ(ncedCommandS(RTSTR, L"-EXPLODE", RTENAME, outer, RTSTR, L"", 0), RTNORM);
  NcDbObjectId inner = lastEntity();
  NcDbObjectPointer<NcDbBlockReference> ref(inner, NcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Nc::eOk);
  // The inner reference stands at x = 1 in the file and the outer one was inserted at x = 10, so
  // it ends up at 11 in model space.
  EXPECT_DOUBLE_EQ(ref->position().x, 11);
  ref.close();
  EXPECT_EQ(tagOf(inner), L"inner element");
  // The nested definition came into the drawing along with the file and still holds its one line.
  EXPECT_EQ(blockEntities(L"INNER").size(), 1u);
  NcDbObjectId outerId;
  ncdbGetObjectId(outerId, outer);
  // Exploding replaces the outer reference by its parts: its id remains, but marked as erased.
  EXPECT_TRUE(outerId.isErased());
  // A second wrapped file redefines FILE.
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg.c_str(), RTSTR, L"Y", RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0,
                         RTREAL, 0.0, 0), RTNORM);
  EXPECT_TRUE(NcDbObjectPointer<NcDbBlockReference>(lastEntity(), NcDb::kForRead).openStatus() == Nc::eOk);
  EXPECT_EQ(blockEntities(L"FILE").size(), 1u);
}

TEST_F(InsertCommandsTest, MissingFileOrCancelledPointInsertsNothing) {
  // Nothing has been drawn yet, so this is a null id, and it must still be one after both
  // cancelled commands.
  NcDbObjectId before = lastEntity();
  std::wstring arg = L"X=" + m_dir.file("none.dxf");
  ads_point at = {0, 0, 0};
  // The file does not exist, so the command cancels even though a point was supplied.
  EXPECT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg.c_str(), RTPOINT, at, 0), RTCAN);
  EXPECT_EQ(lastEntity(), before);
  std::wstring path = symbolFile("c.dxf", L"c");
  std::wstring ok = L"C=" + path;
  // The arguments below end after the scale, so the point prompt reaches the user, who cancels it.
  // The file is a good one this time, so the cancel alone keeps the reference out.
  m_user.Expect(L":esc");
  EXPECT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, ok.c_str(), RTSTR, L"S", RTREAL, 1.0, 0), RTCAN);
  EXPECT_EQ(lastEntity(), before);
}

// A block the command would make is named as the drawing takes names: one with a refused character is
// said in Russian and nothing is defined or inserted.
TEST_F(InsertCommandsTest, ABlockNameWithARefusedCharacterDefinesNothing) {
  const NcDbObjectId before = lastEntity();
  // The file exists and can be read, so it is the name that makes the command cancel.
  const std::wstring arg = L"Щит<1>/2*?=" + symbolFile("named.dxf", L"named");
  ads_point at = {0, 0, 0};
  EXPECT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, arg.c_str(), RTPOINT, at, 0), RTCAN);
  EXPECT_TRUE(m_user.CheckPrinted(L"Недопустимое имя блока \"Щит<1>/2*?\""));
  EXPECT_EQ(lastEntity(), before);
  NcDbObjectPointer<NcDbBlockTable> blocks(db()->blockTableId(), NcDb::kForRead);
  EXPECT_FALSE(blocks->has(L"Щит<1>/2*?"));
}


// A bare file path, as a person types it, names the block by the file's own name.
TEST_F(InsertCommandsTest, ABareFilePathNamesTheBlockByTheFile) {
  const std::wstring path = symbolFile("wall-lamp.dxf", L"lamp");
  ads_point at = {5, 5, 0};
  ASSERT_EQ(ncedCommandS(RTSTR, L"-INSERT", RTSTR, path.c_str(), RTPOINT, at, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 0.0, 0),
            RTNORM);
  NcDbObjectPointer<NcDbBlockReference> ref(lastEntity(), NcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTable> blocks(db()->blockTableId(), NcDb::kForRead);
  // The folder and the extension are dropped: a path ending in "wall-lamp.dxf" gives the block
  // "wall-lamp".
  EXPECT_TRUE(blocks->has(L"wall-lamp"));
  EXPECT_EQ(blockEntities(L"wall-lamp").size(), 2u);
}
}  // namespace

namespace {

// Running snaps move points a program hands to a command, not the points a user types.
TEST_F(InsertCommandsTest, RunningSnapsMoveCommandPointsOnly) {
  auto* line = new NcDbLine({0, 0, 0}, {10, 0, 0});
  addTo(db(), line, nullptr, nullptr);
  resbuf rb;
  // OSMODE 1 is the endpoint snap alone. The point below lies about 0.06 from the line's end at
  // (10,0), near enough to be pulled onto it.
  rb.restype = RTSHORT, rb.resval.rint = 1, rb.rbnext = nullptr;
  ncedSetVar(L"OSMODE", &rb);
  ads_point near = {10.05, 0.04, 0};
  ASSERT_EQ(ncedCommandS(RTSTR, L"_CIRCLE", RTPOINT, near, RTREAL, 1.0, 0), RTNORM);
  EXPECT_TRUE(NcDbObjectPointer<NcDbCircle>(lastEntity(), NcDb::kForRead)->center().isEqualTo({10, 0, 0}));
  // The same point, now typed, with the radius on the next line. The centre must keep 10.05,0.04
  // although the snap is still on.
  m_user.Expect(L"10.05,0.04\n1");
  ASSERT_EQ(ncedCommandS(RTSTR, L"_CIRCLE", 0), RTNORM);
  EXPECT_TRUE(NcDbObjectPointer<NcDbCircle>(lastEntity(), NcDb::kForRead)->center().isEqualTo({10.05, 0.04, 0}));
  // With the snap off, the program's point is kept too, which shows that OSMODE caused the move in
  // the first case.
  rb.resval.rint = 0;
  ncedSetVar(L"OSMODE", &rb);
  ASSERT_EQ(ncedCommandS(RTSTR, L"_CIRCLE", RTPOINT, near, RTREAL, 1.0, 0), RTNORM);
  EXPECT_TRUE(NcDbObjectPointer<NcDbCircle>(lastEntity(), NcDb::kForRead)->center().isEqualTo({10.05, 0.04, 0}));
}

}  // namespace
