#include "catalogue/ListSelection.h"

#include "platform/mfc/MessageBox.h"

int FirstSelectedRowOrAsk(const CListCtrl& list) {
  POSITION pos = list.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return -1;
  }
  return list.GetNextSelectedItem(pos);
}
