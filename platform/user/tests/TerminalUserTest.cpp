/*
 * Drives a TerminalUser with typed text and checks both the answers it returns and what it prints.
 * Most tests feed a string stream and read the output from another, while the Esc test supplies
 * its own line source, since a stream of text cannot carry a key press. Lines are consumed in
 * order across requests, so one typed string can serve several prompts, and a refused line costs
 * one more line from the same input. Dialog tests install the user with KvScopedUser and run a
 * FakeForm, whose state and result show what the typed acts did.
 */
#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"

#include "platform/user/tests/FakeForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>

namespace {

// The order of the members matters: user is built from references to in and out, and members are
// constructed in the order they are declared, so both streams must stand before it.
struct Terminal
{
    explicit Terminal(const char* typed) : in(typed), user(in, out) {}
    std::string Out() const { return out.str(); }
    std::istringstream in;
    std::ostringstream out;
    TerminalUser user;
};

// Keys as a line editor gives them: lines, and Esc pressed instead of a line.
class Keys : public TerminalInput
{
public:
    explicit Keys(std::deque<Line> lines) : lines_(std::move(lines)) {}
    // An empty optional stands for the end of input, whereas Esc is a Line of its own. The prompt
    // passed in is ignored.
    std::optional<Line> Read(std::wstring_view) override
    {
        if (lines_.empty())
            return std::nullopt;
        Line l = lines_.front();
        lines_.pop_front();
        return l;
    }

private:
    std::deque<Line> lines_;
};

// Prints the whole output when the text is not found. The first argument is evaluated twice, so it
// should be a variable or a call without side effects.
#define EXPECT_SHOWS(out, text) EXPECT_NE((out).find(text), std::string::npos) << (out)

} // namespace

TEST(TerminalUser, PromptsAndAsksAgainAfterARefusedLine)
{
    // The first line answers the point. The second is refused by the integer request, which then
    // asks again and takes the 5.
    Terminal t("10,20\nхм\n5\n");
    EXPECT_EQ(t.user.AskPoint(L"Укажите точку: ").point, (UserPoint{10, 20, 0}));
    UserRequest integer = Request(UserRequestKind::Integer);
    integer.prompt = L"Количество: ";
    EXPECT_EQ(t.user.Ask(integer).integer, 5);
    std::string out = t.Out();
    EXPECT_SHOWS(out, "Укажите точку: ");
    EXPECT_SHOWS(out, "? не ответ на запрос целого числа \"Количество: \": не число: \"хм\"");
}

TEST(TerminalUser, TypedLinesAnswerAsAPersonMeansThem)
{
    using K = UserRequestKind;
    struct Case
    {
        const char* typed;
        K kind;
        UserStatus status;
        std::vector<std::wstring> paths;
    };
    const Case cases[] = {
        {"\n", K::Point, UserStatus::Empty, {}},          // Enter alone
        {"   \n", K::String, UserStatus::Empty, {}},
        {"out dir/a.dxf\n", K::File, UserStatus::Ok, {L"out dir/a.dxf"}},   // a plain path
        {"\"b c.dxf\"\n", K::File, UserStatus::Ok, {L"b c.dxf"}},
        {"\n", K::File, UserStatus::Ok, {L"proposed.dxf"}},           // Enter takes the proposed name
        {"/tmp/x\n", K::Folder, UserStatus::Ok, {L"/tmp/x"}},
        {":esc\n", K::File, UserStatus::Cancel, {}},
    };
    for (const auto& c : cases) {
        // A new terminal for each row, so that no typed text or output carries over from the row
        // before.
        Terminal t(c.typed);
        UserRequest r = Request(c.kind);
        // Set even for kinds that take no file name: Enter on a point must still give Empty, and
        // only the file request turns it into the proposed path.
        r.initial = L"proposed.dxf";
        if (c.kind == K::Folder)
            r.initial.clear();
        UserAnswer a = t.user.Ask(r);
        EXPECT_EQ(a.status, c.status) << c.typed;
        EXPECT_EQ(a.paths, c.paths) << c.typed;
    }
}

TEST(TerminalUser, FilePromptShowsTheKindsInWords)
{
    Terminal t("a.dxf\n");
    UserRequest r = Request(UserRequestKind::File);
    r.prompt = L"Выберите чертёж";
    // Descriptions and patterns alternate, separated by bars. The bare "dwg" entry comes out in
    // words with both *.dwg and *.dxf, while the second keeps its own description and lists its
    // patterns with commas instead of semicolons.
    r.filter = L"dwg|*.dwg|Таблицы Excel|*.xlsx;*.xls|";
    r.initial = L"schema.dwg";
    t.user.Ask(r);
    EXPECT_SHOWS(t.Out(), "Выберите чертёж — файлы *.dwg, *.dxf; Таблицы Excel (*.xlsx, *.xls) <schema.dwg>: ");
}

TEST(TerminalUser, MessageBoxTakesTheButtonsByName)
{
    // One line for each box below: a Russian name in lower case, an English one in upper case, and
    // a bare Enter.
    Terminal t("нет\nCANCEL\n\n");
    EXPECT_EQ(t.user.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel), UserButton::No);
    EXPECT_EQ(t.user.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel), UserButton::Cancel);
    // The default button is counted from zero among those shown, so 1 is the second of Yes, No and
    // Cancel.
    EXPECT_EQ(t.user.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel, UserIcon::None, 1),
              UserButton::No);   // Enter: the default button
    EXPECT_SHOWS(t.Out(), "[Kolvard] Удалить?\n(Да / Нет / Отмена) ");
}

TEST(TerminalUser, EscapeCancelsAPromptAndADialog)
{
    FakeForm form(101, L"Вставка", {MakeControl(1001, UserControlKind::Edit)});
    std::ostringstream out;
    // Two Esc presses: the first is used up by the point prompt, the second by the dialog.
    TerminalUser user(std::make_unique<Keys>(std::deque<TerminalInput::Line>{{L"", true}, {L"", true}}), out);
    KvScopedUser scope(user);
    EXPECT_EQ(user.AskPoint(L"Точка: ").status, UserStatus::Cancel);
    user.RunDialog(form);
    // Esc in a dialog ends it with result 2, while the click on 1 in the next test ends with 1.
    EXPECT_EQ(form.result(), 2);
}

TEST(TerminalUser, DialogIsShownOnceCompactlyThenWhatChangesAndOnRequest)
{
    FakeForm form(101, L"Вставка", {MakeControl(1001, UserControlKind::Edit, L"Имя:"),
                                    MakeControl(1002, UserControlKind::Check, L"Флаг"),
                                    MakeControl(1003, UserControlKind::List), MakeControl(1004, UserControlKind::Combo),
                                    MakeControl(1005, UserControlKind::ListCtrl)});
    // The sizes are chosen around what is shown at first: two list entries appear in full, seven
    // combo entries only as a count.
    form.Find(1003)->entries = {L"А", L"Б"};
    form.Find(1004)->entries = {L"1", L"2", L"3", L"4", L"5", L"6", L"7"};
    form.Find(1005)->columns = {L"Имя", L"Тип"};
    // Eight rows are more than the opening view shows: it prints five and says that three remain.
    for (int r = 0; r < 8; ++r)
        form.Find(1005)->rows.push_back({L"r" + std::to_wstring(r), L"т"});
    // Read line by line: one accepted set, a refused check on the missing id 9, a choice by
    // position, two requests to show, and a blank line that does not close the dialog. The click
    // on 1 ends it, which leaves _NEXT for the command prompt.
    Terminal t("set 1001 \"Щит\"\ncheck 9\nchoose 1003 #1\n?\n? 1005\n\nclick 1\n_NEXT\n");
    KvScopedUser scope(t.user);
    EXPECT_EQ(KvCurrentUser().RunDialog(form).status, UserStatus::Ok);
    EXPECT_EQ(form.result(), 1);   // no :end needed at the terminal
    EXPECT_EQ(form.Find(1001)->value, L"Щит");
    EXPECT_EQ(KvCurrentUser().AskCommand(L"Команда: ").text, L"_NEXT");
    std::string out = t.Out();
    EXPECT_SHOWS(out, "-- dialog 101 \"Вставка\" --\n  [1001] edit \"Имя:\" = \"\"\n  [1002] check \"Флаг\" [ ]\n"
                      "  [1003] list {#0  А | #1  Б}\n  [1004] combo {7 вариантов} (? 1004 — все)\n"
                      "  [1005] listctrl\n      Имя | Тип\n      0  r0 | т\n");
    EXPECT_SHOWS(out, "      … ещё 3 строк (? 1005 — все)\n");
    // After an act only the control it changed is shown again.
    EXPECT_SHOWS(out, "Вставка\"> " "  [1001] edit \"Имя:\" = \"Щит\"\nДиалог");
    EXPECT_SHOWS(out, "  [1003] list = \"Б\" {#0  А | #1* Б}\nДиалог");
    // A refused act is explained and the dialog goes on, as the later lines still take effect.
    EXPECT_SHOWS(out, "? диалог 101 \"Вставка\": в диалоге нет элемента 9");
    // ? shows the form again; ? ID one control with all its rows.
    std::size_t first = out.find("-- dialog 101"), second = out.find("-- dialog 101", first + 1);
    EXPECT_NE(second, std::string::npos) << out;
    // Exactly two headings: the opening one and the one for the bare ?. Neither the accepted acts
    // nor "? 1005" may print the whole form again.
    EXPECT_EQ(out.find("-- dialog 101", second + 1), std::string::npos) << out;
    EXPECT_SHOWS(out, "      7  r7 | т\n");
}

// Statics without an id share -1: each shows its own caption, in the form's order.
TEST(TerminalUser, EachStaticWithoutAnIdShowsItsOwnCaption)
{
    FakeForm form(239, L"Токи", {MakeControl(-1, UserControlKind::Static, L"Характерные токи"),
                                 MakeControl(1001, UserControlKind::Edit, L"I1"),
                                 MakeControl(-1, UserControlKind::Static, L"T2 с попр")});
    // The single line closes the dialog, so RunDialog returns without needing more input.
    Terminal t("click 2\n");
    KvScopedUser scope(t.user);
    KvCurrentUser().RunDialog(form);
    EXPECT_SHOWS(t.Out(), "  [-1] static \"Характерные токи\"\n  [1001] edit \"I1\" = \"\"\n  [-1] static \"T2 с попр\"\n");
}

TEST(TerminalUser, EndOfInputEndsAtThePromptAndStopsElsewhere)
{
    Terminal t("");
    // Running out of input is a normal end for a command prompt and comes back as a status. In the
    // middle of a command there is no answer to give, so the point request throws.
    EXPECT_EQ(t.user.AskCommand(L"").status, UserStatus::End);
    EXPECT_THROW(t.user.AskPoint(L""), UserScriptError);
}

TEST(TerminalUser, PrintedTextReachesTheTerminal)
{
    Terminal t("");
    t.user.Print(L"Готово\n");
    EXPECT_EQ(t.Out(), "Готово\n");
}
