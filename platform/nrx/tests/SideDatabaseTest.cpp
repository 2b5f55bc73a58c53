#include "platform/nrx/NcDbSideDatabase.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/nrx/NcApDocManager.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SideDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kv_side_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "net.dxf").wstring();
    NcDbDatabase db;
    ASSERT_EQ(db.saveAs(path.c_str()), Nc::eOk);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::wstring path;
};

TEST_F(SideDatabase, StatusesTellMissingNewerAndInUseFiles) {
  NcDbDatabase missing(false, true);
  EXPECT_EQ(ncdbReadSideDatabase(&missing, (dir / "none.dxf").wstring().c_str(), kSideReadShared), kSideStatusNotFound);

  const fs::path newer = dir / "newer.dxf";
  { std::ofstream(newer) << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1040\n  0\nENDSEC\n  0\nEOF\n"; }
  NcDbDatabase tooNew(false, true);
  EXPECT_EQ(ncdbReadSideDatabase(&tooNew, newer.wstring().c_str(), kSideReadShared), kSideStatusTooNew);

  auto* writer = new NcDbDatabase(false, true);
  ASSERT_EQ(ncdbReadSideDatabase(writer, path.c_str(), kSideReadWriteOnly), kSideStatusOk);
  auto* second = new NcDbDatabase(false, true);
  NcDbDatabase reader(false, true);
  EXPECT_EQ(ncdbReadSideDatabase(second, path.c_str(), kSideReadWriteOnly), kSideStatusInUse);
  EXPECT_EQ(ncdbReadSideDatabase(&reader, path.c_str(), kSideReadShared), kSideStatusOk);
  ncdbDeleteSideDatabase(writer);
  EXPECT_EQ(ncdbReadSideDatabase(second, path.c_str(), kSideReadWriteOnly), kSideStatusOk);
  ncdbDeleteSideDatabase(second);
  ncdbDeleteSideDatabase(nullptr);
}

TEST_F(SideDatabase, ReadOnlyFileIsReadButNotHeldForWriting) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (int mode : {kSideReadWriteOnly, kSideReadDenyWrite}) {
    NcDbDatabase writer(false, true);
    EXPECT_EQ(ncdbReadSideDatabase(&writer, path.c_str(), mode), kSideStatusAccess);
    EXPECT_FALSE(ncdbSideFileHeldForWrite(path.c_str()));
  }
  auto* reader = new NcDbDatabase(false, true);
  EXPECT_EQ(ncdbReadSideDatabase(reader, path.c_str(), kSideReadShared), kSideStatusOk);
  ncdbDeleteSideDatabase(reader);
}

TEST_F(SideDatabase, FileOfAnOpenDocumentIsInUse) {
  NcApDocument* doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), path);
  auto* writer = new NcDbDatabase(false, true);
  NcDbDatabase reader(false, true);
  EXPECT_EQ(ncdbReadSideDatabase(writer, path.c_str(), kSideReadWriteOnly), kSideStatusInUse);
  EXPECT_EQ(ncdbReadSideDatabase(&reader, path.c_str(), kSideReadShared), kSideStatusOk);
  ncDocManagerPtr()->closeDocument(doc);
  EXPECT_EQ(ncdbReadSideDatabase(writer, path.c_str(), kSideReadWriteOnly), kSideStatusOk);
  EXPECT_TRUE(ncdbSideFileHeldForWrite(path.c_str()));
  ncdbDeleteSideDatabase(writer);
  EXPECT_FALSE(ncdbSideFileHeldForWrite(path.c_str()));
}

}  // namespace
