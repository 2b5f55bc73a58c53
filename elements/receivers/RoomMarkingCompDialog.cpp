/*
 * Adapts the shared marking composition dialog to rooms by naming one more property and hiding the
 * controls rooms do without.
 */
#include "elements/receivers/RoomMarkingCompDialog.h"

CRoomMarkingCompDialog::CRoomMarkingCompDialog(CWnd* pParent) : CElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  m_PropNames[14] = L"Назначение";
}

BOOL CRoomMarkingCompDialog::OnInitDialog() {
  MakePropRows();
  CElemMarkingCompDialog::OnInitDialog();
  for (int id : {1795, 1796, 582, 583, 405, 584, 682, 1622})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  return TRUE;
}
