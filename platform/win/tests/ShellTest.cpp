// The shell's pieces the setup program and the launcher use: shortcuts as desktop entries, the
// start-menu folders of the user's shell, and programs started without waiting.

#include "platform/win/Files.h"
#include "platform/win/ObjBase.h"
#include "platform/win/Process.h"
#include "platform/win/ShellLink.h"
#include "platform/win/WideText.h"
#include "platform/win/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Saves a link with these values into folder as name.lnk; the HRESULT of the save.
HRESULT SaveLink(const fs::path& folder, const char* name, const std::string& target, const char* arguments)
{
    // Balanced by the CoUninitialize at the end on success and failure alike, so COM is not left
    // initialised for the later check that expects CO_E_NOTINITIALIZED.
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<LPVOID*>(&link));
    if (SUCCEEDED(hr)) {
        link->SetDescription(name);
        link->SetPath(target.c_str());
        if (arguments)
            link->SetArguments(arguments);
        link->SetWorkingDirectory(folder.string().c_str());
        IPersistFile* file = nullptr;
        // Saving goes through a second interface of the same object, so each successful
        // acquisition needs its own Release. hr ends up holding the first failure or the result of
        // Save.
        hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (SUCCEEDED(hr)) {
            // The name is UTF-8 and has to be widened before it joins the path. Callers ask for
            // .lnk, but the test below finds the result under .desktop.
            hr = file->Save((folder.wstring() + L"\\" + kv::win::FromUtf8(name) + L".lnk").c_str(), TRUE);
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return hr;
}

}  // namespace

TEST(ShellLink, IsSavedAsADesktopEntryWithItsWordsQuotedAsTheFormatWants)
{
    TempFolder temp;
    // The space in the folder, the $ in the target and the % in the arguments each exercise a
    // different escaping rule.
    const fs::path folder = temp.Path() / "my apps";
    fs::create_directories(folder);
    ASSERT_EQ(SaveLink(folder, "старт Kolvard", (folder / "KV Start$1.exe").string(), "--a 50%"), S_OK);
    const fs::path entry = folder / "старт Kolvard.desktop";
    ASSERT_TRUE(fs::exists(entry));
    const std::string text = TempFolder::Read(entry);
    // The C++ literal stands for two backslashes in the file: one escapes $ inside the quotes, the
    // other escapes that backslash in the entry's string value. So Start$1 becomes Start\\$1, and
    // 50% becomes 50%% because a single % starts a field code.
    EXPECT_NE(text.find("Exec=\"" + folder.string() + "/KV Start\\\\$1.exe\" --a 50%%\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Name=старт Kolvard\n"), std::string::npos);
    EXPECT_NE(text.find("Path=" + folder.string() + "\n"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so the group header
    // must come first.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);

    // Skipping leaves the test here, so the checks that need no outside tool come first.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed: the entry was not validated";
    // The entry's path contains spaces, hence the single quotes. The validator's output goes to a
    // file so that a failure can show it.
    const std::string check = "desktop-file-validate '" + entry.string() + "' > '" + (temp.Path() / "v.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << TempFolder::Read(temp.Path() / "v.txt");
}

TEST(ShellLink, ASaveThatCannotBeWrittenFailsAndLeavesNothing)
{
    TempFolder temp;
    EXPECT_TRUE(FAILED(SaveLink(temp.Path() / "missing", "x", "/bin/true", nullptr)));
    EXPECT_TRUE(fs::is_empty(temp.Path()) || !fs::exists(temp.Path() / "missing"));
    // Without CoInitialize the link object cannot be made.
    IShellLinkA* link = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<LPVOID*>(&link)),
              CO_E_NOTINITIALIZED);
}

TEST(ShellFolders, TheStartMenuIsXdgsApplicationsFolderUnlessTheHiveSaysOtherwise)
{
    TempFolder temp;
    ::setenv("XDG_DATA_HOME", "/x/share", 1);
    // TempFolder dropped the cached state before XDG_DATA_HOME was set, so it is dropped again
    // here.
    kv::win::testing::ForgetRegistryState();
    // Returns the value as UTF-8, or a marker telling a missing key from a missing value.
    auto read = [](const wchar_t* key, const wchar_t* name, DWORD* type) {
        HKEY h = nullptr;
        std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return std::string("<no key>");
        wchar_t buffer[300] = {};
        // The size is in bytes, not characters.
        DWORD size = sizeof buffer;
        LSTATUS rc = RegQueryValueExW(h, name, nullptr, type, reinterpret_cast<LPBYTE>(buffer), &size);
        RegCloseKey(h);
        return rc == ERROR_SUCCESS ? kv::win::ToUtf8(buffer) : std::string("<none>");
    };
    DWORD type = 0;
    EXPECT_EQ(read(L"User Shell Folders", L"Common Programs", &type), "%XDG_DATA_HOME%/applications");
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    // The same folder, but with the variable already expanded, unlike in User Shell Folders.
    EXPECT_EQ(read(L"Shell Folders", L"Programs", &type), "/x/share/applications");

    TempFolder::Write(temp.HiveFile("HKEY_CURRENT_USER"),
                      "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\n"
                      "\"Common Programs\"=\"/elsewhere\"\n");
    // Without this the earlier reads could still answer from cached state instead of the new hive
    // file.
    kv::win::testing::ForgetRegistryState();
    EXPECT_EQ(read(L"User Shell Folders", L"Common Programs", &type), "/elsewhere");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(Spawn, StartsTheProgramWithExactlyItsArgumentsOrFails)
{
    TempFolder temp;
    const std::string out = (temp.Path() / "args.txt").string();
    // The shell receives a lone space as $0 and "b c" as $1, and printf repeats its format for
    // each, giving " |b c|". Splitting, trimming or joining arguments would change that text.
    // _P_WAIT ensures the file is complete before it is read.
    EXPECT_EQ(_spawnl(_P_WAIT, "/bin/sh", "sh", "-c", ("printf '%s|' \"$0\" \"$@\" > '" + out + "'").c_str(), " ", "b c",
                      static_cast<const char*>(nullptr)),
              0);
    EXPECT_EQ(TempFolder::Read(out), " |b c|");
    // Cleared so that a leftover ENOENT cannot satisfy the check below.
    errno = 0;
    // Even without waiting, a program that cannot be started must be reported to the caller at
    // once.
    EXPECT_EQ(_wspawnl(_P_NOWAIT, (temp.Path() / "none").wstring().c_str(), L" ", static_cast<const wchar_t*>(nullptr)),
              -1);
    EXPECT_EQ(errno, ENOENT);
}
