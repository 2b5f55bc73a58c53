#include <algorithm>

#include "elements/insertion/CommonInsertDialog.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/supply/SupplyResources.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/cablesupports/SupportResources.h"

using namespace KvDialogStyle;

void AddSupportChangeTemplate(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption,
                              std::span<const SupportChangeRow> rows, std::span<const SupportChangeRow> checks,
                              const wchar_t* okCaption) {
  KvDialogTemplate t{id, name, caption, kDialog, {}, {}};
  int y = 10;
  for (const wchar_t* legend : {L"Ф: фиксировать свойство", L"И: изменить свойство", L"П: произвольное значение"}) {
    t.items.push_back({-1, L"Static", WS_VISIBLE, legend, {10, y, 300, y + 16}});
    y += 18;
  }
  y += 6;
  // The И and П buttons of a row follow its Ф button, except where the base numbers them apart.
  auto others = [](int first, int i) {
    if (first == 38042) return i == 1 ? 38043 : 38045;
    if (first == 38046) return i == 1 ? 38048 : 38049;
    return first + i;
  };
  for (const auto& r : rows) {
    t.items.push_back({-1, L"Static", WS_VISIBLE, r.caption, {10, y, 300, y + 16}});
    for (int i = 0; i < 3; ++i)
      t.items.push_back({i == 0 ? r.id : others(r.id, i), L"Button",
                         DWORD(WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0)),
                         i == 0 ? L"Ф" : i == 1 ? L"И" : L"П", {310 + 40 * i, y, 345 + 40 * i, y + 16}});
    y += 20;
  }
  t.items.push_back({-1, L"Static", WS_VISIBLE | WS_GROUP, L"для всех свойств", {10, y, 300, y + 16}});
  for (int i = 0; i < 3; ++i)
    t.items.push_back({38050 + i, L"Button", kPush, i == 0 ? L"Ф" : i == 1 ? L"И" : L"П",
                       {310 + 40 * i, y, 345 + 40 * i, y + 20}});
  y += 30;
  t.items.push_back({-1, L"Static", WS_VISIBLE, L"ОПРЕДЕЛЯЮЩИЕ БАЗОВЫЕ СВОЙСТВА", {10, y, 300, y + 16}});
  y += 20;
  for (size_t i = 0; i < checks.size(); ++i) {
    const int x = i % 2 == 0 ? 10 : 230;
    t.items.push_back({checks[i].id, L"Button", kCheck | WS_GROUP, checks[i].caption, {x, y, x + 210, y + 16}});
    if (i % 2 == 1) y += 20;
  }
  y += 30;
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, okCaption, {250, y, 330, y + 24}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {340, y, 430, y + 24}});
  t.rect = {0, 0, 450, y + 40};
  KvAddDialogTemplate(module, t);
}

namespace {

void AddChangeTemplate(HINSTANCE module) {
  const SupportChangeRow rows[] = {{38038, L"класс"},
              {38008, L"серия"},
              {38029, L"марка"},
              {38011, L"климат. исполнение и категория размещения"},
              {38017, L"защита оболчки (IP)"},
              {38020, L"степень горючести"},
              {38032, L"конструкция"},
              {38023, L"габариты"},
              {38026, L"производитель, страна"},
              {38042, L"нормы изготовления"},
              {38046, L"каталог"}};
  const SupportChangeRow checks[] = {{38047, L"вид"},
                {38044, L"база"},
                {38041, L"таблица"},
                {1604, L"группа слоев"},
                {684, L"помещения"},
                {521, L"размещение"},
                {38211, L"назначение"},
                {1568, L"количество"},
                {6661, L"УГО"},
                {622, L"тип примитива"},
                {691, L"масштаб"},
                {38168, L"обозначение"},
                {256, L"проектируемость"},
                {38130, L"длина"},
                {980, L"режим (экран,вручн)"},
                {38128, L"абсолютный припуск"},
                {38129, L"относительный припуск"},
                {983, L"состав встроенных элементов"},
                {1426, L"код проекта"},
                {1752, L"состав свойств в спецификации"},
                {1616, L"позиция"},
                {38210, L"высота установки"},
                {1802, L"замена прпоизв.примитива"},
                {38169, L"префикс"},
                {38170, L"суффикс"},
                {588, L"единицы учёта"}};
  AddSupportChangeTemplate(module, IDD_CABELSUPPORT_CHANGE, L"IDD_CABELSUPPORT_CHANGE",
                           L"Редактирование группы кабеленесущих элементов", rows, checks, L"Сохранить");
}

}  // namespace

void AddSupportInsertTemplate(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption) {
  // The catalogue, designation and placement part of the insert dialogs, then the accounting and lengths.
  std::vector<KvDialogItem> items = SupplyCatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Static", kStatic | WS_GROUP, L"Учёт", R(380, 10, 60, 14)},
      {IDC_ELEM_BY_COUNT, L"Button", kRadio | WS_GROUP, L"количество", R(380, 26, 100, 16)},
      {IDC_ELEM_BY_LENGTH, L"Button", kRadio, L"длина", R(490, 26, 100, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"Кол-во элементов", R(380, 48, 120, 14)},
      {IDC_ELEM_GROUP_COUNT, L"Edit", kEdit, L"", R(510, 46, 60, 16)},
      {-1, L"Static", kStatic, L"Длина, м", R(380, 68, 120, 14)},
      {IDC_ELEM_LENGTH, L"Edit", kEdit, L"", R(510, 66, 60, 16)},
      {IDC_ELEM_LENGTH_FROM_DRAWING, L"Button", kCheck, L"с экрана", R(580, 66, 80, 16)},
      {-1, L"Static", kStatic, L"Припуск абсолютный, м", R(380, 88, 120, 14)},
      {IDC_ELEM_ALLOWANCE_ABS, L"Edit", kEdit, L"", R(510, 86, 60, 16)},
      {-1, L"Static", kStatic, L"Припуск относительный, %", R(380, 108, 120, 14)},
      {IDC_ELEM_ALLOWANCE_REL, L"Edit", kEdit, L"", R(510, 106, 60, 16)},
      {IDC_CABELSUPPORT_COMPOSITION, L"Button", kPush, L"Состав", R(10, 220, 80, 18)},
      {IDC_CABELSUPPORT_SPECIFICATION, L"Button", kPush, L"Спецификация", R(95, 220, 100, 18)},
      {IDC_ELEM_GROUP_EDIT, L"Button", kPush, L"Редактирование группы", R(200, 220, 150, 18)},
      {IDC_INSERT_SAVE_AS_DEFAULT, L"Button", kPush, L"Сохранить как \"по умолчанию\"", R(360, 220, 180, 18)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(550, 220, 70, 18)},
      {IDCANCEL, L"Button", kPush, L"Отменить", R(625, 220, 70, 18)},
  };
  // The own buttons replace the supply ones of the same id; the short-circuit conditions are the scheme's.
  std::erase_if(items, [&own](const KvDialogItem& item) {
    return item.id == IDC_SCHEME_SHORT ||
           std::any_of(own.begin(), own.end(), [&item](const KvDialogItem& o) { return o.id == item.id; });
  });
  items.insert(items.end(), own.begin(), own.end());
  KvAddDialogTemplate(module, {id, name, caption, kDialog, R(0, 0, 705, 250), std::move(items)});
}

void AddCabelSupportResources(HINSTANCE module) {
  AddChangeTemplate(module);
  AddSupportInsertTemplate(module, IDD_INSERT_CABELSUPPORT, L"IDD_INSERT_CABELSUPPORT",
                           L"Установка/редактирование монтажного-кабеленесущего элемента");
}
