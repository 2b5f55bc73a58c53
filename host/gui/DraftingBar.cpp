#include "host/gui/DraftingBar.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOsnap.h"

namespace {

NcDbDatabase* Working()
{
    return ncdbHostApplicationServices()->workingDatabase();
}

} // namespace

CDraftingBar::CDraftingBar(QWidget* window) : QStatusBar(window)
{
    coordinates_ = new QLabel(this);
    coordinates_->setMinimumWidth(220);
    addWidget(coordinates_);
    step_ = Button("ШАГ", Qt::Key_F9, [this] { drafting_.step = !drafting_.step; });
    grid_ = Button("СЕТКА", Qt::Key_F7, [this] { drafting_.grid = !drafting_.grid; });
    ortho_ = Button("ОРТО", Qt::Key_F8, [this] { drafting_.ortho = !drafting_.ortho; });
    snap_ = Button("ПРИВЯЗКА", Qt::Key_F3, [this] { ToggleSnaps(); });
    snap_->setToolTip(QStringLiteral("Объектная привязка (F3); правая кнопка: режимы привязки"));
    snap_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(snap_, &QWidget::customContextMenuRequested, this, [this] { ChooseSnapModes(); });
    Update();
}

QToolButton* CDraftingBar::Button(const char* text, int key, std::function<void()> toggle)
{
    auto* action = new QAction(QString::fromUtf8(text), parentWidget());
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::ApplicationShortcut);
    parentWidget()->addAction(action);
    QObject::connect(action, &QAction::triggered, this, [this, toggle] {
        toggle();
        Update();
        if (onChange)
            onChange();
    });
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setCheckable(true);
    button->setAutoRaise(true);
    addPermanentWidget(button);
    return button;
}

void CDraftingBar::ShowCursor(double x, double y)
{
    coordinates_->setText(QStringLiteral("%1, %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
}

void CDraftingBar::Update()
{
    step_->setChecked(drafting_.step);
    grid_->setChecked(drafting_.grid);
    ortho_->setChecked(drafting_.ortho);
    snap_->setChecked(nced::pickSnapModes(Working()) != 0);
}

void CDraftingBar::ToggleSnaps()
{
    NcDbDatabase* db = Working();
    if (!db)
        return;
    int modes = db->osmode();
    // Turned on with no mode chosen, the snaps take the usual ones.
    if ((modes & nced::kDefaultSnapModes) == 0)
        modes = nced::kDefaultSnapModes;
    else
        modes ^= nced::kSnapSuspended;
    db->setOsmode(static_cast<std::int16_t>(modes));
}

void CDraftingBar::ChooseSnapModes()
{
    NcDbDatabase* db = Working();
    if (!db)
        return;
    QDialog dialog(parentWidget());
    dialog.setWindowTitle(QStringLiteral("Режимы объектной привязки"));
    auto* column = new QVBoxLayout(&dialog);
    const struct {
        const char* text;
        int mode;
    } modes[] = {{"Конечная точка", nced::kSnapEnd},       {"Середина", nced::kSnapMid},
                 {"Центр", nced::kSnapCen},          {"Узел", nced::kSnapNode},
                 {"Пересечение", nced::kSnapInt},    {"Точка вставки", nced::kSnapIns},
                 {"Перпендикуляр", nced::kSnapPerp},       {"Ближайшая", nced::kSnapNear}};
    std::vector<std::pair<QCheckBox*, int>> boxes;
    for (const auto& m : modes) {
        auto* box = new QCheckBox(QString::fromUtf8(m.text), &dialog);
        box->setChecked(db->osmode() & m.mode);
        column->addWidget(box);
        boxes.emplace_back(box, m.mode);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int chosen = db->osmode() & ~nced::kDefaultSnapModes;
    for (const auto& [box, mode] : boxes)
        if (box->isChecked())
            chosen |= mode;
    db->setOsmode(static_cast<std::int16_t>(chosen));
    Update();
    if (onChange)
        onChange();
}
