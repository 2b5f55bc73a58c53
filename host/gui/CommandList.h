#pragma once
// The commands as HELP lists them (the host's, then each group of the module), with a search line:
// a double click or Enter runs the command.

#include <functional>
#include <string>

#include <QWidget>

class QLineEdit;
class QTreeWidget;

class CCommandList final : public QWidget
{
public:
    explicit CCommandList(QWidget* parent);

    std::function<void(const std::wstring&)> onRun;
    // The one-line summary HELP gives a host command (empty for none).
    std::function<std::wstring(const std::wstring&)> summaryOf;

    // Reads the commands again when some were added or removed (the module adds its own as it loads).
    void Update();
    void Focus();
    // Shows the commands whose names or summaries contain the text (case folded).
    void Search(const std::wstring& text);

private:
    void RunItem();

    QLineEdit* search_;
    QTreeWidget* tree_;
    std::size_t count_ = 0;
};
