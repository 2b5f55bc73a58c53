/*
 * Implements the standard controls over the KvWindow record that Win() returns. Combo boxes, list
 * boxes and tabs share its entries and current index through the helpers below, while spin
 * buttons, sliders and progress bars share lower, upper and pos. The ordinary setters change the
 * record without raising a notification themselves. KvClick, KvType, KvSpinStep and KvSliderMove
 * act out user input: they update the record and notify the parent. Handlers may destroy the
 * window, so the spin and slider paths keep its handle and test it with IsWindow between messages.
 */
#include "platform/mfc/Controls.h"

#include "platform/mfc/RangeMoves.h"
#include "platform/mfc/WndState.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

bool InRange(const KvWindow& w, int i)
{
    // The sign is tested before the cast, so -1 fails here, and an empty list rejects every index.
    return i >= 0 && static_cast<std::size_t>(i) < w.entries.size();
}

// Where a sorted list puts a new entry: after the entries that collate before or equal to it.
int SortedPosition(const KvWindow& w, LPCTSTR text)
{
    // The scan stops at the first greater entry, so it relies on the list already being in order.
    // Adding "b" to "a", "c" stops at "c" and gives 1.
    CString t(text);
    int i = 0;
    for (const auto& e : w.entries) {
        if (CString(e.text).CollateNoCase(t) > 0)
            break;
        ++i;
    }
    return i;
}

// A negative index, or one past the end, means append; the AddString methods pass -1 for that.
// Returns the index actually used.
int Insert(KvWindow& w, int index, LPCTSTR text)
{
    if (index < 0 || static_cast<std::size_t>(index) > w.entries.size())
        index = static_cast<int>(w.entries.size());
    w.entries.insert(w.entries.begin() + index, KvEntry{text ? text : L"", 0, false, -1});
    // Keeps the selection on the same entry: with current 2, an insert at 1 makes it 3. With no
    // selection, current is -1 and stays so, as index is at least 0 by now.
    if (w.current >= index)
        ++w.current;
    return index;
}

// Returns the number of entries left, or -1 for a bad index, so 0 is a success: the last entry
// went.
int Delete(KvWindow& w, UINT index)
{
    int i = static_cast<int>(index);
    if (!InRange(w, i))
        return -1;
    w.entries.erase(w.entries.begin() + i);
    // Removing the selected entry leaves nothing selected; removing an earlier one shifts current
    // down with its entry.
    if (w.current == i)
        w.current = -1;
    else if (w.current > i)
        --w.current;
    return static_cast<int>(w.entries.size());
}

// Searches after start, wrapping around, for an entry equal to the text (exact) or beginning with it.
int Find(const KvWindow& w, int startAfter, LPCTSTR text, bool exact)
{
    int n = static_cast<int>(w.entries.size());
    std::wstring needle = UserFold(text ? text : L"");
    for (int k = 1; k <= n; ++k) {
        // With 3 entries and startAfter 1 the order is 2, 0, 1, so the starting entry itself is
        // tried last; a negative start gives 0, 1, 2. An empty list never enters the loop, so the
        // remainder is never taken by zero.
        int i = ((startAfter < 0 ? -1 : startAfter) + k) % n;
        std::wstring entry = UserFold(w.entries[static_cast<std::size_t>(i)].text);
        if (exact ? entry == needle : entry.compare(0, needle.size(), needle) == 0)
            return i;
    }
    return -1;
}

// The buffer must have room for the text and its closing zero, as no size is passed in. The
// returned length leaves out the zero, and a null buffer just yields the length.
int CopyText(const std::wstring& text, LPTSTR buffer)
{
    if (buffer) {
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = 0;
    }
    return static_cast<int>(text.size());
}

// Writes the position as decimal text into the buddy, if there is one and UDS_SETBUDDYINT asks for
// it. The temporary string lives until SendMessage returns, so its pointer stays valid during the
// call.
void ShowBuddy(KvWindow& spin)
{
    if (KvWindow* buddy = CWnd::KvWindowOf(spin.buddy))
        if (spin.style & UDS_SETBUDDYINT)
            SendMessage(buddy->Handle(), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(std::to_wstring(spin.pos).c_str()));
}

} // namespace

// ---------------------------------------------------------------------------------------------

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    // The old handle is read before it is overwritten and goes back to the caller; nothing is
    // deleted here.
    auto old = static_cast<HBITMAP>(Win().picture);
    Win().picture = hBitmap;
    return old;
}

HBITMAP CStatic::GetBitmap() const
{
    return static_cast<HBITMAP>(Win().picture);
}

HICON CStatic::SetIcon(HICON hIcon)
{
    return hIcon;
}

// ---------------------------------------------------------------------------------------------

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    return Win().check;
}

void CButton::SetCheck(int nCheck)
{
    Win().check = nCheck;
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(Win().check);
}

UINT CButton::GetButtonStyle() const
{
    return Win().style & BS_TYPEMASK;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    // Swaps only the type bits; the other style bits stay as they were.
    Win().style = (Win().style & ~static_cast<DWORD>(BS_TYPEMASK)) | (nStyle & BS_TYPEMASK);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return hBitmap;
}

HICON CButton::SetIcon(HICON hIcon)
{
    return hIcon;
}

// The type bits decide what a click does to the check state; types not listed keep it and only
// send BN_CLICKED.
void CButton::KvClick()
{
    KvWindow& w = Win();
    switch (w.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        // A state other than checked, the indeterminate one included, becomes checked.
        w.check = w.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        // Cycles 0, 1, 2, 0: unchecked, checked, indeterminate.
        w.check = (w.check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        // The automatic radio buttons of the group go off, this one on.
        if (CWnd* parent = GetParent()) {
            // The walk starts at this button and follows the group round until it comes back here
            // or finds no next item. Controls that are not automatic radio buttons are passed
            // over.
            CWnd* item = this;
            do {
                KvWindow& other = item->Win();
                if (other.IsClass(WC_BUTTON) && (other.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    other.check = BST_UNCHECKED;
                item = parent->GetNextDlgGroupItem(item);
            } while (item && item != this);
        }
        // Must follow the loop, which clears this button too. It also covers a button without a
        // parent.
        w.check = BST_CHECKED;
        break;
    default:
        break;
    }
    // Sent after the state has changed, so a handler that calls GetCheck sees the new value.
    KvNotifyCommand(w, BN_CLICKED);
}

// ---------------------------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_EDIT, L"", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax)
{
    Win().limit = static_cast<int>(nMax);
}

UINT CEdit::GetLimitText() const
{
    // A stored limit of zero or less means no limit, here as in KvType, and is reported as
    // 0x7FFFFFFE.
    return Win().limit > 0 ? static_cast<UINT>(Win().limit) : 0x7FFFFFFE;
}

// No selection is kept, so both SetSel forms do nothing and GetSel reports an empty selection at
// the end of the text.
void CEdit::SetSel(int, int, BOOL) {}

void CEdit::SetSel(DWORD, BOOL) {}

DWORD CEdit::GetSel() const
{
    // Start and end are equal: five characters give 5 in both halves. Each half has 16 bits, so
    // the result is exact only for texts shorter than 65536 characters.
    auto n = static_cast<WORD>(Win().text.size());
    return static_cast<DWORD>(MAKELONG(n, n));
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    // The caret stays at the end: the text is appended.
    Win().text += lpszNewText ? lpszNewText : L"";
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    // ModifyStyle takes the bits to remove first and the bits to add second, so one of the two is
    // 0 in either case.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    return TRUE;
}

BOOL CEdit::GetModify() const
{
    return Win().modified;
}

void CEdit::SetModify(BOOL bModified)
{
    Win().modified = bModified;
}

int CEdit::GetLineCount() const
{
    const std::wstring& t = Win().text;
    // Counts newlines plus one: an empty text has 1 line, and a trailing newline adds another.
    return 1 + static_cast<int>(std::count(t.begin(), t.end(), L'\n'));
}

// Acts as if the user had replaced the whole content with the given text; a null pointer counts as
// empty text.
void CEdit::KvType(LPCTSTR lpszText)
{
    KvWindow& w = Win();
    std::wstring text = lpszText ? lpszText : L"";
    // With a limit of 3, "abcde" is cut to "abc". EN_MAXTEXT goes out before the new text is
    // stored, so its handler still reads the old one.
    if (w.limit > 0 && text.size() > static_cast<std::size_t>(w.limit)) {
        text.resize(static_cast<std::size_t>(w.limit));
        KvNotifyCommand(w, EN_MAXTEXT);
    }
    if (w.style & ES_UPPERCASE)
        for (auto& c : text)
            c = static_cast<wchar_t>(std::towupper(c));
    w.text = text;
    w.modified = true;
    // Text and modified flag are already set, so both handlers see the new state; EN_UPDATE comes
    // before EN_CHANGE.
    KvNotifyCommand(w, EN_UPDATE);
    KvNotifyCommand(w, EN_CHANGE);
}

// ---------------------------------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, L"", dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBox::IsEditable() const
{
    // The low two bits hold the combo type; only the value 3, CBS_DROPDOWNLIST, has no edit field.
    return (Win().style & 0x3) != CBS_DROPDOWNLIST;
}

int CComboBox::GetCount() const
{
    return static_cast<int>(Win().entries.size());
}

int CComboBox::GetCurSel() const
{
    return Win().current;
}

// Text and selection change together. An index out of range, -1 included, clears both and returns
// CB_ERR.
int CComboBox::SetCurSel(int nSelect)
{
    KvWindow& w = Win();
    if (!InRange(w, nSelect)) {
        w.current = -1;
        w.text.clear();
        return CB_ERR;
    }
    w.current = nSelect;
    w.text = w.entries[static_cast<std::size_t>(nSelect)].text;
    return nSelect;
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    KvWindow& w = Win();
    return Insert(w, (w.style & CBS_SORT) ? SortedPosition(w, lpszString) : -1, lpszString);
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    KvWindow& w = Win();
    // Refused here because Insert would quietly append; a negative index still goes through and
    // appends. CBS_SORT plays no part in this method.
    if (nIndex > static_cast<int>(w.entries.size()))
        return CB_ERR;
    return Insert(w, nIndex, lpszString);
}

int CComboBox::DeleteString(UINT nIndex)
{
    return Delete(Win(), nIndex);
}

void CComboBox::ResetContent()
{
    KvWindow& w = Win();
    w.entries.clear();
    w.current = -1;
    // In a drop-down list the text only mirrors the selection, so it goes too; an editable combo
    // keeps what its edit field holds.
    if (!IsEditable())
        w.text.clear();
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return Find(Win(), nStartAfter, lpszString, false);
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return Find(Win(), nIndexStart, lpszFind, true);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // Matches by prefix. When nothing is found the selection stays as it was and the result is -1,
    // the value of CB_ERR.
    int i = FindString(nStartAfter, lpszString);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    const KvWindow& w = Win();
    return InRange(w, nIndex) ? CopyText(w.entries[static_cast<std::size_t>(nIndex)].text, lpszText) : CB_ERR;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const KvWindow& w = Win();
    // With no return value to signal a bad index, the caller gets an empty string.
    rString = InRange(w, nIndex) ? w.entries[static_cast<std::size_t>(nIndex)].text.c_str() : L"";
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    const KvWindow& w = Win();
    return InRange(w, nIndex) ? static_cast<int>(w.entries[static_cast<std::size_t>(nIndex)].text.size()) : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    const KvWindow& w = Win();
    // The error is CB_ERR widened to DWORD_PTR, so a stored value of -1 looks the same to the
    // caller.
    return InRange(w, nIndex) ? w.entries[static_cast<std::size_t>(nIndex)].data : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    KvWindow& w = Win();
    if (!InRange(w, nIndex))
        return CB_ERR;
    // The value lives in the entry itself, so it follows the entry when inserts and deletes
    // renumber the list.
    w.entries[static_cast<std::size_t>(nIndex)].data = dwItemData;
    return 0;
}

void CComboBox::LimitText(int nMaxChars)
{
    Win().limit = nMaxChars;
}

// ---------------------------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, L"", dwStyle, rect, pParentWnd, nID);
}

BOOL CListBox::IsMultipleSel() const
{
    return (Win().style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int CListBox::GetCount() const
{
    return static_cast<int>(Win().entries.size());
}

int CListBox::GetCurSel() const
{
    return Win().current;
}

int CListBox::SetCurSel(int nSelect)
{
    // With multiple selection the choice lies in each entry's selected flag, so this call is
    // refused and SetSel takes its place.
    if (IsMultipleSel())
        return LB_ERR;
    KvWindow& w = Win();
    w.current = InRange(w, nSelect) ? nSelect : -1;
    // Passing -1 clears the selection on purpose, yet its result equals LB_ERR; another bad index
    // clears it as well.
    return InRange(w, nSelect) || nSelect == -1 ? w.current : LB_ERR;
}

int CListBox::GetSel(int nIndex) const
{
    const KvWindow& w = Win();
    if (!InRange(w, nIndex))
        return LB_ERR;
    // Selection has two homes: the entry's flag with multiple selection, current otherwise.
    return IsMultipleSel() ? w.entries[static_cast<std::size_t>(nIndex)].selected : w.current == nIndex;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    KvWindow& w = Win();
    if (!IsMultipleSel())
        return LB_ERR;
    // Index -1 addresses all entries at once and leaves the caret where it is.
    if (nIndex == -1) {
        for (auto& e : w.entries)
            e.selected = bSelect;
        return 0;
    }
    if (!InRange(w, nIndex))
        return LB_ERR;
    w.entries[static_cast<std::size_t>(nIndex)].selected = bSelect;
    // With multiple selection current serves as the caret, which GetCaretIndex reads.
    w.current = nIndex;
    return 0;
}

int CListBox::GetSelCount() const
{
    const KvWindow& w = Win();
    if (!IsMultipleSel())
        return LB_ERR;
    return static_cast<int>(std::count_if(w.entries.begin(), w.entries.end(), [](const KvEntry& e) { return e.selected; }));
}

// Writes the selected indices in ascending order and returns how many were written. rgIndex needs
// room for nMaxItems: with 1, 3 and 4 selected and a maximum of 2, it receives 1 and 3.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    const KvWindow& w = Win();
    if (!IsMultipleSel())
        return LB_ERR;
    int n = 0;
    for (std::size_t i = 0; i < w.entries.size() && n < nMaxItems; ++i)
        if (w.entries[i].selected)
            rgIndex[n++] = static_cast<int>(i);
    return n;
}

int CListBox::GetCaretIndex() const
{
    return Win().current;
}

int CListBox::SetCaretIndex(int nIndex, BOOL)
{
    KvWindow& w = Win();
    if (!InRange(w, nIndex))
        return LB_ERR;
    // The caret shares its field with the single selection, so without multiple selection this
    // moves the selection too.
    w.current = nIndex;
    return 0;
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    KvWindow& w = Win();
    // LBS_SORT picks the place by collation; otherwise -1 makes Insert append.
    return Insert(w, (w.style & LBS_SORT) ? SortedPosition(w, lpszItem) : -1, lpszItem);
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    KvWindow& w = Win();
    if (nIndex > static_cast<int>(w.entries.size()))
        return LB_ERR;
    return Insert(w, nIndex, lpszItem);
}

int CListBox::DeleteString(UINT nIndex)
{
    return Delete(Win(), nIndex);
}

void CListBox::ResetContent()
{
    Win().entries.clear();
    Win().current = -1;
    // The scroll position must go back too, as the old top entry no longer exists.
    Win().topIndex = 0;
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return Find(Win(), nStartAfter, lpszItem, false);
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return Find(Win(), nIndexStart, lpszFind, true);
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    // Refused up front, because SetCurSel below does not work with multiple selection.
    if (IsMultipleSel())
        return LB_ERR;
    int i = FindString(nStartAfter, lpszItem);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    const KvWindow& w = Win();
    return InRange(w, nIndex) ? CopyText(w.entries[static_cast<std::size_t>(nIndex)].text, lpszBuffer) : LB_ERR;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const KvWindow& w = Win();
    rString = InRange(w, nIndex) ? w.entries[static_cast<std::size_t>(nIndex)].text.c_str() : L"";
}

int CListBox::GetTextLen(int nIndex) const
{
    const KvWindow& w = Win();
    return InRange(w, nIndex) ? static_cast<int>(w.entries[static_cast<std::size_t>(nIndex)].text.size()) : LB_ERR;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    const KvWindow& w = Win();
    return InRange(w, nIndex) ? w.entries[static_cast<std::size_t>(nIndex)].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    KvWindow& w = Win();
    if (!InRange(w, nIndex))
        return LB_ERR;
    w.entries[static_cast<std::size_t>(nIndex)].data = dwItemData;
    return 0;
}

int CListBox::GetTopIndex() const
{
    return Win().topIndex;
}

int CListBox::SetTopIndex(int nIndex)
{
    if (!InRange(Win(), nIndex))
        return LB_ERR;
    Win().topIndex = nIndex;
    return 0;
}

void CListBox::SetHorizontalExtent(int cxExtent)
{
    Win().horizontalExtent = cxExtent;
}

int CListBox::GetHorizontalExtent() const
{
    return Win().horizontalExtent;
}

// ---------------------------------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, L"", dwStyle, rect, pParentWnd, nID);
}

// A negative position is refused, while one past the end appends; the result is the index used.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    KvWindow& w = Win();
    if (nItem < 0)
        return -1;
    int i = Insert(w, nItem, lpszItem);
    // The first tab becomes current by itself. The same happens on the next insert after the
    // current tab was deleted, wherever the new tab went.
    if (w.current < 0)
        w.current = 0;
    return i;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    // Delete returns the remaining count, so 0 after removing the last tab still counts as
    // success.
    return Delete(Win(), static_cast<UINT>(nItem)) >= 0;
}

BOOL CTabCtrl::DeleteAllItems()
{
    Win().entries.clear();
    Win().current = -1;
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(Win().entries.size());
}

int CTabCtrl::GetCurSel() const
{
    return Win().current;
}

// Returns the tab that was current before, so -1 means either a bad index or that none was
// current.
int CTabCtrl::SetCurSel(int nItem)
{
    KvWindow& w = Win();
    if (!InRange(w, nItem))
        return -1;
    int old = w.current;
    w.current = nItem;
    return old;
}

CString CTabCtrl::KvGetItemText(int nItem) const
{
    const KvWindow& w = Win();
    return InRange(w, nItem) ? CString(w.entries[static_cast<std::size_t>(nItem)].text.c_str()) : CString();
}

// ---------------------------------------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, L"", dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    Win().lower = nLower;
    Win().upper = nUpper;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    lower = Win().lower;
    upper = Win().upper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    KvWindow& w = Win();
    int old = w.pos;
    // The range may run backwards, and std::clamp needs its bounds in order: with 10 to 0, a
    // request for 12 gives 10.
    w.pos = std::clamp(nPos, std::min(w.lower, w.upper), std::max(w.lower, w.upper));
    ShowBuddy(w);
    return old;
}

int CSpinButtonCtrl::GetPos() const
{
    return Win().pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* old = FromHandle(Win().buddy);
    // Only the handle is kept, so the spin button does not own its buddy.
    Win().buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(Win().buddy);
}

void KvSpinStep(KvWindow& w, bool up)
{
    // Taken now, because w must not be touched once a handler has destroyed the window.
    HWND handle = w.Handle();
    KvWindow* buddy = CWnd::KvWindowOf(w.buddy);
    // A buddy that shows the position holds it: what was typed there is where the step starts.
    if (buddy && (w.style & UDS_SETBUDDYINT)) {
        wchar_t* end = nullptr;
        const long typed = std::wcstol(buddy->text.c_str(), &end, 10);
        // If no number could be read, end stays at the start of the text and the old position
        // holds; "12abc" counts as 12.
        if (end != buddy->text.c_str())
            w.pos = static_cast<int>(std::clamp<long>(typed, std::min(w.lower, w.upper), std::max(w.lower, w.upper)));
    }
    // Up means towards the upper end: +1 for a range of 0 to 100, -1 for 100 to 0.
    const int delta = (up ? 1 : -1) * (w.upper >= w.lower ? 1 : -1);
    NMUPDOWN change{};
    change.iPos = w.pos;
    change.iDelta = delta;
    // Asked before anything moves: a nonzero answer cancels the step, and the handler may change
    // iDelta, which is read back below.
    if (KvNotify(w, change.hdr, UDN_DELTAPOS) || !IsWindow(handle))
        return;
    const int low = std::min(w.lower, w.upper);
    const int high = std::max(w.lower, w.upper);
    int pos = w.pos + change.iDelta;
    // In a range of 0 to 10, a step up from 10 gives 11: with UDS_WRAP it becomes 0, otherwise it
    // stays at 10 and the check below ends the step without a scroll message.
    if (pos < low || pos > high)
        pos = (w.style & UDS_WRAP) ? (pos < low ? high : low) : std::clamp(pos, low, high);
    if (pos == w.pos)
        return;
    w.pos = pos;
    ShowBuddy(w);
    // The buddy's text changed as if typed: its parent hears of it as of any change of the edit.
    if (buddy && (w.style & UDS_SETBUDDYINT) && buddy->IsClass(WC_EDIT) && IsWindow(handle)) {
        KvNotifyCommand(*buddy, EN_UPDATE);
        KvNotifyCommand(*buddy, EN_CHANGE);
    }
    if (!IsWindow(handle) || !w.parent)
        return;
    const UINT message = (w.style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    HWND parent = w.parent->Handle();
    ::SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(handle));
    // Tested again, since the handler of the first message may have destroyed the spin button.
    if (IsWindow(handle))
        ::SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, pos), reinterpret_cast<LPARAM>(handle));
}

// ---------------------------------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(TRACKBAR_CLASS, L"", dwStyle, rect, pParentWnd, nID);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL)
{
    Win().lower = nMin;
    Win().upper = nMax;
    // Setting the same position again pulls it into the new range.
    SetPos(Win().pos);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = Win().lower;
    nMax = Win().upper;
}

int CSliderCtrl::GetRangeMin() const
{
    return Win().lower;
}

int CSliderCtrl::GetRangeMax() const
{
    return Win().upper;
}

void CSliderCtrl::SetPos(int nPos)
{
    KvWindow& w = Win();
    // std::max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow; a reversed range of 10 to 0 pins the position at 10.
    w.pos = std::clamp(nPos, w.lower, std::max(w.lower, w.upper));
}

int CSliderCtrl::GetPos() const
{
    return Win().pos;
}

void KvSliderMove(KvWindow& w, int code, int nPos)
{
    HWND handle = w.Handle();
    int pos = nPos;
    // Line and end codes work out their own target; for the other codes, such as page and thumb
    // moves, nPos is the target.
    switch (code) {
    case TB_LINEUP: pos = w.pos - 1; break;
    case TB_LINEDOWN: pos = w.pos + 1; break;
    case TB_TOP: pos = w.lower; break;
    case TB_BOTTOM: pos = w.upper; break;
    default: break;
    }
    // Stored before the parent is told, so a handler calling GetPos reads the new position.
    w.pos = std::clamp(pos, w.lower, std::max(w.lower, w.upper));
    if (!w.parent)
        return;
    const UINT message = (w.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = w.parent->Handle();
    // Returns false once the slider's window is gone, which tells the code below to send nothing
    // more.
    auto tell = [&](int what) {
        // Only the thumb's own moves carry the position; the others leave it to GetPos.
        const int shown = what == TB_THUMBTRACK || what == TB_THUMBPOSITION ? w.pos : 0;
        ::SendMessage(parent, message, MAKEWPARAM(what, shown), reinterpret_cast<LPARAM>(handle));
        return IsWindow(handle) != FALSE;
    };
    // A drag sends TB_THUMBTRACK, TB_THUMBPOSITION and TB_ENDTRACK; other codes send themselves
    // and then TB_ENDTRACK. The messages go out even if the position did not change.
    if (code == TB_THUMBTRACK) {
        if (!tell(TB_THUMBTRACK) || !tell(TB_THUMBPOSITION))
            return;
    } else if (!tell(code)) {
        return;
    }
    tell(TB_ENDTRACK);
}

// ---------------------------------------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, L"", dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    Win().lower = nLower;
    Win().upper = nUpper;
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = Win().lower;
    nUpper = Win().upper;
}

int CProgressCtrl::SetPos(int nPos)
{
    KvWindow& w = Win();
    int old = w.pos;
    w.pos = std::clamp(nPos, w.lower, std::max(w.lower, w.upper));
    return old;
}

int CProgressCtrl::GetPos() const
{
    return Win().pos;
}

int CProgressCtrl::OffsetPos(int nPos)
{
    // Stops at the ends of the range through SetPos, where StepIt wraps, and returns the position
    // before the move.
    return SetPos(Win().pos + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    int old = Win().step;
    Win().step = nStep;
    return old;
}

int CProgressCtrl::StepIt()
{
    // Past the upper end the bar starts again from the lower one.
    KvWindow& w = Win();
    // The old position is the return value. With a range of 0 to 100 and a step of 10, 95 leads to
    // 105, which is 5 past the end, so the bar goes to 5; landing exactly on 100 stays there.
    int old = w.pos;
    int next = w.pos + w.step;
    w.pos = next > w.upper ? w.lower + (next - w.upper) : next;
    return old;
}
