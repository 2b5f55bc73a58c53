#pragma once
// The framework offers here: CListCtrl (the list view: columns, items, sub-items, states, check
// boxes, sorting, label editing), its header, and CMFCListCtrl, the extended list that sorts on a
// click of its header.
// Our stand-in: a report view kept in the list's window record. Rows are 16 pixels high below a
// 20-pixel header; columns are laid out left to right by their widths, so hit tests and cell
// rectangles agree with what the user "clicks". Programmatic state changes send LVN_ITEMCHANGED,
// as the real list does; sorting orders the rows by the comparison function while the rows stay
// readable in their old order, and applies the new order at the end.

#include "platform/mfc/Controls.h"
#include "platform/mfc/NodeList.h"

#include <vector>

class CImageList;
struct KvRow;

#define KV_LIST_HEADER_HEIGHT 20
#define KV_LIST_ROW_HEIGHT 16

class CHeaderCtrl : public CWnd
{
public:
    int GetItemCount() const;
};

class CMFCListCtrl;

class CMFCHeaderCtrl : public CHeaderCtrl
{
public:
    int GetSortColumn() const;
    BOOL IsAscending() const;

private:
    friend class CMFCListCtrl;
    const CMFCListCtrl* m_pList = nullptr;
};

class CListCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Columns
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);   // LVSCW_AUTOSIZE, LVSCW_AUTOSIZE_USEHEADER: to the texts
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items
    int GetItemCount() const;
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEM* pItem);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // Our own, for a filler that writes many cells of one row: each set as SetItemText sets it, the list's
    // record looked up once for them all. Valid while no row or column is inserted or removed.
    class KvRowTexts
    {
    public:
        BOOL Set(int nSubItem, LPCTSTR lpszText);

    private:
        friend class CListCtrl;
        KvWindow* m_w = nullptr;
        KvRow* m_row = nullptr;
    };
    KvRowTexts KvTextsOfRow(int nItem);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItemCount(int nItems) { (void)nItems; return TRUE; }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;

    // States, selection, check boxes
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);   // nItem -1: every item
    UINT GetItemState(int nItem, UINT nMask) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);

    // Geometry and scrolling
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    BOOL RedrawItems(int nFirst, int nLast) { (void)nFirst; (void)nLast; return TRUE; }
    BOOL Update(int nItem) { (void)nItem; return TRUE; }
    BOOL Scroll(CSize size) { (void)size; return TRUE; }

    // Images
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;

    // Sorting: the function gets the item data of two rows and dwData.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

    // Label editing: the edit control while an edit runs, else nullptr.
    CEdit* GetEditControl() const;
    CEdit* EditLabel(int nItem);   // starts an edit (LVN_BEGINLABELEDIT); nullptr when refused
    BOOL CancelEditLabel();        // ends it as Esc does

    // What the user's acts do (the dialog's form calls them):
    // a click on a row (selects it alone unless add, NM_CLICK), on a header column (LVN_COLUMNCLICK),
    // the end of a label edit (Enter with the editor's text, or Esc), a key (LVN_KEYDOWN, then the
    // focus and selection move for Up, Down, Home and End).
    LRESULT KvClickRow(int nItem, int nSubItem, UINT code = NM_CLICK);   // the parent's answer
    void KvClickHeader(int nCol);
    void KvEndLabelEdit(bool cancel);
    void KvKey(WORD vkey);
    void KvSelectRows(const std::vector<int>& rows);
};

// The extended list: a click on a header column sorts on it (again: the other way round).
class CMFCListCtrl : public CListCtrl
{
public:
    CMFCListCtrl() = default;

    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual CMFCHeaderCtrl& GetHeaderCtrl();
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn) { (void)nRow; (void)nColumn; return 0; }
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn) { (void)nRow; (void)nColumn; return 0xFFFFFF; }
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    void RemoveSortColumn(int iColumn);
    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }

protected:
    BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_iSortedColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bMultipleSort = FALSE;

private:
    static int CALLBACK_Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    CMFCHeaderCtrl m_wndHeader;
};
