// The dialog templates of the lighting calculation.
#include "lighting/calculation/InsertInteriorDialog.h"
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

}  // namespace

void AddLightingCalcResources(HINSTANCE module) { AddInsertInteriorTemplate(module); }
