#pragma once
// One control of a form as a widget: made once from the control, shown again from the form after each
// act, and turning what the person does into the UserAct a script line would give.

#include "platform/user/User.h"
#include "platform/user/UserLayout.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CDialogUnits;

// Where a control's acts go (the form window applies them to the form).
using CFormActs = std::function<void(const UserAct&)>;

class CFormControl
{
public:
    CFormControl(const UserControl& control, const UserControlLayout& layout, CFormActs acts)
        : id_(control.id), kind_(control.kind), layout_(layout), acts_(std::move(acts))
    {
    }
    virtual ~CFormControl();
    CFormControl(const CFormControl&) = delete;
    CFormControl& operator=(const CFormControl&) = delete;

    int Id() const { return id_; }
    UserControlKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }
    // Whether the control lies under the others (group boxes, frames, tab controls, pictures).
    virtual bool Underneath() const { return false; }
    // Hands the form what was typed and not yet set (another act comes first, as the framework's edit
    // holds its text all along).
    virtual void Flush() {}

    // Shows the control's state as the form gives it, without sending acts back.
    void Show(const UserControl& control, const UserControlLayout& layout, const UserForm& form);

protected:
    void SetWidget(QWidget* widget) { widget_ = widget; }
    // Connects a signal of the control's widgets to a handler of the control. The widget outlives the
    // control (it goes with its window, or at the next turn of the loop); the connection goes with the
    // control, so nothing the widget signals later reaches a control that is gone.
    template <class Sender, class Signal, class Handler>
    void Connect(Sender* sender, Signal signal, Handler handler)
    {
        QObject::connect(sender, signal, &context_, std::move(handler));
    }
    // A handler for a widget's own hook (an event it turns into a call) that does nothing once the
    // control is gone.
    std::function<void()> Guarded(std::function<void()> handler)
    {
        return [alive = QPointer<QObject>(&context_), handler = std::move(handler)] {
            if (alive)
                handler();
        };
    }
    virtual void ShowState(const UserControl& control, const UserForm& form) = 0;
    void Send(UserAct act) const;
    UserAct ActOf(UserActKind kind) const;
    bool Showing() const { return showing_; }
    const UserControlLayout& Layout() const { return layout_; }

private:
    int id_;
    UserControlKind kind_;
    UserControlLayout layout_;
    CFormActs acts_;
    QObject context_;            // the receiver of every connection: destroyed with the control
    QPointer<QWidget> widget_;   // the window deletes it with itself; a control retired later must not
    bool showing_ = false;
};

// Makes the widget for a control inside parent.
using CFormControlMaker = std::unique_ptr<CFormControl>(const UserControl& control, const UserControlLayout& layout,
                                                         QWidget* parent, CFormActs acts);
CFormControlMaker MakeFormControl;

// The makers per group of kinds (one file each).
CFormControlMaker MakeButtonControl;
CFormControlMaker MakeStaticControl;
CFormControlMaker MakeEditControl;
CFormControlMaker MakeChoiceControl;
CFormControlMaker MakeListCtrlControl;
CFormControlMaker MakeTreeControl;
CFormControlMaker MakeTabControl;
CFormControlMaker MakeRangeControl;

// A control's text as the framework writes it (&& a literal ampersand, & before a mnemonic letter),
// for widgets that show mnemonics (buttons) and those that do not (labels).
QString MnemonicText(const std::wstring& text);
QString PlainText(const std::wstring& text);

// What a control has drawn on itself, as an image (null when nothing); white is see-through when asked.
QImage PictureImage(const UserPicture& picture, bool whiteClear);
