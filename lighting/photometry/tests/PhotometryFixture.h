#pragma once
// A temporary installation folder (the readers' logs go there), a test user answering the readers' boxes,
// the reader flags all on, and helpers to write a photometric file and to read what a log holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LumDataStruct.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "platform/user/GTestUser.h"
#include "shell/Globals.h"
#include "platform/shared/tests/TestPaths.h"

class PhotometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("kv-photometry-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_oldInstall = g_strInstallPath;
    g_strInstallPath = KvFromUtf8(m_dir.string());
    ShowCurveErrors = ShowIesVerticalZeroError = ShowIesHorizontalZeroError = ShowLdtZeroPlaneError = 1;
  }
  void TearDown() override {
    m_user.Verify();
    g_strInstallPath = m_oldInstall;
    std::filesystem::remove_all(m_dir);
  }
  CString Write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
    return KvFromUtf8((m_dir / name).string());
  }
  std::string Log(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::unique_ptr<LumDataStruct> Fresh() { return std::make_unique<LumDataStruct>(); }
  // The first n values of a main curve row.
  static std::vector<float> Curve(const LumDataStruct& d, int row, int n) {
    return std::vector<float>(d.MainCurves[row], d.MainCurves[row] + n);
  }
  // The first values of the four main curves, C0 to C270.
  static void ExpectMainCurves(const LumDataStruct& d, const std::vector<float>& c0, const std::vector<float>& c90,
                               const std::vector<float>& c180, const std::vector<float>& c270) {
    const std::vector<float>* expected[] = {&c0, &c90, &c180, &c270};
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(Curve(d, r, static_cast<int>(expected[r - 1]->size())), *expected[r - 1]) << "C" << 90 * (r - 1);
  }
  static std::string Source(const char* relative) { return std::string(kvtest::SourceDir()) + "/" + relative; }

  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  std::filesystem::path m_dir;
  CString m_oldInstall;
};
