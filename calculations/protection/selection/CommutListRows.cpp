#include "calculations/protection/selection/CommutListRows.h"

#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

void SetListHeader(CListCtrl& list, int col, const CString& text) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT;
  c.pszText = const_cast<LPWSTR>(text.GetString());
  list.SetColumn(col, &c);
}

CString CommutNumberText(double value) { return IsUnset(value) ? CString() : FormatDouble(value, 2); }

void FillCandidateRow(CListCtrl& list, int row, const CCircuitBreakerSet& r, double unom) {
  list.InsertItem(row, r.Mark);
  list.SetItemText(row, 1, CommutNumberText(unom));
  list.SetItemText(row, 2, FormatDouble(r.Inom, 2));
  const double ratings[] = {r.I0Val, r.IpksVal, r.IcnVal, r.IcuVal, r.IcsVal};
  int col = 3;
  for (double v : ratings) list.SetItemText(row, col++, CommutNumberText(v));
  list.SetItemText(row, col++, r.BreakerMark);
  const double settings[] = {r.IbnVal,    r.I1Val,     r.I1rVal,    r.T1fVal,    r.I2Val,     r.T2fOnVal, r.T2fOffVal,
                             r.I2GVal,    r.T2fGOnVal, r.T2fGOffVal, r.I3MainVal, r.I3RezVal, r.I3GMainVal, r.IDnVal};
  for (double v : settings) list.SetItemText(row, col++, CommutNumberText(v));
}
