// The module's commands in the window's command list, with the module loaded from the demo's installation:
// each one the module registers is described by the installation's file, and the search finds a command by
// its Russian description, ё and е alike.

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "host/Session.h"
#include "host/gui/CommandList.h"
#include "host/gui/GuiUser.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/user/UserText.h"

using namespace guitest;

namespace {

constexpr const wchar_t* kModuleGroup = L"KV_COMMANDS";

class ModuleCommands : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path module =
            std::filesystem::path(kvtest::BinaryDir()) / "host/libKolvard_DO22_x64_2022.so";
        std::string error;
        ASSERT_TRUE(kvhost::LoadModule(module.string(), error)) << error;
        kvhost::SendToModule(NcRx::kInitAppMsg);
        ASSERT_TRUE(kvhost::OpenDocument(L""));
    }
    static void TearDownTestSuite() { kvhost::EndSession(); }
};

// The visible commands of the list, by the name each runs ("_InsertReceiver").
std::vector<std::wstring> Shown(const CCommandList& list)
{
    std::vector<std::wstring> shown;
    const QTreeWidget* tree = list.findChild<QTreeWidget*>();
    for (int g = 0; tree && g < tree->topLevelItemCount(); ++g)
        for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(g)->child(i);
            if (!item->isHidden() && !tree->topLevelItem(g)->isHidden())
                shown.push_back(item->data(0, Qt::UserRole).toString().toStdWString());
        }
    return shown;
}

TEST_F(ModuleCommands, EveryCommandTheModuleRegistersHasADescription)
{
    const std::filesystem::path file = kvhost::InstalledCommandDescriptions();
    ASSERT_FALSE(file.empty()) << "no installation in the registry";
    CCommandList list(nullptr);
    ASSERT_TRUE(list.ReadDescriptions(file)) << file;
    const auto commands = ncedRegCmds()->commands(kModuleGroup);
    ASSERT_FALSE(commands.empty());
    for (const NcEdCommand* cmd : commands)
        EXPECT_NE(list.DescriptionOf(cmd->globalName()), L"") << UserToUtf8(cmd->globalName()) << " has no description";
    EXPECT_EQ(list.DescriptionOf(L"INSERTRECEIVER"), list.DescriptionOf(L"InsertReceiver")) << "names fold case";
    EXPECT_EQ(list.DescriptionOf(L"NoSuchCommand"), L"");
}

TEST_F(ModuleCommands, SearchFindsACommandByItsRussianDescription)
{
    CGuiWindow window;
    window.resize(1280, 800);
    window.show();
    CCommandList& list = window.Commands();
    ASSERT_TRUE(list.ReadDescriptions(kvhost::InstalledCommandDescriptions()));
    list.Update();
    QApplication::processEvents();

    // A table of what a person types and the command that must be among those shown.
    const struct {
        const char* typed;
        const wchar_t* found;
    } cases[] = {
        {"приемник", L"_InsertReceiver"},
        {"приёмник", L"_InsertReceiver"},
        {"ПРИЁМНИК", L"_InsertReceiver"},
        {"источника питания", L"_InsertSource"},
        {"кабельного журнала", L"_DrawTrassKabJur"},
    };
    for (const auto& c : cases) {
        list.Search(UserFromUtf8(c.typed));
        const auto shown = Shown(list);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.found), shown.end()) << c.typed;
        EXPECT_LT(shown.size(), 20u) << c.typed << ": the search narrows the list";
    }
    // Typed into the list's own search line, as a person searches.
    QLineEdit* search = list.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("приёмник"));
    QApplication::processEvents();
    Screenshot(window, "command-list-search");
    const QTreeWidget* tree = list.findChild<QTreeWidget*>();
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(1), QStringLiteral("Установка и редактирование электроприёмников"));

    list.Search(L"нет такой команды");
    EXPECT_TRUE(Shown(list).empty());

    // At the command prompt the names that begin with what is typed are offered with their descriptions.
    GuiUser user(window);
    KvScopedUser scope(user);
    CPerson person(window);
    QLineEdit* line = window.CommandLine().findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    person.OnRequest([&] {
        QTest::keyClicks(line, QStringLiteral("InsertRec"));
        QApplication::processEvents();
        QAbstractItemView* popup = line->completer()->popup();
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->model()->index(0, 0).data().toString(), QStringLiteral("InsertReceiver"));
        EXPECT_EQ(popup->model()->index(0, 1).data().toString(),
                  QStringLiteral("Установка и редактирование электроприёмников"));
        Screenshot(*popup, "command-line-offers");
        window.close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
}

} // namespace
