/*
 * Drives the shell's small dialogs through scripted users and checks the result code, the fields
 * the dialogs leave and the controls they opened with. In the fixture tests each Expect call
 * supplies the answers for the coming dialog, so it has to precede DoModal, and requests reach
 * that user through a probe that records the controls first. The hidden-button test and the
 * AboutKolvard tests install a user of their own, whose script or output is examined afterwards.
 */
#include "shell/AboutDialog.h"
#include "shell/ShellResources.h"
#include "shell/SmallDialogs.h"

#include "platform/user/GTestUser.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/TerminalUser.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

// Passes every request on, and keeps the controls of each dialog as they were when it opened.
class OpeningProbe : public User
{
public:
    explicit OpeningProbe(User& inner) : inner_(inner) {}
    std::vector<std::vector<UserControl>> opened;

    UserAnswer Ask(const UserRequest& r) override
    {
        // The control vector is copied before the request goes on, so clicks made while the dialog
        // runs do not change what a test reads later. Other kinds of request, and those without a
        // form, are only forwarded.
        if (r.kind == UserRequestKind::Dialog && r.form)
            opened.push_back(r.form->Controls());
        return inner_.Ask(r);
    }

    // dialog counts the openings from 0. An index with no opening throws out_of_range from at(),
    // while an id the dialog does not have gives null.
    const UserControl* Control(int id, std::size_t dialog = 0) const
    {
        for (const auto& c : opened.at(dialog))
            if (c.id == id)
                return &c;
        return nullptr;
    }

private:
    User& inner_;
};

class SmallDialogs : public testing::Test
{
protected:
    // The members below are built before this body runs, in their order of declaration: user, the
    // probe that refers to it, then the scope that takes the probe. Destruction runs backwards, so
    // the scope ends while the probe still exists.
    SmallDialogs() { AfxSetResourceHandle(ShellResourceModule()); }
    ~SmallDialogs() override { AfxSetResourceHandle(nullptr); }
    GTestUser user;
    OpeningProbe probe{user};
    KvScopedUser scope{probe};
};

} // namespace

TEST_F(SmallDialogs, RejimeWithNoOptionCheckedRefusesOkWithTheMessageAndStaysOpen)
{
    CRejimeDialog dlg;
    dlg.m_strCaption = L"Справочная запись";
    dlg.m_strRejime1 = L"Для помещения (площадки)";
    dlg.m_strRejime2 = L"Для выбранных светильников";
    // The first click on OK is refused and raises a message, which the :answer line dismisses. The
    // dialog is still open after that, so 1687 can be checked and the second click ends it with
    // IDOK.
    user.Expect(LR"(:dialog "Справочная запись"
click 1
:answer ok ""
check 1687
click 1
:end)");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_bRejime1);
    EXPECT_TRUE(dlg.m_bRejime2);
    // These read the state at the opening, before 1687 was checked, so both options are unchecked
    // here although m_bRejime2 is now true.
    ASSERT_NE(probe.Control(IDC_REJIME1), nullptr);
    EXPECT_FALSE(probe.Control(IDC_REJIME1)->checked);
    EXPECT_FALSE(probe.Control(IDC_REJIME2)->checked);
    EXPECT_EQ(probe.Control(IDC_REJIME1)->label, L"Для помещения (площадки)");
}

TEST_F(SmallDialogs, RejimePresetFirstOptionAndCancelKeepsTheFlags)
{
    CRejimeDialog dlg;
    dlg.m_bRejime1 = true;
    dlg.m_bRejime2 = true;
    dlg.m_strNoChoiceMessage = L"Не выбран режим";
    // 1687 is checked before the dialog is cancelled, so two flags that are both still true show
    // that Cancel stored nothing.
    user.Expect(L":dialog 165\ncheck 1687\nclick 2\n:end");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bRejime1);
    EXPECT_TRUE(dlg.m_bRejime2);
    EXPECT_TRUE(probe.Control(IDC_REJIME1)->checked);    // the first flag wins at the opening
    EXPECT_FALSE(probe.Control(IDC_REJIME2)->checked);
}

TEST_F(SmallDialogs, MessageOneExchangesTheCheckBoxOnOk)
{
    CMessage1Dialog dlg;
    dlg.m_strMessage = L"Сообщение";
    user.Expect(L":dialog 238\nexpect 537 \"Сообщение\"\ncheck 536\nclick 1\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNotShowAgain, 1);

    CMessage1Dialog cancelled;
    // The box is checked here as well, yet the field must stay 0, because only OK stores it.
    user.Expect(L":dialog 238\ncheck 536\nclick 2\n:end");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nNotShowAgain, 0);
}

TEST_F(SmallDialogs, MessageTwoThreeButtonsAndTheCloseBox)
{
    struct Case
    {
        const wchar_t* act;
        INT_PTR result;
    };
    // The close box must give 2, the same as the second button, and the third button gives 3
    // rather than its control id 1653.
    const Case cases[] = {{L"click 1", 1}, {L"click 2", 2}, {L"click 1653", 3}, {L"close", 2}};
    for (const auto& c : cases) {
        CMessage2Dialog dlg;
        dlg.m_strMessage = L"Выполнить обход по горизонтали или вертикали";
        dlg.m_strButton1 = L"По горизонтали";
        dlg.m_strButton2 = L"По вертикали";
        dlg.m_strButton3 = L"Отмена";
        user.Expect(std::wstring(L":dialog \"Запрос\"\n") + c.act + L"\n:end");
        EXPECT_EQ(dlg.DoModal(), c.result) << UserToUtf8(c.act);
    }
    ASSERT_EQ(probe.opened.size(), 4u);
    // With no index given, these read the first of the four openings.
    EXPECT_TRUE(probe.Control(IDC_THIRD_BUTTON)->visible);
    EXPECT_EQ(probe.Control(IDOK)->label, L"По горизонтали");
    EXPECT_EQ(probe.Control(IDCANCEL)->label, L"По вертикали");
    EXPECT_EQ(probe.Control(IDC_THIRD_BUTTON)->label, L"Отмена");
}

TEST_F(SmallDialogs, MessageTwoHidesTheThirdButton)
{
    CMessage2Dialog dlg;
    dlg.m_nHideButton3 = 1;
    // The script clicks a button that is hidden, so the run has to fail. A separate ScriptUser
    // keeps the error where the test can read it after the throw.
    ScriptUser script(L":dialog 274\nclick 1653\n:end\n");
    script.SetEcho(nullptr);
    KvScopedUser s(script);
    EXPECT_THROW(dlg.DoModal(), UserScriptError);
    ASSERT_TRUE(script.Error().has_value());
    EXPECT_NE(script.Error()->Message().find(L"скрыт"), std::wstring::npos);
}

TEST_F(SmallDialogs, RowMenuClosesOnTheFirstClickOrKey)
{
    CEditListCtrlMenuDialog dlg;
    user.Expect(L":dialog 397\nchoose 567 \"Строка вверх\"\n:end");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strOperation, L"Строка вверх");
    // The list sorts what it is given.
    const UserControl* list = probe.Control(IDC_MENU_LIST);
    ASSERT_NE(list, nullptr);
    std::vector<std::wstring> sorted = {L"Вставить",      L"Вырезать",        L"Добавить выше", L"Добавить ниже",
                                        L"Заменить",      L"Копировать",      L"Строка в конец", L"Строка в начало",
                                        L"Строка вверх",  L"Строка вниз",     L"Удалить"};
    EXPECT_EQ(list->entries, sorted);

    CEditListCtrlMenuDialog keyed;
    // No entry is named here: one press of the down key takes the first entry of the sorted list
    // and closes the dialog.
    user.Expect(L":dialog 397\nkey 567 down\n:end");
    EXPECT_EQ(keyed.DoModal(), IDOK);
    EXPECT_EQ(keyed.m_strOperation, L"Вставить");
}

TEST_F(SmallDialogs, PathDialogTakesAFolderOrLeavesTheChoiceAlone)
{
    CPathDialog dlg(nullptr);
    user.Expect(L":folder \"/tmp/Проекты\"");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFolderPath(), L"/tmp/Проекты");

    CPathDialog cancelled(nullptr);
    cancelled.m_strFolderPath = L"прежняя";
    user.Expect(L":esc");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetFolderPath(), L"прежняя");
}

TEST(AboutKolvard, ShowsTheProductsAndAnyButtonCloses)
{
    for (const wchar_t* button : {L"click 1", L"click 2"}) {
        ScriptUser script(std::wstring(L":dialog \"Сведения о программе\"\nexpect 1177 \"NanoCAD 2022, 2023\"\n") + button
                          + L"\n:end\n");
        script.SetEcho(nullptr);
        KvScopedUser scope(script);
        AboutKolvard();
        EXPECT_FALSE(script.Error().has_value());
        EXPECT_EQ(script.AskCommand(L"").status, UserStatus::End);   // the whole script was used
    }
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());   // the resources were restored
}

TEST(AboutKolvard, TerminalShowsTheBoxAndOkClosesIt)
{
    // The terminal user takes its commands from one stream and prints the dialog to the other, so
    // the box's number, caption and control ids can be searched for as text.
    std::istringstream in("click 1\n");
    std::ostringstream out;
    TerminalUser terminal(in, out);
    KvScopedUser scope(terminal);
    AboutKolvard();
    std::string shown = out.str();
    EXPECT_NE(shown.find("-- dialog 242 \"Сведения о программе\" --"), std::string::npos) << shown;
    EXPECT_NE(shown.find("static \"КАД - продукты для загруженного исполнительного файла\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("[1177] static \"NanoCAD 2022, 2023\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("[1] button \"Закрыть\""), std::string::npos) << shown;
}
