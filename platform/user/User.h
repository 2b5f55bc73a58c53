#pragma once
// The host and Windows offer here: a person at a screen who answers prompts, message boxes, dialogs and file choices.
// Our stand-in: every such request is plain data handed to one abstract User (a script, a terminal or a test answers).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class UserForm;

// A point in drawing units.
struct UserPoint
{
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const UserPoint&) const = default;
};

// What is asked. Each kind is answered by the script lines SCRIPTS.md gives for it.
enum class UserRequestKind
{
    Command,     // the command prompt: the next command line, or a host action (:save, :open)
    Point,       // a point, with an optional base point (rubber band)
    Corner,      // the opposite corner of a rectangle from the base point
    Distance,    // a distance: a number, or a point whose distance from the base point counts
    Angle,       // an angle: a number in degrees, or a point whose direction from the base point counts
    Real,        // a real number
    Integer,     // an integer
    String,      // a text
    Keyword,     // one of the request's keywords
    EntityPick,  // one entity: by handle, the last one made, or the one under a point
    Selection,   // a selection set, described as data (the drawing resolves geometry)
    Message,     // a message box with a set of buttons (not "MessageBox": Windows has a macro of that name)
    File,        // a file choice (open or save, one or several files)
    Folder,      // a folder choice
    Dialog,      // a modal dialog, driven through its UserForm until it closes
};

// Button sets and answers of a message box (the Windows MB_ and ID values are mapped in platform/win).
enum class UserButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class UserIcon { None, Error, Question, Warning, Information };
enum class UserButton { Ok, Cancel, Yes, No, Retry, Ignore, Abort };

// The buttons of a set, in the order they are shown (the first is the default unless told otherwise).
std::vector<UserButton> UserButtonsOf(UserButtons set);

// One request. Fields not used by a kind stay at their defaults.
struct UserRequest
{
    UserRequestKind kind = UserRequestKind::Command;
    std::wstring prompt;                  // the prompt line; a message box's caption; a file or folder dialog's title
    std::optional<UserPoint> base;        // Point, Corner, Distance, Angle: the base point
    std::vector<std::wstring> keywords;   // the keywords the answer may be instead of a value (the init-get list)
    bool noEmpty = false;                 // the init-get "no null" flag: an empty answer (:enter) is refused
    bool noZero = false;                  // the init-get "no zero" flag: 0 is refused (Distance, Real, Integer)
    bool noNegative = false;              // the init-get "no negative" flag: a value below 0 is refused
    bool arbitrary = false;               // the init-get "arbitrary input" flag: a text that is no value
                                          // comes back as typed, with the Keyword status

    // Message
    std::wstring text;                    // the message shown
    UserButtons buttons = UserButtons::Ok;
    UserIcon icon = UserIcon::None;
    int defaultButton = 0;                // index into UserButtonsOf(buttons)

    // File and Folder
    bool save = false;                    // File: a save dialog (one name, may not exist yet)
    bool multiple = false;                // File: several files may be chosen
    std::wstring filter;                  // File: "Description|*.ext;*.ext2|...|" as the framework writes it
    std::wstring defaultExt;              // File: extension added to a name typed without one
    std::wstring initial;                 // File: the proposed name; Folder: the folder shown first

    // Dialog
    UserForm* form = nullptr;
};

// How a request ended.
enum class UserStatus
{
    Ok,       // a value was given (or the dialog was driven until it closed)
    Keyword,  // one of the request's keywords was given (text holds it as the request lists it); also
              // how a Keyword request is answered
    Empty,    // Enter alone (:enter)
    Cancel,   // Esc (:esc)
    End,      // Command only: the input ended at the command prompt, a normal end of the session
};

// The command prompt's answer: a command to run, or an action the host performs itself.
enum class UserCommandKind { Run, Save, Open };

// An entity pick: by handle, the last entity made, or the entity under a point.
enum class UserPickKind { Handle, Last, Point };
struct UserPick
{
    UserPickKind kind = UserPickKind::Handle;
    std::wstring handle;                  // hexadecimal, as written
    UserPoint point;
};

// A selection set as the user described it; the drawing resolves it into entities. Points are picks: each
// selects the entity under it, as a click at a selection prompt does.
enum class UserSelectionKind { Handles, All, Window, Crossing, Last, Previous, Points };
struct UserSelection
{
    UserSelectionKind kind = UserSelectionKind::Handles;
    std::vector<std::wstring> handles;    // Handles
    std::vector<UserPoint> points;        // Points
    UserPoint first;                      // Window, Crossing: the two corners
    UserPoint second;
};

// One answer. Only the fields of the request's kind are meaningful.
struct UserAnswer
{
    UserStatus status = UserStatus::Ok;
    std::wstring text;                    // Command: the command line or the path of :save/:open; String; Keyword
    UserCommandKind command = UserCommandKind::Run;
    UserPoint point;                      // Point, Corner
    double real = 0;                      // Distance, Real; Angle in radians
    int integer = 0;                      // Integer
    UserPick pick;                        // EntityPick
    UserSelection selection;              // Selection
    UserButton button = UserButton::Ok;   // Message (the status stays Ok; :esc gives Cancel or Ok)
    std::vector<std::wstring> paths;      // File (one or several), Folder (one)

    bool Ok() const { return status == UserStatus::Ok; }
};

// ---------------------------------------------------------------------------------------------
// Dialogs reach the user as an abstract form. The window framework implements it for every dialog.

// The kinds of controls a form shows.
enum class UserControlKind
{
    Static, Edit, Button, Check, Radio, Group, Combo, List, ListCtrl, Tree, Tab, Spin, Slider, Progress, Other
};

// One control as the user sees it.
struct UserControl
{
    int id = 0;
    std::wstring name;                    // the symbolic id (IDC_...), when the form knows it; acts may use it
    UserControlKind kind = UserControlKind::Static;
    std::wstring label;                   // the caption of a static, button, check box, radio button or group
    std::wstring value;                   // an edit's or combo's text; a spin's, slider's or progress bar's position
    std::vector<std::wstring> entries;    // combo and list box entries, tab pages, tree items (two spaces a level)
    std::vector<std::wstring> columns;    // list control column headers
    std::vector<std::vector<std::wstring>> rows;  // list control cells, row by row
    std::vector<int> selected;            // selected entries or rows; a tab control's page (0-based)
    std::vector<int> checkedRows;         // list control rows whose check box is on
    bool enabled = true;
    bool visible = true;
    bool checked = false;                 // check box, radio button
    bool editable = false;                // a combo that takes typed text, a list control with label editing
};

// The acts of a :dialog block.
enum class UserActKind { Set, Check, Uncheck, Choose, Rows, Cell, Key, DblClick, RClick, Tab, Click, Close, Expect };
enum class UserKey { Up, Down, Home, End, Delete, Insert, Enter };

// One act on a form. Indexes (entries, rows, columns, pages) count from 0, as the controls do.
struct UserAct
{
    UserActKind kind = UserActKind::Click;
    int id = 0;                           // the control (resolved from the script's number or symbolic name)
    std::wstring text;                    // Set, Choose by text, Cell, Expect
    std::optional<int> index;             // Choose #n; Tab page; DblClick and RClick row; Expect cell row
    std::vector<int> rows;                // Rows
    int row = 0;                          // Cell
    int column = 0;                       // Cell; DblClick and RClick on a list control (0 unless named); Expect cell
    bool cancelEdit = false;              // Cell ... :esc: the edit starts and is cancelled
    UserKey key = UserKey::Enter;         // Key
};

// Whether an act was accepted; when not, why (shown to the person, or stops a script).
struct UserActResult
{
    bool accepted = true;
    std::wstring message;
    static UserActResult Accept() { return {}; }
    static UserActResult Refuse(std::wstring why) { return {false, std::move(why)}; }
};

// A modal dialog as the user sees it. Act may raise further requests (a nested dialog, a message box,
// a prompt) through KvCurrentUser() before it returns; they are answered in turn.
class UserForm
{
public:
    virtual ~UserForm() = default;
    virtual int DialogId() const = 0;                      // the template's numeric id
    virtual std::wstring DialogName() const { return {}; } // the template's symbolic id (IDD_...), if known
    virtual std::wstring Caption() const = 0;
    virtual std::vector<UserControl> Controls() const = 0;
    // The controls as far as an act's words name them (id, symbolic name, kind, label, state), without the
    // rows of list controls, which can be many: a form whose controls are cheap to describe gives Controls().
    virtual std::vector<UserControl> ControlHeads() const { return Controls(); }
    virtual UserActResult Act(const UserAct& act) = 0;
    virtual bool IsOpen() const = 0;                       // false once the dialog has ended
};

// The text a control shows, as `expect ID "text"` compares it: the value of edits, combos, spins,
// sliders and progress bars, the selected entry of a list box, tree or tab control, the first cell
// of a list control's first selected row, else the label.
std::wstring UserShownText(const UserControl& control);

// The common answer to `expect`: refuses with what the control shows when it differs from act.text.
UserActResult UserExpect(const UserControl& control, const UserAct& act);

// ---------------------------------------------------------------------------------------------

// A request the input cannot answer, an unexpected request in a test, or a failed check: the run stops.
// The host catches it at the command prompt, prints Message() and exits with status 3.
class UserScriptError : public std::runtime_error
{
public:
    UserScriptError(std::wstring message, int line = 0);
    const std::wstring& Message() const { return message_; }
    int Line() const { return line_; }   // 1-based line of the input, 0 when none

private:
    std::wstring message_;
    int line_;
};

// Whoever answers the requests of the host and the module.
class User
{
public:
    virtual ~User() = default;

    // Answers one request. A backend that cannot answer throws UserScriptError.
    virtual UserAnswer Ask(const UserRequest& request) = 0;

    // Command-line output (the host's messages and ncutPrintf). Kept for :expect-print, and echoed.
    void Print(std::wstring_view text);
    std::wstring Printed() const { return printed_; }                        // all output so far
    std::wstring_view PrintedSinceCheck() const;                              // output since the last check
    bool CheckPrinted(std::wstring_view needle);                              // a line since then contains it; resets

    // The last point given (LASTPOINT), which relative and polar points start from.
    UserPoint LastPoint() const { return lastPoint_; }
    void SetLastPoint(UserPoint p) { lastPoint_ = p; }

    // Convenience for callers; all go through Ask.
    UserAnswer AskCommand(std::wstring prompt);
    UserAnswer AskPoint(std::wstring prompt, std::optional<UserPoint> base = {});
    UserAnswer AskString(std::wstring prompt);
    UserButton AskMessageBox(std::wstring text, std::wstring caption, UserButtons buttons,
                             UserIcon icon = UserIcon::None, int defaultButton = 0);
    UserAnswer RunDialog(UserForm& form);

protected:
    // Where printed text goes besides the record (stdout, the terminal); nothing by default.
    virtual void Echo(std::wstring_view text) { (void)text; }

private:
    std::wstring printed_;
    std::size_t checkedUpTo_ = 0;
    UserPoint lastPoint_;
};

// The process-wide user the stand-ins ask. With none set it is a fallback that prints to stdout,
// answers a message box with its default button (printing the box) and cancels every other request.
User& KvCurrentUser();
User* KvSetCurrentUser(User* user);    // returns the previous one; nullptr restores the fallback

// Sets the current user for a scope (a test, a script run) and restores the previous one.
class KvScopedUser
{
public:
    explicit KvScopedUser(User& user) : previous_(KvSetCurrentUser(&user)) {}
    ~KvScopedUser() { KvSetCurrentUser(previous_); }
    KvScopedUser(const KvScopedUser&) = delete;
    KvScopedUser& operator=(const KvScopedUser&) = delete;

private:
    User* previous_;
};

// A short description of a request for messages (in Russian, as the user reads them): `point request "Укажите точку: "`.
std::wstring UserDescribe(const UserRequest& request);
