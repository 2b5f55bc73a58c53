// The connection check dialog's layout: its template, the list over four columns of buttons.
#include "scheme/ElemConnectDialog.h"

#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddElemConnectDialogResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEM_CONNECT)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kOff = kPush | WS_DISABLED;
  constexpr DWORD kBox = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kList = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  // Four columns of buttons under the list: group 1, group 2, "Подключить", "Подключено"; the fifteen
  // lines of the third column end inside the dialog.
  auto at = [](int column, int line) {
    const int left = 10 + column * 225, top = 250 + line * 20;
    return RECT{left, top, left + 215, top + 18};
  };
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_CONNECT, L"IDD_ELEM_CONNECT", L"Контроль подключений", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
       {0, 0, 910, 560},
       {{IDC_CONNECT_ROWS, L"SysListView32", kList | WS_VISIBLE, L"", {10, 10, 900, 220}},
        {1522, L"SysListView32", kList, L"", {10, 222, 100, 228}},
        {1523, L"SysListView32", kList, L"", {110, 222, 200, 228}},
        {1524, L"SysListView32", kList, L"", {210, 222, 300, 228}},
        {1510, L"Button", kBox, L"Группа 1", {5, 232, 230, 530}},
        {1513, L"Button", kBox, L"Группа 2", {230, 232, 455, 530}},
        {1512, L"Button", kPush, L"Входом", at(0, 0)},
        {1527, L"Button", kPush, L"Выходом", at(0, 1)},
        {1528, L"Button", kPush, L"№ вх.+", at(0, 2)},
        {1529, L"Button", kPush, L"№ вх.-", at(0, 3)},
        {1531, L"Button", kPush, L"№ вых.+", at(0, 4)},
        {1530, L"Button", kPush, L"№ вых. -", at(0, 5)},
        {1558, L"Button", kPush, L"Добавить подключенные эл-ты", at(0, 6)},
        {1549, L"Button", kPush, L"Добавить эл-ты по граф. контакту", at(0, 7)},
        {1509, L"Button", kPush, L"К входу", at(1, 0)},
        {1511, L"Button", kPush, L"К выходу", at(1, 1)},
        {1532, L"Button", kPush, L"№ вх.+", at(1, 2)},
        {1533, L"Button", kPush, L"№ вх.-", at(1, 3)},
        {1535, L"Button", kPush, L"№ вых.+", at(1, 4)},
        {1534, L"Button", kPush, L"№ вых.-", at(1, 5)},
        {1559, L"Button", kPush, L"Добавить подключенные эл-ты", at(1, 6)},
        {1550, L"Button", kPush, L"Добавить эл-ты по граф. контакту", at(1, 7)},
        {1560, L"Button", kPush, L"+ F", at(2, 0)},
        {1561, L"Button", kPush, L"- F", at(2, 1)},
        {1538, L"Button", kOff, L"+ L1 (L+)", at(2, 2)},
        {1539, L"Button", kOff, L"- L1 (L+)", at(2, 3)},
        {1540, L"Button", kOff, L"+ L2 (L-)", at(2, 4)},
        {1541, L"Button", kOff, L"- L2 (L-)", at(2, 5)},
        {1542, L"Button", kOff, L"+ L3", at(2, 6)},
        {1543, L"Button", kOff, L"- L3", at(2, 7)},
        {1536, L"Button", kPush, L"+ PEN", at(2, 8)},
        {1537, L"Button", kPush, L"- PEN", at(2, 9)},
        {1544, L"Button", kPush, L"+ N", at(2, 10)},
        {1545, L"Button", kPush, L"- N", at(2, 11)},
        {1546, L"Button", kPush, L"+ PE", at(2, 12)},
        {1547, L"Button", kPush, L"- PE", at(2, 13)},
        {1548, L"Button", kPush, L"Подключить выделенные", at(2, 14)},
        {1562, L"Button", kPush, L"- F", at(3, 0)},
        {1552, L"Button", kOff, L"- L1 (L+)", at(3, 1)},
        {1553, L"Button", kOff, L"- L2 (L-)", at(3, 2)},
        {1554, L"Button", kOff, L"- L3", at(3, 3)},
        {1551, L"Button", kPush, L"- PEN", at(3, 4)},
        {1555, L"Button", kPush, L"- N", at(3, 5)},
        {1556, L"Button", kPush, L"- PE", at(3, 6)},
        {1557, L"Button", kPush, L"Изменить выделенные", at(3, 7)},
        {5, L"Button", kPush, L"Выделить подключенные по F", at(3, 9)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Подключить все и выйти", at(3, 11)},
        {IDCANCEL, L"Button", kPush, L"Выйти", at(3, 12)}}});
}
