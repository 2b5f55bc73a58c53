#pragma once
// The module's report list: columns sized as a share of a reference width, header sorting that
// renumbers the item data, moving the selected rows, typed cell getters that know the unset value,
// and in-place editing of chosen columns by pinning the list's label editor onto the clicked cell.
// After every finished cell edit the parent gets WM_APP + 10000 (both parameters 0), sent.

#include "platform/mfc/Afx.h"
#include "platform/mfc/ListCtrl.h"
#include "shell/MyEdit.h"

#define WM_KVLIST_EDITED (WM_APP + 10000)

// The value of a number nobody has given.
#define KV_UNSET_VALUE 7777777778.0

class CKVListCtrl : public CMFCListCtrl
{
public:
    CKVListCtrl();
    ~CKVListCtrl() override = default;

    int m_nEditColumn = -1;            // the column being edited, -1 when no edit runs
    CMyEdit m_CellEdit;                // attached to the list's label editor during an edit
    int m_nEditedRow = 0;              // the cell of the last edit started
    int m_nEditedColumn = 0;
    CString m_strLastEditText;         // the text of the last finished edit, empty when cancelled
    CArray<int, int> m_EditColumns;    // editable columns; {1000}: all; empty: none
    bool m_bSortEnabled = true;
    int m_nClickedColumn = -1;         // set by derived lists
    double m_dReferenceWidth = 0;      // the base of InsertColumnByShare (pixels)

    // Inserts the column with the width reference width / divisor (truncated); nIndex gets nCol.
    // A divisor of 0 gives a column of width 0.
    virtual int InsertColumnByShare(int nCol, LPCTSTR lpszHeading, int& nIndex, int nFormat, int nDivisor,
                                    int nSubItem);

    // Moves the selected rows one step or to the end (up: toward row 0), swapping item data and texts
    // (from the first column when bAllColumns, else from the second); only the selection moves.
    void MoveSelectedRows(bool bUp, bool bOneStep, bool bAllColumns);

    // Cell getters; a column of -1 leaves the output as it is.
    void GetCellText(int nRow, int nColumn, CString& strText);
    void GetCellReal(int nRow, int nColumn, double& dValue);   // empty: KV_UNSET_VALUE
    void GetCellInt(int nRow, int nColumn, int& nValue);

    void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE) override;
    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override;

protected:
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// The message shown when rows are to be moved and none is selected.
#define KV_NO_ROWS_TO_MOVE L"Не выбраны строки для перемещения"
