#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"

#include "platform/user/tests/FakeForm.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Terminal
{
    explicit Terminal(const char* typed) : in(typed), user(in, out) {}
    std::string Out() const { return out.str(); }
    std::istringstream in;
    std::ostringstream out;
    TerminalUser user;
};

} // namespace

TEST(TerminalUser, PromptsAndAsksAgainAfterARefusedLine)
{
    Terminal t("10,20\nхм\n\n5\n");
    EXPECT_EQ(t.user.AskPoint(L"Укажите точку: ").point, (UserPoint{10, 20, 0}));
    UserRequest integer;
    integer.kind = UserRequestKind::Integer;
    integer.prompt = L"Количество: ";
    EXPECT_EQ(t.user.Ask(integer).integer, 5);
    std::string out = t.Out();
    EXPECT_NE(out.find("Укажите точку: "), std::string::npos) << out;
    EXPECT_NE(out.find("? the integer request \"Количество: \" is asked: not a number: \"хм\""), std::string::npos) << out;
}

TEST(TerminalUser, MessageBoxShowsItsTextAndButtons)
{
    Terminal t(":answer no\n");
    EXPECT_EQ(t.user.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel), UserButton::No);
    EXPECT_NE(t.Out().find("[Kolvard] Удалить?\n(:answer yes|no|cancel) "), std::string::npos) << t.Out();
}

TEST(TerminalUser, DialogIsShownAsTextAndDrivenWithActs)
{
    FakeForm form(101, L"Вставка", {MakeControl(1001, UserControlKind::Edit, L"Имя:"),
                                    MakeControl(1002, UserControlKind::Check, L"Флаг"),
                                    MakeControl(1003, UserControlKind::List)});
    form.Find(1003)->entries = {L"А", L"Б"};
    Terminal t("set 1001 \"Щит\"\ncheck 9\nchoose 1003 #1\nclick 1\n_NEXT\n");
    KvScopedUser scope(t.user);
    EXPECT_EQ(KvCurrentUser().RunDialog(form).status, UserStatus::Ok);
    EXPECT_EQ(form.result(), 1);   // no :end needed at the terminal
    EXPECT_EQ(form.Find(1001)->value, L"Щит");
    EXPECT_EQ(KvCurrentUser().AskCommand(L"Команда: ").text, L"_NEXT");
    std::string out = t.Out();
    EXPECT_NE(out.find("-- dialog 101 \"Вставка\" --\n  [1001] edit \"Имя:\" = \"\"\n  [1002] check \"Флаг\" [ ]\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find("[1001] edit \"Имя:\" = \"Щит\""), std::string::npos) << out;
    EXPECT_NE(out.find("      #1* Б\n"), std::string::npos) << out;
    EXPECT_NE(out.find("? in the dialog 101 \"Вставка\": the dialog has no control 9"), std::string::npos) << out;
}

TEST(TerminalUser, EndOfInputEndsAtThePromptAndStopsElsewhere)
{
    Terminal t("");
    EXPECT_EQ(t.user.AskCommand(L"").status, UserStatus::End);
    EXPECT_THROW(t.user.AskPoint(L""), UserScriptError);
}

TEST(TerminalUser, PrintedTextReachesTheTerminal)
{
    Terminal t("");
    t.user.Print(L"Готово\n");
    EXPECT_EQ(t.Out(), "Готово\n");
}
