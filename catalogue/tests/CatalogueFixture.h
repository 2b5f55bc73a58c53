#pragma once
// A temporary copy of the installation image with the main catalogue
// connected as the start-up connects it, and the catalogue's message boxes
// collected.

#include <stdlib.h>

#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/KVRecordset.h"
#include "platform/user/GTestUser.h"
#include "platform/shared/tests/TestPaths.h"

[[maybe_unused]] static void PrintTo(const CString& s, std::ostream* os) { *os << '"' << KvToUtf8(s) << '"'; }

// The tolerance of the sets' values read back.
inline constexpr double kSetTolerance = 1e-10;

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kv-catalogue-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    std::filesystem::copy(std::filesystem::path(kvtest::BinaryDir()) / "image", m_dir / "Kv",
                          std::filesystem::copy_options::recursive);
    m_install = KvFromUtf8((m_dir / "Kv").string());
    g_strBasePath.Format(L"%s\\Base", m_install.GetString());
    g_pfnGetDrawingCatalogFolder = [] { return s_drawingFolder; };
    s_drawingFolder.Empty();
    CString path, connect;
    path.Format(L"%s\\%s", g_strBasePath.GetString(), L"KolvardBase");
    connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s.mdb", L"(*.mdb, *.accdb)", path.GetString());
    g_db.OpenEx(connect, 8);
  }
  void TearDown() override {
    g_db.Close();
    g_pfnGetDrawingCatalogFolder = nullptr;
    g_strBasePath.Empty();
    std::filesystem::remove_all(m_dir);
  }
  std::filesystem::path Base() const { return m_dir / "Kv" / "Base"; }

  std::filesystem::path m_dir;
  CString m_install;
  // Message boxes: each one expected by the test; any other fails it.
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  static inline CString s_drawingFolder;
};
