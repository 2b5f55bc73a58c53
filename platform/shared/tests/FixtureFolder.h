#pragma once
// The files of a fixture folder of the source tree (a path from its root), in name order: the tests that take
// every input a folder holds, such as those found by fuzzing a reader.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/shared/tests/TestPaths.h"

namespace kvtest {

inline std::vector<std::filesystem::path> FixtureFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(kvtest::SourceDir()) / folder))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

}
