/*
 * Holds what the kinds of user have in common: requests, printed text and the choice of the
 * current user. The Ask helpers and RunDialog fill a UserRequest and hand it to the virtual Ask,
 * which supplies the answer. Print collects output in printed_, and CheckPrinted searches it from
 * the mark checkedUpTo_ onwards. KvCurrentUser gives the user last set with KvSetCurrentUser, or a
 * NobodyUser that answers without a person when none is set.
 */
#include "platform/user/User.h"

#include "platform/user/UserText.h"

#include <iostream>

// The base class is initialised before the members, so the text is converted to UTF-8 before
// message_ takes it over.
UserScriptError::UserScriptError(std::wstring message, int line)
    : std::runtime_error(UserToUtf8(message)), message_(std::move(message)), line_(line)
{
}

// The order counts: NobodyUser uses defaultButton as an index into this list, and the terminal
// prompt prints it from left to right. The list is never empty, as a value outside the enum gives
// Ok.
std::vector<UserButton> UserButtonsOf(UserButtons set)
{
    switch (set) {
    case UserButtons::Ok: return {UserButton::Ok};
    case UserButtons::OkCancel: return {UserButton::Ok, UserButton::Cancel};
    case UserButtons::YesNo: return {UserButton::Yes, UserButton::No};
    case UserButtons::YesNoCancel: return {UserButton::Yes, UserButton::No, UserButton::Cancel};
    case UserButtons::RetryCancel: return {UserButton::Retry, UserButton::Cancel};
    case UserButtons::AbortRetryIgnore: return {UserButton::Abort, UserButton::Retry, UserButton::Ignore};
    }
    return {UserButton::Ok};
}

// The text that an expectation without an index is compared with. Lists, tabs and trees give their
// first selected entry, a list control the first cell of its first selected row. With no
// selection, or an index out of range, the text is empty rather than an error.
std::wstring UserShownText(const UserControl& control)
{
    switch (control.kind) {
    case UserControlKind::Edit:
    case UserControlKind::Combo:
    case UserControlKind::Spin:
    case UserControlKind::Slider:
    case UserControlKind::Progress:
        return control.value;
    case UserControlKind::List:
    case UserControlKind::Tab:
    case UserControlKind::Tree:
        if (!control.selected.empty() && control.selected[0] >= 0
            && static_cast<std::size_t>(control.selected[0]) < control.entries.size())
            return control.entries[control.selected[0]];
        return {};
    case UserControlKind::ListCtrl:
        if (!control.selected.empty() && control.selected[0] >= 0
            && static_cast<std::size_t>(control.selected[0]) < control.rows.size()
            && !control.rows[control.selected[0]].empty())
            return control.rows[control.selected[0]][0];
        return {};
    default:
        return control.label;
    }
}

// Tries the forms of an expectation in turn: a state word, the column headers, one cell, and last
// the shown text. An act with an index always means a cell, so there even ":enabled" is compared
// as ordinary text.
UserActResult UserExpect(const UserControl& control, const UserAct& act)
{
    // A state instead of a text: expect ID :enabled (:disabled, :checked, :unchecked, :visible, :hidden).
    static const struct {
        const wchar_t* word;
        bool UserControl::*state;
        bool want;
        const wchar_t* isNot;  // what the refusal says the control is
    } states[] = {{L":enabled", &UserControl::enabled, true, L"недоступен"},
                  {L":disabled", &UserControl::enabled, false, L"доступен"},
                  {L":checked", &UserControl::checked, true, L"не отмечен"},
                  {L":unchecked", &UserControl::checked, false, L"отмечен"},
                  {L":visible", &UserControl::visible, true, L"скрыт"},
                  {L":hidden", &UserControl::visible, false, L"виден"}};
    for (const auto& s : states) {
        if (act.index || act.text != s.word)
            continue;
        // The pointer to member lets one row of the table serve both directions: :enabled and
        // :disabled read the same field and differ only in the value wanted.
        if (control.*s.state == s.want)
            return UserActResult::Accept();
        return UserActResult::Refuse(L"элемент " + std::to_wstring(control.id) + L" " + s.isNot);
    }
    std::wstring shown;
    // Column -1 without an index stands for the header line; columns "A" and "B" are compared as
    // "A|B".
    if (!act.index && act.column == -1) {
        // The column headers joined by "|".
        if (control.kind != UserControlKind::ListCtrl)
            return UserActResult::Refuse(L"у элемента " + std::to_wstring(control.id) + L" нет заголовков");
        for (std::size_t i = 0; i < control.columns.size(); ++i)
            shown += (i ? L"|" : L"") + control.columns[i];
    } else if (act.index) {
        // One cell of a list control's row.
        const auto r = static_cast<std::size_t>(*act.index);
        const auto c = static_cast<std::size_t>(act.column);
        if (control.kind != UserControlKind::ListCtrl || *act.index < 0 || act.column < 0 || r >= control.rows.size()
            || c >= control.rows[r].size())
            return UserActResult::Refuse(L"у элемента " + std::to_wstring(control.id) + L" нет ячейки "
                                         + std::to_wstring(*act.index) + L"," + std::to_wstring(act.column));
        shown = control.rows[r][c];
    } else {
        shown = UserShownText(control);
    }
    // The whole text must match exactly, including case and spaces, unlike CheckPrinted, which
    // looks for a part of a line.
    if (shown == act.text)
        return UserActResult::Accept();
    return UserActResult::Refuse(L"элемент " + std::to_wstring(control.id) + L" показывает \"" + shown
                                 + L"\", а не \"" + act.text + L"\"");
}

// The text is stored as well as echoed, so that CheckPrinted can search it whatever Echo does with
// it.
void User::Print(std::wstring_view text)
{
    printed_ += text;
    Echo(text);
}

// The view points into printed_, so it must be used or copied before the next Print, which may
// move the buffer.
std::wstring_view User::PrintedSinceCheck() const
{
    return std::wstring_view(printed_).substr(checkedUpTo_);
}

// Searches the lines printed since the last check, including a last one that has no newline yet.
// An empty needle is found at once.
bool User::CheckPrinted(std::wstring_view needle)
{
    // A line (not a span across lines) must contain the text.
    std::wstring_view rest = PrintedSinceCheck();
    bool found = false;
    while (!found) {
        std::size_t end = rest.find(L'\n');
        std::wstring_view line = rest.substr(0, end);
        found = line.find(needle) != std::wstring_view::npos;
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // The mark goes to the end of the output, not to the end of the matching line, and does so on
    // failure too. After "A\nB\n", a successful check for "A" uses up "B" as well, so a second
    // check for "B" fails.
    checkedUpTo_ = printed_.size();
    return found;
}

// The helpers set only the fields their kind of request needs; the others keep the defaults of
// UserRequest.
UserAnswer User::AskCommand(std::wstring prompt)
{
    UserRequest r;
    r.kind = UserRequestKind::Command;
    r.prompt = std::move(prompt);
    return Ask(r);
}

UserAnswer User::AskPoint(std::wstring prompt, std::optional<UserPoint> base)
{
    UserRequest r;
    r.kind = UserRequestKind::Point;
    r.prompt = std::move(prompt);
    r.base = base;
    return Ask(r);
}

UserAnswer User::AskString(std::wstring prompt)
{
    UserRequest r;
    r.kind = UserRequestKind::String;
    r.prompt = std::move(prompt);
    return Ask(r);
}

UserButton User::AskMessageBox(std::wstring text, std::wstring caption, UserButtons buttons, UserIcon icon,
                               int defaultButton)
{
    UserRequest r;
    r.kind = UserRequestKind::Message;
    r.text = std::move(text);
    r.prompt = std::move(caption);
    r.buttons = buttons;
    r.icon = icon;
    r.defaultButton = defaultButton;
    // Only the button is passed on. The status of the answer is dropped, so an Ask that handles a
    // message box must fill in button.
    return Ask(r).button;
}

UserAnswer User::RunDialog(UserForm& form)
{
    UserRequest r;
    r.kind = UserRequestKind::Dialog;
    // The request merely points to the caller's form, which must stay alive until Ask returns.
    r.form = &form;
    r.prompt = form.Caption();
    return Ask(r);
}

// There is no default label, so a compiler that checks switches over enums can point out a new
// kind without a name. The text after the switch covers values outside the enum.
static const wchar_t* KindName(UserRequestKind kind)
{
    switch (kind) {
    case UserRequestKind::Command: return L"запрос команды";
    case UserRequestKind::Point: return L"запрос точки";
    case UserRequestKind::Corner: return L"запрос угла рамки";
    case UserRequestKind::Distance: return L"запрос расстояния";
    case UserRequestKind::Angle: return L"запрос угла";
    case UserRequestKind::Real: return L"запрос числа";
    case UserRequestKind::Integer: return L"запрос целого числа";
    case UserRequestKind::String: return L"запрос строки";
    case UserRequestKind::Keyword: return L"запрос ключевого слова";
    case UserRequestKind::EntityPick: return L"выбор объекта";
    case UserRequestKind::Selection: return L"выбор объектов";
    case UserRequestKind::Message: return L"окно сообщения";
    case UserRequestKind::File: return L"выбор файла";
    case UserRequestKind::Folder: return L"выбор папки";
    case UserRequestKind::Dialog: return L"диалог";
    }
    return L"запрос";
}

// Describes a request in words, adding only the parts it has. A keyword request with prompt
// "Режим" and keywords "Да" and "Нет" reads: запрос ключевого слова "Режим" [Да/Нет].
std::wstring UserDescribe(const UserRequest& request)
{
    std::wstring d = KindName(request.kind);
    if (request.kind == UserRequestKind::Dialog && request.form)
        d += L" " + std::to_wstring(request.form->DialogId());
    if (!request.prompt.empty())
        d += L" \"" + request.prompt + L"\"";
    if (request.kind == UserRequestKind::Message)
        d += L" с текстом \"" + request.text + L"\"";
    if (!request.keywords.empty()) {
        d += L" [";
        for (std::size_t i = 0; i < request.keywords.size(); ++i)
            d += (i ? L"/" : L"") + request.keywords[i];
        d += L"]";
    }
    return d;
}

namespace {

// Nobody at the screen: output goes to stdout, a message box is shown there and takes its default
// button, the command prompt ends the session and everything else is cancelled.
class NobodyUser final : public User
{
public:
    UserAnswer Ask(const UserRequest& request) override
    {
        UserAnswer a;
        switch (request.kind) {
        case UserRequestKind::Command:
            // End, not Cancel, tells the caller that no further command will come; a cancelled
            // prompt could be asked again without end.
            a.status = UserStatus::End;
            return a;
        case UserRequestKind::Message: {
            auto buttons = UserButtonsOf(request.buttons);
            std::size_t i = static_cast<std::size_t>(request.defaultButton);
            // With Yes, No and Cancel, default 2 gives Cancel. An index past the end gives the
            // first button, and so does a negative one, which the cast makes huge.
            a.button = i < buttons.size() ? buttons[i] : buttons.front();
            Print(request.prompt + L": " + request.text + L"\n");
            return a;
        }
        default:
            a.status = UserStatus::Cancel;
            return a;
        }
    }

protected:
    void Echo(std::wstring_view text) override { std::cout << UserToUtf8(text) << std::flush; }
};

// Not owned: whoever sets a user keeps it alive and takes it out again before destroying it.
User* g_current = nullptr;

} // namespace

User& KvCurrentUser()
{
    // Created on first use and kept for the rest of the process, so the returned reference is
    // valid even when no user was ever set.
    static NobodyUser nobody;
    return g_current ? *g_current : nobody;
}

// Returns the user it replaces, so that nested settings can be undone in reverse order. A null
// pointer brings back the NobodyUser.
User* KvSetCurrentUser(User* user)
{
    User* previous = g_current;
    g_current = user;
    return previous;
}
