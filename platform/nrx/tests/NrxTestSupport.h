#pragma once
// Helpers the drawing-database tests share: a temporary folder and the ezdxf audit of a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/nrx/NrxInternal.h"

namespace nrxtest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvnrx-XXXXXX").string();
    m_path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  std::filesystem::path path() const { return m_path; }
  std::wstring file(const std::string& name) const { return nrx::fromUtf8((m_path / name).string()); }

 private:
  std::filesystem::path m_path;
};

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool haveEzdxf() {
  static int have = -1;
  if (have < 0) have = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0 ? 1 : 0;
  return have == 1;
}

// Runs ezdxf's audit over the file; the output lists its errors ("ERRORS 0" when none).
inline std::string ezdxfAudit(const std::filesystem::path& file) {
  std::string cmd =
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "a = doc.audit()\n"
      "print('ERRORS', len(a.errors))\n"
      "[print('E', e.code, e.message) for e in a.errors]\n"
      "[print('F', e.code, e.message) for e in a.fixes]\n"
      "\" '" + file.string() + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

}  // namespace nrxtest
