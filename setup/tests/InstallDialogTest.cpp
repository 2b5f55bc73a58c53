// The installation dialog: products, profiles and the folder at start, the product key written by
// "Установить" in both modes, and what stops it.

#include "setup/tests/SetupFixture.h"

namespace {

class InstallDialog : public SetupFixture
{
protected:
    // The registered installation of an earlier run.
    void Registered(const std::string& path, const std::string& product, const std::string& profile)
    {
        TempFolder::Write(temp.HiveFile("HKEY_CURRENT_USER"),
                          TempFolder::Read(temp.HiveFile("HKEY_CURRENT_USER")) +
                              "[Software\\Kolvard\\Kolvard7]\n\"Путь к Kolvard\"=" + RegText(path) +
                              "\n\"Имя продукта\"=" + RegText(product) + "\n\"Имя профиля ACAD\"=" + RegText(profile) +
                              "\n");
        Forget();
    }
    INT_PTR Run(const std::wstring& acts)
    {
        user.Expect(L":dialog 102\n" + acts + L"\n:end");
        CInstallKVDlg dlg;
        return dlg.DoModal();
    }
};

const wchar_t kQuestion[] =
    L"Будет выполнено создание рабочих каталогов Kolvard и копирование в них рабочих файлов. Продолжить? ";

}  // namespace

TEST_F(InstallDialog, ListsProductsInTheOrderFoundAndSelectsTheRegisteredOnes)
{
    TwoAcadsAndOneNanoCad();
    Registered("D:\\Prog\\Kolvard\\Kolvard7", "autocad 2021", "mi");
    Run(L"expect 1008 \"D:\\Prog\\\"\nchoose 1013 \"nanoCAD x64 22.0\"\nclick 2");

    const UserControl& products = probe.Control(IDC_PRODUCT_LIST);
    EXPECT_EQ(products.entries, (std::vector<std::wstring>{L"AutoCAD 2019", L"AutoCAD 2021", L"nanoCAD x64 22.0"}));
    EXPECT_EQ(products.selected, std::vector<int>{1});   // found by the list's own prefix search, without case
    const UserControl& profiles = probe.Control(IDC_PROFILE_LIST);
    EXPECT_EQ(profiles.entries, (std::vector<std::wstring>{L"alpha", L"Mid", L"Zeta"}));
    EXPECT_EQ(profiles.selected, std::vector<int>{1});
    EXPECT_TRUE(probe.Control(IDC_NEW_INSTALL).checked);
    EXPECT_FALSE(probe.Control(IDC_CHANGE_SETTINGS).checked);
    EXPECT_TRUE(g_bEditionFolder);
}

TEST_F(InstallDialog, ChoosingAProductListsItsProfilesAndSelectsTheFirstWhenNoneMatches)
{
    TwoAcadsAndOneNanoCad();
    Registered("D:\\Prog\\Kolvard", "AutoCAD 2021", "Zeta");
    user.Expect(L":dialog 102\nchoose 1013 \"nanoCAD x64 22.0\"\nclick 2\n:end");
    CInstallKVDlg dlg;
    dlg.DoModal();
    const UserControl& profiles = probe.Control(IDC_PROFILE_LIST);
    EXPECT_EQ(profiles.selected, std::vector<int>{2});   // "Zeta" among alpha, Mid, Zeta
    EXPECT_EQ(dlg.m_strProduct, L"nanoCAD x64 22.0");
    EXPECT_FALSE(g_bEditionFolder);
}

TEST_F(InstallDialog, WithoutCadProductsOpensEmptyWithNoModeAndRefusesToInstall)
{
    Run(L"click 1\n:answer ok \"Не выбран КАД-продукт\"\nclick 2");
    EXPECT_TRUE(probe.Control(IDC_PRODUCT_LIST).entries.empty());
    EXPECT_TRUE(probe.Control(IDC_PROFILE_LIST).entries.empty());
    EXPECT_FALSE(probe.Control(IDC_NEW_INSTALL).checked);
    EXPECT_FALSE(probe.Control(IDC_CHANGE_SETTINGS).checked);
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), "<no key>");
}

TEST_F(InstallDialog, ARegisteredProductThatIsNoLongerListedSelectsNothing)
{
    TwoAcadsAndOneNanoCad();
    Registered("D:\\Prog\\Kolvard", "ZWCAD", "alpha");
    Run(L"click 1\n:answer ok \"Не выбран КАД-продукт\"\nclick 2");
    EXPECT_TRUE(probe.Control(IDC_PRODUCT_LIST).selected.empty());
}

// The path each mode writes back for a registered edition-folder installation, and what a root
// folder and a typed profile give.
TEST_F(InstallDialog, WritesTheProductKeyValuesOfEachMode)
{
    struct Case {
        std::wstring acts;
        std::string path;
        const char* profile;
    };
    const Case cases[] = {
        {L"check 1024\nclick 1\n:answer ok \"Изменение установок выполнено\"", "D:\\Prog\\Kolvard\\Kolvard7", "Mid"},
        {L"click 1001\n:folder \"" + Wide(Target()) + L"\"\nclick 1\n:answer yes \"" + kQuestion + L"\"",
         Target().string() + "\\Kolvard", "Mid"},
        {L"check 1024\nset 1027 \"Новый профиль\"\nclick 1\n:answer ok", "D:\\Prog\\Kolvard\\Kolvard7",
         "Новый профиль"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kv::win::ToUtf8(c.acts));
        TwoAcadsAndOneNanoCad();
        FullMedium();
        Registered("D:\\Prog\\Kolvard\\Kolvard7", "AutoCAD 2021", "Mid");
        g_bEditionFolder = false;
        Run(c.acts);
        EXPECT_EQ(ProductValue(L"Путь к Kolvard"), c.path);
        EXPECT_EQ(ProductValue(L"Base"), "KolvardBase.mdb");
        EXPECT_EQ(ProductValue(L"Версия ACAD"), "R24.0");
        EXPECT_EQ(ProductValue(L"Имя продукта"), "AutoCAD 2021");
        EXPECT_EQ(ProductValue(L"Имя профиля ACAD"), c.profile);
        EXPECT_EQ(ProductValue(L"Путь к исполнительному файлу"), "C:\\AutoCAD 2021");
    }
}

// A new installation is confirmed before anything is written: "no" leaves the key and the folders as they were.
TEST_F(InstallDialog, NoToTheQuestionWritesNothing)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    Run(L"choose 1013 \"AutoCAD 2019\"\nclick 1001\n:folder \"" + Wide(Target()) + L"\"\nclick 1\n:answer no \"" +
        kQuestion + L"\"\nclick 2");
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), "<no key>");
    EXPECT_FALSE(fs::exists(Target() / "Kolvard"));
}

// A folder that cannot be made is said once; no key names it and no file is tried.
TEST_F(InstallDialog, AFolderThatCannotBeMadeStopsBeforeTheKey)
{
    TwoAcadsAndOneNanoCad();
    FullMedium();
    Registered("D:\\Prog\\Kolvard\\Kolvard7", "AutoCAD 2021", "Mid");
    Run(L"click 1\n:answer yes \"" + std::wstring(kQuestion) +
        L"\"\n:answer ok \"Невозможно создать папку D:\\Prog\\Kolvard\"\nclick 2");
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), "D:\\Prog\\Kolvard\\Kolvard7");
    EXPECT_EQ(ProductValue(L"Base"), "<none>");
}

TEST_F(InstallDialog, EachStopNamesWhatIsMissingAndKeepsTheDialogOpen)
{
    TwoAcadsAndOneNanoCad();
    CurrentUser("[Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:409\\Profiles]\n");
    Run(L"choose 1013 \"AutoCAD 2021\"\nclick 1\n:answer ok \"Не выбран профиль КАДа\"\n"
        L"set 1027 \"Свой\"\nclick 1\n:answer ok \"Не задан путь к Kolvard\"\nclick 2");
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), "<no key>");
}

TEST_F(InstallDialog, AFolderTooDeepForTheWorkingFoldersIsRefusedNotCut)
{
    TwoAcadsAndOneNanoCad();
    const std::wstring deep = L"/tmp/" + std::wstring(220, L'k');
    Run(L"choose 1013 \"AutoCAD 2021\"\nclick 1001\n:folder \"" + deep +
        L"\"\nclick 1\n:answer ok\nclick 2");
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), "<no key>");
}

// A write the registry refuses halfway stops the press with its message; what was written stays.
TEST_F(InstallDialog, ARefusedWriteStopsWithItsMessageAndKeepsTheEarlierValues)
{
    TwoAcadsAndOneNanoCad();
    static int writes;
    static fs::path hive, aside;
    writes = 0;
    hive = temp.HiveFile("HKEY_CURRENT_USER");
    aside = temp.Path() / "aside.reg";
    // Writes: the key, then one per value; the fifth is "Имя продукта". A folder where the hive's file
    // goes makes its rename fail, as a full or broken disk would.
    kv::win::testing::SetRegistryWriteHook([](std::size_t) {
        if (++writes != 5)
            return;
        fs::rename(hive, aside);
        fs::create_directories(hive / "blocker");
    });
    Run(L"choose 1013 \"AutoCAD 2021\"\ncheck 1024\nclick 1001\n:folder \"" + Wide(Target()) + L"\"\nclick 1\n"
        L":answer ok \"Ошибка при создании записи \"\"Имя продукта\"\" реестра\"\nclick 2");
    kv::win::testing::SetRegistryWriteHook(nullptr);
    fs::remove_all(hive);
    fs::rename(aside, hive);
    EXPECT_EQ(ProductValue(L"Путь к Kolvard"), Target().string() + "\\Kolvard");
    EXPECT_EQ(ProductValue(L"Base"), "KolvardBase.mdb");
    EXPECT_EQ(ProductValue(L"Версия ACAD"), "R24.0");
    EXPECT_EQ(ProductValue(L"Имя продукта"), "<none>");
}

TEST_F(InstallDialog, TheAboutItemOfTheSystemMenuShowsTheAboutBox)
{
    CInstallKVDlg dlg;
    user.Expect(L":dialog \"About InstallKV\"\nclick 1\n:end");
    dlg.OnSysCommand(IDM_ABOUTBOX, 0);
}
