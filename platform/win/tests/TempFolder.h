#pragma once
// A temporary folder for one test, with $KV_REGISTRY pointing inside it and the registry's
// cached state dropped, so that no test touches the user's files or sees another test's keys.

#include "platform/win/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvwin-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        m_path = made ? made : "";
        m_registry = m_path / "registry";
        ::setenv("KV_REGISTRY", m_registry.c_str(), 1);
        kv::win::testing::ForgetRegistryState();
    }
    ~TempFolder()
    {
        kv::win::testing::ForgetRegistryState();
        ::unsetenv("KV_REGISTRY");
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path HiveFile(const char* hive) const { return m_registry / (std::string(hive) + ".reg"); }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_registry;
};
