/*
 * Reads an optional dialog number; the window tests come first, so an absent control returns 1
 * with value untouched.
 */
#include "catalogue/CtrlDouble.h"

#include "platform/mfc/DataExchange.h"

int GetCtrlDouble(CWnd* pCtrl, double& value) {
  if (!pCtrl || !pCtrl->GetSafeHwnd()) return 1;
  CString text;
  pCtrl->GetWindowText(text);
  if (text.IsEmpty()) return 0;
  CWnd* parent = pCtrl->GetParent();
  if (!parent) return 1;
  return KvReadDlgNumber(parent, pCtrl->GetDlgCtrlID(), value) ? 1 : -1;
}
