#include "supports/cablesupports/SupportResources.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"
#include "supports/wiringaccessories/WiringAccessoreResources.h"
#include "supports/wiringaccessories/WiringAccessoresChangeDialog.h"

namespace {

void AddChangeTemplate(HINSTANCE module) {
  const SupportChangeRow rows[] = {{38038, L"класс"},
                                   {38008, L"серия"},
                                   {38029, L"марка"},
                                   {38011, L"климат. исполнение и категория размещения"},
                                   {38014, L"маркировка взрывозащиты"},
                                   {38122, L"способ установки"},
                                   {38017, L"защита оболчки (IP)"},
                                   {38020, L"степень горючести"},
                                   {38023, L"габариты"},
                                   {38032, L"конструкция"},
                                   {38035, L"рабочая температура"},
                                   {38026, L"производитель, страна"},
                                   {38042, L"нормы изготовления"},
                                   {38046, L"каталог"}};
  const SupportChangeRow checks[] = {{38047, L"вид"},
                                     {38044, L"база"},
                                     {38041, L"таблица"},
                                     {38211, L"назначение"},
                                     {38210, L"высота установки"},
                                     {1568, L"количество"},
                                     {256, L"проектируемость"},
                                     {1426, L"код проекта"},
                                     {983, L"состав встроенных элементов"},
                                     {622, L"тип примитива"},
                                     {6661, L"УГО"},
                                     {691, L"масштаб"},
                                     {1604, L"группа слоев"},
                                     {1802, L"замена прпоизв.примитива"},
                                     {38168, L"обозначение"},
                                     {1616, L"позиция"},
                                     {38169, L"префикс"},
                                     {38170, L"суффикс"},
                                     {287, L"состав"},
                                     {1564, L"формат"},
                                     {769, L"послед-ность"},
                                     {1752, L"состав свойств в спецификации"}};
  AddSupportChangeTemplate(module, IDD_WIRINGACCESSORES_CHANGE, L"IDD_WIRINGACCESSORES_CHANGE",
                           L"Редактирование свойств группы электромонтажных элементов", rows, checks, L"Принять");
}

}  // namespace

void AddWiringAccessoreResources(HINSTANCE module) {
  AddChangeTemplate(module);
  AddSupportInsertTemplate(module, IDD_INSERT_WIRINGACCESSORE, L"IDD_INSERT_WIRINGACCESSORE",
                           L"Установка/редактирование монтажного элемента");
}
