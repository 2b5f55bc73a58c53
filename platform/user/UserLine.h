#pragma once
// The one reader of script lines (ScriptUser.h gives the grammar), shared by the script, test and
// terminal users: splitting a line, matching it to a request, parsing dialog acts, and the engine.

#include "platform/user/User.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One word of a line; a quoted string is one word, without its quotes.
struct UserWord
{
    std::wstring text;
    bool quoted = false;
    bool operator==(const UserWord&) const = default;
};

// One line of input with its 1-based number in its source.
struct UserLine
{
    int number = 0;
    std::wstring text;
};

// Splits a line into words, dropping a `;` comment outside quotes. Inside quotes `""` is one quote.
// Fails (returns the reason) on an unterminated quote.
std::variant<std::vector<UserWord>, std::wstring> UserSplitLine(std::wstring_view line);

// Parses a point: `x,y`, `x,y,z`, `d<a` (polar, degrees) and their `@` forms relative to last.
std::optional<UserPoint> UserParsePoint(std::wstring_view text, UserPoint last);

// Parses a number as written in scripts (decimal point, optional sign and exponent).
std::optional<double> UserParseNumber(std::wstring_view text);

// The answer a line gives to a request, or why it cannot answer it. Lines of a :dialog block and
// :expect-print are not handled here. last is the point relative and polar points start from.
std::variant<UserAnswer, std::wstring> UserMatchLine(const UserRequest& request,
                                                     const std::vector<UserWord>& words, UserPoint last);

// The act a line of a :dialog block gives, with control ids resolved against the form, or why not.
std::variant<UserAct, std::wstring> UserParseAct(const std::vector<UserWord>& words, const UserForm& form);

// Whether a `:dialog` line's argument names this form (numeric id, symbolic id, or caption).
bool UserNamesForm(const UserWord& word, const UserForm& form);

// A user answering from lines: the script, test and terminal users differ only in where lines come
// from and what happens when a line cannot answer.
class LineUser : public User
{
public:
    UserAnswer Ask(const UserRequest& request) override;

    // Where printed text is echoed (UTF-8); nullptr for nowhere.
    void SetEcho(std::ostream* out) { echo_ = out; }

protected:
    // The next line for this request (blank and comment lines included); nullopt at the end of input.
    virtual std::optional<UserLine> NextLine(const UserRequest& request) = 0;

    // The run stops with this error (thrown right after): a script remembers it, a test reports it.
    virtual void OnStop(const UserScriptError& error) { (void)error; }

    // A person may retry a refused line: the reason is shown and the request asked again.
    virtual bool Forgiving() const { return false; }
    virtual void Tell(std::wstring_view message) { (void)message; }

    // A dialog has opened (the terminal shows its controls); an act has been applied to it (it may have closed).
    virtual void ShowForm(const UserForm& form) { (void)form; }
    virtual void FormActed(const UserForm& form) { (void)form; }

    // The name the messages give the input (a file name, "test", "terminal").
    virtual std::wstring SourceName() const = 0;

    void Echo(std::wstring_view text) override;

private:
    struct Read
    {
        UserLine line;
        std::vector<UserWord> words;
    };
    std::optional<Read> ReadItem(const UserRequest& request);
    void Refuse(const Read& item, const std::wstring& why);
    [[noreturn]] void Stop(std::wstring message, int line);
    [[noreturn]] void StopAtEnd(const UserRequest& request);
    UserAnswer RunForm(const UserRequest& request, std::optional<Read> pending);

    std::ostream* echo_ = nullptr;
    int lastNumber_ = 0;
};
