#include "host/Session.h"

#include "platform/win/Path.h"
#include "platform/win/Registry.h"

namespace kvhost {

std::filesystem::path InstalledCommandDescriptions() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Kolvard\\Kolvard7", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  wchar_t folder[261] = {};
  DWORD bytes = 260 * sizeof(wchar_t);
  const bool read = RegQueryValueExW(key, L"Путь к Kolvard", nullptr, nullptr, reinterpret_cast<LPBYTE>(folder),
                                     &bytes) == ERROR_SUCCESS;
  RegCloseKey(key);
  std::string native;
  DWORD error = 0;
  if (!read || !kv::win::NativePath(folder, native, error)) return {};
  return std::filesystem::path(native) / "System" / "KolvardCommands.txt";
}

}  // namespace kvhost
