// Edits of one line and of several: the text typed is set when the focus leaves or Enter is pressed.
#include "host/gui/dialog/FormControl.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class CLineControl : public CFormControl
{
public:
    CLineControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        edit_ = new QLineEdit(parent);
        SetWidget(edit_);
        Connect(edit_, &QLineEdit::editingFinished, [this] { Commit(); });
    }

    void Flush() override { Commit(); }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        shown_ = QString::fromStdWString(control.value);
        if (edit_->text() != shown_)
            edit_->setText(shown_);
        edit_->setReadOnly(!control.editable);
        edit_->setEchoMode(Layout().password ? QLineEdit::Password : QLineEdit::Normal);
    }

private:
    void Commit()
    {
        if (edit_->isReadOnly() || edit_->text() == shown_)
            return;
        UserAct act = ActOf(UserActKind::Set);
        act.text = edit_->text().toStdWString();
        shown_ = edit_->text();
        Send(act);
    }

    QLineEdit* edit_;
    QString shown_;
};

class CTextBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> left;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (left)
            left();
    }
};

class CTextControl : public CFormControl
{
public:
    CTextControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        edit_ = new CTextBox(parent);
        edit_->setTabChangesFocus(true);
        edit_->left = Guarded([this] { Commit(); });
        SetWidget(edit_);
    }

    void Flush() override { Commit(); }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        // The framework's edits break lines with CR LF; the widget shows LF.
        shown_ = QString::fromStdWString(control.value);
        shown_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (edit_->toPlainText() != shown_)
            edit_->setPlainText(shown_);
        edit_->setReadOnly(!control.editable);
    }

private:
    void Commit()
    {
        if (edit_->isReadOnly() || edit_->toPlainText() == shown_)
            return;
        shown_ = edit_->toPlainText();
        QString text = shown_;
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        UserAct act = ActOf(UserActKind::Set);
        act.text = text.toStdWString();
        Send(act);
    }

    CTextBox* edit_;
    QString shown_;
};

} // namespace

std::unique_ptr<CFormControl> MakeEditControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    if (layout.multiline)
        return std::make_unique<CTextControl>(control, layout, parent, std::move(acts));
    return std::make_unique<CLineControl>(control, layout, parent, std::move(acts));
}
