#include "host/gui/GuiUser.h"

#include "host/gui/GuiWindow.h"
#include "host/gui/dialog/FormWindow.h"

GuiUser::GuiUser(CGuiWindow& window) : ScriptUser(L"", L"window"), window_(window), scripted_(false)
{
    SetEcho(nullptr);
}

GuiUser::GuiUser(CGuiWindow& window, ScriptUser script)
    : ScriptUser(std::move(script)), window_(window), scripted_(true)
{
}

UserAnswer GuiUser::Ask(const UserRequest& request)
{
    // What the command changed so far is on screen before the next question.
    window_.Refresh();
    if (!scripted_ && request.kind == UserRequestKind::Dialog && request.form) {
        UserAnswer a = RunFormWindow(&window_, *request.form);
        window_.Refresh();
        return a;
    }
    return ScriptUser::Ask(request);
}

std::optional<UserLine> GuiUser::NextLine(const UserRequest& request)
{
    if (scripted_)
        return ScriptUser::NextLine(request);
    std::optional<std::wstring> line = window_.Await(request);
    if (!line)
        return std::nullopt;
    return UserLine{++number_, *line};
}

void GuiUser::Tell(std::wstring_view message)
{
    window_.Output(L"\n? " + std::wstring(message));
}

void GuiUser::Echo(std::wstring_view text)
{
    ScriptUser::Echo(text);
    window_.Output(text);
}

std::wstring GuiUser::SourceName() const
{
    return scripted_ ? ScriptUser::SourceName() : L"window";
}
