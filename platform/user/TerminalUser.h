#pragma once
// The host offers here: its command line and dialogs on a screen.
// Our stand-in: prompts on a text terminal, read back as script lines (ScriptUser.h); a dialog is
// shown once as a compact text form of its controls, driven with the acts of a :dialog block. A refused
// line is explained and the request asked again; `:dialog` and `:end` around the acts are optional.
//
// What a person types is turned into script lines first: Enter alone is `:enter` (at a file prompt it
// takes the proposed name), Esc is `:esc` (in a dialog, Cancel), a plain path answers a file or folder
// choice, a button's name (`Да`, `no`) a message box. In a dialog `?` shows the whole form again and
// `? ID` one control in full (every entry and row).

#include "platform/user/UserLine.h"

#include <iosfwd>
#include <map>
#include <memory>

// Where the terminal's lines come from: a line editor at a real terminal, or plain lines (a pipe, a test).
class TerminalInput
{
public:
    struct Line
    {
        std::wstring text;
        bool escape = false;   // Esc was pressed instead of a line
    };
    virtual ~TerminalInput() = default;
    // Shows the prompt and reads one line; nullopt at the end of input.
    virtual std::optional<Line> Read(std::wstring_view prompt) = 0;
};

// Plain lines: the prompt is written to out, a line read from in.
class StreamTerminalInput : public TerminalInput
{
public:
    StreamTerminalInput(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    std::optional<Line> Read(std::wstring_view prompt) override;

private:
    std::istream& in_;
    std::ostream& out_;
};

class TerminalUser : public LineUser
{
public:
    TerminalUser(std::istream& in, std::ostream& out);
    TerminalUser(std::unique_ptr<TerminalInput> input, std::ostream& out);

protected:
    std::optional<UserLine> NextLine(const UserRequest& request) override;
    bool Forgiving() const override { return true; }
    void Tell(std::wstring_view message) override;
    void ShowForm(const UserForm& form) override;
    void FormActed(const UserForm& form) override;
    std::wstring SourceName() const override { return L"terminal"; }

private:
    void Write(std::wstring_view text);
    void Display(const UserForm& form);
    // The script line a typed line stands for; nullopt when the terminal handled it itself.
    std::optional<std::wstring> Translate(const UserRequest& request, const std::wstring& typed);

    std::unique_ptr<TerminalInput> input_;
    std::ostream& out_;
    int number_ = 0;
    std::map<const UserForm*, std::map<int, std::wstring>> shown_;   // each open form's lines as last shown
};
