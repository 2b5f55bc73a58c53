// The window as a person works it: clicks pick, make points (snapped) and select; keys and the right button
// answer; a message box is answered by a click on its button. Each test saves a screenshot.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "host/Session.h"
#include "host/gui/GuiUser.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/shared/tests/TestPaths.h"

using namespace guitest;

namespace {

class PickTest : public WindowTest
{
};

TEST_F(PickTest, AClickAtAnEntityPicksItsHandleAndAnEmptyPlaceNothing)
{
    const std::wstring low = Add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
    const std::wstring high = Add(new NcDbLine({0, 50, 0}, {100, 50, 0}));
    const std::wstring ring = Add(new NcDbCircle({50, 25, 0}, {0, 0, 1}, 5));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    const struct {
        double x, y;
        std::wstring handle;
    } cases[] = {{50, 0, low}, {30, 50, high}, {55, 25, ring}, {50, 30, ring}};
    for (const auto& c : cases) {
        CPerson person(Window());
        // Two pixels off the entity, inside the pick box.
        person.OnRequest([&] { Click(View(), PixelOf(View(), c.x, c.y) + QPointF(2, 2)); }, UserRequestKind::EntityPick);
        UserRequest r;
        r.kind = UserRequestKind::EntityPick;
        r.prompt = L"\nВыберите объект: ";
        UserAnswer a = user.Ask(r);
        EXPECT_EQ(a.status, UserStatus::Ok);
        EXPECT_EQ(a.pick.kind, UserPickKind::Handle);
        EXPECT_EQ(a.pick.handle, c.handle) << c.x << "," << c.y;
    }
    // Nothing under the cursor: the request still waits, until Esc. The pick box shows at the cursor, its
    // sides three pixels from it, plain on the background.
    CPerson person(Window());
    person.OnRequest([&] {
        const QPointF empty = PixelOf(View(), 20, 25).toPoint();
        Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, empty);
        const QImage shown = View().grab().toImage();
        const QColor background(static_cast<QRgb>(View().Scene().Background()));
        for (const QPoint side : {QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3)}) {
            const QColor c = shown.pixelColor(empty.toPoint() + side);
            EXPECT_GT(std::abs(c.lightness() - background.lightness()), 100) << side.x() << "," << side.y();
        }
        EXPECT_EQ(shown.pixelColor(empty.toPoint() + QPoint(6, 0)), background) << "the box is no larger";
        Click(View(), PixelOf(View(), 20, 25));
        QApplication::processEvents();
        EXPECT_NE(Window().Waiting(), nullptr);
        Screenshot(Window(), "pick");
        Escape(Window());
    });
    UserRequest r;
    r.kind = UserRequestKind::EntityPick;
    r.prompt = L"\nВыберите объект: ";
    EXPECT_EQ(user.Ask(r).status, UserStatus::Cancel);
}

class LineTest : public WindowTest
{
};

TEST_F(LineTest, TwoClicksMakeALineAtTheWorldPointsSnappedToAnEndpointNearOne)
{
    Add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
    Add(new NcDbCircle({50, 40, 0}, {0, 0, 1}, 10));
    Db()->setOsmode(1);  // endpoints
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    // The first point where no snap point is near: exactly the world point of the pixel.
    const QPointF first = PixelOf(View(), 20, 60).toPoint();
    const double firstX = View().Transform().X(first), firstY = View().Transform().Y(first);
    person.OnRequest([&] { Type(Window(), QStringLiteral("НЕТТАКОЙ")); }, UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("_LINE")); }, UserRequestKind::Command);
    person.OnRequest([&] { Click(View(), first); }, UserRequestKind::Point);
    person.OnRequest([&] {
        // Near the line's end: the marker shows, the rubber band runs from the first point to it.
        const QPointF near = PixelOf(View(), 100, 0) + QPointF(-4, 3);
        Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, near);
        Screenshot(Window(), "line-snap");
        Click(View(), near);
    }, UserRequestKind::Point);
    person.OnRequest([&] { Click(View(), PixelOf(View(), 60, 60), Qt::RightButton); }, UserRequestKind::Point);
    person.OnRequest([&] { Window().close(); }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());

    std::vector<std::pair<NcGePoint3d, NcGePoint3d>> lines;
    for (NcDbObjectId id : nced::spaceEntities(Db())) {
        NcDbObjectPointer<NcDbLine> line(id, NcDb::kForRead);
        if (line)
            lines.emplace_back(line->startPoint(), line->endPoint());
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1].first.x, firstX, 1e-9);
    EXPECT_NEAR(lines[1].first.y, firstY, 1e-9);
    EXPECT_EQ(lines[1].second, NcGePoint3d(100, 0, 0));
    // An unknown command was said so at the command line, and the typed lines are in its history.
    const std::wstring printed = user.Printed();
    EXPECT_NE(printed.find(L"Неизвестная команда \"НЕТТАКОЙ\""), std::wstring::npos);
}

// The drawing as a save writes it, the handle seed aside (handles are never given twice).
std::vector<std::string> Saved(NcDbDatabase* db, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(kvtest::BinaryDir()) / "host/gui/test-out" / (name + ".dxf");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(db->saveAs(file.wstring().c_str()), Nc::eOk);
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (line == "$HANDSEED" && std::getline(in, line) && std::getline(in, line))
            lines.push_back("seed");
    }
    return lines;
}

// Ctrl+Z after LINE takes the whole command back, the drawing saving as it did before; Ctrl+Y brings it back
// as it was; as the menu's Правка does.
TEST_F(LineTest, CtrlZTakesTheLineBackAndCtrlYBringsItBack)
{
    Add(new NcDbLine({0, 0, 0}, {100, 50, 0}));
    ShowAll();
    const std::vector<std::string> before = Saved(Db(), "undo-before");
    std::vector<std::string> drawn;
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    auto lines = [&] {
        int n = 0;
        for (NcDbObjectId id : nced::spaceEntities(Db()))
            n += NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead) ? 1 : 0;
        return n;
    };
    person.OnRequest([&] { Type(Window(), QStringLiteral("_LINE")); }, UserRequestKind::Command);
    person.OnRequest([&] { Click(View(), PixelOf(View(), 10, 40)); }, UserRequestKind::Point);
    person.OnRequest([&] { Click(View(), PixelOf(View(), 60, 45)); }, UserRequestKind::Point);
    person.OnRequest([&] { Click(View(), PixelOf(View(), 90, 48)); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(Window(), QString()); }, UserRequestKind::Point);
    person.OnRequest([&] {
        EXPECT_EQ(lines(), 3);
        drawn = Saved(Db(), "undo-drawn");
        QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier);
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        EXPECT_EQ(lines(), 1) << "both segments of the one LINE go back together";
        EXPECT_EQ(Saved(Db(), "undo-undone"), before);
        Screenshot(Window(), "undo");
        QTest::keyClick(&Window(), Qt::Key_Y, Qt::ControlModifier);
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        EXPECT_EQ(lines(), 3);
        EXPECT_EQ(Saved(Db(), "undo-redone"), drawn);
        Window().close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
}

class SelectionTest : public WindowTest
{
};

TEST_F(SelectionTest, ADragFromRightToLeftTakesWhatItCrossesFromLeftToRightWhatItHolds)
{
    const std::wstring a = Add(new NcDbLine({10, 10, 0}, {30, 10, 0}));
    const std::wstring b = Add(new NcDbLine({40, 10, 0}, {60, 10, 0}));
    Add(new NcDbLine({70, 10, 0}, {90, 10, 0}));
    Add(new NcDbLine({0, 40, 0}, {100, 40, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    const struct {
        const char* name;
        double fromX, toX;
        std::vector<std::wstring> selected;
    } cases[] = {{"crossing", 65, 25, {a, b}}, {"window", 25, 65, {b}}};
    for (const auto& c : cases) {
        CPerson person(Window());
        person.OnRequest([&] {
            Drag(View(), PixelOf(View(), c.fromX, 5), PixelOf(View(), c.toX, 15));
            EXPECT_EQ(View().SelectedHandles(), c.selected) << c.name;
            Screenshot(Window(), std::string("select-") + c.name);
            Type(Window(), QString());  // Enter ends the selection
        }, UserRequestKind::Selection);
        UserRequest r;
        r.kind = UserRequestKind::Selection;
        r.prompt = L"\nВыберите объекты: ";
        UserAnswer answer = user.Ask(r);
        EXPECT_EQ(answer.status, UserStatus::Ok) << c.name;
        EXPECT_EQ(answer.selection.kind, UserSelectionKind::Handles) << c.name;
        EXPECT_EQ(answer.selection.handles, c.selected) << c.name;
    }
}

TEST_F(SelectionTest, ClicksAddToTheSelectionAndEscCancelsIt)
{
    const std::wstring a = Add(new NcDbLine({10, 10, 0}, {30, 10, 0}));
    const std::wstring b = Add(new NcDbLine({40, 10, 0}, {60, 10, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    UserRequest r;
    r.kind = UserRequestKind::Selection;
    r.prompt = L"\nВыберите объекты: ";
    {
        CPerson person(Window());
        person.OnRequest([&] {
            Click(View(), PixelOf(View(), 20, 10));
            Click(View(), PixelOf(View(), 50, 10));
            Click(View(), PixelOf(View(), 80, 30), Qt::RightButton);  // the right button ends it, as Enter
        });
        EXPECT_EQ(user.Ask(r).selection.handles, (std::vector<std::wstring>{a, b}));
    }
    CPerson person(Window());
    person.OnRequest([&] {
        Click(View(), PixelOf(View(), 20, 10));
        Escape(Window());
    });
    EXPECT_EQ(user.Ask(r).status, UserStatus::Cancel);
}

class AnswerTest : public WindowTest
{
};

TEST_F(AnswerTest, KeysTheRightButtonAndKeywordsAnswerAPointRequest)
{
    Add(new NcDbLine({0, 0, 0}, {100, 50, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    const struct {
        const char* name;
        std::function<void(CGuiWindow&)> act;
        UserStatus status;
        std::wstring text;
    } cases[] = {
        {"Esc", [](CGuiWindow& w) { Escape(w); }, UserStatus::Cancel, L""},
        {"Enter", [](CGuiWindow& w) { Type(w, QString()); }, UserStatus::Empty, L""},
        {"right click", [](CGuiWindow& w) { Click(w.View(), QPointF(40, 40), Qt::RightButton); }, UserStatus::Empty, L""},
        {"typed keyword", [](CGuiWindow& w) { Type(w, QStringLiteral("замкнуть")); }, UserStatus::Keyword, L"Замкнуть"},
        {"clicked keyword",
         [](CGuiWindow& w) {
             for (QPushButton* word : w.CommandLine().findChildren<QPushButton*>())
                 if (word->text() == QStringLiteral("Отменить"))
                     QTest::mouseClick(word, Qt::LeftButton);
         },
         UserStatus::Keyword, L"Отменить"},
        {"typed point", [](CGuiWindow& w) { Type(w, QStringLiteral("12.5,-3")); }, UserStatus::Ok, L""},
    };
    for (const auto& c : cases) {
        CPerson person(Window());
        person.OnRequest([&] { c.act(Window()); }, UserRequestKind::Point);
        UserRequest r;
        r.kind = UserRequestKind::Point;
        r.prompt = L"\nСледующая точка или [Замкнуть/Отменить]: ";
        r.keywords = {L"Замкнуть", L"Отменить", L"_Close", L"_Undo"};
        UserAnswer a = user.Ask(r);
        EXPECT_EQ(a.status, c.status) << c.name;
        EXPECT_EQ(a.text, c.text) << c.name;
        if (c.status == UserStatus::Ok) {
            EXPECT_EQ(a.point, (UserPoint{12.5, -3, 0})) << c.name;
        }
    }
    Screenshot(Window(), "answers");
}

TEST_F(AnswerTest, AMessageBoxIsAnsweredByAClickOnItsRussianButton)
{
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    const struct {
        UserButtons set;
        const char* caption;
        UserButton button;
    } cases[] = {{UserButtons::YesNoCancel, "Нет", UserButton::No},
                 {UserButtons::YesNoCancel, "Отмена", UserButton::Cancel},
                 {UserButtons::OkCancel, "ОК", UserButton::Ok},
                 {UserButtons::AbortRetryIgnore, "Пропустить", UserButton::Ignore}};
    for (const auto& c : cases) {
        CPerson person(Window());
        person.OnModal([&](QWidget& box) {
            ASSERT_NE(qobject_cast<QMessageBox*>(&box), nullptr);
            Screenshot(box, "message-box");
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text() == QString::fromUtf8(c.caption))
                    return QTest::mouseClick(button, Qt::LeftButton);
            ADD_FAILURE() << "no button " << c.caption;
            box.close();
        });
        EXPECT_EQ(user.AskMessageBox(L"Сохранить изменения в чертеже?", L"kvhost", c.set, UserIcon::Question), c.button)
            << c.caption;
    }
}

} // namespace

namespace {

class LayoutTest : public WindowTest
{
};

// Whether a pixel near the point (two pixels each way) is drawn on the white page.
bool MarkedNear(const QImage& image, QPointF at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) != Qt::white)
                return true;
        }
    return false;
}

TEST_F(LayoutTest, ALayoutsTabShowsItsPaperAndTheModelThroughItsViewport)
{
    Add(new NcDbLine({20, 20, 0}, {180, 130, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    QTabBar* tabs = Window().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Модель"));
    // The tab runs -LAYOUT with its answers; then a viewport is made by two typed corners.
    person.OnRequest([&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); },
                     UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("_MVIEW")); }, UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("10,10")); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(Window(), QStringLiteral("200,150")); }, UserRequestKind::Corner);
    person.OnRequest([&] { Window().close(); }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_FALSE(Db()->tilemode());
    Window().Refresh();
    View().ZoomExtents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    QApplication::processEvents();
    Screenshot(Window(), "layout");
    const QImage image = View().grab().toImage();
    // The model's line inside the viewport, the whole of model space fitted in it: its middle is drawn at
    // the viewport's centre, and a place of the paper outside the viewport is not; round the sheet, grey.
    EXPECT_TRUE(MarkedNear(image, PixelOf(View(), 105, 80)));
    EXPECT_FALSE(MarkedNear(image, PixelOf(View(), 300, 200)));
    const QPoint beside = PixelOf(View(), -20, 150).toPoint();
    ASSERT_TRUE(image.rect().contains(beside));
    EXPECT_NE(image.pixelColor(beside), Qt::white) << "the paper lies on grey";
}

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The window draws lines at their weights where the drawing shows them ($LWDISPLAY on in looks.dxf) and
// every line thin where it does not (every-kind.dxf, whose layer THICK weighs 1 mm).
TEST_F(WindowTest, LineWeightsShowWhereTheDrawingShowsThem)
{
    struct Case {
        const char* file;
        QColor ink;
        double x, y; // a point of the weighty line, in drawing units
        int least, most; // its thickness across, in pixels
    } cases[] = {
        {"platform/nrx/tests/looks.dxf", QColor(0xC8, 0x50, 0x14), 30, 20, 3, 6},
        {"platform/nrx/tests/every-kind.dxf", QColor(0, 0, 0xFF), 0, 25, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = std::filesystem::path(kvtest::SourceDir()) / c.file;
        ASSERT_TRUE(kvhost::OpenDocument(file.wstring()));
        Window().Refresh();
        View().ZoomExtents();
        QApplication::processEvents();
        const QImage image = Screenshot(View(), std::filesystem::path(c.file).stem().string() + "-weights");
        const QPoint at = PixelOf(View(), c.x, c.y).toPoint();
        const QColor background = image.pixelColor(2, 2);
        // Across the line: the fewer pixels nearer the ink than the background of a column and of a row through the point.
        auto inked = [&](int ax, int ay) {
            int n = 0;
            for (int d = -10; d <= 10; ++d) {
                const QPoint p(at.x() + d * ax, at.y() + d * ay);
                if (!image.rect().contains(p))
                    continue;
                if (Distance(image.pixelColor(p), c.ink) < Distance(image.pixelColor(p), background))
                    ++n;
            }
            return n;
        };
        const int thick = std::min(inked(0, 1), inked(1, 0));
        EXPECT_GE(thick, c.least);
        EXPECT_LE(thick, c.most);
    }
}

} // namespace

namespace {

class InsertPreviewTest : public WindowTest
{
};

// Whether a pixel within two of the point is nearer the colour than the background is.
bool InkedNear(const QImage& image, QPointF at, const QColor& ink, const QColor& background)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && Distance(image.pixelColor(p), ink) < Distance(image.pixelColor(p), background))
                return true;
        }
    return false;
}

// INSERT's block follows the cursor at its insertion point's request, before the click: drawn about the
// cursor where it is, gone from where it was; the click places the reference there.
TEST_F(InsertPreviewTest, ABlockBeingInsertedFollowsTheCursorBeforeTheClick)
{
    {
        NcDbObjectPointer<NcDbBlockTable> blocks(Db()->blockTableId(), NcDb::kForWrite);
        ASSERT_EQ(blocks.openStatus(), Nc::eOk);
        auto* mark = new NcDbBlockTableRecord;
        mark->setName(L"МЕТКА");
        NcDbObjectId id;
        ASSERT_EQ(blocks->add(id, mark), Nc::eOk);
        for (NcDbEntity* ent : std::initializer_list<NcDbEntity*>{new NcDbCircle({0, 0, 0}, {0, 0, 1}, 10),
                                                                  new NcDbLine({-20, 0, 0}, {20, 0, 0})}) {
            mark->appendNcDbEntity(ent);
            ent->close();
        }
        mark->close();
    }
    Add(new NcDbLine({0, 0, 0}, {200, 100, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    const QColor background(static_cast<QRgb>(View().Scene().Background()));
    const QColor ink(0xE8, 0xC0, 0x40);
    QPointF b;
    person.OnRequest([&] { Type(Window(), QStringLiteral("_-INSERT")); }, UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("МЕТКА")); }, UserRequestKind::String);
    person.OnRequest([&] {
        // The top of the block's circle and the end of its line, about the cursor, wherever the cursor goes.
        const QPointF a = PixelOf(View(), 50, 80).toPoint();
        b = PixelOf(View(), 150, 20).toPoint();
        const double r = 10 * View().Transform().scale, half = 20 * View().Transform().scale;
        Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, a);
        QImage shown = View().grab().toImage();
        EXPECT_TRUE(InkedNear(shown, a + QPointF(0, -r), ink, background));
        EXPECT_TRUE(InkedNear(shown, a + QPointF(half, 0), ink, background));
        EXPECT_FALSE(InkedNear(shown, b + QPointF(0, -r), ink, background));
        Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, b);
        shown = View().grab().toImage();
        Screenshot(Window(), "insert-preview");
        EXPECT_TRUE(InkedNear(shown, b + QPointF(0, -r), ink, background));
        EXPECT_TRUE(InkedNear(shown, b + QPointF(-half, 0), ink, background));
        EXPECT_FALSE(InkedNear(shown, a + QPointF(0, -r), ink, background)) << "the block left where it was";
        Click(View(), b);
    }, UserRequestKind::Point);
    for (int answer = 0; answer < 3; ++answer)  // the scales and the rotation: their defaults
        person.OnRequest([&] { Type(Window(), QString()); });
    person.OnRequest([&] {
        // Placed: the preview is gone with its request.
        EXPECT_FALSE(InkedNear(View().grab().toImage(), b + QPointF(0, -40), ink, background));
        Window().close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
    std::vector<NcGePoint3d> placed;
    for (NcDbObjectId id : nced::spaceEntities(Db()))
        if (NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead); ref)
            placed.push_back(ref->position());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].x, View().Transform().X(b), 1e-9);
    EXPECT_NEAR(placed[0].y, View().Transform().Y(b), 1e-9);
}

} // namespace
