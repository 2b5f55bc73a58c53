#pragma once
// kvhost --setup DIR: registers this kvhost as a CAD product the setup program InstallKV can install
// Kolvard for, in the registry in effect ($KV_REGISTRY, else the user's own): the product under the
// machine's hive (its name and folder), its user data folder DIR and a profile under the user's.

#include <filesystem>

namespace kvhost {

// The product's version key and its name as InstallKV lists it.
inline constexpr const wchar_t* kHostVersionKey = L"kvhost 1";
inline constexpr const wchar_t* kHostProductName = L"kvhost";
inline constexpr const wchar_t* kHostProfile = L"Kolvard";

// exe is the running kvhost. The exit status: 0, or 2 (said why).
int SetUp(const std::filesystem::path& exe, const std::filesystem::path& dir);

}  // namespace kvhost
