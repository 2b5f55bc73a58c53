/*
 * Turns everything the person does in the window into script lines that answer the session's
 * questions one at a time. Await publishes the open question in request_ and waits in a nested
 * event loop until Answer stores a line and quits that loop. Typed text reaches Answer through
 * Typed, while menus, layout tabs and panels go through RunLines, which queues its lines in
 * pending_ and cancels a running command first. Closing the window only sets closing_, and Await
 * then unwinds the command and ends the session. Message and file requests are answered by modal
 * dialogs instead. Refresh brings the view, layers, tabs and title up to date with the drawing.
 */
#include "host/gui/GuiWindow.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "host/gui/CommandLine.h"
#include "host/gui/CommandList.h"
#include "host/gui/DraftingBar.h"
#include "host/gui/DrawingView.h"
#include "host/gui/GuiText.h"
#include "host/gui/LayersPanel.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NrxApp.h"
#include "platform/user/UserButtonNames.h"

CGuiWindow::CGuiWindow()
{
    setWindowTitle(QStringLiteral("Kolvard — kvhost"));
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view_ = new CDrawingView(*this);
    column->addWidget(view_, 1);
    layouts_ = new QTabBar(centre);
    layouts_->setShape(QTabBar::RoundedSouth);
    layouts_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(layouts_);
    setCentralWidget(centre);
    // Listening to clicks rather than to changes of the current tab keeps setCurrentIndex in
    // UpdateLayouts from running a command. A click beside the tabs comes as -1 and is dropped.
    QObject::connect(layouts_, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab < 0 || static_cast<std::size_t>(tab) >= layoutNames_.size() || tab == layouts_->currentIndex())
            return;
        // An empty name stands for the model tab, which UpdateLayouts puts first.
        if (layoutNames_[tab].empty())
            return RunCommand(L"_MODEL");
        RunLines({L"_-LAYOUT", L"_Set", GuiQuoted(layoutNames_[tab])});
    });

    auto* lineDock = new QDockWidget(QStringLiteral("Командная строка"), this);
    lineDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    commandLine_ = new CCommandLine(lineDock);
    lineDock->setWidget(commandLine_);
    addDockWidget(Qt::BottomDockWidgetArea, lineDock);
    commandLine_->onLine = [this](const std::wstring& text) { Typed(text); };
    commandLine_->onEscape = [this] { Answer(L":esc"); };
    commandLine_->onKeyword = [this](const std::wstring& keyword) { Answer(GuiQuoted(keyword)); };

    auto* listDock = new QDockWidget(QStringLiteral("Команды"), this);
    commands_ = new CCommandList(listDock);
    listDock->setWidget(commands_);
    addDockWidget(Qt::RightDockWidgetArea, listDock);
    commands_->onRun = [this](const std::wstring& name) { RunCommand(name); };

    auto* layersDock = new QDockWidget(QStringLiteral("Слои"), this);
    layers_ = new CLayersPanel(layersDock);
    layersDock->setWidget(layers_);
    addDockWidget(Qt::RightDockWidgetArea, layersDock);
    layers_->onRun = [this](std::vector<std::wstring> lines) { RunLines(std::move(lines)); };

    drafting_ = new CDraftingBar(this);
    setStatusBar(drafting_);
    // The view gets a pointer to the bar's settings, so onChange only has to repaint it.
    view_->SetDrafting(&drafting_->Drafting());
    view_->onCursor = [this](double x, double y) { drafting_->ShowCursor(x, y); };
    drafting_->onChange = [this] { view_->update(); };

    BuildMenu();
    resize(1280, 860);
    // The drawing takes most of the window: the command line shows some eight lines, the list a column.
    resizeDocks({lineDock}, {170}, Qt::Vertical);
    resizeDocks({listDock}, {280}, Qt::Horizontal);
}

CGuiWindow::~CGuiWindow() = default;

void CGuiWindow::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    const struct {
        const char* text;
        QKeySequence::StandardKey key;
        const wchar_t* command;
    } items[] = {{"Создать", QKeySequence::New, L"_NEW"},
                 {"Открыть…", QKeySequence::Open, L"_OPEN"},
                 {"Сохранить", QKeySequence::Save, L"_SAVE"},
                 {"Сохранить как…", QKeySequence::SaveAs, L"_SAVEAS"}};
    for (const auto& item : items) {
        QAction* a = file->addAction(QString::fromUtf8(item.text));
        a->setShortcut(item.key);
        // The action fires long after the items array is gone, so the lambda holds its own copy of
        // the name.
        std::wstring command = item.command;
        QObject::connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("Выход"));
    quit->setShortcut(QKeySequence::Quit);
    QObject::connect(quit, &QAction::triggered, this, [this] { RunCommand(L"_QUIT"); });

    // Undo and redo take whole commands back; a running command is cancelled first, as for any menu item.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
    const struct {
        const char* text;
        QKeySequence key;
        const wchar_t* command;
    } edits[] = {{"Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z), L"_U"},
                 {"Повторить", QKeySequence(Qt::CTRL | Qt::Key_Y), L"_REDO"}};
    for (const auto& item : edits) {
        QAction* a = edit->addAction(QString::fromUtf8(item.text));
        a->setShortcut(item.key);
        std::wstring command = item.command;
        QObject::connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }

    QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
    QAction* extents = view->addAction(QStringLiteral("Показать всё"));
    QObject::connect(extents, &QAction::triggered, this, [this] { view_->ZoomExtents(); });
    QAction* white = view->addAction(QStringLiteral("Белый фон модели"));
    white->setCheckable(true);
    QObject::connect(white, &QAction::toggled, this, [this](bool on) { view_->SetWhiteModelBackground(on); });
    QAction* snaps = view->addAction(QStringLiteral("Режимы объектной привязки…"));
    QObject::connect(snaps, &QAction::triggered, this, [this] { drafting_->ChooseSnapModes(); });
    QAction* layers = view->addAction(QStringLiteral("Слои"));
    // The panel's parent is its dock, and showing that brings back one the person closed.
    QObject::connect(layers, &QAction::triggered, this, [this] { layers_->parentWidget()->show(); });
    QAction* list = view->addAction(QStringLiteral("Список команд"));
    QObject::connect(list, &QAction::triggered, this, [this] {
        commands_->parentWidget()->show();
        commands_->Focus();
    });
}

// Sources are tried in a fixed order: dialogs, queued lines, closing, then the person. Nothing is
// returned only when the window closes at a command prompt, which ends the session.
std::optional<std::wstring> CGuiWindow::Await(const UserRequest& request)
{
    // These boxes run their own modal loop and leave request_ null, so Answer drops anything that
    // arrives meanwhile. They come before the closing check, so a question about unsaved changes
    // still shows its box while the window closes.
    switch (request.kind) {
    case UserRequestKind::Message:
        return AskMessage(request);
    case UserRequestKind::File:
    case UserRequestKind::Folder:
        return AskFile(request);
    default:
        break;
    }
    // Lines the menu or a tab gave: the running command is cancelled first, then they answer in turn.
    if (cancelFirst_ && request.kind != UserRequestKind::Command && !pending_.empty())
        return std::wstring(L":esc");
    // The command prompt is reached, so the queue may now answer. A layout tab clicked inside a
    // command queues three lines: that command's prompts get ":esc", the command prompt takes
    // "_-LAYOUT", and the next two prompts take "_Set" and the quoted name.
    cancelFirst_ = false;
    if (!pending_.empty()) {
        std::wstring line = std::move(pending_.front());
        pending_.pop_front();
        Output(request.prompt + (line.starts_with(L":") ? L"" : line));
        return line;
    }
    if (closing_) {
        if (request.kind != UserRequestKind::Command)
            return std::wstring(L":esc");
        // Cleared before the session is told to end, so that if it stays open the next question
        // waits for the person again.
        closing_ = false;
        return std::nullopt;
    }

    // Points at the caller's object, so it must be null again before this call returns.
    request_ = &request;
    ++asked_;
    answer_.reset();
    commandLine_->SetPrompt(request.prompt, request.keywords);
    // Names are completed only at the command prompt, and the description is looked up by name
    // when it is asked for.
    commandLine_->SetCompletions(request.kind == UserRequestKind::Command ? CommandNames() : std::vector<std::wstring>{},
                                 [this](const std::wstring& name) {
                                     const NcEdCommand* cmd = ncedRegCmds()->lookupCmd(name.c_str());
                                     return cmd ? commands_->Describe(*cmd) : std::wstring();
                                 });
    view_->Take(&request);
    commands_->Update();
    drafting_->Update();
    if (!isVisible())
        show();
    commandLine_->Focus();
    QEventLoop loop;
    loop_ = &loop;
    // The loop can be left with neither an answer nor a close request, and then it simply waits
    // on.
    while (!answer_ && !closing_)
        loop.exec();
    loop_ = nullptr;
    request_ = nullptr;
    view_->Take(nullptr);
    commandLine_->SetPrompt(L"", {});
    // With closing_ set and the queue empty, the inner call returns from its closing branch
    // without waiting again.
    if (!answer_) {
        // The window is closing: a prompt is cancelled, the command prompt ends the session.
        return Await(request);
    }
    // The answer is echoed after its prompt, as the terminal shows what was typed; Esc as the word for it.
    // A pick or a selection is the script's form of a click: only a recorded script shows it.
    const bool act = answer_->starts_with(L":") && *answer_ != L":esc";
    Output(request.prompt + (*answer_ == L":esc" ? L"*Отмена*" : act ? L"" : *answer_));
    return answer_;
}

// The first answer wins: one that comes with no open question, or before Await has taken the
// previous one, is dropped. Quitting the loop lets Await go on.
void CGuiWindow::Answer(std::wstring line)
{
    if (!request_ || answer_)
        return;
    answer_ = std::move(line);
    if (loop_)
        loop_->quit();
}

// Decides what Enter in the command line means for the open question.
void CGuiWindow::Typed(const std::wstring& text)
{
    if (!request_)
        return;
    std::wstring trimmed = GuiTrimmed(text);
    const bool atCommand = request_->kind == UserRequestKind::Command;
    if (trimmed.empty()) {
        // Enter ends a selection with what was picked; at the command prompt it repeats the last command.
        if (auto selection = view_->EndSelection())
            return Answer(*selection);
        if (atCommand && !lastCommand_.empty())
            return Answer(lastCommand_);
        return Answer(L":enter");
    }
    // Only a name the command stack knows becomes the one to repeat, so a mistyped word leaves the
    // old one in place. Commands from menus go through RunLines and do not change it.
    if (atCommand && ncedRegCmds()->lookupCmd(trimmed.c_str()))
        lastCommand_ = trimmed;
    // A typed text answers a string request whole, spaces and all.
    if (request_->kind == UserRequestKind::String && trimmed[0] != L':')
        return Answer(GuiQuoted(text));
    // Lines that start with a colon come here even at a string request, so ":esc" typed there
    // still cancels instead of becoming the text ":esc".
    Answer(trimmed);
}

void CGuiWindow::RunCommand(const std::wstring& name)
{
    RunLines({name});
}

void CGuiWindow::OfferRepeat(QPoint globalPos)
{
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu must outlive this call and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!lastCommand_.empty()) {
        // Copied so that the action runs the command its label names, even if lastCommand_ changes
        // while the menu is open.
        const std::wstring command = lastCommand_;
        QAction* repeat = menu->addAction(QStringLiteral("Повторить %1").arg(QString::fromStdWString(command)));
        QObject::connect(repeat, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    QAction* undo = menu->addAction(QStringLiteral("Отменить"));
    QObject::connect(undo, &QAction::triggered, this, [this] { RunCommand(L"_U"); });
    menu->popup(globalPos);
}

void CGuiWindow::EditEntity(const std::wstring& handle)
{
    // The second line waits in the queue and answers the command's first prompt: handle 1A3 gives
    // ":select 1A3".
    RunLines({L"_ElemGEdit", L":select " + handle});
}

std::vector<std::wstring> CGuiWindow::CommandNames()
{
    std::vector<std::wstring> names;
    NcEdCommandStack* stack = ncedRegCmds();
    for (const std::wstring& group : stack->groupNames())
        for (const NcEdCommand* cmd : stack->commands(group.c_str()))
            names.push_back(cmd->localName());
    // Case is ignored, so "arc" comes before "Box" and capitals do not form a block of their own.
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) < 0;
    });
    return names;
}

void CGuiWindow::RunLines(std::vector<std::wstring> lines)
{
    if (lines.empty())
        return;
    // Replaces the queue: lines still waiting from an earlier click are dropped, not mixed with
    // the new ones.
    pending_.assign(lines.begin(), lines.end());
    // At the command prompt nothing needs cancelling, so the first line answers at once and the
    // rest wait for the prompts it raises.
    if (request_ && request_->kind == UserRequestKind::Command) {
        std::wstring first = std::move(pending_.front());
        pending_.pop_front();
        return Answer(first);
    }
    // Inside a command the open question is cancelled now, and the flag makes Await cancel the
    // command's further prompts. With no question open, Answer does nothing and the lines wait for
    // the next Await.
    cancelFirst_ = true;
    Answer(L":esc");
}

void CGuiWindow::Refresh()
{
    view_->Refresh();
    layers_->Update();
    UpdateLayouts();
    NcApDocument* doc = curDoc();
    QString name = QStringLiteral("Без имени");
    if (doc && *doc->fileName())
        name = QFileInfo(QString::fromStdWString(doc->fileName())).fileName();
    // The unsaved callback is optional; without it the title never gets its star.
    const bool changed = doc && unsaved && unsaved(doc);
    setWindowTitle(name + (changed ? QStringLiteral("*") : QString()) + QStringLiteral(" — Kolvard — kvhost"));
}

void CGuiWindow::UpdateLayouts()
{
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    // The model entry is there even without a database. Both lists grow together, so a tab's
    // number is also its index in layoutNames_, as the click handler expects.
    std::vector<std::wstring> names{L""};
    std::vector<QString> shown{QStringLiteral("Модель")};
    int current = 0;
    if (db) {
        NcDbObjectPointer<NcDbDictionary> dict(db->layoutDictionaryId(), NcDb::kForRead);
        std::vector<std::pair<int, std::wstring>> ordered;
        std::vector<NcDbObjectId> blocks;
        if (dict) {
            std::unique_ptr<NcDbDictionaryIterator> it(dict->newIterator());
            for (; it && !it->done(); it->next()) {
                NcDbObjectPointer<NcDbLayout> layout(it->objectId(), NcDb::kForRead);
                if (!layout || layout->getBlockTableRecordId() == db->modelSpaceId())
                    continue;
                ordered.emplace_back(layout->getTabOrder(), layout->getLayoutName());
                // Until the sort, current holds the layout's place in ordered as a negative number
                // counted from one: the second layout found gives -2, read back below as index 1.
                // Zero means the model tab.
                if (!db->tilemode() && layout->getBlockTableRecordId() == db->paperSpaceId())
                    current = -static_cast<int>(ordered.size());
            }
        }
        // The name is taken before sorting, because sorting moves the entries and the place would
        // then point at another layout.
        std::wstring currentName = current < 0 ? ordered[-current - 1].second : std::wstring();
        // A stable sort keeps layouts with equal tab order in dictionary order, so the tabs do not
        // swap between refreshes.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        current = 0;
        for (const auto& [order, name] : ordered) {
            if (!currentName.empty() && name == currentName)
                current = static_cast<int>(names.size());
            names.push_back(name);
            shown.push_back(QString::fromStdWString(name));
        }
    }
    // Refresh runs before each question, so the tabs are rebuilt only when the names or their
    // order changed.
    if (names != layoutNames_) {
        layoutNames_ = names;
        while (layouts_->count())
            layouts_->removeTab(0);
        for (const QString& tab : shown)
            layouts_->addTab(tab);
    }
    // Set from the database each time, which also moves the highlight back when a clicked tab's
    // command did not switch the layout.
    layouts_->setCurrentIndex(current);
}

void CGuiWindow::Output(std::wstring_view text)
{
    commandLine_->Output(text);
}

void CGuiWindow::closeEvent(QCloseEvent* event)
{
    // The session decides: it asks about unsaved changes and ends, or stays.
    event->ignore();
    // Without an open question there is no wait to end, and the request to close is dropped.
    if (!request_)
        return;
    // Await sees the flag when its loop quits, cancels prompts up to the command prompt and ends
    // the session there.
    closing_ = true;
    if (loop_)
        loop_->quit();
}

std::wstring CGuiWindow::AskMessage(const UserRequest& request)
{
    QMessageBox box(this);
    box.setWindowTitle(QString::fromStdWString(request.prompt));
    box.setText(QString::fromStdWString(request.text));
    // Indexed by the numeric value of request.icon, so the order must follow that enumeration and
    // a new value needs an entry here.
    const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                       QMessageBox::Warning, QMessageBox::Information};
    box.setIcon(icons[static_cast<int>(request.icon)]);
    std::vector<UserButton> buttons = UserButtonsOf(request.buttons);
    // Runs parallel to buttons: the same index gives the widget and its meaning in the steps
    // below.
    std::vector<QPushButton*> shown;
    for (UserButton b : buttons) {
        auto role = b == UserButton::Cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        shown.push_back(box.addButton(QString::fromStdWString(UserButtonNameOf(b).shown), role));
    }
    // Counted from zero; a number outside the list falls back to the first button. With two
    // buttons, 1 picks the second and 5 the first.
    std::size_t def = static_cast<std::size_t>(request.defaultButton);
    box.setDefaultButton(shown[def < shown.size() ? def : 0]);
    // Esc or the close box: Cancel where the box has it, else the only button (as Windows does).
    auto cancel = std::find(buttons.begin(), buttons.end(), UserButton::Cancel);
    if (cancel != buttons.end())
        box.setEscapeButton(shown[cancel - buttons.begin()]);
    else if (shown.size() == 1)
        box.setEscapeButton(shown[0]);
    // Written before the box opens, so the question stays in the command line's history after it
    // closes.
    Output(L"\n" + request.prompt + L": " + request.text);
    box.exec();
    // The answer carries the button's script name, not the caption shown on it.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (box.clickedButton() == shown[i])
            return std::wstring(L":answer ") + UserButtonNameOf(buttons[i]).name;
    return L":esc";
}

// Gives the choice as one script line, or ":esc" when the person cancels.
std::wstring CGuiWindow::AskFile(const UserRequest& request)
{
    QFileDialog dialog(this, QString::fromStdWString(request.prompt));
    const bool folder = request.kind == UserRequestKind::Folder;
    if (folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!request.initial.empty())
            dialog.setDirectory(QString::fromStdWString(request.initial));
    } else {
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet, while opening requires existing files.
        dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                        : request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setNameFilters(GuiNameFilters(request.filter));
        // The dialog adds this extension to a name typed without one.
        if (!request.defaultExt.empty())
            dialog.setDefaultSuffix(QString::fromStdWString(request.defaultExt));
        if (!request.initial.empty())
            dialog.selectFile(QString::fromStdWString(request.initial));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return L":esc";
    std::wstring line = folder ? L":folder" : request.multiple ? L":files" : L":file";
    // Each path is quoted on its own, so spaces do not split it: two files give :files "/a/b c.x"
    // "/a/d.x".
    for (const QString& path : dialog.selectedFiles())
        line += L" " + GuiQuoted(path.toStdWString());
    return line;
}
