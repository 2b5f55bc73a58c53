#include "host/gui/GuiUser.h"

#include <QApplication>

#include "host/gui/GuiText.h"
#include "host/gui/GuiWindow.h"
#include "host/gui/dialog/FormWindow.h"
#include "platform/user/UserText.h"

GuiUser::GuiUser(CGuiWindow& window)
    : ScriptUser(L"", L"window"), window_(window), scripted_(false), scriptedForms_(&window)
{
    SetEcho(nullptr);
}

GuiUser::GuiUser(CGuiWindow& window, ScriptUser script)
    : ScriptUser(std::move(script)), window_(window), scripted_(true), scriptedForms_(&window)
{
}

UserAnswer GuiUser::Ask(const UserRequest& request)
{
    // What the command changed so far is on screen before the next question; a script waits for nobody, so
    // the window is painted here.
    window_.Refresh();
    if (scripted_)
        QApplication::processEvents();
    if (!scripted_ && request.kind == UserRequestKind::Dialog && request.form) {
        UserAnswer a = RunFormWindow(&window_, *request.form, &writer_);
        Record();
        window_.Refresh();
        return a;
    }
    // Open dialogs step aside while the person picks in the drawing, and come back after.
    std::optional<CFormWindowsHidden> aside;
    if (PickedInDrawing(request))
        aside.emplace();
    UserAnswer a = ScriptUser::Ask(request);
    if (!scripted_) {
        writer_.Answer(request, a);
        Record();
    }
    return a;
}

void GuiUser::Record()
{
    if (!record_.empty() && !writer_.Save(record_))
        window_.Output(L"\n? не удаётся записать сценарий сеанса: " + UserFromUtf8(record_));
}

void GuiUser::ShowForm(const UserForm& form)
{
    scriptedForms_.Opened(form);
}

void GuiUser::FormActed(const UserForm& form)
{
    scriptedForms_.Acted(form);
}

std::optional<UserLine> GuiUser::NextLine(const UserRequest& request)
{
    if (scripted_) {
        // The script's answers show after their prompts, as if typed.
        std::optional<UserLine> line = ScriptUser::NextLine(request);
        const std::wstring text = line ? GuiTrimmed(line->text) : std::wstring();
        if (!text.empty() && text[0] != L';')
            window_.Output(request.prompt + text);
        return line;
    }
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
