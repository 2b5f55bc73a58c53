// The launcher: which start program each registered version chooses, what it starts it with, the
// load report, and its messages when the installation is not registered whole.

#include "launcher/KVStartApp.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/user/GTestUser.h"
#include "platform/win/Files.h"
#include "platform/win/WideText.h"
#include "platform/win/tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own installation and CAD folders, a registry hive file and a scripted user.
// A test registers values with Key, puts a fake program in place with Fake, calls Run and reads
// what the program wrote through Started. The fake works through marker files beside itself:
// started.txt when it runs, finished.txt when it ends, and it waits for release in between.
class Launcher : public testing::Test
{
protected:
    Launcher()
    {
        fs::create_directories(Install() / "System");
        fs::create_directories(Cad());
        ::setenv("KV_FAKE_MARK", "from the launcher's environment", 1);
        wchar_t here[4096];
        GetCurrentDirectoryW(4096, here);
        m_startFolder = here;
        // A spawned program inherits the current folder, so this sets the cwd that the fake is
        // expected to report.
        SetCurrentDirectoryW((Install() / "System").wstring().c_str());
    }
    ~Launcher() override
    {
        // Lets every fake program still waiting end now, and waits for it to end: a program that found its
        // folder gone with the test's would wait out its ten seconds holding the test's output open.
        for (const fs::path& p : {Install() / "System", Cad()})
            TempFolder::Write(p / "release", "");
        // Only a folder with started.txt is waited for, at most 1000 times 10 ms, about ten
        // seconds. The members are destroyed after this body, so the folders still exist here.
        for (const fs::path& p : {Install() / "System", Cad()})
            for (int i = 0; i < 1000 && fs::exists(p / "started.txt") && !fs::exists(p / "finished.txt"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SetCurrentDirectoryW(m_startFolder.c_str());
        ::unsetenv("KV_FAKE_MARK");
        ::unsetenv("KV_PROCESSOR_ARCHITECTURE");
    }

    fs::path Install() const { return temp.Path() / "Kolvard"; }
    fs::path Cad() const { return temp.Path() / "cad"; }
    void Fake(const fs::path& program) { fs::copy_file(KV_FAKE_START, program, fs::copy_options::overwrite_existing); }

    // The product key with these values (a value given as null is left out).
    void Key(const char* hive, const char* version, const char* exe, const char* profile)
    {
        // The key name has to match g_strEditionKey, or InitInstance would not find the key.
        std::string text = "[SOFTWARE\\Kolvard\\Kolvard7]\n\"Путь к Kolvard\"=\"" + Install().string() + "\"\n";
        if (version)
            text += std::string("\"Версия ACAD\"=\"") + version + "\"\n";
        if (exe)
            text += std::string("\"Путь к исполнительному файлу\"=\"") + exe + "\"\n";
        if (profile)
            text += std::string("\"Имя профиля ACAD\"=\"") + profile + "\"\n";
        // The hive file is written anew on each call, so a test that calls this repeatedly does
        // not keep a value from an earlier case.
        TempFolder::Write(temp.HiveFile(hive), text);
        kv::win::testing::ForgetRegistryState();
    }

    void Run()
    {
        // The result is 0 whether a program was started or a message ended the run, since
        // InitInstance returns FALSE either way. Tests must therefore look at the files and
        // messages to tell the two apart.
        CKVStartApp app;
        EXPECT_EQ(AfxWinMain(app), 0);
    }

    // What the started program wrote, once it has written it (empty after ten seconds).
    static std::string Started(const fs::path& folder)
    {
        for (int i = 0; i < 1000 && !fs::exists(folder / "started.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(folder / "started.txt") ? TempFolder::Read(folder / "started.txt") : "";
    }

    // The order of these members matters: scope refers to user, so it is declared after it and
    // destroyed before it.
    TempFolder temp;
    GTestUser user;
    KvScopedUser scope{user};

private:
    std::wstring m_startFolder;
};

}  // namespace

TEST(StartProgram, TheLastRowWhoseKeyTheVersionHoldsWins)
{
    struct Case {
        const wchar_t* version;
        const wchar_t* program;
    };
    // The paths are compared as text and nothing is opened, so the backslashes from the table stay
    // as they are. "R19 R23" holds two keys and checks that the later row wins.
    const Case cases[] = {
        {L"R24.1", L"/k\\System\\KV24Start64_2021.exe"},
        {L"R16.2", L"/k\\System\\KV16Start.exe"},
        {L"R17.0", L"/k\\System\\KV17Start.exe"},
        {L"R22.0", L"/k\\System\\KV22Start64_2018.exe"},
        {L"R19 R23", L"/k\\System\\KV23Start64_2019.exe"},
        {L"r24.0", L"/cad\\kvhost"},   // the keys match with their case
        {L"kvhost 1", L"/cad\\kvhost"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStartProgram(c.version, L"/k", L"/cad"), c.program) << kv::win::ToUtf8(c.version);
}

TEST_F(Launcher, StartsTheRowsProgramWithOneBlankArgumentAndDoesNotWaitForIt)
{
    Key("HKEY_CURRENT_USER", "R24.1", Cad().c_str(), "Kolvard");
    Fake(Install() / "System" / "KV24Start64_2021.exe");
    // Text already in the report shows that the launcher appends to it and does not replace it.
    TempFolder::Write(Install() / "KVLoadReport.txt", "earlier");
    Run();
    const std::string started = Started(Install() / "System");
    // The blank is argv[0], as the first argument given to the spawn takes that place, so argc is
    // 1. The folder and the mark set by the fixture show that the program inherits both.
    EXPECT_EQ(started, "argc=1\nargv[0]=[ ]\ncwd=" + (Install() / "System").string() +
                           "\nmark=from the launcher's environment\n");
    // The launcher came back while its program still waited for the release.
    EXPECT_FALSE(fs::exists(Install() / "System" / "finished.txt"));
    EXPECT_EQ(TempFolder::Read(Install() / "KVLoadReport.txt"), "earlier\r\nНовая загрузка KV");
}

TEST_F(Launcher, AVersionOfNoRowStartsTheHostInTheCadsFolder)
{
    Key("HKEY_CURRENT_USER", "kvhost 1", Cad().c_str(), "Kolvard");
    Fake(Cad() / "kvhost");
    Run();
    // Only argv[0] is checked, because whether "--gui" follows depends on the display variables of
    // the machine running the test.
    EXPECT_NE(Started(Cad()).find("argv[0]=[ ]"), std::string::npos);
}

// The host opens its window where a display is there, and works at the terminal otherwise; a start program
// of a CAD version is started as it always was.
TEST_F(Launcher, TheHostOpensItsWindowWhereADisplayIsThere)
{
    struct Case {
        const char* display;
        const char* wayland;
        bool window;
    };
    // The second case has both variables set but empty, which counts as no display. Either
    // variable alone is enough for the window.
    const Case cases[] = {{nullptr, nullptr, false}, {"", "", false}, {":0", nullptr, true}, {nullptr, "wayland-0", true}};
    const char* kept[2] = {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
    // The values are copied because setenv and unsetenv below may invalidate the pointers from
    // getenv. Afterwards the pointers in kept only tell whether a variable was set.
    const std::string keptValues[2] = {kept[0] ? kept[0] : "", kept[1] ? kept[1] : ""};
    Key("HKEY_CURRENT_USER", "kvhost 1", Cad().c_str(), "Kolvard");
    Fake(Cad() / "kvhost");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
        c.display ? ::setenv("DISPLAY", c.display, 1) : ::unsetenv("DISPLAY");
        c.wayland ? ::setenv("WAYLAND_DISPLAY", c.wayland, 1) : ::unsetenv("WAYLAND_DISPLAY");
        const CString host = (Cad().wstring() + L"\\kvhost").c_str();
        EXPECT_EQ(StartsHostWindow(host, Cad().wstring().c_str()), c.window);
        // A CAD version's start program gets no window flag even in the cases with a display.
        EXPECT_FALSE(StartsHostWindow((Install().wstring() + L"\\System\\KV24Start64_2021.exe").c_str(),
                                      Cad().wstring().c_str()));
        Run();
        const std::string started = Started(Cad());
        EXPECT_NE(started.find("argv[0]=[ ]"), std::string::npos);
        EXPECT_EQ(started.find("argv[1]=[--gui]") != std::string::npos, c.window) << started;
        // Each round must end its program and clear the three files. A leftover started.txt would
        // be read as the next round's result, and a leftover release would not hold the next
        // program back.
        TempFolder::Write(Cad() / "release", "");
        for (int i = 0; i < 1000 && !fs::exists(Cad() / "finished.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const char* left : {"release", "finished.txt", "started.txt"})
            fs::remove(Cad() / left);
    }
    for (int i = 0; i < 2; ++i) {
        const char* name = i ? "WAYLAND_DISPLAY" : "DISPLAY";
        // A variable that was not set is removed again, not left behind as an empty one.
        kept[i] ? ::setenv(name, keptValues[i].c_str(), 1) : ::unsetenv(name);
    }
}

TEST_F(Launcher, AKeyOnlyUnderTheMachineIsUsed)
{
    // The user's hive holds no product key here, so the first open fails and the second one finds
    // this key.
    Key("HKEY_LOCAL_MACHINE", "R20", Cad().c_str(), "Kolvard");
    Fake(Install() / "System" / "KV20Start64.exe");
    Run();
    EXPECT_FALSE(Started(Install() / "System").empty());
    EXPECT_TRUE(fs::exists(Install() / "KVLoadReport.txt"));
}

TEST_F(Launcher, WithoutTheKeyBothMessagesComeAndNothingStarts)
{
    TempFolder::Write(Install() / "KVLoadReport.txt", "earlier");
    // A failed open does not end the run by itself: the null key then makes the first read fail,
    // which brings the second message. The run stops before the load report is opened, so its text
    // stays "earlier".
    user.Expect(L":answer ok \"Ошибки при возврате раздела системного реестра Kolvard\"\n"
                L":answer ok \"Ошибки при возврате пути к модулю Kolvard\"");
    Run();
    EXPECT_EQ(TempFolder::Read(Install() / "KVLoadReport.txt"), "earlier");
}

// Each value the launcher needs, missing: its message ends the run. Whatever comes after the
// installation folder is read finds the start noted in the load report.
TEST_F(Launcher, AMissingValueEndsTheLauncherWithItsMessage)
{
    struct Case {
        const char* version;
        const char* exe;
        const char* profile;
        const wchar_t* message;
    };
    const std::string cad = Cad().string();
    // Each case leaves out one value and keeps those read before it, so the run gets exactly as
    // far as that read. The second case gives only part of its message, whose full text contains
    // quotes.
    const Case cases[] = {
        {nullptr, cad.c_str(), "Kolvard", L"Ошибки при возврате версии ACAD"},
        {"R24", nullptr, "Kolvard", L"Путь к исполнительному файлу"},
        {"R24", cad.c_str(), nullptr, L"Ошибки при возврате профиля ACAD"},
    };
    Fake(Install() / "System" / "KV24Start64_2021.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(kv::win::ToUtf8(c.message));
        // Without this the lines of earlier cases would pile up in the report, and the exact
        // comparison below would fail.
        fs::remove(Install() / "KVLoadReport.txt");
        Key("HKEY_CURRENT_USER", c.version, c.exe, c.profile);
        user.Expect(L":answer ok \"" + std::wstring(c.message) + L"\"");
        Run();
        user.Verify();
        EXPECT_EQ(TempFolder::Read(Install() / "KVLoadReport.txt"), "\r\nНовая загрузка KV");
    }
    // There is no event to wait for when nothing should start, so a short pause gives a wrongly
    // started program time to write its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Install() / "System" / "started.txt"));
}

// Processor architecture 0 is PROCESSOR_ARCHITECTURE_INTEL, which brings the warning. InitInstance
// does not return after it, so the program must still start. The fixture's destructor removes the
// variable again.
TEST_F(Launcher, A32BitSystemIsWarnedAboutAndTheStartGoesOn)
{
    ::setenv("KV_PROCESSOR_ARCHITECTURE", "0", 1);
    Key("HKEY_CURRENT_USER", "R24", Cad().c_str(), "Kolvard");
    Fake(Install() / "System" / "KV24Start64_2021.exe");
    user.Expect(L":answer ok \"Данная версия программы не предназначена для работы в 32-битной Windows. Возможна "
                L"некорректная работа\"");
    Run();
    EXPECT_FALSE(Started(Install() / "System").empty());
}
