#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/KVRecordset.h"
#include "module/ModuleWiring.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"
#include "shell/CommandTable.h"
#include "shell/Globals.h"
#include "shell/InitModule.h"
#include "shell/KolvardApp.h"
#include "shell/ModuleServices.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A temporary registry and installation (a copy of the built image); the module's start-up and unload.
class InitModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireModule();
    char tmpl[] = "/tmp/kv-initmodule-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    fs::copy(fs::path(kvtest::BinaryDir()) / "image", m_dir / "Kv", fs::copy_options::recursive);
    fs::create_directories(m_dir / "registry");
    setenv("KV_REGISTRY", (m_dir / "registry").c_str(), 1);
  }
  void TearDown() override {
    ncrxEntryPoint(NcRx::kUnloadAppMsg, nullptr);
    m_user.Verify();
    unsetenv("KV_REGISTRY");
    fs::remove_all(m_dir);
  }
  void writeRegistry(const std::string& installPath) {
    std::ofstream(m_dir / "registry" / "HKEY_CURRENT_USER.reg")
        << "[SOFTWARE\\Kolvard\\Kolvard7]\n\"Путь к Kolvard\"=\"" << installPath << "\"\n\"Base\"=\"KolvardBase\"\n";
  }
  std::string curveReport() const {
    std::ifstream in(m_dir / "Kv" / "LightGetCurveReport.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path m_dir;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(InitModuleTest, StartsWithTheInstallationOfTheRegistry) {
  writeRegistry((m_dir / "Kv").string());
  std::ofstream(m_dir / "Kv" / "LightGetCurveReport.txt") << "old\n";
  ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
  EXPECT_TRUE(g_db.IsOpen());
  EXPECT_EQ(UserToUtf8(g_strBasePath.GetString()), (m_dir / "Kv").string() + "\\Base");
  EXPECT_TRUE(m_user.CheckPrinted(L"Чистка отчётных файлов"));
  EXPECT_EQ(curveReport(), "Новая сессия\n");
  EXPECT_NE(GetCommandStack()->lookupCmd(L"AboutKolvard"), nullptr);

  ncrxEntryPoint(NcRx::kUnloadAppMsg, nullptr);
  EXPECT_FALSE(g_db.IsOpen());
  EXPECT_EQ(GetCommandStack()->lookupCmd(L"AboutKolvard"), nullptr);
  EXPECT_TRUE(m_user.CheckPrinted(L"ВЫГРУЗКА ARX-ПРИЛОЖЕНИЯ"));
}

TEST_F(InitModuleTest, FolderStringsKeepTheValueAsWritten) {
  struct Case {
    const char* install;
    const wchar_t* base;
  };
  for (Case c : {Case{"C:\\\\Kv", L"C:\\Kv\\Base"}, Case{"C:\\\\Kv\\\\", L"C:\\Kv\\\\Base"}}) {
    writeRegistry(c.install);
    // No such catalogue here: one message box with the path, the driver part in braces.
    m_user.Expect(std::wstring(L":answer ok \"") + L"Ошибки при подключении к файлу базы данных " + c.base +
                  L"\\KolvardBase :" + L"\"");
    ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
    EXPECT_EQ(g_strBasePath, c.base);
    EXPECT_EQ(g_strElementsPath, CString(c.base).Left(CString(c.base).GetLength() - 4) + L"Elements");
    ncrxEntryPoint(NcRx::kUnloadAppMsg, nullptr);
  }
}

TEST_F(InitModuleTest, MissingKeyGivesThreeBoxesAndTheConnectionFailure) {
  m_user.Expect(L":answer ok \"Ошибки при возврате раздела системного реестра Kolvard\"\n"
                L":answer ok \"Ошибки при возврате пути к модулю Kolvard7\"\n"
                L":answer ok \"Ошибки при возврате имени базы данных\"\n"
                L":answer ok \"Ошибки при подключении к файлу базы данных \\Base\\KolvardBase :\"");
  ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
  EXPECT_EQ(g_strBasePath, L"\\Base");
  EXPECT_EQ(g_strDocTemplPath, L"\\DocTempl");
  EXPECT_FALSE(g_db.IsOpen());
  // The module stays loaded with its commands.
  EXPECT_NE(GetCommandStack()->lookupCmd(L"ElementGroupsInfo"), nullptr);
}

// Every handler the module installs reaches a command: a key the table does not have, or one whose rows take
// the empty handler, would lose that handler without a word.
TEST_F(InitModuleTest, EveryInstalledHandlerHasItsCommand) {
  EXPECT_EQ(RefusedCommandHandlerKeys(), std::vector<std::wstring>{});
}

TEST_F(InitModuleTest, MissingCatalogueLeavesTheCurveReport) {
  writeRegistry((m_dir / "Kv").string());
  fs::remove(m_dir / "Kv" / "Base" / "KolvardBase.mdb");
  std::ofstream(m_dir / "Kv" / "LightGetCurveReport.txt") << "old\n";
  m_user.Expect(L":answer ok \"Ошибки при подключении к файлу базы данных\"");
  ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
  EXPECT_FALSE(m_user.CheckPrinted(L"Чистка отчётных файлов"));
  EXPECT_EQ(curveReport(), "old\n");
}

TEST_F(InitModuleTest, SecondLoadRegistersNoServiceTwice) {
  writeRegistry((m_dir / "Kv").string());
  ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
  NcRxObject* kept = ncrxServiceDictionary()->at(L"ZT_PERSISTENT_OBJ_REACTOR_DBXSERVICE");
  ASSERT_NE(kept, nullptr);
  std::uint32_t services = ncrxServiceDictionary()->numEntries();
  ncrxEntryPoint(NcRx::kUnloadAppMsg, nullptr);
  // The drawing-object services go with the unload; the reactor's stays.
  EXPECT_FALSE(ncrxServiceIsRegistered(L"ZT_CONNECT_DBXSERVICE"));
  EXPECT_EQ(ncrxServiceDictionary()->at(L"ZT_PERSISTENT_OBJ_REACTOR_DBXSERVICE"), kept);
  ncrxEntryPoint(NcRx::kInitAppMsg, nullptr);
  EXPECT_EQ(ncrxServiceDictionary()->numEntries(), services);
  EXPECT_EQ(ncrxServiceDictionary()->at(L"ZT_PERSISTENT_OBJ_REACTOR_DBXSERVICE"), kept);
  EXPECT_TRUE(ncrxServiceIsRegistered(L"ZT_CONNECT_DBXSERVICE"));
}

}  // namespace
