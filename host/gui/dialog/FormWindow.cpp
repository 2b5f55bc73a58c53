#include "host/gui/dialog/FormWindow.h"

#include "platform/user/UserLine.h"
#include "platform/user/UserText.h"

#include <QDialog>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Q(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

const wchar_t* KindName(UserControlKind kind)
{
    static const wchar_t* const names[] = {L"надпись", L"поле", L"кнопка", L"флажок", L"переключатель",
                                           L"группа", L"список со вводом", L"список", L"таблица", L"дерево",
                                           L"вкладки", L"счётчик", L"ползунок", L"индикатор", L"элемент"};
    return names[static_cast<int>(kind)];
}

// The form as a plain list of its controls, with a line that takes the acts of a :dialog block
// ("click IDOK", "set 1001 \"текст\"", ...).
class CPlainForm final : public QDialog
{
public:
    CPlainForm(QWidget* parent, UserForm& form) : QDialog(parent), form_(form)
    {
        setWindowTitle(Q(form.Caption()));
        auto* layout = new QVBoxLayout(this);
        list_ = new QTreeWidget(this);
        list_->setColumnCount(4);
        list_->setHeaderLabels({QStringLiteral("Номер"), QStringLiteral("Вид"), QStringLiteral("Надпись"),
                                QStringLiteral("Значение")});
        list_->setRootIsDecorated(false);
        layout->addWidget(list_);
        message_ = new QLabel(this);
        message_->setWordWrap(true);
        layout->addWidget(message_);
        line_ = new QLineEdit(this);
        line_->setPlaceholderText(QStringLiteral("Действие: click ID, set ID \"текст\", choose ID \"строка\", close"));
        layout->addWidget(line_);
        QObject::connect(line_, &QLineEdit::returnPressed, this, [this] { ActLine(line_->text().toStdWString()); });
        QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
            UserAct click;
            click.kind = UserActKind::Click;
            click.id = item->data(0, Qt::UserRole).toInt();
            Act(click);
        });
        resize(640, 480);
        Show();
    }

protected:
    void reject() override
    {
        // Esc and the window's close box end the dialog as its Cancel does.
        UserAct close;
        close.kind = UserActKind::Close;
        Act(close);
    }

private:
    void Show()
    {
        list_->clear();
        for (const UserControl& c : form_.ControlHeads()) {
            if (!c.visible)
                continue;
            auto* item = new QTreeWidgetItem(list_);
            item->setText(0, c.name.empty() ? QString::number(c.id) : Q(c.name));
            item->setText(1, Q(KindName(c.kind)));
            item->setText(2, Q(c.label));
            std::wstring shown = UserShownText(c);
            if (c.kind == UserControlKind::Check || c.kind == UserControlKind::Radio)
                shown = c.checked ? L"[x]" : L"[ ]";
            item->setText(3, Q(shown == c.label ? std::wstring() : shown));
            item->setData(0, Qt::UserRole, c.id);
            item->setDisabled(!c.enabled);
        }
        list_->header()->resizeSections(QHeaderView::ResizeToContents);
    }

    void ActLine(const std::wstring& text)
    {
        auto words = UserSplitLine(text);
        if (auto* why = std::get_if<std::wstring>(&words))
            return Tell(*why);
        auto act = UserParseAct(std::get<std::vector<UserWord>>(words), form_);
        if (auto* why = std::get_if<std::wstring>(&act))
            return Tell(*why);
        line_->clear();
        Act(std::get<UserAct>(act));
    }

    void Act(const UserAct& act)
    {
        UserActResult r = form_.Act(act);
        Tell(r.accepted ? std::wstring() : r.message);
        if (!form_.IsOpen())
            return done(0);
        Show();
    }

    void Tell(const std::wstring& message) { message_->setText(Q(message)); }

    UserForm& form_;
    QTreeWidget* list_;
    QLabel* message_;
    QLineEdit* line_;
};

} // namespace

UserAnswer RunFormWindow(QWidget* parent, UserForm& form)
{
    CPlainForm window(parent, form);
    if (form.IsOpen())
        window.exec();
    return {};
}
