// The demo's drawing opened in the window with the module loaded: every entity the SVG render draws is in
// the view's scene, painted, and leaves its mark on the screen.

#include <set>

#include <QAction>
#include <QTabBar>
#include <QTest>

#include "host/Session.h"
#include "host/gui/GuiUser.h"
#include "host/gui/CommandList.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NrxApp.h"
#include "platform/nrx/SvgRender.h"
#include "platform/user/UserText.h"

using namespace guitest;

namespace {

const std::filesystem::path kDemo = "host/test-out/demo/demo.dxf";

TEST(DemoDrawing, ShowsEveryEntityTheSvgRenderDraws)
{
    const std::filesystem::path demo = std::filesystem::path(kvtest::BinaryDir()) / kDemo;
    const std::filesystem::path module = std::filesystem::path(kvtest::BinaryDir()) / "host/libKolvard_DO22_x64_2022.so";
    if (!std::filesystem::exists(demo))
        GTEST_SKIP() << demo << " is made by the host_demo test";
    std::string error;
    ASSERT_TRUE(kvhost::LoadModule(module.string(), error)) << error;
    kvhost::SendToModule(NcRx::kInitAppMsg);
    ASSERT_TRUE(kvhost::OpenDocument(UserFromUtf8(demo.string())));
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();

    {
    CGuiWindow window;
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();
    window.Refresh();
    window.View().ZoomExtents();
    // The window as a person finds it at the command prompt (the README's picture is this screenshot).
    window.Commands().summaryOf = [](const std::wstring& name) { return std::wstring(kvhost::CommandSummary(name.c_str())); };
    window.Commands().ReadDescriptions(kvhost::InstalledCommandDescriptions());
    window.Commands().Update();
    window.Output(L"kvhost: HELP — список команд, QUIT — выход");
    window.CommandLine().SetPrompt(L"\nКоманда: ", {});
    QApplication::processEvents();
    const QImage shot = Screenshot(window, "demo");
    const QImage view = window.View().grab().toImage();

    const NcDbObjectIdArray drawn = SvgDrawnEntities(db);
    const std::set<NcDbObjectId> expected(drawn.begin(), drawn.end());
    ASSERT_FALSE(expected.empty());
    const CScene& scene = window.View().Scene();
    std::set<NcDbObjectId> inScene, painted;
    for (const CScene::Item& item : scene.Items())
        inScene.insert(item.id);
    for (std::uint32_t i : window.View().Painted())
        painted.insert(scene.Items()[i].id);
    EXPECT_EQ(inScene, expected);
    EXPECT_EQ(painted, expected);

    // Model space on its dark background, and each entity leaves a pixel that is not the background within
    // its box on screen (colour 7 drawn white on it).
    const QColor background(static_cast<QRgb>(scene.Background()));
    EXPECT_EQ(view.pixelColor(0, 0), background);
    EXPECT_NE(background, Qt::white);
    std::size_t unseen = 0;
    for (const CScene::Item& item : scene.Items()) {
        const QPointF a = PixelOf(window.View(), item.box.x0, item.box.y0);
        const QPointF b = PixelOf(window.View(), item.box.x1, item.box.y1);
        const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-2, -2, 2, 2) & view.rect();
        bool marked = false;
        for (int y = box.top(); y <= box.bottom() && !marked; ++y)
            for (int x = box.left(); x <= box.right() && !marked; ++x)
                marked = view.pixelColor(x, y) != background;
        if (!marked)
            ++unseen, ADD_FAILURE() << "entity " << UserToUtf8(item.handle) << " leaves no mark on screen";
    }
    EXPECT_EQ(unseen, 0u);
    (void)shot;

    // The View menu keeps model space white, colour 7 black on it.
    QAction* white = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Белый фон модели"))
            white = a;
    ASSERT_NE(white, nullptr);
    white->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(window.View().grab().toImage().pixelColor(0, 0), QColor(Qt::white));
    Screenshot(window, "demo-white");
    white->setChecked(false);
    QApplication::processEvents();
    EXPECT_EQ(window.View().grab().toImage().pixelColor(0, 0), background);

    // The layout's tab with a viewport made on its sheet: the paper, and the scheme through the viewport.
    GuiUser user(window);
    KvScopedUser scope(user);
    CPerson person(window);
    QTabBar* tabs = window.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), 2);
    person.OnRequest([&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); },
                     UserRequestKind::Command);
    person.OnRequest([&] { Type(window, QStringLiteral("_MVIEW")); }, UserRequestKind::Command);
    person.OnRequest([&] { Type(window, QStringLiteral("15,15")); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(window, QStringLiteral("405,282")); }, UserRequestKind::Corner);
    person.OnRequest([&] { window.close(); }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    window.Refresh();
    window.View().ZoomExtents();
    QApplication::processEvents();
    Screenshot(window, "demo-layout");
    const QImage sheet = window.View().grab().toImage();
    // Inside the viewport (its frame left out) the scheme leaves its ink: a mark in most of the tenths of
    // the viewport's width, as the scheme spreads across it.
    const QRect frame = QRectF(PixelOf(window.View(), 15, 282), PixelOf(window.View(), 405, 15)).toAlignedRect();
    std::set<int> inked;
    for (int y = frame.top() + 3; y < frame.bottom() - 3; ++y)
        for (int x = frame.left() + 3; x < frame.right() - 3; ++x)
            if (sheet.pixelColor(x, y) != Qt::white)
                inked.insert((x - frame.left()) * 10 / frame.width());
    EXPECT_GE(inked.size(), 6u);
    }
    kvhost::EndSession();
}

} // namespace
