// The drafting aids as a person meets them: a new drawing snaps to what the cursor comes near (endpoint,
// intersection, perpendicular, nearest), F3 turns the snaps off, ortho holds a point level with its base; the
// command line completes a name with Tab and repeats the last command at Enter. Each test saves a screenshot.

#include <cmath>

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "host/Session.h"
#include "host/gui/GuiUser.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdOsnap.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcDbSymbolTable.h"

using namespace guitest;

namespace {

class DraftingTest : public WindowTest
{
protected:
    // A point asked with the base given, answered by a click at the pixel (after a move there).
    UserPoint ClickedPoint(GuiUser& user, QPointF pixel, std::optional<UserPoint> base = std::nullopt,
                           const char* shot = nullptr)
    {
        CPerson person(Window());
        person.OnRequest([&] {
            Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pixel);
            if (shot)
                Screenshot(Window(), shot);
            Click(View(), pixel);
        }, UserRequestKind::Point);
        UserRequest r;
        r.kind = UserRequestKind::Point;
        r.prompt = L"\nУкажите точку: ";
        r.base = base;
        UserAnswer a = user.Ask(r);
        EXPECT_EQ(a.status, UserStatus::Ok);
        return a.point;
    }
    static void ExpectAt(const UserPoint& p, double x, double y, const char* what)
    {
        EXPECT_NEAR(p.x, x, 1e-9) << what;
        EXPECT_NEAR(p.y, y, 1e-9) << what;
    }
};

TEST_F(DraftingTest, ANewDrawingSnapsToWhatTheCursorComesNearAndF3TurnsTheSnapsOff)
{
    EXPECT_EQ(Db()->osmode(), nced::kDefaultSnapModes);
    Add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
    Add(new NcDbLine({60, -40, 0}, {60, 40, 0}));
    Add(new NcDbLine({0, 60, 0}, {100, 100, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    const QPointF off(3, -3);
    ExpectAt(ClickedPoint(user, PixelOf(View(), 100, 0) + off, std::nullopt, "snap-endpoint"), 100, 0, "endpoint");
    ExpectAt(ClickedPoint(user, PixelOf(View(), 60, 0) + off), 60, 0, "intersection");
    ExpectAt(ClickedPoint(user, PixelOf(View(), 25, 1) + off, UserPoint{25, -30, 0}), 25, 0, "perpendicular");
    // Nearest: on the line, below the cursor, where nothing else is near.
    const UserPoint onLine = ClickedPoint(user, PixelOf(View(), 30, 72) + QPointF(0, 2));
    EXPECT_NEAR(onLine.y, 60 + 0.4 * onLine.x, 1e-9);

    QTest::keyClick(&Window(), Qt::Key_F3);
    EXPECT_EQ(nced::pickSnapModes(Db()), 0);
    const QPointF pixel = (PixelOf(View(), 100, 0) + off).toPoint();
    const UserPoint free = ClickedPoint(user, pixel, std::nullopt, "snap-off");
    ExpectAt(free, View().Transform().X(pixel), View().Transform().Y(pixel), "snaps off");
    QTest::keyClick(&Window(), Qt::Key_F3);
    EXPECT_EQ(nced::pickSnapModes(Db()), nced::kDefaultSnapModes);
}

// Inside a block reference a pick snaps to what the reference shows: the end of a symbol's lead (its pole), the
// centre of its circle, as the reference places them (here turned a quarter and doubled); its insertion point
// still snaps too.
TEST_F(DraftingTest, APickSnapsToTheEndsAndCentresInsideABlockReference)
{
    NcDbObjectId block;
    {
        NcDbObjectPointer<NcDbBlockTable> blocks(Db()->blockTableId(), NcDb::kForWrite);
        ASSERT_EQ(blocks.openStatus(), Nc::eOk);
        auto* symbol = new NcDbBlockTableRecord;
        symbol->setName(L"СИМВОЛ");
        ASSERT_EQ(blocks->add(block, symbol), Nc::eOk);
        for (NcDbEntity* ent : std::initializer_list<NcDbEntity*>{new NcDbLine({0, 0, 0}, {0, -3, 0}),
                                                                  new NcDbCircle({0, -8, 0}, {0, 0, 1}, 5)}) {
            symbol->appendNcDbEntity(ent);
            ent->close();
        }
        symbol->close();
    }
    auto* ref = new NcDbBlockReference({40, 30, 0}, block);
    ref->setScaleFactors(NcGeScale3d(2, 2, 2));
    ref->setRotation(M_PI / 2);
    Add(ref);
    Add(new NcDbLine({0, 0, 0}, {100, 60, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    // Turned a quarter: the lead runs from (40, 30) to (46, 30), the circle's centre at (56, 30).
    const QPointF off(2, -2);
    ExpectAt(ClickedPoint(user, PixelOf(View(), 46, 30) + off, std::nullopt, "snap-in-block"), 46, 30, "the lead's end");
    ExpectAt(ClickedPoint(user, PixelOf(View(), 56, 30) + off), 56, 30, "the circle's centre");
    ExpectAt(ClickedPoint(user, PixelOf(View(), 40, 30) + off), 40, 30, "the insertion point");
}

TEST_F(DraftingTest, OrthoHoldsThePointLevelWithItsBaseAndStepRoundsIt)
{
    Add(new NcDbLine({0, 0, 0}, {100, 100, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    QTest::keyClick(&Window(), Qt::Key_F3);  // no snap near the diagonal
    QTest::keyClick(&Window(), Qt::Key_F8);
    const UserPoint level = ClickedPoint(user, PixelOf(View(), 83, 37), UserPoint{20, 30, 0}, "ortho");
    EXPECT_NEAR(level.y, 30, 1e-9);
    QTest::keyClick(&Window(), Qt::Key_F8);
    QTest::keyClick(&Window(), Qt::Key_F9);
    ExpectAt(ClickedPoint(user, PixelOf(View(), 41.5, 68.7)), 40, 70, "step");
    QTest::keyClick(&Window(), Qt::Key_F9);
}

TEST_F(DraftingTest, TabCompletesACommandNameAndEnterRepeatsTheLastCommand)
{
    NcEdCommandStack* stack = ncedRegCmds();
    stack->addCommand(L"DRAFTING_TEST", L"InsertReceiver", L"InsertReceiver", NcEdCommand::kModal, [] {});
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    QLineEdit* line = Window().CommandLine().findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    person.OnRequest([&] {
        line->setText(QStringLiteral("insertrec"));
        QTest::keyClick(line, Qt::Key_Tab);
        EXPECT_EQ(line->text(), QStringLiteral("InsertReceiver"));
        line->setText(QStringLiteral("_LINE"));
        QTest::keyClick(line, Qt::Key_Return);
    }, UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("0,0")); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(Window(), QStringLiteral("10,0")); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(Window(), QString()); }, UserRequestKind::Point);
    // Enter alone at the command prompt: LINE again.
    person.OnRequest([&] { Type(Window(), QString()); }, UserRequestKind::Command);
    person.OnRequest([&] { Type(Window(), QStringLiteral("0,5")); }, UserRequestKind::Point);
    person.OnRequest([&] { Type(Window(), QStringLiteral("10,5")); }, UserRequestKind::Point);
    person.OnRequest([&] {
        Screenshot(Window(), "repeat");
        Type(Window(), QString());
    }, UserRequestKind::Point);
    person.OnRequest([&] { Window().close(); }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
    stack->removeGroup(L"DRAFTING_TEST");
    int lines = 0;
    for (NcDbObjectId id : nced::spaceEntities(Db()))
        lines += NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead) ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

} // namespace
