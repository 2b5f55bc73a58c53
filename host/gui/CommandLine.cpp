#include "host/gui/CommandLine.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

// The typed line: Esc cancels, Up and Down recall earlier lines.
class CCommandLine::CInput final : public QLineEdit
{
public:
    CInput(CCommandLine* line) : QLineEdit(line), line_(line) {}

protected:
    // Tab completes a command name rather than moving the focus.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
            line_->Complete();
            return true;
        }
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        auto& typed = line_->typed_;
        auto& back = line_->back_;
        switch (e->key()) {
        case Qt::Key_Escape:
            if (line_->onEscape)
                line_->onEscape();
            return;
        case Qt::Key_Up:
            if (back < typed.size())
                setText(QString::fromStdWString(typed[typed.size() - ++back]));
            return;
        case Qt::Key_Down:
            if (back > 0)
                --back;
            setText(back ? QString::fromStdWString(typed[typed.size() - back]) : QString());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            std::wstring text = this->text().toStdWString();
            clear();
            back = 0;
            if (!text.empty() && (typed.empty() || typed.back() != text))
                typed.push_back(text);
            if (line_->onLine)
                line_->onLine(text);
            return;
        }
        default:
            QLineEdit::keyPressEvent(e);
        }
    }

private:
    CCommandLine* line_;
};

CCommandLine::CCommandLine(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    history_ = new QPlainTextEdit(this);
    history_->setReadOnly(true);
    history_->setMaximumBlockCount(5000);
    history_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(history_, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    prompt_ = new QLabel(this);
    row->addWidget(prompt_);
    keywords_ = new QWidget(this);
    keywordRow_ = new QHBoxLayout(keywords_);
    keywordRow_->setContentsMargins(0, 0, 0, 0);
    keywordRow_->setSpacing(2);
    row->addWidget(keywords_);
    input_ = new CInput(this);
    row->addWidget(input_, 1);
    // The names offered in a list of two columns: the name, then what the command does.
    completer_ = new QCompleter(new QStandardItemModel(0, 2, this), this);
    auto* popup = new QTreeView;
    popup->setHeaderHidden(true);
    popup->setRootIsDecorated(false);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    completer_->setPopup(popup);
    popup->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setMaxVisibleItems(12);
    input_->setCompleter(completer_);
    layout->addLayout(row);
}

void CCommandLine::Output(std::wstring_view text)
{
    // Printed lines start with a line break: the text goes on at the end of the last line.
    QTextCursor end = history_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdWString(std::wstring(text)));
    history_->verticalScrollBar()->setValue(history_->verticalScrollBar()->maximum());
}

void CCommandLine::SetPrompt(const std::wstring& prompt, const std::vector<std::wstring>& keywords)
{
    // The prompt's own line breaks start it on a fresh line; the label shows its last line.
    std::wstring shown = prompt;
    if (auto nl = shown.find_last_of(L'\n'); nl != std::wstring::npos)
        shown = shown.substr(nl + 1);
    prompt_->setText(QString::fromStdWString(shown));
    while (QLayoutItem* item = keywordRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const std::wstring& k : keywords) {
        if (k.empty() || k[0] == L'_')
            continue;
        auto* word = new QPushButton(QString::fromStdWString(k), keywords_);
        word->setFlat(true);
        word->setCursor(Qt::PointingHandCursor);
        word->setFocusPolicy(Qt::NoFocus);
        word->setStyleSheet(QStringLiteral("QPushButton { color: #1a5fb4; text-decoration: underline; padding: 0 3px; }"));
        QObject::connect(word, &QPushButton::clicked, this, [this, k] {
            if (onKeyword)
                onKeyword(k);
        });
        keywordRow_->addWidget(word);
    }
    keywords_->setVisible(keywordRow_->count() > 0);
}

void CCommandLine::Focus()
{
    input_->setFocus();
}

std::wstring CCommandLine::Printed() const
{
    return history_->toPlainText().toStdWString();
}

void CCommandLine::SetCompletions(const std::vector<std::wstring>& names,
                                  const std::function<std::wstring(const std::wstring&)>& describe)
{
    auto* model = static_cast<QStandardItemModel*>(completer_->model());
    model->removeRows(0, model->rowCount());
    for (const std::wstring& n : names) {
        model->appendRow({new QStandardItem(QString::fromStdWString(n)),
                          new QStandardItem(describe ? QString::fromStdWString(describe(n)) : QString())});
    }
}

bool CCommandLine::Complete()
{
    const QString typed = input_->text().trimmed();
    if (typed.isEmpty())
        return false;
    const auto* model = static_cast<QStandardItemModel*>(completer_->model());
    for (int row = 0; row < model->rowCount(); ++row)
        if (const QString name = model->item(row, 0)->text(); name.startsWith(typed, Qt::CaseInsensitive)) {
            input_->setText(name);
            completer_->popup()->hide();
            return true;
        }
    return false;
}

std::wstring CCommandLine::Typed() const
{
    return input_->text().toStdWString();
}

void CCommandLine::SetTyped(const std::wstring& text)
{
    input_->setText(QString::fromStdWString(text));
}
