// Template 323 of the luminaire choice.
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "platform/mfc/Resources.h"

void AddLumSelectTemplate(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  constexpr DWORD kShown = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
  constexpr DWORD kLines = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_MULTILINE | WS_VSCROLL;
  KvAddDialogTemplate(
      module, {IDD_LUM_SELECT, L"IDD_LUM_SELECT", L"Выбор светильника", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
               {0, 0, 1000, 640},
               {{IDC_ELEM_LIST, L"SysListView32", kList | LVS_EDITLABELS, L"", {10, 34, 990, 300}},
                {-1, L"Static", WS_VISIBLE, L"Список ИС", {10, 310, 100, 324}},
                {-1, L"Static", WS_VISIBLE, L"Кол-во ИС", {110, 310, 190, 324}},
                {IDC_LUM_LAMP_COUNT, L"Static", WS_VISIBLE, L"Static", {190, 310, 240, 324}},
                {IDC_LUM_LAMPS, L"SysListView32", kList, L"", {10, 328, 400, 540}},
                {-1, L"Static", WS_VISIBLE, L"КСС", {410, 310, 500, 324}},
                {IDC_LUM_CURVES, L"SysListView32", kList, L"", {410, 328, 700, 630}},
                {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Контроль светотехнического файла", {710, 306, 990, 630}},
                {-1, L"Static", WS_VISIBLE, L"Формат файла", {720, 324, 850, 338}},
                {IDC_LUM_FORMAT, L"Edit", kShown, L"", {850, 322, 985, 338}},
                {-1, L"Static", WS_VISIBLE, L"Тип фотометрии(IES)", {720, 344, 850, 358}},
                {IDC_LUM_PHOT_TYPE, L"Edit", kShown, L"", {850, 342, 985, 358}},
                {-1, L"Static", WS_VISIBLE, L"Множитель(IES)", {720, 364, 850, 378}},
                {IDC_LUM_MULTIPLIER, L"Edit", kShown, L"", {850, 362, 985, 378}},
                {-1, L"Static", WS_VISIBLE, L"Кбалласта(IES)", {720, 384, 850, 398}},
                {IDC_LUM_BALLAST, L"Edit", kShown, L"", {850, 382, 985, 398}},
                {-1, L"Static", WS_VISIBLE, L"Версия(IES)", {720, 404, 850, 418}},
                {IDC_LUM_BALLAST_LAMP, L"Edit", kShown, L"", {850, 402, 985, 418}},
                {-1, L"Static", WS_VISIBLE, L"Симметрия(LDT)", {720, 424, 850, 438}},
                {IDC_LUM_SYMMETRY, L"Edit", kShown, L"", {850, 422, 985, 438}},
                {-1, L"Static", WS_VISIBLE, L"Количество углов", {720, 444, 850, 458}},
                {-1, L"Static", WS_VISIBLE, L"азимутальных", {720, 462, 800, 476}},
                {IDC_LUM_PLANES, L"Edit", kShown, L"", {800, 460, 850, 476}},
                {-1, L"Static", WS_VISIBLE, L"полярных", {860, 462, 930, 476}},
                {IDC_LUM_GAMMAS, L"Edit", kShown, L"", {930, 460, 985, 476}},
                {-1, L"Static", WS_VISIBLE, L"Азимутальные углы", {720, 482, 850, 496}},
                {IDC_LUM_PLANE_ANGLES, L"Edit", kLines, L"", {720, 498, 985, 530}},
                {-1, L"Static", WS_VISIBLE, L"Полярные углы", {720, 534, 850, 548}},
                {IDC_LUM_GAMMA_ANGLES, L"Edit", kLines, L"", {720, 550, 985, 582}},
                {IDC_LUM_SUM_C0, L"Edit", kShown, L"", {720, 588, 785, 604}},
                {IDC_LUM_SUM_C90, L"Edit", kShown, L"", {790, 588, 855, 604}},
                {IDC_LUM_SUM_C180, L"Edit", kShown, L"", {860, 588, 925, 604}},
                {IDC_LUM_SUM_C270, L"Edit", kShown, L"", {930, 588, 985, 604}},
                {-1, L"Static", WS_VISIBLE, L"Редактирование записей в таблице редактируемых базовых свойств",
                 {10, 546, 400, 560}},
                {IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", {10, 562, 100, 586}},
                {IDC_ADD_RECORD, L"Button", kPush, L"Добавить", {110, 562, 200, 586}},
                {IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", {210, 562, 300, 586}},
                // The base's symbol list stays hidden; the preview frame beside the record buttons shows the symbol.
                {IDC_UGO_LIST, L"ListBox", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, L"", {310, 562, 400, 630}},
                {IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", {310, 562, 400, 630}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {10, 600, 100, 624}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {110, 600, 200, 624}}}});
}
