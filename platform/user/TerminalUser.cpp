#include "platform/user/TerminalUser.h"

#include "platform/user/UserText.h"

#include <istream>
#include <ostream>

TerminalUser::TerminalUser(std::istream& in, std::ostream& out) : in_(in), out_(out)
{
    SetEcho(&out);
}

void TerminalUser::Write(std::wstring_view text)
{
    out_ << UserToUtf8(text) << std::flush;
}

static std::wstring Hint(const UserRequest& request)
{
    switch (request.kind) {
    case UserRequestKind::Message: {
        std::wstring hint = L"[" + request.prompt + L"] " + request.text + L"\n(:answer";
        const wchar_t* names[] = {L"ok", L"cancel", L"yes", L"no", L"retry", L"ignore", L"abort"};
        const wchar_t* sep = L" ";
        for (auto b : UserButtonsOf(request.buttons)) {
            hint += sep;
            hint += names[static_cast<int>(b)];
            sep = L"|";
        }
        return hint + L") ";
    }
    case UserRequestKind::File:
        return request.prompt + L" " + request.filter + (request.multiple ? L" (:files \"a\" \"b\") " : L" (:file \"path\") ");
    case UserRequestKind::Folder:
        return request.prompt + L" (:folder \"path\") ";
    case UserRequestKind::Dialog:
        return L"dialog> ";
    default:
        return request.prompt.empty() ? L"> " : request.prompt;
    }
}

std::optional<UserLine> TerminalUser::NextLine(const UserRequest& request)
{
    Write(Hint(request));
    std::string line;
    if (!std::getline(in_, line))
        return std::nullopt;
    return UserLine{++number_, UserFromUtf8(line)};
}

void TerminalUser::Tell(std::wstring_view message)
{
    Write(L"? " + std::wstring(message) + L"\n");
}

static const wchar_t* KindWord(UserControlKind kind)
{
    static const wchar_t* words[] = {L"static", L"edit",     L"button", L"check", L"radio",
                                     L"group",  L"combo",    L"list",   L"listctrl", L"tree",
                                     L"tab",    L"spin",     L"slider", L"progress", L"control"};
    return words[static_cast<int>(kind)];
}

static std::wstring Joined(const std::vector<std::wstring>& items)
{
    std::wstring out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? L" | " : L"") + items[i];
    return out;
}

static bool Contains(const std::vector<int>& v, int x)
{
    for (int i : v)
        if (i == x)
            return true;
    return false;
}

void TerminalUser::ShowForm(const UserForm& form)
{
    std::wstring text = L"-- dialog " + std::to_wstring(form.DialogId()) + L" \"" + form.Caption() + L"\" --\n";
    for (const auto& c : form.Controls()) {
        if (!c.visible)
            continue;
        text += L"  [" + std::to_wstring(c.id) + L"] " + KindWord(c.kind);
        if (!c.label.empty())
            text += L" \"" + c.label + L"\"";
        if (c.kind == UserControlKind::Check || c.kind == UserControlKind::Radio)
            text += c.checked ? L" [x]" : L" [ ]";
        if (!c.value.empty() || c.kind == UserControlKind::Edit)
            text += L" = \"" + c.value + L"\"";
        if (!c.enabled)
            text += L" (disabled)";
        text += L"\n";
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            text += L"      #" + std::to_wstring(i) + (Contains(c.selected, static_cast<int>(i)) ? L"* " : L"  ")
                  + c.entries[i] + L"\n";
        if (!c.columns.empty())
            text += L"      " + Joined(c.columns) + L"\n";
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            int row = static_cast<int>(r);
            text += L"      " + std::to_wstring(r) + (Contains(c.selected, row) ? L"*" : L" ")
                  + (Contains(c.checkedRows, row) ? L"[x] " : L" ") + Joined(c.rows[r]) + L"\n";
        }
    }
    Write(text);
}
