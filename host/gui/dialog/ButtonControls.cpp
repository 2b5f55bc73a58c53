// Push buttons, check boxes, radio buttons and group boxes.
#include "host/gui/dialog/FormControl.h"
#include "platform/mfc/DialogLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

class CPushControl : public CFormControl
{
public:
    CPushControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        button_ = new QPushButton(parent);
        SetWidget(button_);
        Connect(button_, &QPushButton::clicked, [this] { Send(ActOf(UserActKind::Click)); });
    }

protected:
    void ShowState(const UserControl& control, const UserForm& form) override
    {
        button_->setText(MnemonicText(control.label));
        button_->setDefault(Layout().isDefault);
        UserPicture picture;
        if (Layout().picture && KvFormPicture(form, control.id, picture)) {
            const QImage image = PictureImage(picture, false);
            button_->setIcon(QPixmap::fromImage(image));
            button_->setIconSize(button_->size() - QSize(6, 6));
        }
    }

private:
    QPushButton* button_;
};

class CCheckControl : public CFormControl
{
public:
    CCheckControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        box_ = new QCheckBox(parent);
        SetWidget(box_);
        Connect(box_, &QCheckBox::clicked,
                [this](bool on) { Send(ActOf(on ? UserActKind::Check : UserActKind::Uncheck)); });
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        box_->setText(MnemonicText(control.label));
        box_->setChecked(control.checked);
    }

private:
    QCheckBox* box_;
};

class CRadioControl : public CFormControl
{
public:
    CRadioControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        radio_ = new QRadioButton(parent);
        // The form keeps the group's one checked button: Qt must not uncheck the others itself.
        radio_->setAutoExclusive(false);
        SetWidget(radio_);
        Connect(radio_, &QRadioButton::clicked, [this] { Send(ActOf(UserActKind::Check)); });
    }

protected:
    void ShowState(const UserControl& control, const UserForm&) override
    {
        radio_->setText(MnemonicText(control.label));
        radio_->setChecked(control.checked);
    }

private:
    QRadioButton* radio_;
};

class CGroupControl : public CFormControl
{
public:
    CGroupControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
        : CFormControl(control, layout, std::move(acts))
    {
        group_ = new QGroupBox(parent);
        group_->setFocusPolicy(Qt::NoFocus);
        SetWidget(group_);
    }
    bool Underneath() const override { return true; }

protected:
    void ShowState(const UserControl& control, const UserForm&) override { group_->setTitle(PlainText(control.label)); }

private:
    QGroupBox* group_;
};

} // namespace

std::unique_ptr<CFormControl> MakeButtonControl(const UserControl& control, const UserControlLayout& layout, QWidget* parent, CFormActs acts)
{
    switch (control.kind) {
    case UserControlKind::Check: return std::make_unique<CCheckControl>(control, layout, parent, std::move(acts));
    case UserControlKind::Radio: return std::make_unique<CRadioControl>(control, layout, parent, std::move(acts));
    case UserControlKind::Group: return std::make_unique<CGroupControl>(control, layout, parent, std::move(acts));
    default: return std::make_unique<CPushControl>(control, layout, parent, std::move(acts));
    }
}
