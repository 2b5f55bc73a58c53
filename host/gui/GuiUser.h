#pragma once
// The window's user: a person at the screen answers through the command line, the drawing view, message
// boxes, file dialogs and dialog windows; or a script drives the window, each of its lines answering as a
// script run at the terminal does.
//
// Every answer is a script line first (a click at a point request is "x,y", a pick ":pick 1A3", a message
// box ":answer yes"), read by the one reader of script lines, so a session done by hand reads as a script.

#include <optional>
#include <string>

#include "host/gui/dialog/ScriptedForms.h"
#include "platform/user/ScriptUser.h"
#include "platform/user/UserScriptWriter.h"

class CGuiWindow;

class GuiUser final : public ScriptUser
{
public:
    // A person answers in the window.
    explicit GuiUser(CGuiWindow& window);
    // The script answers; the window shows the drawing and what is printed as it runs.
    GuiUser(CGuiWindow& window, ScriptUser script);

    UserAnswer Ask(const UserRequest& request) override;

    // Where the person's session is written as a script, after each answer (none when empty).
    void SetRecord(std::string path) { record_ = std::move(path); }
    // Where screenshots of the dialogs a script works are saved (none when empty).
    void SetDialogShots(const std::string& folder) { scriptedForms_.SetScreenshotFolder(folder); }

protected:
    std::optional<UserLine> NextLine(const UserRequest& request) override;
    bool Forgiving() const override { return !scripted_; }
    void Tell(std::wstring_view message) override;
    void Echo(std::wstring_view text) override;
    void ShowForm(const UserForm& form) override;
    void FormActed(const UserForm& form) override;
    std::wstring SourceName() const override;

private:
    void Record();

    CGuiWindow& window_;
    bool scripted_;
    int number_ = 0;
    UserScriptWriter writer_;
    std::string record_;
    CScriptedForms scriptedForms_;
};
