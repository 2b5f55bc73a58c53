#pragma once
// The host offers here: a person typing at the command line and clicking in dialogs.
// Our stand-in: the same input written down as a script; a line that cannot answer stops the run.
//
// Script grammar (UTF-8, one item a line, each answering the next request in order):
//   ; comment            blank lines and text after `;` (outside quotes) are skipped
//   NAME | _NAME         the command prompt: a command line
//   10,20  10,20,0       a point; @5,0 relative to the last point; 10<45 and @10<45 polar (degrees)
//   12.5  7  Да  "a b"   a number, a keyword (any case) or a string; "" inside quotes is one quote
//   :enter  :esc         an empty answer (Enter alone); cancel (Esc)
//   :pick H|last|POINT   an entity pick (H a hexadecimal handle)
//   :select H... | P... | all | window P P | crossing P P | last | previous   (each point P picks the
//                        entity under it; a bare point answers a selection or an entity pick too)
//   :answer BUTTON ["expected text"]   a message box (ok cancel yes no retry ignore abort); the box's
//                                      text must contain the expected text
//   :file "p"  :files "a" "b"  :folder "p"   file and folder choices
//   :dialog ID|"Caption" ... :end      the next request must be that modal dialog; the lines up to
//                                      :end are acts on it (UserLine.h) and the requests they raise; acts name a
//                                      control by id, symbolic name or label
//   :expect-print "text" a line printed since the previous :expect-print contains the text
//   :save "p"  :open "p" host actions, at the command prompt only
// Indexes in acts count from 0. The end of the script at the command prompt is a normal end;
// anywhere else, and on any line that does not answer, UserScriptError names the request and line.

#include "platform/user/UserLine.h"

#include <optional>
#include <string>
#include <vector>

class ScriptUser : public LineUser
{
public:
    // A script given as text; name is what messages call it.
    explicit ScriptUser(std::wstring_view text, std::wstring name = L"script");

    // Reads a script file; throws UserScriptError when it cannot be read.
    static ScriptUser FromFile(const std::string& path);

    // After a stop every request throws the same error again, so a caller that swallowed it
    // cannot run on out of step with the script.
    UserAnswer Ask(const UserRequest& request) override;
    const std::optional<UserScriptError>& Error() const { return error_; }

protected:
    std::optional<UserLine> NextLine(const UserRequest& request) override;
    void OnStop(const UserScriptError& error) override;
    std::wstring SourceName() const override { return name_; }

private:
    std::wstring name_;
    std::vector<std::wstring> lines_;
    std::size_t next_ = 0;
    std::optional<UserScriptError> error_;
};
