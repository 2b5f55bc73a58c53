#pragma once
// The designer's window: the drawing view, the command line below it, the menu and the module's commands.
// A request waits in a local event loop until the person answers it, as a modal dialog does, so every
// command still runs on the main thread as at the terminal.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QPoint>

#include "platform/user/User.h"

class CCommandLine;
class CCommandList;
class CDraftingBar;
class CDrawingView;
class CLayersPanel;
class NcApDocument;
class QEventLoop;
class QTabBar;

class CGuiWindow final : public QMainWindow
{
public:
    CGuiWindow();
    ~CGuiWindow() override;

    // The script line that answers the request, as the person gives it; nullopt when the window was closed
    // at the command prompt (the session then asks about unsaved changes and ends).
    std::optional<std::wstring> Await(const UserRequest& request);
    // Shows the drawing as it is now (the current document, its changes, ZOOM's view) and names it in the
    // title, marked while it has unsaved changes.
    void Refresh();
    // Whether a drawing has changes not saved (the session knows; without it, none are shown).
    std::function<bool(NcApDocument*)> unsaved;
    void Output(std::wstring_view text);

    CDrawingView& View() { return *view_; }
    CCommandLine& CommandLine() { return *commandLine_; }
    CCommandList& Commands() { return *commands_; }
    CDraftingBar& Drafting() { return *drafting_; }
    CLayersPanel& Layers() { return *layers_; }
    // The request now waiting for the person, or null; how many requests have waited so far.
    const UserRequest* Waiting() const { return request_; }
    int Asked() const { return asked_; }

    // Answers the waiting request with a script line (the view, the command line and the menu all come here).
    void Answer(std::wstring line);
    // Runs a command: at the command prompt at once, otherwise after the running command is cancelled.
    void RunCommand(const std::wstring& name);
    // The same for a command and the answers to its first requests, each a script line.
    void RunLines(std::vector<std::wstring> lines);
    // The command last run from the command prompt (Enter at an empty prompt and a right click repeat it).
    const std::wstring& LastCommand() const { return lastCommand_; }
    // A right click at the command prompt: the menu that repeats the last command or takes it back.
    void OfferRepeat(QPoint globalPos);
    // A double click on an entity at the command prompt: the module's edit command on it.
    void EditEntity(const std::wstring& handle);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    // The tabs of model space and the layouts, the current one chosen.
    void UpdateLayouts();
    void Typed(const std::wstring& text);
    std::wstring AskMessage(const UserRequest& request);
    std::wstring AskFile(const UserRequest& request);
    // The local names of every command, sorted without case, as the command line offers them.
    static std::vector<std::wstring> CommandNames();

    CDrawingView* view_;
    CCommandLine* commandLine_;
    CCommandList* commands_;
    CDraftingBar* drafting_;
    CLayersPanel* layers_;
    const UserRequest* request_ = nullptr;
    std::optional<std::wstring> answer_;
    QEventLoop* loop_ = nullptr;
    QTabBar* layouts_;
    std::vector<std::wstring> layoutNames_;   // by tab; empty for model space
    std::deque<std::wstring> pending_;        // lines the menu or a tab gives to the next requests
    bool cancelFirst_ = false;                // the running command is cancelled before they are given
    bool closing_ = false;
    std::wstring lastCommand_;
    int asked_ = 0;
};
