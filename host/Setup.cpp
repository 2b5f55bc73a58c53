#include "host/Setup.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/user/UserText.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"

namespace kvhost {

namespace {

namespace fs = std::filesystem;

bool SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Creates the key and sets its values; false when any step is refused.
bool WriteKey(HKEY root, const std::wstring& path, std::initializer_list<std::pair<const wchar_t*, std::wstring>> values) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  bool ok = true;
  for (const auto& [name, value] : values) ok = ok && SetString(key, name, value);
  RegCloseKey(key);
  return ok;
}

}  // namespace

int SetUp(const fs::path& exe, const fs::path& dirArg) {
  std::error_code ec;
  const fs::path dir = fs::absolute(dirArg, ec);
  fs::create_directories(dir / "Config", ec);
  if (ec) {
    std::cerr << "kvhost: cannot make " << (dir / "Config") << ": " << ec.message() << "\n";
    return 2;
  }
  const std::wstring versionKey = std::wstring(L"Software\\Nanosoft\\nanoCAD x64\\") + kHostVersionKey;
  const bool written =
      WriteKey(HKEY_LOCAL_MACHINE, versionKey,
               {{L"DwgProgID", kHostProductName}, {L"InstallLocation", UserFromUtf8(exe.parent_path().string())}}) &&
      WriteKey(HKEY_CURRENT_USER, versionKey, {{L"UserDataDir", UserFromUtf8(dir.string())}}) &&
      WriteKey(HKEY_CURRENT_USER, versionKey + L"\\Profiles\\" + kHostProfile, {});
  if (!written) {
    std::cerr << "kvhost: cannot write the registry (KV_REGISTRY names its folder)\n";
    return 2;
  }
  std::cout << "kvhost: registered as the CAD product \"" << UserToUtf8(kHostProductName) << "\" ("
            << exe.parent_path().string() << "), its user data in " << dir.string() << "\n"
            << "kvhost: install Kolvard for it with InstallKV, run from the installation medium (build/medium),\n"
            << "kvhost: then start it with KVStart through the menu entry \"старт Kolvard\" that InstallKV makes\n";
  return 0;
}

}  // namespace kvhost
