#include "catalogue/ListSelection.h"

#include <cwchar>

#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Recordset.h"

int FirstSelectedRowOrAsk(const CListCtrl& list) {
  POSITION pos = list.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return -1;
  }
  return list.GetNextSelectedItem(pos);
}

int MoveToChosenRecord(const CListCtrl& list, int nRecordColumn, CRecordset& set) {
  const int row = FirstSelectedRowOrAsk(list);
  if (row < 0) return -1;
  set.SetAbsolutePosition(std::wcstol(list.GetItemText(row, nRecordColumn).GetString(), nullptr, 10) + 1);
  return row;
}
