#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A drawing with a line carrying a record in its extension dictionary, and a second record in the named
// objects; each step is saved and compared as a person would: the file, whole.
class UndoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    line = append(new NcDbLine({0, 0, 0}, {10, 0, 0}));
    NcDbObjectPointer<NcDbLine> l(line, NcDb::kForWrite);
    l->createExtensionDictionary();
    NcDbObjectPointer<NcDbDictionary> xdict(l->extensionDictionary(), NcDb::kForWrite);
    record = addRecord(xdict.object(), L"KVE_WHAT", L"Электроприемник");
    NcDbObjectPointer<NcDbDictionary> named(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    addRecord(named.object(), L"KV_PREF", L"1");
  }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  NcDbObjectId append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ent->setDatabaseDefaults(&db);
    ms->appendNcDbEntity(id, ent);
    ent->close();
    return id;
  }
  static NcDbObjectId addRecord(NcDbDictionary* dict, const wchar_t* key, const wchar_t* text) {
    auto* xrec = new NcDbXrecord();
    resbuf* chain = ncutBuildList(1, text, 0);
    xrec->setFromRbChain(*chain);
    ncutRelRb(chain);
    NcDbObjectId id;
    dict->setAt(key, xrec, id);
    xrec->close();
    return id;
  }
  // The drawing as saved, the handle seed aside (handles are never given twice).
  std::string saved() {
    const std::wstring file = dir.file("step.dxf");
    EXPECT_EQ(db.dxfOut(file.c_str()), Nc::eOk);
    return std::regex_replace(nrxtest::readText(dir.path() / "step.dxf"), std::regex("\\$HANDSEED\n *5\n[0-9A-F]+\n"), "");
  }

  nrxtest::TempDir dir;
  NcDbDatabase db;
  NcDbObjectId line, record;
};

TEST_F(UndoFixture, UndoRestoresChangedErasedNewAndRemovedObjectsAndRedoBringsThemBack) {
  const std::string before = saved();
  db.undoLog().beginGroup(L"EDIT");
  {
    NcDbObjectPointer<NcDbXrecord> rec(record, NcDb::kForWrite);
    resbuf* chain = ncutBuildList(1, L"Изменено", 40, 2.5, 0);
    rec->setFromRbChain(*chain);
    ncutRelRb(chain);
  }
  {
    NcDbObjectPointer<NcDbDictionary> named(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    named->remove(L"KV_PREF");
  }
  {
    NcDbObjectPointer<NcDbLine> l(line, NcDb::kForWrite);
    l->setEndPoint({20, 5, 0});
  }
  append(new NcDbCircle({5, 5, 0}, {0, 0, 1}, 2));
  const NcDbObjectId gone = append(new NcDbLine({0, 1, 0}, {1, 1, 0}));
  {
    NcDbObjectPointer<NcDbLine> l(gone, NcDb::kForWrite);
    l->erase();
  }
  db.undoLog().endGroup();
  const std::string after = saved();
  ASSERT_NE(before, after);

  EXPECT_EQ(db.undoLog().undo(1), 1);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(db.undoLog().redo(1), 1);
  EXPECT_EQ(saved(), after);
  EXPECT_EQ(db.undoLog().undo(5), 1);
  EXPECT_EQ(saved(), before);
}

TEST_F(UndoFixture, NestedGroupsAreOneStepAnEmptyStepIsDroppedAndANewStepEndsRedo) {
  db.undoLog().beginGroup(L"OUTER");
  db.undoLog().beginGroup(L"INNER");
  append(new NcDbLine({0, 2, 0}, {1, 2, 0}));
  db.undoLog().endGroup();
  append(new NcDbLine({0, 3, 0}, {1, 3, 0}));
  db.undoLog().endGroup();
  db.undoLog().beginGroup(L"NOTHING");
  db.undoLog().endGroup();
  // Outside a step nothing is noted.
  append(new NcDbLine({0, 4, 0}, {1, 4, 0}));
  const std::string withThree = saved();

  std::vector<std::wstring> names;
  EXPECT_EQ(db.undoLog().undo(5, &names), 1);
  EXPECT_EQ(names, std::vector<std::wstring>{L"OUTER"});
  EXPECT_NE(saved(), withThree);
  ASSERT_TRUE(db.undoLog().canRedo());
  db.undoLog().beginGroup(L"LINE");
  append(new NcDbLine({0, 5, 0}, {1, 5, 0}));
  db.undoLog().endGroup();
  EXPECT_FALSE(db.undoLog().canRedo());
  EXPECT_EQ(db.undoLog().redo(1), 0);
}

}  // namespace
