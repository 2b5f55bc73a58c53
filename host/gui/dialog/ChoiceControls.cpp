// Combo boxes (drop-down lists and editable ones) and list boxes.
#include "host/gui/dialog/FormControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

QStringList EntryList(const std::vector<std::wstring>& entries)
{
    QStringList list;
    for (const auto& e : entries)
        list << QString::fromStdWString(e);
    return list;
}

class CComboControl : public CFormControl
{
public:
    CComboControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        combo_ = new QComboBox(parent);
        combo_->setEditable(control.editable);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        SetWidget(combo_);
        Connect(combo_, &QComboBox::activated, [this](int index) {
            UserAct act = ActOf(UserActKind::Choose);
            act.index = index;
            Send(act);
        });
        if (control.editable)
            Connect(combo_->lineEdit(), &QLineEdit::editingFinished, [this] { Commit(); });
    }

    void Flush() override { Commit(); }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        const QStringList entries = EntryList(control.entries);
        QStringList now;
        for (int i = 0; i < combo_->count(); ++i)
            now << combo_->itemText(i);
        if (now != entries) {
            combo_->clear();
            combo_->addItems(entries);
        }
        combo_->setCurrentIndex(control.selected.empty() ? -1 : control.selected.front());
        shown_ = QString::fromStdWString(control.value);
        if (combo_->isEditable())
            combo_->setEditText(shown_);
    }

private:
    void Commit()
    {
        if (!combo_->isEditable())
            return;
        const QString text = combo_->currentText();
        if (text == shown_)
            return;
        // A text that is an entry is a choice of it, as the list would take it.
        shown_ = text;
        UserAct act = ActOf(UserActKind::Set);
        act.text = text.toStdWString();
        Send(act);
    }

    QComboBox* combo_;
    QString shown_;
};

class CListBoxControl : public CFormControl
{
public:
    CListBoxControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts)), multiple_(layout.multiSelect)
    {
        list_ = new QListWidget(parent);
        list_->setSelectionMode(multiple_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        SetWidget(list_);
        Connect(list_, &QListWidget::itemSelectionChanged, [this] { Selected(); });
        Connect(list_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
            UserAct act = ActOf(UserActKind::DblClick);
            act.index = list_->row(item);
            Send(act);
        });
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        const QStringList entries = EntryList(control.entries);
        QStringList now;
        for (int i = 0; i < list_->count(); ++i)
            now << list_->item(i)->text();
        if (now != entries) {
            list_->clear();
            list_->addItems(entries);
        }
        list_->clearSelection();
        for (int i : control.selected)
            if (QListWidgetItem* item = list_->item(i))
                item->setSelected(true);
        if (!control.selected.empty())
            list_->setCurrentRow(control.selected.front(), QItemSelectionModel::NoUpdate);
        selected_ = control.selected;
    }

private:
    void Selected()
    {
        std::vector<int> rows;
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->isSelected())
                rows.push_back(i);
        if (rows == selected_)
            return;
        selected_ = rows;
        if (multiple_) {
            UserAct act = ActOf(UserActKind::Rows);
            act.rows = rows;
            Send(act);
        } else if (!rows.empty()) {
            UserAct act = ActOf(UserActKind::Choose);
            act.index = rows.front();
            Send(act);
        }
    }

    QListWidget* list_;
    bool multiple_;
    std::vector<int> selected_;
};

} // namespace

std::unique_ptr<CFormControl> MakeChoiceControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    if (control.kind == UserControlKind::Combo)
        return std::make_unique<CComboControl>(control, layout, parent, std::move(acts));
    return std::make_unique<CListBoxControl>(control, layout, parent, std::move(acts));
}
