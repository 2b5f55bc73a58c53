#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue/CatalogueGlobals.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/ElemDatabase.h"

namespace {

// An element whose KVE_WHAT 308 names "Элементы.mdb", an empty SQLite file in a temporary Base folder.
class ElemDatabase : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    char tmpl[] = "/tmp/kv-elemdb-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    std::ofstream(dir / "Элементы.mdb").close();
    oldBase = g_strBasePath;
    g_strBasePath = KvFromUtf8(dir.string());
    elem = addElement(L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 308, L"Элементы.mdb", 0));
    nameOf(elem, name);
  }
  void TearDown() override {
    db.Close();
    g_strBasePath = oldBase;
    std::filesystem::remove_all(dir);
    RecordFixture::TearDown();
  }
  std::filesystem::path dir;
  CString oldBase;
  NcDbObjectId elem;
  ads_name name;
  CDatabaseEx db;
};

TEST_F(ElemDatabase, TablesAreFoundByTheirOwnNameOnly) {
  ASSERT_TRUE(OpenElemDatabase(name, &db));
  db.ExecuteSQL(L"CREATE TABLE \"Кабели\" (\"Марка\" TEXT)");
  EXPECT_EQ(HasDbTable(&db, L"Кабели"), 1);
  EXPECT_EQ(HasDbTable(&db, L"Провода"), 0);
  EXPECT_EQ(HasDbTable(&db, L"TABLE"), 0);  // the type column of the table list is not a name
  EXPECT_EQ(HasDbTable(&db, L"Марка"), 0);
  CloseDatabase(&db);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(HasDbTable(&db, L"Кабели"), 0);  // a closed database has no tables
  CloseDatabase(&db);  // closing twice is harmless
}

TEST_F(ElemDatabase, AnElementWithoutADatabaseFileOpensNothing) {
  SetElemString(elem, L"KVE_WHAT", 308, L"");
  EXPECT_FALSE(OpenElemDatabase(name, &db));
  EXPECT_FALSE(db.IsOpen());
}

}  // namespace
