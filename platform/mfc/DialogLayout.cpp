/*
 * Turns the live windows of a framework dialog into the plain description a user interface needs
 * to draw it: rectangles, looks, fonts and pictures. KvFormLayout and KvFormPicture both start at
 * the form's CDialog, read its window tree afresh at each call and copy what they find, so a
 * result does not follow later changes. A property sheet takes part with two windows, its own and
 * its active page's. Fonts do not come from the windows but from one table shared by the whole
 * program, filled by KvSetDialogFont and read by KvDialogFont.
 */
#include "platform/mfc/DialogLayout.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/MinMaxInfo.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/RangeMoves.h"
#include "platform/mfc/WndState.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The classes a form shows as controls; a sheet's other children are its pages' windows.
bool IsControlClass(const KvWindow& w)
{
    // A class missing from this list is left out of a sheet's own controls, but still appears in a
    // plain dialog or a page, where no filter applies.
    for (const wchar_t* c : {WC_BUTTON, WC_STATIC, WC_EDIT, WC_COMBOBOX, WC_LISTBOX, WC_LISTVIEW, WC_TREEVIEW,
                             WC_TABCONTROL, UPDOWN_CLASS, TRACKBAR_CLASS, PROGRESS_CLASS})
        if (w.IsClass(c))
            return true;
    return false;
}

// The offset moves a rectangle from its parent's coordinates into the form's. With a page at (10,
// 30), a control at (5, 5) is reported at (15, 35).
UserControlLayout ControlLayout(const KvWindow& w, int defaultId, POINT offset)
{
    UserControlLayout c;
    c.id = w.id;
    c.rect = {static_cast<int>(w.rect.left + offset.x), static_cast<int>(w.rect.top + offset.y),
              static_cast<int>(w.rect.right + offset.x), static_cast<int>(w.rect.bottom + offset.y)};
    c.tabStop = (w.style & WS_TABSTOP) != 0;
    c.picture = w.picture != nullptr || w.surface != nullptr;
    if (w.IsClass(WC_BUTTON)) {
        const DWORD type = w.style & BS_TYPEMASK;
        // While the default id is IDOK, the template's BS_DEFPUSHBUTTON style decides. With id 7
        // only push button 7 is the default, and a button styled as default loses the mark.
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
        // SetDefID moves the default from the template's default push button to another.
        c.isDefault = push && (defaultId != IDOK ? w.id == defaultId : type == BS_DEFPUSHBUTTON);
    } else if (w.IsClass(WC_STATIC)) {
        const DWORD type = w.style & 0x1F;
        // Filled rectangles, frames and etched lines (types 4 to 9 and 0x10 to 0x12) only decorate.
        c.frame = (type >= 0x04 && type <= 0x09) || (type >= 0x10 && type <= 0x12);
        c.centered = type == SS_CENTER;
        c.clickable = (w.style & SS_NOTIFY) != 0;
    } else if (w.IsClass(WC_EDIT)) {
        c.multiline = (w.style & ES_MULTILINE) != 0;
        c.password = (w.style & ES_PASSWORD) != 0;
    } else if (w.IsClass(WC_LISTBOX)) {
        c.multiSelect = (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    } else if (w.IsClass(WC_LISTVIEW)) {
        // The list view style says the opposite of the list box ones: several rows can be selected
        // unless LVS_SINGLESEL is set.
        c.multiSelect = (w.style & LVS_SINGLESEL) == 0;
        c.rowChecks = (w.listExStyle & LVS_EX_CHECKBOXES) != 0;
    } else if (w.IsClass(UPDOWN_CLASS) || w.IsClass(TRACKBAR_CLASS) || w.IsClass(PROGRESS_CLASS)) {
        c.low = w.lower;
        c.high = w.upper;
        // An up-down is vertical unless its style says otherwise, a track bar horizontal unless
        // its style says otherwise; a progress bar keeps the layout's initial value.
        if (w.IsClass(UPDOWN_CLASS))
            c.vertical = (w.style & UDS_HORZ) == 0;
        else if (w.IsClass(TRACKBAR_CLASS))
            c.vertical = (w.style & TBS_VERT) != 0;
    }
    return c;
}

void AddControls(const KvWindow& parent, bool controlsOnly, int defaultId, POINT offset, UserFormLayout& out)
{
    for (const auto& child : parent.children)
        if (!controlsOnly || IsControlClass(*child))
            out.controls.push_back(ControlLayout(*child, defaultId, offset));
}

// The table is built at the first call, so a font registered while another file's static objects
// are being initialised still finds it ready.
std::map<std::pair<HINSTANCE, UINT>, UserFont>& Fonts()
{
    static std::map<std::pair<HINSTANCE, UINT>, UserFont> fonts;
    return fonts;
}

} // namespace

bool KvFormLayout(const UserForm& form, UserFormLayout& out)
{
    const auto* dialog = dynamic_cast<const CDialog*>(&form);
    const KvWindow* w = dialog ? CWnd::KvWindowOf(dialog->m_hWnd) : nullptr;
    if (!w)
        return false;
    // Clears controls left from an earlier call, since AddControls only appends. A false return
    // above leaves the caller's layout as it was.
    out = UserFormLayout{};
    out.frame = {0, 0, static_cast<int>(w->rect.right - w->rect.left), static_cast<int>(w->rect.bottom - w->rect.top)};
    out.font = KvDialogFont(AfxGetResourceHandle(), dialog->m_nIDHelp);
    // GetDefID packs a marker into the high word; only the low word is the button's id.
    const int defaultId = LOWORD(dialog->GetDefID());
    if (const auto* sheet = dynamic_cast<const CPropertySheet*>(dialog)) {
        // The sheet's own controls, then the active page's where the page lies in the sheet.
        AddControls(*w, true, defaultId, POINT{0, 0}, out);
        const CPropertyPage* page = sheet->GetActivePage();
        // The page brings its own default id, so a default button can be marked in the sheet and
        // another in the page.
        if (const KvWindow* p = page ? CWnd::KvWindowOf(page->m_hWnd) : nullptr)
            AddControls(*p, false, LOWORD(page->GetDefID()), POINT{p->rect.left, p->rect.top}, out);
    } else {
        AddControls(*w, false, defaultId, POINT{0, 0}, out);
    }
    if (w->style & WS_THICKFRAME) {
        MINMAXINFO info{};
        // Set before the message goes out, so a handler that leaves this member alone keeps the
        // system minimum. The other members are zero.
        info.ptMinTrackSize = POINT{kKvMinTrackWidth, kKvMinTrackHeight};
        ::SendMessage(dialog->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        out.sizable = true;
        out.minWidth = static_cast<int>(std::max<LONG>(0, info.ptMinTrackSize.x));
        out.minHeight = static_cast<int>(std::max<LONG>(0, info.ptMinTrackSize.y));
    }
    return true;
}

bool KvFormPicture(const UserForm& form, int id, UserPicture& out)
{
    const auto* dialog = dynamic_cast<const CDialog*>(&form);
    const KvWindow* w = dialog ? CWnd::KvWindowOf(dialog->m_hWnd) : nullptr;
    if (w && id != 0) {
        const KvWindow* control = w->Child(id);
        // A sheet's page holds the controls shown with the sheet's.
        if (!control)
            if (const auto* sheet = dynamic_cast<const CPropertySheet*>(dialog))
                if (const CPropertyPage* page = sheet->GetActivePage())
                    if (const KvWindow* p = CWnd::KvWindowOf(page->m_hWnd))
                        control = p->Child(id);
        // Still null when neither the dialog nor the active page has the id; the next test then
        // answers false.
        w = control;
    }
    if (!w)
        return false;
    // A bitmap set on the control wins over anything painted on it. A window never painted has no
    // surface, and none is made here.
    const KvBitmapResource* b = w->picture ? static_cast<const KvBitmapResource*>(w->picture) : w->surface.get();
    if (!b || b->width <= 0 || b->height <= 0)
        return false;
    out.width = b->width;
    out.height = b->height;
    out.pixels.assign(b->pixels.begin(), b->pixels.end());
    return true;
}

void KvSetDialogFont(HINSTANCE module, UINT id, UserFont font)
{
    Fonts()[{module, id}] = std::move(font);
}

UserFont KvDialogFont(HINSTANCE module, UINT id)
{
    const auto& fonts = Fonts();
    const auto it = fonts.find({module, id});
    // Looked up with find, so asking for an unknown template adds no entry.
    return it == fonts.end() ? UserFont{} : it->second;
}
