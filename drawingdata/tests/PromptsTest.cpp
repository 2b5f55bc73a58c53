#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/GTestUser.h"

namespace {

class Prompts : public ::testing::Test {
 protected:
  void SetUp() override { m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L""); }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  static NcDbObjectIdArray spaceEntities() { return nced::spaceEntities(ncdbHostApplicationServices()->workingDatabase()); }
  static std::vector<std::wstring> Texts(resbuf* chain) {
    std::vector<std::wstring> out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) out.push_back(rb->resval.rstring);
    FreeRb(chain);
    return out;
  }

  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  NcApDocument* m_doc = nullptr;
};

TEST_F(Prompts, PolylinePointsEndAtEscOrAWordAndLeaveNoSegments) {
  struct Case {
    const wchar_t* answers;
    std::vector<double> xs;
  } cases[] = {
      {L"0,0\n10,0\n10,10\n:esc", {0, 10, 10}},
      {L"1,1\n:esc", {1}},
      {L"0,0\n5,5\nстоп", {0, 5}},
      {L":esc", {}},
  };
  for (const Case& c : cases) {
    m_user.Expect(c.answers);
    resbuf* points = GetPLinePoints(true);
    std::vector<double> xs;
    for (const resbuf* rb = points; rb; rb = rb->rbnext) {
      EXPECT_EQ(rb->restype, RTPOINT);
      xs.push_back(rb->resval.rpoint[0]);
    }
    FreeRb(points);
    EXPECT_EQ(xs, c.xs) << c.answers;
    EXPECT_TRUE(spaceEntities().empty()) << "temporary segments stay: " << c.answers;
  }
}

TEST_F(Prompts, DrawnPolylineIsAClosedTriangleOfConstantWidth) {
  m_user.Expect(L"0,0\n10,0\n10,10\n:esc");
  EXPECT_EQ(DrawPolylineInteractive(0.5, 2.0, true, 1), RTNORM);
  const NcDbObjectIdArray ids = spaceEntities();
  ASSERT_EQ(ids.size(), 1u);
  NcDbObjectPointer<NcDbPolyline> pl(ids[0], NcDb::kForRead);
  ASSERT_EQ(pl.openStatus(), Nc::eOk);
  EXPECT_EQ(pl->numVerts(), 3u);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->elevation(), 2.0);
  EXPECT_EQ(pl->colorIndex(), 1);
  for (unsigned i = 0; i < 3; ++i) {
    double start = 0, end = 0;
    pl->getWidthsAt(i, start, end);
    EXPECT_EQ(start, 0.5);
    EXPECT_EQ(end, 0.5);
  }
  EXPECT_EQ(MakePLine(nullptr, 1, 0, false, 256), RTERROR);
}

TEST_F(Prompts, ChosenDrawingFilesComeBackAsFullPaths) {
  std::vector<CString> paths{CString(L"old")};
  m_user.Expect(L":files \"/d/a.dwg\" \"/d/b.dwg\"");
  SelectDwgFiles(paths);
  EXPECT_EQ(paths, (std::vector<CString>{CString(L"/d\\a.dwg"), CString(L"/d\\b.dwg")}));
  m_user.Expect(L":file \"/d/c.dwg\"");
  SelectDwgFiles(paths);
  EXPECT_EQ(paths, (std::vector<CString>{CString(L"/d/c.dwg")}));
  m_user.Expect(L":esc");
  SelectDwgFiles(paths);
  EXPECT_TRUE(paths.empty());
}

TEST_F(Prompts, FolderListingsAndClassNames) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kv-prompts-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "sub.dwg");
  std::ofstream(dir / "a.txt") << "a";
  std::ofstream(dir / "b.dwg") << "b";
  EXPECT_EQ(Texts(GetFileNamesInFolder((dir / "*.dwg").wstring().c_str())), (std::vector<std::wstring>{L"b.dwg"}));
  EXPECT_EQ(GetFileNamesInFolder((dir / "sub*").wstring().c_str()), nullptr) << "folders are no files";
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_EQ(Texts(GetFolderNames()), (std::vector<std::wstring>{L"sub.dwg"}));
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(dir);

  NcDbObjectId id;
  auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
  NcDbObjectPointer<NcDbBlockTableRecord>(m_doc->database()->modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
  line->close();
  CString name(L"x");
  GetObjClassName(name, id);
  EXPECT_EQ(name, NcDbLine::desc()->name());
  GetObjClassName(name, NcDbObjectId());
  EXPECT_EQ(name, L"");
}

}  // namespace
