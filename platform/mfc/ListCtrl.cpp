/*
 * Implements a report-style list control on a window record that holds the columns, rows, cell
 * texts, scroll position and any label editor. Methods fetch that record through Win(), change it
 * and, for many changes, send the parent a notification whose handler may call back into the list.
 * Cells hold numbers into a shared text store, and a cached longest text per column speeds up
 * autosizing, so text changes must go through SetCellText or keep that cache right themselves. The
 * Kv methods play user input through the same paths, and CMFCListCtrl adds sorting by header
 * click.
 */
#include "platform/mfc/ListCtrl.h"

#include "platform/mfc/WndState.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <numeric>

namespace {

bool ValidRow(const KvWindow& w, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < w.rows.size();
}

// Does no range check: callers test ValidRow first. The reference is lost when rows are inserted,
// erased or sorted.
KvRow& Row(KvWindow& w, int i)
{
    return w.rows[static_cast<std::size_t>(i)];
}

std::wstring_view Cell(const KvWindow& w, int item, int sub)
{
    // Text number 0 is the empty text, so a missing row, a negative column and a cell the row
    // never got all read as empty. The result is a view into the shared store, so copy it before
    // texts can change.
    if (!ValidRow(w, item) || sub < 0)
        return w.cellTexts.Text(0);
    const auto& cells = w.rows[static_cast<std::size_t>(item)].cells;
    return w.cellTexts.Text(static_cast<std::size_t>(sub) < cells.size() ? cells[static_cast<std::size_t>(sub)] : 0);
}

void SendItemChanged(KvWindow& w, int item, UINT oldState, UINT newState)
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    // The item must be a valid row, because its data is read here.
    nm.lParam = Row(w, item).data;
    KvNotify(w, nm.hdr, LVN_ITEMCHANGED);
}

// Sets the state bits of one row and tells the parent when they changed.
void ChangeState(KvWindow& w, int item, UINT state, UINT mask)
{
    if (!ValidRow(w, item))
        return;
    UINT old = Row(w, item).state;
    // Only bits in the mask change: state 3 with mask 2 and new state 0 becomes 1. A call that
    // changes nothing sends nothing, which also stops a handler that sets the same state again
    // from looping.
    UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return;
    // The new state is stored before the notification, so a handler that asks the list sees it
    // already.
    Row(w, item).state = now;
    SendItemChanged(w, item, old, now);
}

// The sum of the widths before the column. With widths 50, 80 and 30, column 2 starts at 130; a
// column number of 3 or more gives 160, the total width, which callers use as the right edge of a
// row.
int ColumnLeft(const KvWindow& w, int col)
{
    int x = 0;
    for (int i = 0; i < col && static_cast<std::size_t>(i) < w.columns.size(); ++i)
        x += w.columns[static_cast<std::size_t>(i)].width;
    return x;
}

int TextWidth(std::size_t length)
{
    // An average character of the dialog font is 7 pixels wide; the cell has a margin of 12.
    return static_cast<int>(length) * 7 + 12;
}

int TextWidth(std::wstring_view text)
{
    return TextWidth(text.size());
}

// A cell of the column whose text of `before` characters now has `after`: the longest text of the column
// stays known unless the cell held it and shortens.
inline void NoteCellText(KvWindow& w, std::size_t column, std::size_t before, std::size_t after)
{
    // A new entry starts at -1, meaning the longest text is not known and must be measured by
    // SetColumnWidth.
    if (column >= w.longestTexts.size()) [[unlikely]]
        w.longestTexts.resize(column + 1, -1);
    std::ptrdiff_t& longest = w.longestTexts[column];
    // An unknown length stays unknown: one cell's text says nothing about the other rows.
    if (longest < 0)
        return;
    // With a longest of 10, a cell going from 10 to 4 makes it unknown, since another cell may or
    // may not have 10 too. A cell going from 6 to 4 leaves 10, and one going from 6 to 12 makes it
    // 12.
    if (after < before && static_cast<std::ptrdiff_t>(before) >= longest)
        longest = -1;
    else
        longest = std::max(longest, static_cast<std::ptrdiff_t>(after));
}

void SetCellText(KvWindow& w, KvRow& row, std::size_t column, LPCTSTR text)
{
    auto& cells = row.cells;
    // Rows may have fewer cells than the list has columns; the gap is filled with 0, the empty
    // text. This must come before the reference to the cell is taken, since growing the vector
    // would leave it dangling.
    if (column >= cells.size())
        cells.resize(column + 1);
    std::uint32_t& cell = cells[column];
    // The old length is read before the cell gets its new number; NoteCellText needs both.
    const std::size_t before = w.cellTexts.Length(cell);
    std::size_t after = 0;
    // A cell given its own text again keeps it.
    if (!text)
        cell = 0;
    else if (!w.cellTexts.Holds(cell, text, after))
        cell = w.cellTexts.Intern(text, column, after);
    NoteCellText(w, column, before, after);
}

void ForgetLongestTexts(KvWindow& w)
{
    // Needed when columns shift or a row goes away, as the cached lengths may then belong to
    // another column or to a deleted text.
    std::fill(w.longestTexts.begin(), w.longestTexts.end(), -1);
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::uint32_t KvCellTexts::Add(std::wstring_view text, std::size_t column)
{
    // Empty texts take no space: they share number 0.
    if (text.empty())
        return 0;
    if (column >= recent_.size())
        recent_.resize(column + 1, {});
    // The new text's number is its index in spans_, taken before the push. With 5 characters
    // stored, adding "abc" records start 5 and length 3. Earlier entries are not touched, so
    // numbers held by cells stay good until Clear.
    const auto n = static_cast<std::uint32_t>(spans_.size());
    spans_.push_back({chars_.size(), static_cast<std::uint32_t>(text.size())});
    chars_.append(text);
    std::array<std::uint32_t, kRecent>& recent = recent_[column];
    // Shifts the column's recent numbers back by one, dropping the oldest, so that the newest
    // stands first.
    std::copy_backward(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = n;
    return n;
}

void KvCellTexts::Clear()
{
    chars_.clear();
    // Entry 0 is put back at once, because cells use 0 for the empty text. Any other number handed
    // out before is void, so the rows must be cleared along with the store.
    spans_.assign(1, Span{});
    recent_.clear();
}

// ---------------------------------------------------------------------------------------------

int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(Win().columns.size());
}

int CMFCHeaderCtrl::GetSortColumn() const
{
    // m_pList is set by CMFCListCtrl::GetHeaderCtrl; without a list the header reports no sort
    // column and ascending order.
    return m_pList ? m_pList->GetSortColumn() : -1;
}

BOOL CMFCHeaderCtrl::IsAscending() const
{
    return m_pList ? m_pList->IsAscending() : TRUE;
}

// ---------------------------------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, L"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    KvWindow& w = Win();
    if (nCol < 0)
        return -1;
    // A position past the end appends: with 3 columns, 99 becomes 3, and 3 is returned.
    nCol = std::min(nCol, static_cast<int>(w.columns.size()));
    // A negative width becomes 0, and a negative sub-item means the column's own position after
    // clamping.
    KvColumn c{lpszColumnHeading ? lpszColumnHeading : L"", nFormat, nWidth < 0 ? 0 : nWidth,
               nSubItem < 0 ? nCol : nSubItem};
    w.columns.insert(w.columns.begin() + nCol, c);
    for (auto& r : w.rows)
        if (static_cast<std::size_t>(nCol) < r.cells.size() && nCol > 0)
            r.cells.insert(r.cells.begin() + nCol, 0);
    ForgetLongestTexts(w);
    return nCol;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    if (!pColumn)
        return -1;
    // Fields not named in the mask get defaults: no heading, left alignment, width 0, and -1 so
    // that the sub-item follows the position.
    return InsertColumn(nCol, (pColumn->mask & LVCF_TEXT) ? pColumn->pszText : L"",
                        (pColumn->mask & LVCF_FMT) ? pColumn->fmt : LVCFMT_LEFT,
                        (pColumn->mask & LVCF_WIDTH) ? pColumn->cx : 0,
                        (pColumn->mask & LVCF_SUBITEM) ? pColumn->iSubItem : -1);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    KvWindow& w = Win();
    if (nCol < 0 || static_cast<std::size_t>(nCol) >= w.columns.size())
        return FALSE;
    w.columns.erase(w.columns.begin() + nCol);
    // The cells move with their columns. Rows too short to have this cell need no change.
    for (auto& r : w.rows)
        if (static_cast<std::size_t>(nCol) < r.cells.size())
            r.cells.erase(r.cells.begin() + nCol);
    ForgetLongestTexts(w);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    const KvWindow& w = Win();
    return nCol >= 0 && static_cast<std::size_t>(nCol) < w.columns.size() ? w.columns[static_cast<std::size_t>(nCol)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    KvWindow& w = Win();
    if (nCol < 0 || static_cast<std::size_t>(nCol) >= w.columns.size())
        return FALSE;
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // The heading counts only for LVSCW_AUTOSIZE_USEHEADER: a heading of 4 characters asks for
        // 4 * 7 + 12 = 40 pixels.
        int widest = cx == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(w.columns[static_cast<std::size_t>(nCol)].text) : 0;
        const auto column = static_cast<std::size_t>(nCol);
        if (column >= w.longestTexts.size())
            w.longestTexts.resize(column + 1, -1);
        std::ptrdiff_t& longest = w.longestTexts[column];
        // All rows are measured only when the length is unknown. The result is written back
        // through the reference, so autosizing again without a shortening edit costs no walk.
        if (longest < 0) {
            std::size_t n = 0;
            for (std::size_t r = 0; r < w.rows.size(); ++r)
                n = std::max(n, Cell(w, static_cast<int>(r), nCol).size());
            longest = static_cast<std::ptrdiff_t>(n);
        }
        // An empty list adds no cell margin, so plain LVSCW_AUTOSIZE then gives width 0. With a
        // longest text of 10 characters the cells ask for 82.
        if (!w.rows.empty())
            widest = std::max(widest, TextWidth(static_cast<std::size_t>(longest)));
        cx = widest;
    }
    w.columns[static_cast<std::size_t>(nCol)].width = cx;
    return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    const KvWindow& w = Win();
    if (!pColumn || nCol < 0 || static_cast<std::size_t>(nCol) >= w.columns.size())
        return FALSE;
    const KvColumn& c = w.columns[static_cast<std::size_t>(nCol)];
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = c.fmt;
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = c.width;
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = c.subItem;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText && pColumn->cchTextMax > 0) {
        // One place is kept for the terminator: with cchTextMax 4, "Total" is returned as "Tot".
        std::size_t n = std::min(c.text.size(), static_cast<std::size_t>(pColumn->cchTextMax - 1));
        std::copy_n(c.text.begin(), n, pColumn->pszText);
        pColumn->pszText[n] = 0;
    }
    return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    KvWindow& w = Win();
    if (!pColumn || nCol < 0 || static_cast<std::size_t>(nCol) >= w.columns.size())
        return FALSE;
    KvColumn& c = w.columns[static_cast<std::size_t>(nCol)];
    if (pColumn->mask & LVCF_FMT)
        c.fmt = pColumn->fmt;
    if (pColumn->mask & LVCF_WIDTH)
        c.width = pColumn->cx;
    if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText)
        c.text = pColumn->pszText;
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The header shares the list's window record: its items are the list's columns.
    KvWindow& w = Win();
    // Made on the first call and kept by the window record, so the caller must not delete it. The
    // handle is set again on each call.
    if (!w.header)
        w.header = std::make_unique<CHeaderCtrl>();
    w.header->m_hWnd = m_hWnd;
    return static_cast<CHeaderCtrl*>(w.header.get());
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(Win().rows.size());
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, -1, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    // Only a whole row can be inserted; texts of other sub-items are set afterwards.
    if (!pItem || pItem->iSubItem != 0)
        return -1;
    return InsertItem(pItem->mask, pItem->iItem, pItem->pszText, pItem->state, pItem->stateMask, pItem->iImage,
                      pItem->lParam);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    KvWindow& w = Win();
    if (nItem < 0)
        return -1;
    // A position past the end appends, so the returned index can be smaller than the one asked
    // for.
    nItem = std::min(nItem, static_cast<int>(w.rows.size()));
    KvRow row;
    // There is at least one cell even before any column exists, so the label has a place.
    row.cells.assign(std::max<std::size_t>(1, w.columns.size()), 0);
    std::size_t length = 0;
    if ((nMask & LVIF_TEXT) && lpszItem)
        row.cells[0] = w.cellTexts.Intern(lpszItem, 0, length);
    // The row is not in the list yet, so its label counts as growing from length 0 and can only
    // raise a known maximum.
    NoteCellText(w, 0, 0, length);
    if (nMask & LVIF_IMAGE)
        row.image = nImage;
    if (nMask & LVIF_PARAM)
        row.data = lParam;
    // State image 1 is the unchecked box. It is set before the caller's state bits, which may
    // replace it if their mask covers the state image.
    if (w.listExStyle & LVS_EX_CHECKBOXES)
        row.state = INDEXTOSTATEIMAGEMASK(1);
    // The first state goes straight into the row: no LVN_ITEMCHANGED is sent, and other rows keep
    // their focus and selection.
    if (nMask & LVIF_STATE)
        row.state = (row.state & ~nStateMask) | (nState & nStateMask);
    w.rows.insert(w.rows.begin() + nItem, std::move(row));
    // The mark follows its row: mark 3 becomes 4 when a row is inserted at 3 or before.
    if (w.selectionMark >= nItem)
        ++w.selectionMark;
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    KvNotify(w, nm.hdr, LVN_INSERTITEM);
    return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    KvWindow& w = Win();
    if (!ValidRow(w, nItem))
        return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    nm.lParam = Row(w, nItem).data;
    // Sent before the erase, so the handler can still read the row and free what its data points
    // to.
    KvNotify(w, nm.hdr, LVN_DELETEITEM);
    w.rows.erase(w.rows.begin() + nItem);
    ForgetLongestTexts(w);
    // A mark on the deleted row is dropped; one further down moves up with its row.
    if (w.selectionMark == nItem)
        w.selectionMark = -1;
    else if (w.selectionMark > nItem)
        --w.selectionMark;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    KvWindow& w = Win();
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // One notification stands for all rows; no LVN_DELETEITEM follows for each, so row data must
    // be freed in this handler or beforehand.
    KvNotify(w, nm.hdr, LVN_DELETEALLITEMS);
    w.rows.clear();
    // Only here, with no cell left to hold a number, can the text store be emptied.
    w.cellTexts.Clear();
    // With no rows the longest text is known to be 0, so rows added later keep the maximum up to
    // date without a measuring walk.
    w.longestTexts.assign(w.columns.size(), 0);
    w.selectionMark = -1;
    w.topIndex = 0;
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    KvWindow& w = Win();
    if (!ValidRow(w, nItem) || nSubItem < 0)
        return FALSE;
    SetCellText(w, Row(w, nItem), static_cast<std::size_t>(nSubItem), lpszText);
    return TRUE;
}

CListCtrl::KvRowTexts CListCtrl::KvTextsOfRow(int nItem)
{
    // Looks the row up once for setting many of its texts. The result points into the row vector,
    // so use it before rows are inserted, deleted or sorted. For an invalid row it stays empty and
    // Set returns FALSE.
    KvRowTexts texts;
    KvWindow& w = Win();
    if (ValidRow(w, nItem)) {
        texts.m_w = &w;
        texts.m_row = &Row(w, nItem);
    }
    return texts;
}

BOOL CListCtrl::KvRowTexts::Set(int nSubItem, LPCTSTR lpszText)
{
    if (!m_row || nSubItem < 0)
        return FALSE;
    SetCellText(*m_w, *m_row, static_cast<std::size_t>(nSubItem), lpszText);
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return CString(Cell(Win(), nItem, nSubItem));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    if (!lpszText || nLen <= 0)
        return 0;
    const std::wstring_view text = Cell(Win(), nItem, nSubItem);
    // Copies at most nLen - 1 characters and a terminator, and returns the count without the
    // terminator: nLen 4 gives at most 3.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(nLen - 1));
    std::copy_n(text.begin(), n, lpszText);
    lpszText[n] = 0;
    return static_cast<int>(n);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    KvWindow& w = Win();
    if (!ValidRow(w, nItem))
        return FALSE;
    Row(w, nItem).data = static_cast<LPARAM>(dwData);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    const KvWindow& w = Win();
    return ValidRow(w, nItem) ? static_cast<DWORD_PTR>(w.rows[static_cast<std::size_t>(nItem)].data) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    if (!pItem)
        return FALSE;
    return SetItem(pItem->iItem, pItem->iSubItem, pItem->mask, pItem->pszText, pItem->iImage, pItem->state,
                   pItem->stateMask, pItem->lParam);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    KvWindow& w = Win();
    if (!ValidRow(w, nItem))
        return FALSE;
    // A failed text change stops the call before image, data or state are touched.
    if ((nMask & LVIF_TEXT) && !SetItemText(nItem, nSubItem, lpszItem))
        return FALSE;
    // Image, data and state belong to the row, so for other sub-items these mask bits are ignored.
    if (nSubItem == 0) {
        if (nMask & LVIF_IMAGE)
            Row(w, nItem).image = nImage;
        if (nMask & LVIF_PARAM)
            Row(w, nItem).data = lParam;
        if (nMask & LVIF_STATE)
            SetItemState(nItem, nState, nStateMask);
    }
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    const KvWindow& w = Win();
    if (!pItem || !ValidRow(w, pItem->iItem))
        return FALSE;
    const KvRow& r = w.rows[static_cast<std::size_t>(pItem->iItem)];
    if ((pItem->mask & LVIF_TEXT) && pItem->pszText)
        GetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = r.image;
    if (pItem->mask & LVIF_PARAM)
        pItem->lParam = r.data;
    // The caller sees only the state bits it asked for in stateMask.
    if (pItem->mask & LVIF_STATE)
        pItem->state = r.state & pItem->stateMask;
    return TRUE;
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    const KvWindow& w = Win();
    if (!pFindInfo)
        return -1;
    std::wstring needle = UserFold(pFindInfo->psz ? pFindInfo->psz : L"");
    // The search begins after nStart, so -1 covers the whole list. It does not wrap round to the
    // top.
    for (std::size_t i = static_cast<std::size_t>(nStart + 1); i < w.rows.size(); ++i) {
        const KvRow& r = w.rows[i];
        // With LVFI_PARAM only the row data counts, and the text is not compared.
        if (pFindInfo->flags & LVFI_PARAM) {
            if (r.data == pFindInfo->lParam)
                return static_cast<int>(i);
            continue;
        }
        std::wstring label = UserFold(w.cellTexts.Text(r.cells.empty() ? 0 : r.cells[0]));
        bool partial = (pFindInfo->flags & LVFI_PARTIAL) != 0;
        // A partial match compares the start of the label, so a label shorter than the needle
        // fails and an empty needle matches the first row looked at. Both sides were folded by
        // UserFold first.
        if (partial ? label.compare(0, needle.size(), needle) == 0 : label == needle)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    KvWindow& w = Win();
    // Item -1 means every row. The one-focus and single-selection rules below are not applied on
    // this path, and the selection mark stays.
    if (nItem == -1) {
        for (std::size_t i = 0; i < w.rows.size(); ++i)
            ChangeState(w, static_cast<int>(i), nState, nMask);
        return TRUE;
    }
    if (!ValidRow(w, nItem))
        return FALSE;
    // One row at most has the focus; a single-selection list has one selected row at most.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
        for (std::size_t i = 0; i < w.rows.size(); ++i)
            if (static_cast<int>(i) != nItem)
                ChangeState(w, static_cast<int>(i), 0, LVIS_FOCUSED);
    if ((w.style & LVS_SINGLESEL) && (nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED))
        for (std::size_t i = 0; i < w.rows.size(); ++i)
            if (static_cast<int>(i) != nItem)
                ChangeState(w, static_cast<int>(i), 0, LVIS_SELECTED);
    // Other rows lose focus or selection before this one gains it, so handlers do not see two at
    // once. ChangeState checks the row again, as a handler may have removed it meanwhile.
    ChangeState(w, nItem, nState, nMask);
    if ((nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED))
        w.selectionMark = nItem;
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    const KvWindow& w = Win();
    return ValidRow(w, nItem) ? w.rows[static_cast<std::size_t>(nItem)].state & nMask : 0;
}

UINT CListCtrl::GetSelectedCount() const
{
    const KvWindow& w = Win();
    return static_cast<UINT>(std::count_if(w.rows.begin(), w.rows.end(), [](const KvRow& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    // A POSITION holds the row index plus 1, so that row 0 differs from NULL.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Position 3 means row 2: that row is returned, and if the next selected row is 5, pos becomes
    // 6. Stop when pos is NULL; passing NULL returns -1 and starts again at the first selected
    // row.
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    const KvWindow& w = Win();
    UINT want = 0;
    if (nFlags & LVNI_SELECTED)
        want |= LVIS_SELECTED;
    if (nFlags & LVNI_FOCUSED)
        want |= LVIS_FOCUSED;
    // Starts after nItem, so -1 begins at row 0. A row must have all the wanted bits; with neither
    // flag given, the next row matches whatever its state.
    for (std::size_t i = static_cast<std::size_t>(nItem + 1); i < w.rows.size(); ++i)
        if ((w.rows[i].state & want) == want)
            return static_cast<int>(i);
    return -1;
}

int CListCtrl::GetSelectionMark() const
{
    return Win().selectionMark;
}

int CListCtrl::SetSelectionMark(int iIndex)
{
    int old = Win().selectionMark;
    Win().selectionMark = iIndex;
    return old;
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // The state image index sits in bits 12 to 15: 0x2000 shifted right by 12 is 2, the checked
    // box; 1 is unchecked and 0 is no box.
    UINT image = (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12);
    return image == 2;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // Goes through SetItemState, so the parent is told of a change, and item -1 sets all rows.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return Win().listExStyle;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    KvWindow& w = Win();
    DWORD old = w.listExStyle;
    w.listExStyle = dwNewStyle;
    // Rows without a state image get the unchecked box, with no notification. Turning the style
    // off leaves the bits in place, so turning it on again brings the old checks back.
    if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (auto& r : w.rows)
            if (!(r.state & LVIS_STATEIMAGEMASK))
                r.state |= INDEXTOSTATEIMAGEMASK(1);
    return old;
}

int CListCtrl::GetTopIndex() const
{
    return Win().topIndex;
}

int CListCtrl::GetCountPerPage() const
{
    const RECT& r = Win().rect;
    // A row that fits only in part is not counted. The minimum of 1 keeps EnsureVisible from
    // scrolling past the row it should show.
    return std::max(1, (r.bottom - r.top - KV_LIST_HEADER_HEIGHT) / KV_LIST_ROW_HEIGHT);
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    (void)bPartialOK;   // rows are whole: a row is visible or not
    KvWindow& w = Win();
    if (!ValidRow(w, nItem))
        return FALSE;
    int page = GetCountPerPage();
    // Scrolls no further than needed. With 10 rows a page and top row 0, row 12 makes the top 12 -
    // 10 + 1 = 3, so rows 3 to 12 show.
    if (nItem < w.topIndex)
        w.topIndex = nItem;
    else if (nItem >= w.topIndex + page)
        w.topIndex = nItem - page + 1;
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    CRect r;
    if (!GetSubItemRect(nItem, 0, static_cast<int>(nCode), r))
        return FALSE;
    if (nCode == LVIR_BOUNDS)
        r.right = ColumnLeft(Win(), static_cast<int>(Win().columns.size()));
    *lpRect = r;
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    const KvWindow& w = Win();
    // Sub-item 0 is allowed even without columns; its cell then has width 0.
    if (!ValidRow(w, iItem) || iSubItem < 0 || (iSubItem > 0 && static_cast<std::size_t>(iSubItem) >= w.columns.size()))
        return FALSE;
    // Counted from the top row, so rows scrolled away above get a top over the header or below
    // zero. Nothing is clipped to the window.
    int top = KV_LIST_HEADER_HEIGHT + (iItem - w.topIndex) * KV_LIST_ROW_HEIGHT;
    int left = ColumnLeft(w, iSubItem);
    int width = w.columns.empty() ? 0 : w.columns[static_cast<std::size_t>(iSubItem)].width;
    ref = CRect(left, top, left + width, top + KV_LIST_ROW_HEIGHT);
    // The bounds of sub-item 0 mean the whole row, while other areas give just the first cell.
    if (iSubItem == 0 && nArea == LVIR_BOUNDS)
        ref.right = ColumnLeft(w, static_cast<int>(w.columns.size()));
    return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    const KvWindow& w = Win();
    // Set to a miss first, so each early return leaves a consistent result. pHitTestInfo must not
    // be null.
    pHitTestInfo->iItem = -1;
    pHitTestInfo->iSubItem = 0;
    pHitTestInfo->flags = LVHT_NOWHERE;
    int y = pHitTestInfo->pt.y - KV_LIST_HEADER_HEIGHT;
    int total = ColumnLeft(w, static_cast<int>(w.columns.size()));
    // Points on the header, left of the first column or right of the last hit nothing.
    if (y < 0 || pHitTestInfo->pt.x < 0 || pHitTestInfo->pt.x >= total)
        return -1;
    int item = w.topIndex + y / KV_LIST_ROW_HEIGHT;
    if (!ValidRow(w, item))
        return -1;
    pHitTestInfo->iItem = item;
    pHitTestInfo->flags = LVHT_ONITEMLABEL;
    // Takes the first column whose right edge lies beyond the point, which passes over columns of
    // width 0: with widths 50, 0 and 30, x = 50 gives column 2.
    for (std::size_t c = 0; c < w.columns.size(); ++c)
        if (pHitTestInfo->pt.x < ColumnLeft(w, static_cast<int>(c) + 1)) {
            pHitTestInfo->iSubItem = static_cast<int>(c);
            break;
        }
    return item;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo)
{
    return HitTest(pInfo);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    if (nImageListType < 0 || nImageListType > 2)
        return nullptr;
    auto* old = static_cast<CImageList*>(Win().imageLists[nImageListType]);
    // Only the pointer is stored, so the image list must outlive its use here and stays the
    // caller's to delete.
    Win().imageLists[nImageListType] = pImageList;
    return old;
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    if (nImageList < 0 || nImageList > 2)
        return nullptr;
    return static_cast<CImageList*>(Win().imageLists[nImageList]);
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    KvWindow& w = Win();
    if (!pfnCompare)
        return FALSE;
    // Indices are sorted instead of rows, so the rows stay whole while the callback runs. It gets
    // the row data of both rows, not their indices.
    std::vector<std::size_t> order(w.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pfnCompare(w.rows[a].data, w.rows[b].data, static_cast<LPARAM>(dwData)) < 0;
    });
    std::vector<KvRow> sorted;
    sorted.reserve(w.rows.size());
    // Whole rows are moved, so texts, state and data stay together.
    for (std::size_t i : order)
        sorted.push_back(std::move(w.rows[i]));
    w.rows = std::move(sorted);
    return TRUE;
}

CEdit* CListCtrl::GetEditControl() const
{
    KvWindow* editor = Win().labelEditor;
    return editor ? static_cast<CEdit*>(FromHandle(editor->Handle())) : nullptr;
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    KvWindow& w = Win();
    if (!ValidRow(w, nItem))
        return nullptr;
    // At most one editor exists per list; starting another edit first ends the running one and
    // offers its text to the parent.
    if (w.labelEditor)
        KvEndLabelEdit(false);
    // The editor exists before the notification, so the handler can reach it.
    CRect cell;
    GetSubItemRect(nItem, 0, LVIR_LABEL, cell);
    // Created without WS_VISIBLE: it stays hidden until the parent has let the edit begin.
    w.labelEditor = KvCreateWindow(WC_EDIT, std::wstring(Cell(w, nItem, 0)), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell, &w, 1);
    w.editItem = nItem;
    NMLVDISPINFO info{};
    info.item.iItem = nItem;
    info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    // The handler gets a copy of the label, as a view into the text store might not survive
    // changes it makes.
    std::wstring label(Cell(w, nItem, 0));
    info.item.pszText = label.data();
    info.item.lParam = Row(w, nItem).data;
    LRESULT refused = KvNotify(w, info.hdr, LVN_BEGINLABELEDIT);
    // Read again after the notification, since the handler may have ended the edit. A nonzero
    // answer refuses the edit.
    KvWindow* editor = w.labelEditor;
    if (refused || !editor) {
        // The record forgets the editor before it is destroyed, so code run by the destruction
        // finds no edit in progress.
        w.labelEditor = nullptr;
        w.editItem = -1;
        KvDestroyWindow(editor);
        return nullptr;
    }
    // The list shows its editor over the label; the editor's own handlers may move it elsewhere.
    CWnd::FromHandle(editor->Handle())
        ->SetWindowPos(nullptr, cell.left, cell.top, cell.Width(), cell.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    // Moving and showing the editor can run handlers that end the edit, so the pointer is read
    // once more. For the same reason the returned editor can be null.
    if (KvWindow* e = w.labelEditor)
        CWnd::FromHandle(e->Handle())->SetFocus();
    return GetEditControl();
}

BOOL CListCtrl::CancelEditLabel()
{
    if (!Win().labelEditor)
        return FALSE;
    KvEndLabelEdit(true);
    return TRUE;
}

void CListCtrl::KvEndLabelEdit(bool cancel)
{
    KvWindow& w = Win();
    KvWindow* editor = w.labelEditor;
    if (!editor)
        return;
    int item = w.editItem;
    // Copied before the notification, as the handler may destroy the editor.
    std::wstring text = editor->text;
    NMLVDISPINFO info{};
    info.item.iItem = item;
    info.item.mask = LVIF_TEXT;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.lParam = ValidRow(w, item) ? Row(w, item).data : 0;
    LRESULT accepted = KvNotify(w, info.hdr, LVN_ENDLABELEDIT);
    // The label changes only if the parent answers nonzero. The row is checked again because the
    // handler may have deleted it.
    if (!cancel && accepted && ValidRow(w, item)) {
        SetCellText(w, Row(w, item), 0, text.c_str());
    }
    // A handler may have ended this edit or begun another; then the editor is no longer ours to
    // destroy.
    if (w.labelEditor == editor) {
        w.labelEditor = nullptr;
        w.editItem = -1;
        KvDestroyWindow(editor);
    }
}

void CListCtrl::KvSelectRows(const std::vector<int>& rows)
{
    KvWindow& w = Win();
    // Deselects the other rows before selecting the given ones; rows already right send no
    // notification. ChangeState does not enforce LVS_SINGLESEL, so pass one row at most for such a
    // list.
    for (std::size_t i = 0; i < w.rows.size(); ++i)
        if (std::find(rows.begin(), rows.end(), static_cast<int>(i)) == rows.end())
            ChangeState(w, static_cast<int>(i), 0, LVIS_SELECTED);
    for (int r : rows)
        ChangeState(w, r, LVIS_SELECTED, LVIS_SELECTED);
    if (!rows.empty()) {
        // Focus goes through SetItemState, which takes it from the row that had it.
        SetItemState(rows.front(), LVIS_FOCUSED, LVIS_FOCUSED);
        w.selectionMark = rows.front();
    }
}

LRESULT CListCtrl::KvClickRow(int nItem, int nSubItem, UINT code)
{
    KvWindow& w = Win();
    // The cursor goes to the middle of the cell, where the handlers look for it.
    CRect cell;
    if (GetSubItemRect(nItem, nSubItem, LVIR_LABEL, cell)) {
        CPoint p = cell.CenterPoint();
        ClientToScreen(&p);
        SetCursorPos(p.x, p.y);
    }
    SetFocus();
    // A right click on a selected row keeps the whole selection, so a context menu can act on all
    // of it. A click outside the rows also leaves the selection alone.
    if (ValidRow(w, nItem) && !(code == NM_RCLICK && GetItemState(nItem, LVIS_SELECTED)))
        KvSelectRows({nItem});
    NMITEMACTIVATE nm{};
    nm.iItem = ValidRow(w, nItem) ? nItem : -1;
    nm.iSubItem = nSubItem;
    GetCursorPos(&nm.ptAction);
    // ptAction is given in client coordinates, so the screen position of the cursor is converted
    // back.
    ScreenToClient(&nm.ptAction);
    return KvNotify(w, nm.hdr, code);
}

void CListCtrl::KvClickHeader(int nCol)
{
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = nCol;
    KvNotify(Win(), nm.hdr, LVN_COLUMNCLICK);
}

void CListCtrl::KvKey(WORD vkey)
{
    KvWindow& w = Win();
    NMLVKEYDOWN nm{};
    nm.wVKey = vkey;
    KvNotify(w, nm.hdr, LVN_KEYDOWN);
    // The key handler may have destroyed the window. The handle must be tested before w is read,
    // because w would then refer to a record that is gone.
    if (!CWnd::KvWindowOf(m_hWnd) || w.rows.empty())
        return;
    int count = static_cast<int>(w.rows.size());
    int focused = GetNextItem(-1, LVNI_FOCUSED);
    int target = -1;
    switch (vkey) {
    case VK_UP: target = focused < 0 ? 0 : std::max(0, focused - 1); break;
    // Stops at the last row: with 5 rows and focus on row 4, min(4, 5) stays at 4. With no focus,
    // up and down both go to row 0.
    case VK_DOWN: target = focused < 0 ? 0 : std::min(count - 1, focused + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_RETURN: {
        // Enter only notifies the parent; selection and scroll position stay as they are.
        NMHDR h{};
        KvNotify(w, h, NM_RETURN);
        return;
    }
    default: return;
    }
    KvSelectRows({target});
    EnsureVisible(target, FALSE);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMFCListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CMFCListCtrl::OnColumnClick)
END_MESSAGE_MAP()

int CMFCListCtrl::CALLBACK_Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    auto* list = reinterpret_cast<CMFCListCtrl*>(lParamSort);
    int r = list->OnCompareItems(lParam1, lParam2, list->m_iSortedColumn);
    // Descending order negates the result. Equal rows give 0 either way and keep their relative
    // order, since the sort is stable.
    return list->m_bAscending ? r : -r;
}

void CMFCListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    (void)bAdd;   // sorting on several columns at once orders by the last one here
    // Column and direction must be set before sorting, because the compare callback reads them
    // from this object.
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    SortItems(&CMFCListCtrl::CALLBACK_Compare, reinterpret_cast<DWORD_PTR>(this));
}

int CMFCListCtrl::OnCompareItems(LPARAM, LPARAM, int)
{
    // All rows count as equal here, so sorting leaves their order as it was; a derived class
    // overrides this to give a real order.
    return 0;
}

CMFCHeaderCtrl& CMFCListCtrl::GetHeaderCtrl()
{
    // The header borrows the list's window handle, and its back pointer lets it report the sort
    // column.
    m_wndHeader.m_hWnd = m_hWnd;
    m_wndHeader.m_pList = this;
    return m_wndHeader;
}

void CMFCListCtrl::RemoveSortColumn(int iColumn)
{
    // Only the record of the sort column is cleared; the rows keep their present order.
    if (m_iSortedColumn == iColumn)
        m_iSortedColumn = -1;
}

BOOL CMFCListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // A second click on the sorted column reverses the direction; a click on another column starts
    // ascending.
    BOOL ascending = nm->iSubItem == m_iSortedColumn ? !m_bAscending : TRUE;
    Sort(nm->iSubItem, ascending, FALSE);
    *pResult = 0;
    return FALSE;   // the parent sees the click too
}
