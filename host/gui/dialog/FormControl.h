#pragma once
// One control of a form as a widget: made once from the control, shown again from the form after each
// act, and turning what the person does into the UserAct a script line would give.

#include "platform/user/User.h"

#include <QWidget>

#include <functional>
#include <memory>

class CDialogUnits;

// Where a control's acts go (the form window applies them to the form).
using CFormActs = std::function<void(const UserAct&)>;

class CFormControl
{
public:
    CFormControl(const UserControl& control, CFormActs acts) : id_(control.id), kind_(control.kind), acts_(std::move(acts)) {}
    virtual ~CFormControl();
    CFormControl(const CFormControl&) = delete;
    CFormControl& operator=(const CFormControl&) = delete;

    int Id() const { return id_; }
    UserControlKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }
    // Whether the control lies under the others (group boxes, frames, tab controls, pictures).
    virtual bool Underneath() const { return false; }

    // Shows the control's state as the form gives it, without sending acts back.
    void Show(const UserControl& control, const UserForm& form);

protected:
    void SetWidget(QWidget* widget) { widget_ = widget; }
    virtual void ShowState(const UserControl& control, const UserForm& form) = 0;
    void Send(UserAct act) const;
    UserAct ActOf(UserActKind kind) const;
    bool Showing() const { return showing_; }

private:
    int id_;
    UserControlKind kind_;
    CFormActs acts_;
    QWidget* widget_ = nullptr;
    bool showing_ = false;
};

// The widget for a control, made inside parent.
std::unique_ptr<CFormControl> MakeFormControl(const UserControl& control, QWidget* parent, CFormActs acts);

// Makers per group of kinds (one file each).
std::unique_ptr<CFormControl> MakeButtonControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeStaticControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeEditControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeChoiceControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeListCtrlControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeTreeControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeTabControl(const UserControl& control, QWidget* parent, CFormActs acts);
std::unique_ptr<CFormControl> MakeRangeControl(const UserControl& control, QWidget* parent, CFormActs acts);

// A control's text as the framework writes it (&& a literal ampersand, & before a mnemonic letter),
// for widgets that show mnemonics (buttons) and those that do not (labels).
QString MnemonicText(const std::wstring& text);
QString PlainText(const std::wstring& text);

// What a control has drawn on itself, as an image (null when nothing); white is see-through when asked.
QImage PictureImage(const UserPicture& picture, bool whiteClear);
