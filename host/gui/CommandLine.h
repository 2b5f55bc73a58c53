#pragma once
// The command line under the drawing: the printed lines, the prompt with the request's keywords as words
// to click, and the line the person types (Up and Down step through the lines typed before).

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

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

private:
    class CInput;
    QPlainTextEdit* history_;
    QLabel* prompt_;
    QWidget* keywords_;
    QHBoxLayout* keywordRow_;
    CInput* input_;
    std::vector<std::wstring> typed_;
    std::size_t back_ = 0;
};
