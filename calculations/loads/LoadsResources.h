#pragma once
// The dialog templates of the load calculation's dialogs, added to a resource module.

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
};

void AddLoadsResources(HINSTANCE module);
