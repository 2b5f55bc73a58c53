/*
 * Describes the tray calculation window as a dialog template and registers it for a module under
 * the number that CCabelSupportCalcDialog passes to its base class. The connection list fills the
 * left side; the groups on the right follow the work from the sums through the tray to the report.
 * The dialog class reaches the controls by their numbers alone, so template and class must agree
 * on them.
 */
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "supports/trayload/TrayLoadResources.h"
#include "supports/trayload/CabelSupportCalcDialog.h"

namespace {

using namespace KvDialogStyle;

// Without LVS_SINGLESEL several rows can be selected, which CalcLepSums relies on for its sums.
// LVS_SHOWSELALWAYS keeps the selection visible when the focus moves to another control.
constexpr DWORD kLeps = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS;

}  // namespace

void AddTrayLoadResources(HINSTANCE module) {
  // Labels and group frames carry -1 because the dialog never addresses them. LBS_NOTIFY on the
  // span list is needed for LBN_SELCHANGE; without it OnSpanSelChange would not run.
  KvAddDialogTemplate(
      module,
      {IDD_CABELSUPPORT_CALC, L"IDD_CABELSUPPORT_CALC", L"Нагрузка и заполняемость лотков", kDialog, R(0, 0, 640, 300),
       {
           {IDC_TRAYLOAD_LEPS, L"SysListView32", kLeps, L"", R(10, 10, 400, 250)},
           {-1, L"Button", kGroupBox, L"ЛЭП", R(420, 6, 210, 86)},
           {-1, L"Static", kStatic, L"уд.вес, кг/м", R(428, 20, 100, 14)},
           {IDC_TRAYLOAD_WEIGHT, L"Edit", kEdit, L"", R(540, 18, 60, 16)},
           {IDC_TRAYLOAD_SUMS, L"Button", kPush, L">>", R(604, 18, 22, 16)},
           {-1, L"Static", kStatic, L"Площадь сумм, кв.мм", R(428, 38, 150, 14)},
           {-1, L"Static", kStatic, L"отдельных ЛЭП", R(428, 54, 100, 14)},
           {IDC_TRAYLOAD_CIRCLES, L"Edit", kEdit, L"", R(540, 52, 60, 16)},
           {-1, L"Static", kStatic, L"всего пучка", R(428, 72, 100, 14)},
           {IDC_TRAYLOAD_SQUARES, L"Edit", kEdit, L"", R(540, 70, 60, 16)},
           {-1, L"Button", kGroupBox, L"Лоток", R(420, 96, 210, 110)},
           {-1, L"Static", kStatic, L"Qдоп, кг/м", R(428, 110, 100, 14)},
           {IDC_TRAYLOAD_QMAX, L"Edit", kEdit, L"", R(540, 108, 60, 16)},
           {-1, L"Static", kStatic, L"Площадь", R(428, 128, 100, 14)},
           {IDC_TRAYLOAD_AREA, L"Edit", kEdit, L"", R(540, 126, 60, 16)},
           {-1, L"Static", kStatic, L"Расстояние между опорами", R(428, 146, 110, 14)},
           {IDC_TRAYLOAD_SPANS, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, L"",
            R(540, 146, 60, 54)},
           {IDC_TRAYLOAD_BASE, L"Button", kPush, L"База", R(428, 180, 60, 18)},
           {-1, L"Button", kGroupBox, L"Отчёт", R(420, 210, 210, 56)},
           {-1, L"Static", kStatic, L"Нагрузка", R(428, 224, 100, 14)},
           {IDC_TRAYLOAD_LOAD, L"Edit", kEdit, L"", R(540, 222, 60, 16)},
           {-1, L"Static", kStatic, L"Заполняемость", R(428, 244, 90, 14)},
           {IDC_TRAYLOAD_FILL_CIRCLES, L"Edit", kEdit, L"", R(520, 242, 50, 16)},
           {IDC_TRAYLOAD_FILL_SQUARES, L"Edit", kEdit, L"", R(574, 242, 50, 16)},
           {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выход", R(560, 274, 70, 18)},
       }});
}
