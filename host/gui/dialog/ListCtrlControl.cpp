// A list control in report view: columns, sub-items, check boxes, several rows selected, a click on a
// header, label and cell editing, double and right clicks on rows.
#include "host/gui/dialog/FormControl.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

// Each act sent from here ends with the form being shown again, so ShowState also runs after the
// person's own edits. Two things let the signal handlers tell the person's changes from the
// table's own: the text kept under Qt::UserRole in each cell, and the row list in selected_.
class CListCtrlControl : public CFormControl
{
public:
    CListCtrlControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        table_ = new QTableWidget(parent);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->setSelectionMode(layout.multiSelect ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
        table_->verticalHeader()->hide();
        table_->horizontalHeader()->setSectionsClickable(true);
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->setContextMenuPolicy(Qt::CustomContextMenu);
        // Double click is left out of the triggers, so it stays an act of its own; editing starts
        // with a click on a cell already selected or with the edit key.
        table_->setEditTriggers(control.editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                                 : QAbstractItemView::NoEditTriggers);
        table_->setShowGrid(false);
        SetWidget(table_);

        Connect(table_, &QTableWidget::itemSelectionChanged, [this] { Selected(); });
        Connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int column) {
            UserAct act = ActOf(UserActKind::Click);   // on a column header: click ID COL
            act.index = column;
            Send(act);
        });
        Connect(table_, &QTableWidget::cellDoubleClicked, [this](int row, int column) {
            UserAct act = ActOf(UserActKind::DblClick);
            act.index = row;
            act.column = column;
            Send(act);
        });
        // The point comes in viewport coordinates, which indexAt expects. A right click below the
        // last row finds no cell and sends nothing.
        Connect(table_, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
            const QModelIndex cell = table_->indexAt(at);
            if (!cell.isValid())
                return;
            UserAct act = ActOf(UserActKind::RClick);
            act.index = cell.row();
            act.column = cell.column();
            Send(act);
        });
        Connect(table_, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) { Changed(item); });
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        // A list without named columns still needs one to hold its rows; its header is hidden
        // below.
        const int columns = std::max<int>(1, static_cast<int>(control.columns.size()));
        table_->setColumnCount(columns);
        QStringList headers;
        for (const auto& c : control.columns)
            headers << QString::fromStdWString(c);
        table_->setHorizontalHeaderLabels(headers);
        table_->horizontalHeader()->setVisible(!control.columns.empty());
        // Rows past the new count go with their items; the others keep theirs and are refilled.
        table_->setRowCount(static_cast<int>(control.rows.size()));
        checks_ = Layout().rowChecks;
        for (int r = 0; r < static_cast<int>(control.rows.size()); ++r) {
            const auto& cells = control.rows[static_cast<std::size_t>(r)];
            const bool checked = std::find(control.checkedRows.begin(), control.checkedRows.end(), r) != control.checkedRows.end();
            for (int c = 0; c < columns; ++c) {
                // A row with fewer texts than columns is filled up with blanks.
                const QString text = static_cast<std::size_t>(c) < cells.size() ? QString::fromStdWString(cells[static_cast<std::size_t>(c)])
                                                                               : QString();
                QTableWidgetItem* item = table_->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    table_->setItem(r, c, item);
                }
                item->setText(text);
                // The text as shown, which Changed compares with the current one to tell typing
                // from a click on the check box.
                item->setData(Qt::UserRole, text);
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (control.editable)
                    flags |= Qt::ItemIsEditable;
                if (c == 0 && checks_) {
                    flags |= Qt::ItemIsUserCheckable;
                    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
                }
                item->setFlags(flags);
            }
        }
        // Every cell of a row is selected, because selectedRows() in Selected counts a row only
        // when all its columns are.
        table_->clearSelection();
        for (int r : control.selected)
            for (int c = 0; c < columns; ++c)
                if (QTableWidgetItem* item = table_->item(r, c))
                    item->setSelected(true);
        // Set last, since Selected skips an empty selection and would keep the old rows: after the
        // form cleared row 2, picking row 2 again would look like no change.
        selected_ = control.selected;
    }

private:
    void Selected()
    {
        std::vector<int> rows;
        for (const QModelIndex& index : table_->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The order of selectedRows() is not fixed, and the comparison with selected_ depends on
        // order. An empty selection sends no act.
        std::sort(rows.begin(), rows.end());
        if (rows == selected_ || rows.empty())
            return;
        // Stored before sending, because the act shows the form again and ShowState then puts the
        // form's own rows here.
        selected_ = rows;
        UserAct act = ActOf(UserActKind::Rows);
        act.rows = rows;
        Send(act);
    }

    // A cell's text typed in place, or a row's check box clicked.
    void Changed(QTableWidgetItem* item)
    {
        // itemChanged also fires for each text, flag and check state ShowState writes.
        if (Showing())
            return;
        // With "A" shown, typing "B" makes the two differ and gives a Cell act; a click on the box
        // leaves both "A".
        if (item->text() == item->data(Qt::UserRole).toString()) {
            // The text is as shown: what changed is the row's check box.
            if (item->column() != 0 || !checks_)
                return;
            UserAct act = ActOf(item->checkState() == Qt::Checked ? UserActKind::Check : UserActKind::Uncheck);
            act.index = item->row();
            Send(act);
            return;
        }
        UserAct act = ActOf(UserActKind::Cell);
        // A Cell act carries its row in row, while clicks and checks carry it in index.
        act.row = item->row();
        act.column = item->column();
        act.text = item->text().toStdWString();
        Send(act);
    }

    QTableWidget* table_;
    bool checks_ = false;
    // The rows last shown or sent.
    std::vector<int> selected_;
};

} // namespace

std::unique_ptr<CFormControl> MakeListCtrlControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    return std::make_unique<CListCtrlControl>(control, layout, parent, std::move(acts));
}
