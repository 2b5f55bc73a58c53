// The module's commands in the window's command list, with the module loaded from the demo's installation:
// each one the module registers is described by the installation's file, and the search finds a command by
// its Russian description, ё and е alike. The module's objects in the window: a connection's vertex dragged by
// its grip. New (Ctrl+N) starts from the installation's drawing template.

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "host/Session.h"
#include "host/gui/CommandList.h"
#include "host/gui/GuiUser.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDictionary.h"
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
        // Tab takes the first name offered.
        QTest::keyClick(line, Qt::Key_Tab);
        EXPECT_EQ(line->text(), QStringLiteral("InsertReceiver"));
        window.close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
}

// A grip drag of a connection's vertex (grip 19, after the eighteen of its two ends' feelers; its vertices are
// grips 18 to 20) moves that vertex only, through the connection's own grip edit, and one U takes the drag back
// whole.
TEST_F(ModuleCommands, AGripDragOfAConnectionsVertexMovesThatVertexOnly)
{
    const std::filesystem::path file = std::filesystem::path(kvtest::SourceDir()) / "host/tests/connections.dxf";
    ASSERT_TRUE(kvhost::OpenDocument(file.wstring()));
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    NcDbObjectId id;
    ASSERT_EQ(db->getNcDbObjectId(id, false, NcDbHandle(L"20")), Nc::eOk);
    auto grips = [&] {
        std::vector<NcGePoint3d> points;
        NcDbEntityPointer ent(id, NcDb::kForRead);
        EXPECT_EQ(ent.openStatus(), Nc::eOk);
        if (ent)
            ent->getGripPoints(points);
        return points;
    };
    const std::vector<NcGePoint3d> before = grips();
    ASSERT_GT(before.size(), 20u);
    ASSERT_EQ(before[19], NcGePoint3d(20, 0, 0));

    CGuiWindow window;
    window.resize(1280, 800);
    window.show();
    window.Refresh();
    window.View().ZoomExtents();
    QApplication::processEvents();
    CDrawingView& view = window.View();
    GuiUser user(window);
    KvScopedUser scope(user);
    CPerson person(window);
    QPointF to;
    person.OnRequest([&] {
        // A click on the connection's run shows its grips; the button goes down on the vertex's grip.
        Click(view, PixelOf(view, 10, 0) + QPointF(0, 2));
        QApplication::processEvents();
        Screenshot(window, "grips");
        Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, PixelOf(view, 20, 0) + QPointF(1, -1));
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        // The grip follows the cursor while the button is held, and stays where it is let go.
        to = PixelOf(view, 27, 6).toPoint();
        for (int i = 1; i <= 4; ++i)
            Mouse(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
                  PixelOf(view, 20, 0) + (to - PixelOf(view, 20, 0)) * i / 4.0);
        Screenshot(window, "grip-drag");
        Mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    }, UserRequestKind::Point);
    person.OnRequest([&] {
        const std::vector<NcGePoint3d> after = grips();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NEAR(after[19].x, view.Transform().X(to), 1e-9);
        EXPECT_NEAR(after[19].y, view.Transform().Y(to), 1e-9);
        // The ends' feelers (0 to 17) and the other vertices (18, 20) stay; the grips after the vertices (the
        // runs' middles, the marks) follow the runs they sit on.
        for (std::size_t k = 0; k <= 20; ++k)
            if (k != 19) {
                EXPECT_EQ(after[k], before[k]) << "grip " << k << " moved with the vertex";
            }
        EXPECT_EQ(after[18], NcGePoint3d(0, 0, 0));
        EXPECT_EQ(after[20], NcGePoint3d(20, 30, 0));
        Screenshot(window, "grip-moved");
        Type(window, QStringLiteral("U"));
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        EXPECT_EQ(grips(), before) << "one U takes the whole drag back";
        window.close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
    EXPECT_NE(user.Printed().find(L"GRIPEDIT"), std::wstring::npos);
}

// Ctrl+N starts a drawing from the installation's template: its title-block records come with it, and it has
// no file name.
TEST_F(ModuleCommands, CtrlNStartsADrawingFromTheInstallationsTemplate)
{
    ASSERT_FALSE(kvhost::InstalledDrawingTemplate().empty()) << "the installation has its drawing template";
    CGuiWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    GuiUser user(window);
    KvScopedUser scope(user);
    CPerson person(window);
    NcApDocument* first = curDoc();
    person.OnRequest([&] { QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier); }, UserRequestKind::Command);
    person.OnRequest([&] {
        Screenshot(window, "new-from-template");
        window.close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
    NcApDocument* made = curDoc();
    ASSERT_NE(made, first);
    EXPECT_STREQ(made->fileName(), L"");
    NcDbDictionary* root = nullptr;
    ASSERT_EQ(made->database()->getNamedObjectsDictionary(root, NcDb::kForRead), Nc::eOk);
    EXPECT_TRUE(root->has(L"ШТАМП_Ф3"));
    EXPECT_TRUE(root->has(L"ШТАМП_Ф5"));
    root->close();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Без имени"))) << window.windowTitle().toStdString();
}

} // namespace
