// A tree: its items as the form lists them (two spaces a level), a click selects, double and right
// clicks go to the dialog.
#include "host/gui/dialog/FormControl.h"

#include <QTreeWidget>

namespace {

// items_ runs parallel to entries_: item i shows line i of the form's list. The same index
// therefore serves both ways, from the form's selection to an item and from a clicked item to an
// act.
class CTreeControl : public CFormControl
{
public:
    CTreeControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        tree_ = new QTreeWidget(parent);
        tree_->setHeaderHidden(true);
        tree_->setContextMenuPolicy(Qt::CustomContextMenu);
        SetWidget(tree_);
        Connect(tree_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item) { Send(ItemAct(UserActKind::Tab, item)); });
        Connect(tree_, &QTreeWidget::itemDoubleClicked,
                [this](QTreeWidgetItem* item) { Send(ItemAct(UserActKind::DblClick, item)); });
        // A right click on the empty part of the tree finds no item and sends nothing.
        Connect(tree_, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
            if (QTreeWidgetItem* item = tree_->itemAt(at))
                Send(ItemAct(UserActKind::RClick, item));
        });
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        // Rebuilding only on a change keeps the branches the person folded, since expandAll runs
        // after each rebuild.
        if (control.entries != entries_) {
            entries_ = control.entries;
            tree_->clear();
            items_.clear();
            std::vector<QTreeWidgetItem*> levels;
            for (const auto& e : entries_) {
                const std::size_t indent = e.find_first_not_of(L' ');
                // An odd space is rounded down, so three spaces are level 1. A blank entry counts
                // as level 0 and keeps its spaces as text.
                const std::size_t level = indent == std::wstring::npos ? 0 : indent / 2;
                const QString text = QString::fromStdWString(indent == std::wstring::npos ? e : e.substr(indent));
                // levels holds the path to the last item. After "A", "  B", "    C", the entry "
                // D" cuts it to A and becomes A's child. An entry that skips levels hangs from the
                // deepest item there is.
                levels.resize(std::min(levels.size(), level));
                QTreeWidgetItem* item = levels.empty() ? new QTreeWidgetItem(tree_, QStringList{text})
                                                       : new QTreeWidgetItem(levels.back(), QStringList{text});
                levels.push_back(item);
                items_.push_back(item);
            }
            tree_->expandAll();
        }
        tree_->clearSelection();
        // A negative index turns into a huge unsigned number and fails the same test as one past
        // the end.
        if (!control.selected.empty() && static_cast<std::size_t>(control.selected.front()) < items_.size())
            tree_->setCurrentItem(items_[static_cast<std::size_t>(control.selected.front())]);
    }

private:
    UserAct ItemAct(UserActKind kind, QTreeWidgetItem* item) const
    {
        UserAct act = ActOf(kind);
        act.index = static_cast<int>(std::find(items_.begin(), items_.end(), item) - items_.begin());
        return act;
    }

    QTreeWidget* tree_;
    std::vector<std::wstring> entries_;
    // Owned by tree_, whose clear() deletes them, so both are emptied together.
    std::vector<QTreeWidgetItem*> items_;
};

} // namespace

std::unique_ptr<CFormControl> MakeTreeControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CTreeControl>(control, layout, parent, std::move(acts));
}
