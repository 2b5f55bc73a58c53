#pragma once
// Shared pieces of the workbook tests: a temporary folder, archives written by hand, Debian's Python.

#include "platform/excel/Excel.h"
#include "platform/excel/ExcelSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <zip.h>
#include "platform/shared/tests/TestPaths.h"

namespace kv::excel::test {

// A fresh folder per test that also receives the kept workbooks and the printed lines.
class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs of several build trees on one machine apart.
        dir = std::filesystem::temp_directory_path() / ("kv_excel_" + std::string(info->test_suite_name()) + "_" + info->name() +
                                                        "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetReportFolder(dir / "reports");
        SetPrintHook([this](const std::wstring& line) { printed.push_back(line); });
        SetExcelAvailable(true);
    }
    void TearDown() override
    {
        SetPrintHook(nullptr);
        SetReportFolder({});
        SetExcelAvailable(std::nullopt);
        std::filesystem::remove_all(dir);
    }
    std::vector<std::filesystem::path> Reports() const
    {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(dir / "reports"))
            for (const auto& e : std::filesystem::directory_iterator(dir / "reports"))
                files.push_back(e.path());
        return files;
    }

    std::filesystem::path dir;
    std::vector<std::wstring> printed;
};

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

inline void WriteZip(const std::filesystem::path& p, const std::vector<std::pair<std::string, std::string>>& parts)
{
    int err = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, bytes] : parts)
        zip_file_add(za, name.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
    int closed = zip_close(za);
    ASSERT_EQ(closed, 0) << zip_strerror(za);
}

inline std::string ReadZipPart(const std::filesystem::path& p, const std::string& name)
{
    zip_t* za = zip_open(p.c_str(), ZIP_RDONLY, nullptr);
    if (!za)
        return "<no archive>";
    zip_stat_t st;
    std::string data = "<no part>";
    if (zip_stat(za, name.c_str(), 0, &st) == 0) {
        data.assign(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen(za, name.c_str(), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
    }
    zip_discard(za);
    return data;
}

inline const char* kPython = "/usr/bin/python3";

inline bool PythonHasOpenpyxl()
{
    std::string cmd = std::string(kPython) + " -c 'import openpyxl' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Runs a script of platform/excel/tests with Debian's Python; its output goes to *output.
inline int RunPython(const std::string& script, const std::vector<std::filesystem::path>& args, std::string* output)
{
    std::filesystem::path out = std::filesystem::temp_directory_path() / ("kv_excel_py_" + std::to_string(::getpid()));
    std::string cmd = std::string(kPython) + " '" + kvtest::SourceDir() + "/platform/excel/tests/" + script + "'";
    for (const auto& a : args)
        cmd += " '" + a.string() + "'";
    cmd += " >'" + out.string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    if (output)
        *output = ReadFile(out);
    std::filesystem::remove(out);
    return rc;
}

// Calls f and returns the description of the dispatch error it throws, or "" when it throws none.
template <class F>
std::wstring DispatchError(F f)
{
    try {
        f();
    } catch (COleDispatchException* e) {
        std::wstring d = e->m_strDescription.IsEmpty() ? L"?" : static_cast<LPCTSTR>(e->m_strDescription);
        e->Delete();
        return d;
    }
    return L"";
}

} // namespace kv::excel::test
