// The module's catalogue look-up as the wiring installs it: a bare catalogue file name is found below the
// catalogue folder the drawing names (code 1 of "KV_SCHEME_PREF") before the Base folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "module/ModuleWiring.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/shared/tests/TestPaths.h"
#include "platform/user/GTestUser.h"
#include "shell/Globals.h"

namespace {

namespace fs = std::filesystem;

class CatalogueFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    WireModule();
    char tmpl[] = "/tmp/kv-catfolder-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    fs::copy(fs::path(kvtest::BinaryDir()) / "image", m_dir / "Kv", fs::copy_options::recursive);
    g_strBasePath.Format(L"%s\\Base", KvFromUtf8((m_dir / "Kv").string()).GetString());
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_strBasePath.Empty();
    fs::remove_all(m_dir);
  }
  // The first class of the catalogue that the bare name connects to.
  CString FirstClass(const wchar_t* file) {
    CDatabaseEx db;
    if (!OpenCatalogDatabase(file, &db)) return L"(не открыт)";
    CElemClassSet classes(L"Ф0", &db);
    if (classes.OpenSQL(L"SELECT * FROM \"Классы\"") != 1) return L"(нет классов)";
    return classes.m_ClassName;
  }
  fs::path m_dir;
  NcDbDatabase m_db;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(CatalogueFolder, TheDrawingsOwnFolderIsSearchedFirst) {
  const CString fromBase = FirstClass(L"Receivers.mdb");
  ASSERT_NE(fromBase, L"Кабель силовой");
  // The drawing names a project folder holding its own copy under the same name.
  fs::path own = m_dir / "Проект" / "Базы";
  fs::create_directories(own);
  fs::copy_file(m_dir / "Kv" / "Base" / "Schemes" / "Lines" / "Lines.mdb", own / "Receivers.mdb");
  resbuf* pref = ncutBuildList(1, KvFromUtf8((m_dir / "Проект").string()).GetString(), 0);
  ASSERT_TRUE(AddDicRec(m_db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", pref));
  ncutRelRb(pref);
  EXPECT_EQ(FirstClass(L"Receivers.mdb"), L"Кабель силовой");
  // Without a working drawing the Base folder alone is searched.
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(FirstClass(L"Receivers.mdb"), fromBase);
}

}  // namespace
