#include "host/Setup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/user/UserText.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"

namespace kvhost {

namespace {

namespace fs = std::filesystem;

// A path as one single-quoted shell word.
std::string ShellWord(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

int SetUp(const fs::path& exe, const fs::path& dirArg) {
  std::error_code ec;
  const fs::path dir = fs::absolute(dirArg, ec);
  const fs::path image = exe.parent_path().parent_path() / "image";
  if (!fs::is_directory(image / "Base")) {
    std::cerr << "kvhost: no installation image at " << image << " (build the kv_image target)\n";
    return 2;
  }
  const fs::path kv = dir / "Kv", registry = dir / "registry", reports = dir / "reports", start = dir / "kvhost";
  fs::create_directories(dir, ec);
  fs::remove_all(kv, ec);
  fs::copy(image, kv, fs::copy_options::recursive, ec);
  if (ec) {
    std::cerr << "kvhost: cannot copy " << image << " to " << kv << ": " << ec.message() << "\n";
    return 2;
  }
  fs::create_directories(registry, ec);
  fs::create_directories(reports, ec);

  // The key the module finds its installation through.
  ::setenv("KV_REGISTRY", registry.c_str(), 1);
  HKEY key = nullptr;
  bool written = RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Kolvard\\Kolvard7", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS;
  written = written && SetString(key, L"Путь к Kolvard", UserFromUtf8(kv.string())) &&
            SetString(key, L"Base", L"KolvardBase");
  if (key) RegCloseKey(key);
  if (!written) {
    std::cerr << "kvhost: cannot write the registry under " << registry << "\n";
    return 2;
  }

  std::ofstream script(start);
  script << "#!/bin/sh\n# Starts kvhost with the installation and registry of this folder.\n"
         << "KV_REGISTRY=" << ShellWord(registry) << " exec " << ShellWord(exe) << " --report-dir "
         << ShellWord(reports) << " \"$@\"\n";
  script.close();
  if (!script) {
    std::cerr << "kvhost: cannot write " << start << "\n";
    return 2;
  }
  fs::permissions(start, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add,
                  ec);
  std::cout << "kvhost: an installation is ready in " << dir.string() << "\n"
            << "kvhost: start it with " << start.string() << " [--drawing FILE] (HELP lists the commands)\n";
  return 0;
}

}  // namespace kvhost
