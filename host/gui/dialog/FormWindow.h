#pragma once
// A modal dialog on screen as its template lays it out: every control as a widget where the template
// puts it (dialog units mapped to pixels in the template's font), live while the dialog runs. Each
// thing the person does reaches the form as the UserAct a script line gives, and the window shows the
// form again after it; with a writer, the acts are written as script lines.

#include "host/gui/dialog/DialogUnits.h"
#include "host/gui/dialog/FormControl.h"
#include "platform/user/User.h"
#include "platform/user/UserLayout.h"

#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QPointer>

#include <exception>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class UserScriptWriter;

// Runs a dialog request over parent (over the topmost open dialog when one is open) until the form
// closes. A pop-up menu (the form "menu") opens as a menu at the cursor. What a handler throws
// leaves here, after the window has closed.
UserAnswer RunFormWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer = nullptr);

class CFormWindow : public QDialog
{
public:
    CFormWindow(QWidget* parent, UserForm& form, UserScriptWriter* writer = nullptr);
    ~CFormWindow() override;

    // Shows the window and waits in a local loop until the form closes; rethrows what an act threw.
    void Run();

    // One act of the person: written, applied, and the form shown again. A refused act's reason is
    // shown beside the control, and the control shows the form's state again.
    UserActResult Apply(const UserAct& act);
    const std::wstring& LastRefusal() const { return lastRefusal_; }
    // Shows the form again (a script acted on it).
    void ShowForm() { Refresh(); }

    // Leaves the local loop with the form still open (its owner then ends it as Esc would).
    void Abandon() { Finish(); }

    // The widget of a control (the first with that id), nullptr when none; the controls in the form's order.
    QWidget* ControlWidget(int id) const;
    std::size_t ControlCount() const { return placed_.size(); }
    const CFormControl& ControlAt(std::size_t i) const { return *placed_[i].control; }
    const CDialogUnits& Units() const { return units_; }
    UserForm& Form() const { return form_; }

protected:
    void reject() override;                        // Esc: IDCANCEL
    void closeEvent(QCloseEvent* event) override;  // the close box
    void keyPressEvent(QKeyEvent* event) override; // Enter without a default button: IDOK

private:
    struct Placed
    {
        UserControlKind kind;
        int id;
        std::unique_ptr<CFormControl> control;
    };
    void Refresh();
    void Build(const std::vector<UserControl>& controls, const std::vector<UserControlLayout>& layouts);
    QRect Place(const UserControl& control, const UserControlLayout& layout, int index) const;
    void ShowBackground();
    void Finish();

    UserForm& form_;
    UserScriptWriter* writer_;
    CDialogUnits units_;
    std::vector<Placed> placed_;
    std::vector<Placed> retired_;   // controls an act replaced, kept until the loop runs again
    QLabel* background_ = nullptr;
    // The controls lie on a page of the dialog's size; a dialog larger than the screen shows the page
    // scrollable within the screen, every control reachable.
    QScrollArea* scroll_;
    QWidget* page_;
    UserRect shownFrame_{0, 0, -1, -1};
    QEventLoop loop_;
    bool running_ = false;
    bool flushing_ = false;
    bool closing_ = false;   // the local loop has ended: nothing the controls say is applied
    std::exception_ptr thrown_;
    std::wstring lastRefusal_;
};

// Hides every open dialog while the person picks in the drawing, and brings them back after.
class CFormWindowsHidden
{
public:
    CFormWindowsHidden();
    ~CFormWindowsHidden();
    CFormWindowsHidden(const CFormWindowsHidden&) = delete;
    CFormWindowsHidden& operator=(const CFormWindowsHidden&) = delete;

private:
    std::vector<QPointer<CFormWindow>> hidden_;
};

// Whether a request is answered in the drawing (a point, an object, a selection): open dialogs step
// aside for it.
bool PickedInDrawing(const UserRequest& request);
