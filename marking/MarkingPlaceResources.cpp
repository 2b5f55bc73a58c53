#include "marking/ElemMarkingPlaceDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddMarkingPlaceResources(HINSTANCE module) {
  constexpr DWORD kLabel = WS_VISIBLE;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kReport = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
  std::vector<KvDialogItem> items;
  auto add = [&items](int id, const wchar_t* cls, DWORD style, const wchar_t* text, RECT r) {
    items.push_back({id, cls, style, text, r});
  };

  add(-1, L"Button", kGroupBox, L"Профили маркировки", {10, 10, 700, 100});
  add(IDC_PROFIL_COMBO, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, L"", {20, 30, 300, 200});
  add(-1, L"Static", kLabel, L"Описание", {310, 30, 390, 46});
  add(IDC_PROFIL_DESCRIPTION, L"Edit", kEdit, L"", {390, 30, 690, 48});
  add(-1, L"Static", kLabel, L"Список видов", {310, 52, 390, 68});
  add(IDC_PROFIL_KINDS, L"Edit", kEdit, L"", {390, 52, 690, 70});
  add(IDC_PLACE_APPLY_PROFIL, L"Button", kPush, L"Установить", {20, 72, 110, 94});
  add(IDC_PLACE_SAVE_PROFIL, L"Button", kPush, L"Сохранить/ Сохранить как..", {115, 72, 300, 94});
  add(IDC_PLACE_ADD_PROFIL, L"Button", kPush, L"Добавить", {310, 72, 400, 94});
  add(IDC_PLACE_DELETE_PROFIL, L"Button", kPush, L"Удалить", {405, 72, 495, 94});

  add(-1, L"Button", kGroupBox, L"Единицы расстояний", {10, 110, 340, 150});
  add(IDC_PLACE_UNITS, L"Button", kRadio | WS_GROUP, L"доли размера текста", {20, 128, 180, 144});
  add(462, L"Button", kRadio, L"единицы чертежа", {185, 128, 335, 144});

  // The thirteen object base points in the order of their values; "точка маркировки" is hidden.
  add(-1, L"Button", kGroupBox, L"Базовая точка объекта", {10, 155, 340, 420});
  const struct {
    int id;
    const wchar_t* text;
  } points[] = {{IDC_PLACE_BASE_POINT, L"базовая точка блока"},
                {457, L"точка маркировки"},
                {458, L"начальн.точка протяж.элемента"},
                {460, L"конечная точка протяж.элемента"},
                {461, L"центр"},
                {463, L"вверху слева"},
                {464, L"вверху по центру"},
                {465, L"вверху справа"},
                {466, L"в середине справа"},
                {467, L"внизу справа"},
                {468, L"внизу по центру"},
                {469, L"внизу слева"},
                {470, L"в середине слева"}};
  int y = 173;
  for (const auto& p : points) {
    DWORD style = kRadio | (p.id == IDC_PLACE_BASE_POINT ? WS_GROUP : 0);
    if (p.id == 457) style &= ~static_cast<DWORD>(WS_VISIBLE);
    add(p.id, L"Button", style, p.text, {20, y, 330, y + 16});
    y += 18;
    if (p.id == 460) {
      add(-1, L"Static", kLabel, L"габаритные точки объекта", {20, y, 330, y + 16});
      y += 18;
    }
  }

  add(-1, L"Static", kLabel, L" по Х", {350, 110, 430, 126});
  add(IDC_PLACE_OFFSET_X, L"Edit", kEdit | WS_GROUP, L"", {430, 110, 520, 128});
  add(-1, L"Static", kLabel, L"по Y", {530, 110, 600, 126});
  add(IDC_PLACE_OFFSET_Y, L"Edit", kEdit, L"", {600, 110, 690, 128});
  add(-1, L"Static", kLabel, L"Значение единичного шага между текстовыми блоками", {350, 134, 600, 150});
  add(IDC_PLACE_STEP, L"Edit", kEdit, L"", {600, 134, 690, 152});
  add(-1, L"Static", kLabel,
      L"Знак определяет направление размеще- ния текстовых блоков относительно базовой точки объекта",
      {350, 156, 690, 186});
  add(IDC_PLACE_STEP_LIST, L"SysListView32", kReport | LVS_EDITLABELS, L"", {350, 190, 520, 420});
  add(-1, L"Static", kLabel, L"Базовая точка текста", {530, 190, 690, 206});
  add(IDC_PLACE_ALIGNMENT, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, L"", {530, 210, 690, 360});
  add(-1, L"Button", kGroupBox, L"Способ размещения", {530, 250, 700, 310});
  add(IDC_PLACE_METHOD, L"Button", kRadio | WS_GROUP, L"только на выноске", {540, 268, 695, 284});
  add(353, L"Button", kRadio, L"на элементе и выноске", {540, 288, 695, 304});
  add(IDC_PLACE_FIX_COORDINATES, L"Button", kCheck | WS_GROUP, L"фиксировать координаты записей", {530, 316, 700, 332});
  add(IDC_PLACE_FIX_TEXT, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"фиксировать свойства текста", {530, 336, 700, 352});

  add(-1, L"Static", kLabel, L"Стиль", {10, 430, 100, 446});
  add(IDC_PLACE_STYLE_LIST, L"SysListView32", kReport | LVS_SINGLESEL, L"", {10, 450, 500, 560});
  add(-1, L"Static", kLabel, L"Размер текста, ед. черт.", {510, 430, 620, 446});
  add(IDC_PLACE_TEXT_SIZE, L"Edit", kEdit, L"", {620, 430, 700, 448});
  add(-1, L"Static", kLabel, L"Сжатие по Х, о.е.", {510, 452, 620, 468});
  add(IDC_PLACE_WIDTH_FACTOR, L"Edit", kEdit, L"", {620, 452, 700, 470});
  add(-1, L"Static", kLabel,
      L"При задании размера текста и масштаба по Х равными 0 они устанавливаются в соответ- ствии с "
      L"параметрами, заданными в стиле или чертеже",
      {510, 474, 700, 510});
  add(-1, L"Button", kGroupBox, L"Ориентация текста", {510, 512, 700, 560});
  add(IDC_PLACE_ORIENTATION, L"Button", kRadio | WS_GROUP, L"слева-направо", {520, 528, 605, 544});
  add(426, L"Button", kRadio, L"снизу-вверх", {610, 528, 695, 544});
  add(-1, L"Static", kLabel, L"Ширина м/текста, ед.расст.", {10, 570, 200, 586});
  add(IDC_PLACE_TEXT_WIDTH, L"Edit", kEdit | WS_GROUP, L"", {200, 570, 290, 588});
  add(IDC_PLACE_UNDERLINE, L"Button", kCheck, L"подчёркивать строки кроме последней", {300, 570, 700, 586});
  add(-1, L"Static", kLabel, L"Разделитель между значениями множественных величин (мощность, ток,...)",
      {10, 594, 600, 610});
  add(IDC_PLACE_MULTI_SEPARATOR, L"Edit", kEdit, L"", {610, 594, 700, 612});
  add(-1, L"Static", kLabel, L"Разделитель между значениями в текстовом блоке", {10, 616, 600, 632});
  add(IDC_PLACE_VALUE_SEPARATOR, L"Edit", kEdit, L"", {610, 616, 700, 634});
  add(1653, L"Button", WS_TABSTOP | BS_PUSHBUTTON, L"Сохранить как  текущие", {10, 644, 200, 666});
  add(IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {510, 644, 600, 666});
  add(IDCANCEL, L"Button", kPush, L"Отказаться", {610, 644, 700, 666});
  KvAddDialogTemplate(module, {IDD_ELEM_MARKING_PLACE, L"IDD_ELEM_MARKING_PLACE",
                               L"Размещение и выравнивание справочных записей",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 710, 676}, std::move(items)});
}
