#pragma once
// Writes a session as script lines (the grammar ScriptUser.h gives), so that what a person did at a
// screen replays through ScriptUser: each answer to a request, each act on a dialog, with the
// :dialog ... :end blocks nested as the dialogs opened.

#include "platform/user/User.h"

#include <string>
#include <string_view>
#include <vector>

// The line that gives this answer to this request; empty when no line can (a dialog, whose acts are
// written one by one).
std::wstring UserAnswerLine(const UserRequest& request, const UserAnswer& answer);

// The line of a :dialog block that gives this act.
std::wstring UserActLine(const UserAct& act);

// A text as a script writes it: quoted, with "" for a quote inside.
std::wstring UserQuoted(std::wstring_view text);

// A number as scripts read it: the shortest text that reads back as the same number.
std::wstring UserNumberText(double value);

class UserScriptWriter
{
public:
    void Answer(const UserRequest& request, const UserAnswer& answer);
    void OpenDialog(const UserForm& form);   // :dialog ID (the caption when the form has no id)
    void CloseDialog();                       // :end
    // An act is written before it is applied, since what it raises follows it; a refused act is
    // taken back with the mark Act returned.
    std::size_t Act(const UserAct& act);
    void TakeBack(std::size_t mark);

    const std::vector<std::wstring>& Lines() const { return lines_; }
    std::wstring Text() const;                // the lines, each ended by a line break
    // Writes the script (UTF-8) atomically; false when the file cannot be written.
    bool Save(const std::string& path) const;

private:
    void Add(std::wstring line);
    std::vector<std::wstring> lines_;
    int depth_ = 0;
};
