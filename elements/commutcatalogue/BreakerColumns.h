#pragma once
// The 119 columns of the circuit-breaker list: captions, the descriptions stored with the list (the zone
// of the time-current curve and the column's meaning) and the cells of one breaker row.

#include <vector>

#include "catalogue/CircuitBreakerSet.h"

class CCommutCommonSelectDialog;

// The columns the setting pass and the acceptance read.
namespace BreakerColumn {
enum : int {
  VarIpks = 11, ConstIpks = 16, IbnList = 21, I0List = 22, I1From = 26, I1List, I1rFrom, I1rList, I1fFrom, I1f,
  T1fList, I3MainFrom = 37, I3MainList, T3MainList = 41, I3GMainFrom = 46, I3GMainList, T3GMainList = 50,
  IDnList = 59, I2From = 63, I2List, I2fFrom = 67, I2f, T2fOnList, T2fOffList = 72, I2GFrom = 77, I2GList,
  I2fGFrom = 81, I2fG, T2fGOnList, T2fGOffList = 86, I3RezFrom = 91, I3RezList, Count = 119
};
}  // namespace BreakerColumn

// Inserts the columns and registers the catalogue ones with the base dialogs.
void InsertBreakerColumns(CCommutCommonSelectDialog& dlg);
// The cells of row n (column 0 first): breaking capacities at the device's voltage, unset numbers empty.
std::vector<CString> BreakerRowCells(const CCircuitBreakerSet& r, double dUnom, int n);
