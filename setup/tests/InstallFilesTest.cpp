// A new installation from a medium: the working folders, the copies, the shortcut; nanoCAD's user
// configuration; the look through the AutoCAD profiles.

#include "setup/tests/SetupFixture.h"

#include <fstream>

namespace {

const wchar_t kInstallQuestion[] =
    L"Будет выполнено создание рабочих каталогов Kolvard и копирование в них рабочих файлов. Продолжить? ";

// Each test lays out the registry and the medium first, then drives the dialog, by Install() or by
// a script of its own, and at last reads the disk or the registry. A test that changes the medium
// does so after FullMedium(), which would write the files back.
class InstallFiles : public SetupFixture
{
protected:
    // A new installation for the product into Target(), confirmed first, answering whatever boxes come after.
    // Each run starts in the medium's folder, as the program does.
    void Install(const std::wstring& product, const std::wstring& before = L"", const std::wstring& after = L"")
    {
        SetCurrentDirectoryW(Wide(Medium()).c_str());
        // before and after stand back to back between the confirmation and ":end", so a box that
        // comes up during the run may be passed in either. Each one given must end with a line
        // break, or ":end" would run on at the end of its last answer.
        user.Expect(L":dialog 102\nchoose 1013 \"" + product + L"\"\nclick 1001\n:folder \"" + Wide(Target()) +
                    L"\"\nclick 1\n:answer yes \"" + kInstallQuestion + L"\"\n" + before + after + L":end");
        CInstallKVDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        user.Verify();
        // Control() looks at the first dialog kept unless told otherwise, so without this a second
        // run would be judged by the controls of the first.
        probe.opened.clear();
    }
    // The program adds "Kolvard" to the folder chosen in the dialog, so choosing target installs
    // into target/Kolvard.
    fs::path Installed() const { return Target() / "Kolvard"; }
    // The shortcut is saved as a desktop entry below XDG_DATA_HOME, which the fixture points at
    // the temporary "share" folder; the user's real menu is not touched.
    fs::path Entry() const { return temp.Path() / "share" / "applications" / "Kolvard" / "старт Kolvard.desktop"; }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        // The search goes on one character after the last hit, so overlapping hits count too: "aa"
        // is found twice in "aaa".
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

}  // namespace

// The target is not empty at the start: file.txt is also on the medium and must be replaced, while
// mine.dxf is not on it and must survive. The second run then checks that installing over an
// existing installation gives the same shortcut.
TEST_F(InstallFiles, ANewInstallationMakesTheFoldersCopiesTheFilesAndMakesTheShortcut)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    fs::create_directories(Installed() / "Elements");
    TempFolder::Write(Installed() / "Elements" / "file.txt", "old");
    TempFolder::Write(Installed() / "Elements" / "mine.dxf", "the user's own");
    Install(L"AutoCAD 2021");

    for (const char* folder : {"Base/View/Электроприемники", "Base/LDT", "Base/IES/Индустрия Гагарин", "System/FONTS"})
        EXPECT_TRUE(fs::is_directory(Installed() / folder)) << folder;
    // FullMedium() writes "from " and the folder's name into each file.txt. The root's name there
    // is empty, so its text ends after the space.
    EXPECT_EQ(TempFolder::Read(Installed() / "file.txt"), "from ");
    EXPECT_EQ(TempFolder::Read(Installed() / "Elements" / "file.txt"), "from Elements");   // replaced
    EXPECT_EQ(TempFolder::Read(Installed() / "Elements" / "mine.dxf"), "the user's own");  // kept
    EXPECT_EQ(TempFolder::Read(Installed() / "Base" / "IES" / "Светотехника Лихославль" / "file.txt"),
              "from Base/IES/Светотехника Лихославль");
    // The medium's trees of Base and ComplexElements come along; other sub-folders do not.
    EXPECT_EQ(TempFolder::Read(Installed() / "Base" / "Schemes" / "Receivers" / "Receivers.mdb"), "db");
    EXPECT_EQ(TempFolder::Read(Installed() / "ComplexElements" / "Щиты" / "board.dxf"), "board");
    // Elements/Sub and System/Other are on the medium, each with a file, so their absence here
    // shows that the copy of a folder does not go down into it.
    EXPECT_FALSE(fs::exists(Installed() / "Elements" / "Sub"));
    EXPECT_FALSE(fs::exists(Installed() / "System" / "Other"));
    // A file read-only on the medium is writable once installed.
    EXPECT_NE(fs::status(Installed() / "Elements" / "readonly.dxf").permissions() & fs::perms::owner_write,
              fs::perms::none);

    // An assertion that ends the test, since the lines below read this file and would only add
    // noise without it.
    ASSERT_TRUE(fs::is_regular_file(Entry()));
    const std::string entry = TempFolder::Read(Entry());
    EXPECT_NE(entry.find("Name=старт Kolvard\n"), std::string::npos) << entry;
    // The line break at the end of the searched text makes the whole line match: an argument after
    // the program's path would fail the test.
    EXPECT_NE(entry.find("Exec=" + (Installed() / "System" / "KVStart64.exe").string() + "\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Path=" + (Installed() / "System").string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=" + (Installed() / "System" / "Kolvard.ico").string() + "\n"), std::string::npos);

    // A second installation into the same place saves the shortcut over the first one.
    TempFolder::Write(Entry(), "stale");
    Install(L"AutoCAD 2021");
    // The text of the first run is the measure: "stale" must be gone and the entry must be the
    // same to the last character.
    EXPECT_EQ(TempFolder::Read(Entry()), entry);
    // Counts what lies in the shortcut's folder. One means that the old entry was written over,
    // with no second entry and no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Entry().parent_path()), fs::directory_iterator()), 1);
}

// Elements is taken off the medium after it was filled. The box is answered and Base must still
// arrive, so a missing source folder ends only its own copy.
TEST_F(InstallFiles, AMissingFolderOfTheMediumIsNamedAndTheNextOneIsStillCopied)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    fs::remove_all(Medium() / "Elements");
    // The folder in the message is the current folder, which Install() sets to the medium, joined
    // to the name by a backslash even though the medium's own path has slashes.
    Install(L"AutoCAD 2021", L"", L":answer ok \"На установочном диске отсутствует дирректория " + Wide(Medium()) +
                                 L"\\Elements\"\n");
    EXPECT_EQ(TempFolder::Read(Installed() / "Base" / "file.txt"), "from Base");
}

TEST_F(InstallFiles, WithoutAStartMenuFolderTheInstallationEndsWithoutAShortcut)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    // The folder where the shortcut's folder goes is a file: no folder can be made there.
    TempFolder::Write(temp.Path() / "share" / "applications", "not a folder");
    Install(L"AutoCAD 2021");
    EXPECT_TRUE(fs::is_directory(Installed() / "Base"));
    // Entry() leads through the plain file written above; exists() answers false for such a path
    // and does not throw.
    EXPECT_FALSE(fs::exists(Entry()));
}

TEST_F(InstallFiles, AShortcutThatCannotBeSavedIsSaid)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    // Makes a folder under the shortcut's own file name, with another inside it, so that no file
    // can be written there or renamed over it.
    fs::create_directories(Entry() / "in the way");
    Install(L"AutoCAD 2021", L"", L":answer ok \"Ошибка при создании ярлыка \"\"старт Kolvard\"\" в папке " +
                                 Wide(temp.Path() / "share" / "applications") + L"\\Kolvard\"\n");
    EXPECT_TRUE(fs::is_directory(Installed() / "Base"));
}

// Four runs over one configuration: a fresh one, a repeat, one with the copied file gone and one
// whose copy fails. The include line is counted after each repeat because appending it blindly
// would double it.
TEST_F(InstallFiles, NanoCadGetsTheIncludeLineOnceAndOnlyWithItsFileInPlace)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    // The product's folder names the maker, as nanoCAD's does: its configuration is prepared.
    const fs::path config = UserData() / "Config";
    fs::create_directories(config);
    // The text has no line break at its end, so the program must put one before its line;
    // otherwise "#include" would be glued to "[\Configuration]".
    TempFolder::Write(config / "nanoCAD.cfg", "[\\Configuration]");
    Install(L"nanoCAD x64 22.0");
    EXPECT_EQ(TempFolder::Read(config / "Kolvard.cfg"), "; cfg\n");
    EXPECT_EQ(TempFolder::Read(config / "nanoCAD.cfg"), "[\\Configuration]\r\n#include \"Kolvard.cfg\"");
    EXPECT_EQ(TempFolder::Read(config / "KolvardBMP" / "Kolvard.ico"), "ico");

    Install(L"nanoCAD x64 22.0");
    EXPECT_EQ(Count(TempFolder::Read(config / "nanoCAD.cfg"), "#include"), 1);

    // Only the copied file goes, the include line stays. The next run must bring the file back and
    // still leave a single line.
    fs::remove(config / "Kolvard.cfg");
    Install(L"nanoCAD x64 22.0");
    EXPECT_TRUE(fs::exists(config / "Kolvard.cfg"));
    EXPECT_EQ(Count(TempFolder::Read(config / "nanoCAD.cfg"), "#include"), 1);

    // A copy that fails is said, and nanoCAD is not told to include a file that is not there.
    fs::remove(config / "Kolvard.cfg");
    fs::remove(Medium() / "System" / "Kolvard.cfg");
    // Emptied so that the include line is absent again; with the line of the earlier runs still
    // there, the check below could not show that this run added nothing.
    TempFolder::Write(config / "nanoCAD.cfg", "");
    Install(L"nanoCAD x64 22.0", L":answer ok \"Ошибка при копировании файла Kolvard.cfg\"\n");
    EXPECT_EQ(TempFolder::Read(config / "nanoCAD.cfg"), "");
}

// Settings are only changed here (1024 is checked), so no medium is filled. The edition 6 path
// C:\Old and "\System" together give the first entry of alpha's "ACAD" value, which brings up the
// question; Broken brings up the error.
TEST_F(InstallFiles, EditionSixEntriesAreAskedAboutOnlyWhenPresentAndProfilesStayAsTheyWere)
{
    TwoAcadsAndOneNanoCad();
    const std::string general = "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\alpha\\General]\n"
                                "\"ACAD\"=\"C:\\\\Old\\\\System;C:\\\\Other;\"\n"
                                "[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\Broken]\n";
    // Written without Forget(), which Machine() calls right after; keep that order, so that the
    // dialog starts from the new text of both hives.
    TempFolder::Write(temp.HiveFile("HKEY_CURRENT_USER"), TempFolder::Read(temp.HiveFile("HKEY_CURRENT_USER")) + general);
    Machine(TempFolder::Read(temp.HiveFile("HKEY_LOCAL_MACHINE")) +
            "[SOFTWARE\\Kolvard\\Kolvard6]\n\"Путь к Kolvard\"=\"C:\\\\Old\"\n");
    // AutoCAD 2021's profile "Broken" has no settings key.
    user.Expect(
        L":dialog 102\nchoose 1013 \"AutoCAD 2021\"\ncheck 1024\nclick 1001\n:folder \"C:\\\"\nclick 1\n"
        L":answer yes \"Выбранный профиль в файлах поддержки содержит путь к каталогу \"\"System\"\" Kolvard 6 . Удалить ?\"\n"
        L":answer ok \"Ошибка при открытии раздела реестра \"\"Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\Broken\\General\"\".\\nСтатус=2.\\nУстановка продолжается\"\n"
        L":answer ok \"Изменение установок выполнено\"\n:end");
    CInstallKVDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Value("HKCU", "Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles\\alpha\\General", L"ACAD"),
              "C:\\Old\\System;C:\\Other;");
}

// The Kolvard6 key is there but holds no path value. That must be reported and must not end the
// run, which still closes with IDOK.
TEST_F(InstallFiles, AnEditionSixKeyWithoutItsPathIsSaidForEveryListedProduct)
{
    TwoAcadsAndOneNanoCad();
    CurrentUser(TempFolder::Read(temp.HiveFile("HKEY_CURRENT_USER")) +
                "[Software\\Autodesk\\AutoCAD\\R23.1\\ACAD-3001:409\\Profiles]\n");
    Machine(TempFolder::Read(temp.HiveFile("HKEY_LOCAL_MACHINE")) + "[SOFTWARE\\Kolvard\\Kolvard6]\n");
    const std::wstring lost = L":answer ok \"Невозможно возвратить путь к модулю Kolvard\\nУстановка продолжается\"\n";
    // Three times the same box, one for each listed product: AutoCAD 2019, AutoCAD 2021 and
    // nanoCAD. AutoCAD LT 2021 has no location and is not listed, so it adds none. A product added
    // to the fixture changes this count.
    user.Expect(L":dialog 102\nchoose 1013 \"AutoCAD 2021\"\ncheck 1024\nclick 1001\n:folder \"C:\\\"\nclick 1\n" +
                lost + lost + lost + L":answer ok \"Изменение установок выполнено\"\n:end");
    CInstallKVDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
}
