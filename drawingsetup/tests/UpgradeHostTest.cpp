// The upgrade as kvhost runs it at load: a new drawing opened twice shows the current version both times and
// gets its shared reactors once; a drawing whose upgrade waits for steps not built yet keeps its records and
// version.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

class UpgradeHost : public RecordFixture {};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(UpgradeHost, KvhostShowsTheCurrentVersionAndMakesTheReactorsOnce) {
  // An old drawing: version 40, words of early versions.
  addSettings(L"KV_UPDATE", BuildUpdateChain(40));
  NcDbObjectId elem = addEntity();
  CreateDefaultElemRec(elem, L"KVE_WHAT");
  SetElemString(elem, L"KVE_WHAT", 1, L"Схемный элемент");
  SetElemString(elem, L"KVE_WHAT", 2, L"Клеммы");
  nrxtest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "in");
  ASSERT_EQ(db.saveAs(nrx::fromUtf8((tmp.path() / "in/old.dxf").string()).c_str()), Nc::eOk);
  std::ofstream(tmp.path() / "in/load.kvs")
      << "; audit first.dxf\n; audit second.dxf\n; audit old.dxf\n:save \"first.dxf\"\n:open \"first.dxf\"\n"
         ":save \"second.dxf\"\n:open \""
      << (tmp.path() / "in/old.dxf").string() << "\"\n:save \"old.dxf\"\n";
  std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                    "/host/kvhost' '" + (tmp.path() / "in/load.kvs").string() + "' '" +
                    (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");
  const std::string log = nrxtest::readText(tmp.path() / "out/output.txt");
  EXPECT_EQ(Count(log, "НОМЕР ОБНОВЛЕНИЯ 152"), 2u) << log;
  // The new drawing gets the four reactors this module registers, in their order, and the second open
  // none; the old drawing has none yet and gets them too.
  const std::string made[] = {"Создан реактор ElemEditByAcadPrReactor", "Создан реактор MLeaderReactor",
                              "Создан реактор OBJECT_REACTOR", "Создан реактор ElemCopyReactor"};
  std::size_t at = 0;
  for (const std::string& line : made) {
    EXPECT_EQ(Count(log, line), 2u) << line;
    const std::size_t next = log.find(line, at);
    ASSERT_NE(next, std::string::npos) << line;
    at = next;
  }
  EXPECT_LT(at, log.find("НОМЕР ОБНОВЛЕНИЯ 152"));

  NcDbDatabase second(false), old(false);
  ASSERT_EQ(second.readDxfFile(nrx::fromUtf8((tmp.path() / "out/second.dxf").string()).c_str()), Nc::eOk);
  ASSERT_EQ(old.readDxfFile(nrx::fromUtf8((tmp.path() / "out/old.dxf").string()).c_str()), Nc::eOk);
  ncdbHostApplicationServices()->setWorkingDatabase(&second);
  int v = -1;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  EXPECT_EQ(v, 152);
  ncdbHostApplicationServices()->setWorkingDatabase(&old);
  v = -1;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  NcDbObjectId back;
  ASSERT_EQ(old.getNcDbObjectId(back, false, elem.handle()), Nc::eOk);
  CString group;
  GetElemString(back, L"KVE_WHAT", 2, group);
  if (!UpgradeStepsReady(40)) {
    EXPECT_EQ(v, 40);
    EXPECT_EQ(group, L"Клеммы");
  } else {
    EXPECT_EQ(v, 152);
    EXPECT_EQ(group, L"Схемный элемент");
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
