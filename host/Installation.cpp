#include "host/Session.h"

#include "platform/win/Path.h"
#include "platform/win/Registry.h"

namespace kvhost {

namespace {

// The folder the module's registry key names as its installation; empty when none is registered.
std::filesystem::path InstalledFolder() {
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
  return native;
}

}  // namespace

std::filesystem::path InstalledCommandDescriptions() {
  const std::filesystem::path folder = InstalledFolder();
  return folder.empty() ? folder : folder / "System" / "KolvardCommands.txt";
}

std::filesystem::path InstalledDrawingTemplate() {
  const std::filesystem::path folder = InstalledFolder();
  if (folder.empty()) return {};
  const std::filesystem::path file = folder / "DocTempl" / "Шаблон чертежа.dxf";
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

}  // namespace kvhost
