#pragma once
// The host offers here: its command line and dialogs on a screen.
// Our stand-in: prompts on a text terminal, read back as script lines (ScriptUser.h); a dialog is
// shown as a text form of its controls, driven with the acts of a :dialog block. A refused line is
// explained and the request asked again; `:dialog` and `:end` around the acts are optional.

#include "platform/user/UserLine.h"

#include <iosfwd>

class TerminalUser : public LineUser
{
public:
    TerminalUser(std::istream& in, std::ostream& out);

protected:
    std::optional<UserLine> NextLine(const UserRequest& request) override;
    bool Forgiving() const override { return true; }
    void Tell(std::wstring_view message) override;
    void ShowForm(const UserForm& form) override;
    std::wstring SourceName() const override { return L"terminal"; }

private:
    void Write(std::wstring_view text);

    std::istream& in_;
    std::ostream& out_;
    int number_ = 0;
};
