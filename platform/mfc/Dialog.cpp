/*
 * Runs dialogs built from resource templates and lets a user object, not a message loop, work
 * their controls. A modal run finds the template, creates the window records, sends WM_INITDIALOG,
 * then hands the dialog to the current user, who can read it through control descriptions and
 * change it through acts. Each act is checked against the control's kind and state, then carried
 * out with the notifications a real control would send to its parent. EndDialog just records the
 * result and a flag that the modal run tests between its steps. Handlers may end the dialog or
 * destroy its window at many points, so the window and flag are tested again after calls that can
 * run them.
 */
#include "platform/mfc/Dialog.h"

#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/RangeMoves.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/WndState.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// The window class is tested first; for buttons the type is then cut out of the style by
// BS_TYPEMASK, since the same word holds unrelated flags. For example BS_AUTOCHECKBOX | WS_TABSTOP
// still gives Check. Button types not listed count as push buttons, and an unknown class becomes
// Other, for which Describe reports the text as a label.
UserControlKind KindOf(const KvWindow& w)
{
    using K = UserControlKind;
    if (w.IsClass(WC_BUTTON)) {
        switch (w.style & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return K::Check;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return K::Radio;
        case BS_GROUPBOX: return K::Group;
        default: return K::Button;
        }
    }
    if (w.IsClass(WC_STATIC)) return K::Static;
    if (w.IsClass(WC_EDIT)) return K::Edit;
    if (w.IsClass(WC_COMBOBOX)) return K::Combo;
    if (w.IsClass(WC_LISTBOX)) return K::List;
    if (w.IsClass(WC_LISTVIEW)) return K::ListCtrl;
    if (w.IsClass(WC_TREEVIEW)) return K::Tree;
    if (w.IsClass(WC_TABCONTROL)) return K::Tab;
    if (w.IsClass(UPDOWN_CLASS)) return K::Spin;
    if (w.IsClass(TRACKBAR_CLASS)) return K::Slider;
    if (w.IsClass(PROGRESS_CLASS)) return K::Progress;
    return K::Other;
}

// Looks at the window's own style bit, not at its parents, so a control of a dialog that is not
// yet shown still counts as visible.
bool Visible(const KvWindow& w)
{
    return (w.style & WS_VISIBLE) != 0;
}

bool Enabled(const KvWindow& w)
{
    return (w.style & WS_DISABLED) == 0;
}

// An entry by index or by text (exactly, else without case).
int EntryIndex(const std::vector<std::wstring>& entries, const UserAct& act)
{
    // An index takes precedence: when it is out of range the answer is -1, without falling back to
    // the text.
    if (act.index)
        return *act.index >= 0 && static_cast<std::size_t>(*act.index) < entries.size() ? *act.index : -1;
    // The exact pass runs over the whole list before the caseless one, so with entries "ABC" and
    // "abc" the text "abc" finds index 1, not 0. Among equal entries the first wins.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == act.text)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (UserSameFolded(entries[i], act.text))
            return static_cast<int>(i);
    // Callers treat -1 as no such entry and refuse the act.
    return -1;
}

std::vector<std::wstring> Texts(const std::vector<KvEntry>& entries)
{
    std::vector<std::wstring> out;
    for (const auto& e : entries)
        out.push_back(e.text);
    return out;
}

// Walks depth first and appends to both vectors in step, so texts[i] always belongs to nodes[i].
// The node passed in is not listed itself. With top nodes A (child B) and C the texts are "A", "
// B", "C". Choose passes a position in this list to CTreeCtrl::KvClickItem, so both must number
// the nodes alike.
void FlattenTree(const KvTreeNode& node, int depth, std::vector<std::wstring>& texts, std::vector<const KvTreeNode*>& nodes)
{
    for (const auto& child : node.children) {
        texts.push_back(std::wstring(static_cast<std::size_t>(depth) * 2, L' ') + child->text);
        nodes.push_back(child.get());
        FlattenTree(*child, depth + 1, texts, nodes);
    }
}

// The switch has no default, which lets a compiler warn when a key is added to UserKey; a value
// outside the list ends up as Enter.
WORD VirtualKey(UserKey key)
{
    switch (key) {
    case UserKey::Up: return VK_UP;
    case UserKey::Down: return VK_DOWN;
    case UserKey::Home: return VK_HOME;
    case UserKey::End: return VK_END;
    case UserKey::Delete: return VK_DELETE;
    case UserKey::Insert: return VK_INSERT;
    case UserKey::Enter: return VK_RETURN;
    }
    return VK_RETURN;
}

// Destroys a modal dialog's window however its run ends (exceptions of handlers included).
class WindowGuard
{
public:
    explicit WindowGuard(CWnd& wnd) : wnd_(wnd) {}
    ~WindowGuard()
    {
        // A handler may already have destroyed the window during the run, in which case the handle
        // is null and nothing is left to do.
        if (wnd_.m_hWnd)
            wnd_.DestroyWindow();
    }
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;

private:
    CWnd& wnd_;
};

} // namespace

// The WM_COMMAND messages with IDOK or IDCANCEL that RunModalLoop and Apply send reach OnOK and
// OnCancel through this map, so a derived class that maps or overrides them is respected for
// simulated input too.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// Creates no window. MAKEINTRESOURCE keeps the number in the pointer itself, so there is no text
// to own, and DialogId can answer before the dialog is opened.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // A null name passes IS_INTRESOURCE as well, so it is stored as null with help ID 0, and
    // FindTemplate then finds nothing.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    } else if (lpszTemplateName) {
        // The text is copied because the caller's buffer may be gone by the time the dialog opens.
        // The template pointer then points into m_strTemplateName, so the two must be changed
        // together.
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName.c_str();
    }
}

CDialog::~CDialog()
{
    // The record is cut loose from this object before it is destroyed. The derived part of the
    // object no longer exists here, so a message dispatched to it during destruction would run on
    // a half-destroyed dialog.
    if (KvWindow* w = KvWindowOf(m_hWnd)) {
        w->object = nullptr;
        m_hWnd = nullptr;
        KvDestroyWindow(w);
    }
}

const KvDialogTemplate* CDialog::FindTemplate() const
{
    HINSTANCE module = AfxGetResourceHandle();
    // Null must be caught before the next test, which would take it for resource number 0.
    if (!m_lpszTemplateName)
        return nullptr;
    if (IS_INTRESOURCE(m_lpszTemplateName))
        return KvFindDialogTemplate(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)));
    return KvFindDialogTemplate(module, m_lpszTemplateName);
}

// Fails when the template is missing or the object already has a window, so an open dialog cannot
// be created twice. It does not send WM_INITDIALOG itself; DoModal and Create do that after it
// succeeds.
BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool bChild)
{
    const KvDialogTemplate* t = FindTemplate();
    if (!t || m_hWnd)
        return FALSE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    m_nIDHelp = t->id;
    // The parent is remembered in m_pParentWnd in either case, but the window record gets it as
    // its parent just for a child dialog. Otherwise the dialog is a top-level window.
    KvWindow* parent = bChild && pParentWnd ? KvWindowOf(pParentWnd->m_hWnd) : nullptr;
    // The dialog starts hidden whatever the template says, so WM_INITDIALOG can fill the controls
    // first; RunModalLoop or Create shows it afterwards.
    DWORD style = t->style & ~static_cast<DWORD>(WS_VISIBLE);
    // WS_POPUP and WS_CHILD exclude each other, so one has to go when the other is set.
    if (parent)
        style = (style & ~static_cast<DWORD>(WS_POPUP)) | WS_CHILD;
    KvWindow* dialog = KvCreateWindow(WC_DIALOG, t->caption, style, t->rect, parent, static_cast<int>(t->id));
    dialog->name = t->name;
    // Controls are created in template order. DescribeControls depends on that order to pair a
    // field with the static text before it.
    for (const auto& item : t->items) {
        KvWindow* c = KvCreateWindow(item.className, item.text, item.style | WS_CHILD, item.rect, dialog, item.id,
                                     item.exStyle);
        c->name = item.name;
    }
    // Reset on each creation so the same object can be run again. This has to come before
    // WM_INITDIALOG, because OnInitDialog may already call EndDialog.
    m_bEnded = false;
    m_nModalResult = -1;
    // The object is attached once all the controls exist, so PreSubclassWindow can already reach
    // them.
    Attach(dialog->Handle());
    PreSubclassWindow();
    return TRUE;
}

// Returns -1 if the dialog could not be created, otherwise the value given to EndDialog.
INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate(m_pParentWnd))
        return -1;
    // Stands before WM_INITDIALOG so that an exception from that handler also destroys the window.
    // On a normal return the result is computed first and the window destroyed after it.
    WindowGuard guard(*this);
    SendMessage(WM_INITDIALOG, 0, 0);
    return RunModalLoop();
}

// Shows the dialog, delivers waiting messages, then gives it to the user object. The ended flag is
// tested anew at each stage, because initialization, a pumped message or the user may each have
// finished the dialog.
INT_PTR CDialog::RunModalLoop()
{
    // A dialog ended during WM_INITDIALOG is never shown and the user never gets it; its result is
    // returned at once.
    if (!m_bEnded) {
        Win().style |= WS_VISIBLE;
        Invalidate();
        KvPumpMessages();
    }
    if (!m_bEnded) {
        KvCurrentUser().RunDialog(*this);
        // Nobody acted on it to the end: Esc.
        if (!m_bEnded && m_hWnd)
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // An overridden OnCancel may decline to close, or the window may be gone without EndDialog
        // having run. The run must still finish, so the result is forced to IDCANCEL instead of
        // staying at -1.
        if (!m_bEnded)
            EndDialog(IDCANCEL);
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    // The same pointer is already stored, so the other overload skips its copying step.
    return Create(m_lpszTemplateName, pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Compares pointers, not text. An equal pointer is already stored, possibly as the buffer of
    // m_strTemplateName, and assigning that string from itself would be pointless.
    if (lpszTemplateName != m_lpszTemplateName) {
        if (IS_INTRESOURCE(lpszTemplateName)) {
            m_lpszTemplateName = lpszTemplateName;
        } else {
            m_strTemplateName = lpszTemplateName ? lpszTemplateName : L"";
            m_lpszTemplateName = m_strTemplateName.c_str();
        }
    }
    // Looked up here as well because the template's original style is needed below;
    // CreateFromTemplate strips WS_VISIBLE from the window it makes.
    const KvDialogTemplate* t = FindTemplate();
    if (!t || !CreateFromTemplate(pParentWnd))
        return FALSE;
    SendMessage(WM_INITDIALOG, 0, 0);
    // The initialization handler may have destroyed the window, so the handle is tested before
    // showing it.
    if (m_hWnd && (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Does not destroy the window. In a modal run RunModalLoop sees the flag and DoModal's guard
// destroys the window; until then handlers can still use the controls. A second call replaces the
// result of the first.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    BOOL focusFirst = OnInitDialog();
    // TRUE from OnInitDialog asks for the default focus, FALSE means the handler placed it. Even
    // on TRUE, a focus already inside this dialog is left alone, and a dialog that was ended or
    // destroyed in the handler gets none.
    if (focusFirst && m_hWnd && !m_bEnded)
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            if (!GetFocus() || !IsChild(GetFocus()))
                first->SetFocus();
    return focusFirst;
}

BOOL CDialog::OnInitDialog()
{
    // Copies the member variables into the controls through the data exchange. An override that
    // skips the base call leaves the controls unfilled.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // Reads the controls back into the members. If validation fails the dialog stays open and no
    // result is recorded.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// Closes without UpdateData, so what was entered in the controls is not copied to the members
// here.
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// For a dialog opened by a text name the number becomes known when CreateFromTemplate takes it
// from the template.
int CDialog::DialogId() const
{
    return static_cast<int>(m_nIDHelp);
}

std::wstring CDialog::DialogName() const
{
    KvWindow* w = KvWindowOf(m_hWnd);
    if (w)
        return w->name;
    const KvDialogTemplate* t = FindTemplate();
    return t ? t->name : std::wstring();
}

// An existing window answers with its current text, which the program may have changed since
// creation; before that the template's caption is used.
std::wstring CDialog::Caption() const
{
    KvWindow* w = KvWindowOf(m_hWnd);
    if (w)
        return w->text;
    const KvDialogTemplate* t = FindTemplate();
    return t ? t->caption : std::wstring();
}

// Builds a snapshot that holds copies, so it does not follow later changes to the window. With
// rows false a list control yields columns and editability but no cells, selection or checked
// rows, which spares copying a large table.
UserControl CDialog::Describe(const KvWindow& w, bool rows) const
{
    using K = UserControlKind;
    UserControl c;
    c.id = w.id;
    c.name = w.name;
    c.kind = KindOf(w);
    c.enabled = Enabled(w);
    c.visible = Visible(w);
    switch (c.kind) {
    case K::Static: case K::Button: case K::Check: case K::Radio: case K::Group:
        c.label = w.text;
        // The indeterminate state of a three-state box is reported as not checked.
        c.checked = w.check == BST_CHECKED;
        break;
    case K::Edit:
        c.value = w.text;
        c.editable = !w.readOnly;
        break;
    case K::Combo:
        c.value = w.text;
        c.entries = Texts(w.entries);
        if (w.current >= 0)
            c.selected = {w.current};
        // The two low style bits hold the combo type. CBS_DROPDOWNLIST sets both and allows no
        // typing; CBS_DROPDOWN and CBS_SIMPLE set one each and have an edit field.
        c.editable = (w.style & 0x3) != CBS_DROPDOWNLIST;
        break;
    case K::List:
        c.entries = Texts(w.entries);
        // Lists with multiple selection keep a flag on each entry, while a single-selection list
        // has just its current index, where a negative value means nothing is selected.
        if (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
            for (std::size_t i = 0; i < w.entries.size(); ++i)
                if (w.entries[i].selected)
                    c.selected.push_back(static_cast<int>(i));
        } else if (w.current >= 0) {
            c.selected = {w.current};
        }
        break;
    case K::Tab:
        c.entries = Texts(w.entries);
        if (w.current >= 0)
            c.selected = {w.current};
        break;
    case K::ListCtrl:
        for (const auto& col : w.columns)
            c.columns.push_back(col.text);
        c.editable = (w.style & LVS_EDITLABELS) != 0;
        if (!rows)
            break;
        for (std::size_t r = 0; r < w.rows.size(); ++r) {
            std::vector<std::wstring> cells;
            cells.reserve(std::max(w.rows[r].cells.size(), w.columns.size()));
            for (std::uint32_t n : w.rows[r].cells)
                cells.emplace_back(w.cellTexts.Text(n));
            // Pads short rows with empty cells and never cuts long ones: 2 cells under 4 columns
            // become 4, while 5 cells under 4 columns stay 5.
            cells.resize(std::max(cells.size(), w.columns.size()));
            c.rows.push_back(std::move(cells));
            if (w.rows[r].state & LVIS_SELECTED)
                c.selected.push_back(static_cast<int>(r));
            // The check box is the state image number kept in bits 12 to 15: 1 is unchecked, 2 is
            // checked. A state of 0x2000 shifted by 12 gives 2.
            if ((w.listExStyle & LVS_EX_CHECKBOXES) && ((w.rows[r].state & LVIS_STATEIMAGEMASK) >> 12) == 2)
                c.checkedRows.push_back(static_cast<int>(r));
        }
        break;
    case K::Tree: {
        std::vector<const KvTreeNode*> nodes;
        FlattenTree(w.treeRoot, 0, c.entries, nodes);
        // The selected node is found by address, and its position in the flattened list becomes
        // the reported index.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == w.treeSelected)
                c.selected = {static_cast<int>(i)};
        break;
    }
    case K::Spin: case K::Slider: case K::Progress:
        c.value = std::to_wstring(w.pos);
        break;
    default:
        c.label = w.text;
        break;
    }
    return c;
}

std::vector<UserControl> CDialog::Controls() const
{
    return DescribeControls(true);
}

std::vector<UserControl> CDialog::ControlHeads() const
{
    return DescribeControls(false);
}

std::vector<UserControl> CDialog::DescribeControls(bool rows) const
{
    std::vector<UserControl> out;
    KvWindow* dialog = KvWindowOf(m_hWnd);
    if (!dialog)
        return out;
    // Moves on with every child, so a label serves the control directly after it. In the order
    // static "Name", edit, edit, the first edit is labelled "Name" and the second stays without a
    // label.
    const KvWindow* previous = nullptr;
    for (const auto& child : dialog->children) {
        UserControl c = Describe(*child, rows);
        // A field's label is the static text just before it, as the dialog manager pairs them.
        if (c.label.empty() && previous && previous->IsClass(WC_STATIC)
            && (c.kind == UserControlKind::Edit || c.kind == UserControlKind::Combo || c.kind == UserControlKind::List
                || c.kind == UserControlKind::ListCtrl || c.kind == UserControlKind::Tree))
            c.label = previous->text;
        out.push_back(std::move(c));
        previous = child.get();
    }
    return out;
}

// Carries out one act and then delivers the messages it left in the queue, so the caller sees the
// dialog after its effects. A refused act pumps nothing, and neither does one that destroyed the
// window.
UserActResult CDialog::Act(const UserAct& act)
{
    if (!IsOpen())
        return UserActResult::Refuse(L"диалог закрыт");
    UserActResult result = Apply(act);
    if (result.accepted && m_hWnd)
        KvPumpMessages();
    return result;
}

// Checks the act, then performs it by changing the window record and notifying the dialog.
// Acceptance means the input was delivered, not that the program's handlers did what was hoped.
// Choose calls this again for tabs and trees, and not Act, so messages are pumped once per act.
UserActResult CDialog::Apply(const UserAct& act)
{
    using A = UserActKind;
    using K = UserControlKind;
    if (act.kind == A::Close) {
        SendMessage(WM_CLOSE, 0, 0);
        return UserActResult::Accept();
    }
    KvWindow* w = Win().Child(act.id);
    if (!w) {
        // OK and Cancel work even without such buttons, as Enter and Esc do in a Windows dialog:
        // the command is sent directly.
        if (act.kind == A::Click && (act.id == IDOK || act.id == IDCANCEL)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(act.id, BN_CLICKED), 0);
            return UserActResult::Accept();
        }
        return UserActResult::Refuse(L"в диалоге нет элемента " + std::to_wstring(act.id));
    }
    // What an act but expect needs of a list control is its kind, not its rows.
    UserControl shown = Describe(*w, act.kind == A::Expect);
    // Comes before the visibility and enabled tests, so expectations can also be checked on hidden
    // or disabled controls.
    if (act.kind == A::Expect)
        return UserExpect(shown, act);
    if (!Visible(*w))
        return UserActResult::Refuse(L"элемент " + std::to_wstring(act.id) + L" скрыт");
    if (!Enabled(*w))
        return UserActResult::Refuse(L"элемент " + std::to_wstring(act.id) + L" недоступен");
    // Handlers may destroy the control, after which w would dangle. The handle can still be tested
    // with IsWindow, and later steps do so before going on with w.
    HWND handle = w->Handle();
    CWnd* control = FromHandle(handle);
    auto refuse = [&](const std::wstring& why) { return UserActResult::Refuse(why); };
    // Moves the focus to the dialog so the control loses it and its kill-focus handling runs. If a
    // handler has already moved the focus elsewhere, that choice stands.
    auto leaveFocus = [&]() {
        if (IsWindow(handle) && m_hWnd && GetFocus() == control)
            SetFocus();
    };

    switch (act.kind) {
    case A::Set:
        if (shown.kind == K::Edit) {
            if (w->readOnly)
                return refuse(L"поле только для чтения");
            // Mirrors what an ES_NUMBER field lets a user type: "12" passes, "-5" and "1.5" are
            // refused. Empty text passes too, which clears the field.
            if ((w->style & ES_NUMBER)
                && !std::all_of(act.text.begin(), act.text.end(), [](wchar_t ch) { return std::iswdigit(ch) != 0; }))
                return refuse(L"в поле вводятся только цифры");
            control->SetFocus();
            static_cast<CEdit*>(control)->KvType(act.text.c_str());
            leaveFocus();
            return UserActResult::Accept();
        }
        if (shown.kind == K::Combo && shown.editable) {
            control->SetFocus();
            w->text = act.text;
            // Typed text drops the old selection; an entry equal to it without regard to case
            // becomes current again, otherwise the index stays -1.
            w->current = -1;
            for (std::size_t i = 0; i < w->entries.size(); ++i)
                if (UserSameFolded(w->entries[i].text, act.text))
                    w->current = static_cast<int>(i);
            KvNotifyCommand(*w, CBN_EDITUPDATE);
            KvNotifyCommand(*w, CBN_EDITCHANGE);
            leaveFocus();
            return UserActResult::Accept();
        }
        if (shown.kind == K::Slider) {
            // set ID "N": the thumb dragged to N.
            wchar_t* end = nullptr;
            const long pos = std::wcstol(act.text.c_str(), &end, 10);
            // The end pointer must reach the terminator, so "12x" is refused. Empty text needs its
            // own test, because there the pointer stands on the terminator although no number was
            // read.
            if (act.text.empty() || *end != L'\0')
                return refuse(L"положение ползунка задаётся целым числом");
            control->SetFocus();
            KvSliderMove(*w, TB_THUMBTRACK, static_cast<int>(pos));
            return UserActResult::Accept();
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не принимает ввод текста");

    case A::Check:
    case A::Uncheck: {
        // check ID ROW: a click on the check box of a list control's row (LVN_ITEMCHANGED).
        if (shown.kind == K::ListCtrl && act.index) {
            if (!(w->listExStyle & LVS_EX_CHECKBOXES))
                return refuse(L"в строках этого списка нет флажков");
            // Rows are counted from zero, so a list of 3 rows takes 0 to 2.
            if (*act.index < 0 || static_cast<std::size_t>(*act.index) >= w->rows.size())
                return refuse(L"в списке нет строки " + std::to_wstring(*act.index));
            control->SetFocus();
            static_cast<CListCtrl*>(control)->SetCheck(*act.index, act.kind == A::Check);
            return UserActResult::Accept();
        }
        auto* button = static_cast<CButton*>(control);
        if (shown.kind == K::Radio) {
            if (act.kind == A::Uncheck)
                return refuse(L"переключатель снимается выбором другого в его группе");
            control->SetFocus();
            button->KvClick();
            return UserActResult::Accept();
        }
        if (shown.kind != K::Check)
            return refuse(L"элемент " + std::to_wstring(act.id) + L" не флажок");
        int want = act.kind == A::Check ? BST_CHECKED : BST_UNCHECKED;
        control->SetFocus();
        // Clicks until the wanted state is reached; a box already in it gets no click and sends no
        // notification. Three-state boxes may need more than one click: in the Windows order
        // unchecked, checked, indeterminate, going from indeterminate to checked takes two. The
        // limit stops the loop when a handler keeps setting the state back.
        for (int clicks = 0; clicks < 3 && IsWindow(handle) && w->check != want && IsOpen(); ++clicks)
            button->KvClick();
        return UserActResult::Accept();
    }

    case A::Choose:
        if (shown.kind == K::Combo) {
            int i = EntryIndex(shown.entries, act);
            if (i < 0)
                return refuse(L"в списке нет строки " + (act.index ? L"#" + std::to_wstring(*act.index) : L"\"" + act.text + L"\""));
            control->SetFocus();
            // In Windows setting the selection from code sends no notification, so the ones a
            // user's choice would cause are sent explicitly afterwards.
            static_cast<CComboBox*>(control)->SetCurSel(i);
            KvNotifyCommand(*w, CBN_SELCHANGE);
            if (IsWindow(handle))
                KvNotifyCommand(*w, CBN_SELENDOK);
            return UserActResult::Accept();
        }
        if (shown.kind == K::List) {
            int i = EntryIndex(shown.entries, act);
            if (i < 0)
                return refuse(L"в списке нет строки " + (act.index ? L"#" + std::to_wstring(*act.index) : L"\"" + act.text + L"\""));
            control->SetFocus();
            // In a multiple-selection list a choice toggles the entry, so choosing a selected one
            // clears it. In an extended list it replaces the whole selection, like a plain click.
            if (w->style & LBS_MULTIPLESEL) {
                w->entries[static_cast<std::size_t>(i)].selected = !w->entries[static_cast<std::size_t>(i)].selected;
            } else if (w->style & LBS_EXTENDEDSEL) {
                for (auto& e : w->entries)
                    e.selected = false;
                w->entries[static_cast<std::size_t>(i)].selected = true;
            }
            w->current = i;
            if (w->style & LBS_NOTIFY)
                KvNotifyCommand(*w, LBN_SELCHANGE);
            return UserActResult::Accept();
        }
        if (shown.kind == K::Tab || shown.kind == K::Tree) {
            // Tree items are compared without the indent that shows their level.
            std::vector<std::wstring> entries = shown.entries;
            if (shown.kind == K::Tree)
                for (auto& e : entries)
                    e.erase(0, e.find_first_not_of(L' '));
            int i = EntryIndex(entries, act);
            if (i < 0)
                return refuse(L"в элементе нет строки \"" + act.text + L"\"");
            // Passes the act on as a Tab act with the found index, so pages and tree nodes change
            // in one place, with the same notifications whether named by text or by number.
            UserAct tab = act;
            tab.kind = A::Tab;
            tab.index = i;
            return Apply(tab);
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не предлагает строк для выбора");

    case A::Rows:
        if (shown.kind == K::ListCtrl) {
            // All rows are checked before anything changes, so a refused act leaves the selection
            // as it was.
            for (int r : act.rows)
                if (r < 0 || static_cast<std::size_t>(r) >= w->rows.size())
                    return refuse(L"в списке нет строки " + std::to_wstring(r));
            if ((w->style & LVS_SINGLESEL) && act.rows.size() > 1)
                return refuse(L"в списке выбирается одна строка");
            auto* list = static_cast<CListCtrl*>(control);
            list->SetFocus();
            list->KvSelectRows(act.rows);
            // With rows 2 and 5, both are selected, the click on 2 leaves 2 alone, and the second
            // KvSelectRows brings 5 back. An empty list of rows clears the selection without a
            // click.
            if (IsWindow(handle) && !act.rows.empty())
                list->KvClickRow(act.rows.front(), 0);
            // The click on the first row selects it alone; the others join it as with Ctrl held.
            if (IsWindow(handle) && act.rows.size() > 1)
                list->KvSelectRows(act.rows);
            return UserActResult::Accept();
        }
        if (shown.kind == K::List && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
            for (int r : act.rows)
                if (r < 0 || static_cast<std::size_t>(r) >= w->entries.size())
                    return refuse(L"в списке нет строки " + std::to_wstring(r));
            control->SetFocus();
            for (std::size_t i = 0; i < w->entries.size(); ++i)
                w->entries[i].selected = std::find(act.rows.begin(), act.rows.end(), static_cast<int>(i)) != act.rows.end();
            // An empty list of rows clears every flag but leaves the current index where it was.
            w->current = act.rows.empty() ? w->current : act.rows.front();
            if (w->style & LBS_NOTIFY)
                KvNotifyCommand(*w, LBN_SELCHANGE);
            return UserActResult::Accept();
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не имеет строк для выделения");

    case A::Cell: {
        if (shown.kind != K::ListCtrl)
            return refuse(L"элемент " + std::to_wstring(act.id) + L" не таблица");
        if (!(w->style & LVS_EDITLABELS))
            return refuse(L"ячейки этого списка не редактируются");
        // A list without columns still has column 0, hence the lower bound of 1.
        if (act.row < 0 || static_cast<std::size_t>(act.row) >= w->rows.size() || act.column < 0
            || static_cast<std::size_t>(act.column) >= std::max<std::size_t>(1, w->columns.size()))
            return refuse(L"в списке нет ячейки " + std::to_wstring(act.row) + L" " + std::to_wstring(act.column));
        auto* list = static_cast<CListCtrl*>(control);
        // EditLabel is given just the row, so this click is what tells the program's handlers
        // which column is meant. They may also close the dialog, which is tested next.
        list->KvClickRow(act.row, act.column);
        if (!IsWindow(handle) || !IsOpen())
            return UserActResult::Accept();
        CEdit* editor = list->EditLabel(act.row);
        if (!editor)
            return UserActResult::Accept();   // the list refused to edit: the click stays a click
        // A cancelled edit types nothing, but it still opens and ends the editor, so the program
        // sees both the begin and the end of the edit.
        if (!act.cancelEdit)
            editor->KvType(act.text.c_str());
        list->KvEndLabelEdit(act.cancelEdit);
        return UserActResult::Accept();
    }

    case A::Key: {
        WORD vk = VirtualKey(act.key);
        if (shown.kind == K::ListCtrl) {
            control->SetFocus();
            static_cast<CListCtrl*>(control)->KvKey(vk);
            return UserActResult::Accept();
        }
        if (shown.kind == K::Tree) {
            control->SetFocus();
            static_cast<CTreeCtrl*>(control)->KvKey(vk);
            return UserActResult::Accept();
        }
        if (shown.kind == K::List) {
            control->SetFocus();
            int n = static_cast<int>(w->entries.size());
            int at = w->current;
            int next = at;
            switch (vk) {
            // With no current entry both arrows go to the first one; otherwise the move stops at
            // the ends. In a list of 3 with index 2 current, Down gives min(2, 3) = 2, so nothing
            // changes and no notification is sent.
            case VK_UP: next = at < 0 ? 0 : std::max(0, at - 1); break;
            case VK_DOWN: next = at < 0 ? 0 : std::min(n - 1, at + 1); break;
            case VK_HOME: next = 0; break;
            case VK_END: next = n - 1; break;
            default: break;
            }
            // The test for n also covers End in an empty list, where next would be -1.
            if (n > 0 && next != at) {
                w->current = next;
                // In an extended list the selection follows the arrow; in a multiple-selection
                // list the flags stay and just the current index moves.
                if (w->style & LBS_EXTENDEDSEL)
                    for (std::size_t i = 0; i < w->entries.size(); ++i)
                        w->entries[i].selected = static_cast<int>(i) == next;
                if (w->style & LBS_NOTIFY)
                    KvNotifyCommand(*w, LBN_SELCHANGE);
            }
            return UserActResult::Accept();
        }
        if (shown.kind == K::Spin) {
            // The arrows of a spin (or the arrow keys in its buddy).
            if (act.key != UserKey::Up && act.key != UserKey::Down)
                return refuse(L"у счётчика есть только стрелки up и down");
            KvSpinStep(*w, act.key == UserKey::Up);
            return UserActResult::Accept();
        }
        if (shown.kind == K::Slider) {
            // Starts at -1 because TB_LINEUP is 0 and could not be told from an unsupported key.
            int code = -1;
            switch (act.key) {
            case UserKey::Up: code = TB_LINEUP; break;
            case UserKey::Down: code = TB_LINEDOWN; break;
            case UserKey::Home: code = TB_TOP; break;
            case UserKey::End: code = TB_BOTTOM; break;
            default: break;
            }
            if (code < 0)
                return refuse(L"ползунок двигают клавиши up, down, home и end");
            control->SetFocus();
            KvSliderMove(*w, code);
            return UserActResult::Accept();
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не принимает клавиш");
    }

    case A::DblClick:
    case A::RClick: {
        // A missing index becomes -1, which the range checks for lists below refuse.
        int row = act.index.value_or(-1);
        if (shown.kind == K::ListCtrl) {
            if (row < 0 || static_cast<std::size_t>(row) >= w->rows.size())
                return refuse(L"в списке нет строки " + std::to_wstring(row));
            if (act.column < 0 || static_cast<std::size_t>(act.column) >= std::max<std::size_t>(1, w->columns.size()))
                return refuse(L"в списке нет столбца " + std::to_wstring(act.column));
            auto* list = static_cast<CListCtrl*>(control);
            if (act.kind == A::DblClick) {
                // As in Windows, a double click begins with a plain click. Its handler may close
                // the dialog or destroy the list, and then the second notification is not sent.
                list->KvClickRow(row, act.column, NM_CLICK);
                if (IsWindow(handle) && IsOpen())
                    list->KvClickRow(row, act.column, NM_DBLCLK);
                return UserActResult::Accept();
            }
            // A nonzero result from the click means the right click was handled. Otherwise the
            // dialog gets WM_CONTEXTMENU, with the list's handle and the cursor's screen position,
            // as default processing would send it.
            if (!list->KvClickRow(row, act.column, NM_RCLICK) && IsWindow(handle) && IsOpen()) {
                POINT p;
                GetCursorPos(&p);
                SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle), MAKELPARAM(p.x, p.y));
            }
            return UserActResult::Accept();
        }
        if (shown.kind == K::List && act.kind == A::DblClick) {
            if (row < 0 || static_cast<std::size_t>(row) >= w->entries.size())
                return refuse(L"в списке нет строки " + std::to_wstring(row));
            control->SetFocus();
            // A double click on the entry that is already current sends LBN_DBLCLK without a
            // selection change before it.
            bool changed = w->current != row;
            w->current = row;
            if ((w->style & LBS_NOTIFY) && changed)
                KvNotifyCommand(*w, LBN_SELCHANGE);
            if ((w->style & LBS_NOTIFY) && IsWindow(handle) && IsOpen())
                KvNotifyCommand(*w, LBN_DBLCLK);
            return UserActResult::Accept();
        }
        if (shown.kind == K::Tree) {
            auto* tree = static_cast<CTreeCtrl*>(control);
            if (!tree->KvClickItem(row, act.kind == A::DblClick ? NM_DBLCLK : NM_RCLICK))
                return refuse(L"в дереве нет узла " + std::to_wstring(row));
            return UserActResult::Accept();
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не имеет строк для щелчка");
    }

    case A::Tab: {
        int page = act.index.value_or(-1);
        if (shown.kind == K::Tree) {
            if (!static_cast<CTreeCtrl*>(control)->KvClickItem(page, NM_CLICK))
                return refuse(L"в дереве нет узла " + std::to_wstring(page));
            return UserActResult::Accept();
        }
        if (shown.kind != K::Tab)
            return refuse(L"элемент " + std::to_wstring(act.id) + L" не вкладки");
        if (page < 0 || static_cast<std::size_t>(page) >= w->entries.size())
            return refuse(L"нет вкладки " + std::to_wstring(page));
        NMHDR h{};
        // A nonzero answer to TCN_SELCHANGING forbids the switch. The act still counts as
        // accepted, since the click took place and the program chose to stay on its page.
        if (KvNotify(*w, h, TCN_SELCHANGING) || !IsWindow(handle))
            return UserActResult::Accept();
        // Changed between the two notifications, so the TCN_SELCHANGING handler still sees the old
        // page and the TCN_SELCHANGE handler the new one.
        w->current = page;
        NMHDR changed{};
        KvNotify(*w, changed, TCN_SELCHANGE);
        return UserActResult::Accept();
    }

    case A::Click:
        // click ID COL: a click on a list control's column header (LVN_COLUMNCLICK).
        if (shown.kind == K::ListCtrl && act.index) {
            if (*act.index < 0 || static_cast<std::size_t>(*act.index) >= w->columns.size())
                return refuse(L"в списке нет столбца " + std::to_wstring(*act.index));
            static_cast<CListCtrl*>(control)->KvClickHeader(*act.index);
            return UserActResult::Accept();
        }
        // Unlike Check, this clicks exactly once whatever the present state, so a check box may
        // end up either way.
        if (shown.kind == K::Button || shown.kind == K::Check || shown.kind == K::Radio) {
            control->SetFocus();
            static_cast<CButton*>(control)->KvClick();
            return UserActResult::Accept();
        }
        // A static control reports clicks just when it has SS_NOTIFY; without it the act falls
        // through to the refusal below.
        if (shown.kind == K::Static && (w->style & SS_NOTIFY)) {
            KvNotifyCommand(*w, 0 /* STN_CLICKED */);
            return UserActResult::Accept();
        }
        return refuse(L"элемент " + std::to_wstring(act.id) + L" не кнопка");

    default:
        return refuse(L"такое действие здесь не понимается");
    }
}
