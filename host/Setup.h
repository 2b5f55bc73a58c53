#pragma once
// kvhost --setup DIR: an installation for interactive work. DIR/Kv is a copy of the built installation image,
// DIR/registry holds the key that names it, DIR/reports takes the workbooks, and DIR/kvhost starts kvhost
// with all of them.

#include <filesystem>

namespace kvhost {

// exe is the running kvhost (the image is found beside its build folder). The exit status: 0, or 2 (said why).
int SetUp(const std::filesystem::path& exe, const std::filesystem::path& dir);

}  // namespace kvhost
