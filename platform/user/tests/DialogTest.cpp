#include "platform/user/ScriptUser.h"
#include "platform/user/UserText.h"

#include "platform/user/tests/FakeForm.h"

#include <gtest/gtest.h>

namespace {

// An insertion dialog: Details (1005) opens a nested parameters dialog whose value lands in the name
// edit; OK asks whether to save and closes only on Yes.
class DialogFlow : public testing::Test
{
protected:
    DialogFlow()
        : insert(101, L"Вставка элемента",
                 {MakeControl(1001, UserControlKind::Edit, L"Имя:"), MakeControl(1002, UserControlKind::Check, L"Флаг"),
                  MakeControl(1003, UserControlKind::Combo), MakeControl(1004, UserControlKind::ListCtrl),
                  MakeControl(1005, UserControlKind::Button, L"Параметры…"),
                  MakeControl(1006, UserControlKind::Button, L"Нельзя")}),
          details(102, L"Параметры", {MakeControl(2001, UserControlKind::Edit)})
    {
        insert.SetName(L"IDD_INSERT");
        insert.Find(1001)->name = L"IDC_NAME";
        insert.Find(1003)->entries = {L"А", L"Б", L"В"};
        insert.Find(1004)->rows = {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}};
        insert.Find(1004)->columns = {L"Имя", L"Число"};
        insert.Find(1006)->enabled = false;
        insert.onClick[1005] = [this](FakeForm& form) {
            KvCurrentUser().RunDialog(details);
            form.Find(1001)->value = details.Find(2001)->value;
        };
        insert.onClick[1] = [](FakeForm& form) {
            if (KvCurrentUser().AskMessageBox(L"Сохранить изменения?", L"Kolvard", UserButtons::YesNo) == UserButton::Yes)
                form.End(1);
        };
    }

    // Runs the dialog under a script; returns the error message, or "" when the script ran to its end.
    std::wstring Run(std::wstring_view script)
    {
        ScriptUser user(script, L"d.txt");
        user.SetEcho(nullptr);
        KvScopedUser scope(user);
        try {
            KvCurrentUser().RunDialog(insert);
            EXPECT_EQ(KvCurrentUser().AskCommand(L"").status, UserStatus::End);
        } catch (const UserScriptError& e) {
            return e.Message();
        }
        return L"";
    }

    FakeForm insert;
    FakeForm details;
};

} // namespace

TEST_F(DialogFlow, BlockDrivesTheFormWithANestedDialogAndAMessageBox)
{
    std::wstring error = Run(L":dialog 101\n"
                             L"  set IDC_NAME \"Щит 1\"\n"
                             L"  check 1002\n"
                             L"  choose 1003 \"Б\"\n"
                             L"  rows 1004 0 2\n"
                             L"  cell 1004 1 0 \"x\"\n"
                             L"  cell 1004 2 0 :esc\n"
                             L"  expect 1004 1 0 \"x\"\n"
                             L"  expect 1004 2 1 \"3\"\n"
                             L"  expect 1004 :headers \"Имя|Число\"\n"
                             L"  expect 1001 \"Щит 1\"\n"
                             L"  expect 1002 :checked\n"
                             L"  expect 1006 :disabled\n"
                             L"  expect 1005 :enabled\n"
                             L"  click 1005\n"
                             L"  :dialog \"Параметры\"\n"
                             L"    set 2001 \"42\"\n"
                             L"    click 1\n"
                             L"  :end\n"
                             L"  expect 1001 \"42\"\n"
                             L"  choose 1003 #2\n"
                             L"  click 1\n"
                             L"  :answer no \"Сохранить\"\n"
                             L"  click 1\n"
                             L"  :answer yes\n"
                             L":end\n");
    EXPECT_EQ(error, L"") << UserToUtf8(error);
    EXPECT_EQ(insert.result(), 1);
    EXPECT_EQ(details.result(), 1);
    const UserControl& name = *insert.Find(1001);
    EXPECT_EQ(name.value, L"42");
    EXPECT_TRUE(insert.Find(1002)->checked);
    EXPECT_EQ(insert.Find(1003)->value, L"В");
    EXPECT_EQ(insert.Find(1004)->selected, (std::vector<int>{0, 2}));
    EXPECT_EQ(insert.Find(1004)->rows[1][0], L"x");
    EXPECT_EQ(insert.Find(1004)->rows[2][0], L"c");
}

TEST_F(DialogFlow, ActsAndCloseOnTheSymbolicName)
{
    EXPECT_EQ(Run(L":dialog idd_insert\nkey 1004 down\ndblclick 1004 1\nrclick 1004 0\ntab 1004 2\nclose\n:end\n"), L"");
    EXPECT_EQ(insert.result(), 2);
    ASSERT_EQ(insert.acts.size(), 5u);
    EXPECT_EQ(insert.acts[0].key, UserKey::Down);
    EXPECT_EQ(insert.acts[1].index, 1);
    EXPECT_EQ(insert.acts[3].kind, UserActKind::Tab);
}

TEST_F(DialogFlow, ActsNameControlsByTheirLabels)
{
    // A caption static names the control it stands before; a button is named by its own text.
    std::wstring error = Run(L":dialog 101\nclick \"Нет такой\"\n");
    EXPECT_NE(error.find(L"нет элемента Нет такой"), std::wstring::npos) << UserToUtf8(error);
    insert.Find(1002)->kind = UserControlKind::Static;
    insert.Find(1002)->label = L"&Обозначение:";
    insert.Find(1003)->kind = UserControlKind::Edit;
    EXPECT_EQ(Run(L":dialog 101\nset \"Имя\" \"Щит\"\nset обозначение Щ1\nexpect \"Обозначение\" \"&Обозначение:\"\n"
                  L"click \"параметры…\"\n:dialog 102\nset 2001 \"ЩР\"\nclick 1\n:end\nclick 2\n:end\n"),
              L"");
    EXPECT_EQ(insert.Find(1003)->value, L"Щ1");
    EXPECT_EQ(insert.Find(1001)->value, L"ЩР");
}

TEST_F(DialogFlow, ALineThatCannotGoOnStopsTheRun)
{
    struct Case
    {
        const wchar_t* script;
        const wchar_t* fragment;
    };
    const Case cases[] = {
        {L":dialog 999\n", L"d.txt:1: \":dialog 999\": вместо него открыт диалог 101 \"Вставка элемента\""},
        {L"10,20\n", L"не ответ на диалог 101 \"Вставка элемента\""},
        {L":dialog 101\nset 1002 \"x\"\n", L"d.txt:2: \"set 1002 \"x\"\": диалог 101 \"Вставка элемента\" не принял действие: не поле ввода"},
        {L":dialog 101\nclick 1006\n", L"не принял действие: элемент недоступен"},
        {L":dialog 101\nclick 7777\n", L"нет элемента 7777"},
        {L":dialog 101\nset 1001\n", L"set: нужно аргументов: 2"},
        {L":dialog 101\nchoose 1003 #x\n", L"не номер: #x"},
        {L":dialog 101\ndblclick 1003 0 #x\n", L"не номер столбца: #x"},
        {L":dialog 101\nrclick 1003 0 1 2\n", L"rclick: нужно аргументов: 2"},
        {L":dialog 101\nwiggle 1001\n", L"не действие в диалоге: \"wiggle\""},
        {L":dialog 101\n:end\n", L"d.txt:2: \":end\": диалог 101 \"Вставка элемента\" ещё открыт на :end"},
        {L":dialog 101\nclick 2\nset 1001 \"x\"\n:end\n", L"d.txt:3: \"set 1001 \"x\"\": диалог 101 \"Вставка элемента\" закрыт"},
        {L":dialog 101\nset 1001 \"a\"\n", L"нет строки (после строки 2) для ответа на диалог 101"},
        {L":dialog 101\nclick 1\nclick 2\n", L"d.txt:3: \"click 2\": не ответ на окно сообщения \"Kolvard\" с текстом \"Сохранить изменения?\""},
        {L":dialog 101\nexpect 1001 \"zzz\"\n", L"элемент 1001 показывает \"\", а не \"zzz\""},
        {L":dialog 101\nexpect 1004 0 1 \"z\"\n", L"элемент 1004 показывает \"1\", а не \"z\""},
        {L":dialog 101\nexpect 1004 3 0 \"a\"\n", L"у элемента 1004 нет ячейки 3,0"},
        {L":dialog 101\nexpect 1001 0 0 \"a\"\n", L"у элемента 1001 нет ячейки 0,0"},
        {L":dialog 101\nexpect 1004 x 0 \"a\"\n", L"expect: перед текстом нужны строка и столбец"},
        {L":dialog 101\nexpect 1004 :headers \"Имя\"\n", L"элемент 1004 показывает \"Имя|Число\", а не \"Имя\""},
        {L":dialog 101\nexpect 1001 :headers \"Имя\"\n", L"у элемента 1001 нет заголовков"},
        {L":dialog 101\nexpect 1006 :enabled\n", L"элемент 1006 недоступен"},
        {L":dialog 101\nexpect 1001 :disabled\n", L"элемент 1001 доступен"},
        {L":dialog 101\nexpect 1002 :checked\n", L"элемент 1002 не отмечен"},
        {L":dialog 101\ncheck 1002\nexpect 1002 :unchecked\n", L"элемент 1002 отмечен"},
        {L":dialog 101\nclick 1005\nclick 1\n:end\n", L"d.txt:3: \"click 1\": не ответ на диалог 102 \"Параметры\""},
    };
    for (const auto& c : cases) {
        FakeForm fresh = insert;
        std::wstring error = Run(c.script);
        EXPECT_NE(error.find(c.fragment), std::wstring::npos) << UserToUtf8(c.script) << " gave: " << UserToUtf8(error);
        insert = fresh;
    }
}
