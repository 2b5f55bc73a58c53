// CFileFind: FindNextFile answers FALSE on the last entry, which is current all the same.

#include "platform/mfc/FileFind.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

TEST(FileFind, EveryEntryIsCurrentOnceAndTheLastOneComesWithFalse)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kvfind-test";
    // Removes leftovers of an interrupted run, which would otherwise appear among the names.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // search starts.
    std::ofstream(dir / "b.txt") << "b";
    std::ofstream(dir / "A.ico") << "a";

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir.wstring() + L"\\*.*").c_str()));
    std::vector<std::wstring> names;
    std::vector<bool> answers;
    // The answer is tested only after the body, so the entry that came with FALSE is still
    // recorded.
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        answers.push_back(more != FALSE);
        if (!finder.IsDots())
            names.push_back(std::wstring(finder.GetFileName()) + (finder.IsDirectory() ? L"/" : L""));
    }
    // The order ignores case.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A.ico", L"b.txt", L"sub/"}));
    EXPECT_EQ(answers.back(), false);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_EQ(finder.GetFilePath(), CString((dir / "sub").wstring().c_str()));

    // With no match, FindFile itself fails.
    CFileFind none;
    EXPECT_FALSE(none.FindFile((dir.wstring() + L"\\*.dxf").c_str()));
    fs::remove_all(dir);
}
