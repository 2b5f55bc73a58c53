#pragma once
// The commands as HELP lists them (the host's, then each group of the module), with a search line:
// a double click or Enter runs the command. A module command is described by the installation's file of
// descriptions (ReadDescriptions), a host command by HELP's summary.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <QWidget>

class NcEdCommand;
class QLineEdit;
class QTreeWidget;

class CCommandList final : public QWidget
{
public:
    explicit CCommandList(QWidget* parent);

    std::function<void(const std::wstring&)> onRun;
    // The one-line summary HELP gives a host command (empty for none).
    std::function<std::wstring(const std::wstring&)> summaryOf;

    // Reads the descriptions of the module's commands: one line each, the global name, a tab and the
    // description; empty lines and lines starting with '#' are skipped. False when the file cannot be read.
    bool ReadDescriptions(const std::filesystem::path& file);
    // The description of a module command by its global name (case folded); empty for none.
    std::wstring DescriptionOf(const std::wstring& globalName) const;

    // What the list says of a command: HELP's summary for the host's, the description for the module's.
    std::wstring Describe(const NcEdCommand& cmd) const;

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
    std::map<std::wstring, std::wstring> descriptions_;
};
