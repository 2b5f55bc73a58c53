// The dialog templates of the lighting calculation.
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/ZonePickDialogs.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

void AddInsertInteriorTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module, {IDD_INSERT_INTERIOR, L"IDD_INSERT_INTERIOR", L"Установка интерьера", kDialog, R(0, 0, 260, 150),
               {{-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Форма", R(10, 8, 240, 70)},
                {IDC_INTERIOR_RECTANGLE, L"Button", kRadio | WS_GROUP, L"прямоугольник", R(20, 24, 200, 14)},
                {IDC_INTERIOR_CIRCLE, L"Button", kRadio, L"окружность", R(20, 40, 200, 14)},
                {IDC_INTERIOR_POLYGON, L"Button", kRadio, L"полигон", R(20, 56, 200, 14)},
                {-1, L"Static", kStatic | WS_GROUP, L"Высота, м", R(10, 88, 90, 14)},
                {IDC_INTERIOR_HEIGHT, L"Edit", kEdit, L"", R(110, 86, 80, 16)},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(60, 118, 90, 22)},
                {IDCANCEL, L"Button", kPush, L"Отказаться", R(160, 118, 90, 22)}}});
}

constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

// A list of one catalogue table with its two buttons.
void AddPickTemplate(HINSTANCE module, UINT idd, const wchar_t* name, const wchar_t* caption, const wchar_t* okText,
                     int listId, bool multiSelect) {
  KvAddDialogTemplate(module, {idd, name, caption, kDialog, R(0, 0, 400, 220),
                               {{listId, L"SysListView32", kReport | (multiSelect ? 0u : DWORD(LVS_SINGLESEL)), L"",
                                 R(8, 8, 384, 170)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, okText, R(110, 188, 80, 22)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(210, 188, 80, 22)}}});
}

void AddZonePickTemplates(HINSTANCE module) {
  AddPickTemplate(module, IDD_FIRE_ZONE, L"IDD_FIRE_ZONE", L"Пожароопасные зоны", L"OK", IDC_FIRE_ZONE_LIST, false);
  AddPickTemplate(module, IDD_BREAK_ZONE, L"IDD_BREAK_ZONE", L"Взрывоопасные зоны", L"Выбрать", IDC_BREAK_ZONE_LIST,
                  false);
  AddPickTemplate(module, IDD_MEDIA, L"IDD_MEDIA", L"Среда помещения", L"OK", IDC_MEDIA_LIST, true);
  AddPickTemplate(module, IDD_WALL_REF, L"IDD_WALL_REF", L"Коэффициент отраженния от стен", L"OK", IDC_WALL_REF_LIST,
                  false);
  AddPickTemplate(module, IDD_CEIL_REF, L"IDD_CEIL_REF", L"Коэффициент отраженния от потолка", L"Выбрать",
                  IDC_CEIL_REF_LIST, false);
  AddPickTemplate(module, IDD_WORK_SURFACE_REF, L"IDD_WORK_SURFACE_REF",
                  L"Коэффициент отраженния от рабочей поверхности", L"OK", IDC_WORK_SURFACE_REF_LIST, false);
  AddPickTemplate(module, IDD_REF_COMBIN, L"IDD_REF_COMBIN", L"Выбор кобинации коэффициентов отражения", L"OK",
                  IDC_REF_COMBIN_LIST, false);
}

}  // namespace

void AddLightingCalcResources(HINSTANCE module) {
  AddInsertInteriorTemplate(module);
  AddZonePickTemplates(module);
}
