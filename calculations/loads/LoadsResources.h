#pragma once
// The dialog templates of the load calculation's dialogs and of the cable and current-transformer checks,
// added to a resource module.

#include "platform/win/WinDef.h"

enum : int {
  IDD_RECEIVER_CALC_GROUP_SELECT = 237,
  IDC_CALC_GROUP_LIST = 523,
  IDD_SHARING_GROUP_MANAGER = 285,
  IDC_SHARING_GROUPS_LEFT = 1302,
  IDC_SHARING_GROUPS_RIGHT = 1303,
  IDC_SHARING_ADD_PAIR = 1309,
  IDC_SHARING_REMOVE_PAIR = 1310,
  IDC_SHARING_PAIR_LIST = 1311,
  // The cable selection, the cable check by short-circuit heating and the current-transformer check.
  IDD_SEL_LEP_BY_NOM = 122,
  IDD_CALC_LEP_TERM_SHORT = 224,
  IDD_MEASURE_TRANSFORMER_CALC = 253,
  IDC_CHECK_LIST = 2021,
  IDC_CHECK_ALL = 1266,
  IDC_CHECK_SELECTED = 1267,
  IDC_CHECK_RESELECT = 1725,
  IDC_CHECK_REDACT = 1653,
  IDC_CHECK_PRINT = 1654,
};

void AddLoadsResources(HINSTANCE module);
