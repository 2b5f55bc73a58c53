/*
 * Checks the registry calls against hive files kept as text in a temporary folder. The Windows
 * calls are used as a caller would use them, and results are read back in three ways: through a
 * handle, after ForgetRegistryState has dropped what is in memory, and straight from the hive
 * text. Further tests fork child processes to check sharing, simultaneous writes and a crash in
 * the middle of a write. The last group leaves the calls out and works on ParseHive and
 * FormatHive, whose rule is that what is written must read back the same.
 */
#include "platform/shared/tests/FixtureFolder.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryHive.h"
#include "platform/win/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <vector>

namespace {

const wchar_t kProductKey[] = L"Software\\Kolvard\\Kolvard7";

// The size to pass for a string, terminator included. wchar_t has 4 bytes on Linux, so "/a" gives
// 12.
DWORD Bytes(const std::wstring& s)
{
    return static_cast<DWORD>((s.size() + 1) * sizeof(wchar_t));
}

LONG SetString(HKEY key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ)
{
    return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()), Bytes(text));
}

// Reads a string value through a buffer of `bufferBytes`, as the module does.
LONG GetString(HKEY key, const wchar_t* name, std::wstring& text, DWORD bufferBytes = 520)
{
    // One element more than asked covers a byte count that is no multiple of four: 51 / 4 + 1 is
    // 13 elements, or 52 bytes. The # filling leaves no accidental zero to end the text.
    std::vector<wchar_t> buf(bufferBytes / sizeof(wchar_t) + 1, L'#');
    DWORD size = bufferBytes;
    DWORD type = 0;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf.data()), &size);
    if (rc == ERROR_SUCCESS)
        text.assign(buf.data());
    return rc;
}

// Uses EXPECT, since ASSERT cannot be used in a function that returns a value. A failed call is
// recorded and key, null at the start, still goes on to the caller, as in Open below.
HKEY Create(HKEY parent, const wchar_t* path, DWORD* disposition = nullptr)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              disposition),
              ERROR_SUCCESS);
    return key;
}

HKEY Open(HKEY parent, const wchar_t* path, REGSAM sam = KEY_READ)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(parent, path, 0, sam, &key), ERROR_SUCCESS);
    return key;
}

// A value of the product key as a newly started process reads it.
std::wstring ReadAfterRestart(const wchar_t* name)
{
    // Has to come before Open, or the value could be answered from memory and the file would go
    // untested.
    kv::win::testing::ForgetRegistryState();
    HKEY key = Open(HKEY_CURRENT_USER, kProductKey);
    std::wstring text = L"<unreadable>";
    GetString(key, name, text);
    RegCloseKey(key);
    return text;
}

class RegistryTest : public ::testing::Test {
protected:
    // A folder of its own for each test, so that no hive carries over. HiveFile gives the path of
    // the text file that holds a root key.
    TempFolder m_temp;
};

TEST_F(RegistryTest, QueryFollowsTheBufferSizeRules)
{
    HKEY key = Create(HKEY_CURRENT_USER, kProductKey);
    const std::wstring path = L"/opt/kolvard";
    ASSERT_EQ(SetString(key, L"Путь к Kolvard", path), ERROR_SUCCESS);

    // No buffer: the size only, terminator counted, 4 bytes per character.
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"Путь к Kolvard", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, Bytes(path));

    // Too small: ERROR_MORE_DATA with the needed size, buffer untouched.
    wchar_t small[3] = {L'x', L'x', L'x'};
    // Goes in as the 12 bytes on offer and comes out as the 52 that "/opt/kolvard" needs: 12
    // characters and a terminator, 4 bytes each.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, L"Путь к Kolvard", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, Bytes(path));
    EXPECT_EQ(small[0], L'x');

    // Exactly fitting and larger buffers.
    std::wstring text;
    EXPECT_EQ(GetString(key, L"Путь к Kolvard", text, Bytes(path)), ERROR_SUCCESS);
    EXPECT_EQ(text, path);
    EXPECT_EQ(GetString(key, L"Путь к Kolvard", text, Bytes(path) - 1), ERROR_MORE_DATA);

    // A data buffer without a size is refused.
    wchar_t buf[64];
    EXPECT_EQ(RegQueryValueExW(key, L"Путь к Kolvard", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, StringWrittenWithoutTerminatorComesBackTerminated)
{
    HKEY key = Create(HKEY_CURRENT_USER, kProductKey);
    const std::wstring base = L"KolvardBase.mdb";
    // Writes 60 bytes, 15 characters with no terminator; the size read back is 64. The data is
    // completed with a terminator so that callers may treat it as a C string.
    ASSERT_EQ(RegSetValueExW(key, L"Base", 0, REG_SZ, reinterpret_cast<const BYTE*>(base.data()),
                             static_cast<DWORD>(base.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"Base", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, Bytes(base));
    std::vector<wchar_t> buf(size / sizeof(wchar_t), L'#');
    ASSERT_EQ(RegQueryValueExW(key, L"Base", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(buf.back(), L'\0');
    EXPECT_EQ(std::wstring(buf.data()), base);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TypedValuesKeepTheirTypeAndBytes)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kolvard\\Kolvard6");
    DWORD n = 0x2A;
    const BYTE blob[] = {0x00, 0xFF, 0x10};
    ASSERT_EQ(RegSetValueExW(key, L"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, L"Programs", L"%HOME%\\menu", REG_EXPAND_SZ), ERROR_SUCCESS);
    // A null name and the empty name used below both mean the default value, which the file writes
    // as @.
    ASSERT_EQ(SetString(key, nullptr, L"default"), ERROR_SUCCESS);

    kv::win::testing::ForgetRegistryState(); // everything below comes from the file
    key = Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kolvard\\Kolvard6");
    DWORD type = 0, got = 0, size = sizeof got;
    ASSERT_EQ(RegQueryValueExW(key, L"N", nullptr, &type, reinterpret_cast<LPBYTE>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(got, n);
    BYTE back[8] = {};
    size = sizeof back;
    ASSERT_EQ(RegQueryValueExW(key, L"Blob", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::vector<BYTE>(back, back + size), std::vector<BYTE>(blob, blob + sizeof blob));
    std::wstring text;
    ASSERT_EQ(RegQueryValueExW(key, L"Programs", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(GetString(key, L"Programs", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"%HOME%\\menu");
    EXPECT_EQ(GetString(key, L"", text), ERROR_SUCCESS); // the default value
    EXPECT_EQ(text, L"default");
    EXPECT_EQ(GetString(key, L"missing", text), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    std::string file = TempFolder::Read(m_temp.HiveFile("HKEY_LOCAL_MACHINE"));
    EXPECT_NE(file.find("[SOFTWARE\\Kolvard\\Kolvard6]\n"), std::string::npos);
    // 0x2A is written as eight lower-case hex digits; strings double their backslashes, as the
    // line for Programs shows.
    EXPECT_NE(file.find("\"N\"=dword:0000002a\n"), std::string::npos);
    EXPECT_NE(file.find("\"Blob\"=hex:00,ff,10\n"), std::string::npos);
    EXPECT_NE(file.find("\"Programs\"=expand:\"%HOME%\\\\menu\"\n"), std::string::npos);
    EXPECT_NE(file.find("@=\"default\"\n"), std::string::npos);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheFirstSpelling)
{
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, kProductKey, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(SetString(key, L"Путь к Kolvard", L"/a"), ERROR_SUCCESS);
    RegCloseKey(key);

    key = Create(HKEY_CURRENT_USER, L"SOFTWARE\\KOLVARD\\kolvard7", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    ASSERT_EQ(SetString(key, L"ПУТЬ К KOLVARD", L"/b"), ERROR_SUCCESS); // the same value
    RegCloseKey(key);

    key = Open(HKEY_CURRENT_USER, L"software\\kolvard\\KOLVARD7");
    std::wstring text;
    EXPECT_EQ(GetString(key, L"путь к kolvard", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"/b");
    wchar_t name[64];
    DWORD cch = 64;
    // Index 0 shows the first spelling and index 1 nothing, so the second write changed the old
    // value instead of adding one.
    ASSERT_EQ(RegEnumValueW(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Путь к Kolvard");
    EXPECT_EQ(RegEnumValueW(key, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);

    std::string file = TempFolder::Read(m_temp.HiveFile("HKEY_CURRENT_USER"));
    EXPECT_NE(file.find("[Software\\Kolvard\\Kolvard7]\n\"Путь к Kolvard\"=\"/b\"\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, EnumerationListsKeysSortedAndValuesInWrittenOrder)
{
    HKEY root = Create(HKEY_LOCAL_MACHINE, L"Software\\Vendor\\CAD");
    for (const wchar_t* name : {L"R24.1", L"r23.0", L"Б", L"а"})
        RegCloseKey(Create(root, name));
    for (const wchar_t* name : {L"z", L"A", L"m"})
        ASSERT_EQ(SetString(root, name, name), ERROR_SUCCESS);

    std::vector<std::wstring> keys;
    wchar_t name[32];
    LONG rc;
    for (DWORD i = 0;; ++i) {
        // In and out: the capacity goes in and the length without the terminator comes out, so it
        // must be set again on each round or a short name would shrink it for the next.
        DWORD cch = 32;
        rc = RegEnumKeyExW(root, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS)
            break;
        EXPECT_EQ(cch, std::wcslen(name));
        keys.emplace_back(name);
    }
    EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
    // Order ignores case. By plain character codes R24.1 would come before r23.0, and Б (U+0411)
    // before а (U+0430).
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"r23.0", L"R24.1", L"а", L"Б"}));
    DWORD cch = 5; // "R24.1" needs 6 with its NUL
    EXPECT_EQ(RegEnumKeyExW(root, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKeyW(root, 1, name, 6), ERROR_SUCCESS);

    std::vector<std::wstring> values;
    for (DWORD i = 0;; ++i) {
        DWORD cchName = 32, type = 0;
        wchar_t data[8];
        DWORD cb = sizeof data;
        rc = RegEnumValueW(root, i, name, &cchName, nullptr, &type, reinterpret_cast<LPBYTE>(data), &cb);
        if (rc != ERROR_SUCCESS)
            break;
        EXPECT_EQ(std::wstring(data), std::wstring(name));
        values.emplace_back(name);
    }
    EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(values, (std::vector<std::wstring>{L"z", L"A", L"m"}));

    DWORD subKeys = 0, maxKey = 0, nValues = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(root, nullptr, nullptr, nullptr, &subKeys, &maxKey, nullptr, &nValues, &maxName,
                               &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 4u);
    // Name lengths leave out the terminator, while data sizes count it in bytes: five for "R24.1",
    // but 8 bytes for a one-letter string.
    EXPECT_EQ(maxKey, 5u);
    EXPECT_EQ(nValues, 3u);
    EXPECT_EQ(maxName, 1u);
    EXPECT_EQ(maxData, 2 * sizeof(wchar_t));
    RegCloseKey(root);
}

TEST_F(RegistryTest, AccessRightsAndHandlesAreChecked)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, kProductKey));
    // KEY_WOW64_64KEY is accepted beside the rights and adds no right to write, so the write is
    // refused.
    HKEY key = Open(HKEY_CURRENT_USER, kProductKey, KEY_READ | KEY_WOW64_64KEY);
    EXPECT_EQ(SetString(key, L"x", L"y"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, L"Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    std::wstring text;
    EXPECT_EQ(GetString(key, L"x", text), ERROR_INVALID_HANDLE);

    key = Open(HKEY_CURRENT_USER, kProductKey, KEY_SET_VALUE);
    EXPECT_EQ(SetString(key, L"x", L"y"), ERROR_SUCCESS);
    EXPECT_EQ(GetString(key, L"x", text), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // Starts as a value other than null, so the check below proves that the failed open cleared
    // it.
    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nobody", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    // The literal holds two backslashes in a row, an empty key name between them, and that is a
    // malformed path rather than a missing key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\\\Kolvard", 0, KEY_READ, &missing), ERROR_BAD_PATHNAME);
}

TEST_F(RegistryTest, DeletingKeysAndValues)
{
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Kolvard\\Tree\\Leaf");
    ASSERT_EQ(SetString(key, L"v", L"1"), ERROR_SUCCESS);
    HKEY parent = Open(HKEY_CURRENT_USER, L"Software\\Kolvard", KEY_ALL_ACCESS);

    EXPECT_EQ(RegDeleteKeyW(parent, L"Tree"), ERROR_ACCESS_DENIED); // it still has a sub-key
    EXPECT_EQ(RegDeleteKeyW(parent, L"Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, L"nope"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, L"V"), ERROR_SUCCESS);
    std::wstring text;
    EXPECT_EQ(GetString(key, L"v", text), ERROR_FILE_NOT_FOUND);

    // The name may be a path and matches without case; key still holds a handle to the leaf
    // deleted here.
    EXPECT_EQ(RegDeleteKeyW(parent, L"TREE\\leaf"), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, L"v", L"2"), ERROR_KEY_DELETED); // the handle's key is gone
    RegCloseKey(key);

    RegCloseKey(Create(parent, L"Tree\\A\\B"));
    EXPECT_EQ(RegDeleteTreeW(parent, L"Tree"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(parent, L"Tree", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
    EXPECT_EQ(TempFolder::Read(m_temp.HiveFile("HKEY_CURRENT_USER")).find("Tree"), std::string::npos);
}

TEST_F(RegistryTest, UnwritableRegistryFolderRefusesChangesOnly)
{
    // A regular file stands where a folder is needed, so the registry folder cannot be created
    // whatever rights the test runs with; removing permissions would not stop root.
    TempFolder::Write(m_temp.Path() / "plain-file", "x");
    ::setenv("KV_REGISTRY", (m_temp.Path() / "plain-file" / "registry").c_str(), 1);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProductKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_CANTWRITE);
    EXPECT_EQ(key, nullptr);
    // Reading treats the missing hive as an empty one: the answer is a missing key, not a write
    // error.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AnsiFormsSpeakUtf8AndCountItsBytes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Kolvard\\Kolvard7", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string path = "/home/пользователь/Kolvard"; // 11 Cyrillic letters, 2 bytes each
    ASSERT_EQ(RegSetValueExA(key, "Путь к Kolvard", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>(path.size() + 1)),
              ERROR_SUCCESS);
    const std::string tooLong(300, 'x');
    ASSERT_EQ(RegSetValueExA(key, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                             static_cast<DWORD>(tooLong.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);

    // The wide form reads the same text.
    key = Open(HKEY_CURRENT_USER, kProductKey);
    std::wstring wide;
    EXPECT_EQ(GetString(key, L"Путь к Kolvard", wide), ERROR_SUCCESS);
    EXPECT_EQ(wide, L"/home/пользователь/Kolvard");
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kolvard\\Kolvard7", 0, KEY_READ, &key), ERROR_SUCCESS);
    char buf[261];
    DWORD size = sizeof buf, type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "путь к kolvard", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(buf), path);
    EXPECT_EQ(size, path.size() + 1);
    size = sizeof buf; // a value longer than the buffer cannot be read
    EXPECT_EQ(RegQueryValueExA(key, "Long", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size), ERROR_MORE_DATA);
    // Even a refused read reports the full size, so a caller can allocate and try again.
    EXPECT_EQ(size, tooLong.size() + 1);

    char name[64];
    DWORD cch = sizeof name;
    size = sizeof buf;
    ASSERT_EQ(RegEnumValueA(key, 0, name, &cch, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Путь к Kolvard");
    // Counts bytes, not characters: the name has 14 characters, five of them Cyrillic with two
    // bytes each, which makes 19.
    EXPECT_EQ(cch, std::string("Путь к Kolvard").size());
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kolvard", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeyA(key, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Kolvard7");
    EXPECT_EQ(RegEnumKeyA(key, 1, name, sizeof name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

// ---- persistence and other processes

template <typename Body>
int RunChild(Body body)
{
    // The child runs body on a copy of the process and leaves through _exit, so it never returns
    // into the test runner or runs the parent's cleanup, such as the destructors of the fixture.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeen)
{
    HKEY key = Create(HKEY_CURRENT_USER, kProductKey);
    ASSERT_EQ(SetString(key, L"Версия ACAD", L"R24.1"), ERROR_SUCCESS);

    // Failures inside the child are told by exit code 1, since the results of test macros would
    // stay in the child and never reach the parent.
    ASSERT_EQ(RunChild([] {
                  HKEY k = nullptr;
                  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Kolvard\\Kolvard7", 0, KEY_WRITE, &k) != ERROR_SUCCESS ||
                      SetString(k, L"Версия ACAD", L"R25.0") != ERROR_SUCCESS ||
                      SetString(k, L"Имя продукта", L"CAD 2025") != ERROR_SUCCESS)
                      ::_exit(1);
              }),
              0);

    // The open handle of this process sees the other process's values.
    std::wstring text;
    EXPECT_EQ(GetString(key, L"Версия ACAD", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"R25.0");
    EXPECT_EQ(GetString(key, L"Имя продукта", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"CAD 2025");
    RegCloseKey(key);

    // And a fresh start reads the same from disk.
    EXPECT_EQ(ReadAfterRestart(L"Версия ACAD"), L"R25.0");
}

TEST_F(RegistryTest, ProcessesWritingAtOnceLoseNoChange)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, kProductKey));
    constexpr int kWriters = 4, kValues = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        // Each child leaves with _exit inside this branch; otherwise it would go on round the loop
        // and fork children of its own.
        if (pid == 0) {
            HKEY k = nullptr;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS)
                ::_exit(1);
            for (int i = 0; i < kValues; ++i) {
                std::wstring name = L"w" + std::to_wstring(w) + L"_" + std::to_wstring(i);
                if (SetString(k, name.c_str(), name) != ERROR_SUCCESS)
                    ::_exit(2);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    kv::win::testing::ForgetRegistryState();
    HKEY key = Open(HKEY_CURRENT_USER, kProductKey);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    // 4 writers with 25 values each leave 100. If two processes read the same old hive and wrote
    // it back in turn, the later one would drop the other's value and the count would fall short.
    EXPECT_EQ(values, static_cast<DWORD>(kWriters * kValues));
    RegCloseKey(key);
}

TEST_F(RegistryTest, CrashInTheMiddleOfAWriteLosesNothing)
{
    HKEY key = Create(HKEY_CURRENT_USER, kProductKey);
    ASSERT_EQ(SetString(key, L"Путь к Kolvard", L"/old"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string before = TempFolder::Read(m_temp.HiveFile("HKEY_CURRENT_USER"));

    EXPECT_EQ(RunChild([] {
                  // The hook is called while the hive is being written and ends the child there
                  // with code 7. The parent expects that 7, which proves the hook did run. It is
                  // set in the child alone, so the parent writes normally afterwards.
                  kv::win::testing::SetRegistryWriteHook([](std::size_t) { ::_exit(7); });
                  HKEY k = nullptr;
                  RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kolvard\\Kolvard7", 0, KEY_WRITE, &k);
                  SetString(k, L"Путь к Kolvard", L"/new-and-much-longer-than-before");
              }),
              7);

    // The child died with a half-written temporary file beside the hive.
    std::filesystem::path temp = m_temp.HiveFile("HKEY_CURRENT_USER").string() + ".tmp";
    ASSERT_TRUE(std::filesystem::exists(temp));
    // The new value is 28 characters longer than "/old" (32 against 4), so a complete file would
    // have before.size() + 28 bytes. Staying under + 10 shows that the write stopped partway.
    EXPECT_LT(std::filesystem::file_size(temp), before.size() + 10);
    EXPECT_EQ(TempFolder::Read(m_temp.HiveFile("HKEY_CURRENT_USER")), before);

    kv::win::testing::ForgetRegistryState();
    key = Open(HKEY_CURRENT_USER, kProductKey, KEY_ALL_ACCESS);
    std::wstring text;
    EXPECT_EQ(GetString(key, L"Путь к Kolvard", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"/old");

    // The next write replaces the stray file and succeeds.
    EXPECT_EQ(SetString(key, L"Путь к Kolvard", L"/newer"), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(temp));
    RegCloseKey(key);
    EXPECT_EQ(ReadAfterRestart(L"Путь к Kolvard"), L"/newer");
}

TEST_F(RegistryTest, HandEditedFileIsRead)
{
    TempFolder::Write(m_temp.HiveFile("HKEY_CURRENT_USER"),
                      "\xEF\xBB\xBF; written by hand\r\n"
                      "[software\\kolvard\\kolvard7]\r\n"
                      "  \"Путь к Kolvard\" = \"C:\\\\Kv \\\"7\\\"\"  \r\n"
                      "\"N\"=dword:1f\n"
                      "\"N\"=dword:2a\n" // a later line wins
                      "\n[Software\\Other]\n");
    HKEY key = Open(HKEY_CURRENT_USER, kProductKey);
    std::wstring text;
    EXPECT_EQ(GetString(key, L"Путь к Kolvard", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"C:\\Kv \"7\"");
    DWORD n = 0, size = sizeof n;
    EXPECT_EQ(RegQueryValueExW(key, L"n", nullptr, nullptr, reinterpret_cast<LPBYTE>(&n), &size), ERROR_SUCCESS);
    EXPECT_EQ(n, 0x2Au);
    RegCloseKey(key);
    key = Open(HKEY_CURRENT_USER, L"Software");
    DWORD subKeys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(subKeys, 3u);   // kolvard, Other, and Microsoft with the shell's folders every user has
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFileIsReadAsFarAsPossibleAndNeverOverwritten)
{
    // One good value comes first and faulty lines after it: an unclosed string, a dword that is
    // not hex, bytes that are no entry and a path with an empty name. The good value must still be
    // read, and the unclosed one must not appear.
    const std::string damaged = "[Software\\Kolvard\\Kolvard7]\n"
                                "\"Base\"=\"KolvardBase.mdb\"\n"
                                "\"Broken\"=\"no end\n"
                                "\"N\"=dword:zz\n"
                                "garbage \x01\xff\n"
                                "[Software\\\\Bad]\n";
    TempFolder::Write(m_temp.HiveFile("HKEY_CURRENT_USER"), damaged);
    HKEY key = Open(HKEY_CURRENT_USER, kProductKey, KEY_ALL_ACCESS);
    std::wstring text;
    EXPECT_EQ(GetString(key, L"Base", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"KolvardBase.mdb");
    EXPECT_EQ(GetString(key, L"Broken", text), ERROR_FILE_NOT_FOUND);
    // Writing would save only what could be read and so lose the damaged lines for good, hence the
    // changes are refused with ERROR_BADDB.
    EXPECT_EQ(SetString(key, L"Base", L"other"), ERROR_BADDB);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_BADDB);
    EXPECT_EQ(TempFolder::Read(m_temp.HiveFile("HKEY_CURRENT_USER")), damaged);

    // Once a person repairs the file, changes go through again.
    TempFolder::Write(m_temp.HiveFile("HKEY_CURRENT_USER"), "[Software\\Kolvard\\Kolvard7]\n");
    // The handle was opened before the repair. The changed file is read anew and the write passes.
    EXPECT_EQ(SetString(key, L"Base", L"other"), ERROR_SUCCESS);
    RegCloseKey(key);
}

// String values whose bytes are no terminated text (an odd count, no terminator) are written as they are stored,
// so that the hive read again holds the same bytes.
TEST(RegistryHiveFormat, StringDataThatIsNoTextKeepsItsBytes)
{
    using namespace kv::win::registry;
    // The empty hex(2) has no bytes at all (under the sanitizers it once copied from a null pointer).
    for (const char* text : {"[E]\n\"\"=hex(1):61\n", "[E]\n\"\"=hex(2):61,00,00,00\n", "[E]\n\"\"=hex(2):\n",
                             "[E]\n\"\"=hex(2):61,00,00,80,00,00,00,00\n"}) {
        // In order: one byte, which is less than a character; one character with no terminator; no
        // data; and 0x80000061, which lies beyond the last Unicode code point 0x10FFFF. Written as
        // quoted text, these could not give back the same bytes.
        ParsedHive parsed = ParseHive(text);
        ASSERT_TRUE(parsed.faults.empty()) << text;
        const Value& read = parsed.root.Find(L"E")->values.at(0);
        ParsedHive again = ParseHive(FormatHive(parsed.root, "HKEY_CURRENT_USER"));
        ASSERT_TRUE(again.faults.empty()) << text;
        EXPECT_EQ(again.root.Find(L"E")->values.at(0).data, read.data) << text;
        EXPECT_EQ(again.root.Find(L"E")->values.at(0).type, read.type) << text;
    }
}

// The reader meets whatever a person or a broken disk leaves: it must never crash, and what it
// writes must read back the same.
TEST(RegistryHiveFormat, ArbitraryNamesRoundTripAndMangledTextNeverCrashes)
{
    using namespace kv::win::registry;
    // Builds names and data with the signs that have a meaning in the file: brackets, quotes, =,
    // @, ; and line breaks. The bare numbers are the registry types: 1 string, 2 expandable
    // string, 3 binary, 4 dword, 7 multi-string.
    Key root;
    Key& key = root.FindOrAdd(L"Software").FindOrAdd(L"Ключ ] [x] \"q\"");
    key.values.push_back(Value{L"", 1, StringData(L"default")});
    // The backslash at the end matters: unescaped, it would turn the closing quote into part of
    // the text.
    key.values.push_back(Value{L"имя \"в\" \\ кавычках", 1, StringData(L"line1\nline2\r\t\x01 end\\")});
    key.values.push_back(Value{L"=@;", 2, StringData(L"%PATH%")});
    key.values.push_back(Value{L"d", 4, {1, 2, 3, 4}});
    key.values.push_back(Value{L"odd dword", 4, {1, 2}});
    key.values.push_back(Value{L"multi", 7, {0x61, 0, 0, 0, 0, 0, 0, 0}});
    key.values.push_back(Value{L"empty", 3, {}});
    root.FindOrAdd(L"Empty key");

    const std::string text = FormatHive(root, "HKEY_CURRENT_USER");
    ParsedHive parsed = ParseHive(text);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(parsed.faults.empty()) << parsed.faults.front();
    EXPECT_EQ(FormatHive(parsed.root, "HKEY_CURRENT_USER"), text);

    // A fixed seed makes each run take the same 2000 rounds, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string mangled = text;
        int edits = 1 + static_cast<int>(rng() % 8);
        // Erasing can use up the text, and rng() % 0 would be undefined, so the loop also ends on
        // an empty string.
        for (int e = 0; e < edits && !mangled.empty(); ++e) {
            std::size_t at = rng() % mangled.size();
            switch (rng() % 3) {
            case 0: mangled[at] = static_cast<char>(rng()); break;
            case 1: mangled.erase(at, 1 + rng() % 16); break;
            // The literal has ten characters, so index 10 picks its terminator and a zero byte
            // gets in as well. A lone 0xD0 begins a two-byte UTF-8 sequence that may never end.
            default: mangled.insert(at, 1, "[]\\\"=:,@\n\xd0"[rng() % 11]); break;
            }
        }
        ParsedHive p = ParseHive(mangled);
        if (p.faults.empty()) {
            // What reads cleanly must write and read back to the same content.
            std::string again = FormatHive(p.root, "H");
            // Compares two written forms rather than the mangled text, which may have spaces or an
            // order that the writer does not reproduce.
            EXPECT_EQ(FormatHive(ParseHive(again).root, "H"), again);
        }
    }
}


// Hives found by fuzzing the reader: whatever each holds reads, writes as a hive that parses without faults, and
// parses into the same keys, value names, types and data.
TEST(RegistryHiveFormat, FuzzedHivesWriteBackWhatTheyHeld)
{
    using namespace kv::win::registry;
    struct Compare {
        // Walks both trees together. path is made from indexes, not names, so it prints even where
        // a name holds odd characters. ASSERT leaves only the current call, so sibling keys are
        // still compared after a mismatch below.
        static void Same(const Key& a, const Key& b, const std::string& path)
        {
            // The sizes must agree before the loop, since it indexes b with the length of a.
            ASSERT_EQ(a.values.size(), b.values.size()) << path;
            for (std::size_t i = 0; i < a.values.size(); ++i) {
                EXPECT_TRUE(a.values[i].name == b.values[i].name) << path << " value " << i;
                EXPECT_EQ(a.values[i].type, b.values[i].type) << path << " value " << i;
                EXPECT_EQ(a.values[i].data, b.values[i].data) << path << " value " << i;
            }
            ASSERT_EQ(a.keys.size(), b.keys.size()) << path;
            for (std::size_t i = 0; i < a.keys.size(); ++i) {
                EXPECT_TRUE(a.keys[i]->name == b.keys[i]->name) << path << " key " << i;
                Same(*a.keys[i], *b.keys[i], path + "\\" + std::to_string(i));
            }
        }
    };
    const auto inputs = kvtest::FixtureFiles("platform/win/tests/fuzzed");
    // Without files the loop below would check nothing and the test would pass.
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        // Faults in this first reading are allowed; what was understood has to survive the
        // writing, and the second reading must have none.
        ParsedHive parsed = ParseHive(TempFolder::Read(input));
        const std::string written = FormatHive(parsed.root, "HKEY_CURRENT_USER");
        ParsedHive again = ParseHive(written);
        EXPECT_TRUE(again.faults.empty()) << (again.faults.empty() ? "" : again.faults.front()) << "\n" << written;
        Compare::Same(parsed.root, again.root, "");
    }
}

}
