#include "catalogue/ElemSelectDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
}  // namespace

void AddCatalogueResources(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_SELECT, L"IDD_ELEM_SELECT", L"Выбор элемента из базы", kDialog, {0, 0, 760, 470},
       {{IDC_ELEM_LIST, L"SysListView32", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                              LVS_SHOWSELALWAYS | LVS_EDITLABELS,
         L"", {10, 10, 750, 260}},
        {1727, L"Static", WS_VISIBLE, L"Климатическое исполнение", {10, 270, 200, 284}},
        {IDC_CLIMA_EXECUTION, L"ComboBox", kCombo, L"", {10, 286, 200, 380}},
        {1726, L"Static", WS_VISIBLE, L"Место установки", {210, 270, 400, 284}},
        {IDC_INST_PLACE, L"ComboBox", kCombo, L"", {210, 286, 400, 380}},
        {1729, L"Static", WS_VISIBLE, L"Сопряжение", {10, 312, 200, 326}},
        {IDC_INST_DEVICE, L"ComboBox", kCombo, L"", {10, 328, 200, 420}},
        {1728, L"Static", WS_VISIBLE, L"Степень защиты", {210, 312, 400, 326}},
        {IDC_PROT_RATE, L"ComboBox", kCombo, L"", {210, 328, 400, 420}},
        {-1, L"Static", WS_VISIBLE, L"УГО", {410, 270, 500, 284}},
        {IDC_UGO_LIST, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, L"", {410, 286, 500, 400}},
        {IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", {510, 270, 640, 400}},
        {-1, L"Static", WS_VISIBLE, L"Редактирование записей в таблице редактируемых базовых свойств",
         {10, 404, 500, 418}},
        {IDC_ADD_RECORD, L"Button", kPush, L"Добавить", {10, 420, 100, 440}},
        {IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", {110, 420, 200, 440}},
        {IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", {210, 420, 300, 440}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {560, 420, 650, 440}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {660, 420, 750, 440}}}});
  KvAddDialogTemplate(
      module,
      {IDD_ELEMENTS_REDACT_MESSAGE, L"IDD_ELEMENTS_REDACT_MESSAGE", L"Запрос на сохранение свойств при редактировании",
       kDialog, {0, 0, 520, 330},
       {{-1, L"Static", WS_VISIBLE, L"Количество редактируемых элементов", {10, 10, 300, 24}},
        {IDC_REDACT_COUNT, L"Edit", WS_VISIBLE | WS_BORDER | ES_READONLY, L"", {310, 10, 380, 26}},
        {-1, L"Static", WS_VISIBLE, L"Количество элементов, не прошедших проверку", {10, 32, 300, 46}},
        {IDC_REDACT_FAILED, L"Edit", WS_VISIBLE | WS_BORDER | ES_READONLY, L"", {310, 32, 380, 48}},
        {-1, L"Static", WS_VISIBLE,
         L"   Для нескольких элементов новые каталожные или определяющие свойства противоречат ранее установленным: "
         L"элементы не прошли проверку на соответствие таблице базы",
         {10, 56, 510, 90}},
        {-1, L"Static", WS_VISIBLE,
         L"   Для возврата в диалог редактирования и изменения признаков группового редактирования свойств выбрать "
         L"\"Отменить сохранение\"(рекомендуется).",
         {10, 94, 510, 128}},
        {-1, L"Static", WS_VISIBLE, L"   Необходимо выбрать следующие действия по сохранению свойств", {10, 132, 510, 146}},
        {-1, L"Static", WS_VISIBLE,
         L"   Для сохранения каталожных и некаталожных свойств прошедших проверку элементов и некаталожных свойств "
         L"остальных элементов выбрать \"Сохранить каталожные и некаталожные\"",
         {10, 150, 510, 184}},
        {-1, L"Static", WS_VISIBLE,
         L"   Для сохранения некаталожных свойств всех элементов выбрать \"Сохранить только некаталожные\"",
         {10, 188, 510, 222}},
        {6, L"Button", kPush, L"Сохранить каталожные и некаталожные", {10, 280, 180, 310}},
        {7, L"Button", kPush, L"Сохранить только некаталожные", {190, 280, 350, 310}},
        {IDCANCEL, L"Button", kPush | BS_DEFPUSHBUTTON, L"Отменить сохранение", {360, 280, 510, 310}}}});
}
