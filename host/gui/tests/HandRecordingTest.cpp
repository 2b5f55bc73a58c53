// The demo's supply, a board and two lines drawn and connected in the window as a person does it, with the
// mouse: the elements placed by clicks, their wires and cables run from pole to pole by the snaps, the dialogs
// worked act by act, not one coordinate typed; the session written as a script (the window's --record). The
// script is kept as host/tests/hand-supply.kvs, whose replay calculates the loads (the host test holds them).

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <fstream>

#include "host/Session.h"
#include "host/gui/GuiUser.h"
#include "host/gui/dialog/FormWindow.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdDrag.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/UserLine.h"
#include "platform/user/UserText.h"

using namespace guitest;

namespace {

const std::filesystem::path kOut = "host/gui/test-out/hand-recording";

// A fresh installation of the built image, registered for the module, as an installation makes it.
class HandRecording : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path build = kvtest::BinaryDir();
        const std::filesystem::path out = build / kOut;
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out / "registry");
        std::filesystem::copy(build / "image", out / "Kv", std::filesystem::copy_options::recursive);
        std::ofstream(out / "registry" / "HKEY_CURRENT_USER.reg")
            << "[SOFTWARE\\Kolvard\\Kolvard7]\n\"Путь к Kolvard\"=\"" << (out / "Kv").string()
            << "\"\n\"Base\"=\"KolvardBase\"\n";
        setenv("KV_REGISTRY", (out / "registry").c_str(), 1);
        std::string error;
        ASSERT_TRUE(kvhost::LoadModule((build / "host/libKolvard_DO22_x64_2022.so").string(), error)) << error;
        kvhost::SendToModule(NcRx::kInitAppMsg);
        ASSERT_TRUE(kvhost::OpenDocument(L""));
    }
    static void TearDownTestSuite() { kvhost::EndSession(); }
};

// The person at the window: each call adds what they do next, played as the window asks.
class CHand
{
public:
    CHand(CGuiWindow& window, CPerson& person) : window_(window), view_(window.View()), person_(person) {}

    // A command name typed at the command prompt.
    void Command(const QString& name, std::function<void()> first = {})
    {
        person_.OnRequest([this, name, first] {
            if (first)
                first();
            typedAt_ = window_.Asked();
            Type(window_, name);
        }, UserRequestKind::Command);
    }

    // The acts on the dialogs a command opens, one at a time as the person does them: ":dialog ID" waits for
    // that dialog to open, ":end" for it to close, ":answer BUTTON" clicks a message box's button, any other
    // line is an act on the dialog in front (given to it as its controls give theirs).
    void Dialog(const std::wstring& lines)
    {
        std::size_t from = 0;
        while (from < lines.size()) {
            std::size_t to = lines.find(L'\n', from);
            if (to == std::wstring::npos)
                to = lines.size();
            const std::wstring line = GuiLine(lines.substr(from, to - from));
            from = to + 1;
            if (!line.empty())
                DialogLine(line);
        }
    }

    // A click where nothing snaps, at about the world point (on the pixel that shows it; with ortho, level or
    // plumb with the request's base); the point given is kept under the name.
    void Free(const std::string& name, std::function<UserPoint()> about)
    {
        person_.OnRequest([this, name, about] { ClickFree(name, about()); }, UserRequestKind::Point);
    }
    void ClickFree(const std::string& name, const UserPoint& about)
    {
        const QPointF pixel = PixelOf(view_, about.x, about.y).toPoint();
        Mouse(view_, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pixel);
        EXPECT_FALSE(view_.SnapShown()) << name << ": a snap near the free click";
        UserPoint p{view_.Transform().X(pixel), view_.Transform().Y(pixel), 0};
        if (const UserRequest* r = window_.Waiting(); ortho_ && r && r->base) {
            if (std::fabs(p.x - r->base->x) >= std::fabs(p.y - r->base->y))
                p.y = r->base->y;
            else
                p.x = r->base->x;
        }
        places_[name] = p;
        Click(view_, pixel);
    }

    // A click two pixels off the point, which the snaps take onto it exactly; the point is kept under the name.
    void Snap(const std::string& name, std::function<UserPoint()> exact)
    {
        person_.OnRequest([this, name, exact] { ClickSnapped(name, exact()); }, UserRequestKind::Point);
    }
    void ClickSnapped(const std::string& name, const UserPoint& p)
    {
        const QPointF pixel = PixelOf(view_, p.x, p.y) + QPointF(2, -1);
        Mouse(view_, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pixel);
        const auto& snap = view_.SnapShown();
        EXPECT_TRUE(snap && std::hypot(snap->point.x - p.x, snap->point.y - p.y) < 1e-9)
            << name << ": no snap at " << p.x << "," << p.y;
        places_[name] = p;
        Click(view_, pixel);
    }

    // Enter at the command line.
    void Enter()
    {
        person_.OnRequest([this] { Type(window_, QString()); });
    }

    // A window dragged from left to right about the element inserted at the point (its box about that point:
    // left, top, right, bottom), then Enter.
    void Window(std::function<UserPoint()> at, double left, double top, double right, double bottom)
    {
        person_.OnRequest([this, at, left, top, right, bottom] {
            const UserPoint p = at();
            Drag(view_, PixelOf(view_, p.x + left, p.y + top), PixelOf(view_, p.x + right, p.y + bottom));
            EXPECT_EQ(view_.SelectedHandles().size(), 1u) << "the window takes the element alone";
            Type(window_, QString());
        }, UserRequestKind::Selection);
    }

    // Ortho on by a click on its button in the status bar, as the wires run plumb and level.
    void Ortho()
    {
        for (QToolButton* button : window_.Drafting().findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("ОРТО"))
                QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(window_.Drafting().Drafting().ortho);
        ortho_ = true;
    }

    // Zooms out with the wheel about the top of the view until a drawing unit is under the pixels given.
    void Zoom(double pixelsPerUnit)
    {
        const QPointF top(view_.width() / 2.0, 24);
        while (view_.Transform().scale > pixelsPerUnit) {
            QWheelEvent wheel(top, view_.mapToGlobal(top), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&view_, &wheel);
        }
    }

    // Answers what a calculation asks until the command prompt comes back: a message box by "Нет" where it
    // offers it, else "ОК"; a dialog by OK.
    void AnswerUntilPrompt(int& boxes)
    {
        person_.Then([this, &boxes] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QPushButton* chosen = nullptr;
                for (QPushButton* b : box->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Нет") || (!chosen && b->text() == QStringLiteral("ОК")))
                        chosen = b;
                if (chosen) {
                    ++boxes;
                    QTimer::singleShot(0, chosen, [chosen] { QTest::mouseClick(chosen, Qt::LeftButton); });
                }
                return false;
            }
            if (auto* form = dynamic_cast<CFormWindow*>(modal)) {
                Act(form, L"click 1");
                return false;
            }
            const UserRequest* r = window_.Waiting();
            return !modal && r && r->kind == UserRequestKind::Command && window_.Asked() > typedAt_;
        });
    }

    UserPoint Place(const std::string& name) const
    {
        auto it = places_.find(name);
        return it == places_.end() ? UserPoint{} : it->second;
    }

private:
    static std::wstring GuiLine(std::wstring line)
    {
        const auto first = line.find_first_not_of(L" \t");
        return first == std::wstring::npos ? std::wstring() : line.substr(first);
    }

    // Applies the act to the dialog once the event loop is back (the act may open a dialog of its own).
    static void Act(CFormWindow* form, const std::wstring& line)
    {
        auto words = UserSplitLine(line);
        ASSERT_TRUE(std::holds_alternative<std::vector<UserWord>>(words)) << UserToUtf8(line);
        auto act = UserParseAct(std::get<std::vector<UserWord>>(words), form->Form());
        ASSERT_TRUE(std::holds_alternative<UserAct>(act)) << UserToUtf8(line) << ": " << UserToUtf8(std::get<std::wstring>(act));
        QPointer<CFormWindow> shown(form);
        QTimer::singleShot(0, form, [shown, act = std::get<UserAct>(act), line] {
            if (!shown)
                return;
            const UserActResult result = shown->Apply(act);
            EXPECT_TRUE(shown.isNull() || shown->LastRefusal().empty())
                << UserToUtf8(line) << ": " << (shown ? UserToUtf8(shown->LastRefusal()) : "");
            (void)result;
        });
    }

    void DialogLine(const std::wstring& line)
    {
        if (line.starts_with(L":dialog ")) {
            const std::wstring name = line.substr(8);
            return person_.Then([this, name] {
                auto* form = dynamic_cast<CFormWindow*>(QApplication::activeModalWidget());
                if (!form || !form->isVisible() || (!open_.empty() && open_.back() == form))
                    return false;
                const auto words = std::get<std::vector<UserWord>>(UserSplitLine(name));
                EXPECT_TRUE(UserNamesForm(words.front(), form->Form())) << "dialog " << UserToUtf8(name);
                open_.emplace_back(form);
                return true;
            });
        }
        if (line == L":end") {
            return person_.Then([this] {
                if (!open_.empty() && open_.back() && open_.back()->isVisible())
                    return false;
                if (!open_.empty())
                    open_.pop_back();
                return true;
            });
        }
        person_.Then([this, line] {
            if (open_.empty() || !open_.back() || QApplication::activeModalWidget() != open_.back())
                return false;
            Act(open_.back(), line);
            return true;
        });
    }

    CGuiWindow& window_;
    CDrawingView& view_;
    CPerson& person_;
    std::vector<QPointer<CFormWindow>> open_;
    std::map<std::string, UserPoint> places_;
    bool ortho_ = false;
    int typedAt_ = 0;  // the request count when the last command was typed
};

UserPoint Below(const UserPoint& p, double dx, double dy)
{
    return {p.x + dx, p.y + dy, 0};
}

// The dialogs of each element as the demo's designer fills them (their labels left out).
const wchar_t* const kSource = LR"(
:dialog 110
set 1787 "Энергосистема 10 кВ"
set 1022 "GS1"
click 1515
:dialog 244
check 569
choose 1812 "10500"
click 1
:end
click 2022
:dialog 169
set 1894 "5.5"
set 1259 "0.1"
click 918
click 1
:end
click 1
:end
)";

const wchar_t* const kTransformer = LR"(
:dialog 112
choose 37533 "ТСЛ"
click 2061
:dialog 196
rows 2021 0
click 1
:end
set 1022 "T1"
check 14331
click 1892
:dialog 190
set 1894 "5.5"
set 1259 "0.1"
click 1653
click 1
:end
click 1
:end
)";

std::wstring Breaker(const wchar_t* series, int row, const wchar_t* name)
{
    return std::wstring(LR"(
:dialog 114
choose 37529 "Автоматические выключатели"
choose 37531 "Выключатель автоматический"
choose 37533 ")") + series + LR"("
check 40657
check 40658
click 2061
:dialog 118
rows 2021 )" + std::to_wstring(row) + LR"(
click 1
:end
set 1022 ")" + name + LR"("
click 382
:dialog 218
set 376 "0.6"
click 1
:end
click 1
:end
)";
}

const wchar_t* const kBoard = LR"(
:dialog 280
choose 37529 "Устройства распределения и управления"
choose 37533 "ЩР-П"
click 2061
:dialog 196
rows 2021 0
click 1
:end
set 1022 "ГРЩ"
click 1
:end
)";

std::wstring Motor(const wchar_t* name, const wchar_t* kw)
{
    return std::wstring(LR"(
:dialog 20000
choose 37529 "Электродвигатели"
set 1022 ")") + name + LR"("
click 382
:dialog 218
set 375 "-1.7"
click 1
:end
check 1809
set 1050 ")" + kw + LR"("
set 1051 "0.86"
set 524 "Металлорежущие станки"
set 525 "Мелкосерийное производство"
set 528 "Производственные"
set 529 "Машиностроение"
set 530 "Цех механической обработки"
set 531 "любого типа"
check 665
click 1
:end
)";
}

std::wstring Cable(const wchar_t* name, const wchar_t* length)
{
    return std::wstring(LR"(
:dialog 120
choose 37529 "Кабельное изделие"
choose 37533 "ВВГ"
click 2061
:dialog 196
rows 2021 1
click 1
:end
set 1022 ")") + name + LR"("
set 1755 ")" + length + LR"("
check 37543
click 382
:dialog 218
check 461
set 376 "0.5"
set 427 "0.5"
click 1
:end
click 1
:end
)";
}

const wchar_t* const kConnect = LR"(
:dialog 324
click 1
:end
)";

TEST_F(HandRecording, TheSupplyABoardAndTwoLinesDrawnWithTheMouseAndSnaps)
{
    const std::filesystem::path out = std::filesystem::path(kvtest::BinaryDir()) / kOut;
    const std::filesystem::path recorded = out / "hand-supply.kvs";
    CGuiWindow window;
    window.resize(1400, 1000);
    window.Commands().ReadDescriptions(kvhost::InstalledCommandDescriptions());
    window.show();
    QApplication::processEvents();
    GuiUser user(window);
    user.SetRecord(recorded.string());
    KvScopedUser scope(user);
    CPerson person(window, 60000);
    CHand hand(window, person);
    auto at = [&hand](const char* name, double dx = 0, double dy = 0) {
        return [&hand, name, dx, dy] { return Below(hand.Place(name), dx, dy); };
    };
    bool dragged = false;

    // The supply: the network node, its transformer, the incoming breaker and the main board, one under
    // another, each hung on the wire drawn down from the pole above it.
    hand.Command(QStringLiteral("InsertSource"));
    hand.Dialog(kSource);
    person.OnRequest([&] {
        // The source follows the cursor before the click, as a block being inserted does.
        dragged = nced::draggedBlock().has_value();
        const QPointF top(window.View().width() / 2.0, 120);
        Mouse(window.View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, top);
        Screenshot(window, "hand-source-follows");
        hand.ClickFree("GS1", {window.View().Transform().X(top), window.View().Transform().Y(top), 0});
    }, UserRequestKind::Point);
    hand.Enter();
    // The view shows the source alone: zoomed out for the rest, ortho on for the wires.
    hand.Command(QStringLiteral("_LINE"), [&] {
        hand.Zoom(3.4);
        hand.Ortho();
    });
    hand.Snap("GS1 pole", at("GS1", 0, -11));
    hand.Free("T1", at("GS1", 0, -30));
    hand.Enter();
    hand.Command(QStringLiteral("InsertTransforme"));
    hand.Dialog(kTransformer);
    hand.Snap("T1", at("T1"));
    hand.Enter();
    hand.Command(QStringLiteral("_LINE"));
    hand.Snap("T1 pole", at("T1", 0, -19));
    hand.Free("QF1", at("T1", 0, -30));
    hand.Enter();
    hand.Command(QStringLiteral("InsertCommut"));
    hand.Dialog(Breaker(L"ВА99 Электронный", 0, L"QF1"));
    hand.Snap("QF1", at("QF1"));
    hand.Enter();
    hand.Command(QStringLiteral("_LINE"));
    hand.Snap("QF1 pole", at("QF1", 0, -14));
    hand.Free("ГРЩ", at("QF1", 0, -30));
    hand.Enter();
    hand.Command(QStringLiteral("InsertDistribDev"));
    hand.Dialog(kBoard);
    hand.Snap("ГРЩ", at("ГРЩ"));
    hand.Enter();
    // Each element's box about its insertion point, for the windows that take it.
    struct Box
    {
        const char* name;
        double left, top, right, bottom;
    };
    const Box boxes[] = {{"GS1", -8, 3, 14, -12}, {"T1", -7, 2, 12, -21}, {"QF1", -3, 2, 11, -16},
                         {"ГРЩ", -12, 2, 19, -13}, {"QF2", -3, 2, 11, -16}, {"QF3", -3, 2, 11, -16}};
    auto connect = [&](int from, int to) {
        hand.Command(QStringLiteral("PolusConnects"));
        for (int k : {from, to})
            hand.Window(at(boxes[k].name), boxes[k].left, boxes[k].top, boxes[k].right, boxes[k].bottom);
        hand.Dialog(kConnect);
    };
    connect(0, 1);
    connect(1, 2);
    connect(2, 3);

    // Two lines from the board: its wire down to a junction, level to each side, down to each line's breaker.
    hand.Command(QStringLiteral("_LINE"));
    hand.Snap("ГРЩ pole", at("ГРЩ", 0, -9));
    hand.Free("J", at("ГРЩ", 0, -20));
    hand.Free("L", at("J", -30, 0));
    hand.Free("QF2", at("L", 0, -10));
    hand.Enter();
    hand.Command(QStringLiteral("_LINE"));
    hand.Snap("J", at("J"));
    hand.Free("R", at("J", 30, 0));
    hand.Free("QF3", at("R", 0, -10));
    hand.Enter();
    const struct
    {
        const char* breaker;
        const wchar_t* name;
        int box;
        const char* motor;
        const wchar_t* motorName;
        const wchar_t* kw;
        const wchar_t* cable;
        const wchar_t* length;
    } lines[] = {{"QF2", L"QF2", 4, "M1", L"M1", L"7.5", L"W1", L"15"},
                 {"QF3", L"QF3", 5, "M2", L"M2", L"4", L"W2", L"20"}};
    for (const auto& line : lines) {
        hand.Command(QStringLiteral("InsertCommut"));
        hand.Dialog(Breaker(L"ВА47-29", 0, line.name));
        hand.Snap(line.breaker, at(line.breaker));
        hand.Enter();
        connect(3, line.box);
        hand.Command(QStringLiteral("InsertReceiver"));
        hand.Dialog(Motor(line.motorName, line.kw));
        hand.Free(line.motor, at(line.breaker, 0, -40));
        hand.Enter();
        hand.Command(QStringLiteral("InsertConnection"));
        hand.Dialog(Cable(line.cable, line.length));
        hand.Snap(std::string(line.breaker) + " pole", at(line.breaker, 0, -14));
        hand.Snap(line.motor, at(line.motor));
        hand.Enter();
    }
    // The loads of every node, as an engineer runs them.
    int answered = 0;
    hand.Command(QStringLiteral("CalcLoadsHar"));
    hand.AnswerUntilPrompt(answered);
    person.OnRequest([&] {
        Screenshot(window, "hand-supply");
        window.close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
    EXPECT_TRUE(dragged);
    EXPECT_GE(answered, 2);

    // The session as the window wrote it is the kept host script, line for line; the points of free clicks
    // (which hang on the view's size and zoom) are only held to be points.
    auto scriptLines = [](const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(";"))
                continue;
            if (UserParsePoint(UserFromUtf8(line), {}))
                line = "x,y";
            out.push_back(line);
        }
        return out;
    };
    const auto kept = scriptLines(std::filesystem::path(kvtest::SourceDir()) / "host/tests/hand-supply.kvs");
    const auto made = scriptLines(recorded);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, kept) << "the window records another session than host/tests/hand-supply.kvs holds: " << recorded;
    std::size_t points = 0;
    for (const std::string& line : made)
        points += line == "x,y" ? 1 : 0;
    EXPECT_EQ(points, 25u) << "every point a click";
}

} // namespace
