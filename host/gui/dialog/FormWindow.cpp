#include "host/gui/dialog/FormWindow.h"

#include "host/gui/dialog/MenuWindow.h"
#include "platform/mfc/DialogLayout.h"
#include "platform/user/UserScriptWriter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QToolTip>

namespace {

// A combo box's rectangle holds its dropped list; on screen it is one line high.
constexpr int kComboUnits = 12;
// Controls of a form that gives no rectangles are stacked, this high each (dialog units).
constexpr int kStackedUnits = 14;

UserFont FontOf(const UserForm& form)
{
    UserFormLayout layout;
    return KvFormLayout(form, layout) ? layout.font : UserFont{};
}

} // namespace

CFormWindow::CFormWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer)
    : QDialog(parent), form_(form), writer_(writer), units_(FontOf(form))
{
    setFont(units_.Font());
    setWindowTitle(QString::fromStdWString(form.Caption()));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    page_ = new QWidget;
    scroll_->setWidget(page_);
    column->addWidget(scroll_);
    if (writer_)
        writer_->OpenDialog(form_);
    Refresh();
}

CFormWindow::~CFormWindow()
{
    // The controls and their connections go before the window: the base hides it, the focus leaves
    // an edit, and that edit would signal a control already gone.
    closing_ = true;
    placed_.clear();
    retired_.clear();
    if (writer_)
        writer_->CloseDialog();
}

void CFormWindow::Run()
{
    if (form_.IsOpen()) {
        running_ = true;
        show();
        raise();
        activateWindow();
        loop_.exec();
        running_ = false;
    }
    // What the hiding makes the controls say (an edit's focus leaving it) is no act of the person.
    closing_ = true;
    hide();
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void CFormWindow::Finish()
{
    if (running_)
        loop_.quit();
}

UserActResult CFormWindow::Apply(const UserAct& act)
{
    if (closing_ || !form_.IsOpen() || thrown_)
        return UserActResult::Refuse(L"диалог закрыт");
    // What was typed elsewhere reaches the form first.
    if (!flushing_) {
        flushing_ = true;
        for (auto& p : placed_)
            if (p.id != act.id && form_.IsOpen())
                p.control->Flush();
        flushing_ = false;
        if (!form_.IsOpen() || thrown_)
            return UserActResult::Refuse(L"диалог закрыт");
    }
    const std::size_t mark = writer_ ? writer_->Act(act) : 0;
    UserActResult result;
    try {
        result = form_.Act(act);
    } catch (...) {
        // Nothing may unwind through the toolkit's loop: the window closes and Run rethrows.
        thrown_ = std::current_exception();
        Finish();
        return UserActResult::Refuse(L"действие прервано");
    }
    if (!result.accepted) {
        if (writer_)
            writer_->TakeBack(mark);
        lastRefusal_ = result.message;
        const QWidget* where = ControlWidget(act.id);
        const QPoint at = where ? where->mapToGlobal(QPoint(0, where->height())) : mapToGlobal(QPoint(0, 0));
        QToolTip::showText(at, QString::fromStdWString(result.message), this);
    }
    if (!form_.IsOpen()) {
        Finish();
        return result;
    }
    Refresh();
    return result;
}

QWidget* CFormWindow::ControlWidget(int id) const
{
    for (const auto& p : placed_)
        if (p.id == id)
            return p.control->Widget();
    return nullptr;
}

QRect CFormWindow::Place(const UserControl& control, const UserControlLayout& layout, int index) const
{
    UserRect r = layout.rect;
    if (r.Empty()) {
        const int top = 4 + index * kStackedUnits;
        r = UserRect{4, top, 4 + 200, top + kStackedUnits - 2};
    }
    if (control.kind == UserControlKind::Combo)
        r.bottom = std::min(r.bottom, r.top + kComboUnits);
    return units_.ToPixels(r);
}

void CFormWindow::Build(const std::vector<UserControl>& controls, const std::vector<UserControlLayout>& layouts)
{
    // The old widgets go once the toolkit is back in its loop: one of them may be sending this act.
    for (auto& p : placed_)
        if (QWidget* w = p.control->Widget())
            w->hide();
    for (auto& p : placed_)
        retired_.push_back(std::move(p));
    placed_.clear();
    QMetaObject::invokeMethod(this, [this] { retired_.clear(); }, Qt::QueuedConnection);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const UserControl& c = controls[i];
        auto control = MakeFormControl(c, layouts[i], page_, [this](const UserAct& act) { Apply(act); });
        QWidget* w = control->Widget();
        // Tab stops where the template puts them, in the template's order (the order of creation).
        if (w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(layouts[i].tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        w->show();
        placed_.push_back(Placed{c.kind, c.id, std::move(control)});
    }
    // Group boxes, frames and tab controls lie under the controls they hold.
    for (auto& p : placed_)
        if (p.control->Underneath())
            p.control->Widget()->lower();
}

void CFormWindow::ShowBackground()
{
    UserPicture picture;
    if (!KvFormPicture(form_, 0, picture)) {
        if (background_)
            background_->hide();
        return;
    }
    if (!background_) {
        background_ = new QLabel(page_);
        background_->setAttribute(Qt::WA_TransparentForMouseEvents);
        background_->lower();
    }
    const QImage image = PictureImage(picture, true);
    background_->setGeometry(0, 0, page_->width(), page_->height());
    background_->setPixmap(QPixmap::fromImage(image.scaled(units_.X(picture.width), units_.Y(picture.height),
                                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    background_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    background_->show();
    background_->lower();
}

void CFormWindow::Refresh()
{
    const std::vector<UserControl> controls = form_.Controls();
    // A form that is no dialog of the framework (or gives no layout) has its controls stacked.
    UserFormLayout layout;
    if (!KvFormLayout(form_, layout) || layout.controls.size() != controls.size()) {
        layout.controls.assign(controls.size(), UserControlLayout{});
        layout.frame = UserRect{0, 0, 208, 8 + kStackedUnits * std::max<int>(2, static_cast<int>(controls.size()))};
        layout.sizable = false;
    }
    bool same = controls.size() == placed_.size();
    for (std::size_t i = 0; same && i < controls.size(); ++i)
        same = controls[i].id == placed_[i].id && controls[i].kind == placed_[i].kind;
    if (!same)
        Build(controls, layout.controls);
    setWindowTitle(QString::fromStdWString(form_.Caption()));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Handlers move and size controls as the dialog resizes: the rectangles are read each time.
        QWidget* w = placed_[i].control->Widget();
        w->setGeometry(Place(controls[i], layout.controls[i], static_cast<int>(i)));
        placed_[i].control->Show(controls[i], layout.controls[i], form_);
        // Composite widgets (a tab control's tabs over its frame) are laid out once they hold their
        // state, not at the next event.
        if (w->layout())
            w->layout()->activate();
    }
    // The window takes the dialog's size when the dialog changes it; a sizing frame lets the person
    // resize it down to the least size the dialog gives.
    if (layout.frame != shownFrame_) {
        shownFrame_ = layout.frame;
        const QSize size(units_.X(layout.frame.Width()), units_.Y(layout.frame.Height()));
        page_->setFixedSize(size);
        // What the screen leaves for a window (the title bar and a margin aside); a larger dialog scrolls.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
        const QSize room = screen ? screen->availableGeometry().size() - QSize(16, 48) : size;
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QSize shown = size;
        if (shown.width() > room.width())
            shown = QSize(room.width(), shown.height() + bar);
        if (shown.height() > room.height())
            shown = QSize(std::min(shown.width() + bar, room.width()), room.height());
        if (layout.sizable) {
            setMinimumSize(std::min(units_.X(layout.minWidth), shown.width()), std::min(units_.Y(layout.minHeight), shown.height()));
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(shown);
        } else {
            setFixedSize(shown);
        }
    }
    ShowBackground();
}

void CFormWindow::reject()
{
    UserAct esc;
    esc.kind = UserActKind::Click;
    esc.id = 2;   // IDCANCEL, which Esc sends whether or not the dialog has such a button
    Apply(esc);
}

void CFormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!form_.IsOpen())
        return;
    UserAct close;
    close.kind = UserActKind::Close;
    Apply(close);
}

void CFormWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        bool button = false;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && (b->isDefault() || (b->autoDefault() && b->hasFocus())))
                button = true;
        if (!button) {
            // With no default button Enter is IDOK, as the dialog manager sends it.
            UserAct ok;
            ok.kind = UserActKind::Click;
            ok.id = 1;
            Apply(ok);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

UserAnswer RunFormWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        parent = modal;
    if (form.DialogName() == L"menu")
        RunMenuWindow(parent, form, writer);
    else {
        CFormWindow window(parent, form, writer);
        window.Run();
    }
    return UserAnswer{};
}

CFormWindowsHidden::CFormWindowsHidden()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<CFormWindow*>(w); form && form->isVisible()) {
            hidden_.emplace_back(form);
            form->hide();
        }
}

CFormWindowsHidden::~CFormWindowsHidden()
{
    for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it)
        if (*it)
            (*it)->show();
}

bool PickedInDrawing(const UserRequest& request)
{
    using K = UserRequestKind;
    switch (request.kind) {
    case K::Point: case K::Corner: case K::Distance: case K::Angle: case K::EntityPick: case K::Selection: return true;
    default: return false;
    }
}
