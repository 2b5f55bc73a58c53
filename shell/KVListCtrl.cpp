#include "shell/KVListCtrl.h"

#include "platform/mfc/MessageBox.h"
#include "platform/win/Crt.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CKVListCtrl, CMFCListCtrl)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, &CKVListCtrl::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &CKVListCtrl::OnEndLabelEdit)
END_MESSAGE_MAP()

CKVListCtrl::CKVListCtrl()
{
    m_EditColumns.Add(1000);
    EnableMultipleSort(TRUE);
}

int CKVListCtrl::InsertColumnByShare(int nCol, LPCTSTR lpszHeading, int& nIndex, int nFormat, int nDivisor,
                                     int nSubItem)
{
    nIndex = nCol;
    int width = nDivisor == 0 ? 0 : static_cast<int>(m_dReferenceWidth / nDivisor);
    return InsertColumn(nCol, lpszHeading, nFormat, width, nSubItem);
}

void CKVListCtrl::MoveSelectedRows(bool bUp, bool bOneStep, bool bAllColumns)
{
    if (GetSelectedCount() == 0) {
        AfxMessageBox(KV_NO_ROWS_TO_MOVE, MB_OK);
        return;
    }
    int count = GetItemCount();
    int columns = GetHeaderCtrl().GetItemCount();
    for (;;) {
        std::vector<int> rows;
        for (POSITION pos = GetFirstSelectedItemPosition(); pos;)
            rows.push_back(GetNextSelectedItem(pos));
        if (!bUp)
            std::reverse(rows.begin(), rows.end());
        for (int r : rows) {
            int t = bUp ? r - 1 : r + 1;
            if ((bUp && t < 0) || (!bUp && t == count))
                return;
            DWORD_PTR data = GetItemData(r);
            SetItemData(r, GetItemData(t));
            SetItemData(t, data);
            for (int c = bAllColumns ? 0 : 1; c < columns; ++c) {
                CString text = GetItemText(r, c);
                SetItemText(r, c, GetItemText(t, c));
                SetItemText(t, c, text);
            }
            SetItemState(t, LVIS_SELECTED, LVIS_SELECTED);
            SetItemState(r, 0, LVIS_SELECTED);
        }
        if (bOneStep)
            return;
    }
}

void CKVListCtrl::GetCellText(int nRow, int nColumn, CString& strText)
{
    if (nColumn == -1)
        return;
    strText = GetItemText(nRow, nColumn);
}

void CKVListCtrl::GetCellReal(int nRow, int nColumn, double& dValue)
{
    if (nColumn == -1)
        return;
    CString text = GetItemText(nRow, nColumn);
    dValue = text.IsEmpty() ? KV_UNSET_VALUE : _wtof(text);
}

void CKVListCtrl::GetCellInt(int nRow, int nColumn, int& nValue)
{
    if (nColumn == -1)
        return;
    nValue = _wtoi(GetItemText(nRow, nColumn));
}

void CKVListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    if (!m_bSortEnabled)
        return;
    CMFCListCtrl::Sort(iColumn, bAscending, bAdd);
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemData(i, static_cast<DWORD_PTR>(i));
}

int CKVListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn)
{
    if (lParam1 < 0 || lParam2 < 0)
        return 0;
    CString a = GetItemText(static_cast<int>(lParam1), iColumn);
    CString b = GetItemText(static_cast<int>(lParam2), iColumn);
    return a.Compare(b);
}

void CKVListCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    LVHITTESTINFO hit{};
    hit.pt = cursor;
    SubItemHitTest(&hit);
    int row = hit.iItem;
    int column = hit.iSubItem;
    if (m_EditColumns.GetSize() == 0 || row < 0)
        return;
    if (m_EditColumns[0] != 1000) {
        bool editable = false;
        for (INT_PTR i = 0; i < m_EditColumns.GetSize(); ++i)
            editable = editable || m_EditColumns[i] == column;
        if (!editable)
            return;
    }
    CEdit* editor = GetEditControl();
    if (!editor || !m_CellEdit.SubclassWindow(editor->m_hWnd))
        return;
    CRect cell;
    GetSubItemRect(row, column, LVIR_LABEL, cell);
    m_CellEdit.m_nX = cell.left;
    m_CellEdit.m_nY = cell.top - 1;
    m_CellEdit.m_nMinWidth = cell.Width();
    m_CellEdit.m_nMinHeight = cell.Height();
    m_CellEdit.MoveWindow(&cell);
    m_CellEdit.Invalidate();
    m_CellEdit.SetWindowText(GetItemText(row, column));
    m_nEditColumn = column;
    m_nEditedRow = row;
    m_nEditedColumn = column;
}

void CKVListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    int row = info->item.iItem;
    if (info->item.pszText && m_nEditColumn >= 0)
        SetItemText(row, m_nEditColumn, info->item.pszText);
    m_nEditColumn = -1;
    if (m_CellEdit.m_hWnd)
        m_CellEdit.UnsubclassWindow();
    SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    *pResult = FALSE;   // the first column never takes the text

    m_strLastEditText = info->item.pszText ? info->item.pszText : L"";
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_KVLIST_EDITED, 0, 0);
    SetItemState(row, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, TRUE);
}
