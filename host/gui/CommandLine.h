#pragma once
// The command line under the drawing: the printed lines, the prompt with the request's keywords as words
// to click, and the line the person types (Up and Down step through the lines typed before; at the command
// prompt the command names that begin with what is typed are offered with what each command does, and Tab
// completes the first of them).

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

class QCompleter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;

class CCommandLine final : public QWidget
{
public:
    explicit CCommandLine(QWidget* parent);

    // Called with the typed line when Enter is pressed, with a keyword when one is clicked, on Esc.
    std::function<void(const std::wstring&)> onLine;
    std::function<void(const std::wstring&)> onKeyword;
    std::function<void()> onEscape;

    void Output(std::wstring_view text);
    // The prompt of the request now asked and its keywords (global forms, "_Name", are not shown).
    void SetPrompt(const std::wstring& prompt, const std::vector<std::wstring>& keywords);
    void Focus();
    std::wstring Printed() const;
    // The names offered as they are typed (empty: none, as at a prompt of a command), each beside what
    // describe says of it.
    void SetCompletions(const std::vector<std::wstring>& names,
                        const std::function<std::wstring(const std::wstring&)>& describe = {});
    // Completes the typed text to the first name offered that begins with it (case folded); false when none.
    bool Complete();
    // The text typed so far.
    std::wstring Typed() const;
    void SetTyped(const std::wstring& text);

private:
    class CInput;
    QPlainTextEdit* history_;
    QLabel* prompt_;
    QWidget* keywords_;
    QHBoxLayout* keywordRow_;
    CInput* input_;
    QCompleter* completer_;
    std::vector<std::wstring> typed_;
    std::size_t back_ = 0;
};
