/*
 * Runs the Windows file calls against a real temporary tree on a POSIX system. A test starts from
 * the tree that SetUp builds, names files with backslashes through Win, makes the Windows call and
 * often checks the result through std::filesystem or TempFolder, so the calls are not judged by
 * themselves alone. Where the reason of a failure matters, GetLastError is read right after the
 * call, before another one can replace the code. The current folder and the KV_DRIVE_C variable
 * belong to the whole process, so they are reset around each test.
 */
#include "platform/win/Files.h"
#include "platform/win/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gnu/libc-version.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small tree in a temporary folder; `Win(...)` names its files the Windows way, with backslashes.
class FilesTest : public ::testing::Test {
protected:
    // The tree mixes upper and lower case extensions and has one name with no extension, which the
    // search tests rely on. Each file holds "content of " and its own name, so sizes and copies
    // can be checked.
    void SetUp() override
    {
        m_cwd = fs::current_path();
        m_root = m_temp.Path();
        fs::create_directories(m_root / "Base" / "sub");
        for (const char* name : {"Base/KolvardBase.mdb", "Base/sym.DWG", "Base/sym2.dwg", "Base/readme", "a.txt"})
            TempFolder::Write(m_root / name, std::string("content of ") + name);
        ::unsetenv("KV_DRIVE_C");
    }
    void TearDown() override
    {
        // Has to come back even after a failed test, since later tests in this process would
        // otherwise start in a folder of this one.
        fs::current_path(m_cwd);
        ::unsetenv("KV_DRIVE_C");
    }

    // Turns the host path into backslash form; an empty argument gives the root itself, with no
    // backslash at the end.
    std::wstring Win(const std::wstring& relative) const
    {
        std::wstring root = m_root.wstring();
        for (wchar_t& c : root)
            if (c == L'/')
                c = L'\\';
        return relative.empty() ? root : root + L"\\" + relative;
    }

    // Collects the names in the order the search returns them. After a match, error ends as the
    // code that stopped FindNextFileW, normally ERROR_NO_MORE_FILES; when nothing matches it is
    // the code from FindFirstFileW.
    static std::vector<std::wstring> Find(const std::wstring& pattern, DWORD* error = nullptr)
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        // Clears any code left by an earlier call, so a stale one is not mistaken for this
        // search's result.
        SetLastError(0);
        HANDLE h = FindFirstFileW(pattern.c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) {
            if (error)
                *error = GetLastError();
            return names;
        }
        do
            names.emplace_back(data.cFileName);
        while (FindNextFileW(h, &data));
        // Read before FindClose, which may set the code itself.
        if (error)
            *error = GetLastError();
        EXPECT_TRUE(FindClose(h));
        return names;
    }

    TempFolder m_temp;
    fs::path m_root;
    fs::path m_cwd;
};

TEST_F(FilesTest, BackslashAndSlashPathsReachTheSameFiles)
{
    EXPECT_EQ(GetFileAttributesW(Win(L"Base\\sym.DWG").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW((Win(L"Base") + L"/sub\\").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(PathFileExistsW(Win(L"a.txt").c_str()));

    // A missing last name and a missing folder above it give different codes.
    EXPECT_EQ(GetFileAttributesW(Win(L"Base\\missing.dwg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(Win(L"NoFolder\\x.dwg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(PathFileExistsW(L""));

    FILE* f = _wfopen(Win(L"Base\\report.txt").c_str(), L"wt, ccs=UTF-8");
    ASSERT_NE(f, nullptr);
    std::fputs("Новая сессия\r\n", f);
    std::fclose(f);
    // Neither the text mode nor the ccs option may alter the bytes: the \r\n stays one \r\n and no
    // byte order mark is put in front.
    EXPECT_EQ(TempFolder::Read(m_root / "Base" / "report.txt"), "Новая сессия\r\n");
}

TEST_F(FilesTest, FindMatchesPatternsWithoutCaseAndListsDotsFirst)
{
    struct Case {
        std::wstring pattern;
        std::vector<std::wstring> names;
        DWORD error; // when nothing is found
    };
    const std::vector<std::wstring> all = {L".", L"..", L"KolvardBase.mdb", L"readme", L"sub", L"sym.DWG", L"sym2.dwg"};
    // "*.*" also matches names without a dot, "readme.*" matches plain "readme", and "?" stands
    // for exactly one character, so "SYM?.DWG" finds sym2.dwg but not sym.DWG. A pattern that ends
    // in a backslash names nothing to look for.
    const Case cases[] = {
        {L"Base\\*.*", all, 0},
        {L"Base\\*", all, 0},
        {L"Base\\*.dwg", {L"sym.DWG", L"sym2.dwg"}, 0},
        {L"Base\\SYM?.DWG", {L"sym2.dwg"}, 0},
        {L"Base\\s*", {L"sub", L"sym.DWG", L"sym2.dwg"}, 0},
        {L"Base\\readme.*", {L"readme"}, 0},
        {L"Base\\kolvardbase.MDB", {L"KolvardBase.mdb"}, 0},
        {L"Base\\sub", {L"sub"}, 0},
        {L"Base\\*.xyz", {}, ERROR_FILE_NOT_FOUND},
        {L"Base\\", {}, ERROR_FILE_NOT_FOUND},
        {L"Nowhere\\*.*", {}, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        DWORD error = 0;
        EXPECT_EQ(Find(Win(c.pattern), &error), c.names) << std::string(c.pattern.begin(), c.pattern.end());
        EXPECT_EQ(error, c.names.empty() ? c.error : static_cast<DWORD>(ERROR_NO_MORE_FILES))
            << std::string(c.pattern.begin(), c.pattern.end());
    }
}

TEST_F(FilesTest, FindDataDescribesTheEntry)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(Win(L"Base\\SUB").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    h = FindFirstFileW(Win(L"Base\\sym.dwg").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The name comes back as stored on disk, not as asked for.
    EXPECT_EQ(std::wstring(data.cFileName), L"sym.DWG");
    // 23 bytes: 11 for "content of " and 12 for the name.
    EXPECT_EQ(data.nFileSizeLow, std::string("content of Base/sym.DWG").size());
    // The high half counts steps of 2^32 * 100 ns, about 429 seconds, from the start of 1601, so
    // it is nonzero for a file written now.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    EXPECT_FALSE(FindNextFileW(h, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(h);
}

TEST_F(FilesTest, CurrentDirectoryAndRelativeSearch)
{
    ASSERT_TRUE(SetCurrentDirectoryW(Win(L"Base").c_str()));
    EXPECT_EQ(Find(L"*.DWG"), (std::vector<std::wstring>{L"sym.DWG", L"sym2.dwg"}));
    // From Base the path goes into sub, back to Base and up to the root, where a.txt lies.
    EXPECT_EQ(Find(L"sub\\..\\..\\a.*"), (std::vector<std::wstring>{L"a.txt"}));

    // The answer comes in the host's own form, with slashes, although backslashes were passed in.
    const std::wstring expected = fs::current_path().wstring();
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    EXPECT_EQ(needed, expected.size() + 1);
    // One place short: the text fits but its terminator does not, so the call returns the size
    // needed, terminator included. On success it returns the length without it.
    std::vector<wchar_t> small(needed - 1, L'#');
    EXPECT_EQ(GetCurrentDirectoryW(needed - 1, small.data()), needed);
    std::vector<wchar_t> buf(needed);
    EXPECT_EQ(GetCurrentDirectoryW(needed, buf.data()), needed - 1);
    EXPECT_EQ(std::wstring(buf.data()), expected);

    EXPECT_FALSE(SetCurrentDirectoryW(Win(L"Base\\nothing").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetCurrentDirectoryW(Win(L"a.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));

    wchar_t full[1024];
    LPWSTR part = nullptr;
    // The dots are resolved against the current folder Base, where sub\.\.. cancels out. part
    // points into full, at the last name, so it is valid only as long as that buffer is.
    DWORD n = GetFullPathNameW(L"sub\\.\\..\\KolvardBase.mdb", 1024, full, &part);
    EXPECT_EQ(std::wstring(full), (m_root / "Base" / "KolvardBase.mdb").wstring());
    EXPECT_EQ(n, std::wcslen(full));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::wstring(part), L"KolvardBase.mdb");
}

TEST_F(FilesTest, CreatingAndRemovingFolders)
{
    EXPECT_TRUE(CreateDirectoryW(Win(L"New").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(Win(L"New").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(Win(L"No\\Such\\Parent").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // This call returns its code directly, so GetLastError is not asked. It creates the missing
    // parents, while CreateDirectoryW above refuses.
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win(L"Deep\\er\\est").c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(m_root / "Deep" / "er" / "est"));
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win(L"Deep\\er").c_str(), nullptr), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win(L"a.txt").c_str(), nullptr), ERROR_FILE_EXISTS);
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, L"relative\\folder", nullptr), ERROR_BAD_PATHNAME);

    EXPECT_FALSE(RemoveDirectoryW(Win(L"Deep").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(RemoveDirectoryW(Win(L"Deep\\er\\est").c_str()));
    EXPECT_FALSE(RemoveDirectoryW(Win(L"a.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(FilesTest, CopyingMovingAndDeletingFiles)
{
    const std::wstring src = Win(L"Base\\KolvardBase.mdb");
    const std::wstring dst = Win(L"copy.mdb");
    const std::string original = TempFolder::Read(m_root / "Base" / "KolvardBase.mdb");
    ASSERT_TRUE(CopyFileW(src.c_str(), dst.c_str(), TRUE));
    EXPECT_EQ(TempFolder::Read(m_root / "copy.mdb"), original);

    TempFolder::Write(m_root / "copy.mdb", "changed");
    EXPECT_FALSE(CopyFileW(src.c_str(), dst.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(TempFolder::Read(m_root / "copy.mdb"), "changed");

    // A read-only target is refused until its attributes are made normal, as the installer does.
    ASSERT_TRUE(SetFileAttributesW(dst.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(dst.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFileW(src.c_str(), dst.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(dst.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(dst.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(CopyFileW(src.c_str(), dst.c_str(), FALSE));
    EXPECT_EQ(TempFolder::Read(m_root / "copy.mdb"), original);
    EXPECT_FALSE(CopyFileW(Win(L"none").c_str(), dst.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Find(Win(L".kvcopy*")), std::vector<std::wstring>{}); // no temporary copies left

    // MoveFileW refuses an existing target; the call below replaces it because of
    // MOVEFILE_REPLACE_EXISTING.
    EXPECT_FALSE(MoveFileW(dst.c_str(), Win(L"a.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExW(dst.c_str(), Win(L"a.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(TempFolder::Read(m_root / "a.txt"), original);
    EXPECT_TRUE(MoveFileW(Win(L"a.txt").c_str(), Win(L"Base\\sub\\moved.txt").c_str()));
    EXPECT_FALSE(PathFileExistsW(Win(L"a.txt").c_str()));

    EXPECT_TRUE(DeleteFileW(Win(L"Base\\sub\\moved.txt").c_str()));
    EXPECT_FALSE(DeleteFileW(Win(L"Base\\sub\\moved.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(Win(L"Base\\sub").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FilesTest, AnsiFormsTakeUtf8Paths)
{
    const std::string root = m_root.string();
    ASSERT_TRUE(CreateDirectoryA((root + "\\Рабочая папка").c_str(), nullptr));
    ASSERT_TRUE(CopyFileA((root + "\\a.txt").c_str(), (root + "\\Рабочая папка\\копия.txt").c_str(), TRUE));
    EXPECT_EQ(GetFileAttributesA((root + "/Рабочая папка/копия.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(SetCurrentDirectoryA((root + "\\Рабочая папка").c_str()));
    char cwd[512];
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    EXPECT_EQ(std::string(cwd), root + "/Рабочая папка");
    EXPECT_EQ(n, std::strlen(cwd)); // bytes, two for each Cyrillic letter
    EXPECT_EQ(GetCurrentDirectoryA(n, cwd), n + 1);
}

TEST_F(FilesTest, DrivePathsExistOnlyWhereMapped)
{
    // SetUp cleared KV_DRIVE_C, so no host folder stands for C: and the path cannot be reached.
    EXPECT_EQ(GetFileAttributesW(L"C:\\Base\\sym.DWG"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(CreateDirectoryW(L"C:\\Kv", nullptr));
    wchar_t full[MAX_PATH];
    GetFullPathNameW(L"C:\\Kv\\Base", MAX_PATH, full, nullptr);
    EXPECT_EQ(std::wstring(full), L"C:\\Kv\\Base"); // kept as text

    ::setenv("KV_DRIVE_C", m_root.c_str(), 1);
    // The variable maps the drive root to m_root, and the drive letter matches without case.
    EXPECT_EQ(GetFileAttributesW(L"c:\\Base\\sym.DWG"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Find(L"C:\\Base\\*.mdb"), std::vector<std::wstring>{L"KolvardBase.mdb"});
    EXPECT_TRUE(CreateDirectoryW(L"C:\\Kv", nullptr));
    EXPECT_TRUE(fs::is_directory(m_root / "Kv"));

    EXPECT_EQ(GetFileAttributesW(L"\\\\server\\share\\file"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_NETPATH));
}

TEST_F(FilesTest, TemporaryNamesAndTheProgramFile)
{
    ::setenv("TMPDIR", m_root.c_str(), 1);
    wchar_t temp[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, temp);
    // Two places are too few, so the needed size comes back. The comparison of temp further down
    // also shows that this call left the buffer alone.
    EXPECT_EQ(GetTempPathW(2, temp), n + 1);
    ::unsetenv("TMPDIR");
    EXPECT_EQ(std::wstring(temp), m_root.wstring() + L"/");
    EXPECT_EQ(n, std::wcslen(temp));

    wchar_t first[MAX_PATH], second[MAX_PATH];
    // Zero asks for a fresh number and a real file. Only three letters of the prefix are used:
    // "kvtemp" becomes "kvt".
    UINT u1 = GetTempFileNameW(Win(L"").c_str(), L"kvtemp", 0, first);
    UINT u2 = GetTempFileNameW(Win(L"").c_str(), L"kvtemp", 0, second);
    ASSERT_NE(u1, 0u);
    ASSERT_NE(u2, 0u);
    EXPECT_NE(std::wstring(first), std::wstring(second));
    EXPECT_TRUE(PathFileExistsW(first)); // made, so nobody else takes the name
    EXPECT_NE(std::wstring(first).find(L"\\kvt"), std::wstring::npos);
    EXPECT_EQ(GetTempFileNameW(Win(L"").c_str(), L"kv", 0x1A, first), 0x1Au);
    EXPECT_EQ(std::wstring(first), Win(L"kv1A.TMP"));
    EXPECT_FALSE(PathFileExistsW(first)); // a given number only makes the name

    wchar_t exe[4096];
    DWORD len = GetModuleFileNameW(nullptr, exe, 4096);
    EXPECT_EQ(std::wstring(exe), fs::read_symlink("/proc/self/exe").wstring());
    EXPECT_EQ(len, std::wcslen(exe));
    wchar_t small[5];
    // Five places take four characters and the terminator; the return value equals the buffer
    // size, which is how a cut name is told from a whole one.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(exe).substr(0, 4));
    // The address of a function inside the C library serves as the module handle, so the call must
    // name the library that contains that address.
    ASSERT_GT(GetModuleFileNameW(reinterpret_cast<HMODULE>(reinterpret_cast<void*>(&::gnu_get_libc_version)), exe, 4096), 0u);
    EXPECT_NE(std::wstring(exe).find(L"libc"), std::wstring::npos);
}

}
