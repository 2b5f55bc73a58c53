#include <gtest/gtest.h>

#include "platform/nrx/HandleTable.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

NcDbObjectId addLine(NcDbDatabase& db, NcGePoint3d a = {0, 0, 0}, NcGePoint3d b = {1, 1, 0}) {
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
  auto* line = new NcDbLine(a, b);
  NcDbObjectId id;
  EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
  line->close();
  return id;
}

TEST(Database, DefaultDrawingHasSpacesTablesAndHeader) {
  NcDbDatabase db;
  NcDbObjectPointer<NcDbBlockTable> bt(db.blockTableId(), NcDb::kForRead);
  ASSERT_EQ(bt.openStatus(), Nc::eOk);
  EXPECT_TRUE(bt->has(L"*Model_Space"));
  EXPECT_TRUE(bt->has(L"*paper_space"));
  NcDbObjectPointer<NcDbLayerTableRecord> layer(db.clayer(), NcDb::kForRead);
  EXPECT_STREQ(layer->name(), L"0");
  NcDbObjectPointer<NcDbTextStyleTableRecord> style(db.textstyle(), NcDb::kForRead);
  EXPECT_STREQ(style->name(), L"Standard");
  EXPECT_EQ(db.insunits(), NcDb::kUnitsMillimeters);
  EXPECT_TRUE(db.tilemode());
  EXPECT_EQ(db.currentSpaceId(), db.modelSpaceId());
  NcDbObjectPointer<NcDbDictionary> layouts(db.layoutDictionaryId(), NcDb::kForRead);
  ASSERT_EQ(layouts.openStatus(), Nc::eOk);
  NcDbObjectId model;
  ASSERT_EQ(layouts->getAt(L"Model", model), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<NcDbLayout>(model, NcDb::kForRead)->getBlockTableRecordId(), db.modelSpaceId());
  db.setTilemode(false);
  EXPECT_EQ(db.currentSpaceId(), db.paperSpaceId());
}

TEST(Database, EntityNamesMapOneToOneWithIdsAcrossDatabases) {
  NcDbDatabase db, side;
  NcDbObjectId a = addLine(db), b = addLine(side);
  ads_name na, nb;
  ASSERT_EQ(ncdbGetAdsName(na, a), Nc::eOk);
  ASSERT_EQ(ncdbGetAdsName(nb, b), Nc::eOk);
  EXPECT_FALSE(ads_name_equal(na, nb));
  NcDbObjectId back;
  ASSERT_EQ(ncdbGetObjectId(back, na), Nc::eOk);
  EXPECT_EQ(back, a);
  ASSERT_EQ(ncdbGetObjectId(back, nb), Nc::eOk);
  EXPECT_EQ(back, b);
  EXPECT_EQ(back.database(), &side);

  ads_name bogus = {na[0] + 1000, 3};
  EXPECT_NE(ncdbGetObjectId(back, bogus), Nc::eOk);
  ads_name nullName;
  EXPECT_EQ(ncdbGetAdsName(nullName, NcDbObjectId::kNull), Nc::eNullObjectId);
  EXPECT_TRUE(ads_name_nil(nullName));
}

TEST(Database, OpenModesRefuseASecondWriterAndReadersOfAWrittenObject) {
  NcDbDatabase db;
  NcDbObjectId id = addLine(db);
  NcDbLine* w = nullptr;
  ASSERT_EQ(ncdbOpenObject(w, id, NcDb::kForWrite), Nc::eOk);
  NcDbLine* other = nullptr;
  EXPECT_EQ(ncdbOpenObject(other, id, NcDb::kForWrite), Nc::eWasOpenForWrite);
  EXPECT_EQ(ncdbOpenObject(other, id, NcDb::kForRead), Nc::eWasOpenForWrite);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(w->close(), Nc::eOk);

  NcDbLine *r1 = nullptr, *r2 = nullptr;
  ASSERT_EQ(ncdbOpenObject(r1, id, NcDb::kForRead), Nc::eOk);
  ASSERT_EQ(ncdbOpenObject(r2, id, NcDb::kForRead), Nc::eOk);
  EXPECT_EQ(ncdbOpenObject(other, id, NcDb::kForWrite), Nc::eWasOpenForRead);
  EXPECT_THROW(r1->assertWriteEnabled(), std::logic_error);
  EXPECT_EQ(r1->setStartPoint({5, 5, 5}), Nc::eNotOpenForWrite);
  r1->close();
  r2->close();
  EXPECT_THROW(r1->assertReadEnabled(), std::logic_error);
  // The statuses callers test by number.
  EXPECT_EQ(static_cast<int>(Nc::eWasOpenForRead), 90);
  EXPECT_EQ(static_cast<int>(Nc::eWasOpenForWrite), 91);
  EXPECT_EQ(static_cast<int>(Nc::eWasOpenForUndo), 92);
  EXPECT_STREQ(ncadErrorStatusText(Nc::eKeyNotFound), L"eKeyNotFound");
}

TEST(Database, EraseIsAFlagUndoneByEraseFalse) {
  NcDbDatabase db;
  NcDbObjectId id = addLine(db);
  {
    NcDbObjectPointer<NcDbLine> line(id, NcDb::kForRead);
    EXPECT_EQ(line->erase(), Nc::eNotOpenForWrite);
  }
  {
    NcDbObjectPointer<NcDbLine> line(id, NcDb::kForWrite);
    EXPECT_EQ(line->erase(), Nc::eOk);
  }
  EXPECT_TRUE(id.isErased());
  NcDbLine* p = nullptr;
  EXPECT_EQ(ncdbOpenObject(p, id, NcDb::kForRead), Nc::eWasErased);
  ASSERT_EQ(ncdbOpenObject(p, id, NcDb::kForWrite, true), Nc::eOk);
  EXPECT_EQ(p->erase(false), Nc::eOk);
  p->close();
  EXPECT_FALSE(id.isErased());
  NcDbObjectPointer<NcDbLine> again(id, NcDb::kForRead);
  EXPECT_EQ(again.openStatus(), Nc::eOk);
  again.close();

  // An object erased before it is added to the database is erased by its id too.
  auto* early = new NcDbLine({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(early->erase(), Nc::eOk);
  NcDbObjectId earlyId;
  ASSERT_EQ(db.addNcDbObject(earlyId, early), Nc::eOk);
  early->close();
  EXPECT_TRUE(earlyId.isErased());
  EXPECT_EQ(NcDbObjectPointer<NcDbLine>(earlyId, NcDb::kForRead).openStatus(), Nc::eWasErased);
}

TEST(Database, OpeningAsAnotherClassLeavesNothingOpen) {
  NcDbDatabase db;
  NcDbObjectId id = addLine(db);
  NcDbCircle* c = nullptr;
  EXPECT_EQ(ncdbOpenObject(c, id, NcDb::kForWrite), Nc::eNotThatKindOfClass);
  NcDbObjectPointer<NcDbLine> line(id, NcDb::kForWrite);
  EXPECT_EQ(line.openStatus(), Nc::eOk);
  NcDbObject* none = nullptr;
  EXPECT_EQ(ncdbOpenNcDbObject(none, NcDbObjectId::kNull, NcDb::kForRead), Nc::eNullObjectId);
}

TEST(Database, HandlesAreUniqueAndFindTheirObjects) {
  NcDbDatabase db;
  NcDbObjectId a = addLine(db), b = addLine(db);
  EXPECT_NE(a.handle().value(), b.handle().value());
  NcDbObjectId found;
  ASSERT_EQ(db.getNcDbObjectId(found, false, a.handle()), Nc::eOk);
  EXPECT_EQ(found, a);
  wchar_t text[17];
  ASSERT_TRUE(a.handle().getIntoAsciiBuffer(text, 17));
  EXPECT_EQ(NcDbHandle(text).value(), a.handle().value());
  EXPECT_EQ(db.getNcDbObjectId(found, false, NcDbHandle(0xFFFFFF)), Nc::eKeyNotFound);
}

// Handles far above the others live apart until the dense table reaches them; none is lost on the way.
TEST(HandleTable, FindsEveryHandleWhileTheDenseTableWidens) {
  nrx::HandleTable table;
  NcDbStub far{}, middle{}, dense{};
  table.set(0x7FFFFFFFFFFFull, &far);
  table.set(20000, &middle);
  table.set(0, &dense);  // names nothing
  EXPECT_EQ(table.find(20000), &middle);
  for (std::uint64_t h = 1; h < 30000; ++h)
    if (h != 20000) table.set(h, &dense);
  EXPECT_EQ(table.find(20000), &middle);
  EXPECT_EQ(table.find(0x7FFFFFFFFFFFull), &far);
  EXPECT_EQ(table.find(29999), &dense);
  EXPECT_EQ(table.find(30000), nullptr);
  EXPECT_EQ(table.find(0), nullptr);
  table.set(20000, &far);
  EXPECT_EQ(table.find(20000), &far);
}

TEST(Database, ReactorsHearOfErasure) {
  struct Watcher : NcDbObject {
    int erasures = 0;
    void erased(const NcDbObject*, bool erasing) override { erasures += erasing ? 1 : -1; }
  };
  NcDbDatabase db;
  auto* watcher = new Watcher();
  NcDbObjectId watcherId;
  ASSERT_EQ(db.addNcDbObject(watcherId, watcher), Nc::eOk);
  watcher->close();
  NcDbObjectId id = addLine(db);
  {
    NcDbObjectPointer<NcDbLine> line(id, NcDb::kForWrite);
    line->addPersistentReactor(watcherId);
    line->addPersistentReactor(watcherId);
    EXPECT_EQ(line->reactors().size(), 1u);
    line->erase();
  }
  EXPECT_EQ(watcher->erasures, 1);
  NcDbObjectPointer<NcDbLine> line(id, NcDb::kForWrite, true);
  line->erase(false);
  EXPECT_EQ(watcher->erasures, 0);
  EXPECT_EQ(line->removePersistentReactor(watcherId), Nc::eOk);
  EXPECT_EQ(line->removePersistentReactor(watcherId), Nc::eKeyNotFound);
}

class Gadget : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(Gadget);
};
NCRX_DXF_DEFINE_MEMBERS(Gadget, NcDbEntity, 31, 1, 0, GADGET, KvTest)

TEST(RuntimeClasses, RegistrationHierarchyCastAndRemoval) {
  EXPECT_EQ(Gadget::desc(), nullptr);
  Gadget::rxInit();
  ncrxBuildClassHierarchy();
  NcRxClass* cls = NcRxClass::find(L"Gadget");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, Gadget::desc());
  EXPECT_STREQ(cls->dxfName(), L"GADGET");
  EXPECT_STREQ(cls->appName(), L"KvTest");
  EXPECT_EQ(cls->dwgVersion(), 31);
  EXPECT_EQ(cls->myParent(), NcDbEntity::desc());
  EXPECT_FALSE(cls->isBuiltIn());

  NcRxObject* made = cls->create();
  EXPECT_TRUE(made->isKindOf(NcDbEntity::desc()));
  EXPECT_TRUE(made->isKindOf(NcDbObject::desc()));
  EXPECT_FALSE(made->isKindOf(NcDbLine::desc()));
  EXPECT_NE(Gadget::cast(made), nullptr);
  EXPECT_EQ(NcDbLine::cast(made), nullptr);
  delete made;

  deleteNcRxClass(cls);
  EXPECT_EQ(NcRxClass::find(L"Gadget"), nullptr);
  deleteNcRxClass(cls);  // a class no longer registered is left alone
}

TEST(RuntimeClasses, ServicesRegisterOnceAndCanBeRemoved) {
  EXPECT_FALSE(ncrxServiceIsRegistered(L"KV_TEST_SERVICE"));
  NcRxObject* s = ncrxRegisterService(L"KV_TEST_SERVICE");
  EXPECT_TRUE(ncrxServiceIsRegistered(L"KV_TEST_SERVICE"));
  EXPECT_EQ(ncrxRegisterService(L"KV_TEST_SERVICE"), s);
  NcRxObject* removed = ncrxServiceDictionary()->remove(L"KV_TEST_SERVICE");
  EXPECT_EQ(removed, s);
  delete removed;
  EXPECT_FALSE(ncrxServiceIsRegistered(L"KV_TEST_SERVICE"));
  EXPECT_EQ(ncrxServiceDictionary()->remove(L"KV_TEST_SERVICE"), nullptr);
}

}  // namespace
