#include "platform/user/ScriptUser.h"

#include "platform/user/UserText.h"
#include "platform/user/tests/FakeForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

namespace {

ScriptUser Script(std::wstring_view text)
{
    ScriptUser user(text, L"s.txt");
    user.SetEcho(nullptr);
    return user;
}

// The message of the error the request raises, or "no error".
std::wstring ErrorOf(User& user, const UserRequest& request)
{
    try {
        user.Ask(request);
    } catch (const UserScriptError& e) {
        return e.Message();
    }
    return L"no error";
}

#define EXPECT_HAS(haystack, needle) EXPECT_NE(std::wstring(haystack).find(needle), std::wstring::npos) << UserToUtf8(haystack)

} // namespace

TEST(ScriptUser, RunningOutOfAnswersNamesTheRequestAndStaysStopped)
{
    auto user = Script(L"10,20\n");
    EXPECT_EQ(user.AskPoint(L"Первая точка: ").point, (UserPoint{10, 20, 0}));
    std::wstring message = ErrorOf(user, Request(UserRequestKind::Point, L"Вторая точка: "));
    EXPECT_HAS(message, L"запрос точки \"Вторая точка: \"");
    EXPECT_HAS(message, L"после строки 1");
    // A caller that swallowed the error cannot go on: even the command prompt stops now.
    EXPECT_THROW(user.AskCommand(L"Команда: "), UserScriptError);
    ASSERT_TRUE(user.Error().has_value());
}

TEST(ScriptUser, EndAtTheCommandPromptIsANormalEnd)
{
    auto user = Script(L"_LINE\n:save \"out dir/a.dxf\"\n:open \"b.dxf\"\n; done\n\n");
    auto run = user.AskCommand(L"");
    EXPECT_EQ(run.status, UserStatus::Ok);
    EXPECT_EQ(run.command, UserCommandKind::Run);
    EXPECT_EQ(run.text, L"_LINE");
    auto save = user.AskCommand(L"");
    EXPECT_EQ(save.command, UserCommandKind::Save);
    EXPECT_EQ(save.text, L"out dir/a.dxf");
    EXPECT_EQ(user.AskCommand(L"").command, UserCommandKind::Open);
    EXPECT_EQ(user.AskCommand(L"").status, UserStatus::End);
    EXPECT_FALSE(user.Error().has_value());
}

TEST(ScriptUser, WrongKindOfAnswerNamesTheLineAndItsNumber)
{
    struct Case
    {
        const wchar_t* script;
        UserRequestKind kind;
        const wchar_t* fragment;
        int line;
    };
    const Case cases[] = {
        {L"; first\n\n:pick 1A3\n", UserRequestKind::Point, L"s.txt:3: \":pick 1A3\": не ответ на запрос точки", 3},
        {L"abc,1\n", UserRequestKind::EntityPick, L"s.txt:1: \"abc,1\": не ответ на выбор объекта", 1},
        {L":save \"a.dxf\"\n", UserRequestKind::String, L":save — только в ответ на запрос команды", 1},
        {L":answer yes\n", UserRequestKind::Integer, L"(:answer) здесь не ответ", 1},
        {L":dialog 101\n", UserRequestKind::Message, L"окну сообщения отвечает строка :answer", 1},
        {L":wat\n", UserRequestKind::Real, L"неизвестная директива :wat", 1},
        {L"a b\n", UserRequestKind::String, L"текст с пробелами берётся в кавычки", 1},
        {L"\"open\n", UserRequestKind::String, L"кавычка не закрыта", 1},
    };
    for (const auto& c : cases) {
        auto user = Script(c.script);
        try {
            user.Ask(Request(c.kind));
            ADD_FAILURE() << "no error for " << UserToUtf8(c.script);
        } catch (const UserScriptError& e) {
            EXPECT_HAS(e.Message(), c.fragment);
            EXPECT_EQ(e.Line(), c.line);
        }
    }
}

TEST(ScriptUser, PointsAbsoluteRelativeAndPolar)
{
    const UserPoint last{1, 2, 3};
    struct Case
    {
        const wchar_t* text;
        std::optional<UserPoint> expected;
    };
    const Case cases[] = {
        {L"10,20", UserPoint{10, 20, 0}},   {L"10,20,5", UserPoint{10, 20, 5}},
        {L"-1.5,2e1", UserPoint{-1.5, 20, 0}}, {L"@5,0", UserPoint{6, 2, 3}},
        {L"@0,0,-3", UserPoint{1, 2, 0}},   {L"@", last},
        {L"@10<90", UserPoint{1, 12, 3}},   {L"10<0", UserPoint{10, 0, 0}},
        {L"10", std::nullopt},              {L"a,b", std::nullopt},
        {L"1,2,3,4", std::nullopt},         {L"1,,2", std::nullopt},
        {L"@10<", std::nullopt},            {L"1.2.3,4", std::nullopt},
    };
    for (const auto& c : cases) {
        auto p = UserParsePoint(c.text, last);
        ASSERT_EQ(p.has_value(), c.expected.has_value()) << UserToUtf8(c.text);
        if (p) {
            EXPECT_NEAR(p->x, c.expected->x, 1e-9) << UserToUtf8(c.text);
            EXPECT_NEAR(p->y, c.expected->y, 1e-9) << UserToUtf8(c.text);
            EXPECT_NEAR(p->z, c.expected->z, 1e-9) << UserToUtf8(c.text);
        }
    }

    // Relative points start from the point given last.
    auto user = Script(L"10,20\n@5,5\n@10<180\n");
    user.AskPoint(L"");
    EXPECT_EQ(user.AskPoint(L"").point, (UserPoint{15, 25, 0}));
    auto polar = user.AskPoint(L"").point;
    EXPECT_NEAR(polar.x, 5, 1e-9);
    EXPECT_NEAR(polar.y, 25, 1e-9);
}

TEST(ScriptUser, QuotedStringsKeywordsAndCyrillic)
{
    auto user = Script(L"\"Щит освещения ЩО-1\" ; a comment\n"
                       L"\"a ; b\"\n"
                       L"\"say \"\"hi\"\"\"\n"
                       L"ЩО-2\n"
                       L"да\n"
                       L"нЕт\n"
                       L":enter\n");
    EXPECT_EQ(user.AskString(L"").text, L"Щит освещения ЩО-1");
    EXPECT_EQ(user.AskString(L"").text, L"a ; b");
    EXPECT_EQ(user.AskString(L"").text, L"say \"hi\"");
    EXPECT_EQ(user.AskString(L"").text, L"ЩО-2");

    UserRequest keyword = Request(UserRequestKind::Keyword);
    keyword.keywords = {L"Да", L"Нет"};
    auto yes = user.Ask(keyword);
    EXPECT_EQ(yes.status, UserStatus::Keyword);
    EXPECT_EQ(yes.text, L"Да");
    // A keyword also answers a point request that lists it.
    UserRequest point = Request(UserRequestKind::Point);
    point.keywords = {L"Нет"};
    EXPECT_EQ(user.Ask(point).text, L"Нет");
    keyword.noEmpty = true;
    EXPECT_HAS(ErrorOf(user, keyword), L"пустой ответ не допускается");
}

TEST(ScriptUser, NumbersFollowTheInitGetFlags)
{
    struct Case
    {
        UserRequestKind kind;
        const wchar_t* line;
        bool noZero;
        bool noNegative;
        double expected;   // NaN: refused
    };
    const double refused = std::nan("");
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {UserRequestKind::Real, L"12.5", false, false, 12.5},
        {UserRequestKind::Real, L"+3", false, false, 3},
        {UserRequestKind::Real, L"0", true, false, refused},
        {UserRequestKind::Real, L"1,5", false, false, refused},
        {UserRequestKind::Integer, L"7", false, false, 7},
        {UserRequestKind::Integer, L"2.5", false, false, refused},
        {UserRequestKind::Integer, L"-2", false, true, refused},
        {UserRequestKind::Distance, L"-1", false, true, refused},
        {UserRequestKind::Distance, L"3,4", false, false, 5},   // from the base point 0,0
        {UserRequestKind::Angle, L"90", false, false, pi / 2},
        {UserRequestKind::Angle, L"0,-1", false, false, 3 * pi / 2},
        {UserRequestKind::Real, L"inf", false, false, refused},
    };
    for (const auto& c : cases) {
        auto user = Script(c.line);
        UserRequest r = Request(c.kind);
        r.noZero = c.noZero;
        r.noNegative = c.noNegative;
        if (c.kind == UserRequestKind::Distance || c.kind == UserRequestKind::Angle)
            r.base = UserPoint{0, 0, 0};
        if (std::isnan(c.expected)) {
            EXPECT_THROW(user.Ask(r), UserScriptError) << UserToUtf8(c.line);
            continue;
        }
        auto a = user.Ask(r);
        EXPECT_NEAR(a.real, c.expected, 1e-9) << UserToUtf8(c.line);
        if (c.kind == UserRequestKind::Integer) {
            EXPECT_EQ(a.integer, static_cast<int>(c.expected));
        }
    }
}

TEST(ScriptUser, EmptyAndCancelAnswerPrompts)
{
    auto user = Script(L":enter\n:esc\n:esc\n");
    EXPECT_EQ(user.AskPoint(L"").status, UserStatus::Empty);
    EXPECT_EQ(user.AskString(L"").status, UserStatus::Cancel);
    EXPECT_EQ(user.Ask(Request(UserRequestKind::File)).status, UserStatus::Cancel);
}

TEST(ScriptUser, PicksAndSelections)
{
    auto user = Script(L":pick 1A3\n:pick last\n:pick 10,20\n"
                       L":select 1A3 1a4\n:select window 0,0 100,100\n:select crossing 0,0 @5,5\n"
                       L":select all\n:select previous\n:select last\n:pick zz\n");
    auto pick = Request(UserRequestKind::EntityPick);
    auto a = user.Ask(pick);
    EXPECT_EQ(a.pick.kind, UserPickKind::Handle);
    EXPECT_EQ(a.pick.handle, L"1A3");
    EXPECT_EQ(user.Ask(pick).pick.kind, UserPickKind::Last);
    a = user.Ask(pick);
    EXPECT_EQ(a.pick.kind, UserPickKind::Point);
    EXPECT_EQ(a.pick.point, (UserPoint{10, 20, 0}));

    auto select = Request(UserRequestKind::Selection);
    a = user.Ask(select);
    EXPECT_EQ(a.selection.kind, UserSelectionKind::Handles);
    EXPECT_EQ(a.selection.handles, (std::vector<std::wstring>{L"1A3", L"1a4"}));
    a = user.Ask(select);
    EXPECT_EQ(a.selection.kind, UserSelectionKind::Window);
    EXPECT_EQ(a.selection.second, (UserPoint{100, 100, 0}));
    a = user.Ask(select);
    EXPECT_EQ(a.selection.kind, UserSelectionKind::Crossing);
    EXPECT_EQ(a.selection.second, (UserPoint{5, 5, 0}));   // relative to the first corner
    EXPECT_EQ(user.Ask(select).selection.kind, UserSelectionKind::All);
    EXPECT_EQ(user.Ask(select).selection.kind, UserSelectionKind::Previous);
    EXPECT_EQ(user.Ask(select).selection.kind, UserSelectionKind::Last);
    EXPECT_HAS(ErrorOf(user, pick), L"не дескриптор, не last и не точка");
}

TEST(ScriptUser, PickedPointsAnswerSelectionsAndPicks)
{
    auto user = Script(L"5,5\n:select 1,1 @2,0\n7,8\n:select 1,1 1A3\n");
    auto select = Request(UserRequestKind::Selection);
    auto a = user.Ask(select);
    EXPECT_EQ(a.selection.kind, UserSelectionKind::Points);
    EXPECT_EQ(a.selection.points, (std::vector<UserPoint>{{5, 5, 0}}));
    a = user.Ask(select);
    EXPECT_EQ(a.selection.points, (std::vector<UserPoint>{{1, 1, 0}, {3, 1, 0}}));   // each relative to the one before
    a = user.Ask(Request(UserRequestKind::EntityPick));
    EXPECT_EQ(a.pick.kind, UserPickKind::Point);
    EXPECT_EQ(a.pick.point, (UserPoint{7, 8, 0}));
    EXPECT_HAS(ErrorOf(user, select), L"не точка: \"1A3\"");
}

TEST(ScriptUser, FileAndFolderChoices)
{
    auto user = Script(L":file \"/tmp/a b.dxf\"\n:files \"a.dxf\" \"b.dxf\"\n:folder \"/tmp\"\n:files \"a\" \"b\"\n");
    auto file = Request(UserRequestKind::File);
    EXPECT_EQ(user.Ask(file).paths, (std::vector<std::wstring>{L"/tmp/a b.dxf"}));
    file.multiple = true;
    EXPECT_EQ(user.Ask(file).paths.size(), 2u);
    EXPECT_EQ(user.Ask(Request(UserRequestKind::Folder)).paths, (std::vector<std::wstring>{L"/tmp"}));
    file.multiple = false;
    EXPECT_HAS(ErrorOf(user, file), L"выбирается один файл");
}

TEST(ScriptUser, MessageBoxAnswers)
{
    struct Case
    {
        UserButtons buttons;
        int defaultButton;
        const wchar_t* line;
        std::optional<UserButton> expected;   // nullopt: the line stops the run
        const wchar_t* fragment;
    };
    const Case cases[] = {
        {UserButtons::YesNo, 0, L":answer yes", UserButton::Yes, L""},
        {UserButtons::YesNo, 0, L":answer NO \"Удалить\"", UserButton::No, L""},
        {UserButtons::YesNo, 1, L":enter", UserButton::No, L""},
        {UserButtons::OkCancel, 0, L":esc", UserButton::Cancel, L""},
        {UserButtons::Ok, 0, L":esc", UserButton::Ok, L""},
        {UserButtons::AbortRetryIgnore, 0, L":answer ignore", UserButton::Ignore, L""},
        {UserButtons::RetryCancel, 0, L":answer retry", UserButton::Retry, L""},
        {UserButtons::YesNo, 0, L":answer ok", std::nullopt, L"нет кнопки \"ok\""},
        {UserButtons::YesNo, 0, L":esc", std::nullopt, L"нет кнопки Отмена"},
        {UserButtons::YesNo, 0, L":answer yes \"Сохранить\"", std::nullopt,
         L"показывает \"Удалить элемент 1?\", а не \"Сохранить\""},
        {UserButtons::YesNo, 0, L"yes", std::nullopt, L"отвечает строка :answer"},
        {UserButtons::YesNo, 0, L":answer maybe", std::nullopt, L"нет такой кнопки: \"maybe\""},
    };
    for (const auto& c : cases) {
        auto user = Script(c.line);
        UserRequest box = Request(UserRequestKind::Message, L"Kolvard");
        box.text = L"Удалить элемент 1?";
        box.buttons = c.buttons;
        box.defaultButton = c.defaultButton;
        if (c.expected) {
            EXPECT_EQ(user.Ask(box).button, *c.expected) << UserToUtf8(c.line);
        } else {
            std::wstring message = ErrorOf(user, box);
            EXPECT_HAS(message, c.fragment);
            EXPECT_HAS(message, L"окно сообщения \"Kolvard\"");
        }
    }
}

TEST(ScriptUser, ExpectPrintChecksLinesPrintedSinceTheLastCheck)
{
    auto user = Script(L":expect-print \"3 элемента\"\n_NEXT\n:expect-print \"3 элемента\"\n_LAST\n");
    user.Print(L"Вставлено ");
    user.Print(L"3 элемента\nГотово\n");
    EXPECT_EQ(user.AskCommand(L"").text, L"_NEXT");
    // Nothing was printed since the first check.
    std::wstring message = ErrorOf(user, Request(UserRequestKind::Command));
    EXPECT_HAS(message, L"s.txt:3:");
    EXPECT_HAS(message, L"ни одна строка");
    EXPECT_EQ(user.Printed(), L"Вставлено 3 элемента\nГотово\n");
}

TEST(ScriptUser, ExpectPrintDoesNotMatchAcrossLines)
{
    auto user = Script(L":expect-print \"ab\"\n");
    user.Print(L"xa\nby\n");
    EXPECT_THROW(user.AskCommand(L""), UserScriptError);
}

TEST(ScriptUser, PrintIsEchoedToTheSink)
{
    std::ostringstream out;
    auto user = Script(L"");
    user.SetEcho(&out);
    user.Print(L"Щит\n");
    EXPECT_EQ(out.str(), "Щит\n");
}

TEST(ScriptUser, ReadsAFileWithByteOrderMarkAndCrLf)
{
    auto path = std::filesystem::path(testing::TempDir()) / "kv_script_user.txt";
    {
        std::ofstream f(path, std::ios::binary);
        f << "\xEF\xBB\xBF; script\r\n\"Щит\"\r\n10,20\r\n";
    }
    auto user = ScriptUser::FromFile(path.string());
    user.SetEcho(nullptr);
    EXPECT_EQ(user.AskString(L"").text, L"Щит");
    EXPECT_EQ(user.AskPoint(L"").point, (UserPoint{10, 20, 0}));
    EXPECT_EQ(user.AskCommand(L"").status, UserStatus::End);
    std::filesystem::remove(path);
    EXPECT_THROW(ScriptUser::FromFile(path.string()), UserScriptError);
}

// Lines of random pieces of the grammar: the reader answers or stops with UserScriptError, and
// never fails in any other way.
TEST(ScriptUser, ArbitraryLinesOnlyEverStopTheRun)
{
    const wchar_t* pieces[] = {L":pick", L":select", L":answer", L":file", L":files", L":folder", L":dialog",
                               L":end", L":enter", L":esc", L":save", L":open", L":expect-print", L"window",
                               L"yes", L"last", L"@", L"<", L",", L"1", L"-2.5", L"1e400", L"#", L"\"", L"\"\"",
                               L";", L" ", L"Щ", L"1A3", L"set", L"cell", L"rows", L"#7", L"\uFFFF"};
    const UserRequestKind kinds[] = {UserRequestKind::Command, UserRequestKind::Point, UserRequestKind::Distance,
                                     UserRequestKind::Angle, UserRequestKind::Integer, UserRequestKind::Keyword,
                                     UserRequestKind::EntityPick, UserRequestKind::Selection, UserRequestKind::Message,
                                     UserRequestKind::File, UserRequestKind::Folder, UserRequestKind::String};
    std::mt19937 random(7);
    int answered = 0;
    int stopped = 0;
    for (int line = 0; line < 2000; ++line) {
        std::wstring text;
        for (int i = static_cast<int>(random() % 6); i > 0; --i)
            text += pieces[random() % std::size(pieces)];
        for (auto kind : kinds) {
            auto user = Script(text + L"\n" + text);
            UserRequest r = Request(kind);
            r.base = UserPoint{};
            r.keywords = {L"Да"};
            try {
                user.Ask(r);
                ++answered;
            } catch (const UserScriptError&) {
                ++stopped;
            }
        }
    }
    EXPECT_GT(answered, 0);
    EXPECT_GT(stopped, 0);
}
