/*
 * Feeds the lines of a script to LineUser one at a time. The constructor cuts the text into lines,
 * Ask lets LineUser interpret them, and NextLine moves next_ forward. OnStop keeps the first
 * error, which then blocks every later Ask.
 */
#include "platform/user/ScriptUser.h"

#include "platform/user/UserText.h"

#include <fstream>
#include <iostream>
#include <sstream>

ScriptUser::ScriptUser(std::wstring_view text, std::wstring name) : name_(std::move(name))
{
    std::size_t start = 0;
    // Blank lines are kept so that an index plus one is the line's number in messages: "a\n\nb\n"
    // gives "a", "" and "b", the last newline adding nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) {
            if (start < text.size())
                lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    SetEcho(&std::cout);
}

ScriptUser ScriptUser::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UserScriptError(L"не удаётся прочитать сценарий " + UserFromUtf8(path));
    std::ostringstream text;
    text << in.rdbuf();
    return ScriptUser(UserFromUtf8(text.str()), UserFromUtf8(path));
}

UserAnswer ScriptUser::Ask(const UserRequest& request)
{
    if (error_)
        throw *error_;
    return LineUser::Ask(request);
}

std::optional<UserLine> ScriptUser::NextLine(const UserRequest&)
{
    if (next_ >= lines_.size())
        return std::nullopt;
    ++next_;
    return UserLine{static_cast<int>(next_), lines_[next_ - 1]};
}

void ScriptUser::OnStop(const UserScriptError& error)
{
    if (!error_)
        error_ = error;
}
