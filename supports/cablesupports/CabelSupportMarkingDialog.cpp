/*
 * Gives the base label composition dialog the row captions for cable supports. Captions are stored
 * by row number, and MakePropRows runs once they are all in place. On opening, both steps come
 * before the base OnInitDialog.
 */
#include "supports/cablesupports/CabelSupportMarkingDialog.h"

CCabelSupportMarkingDialog::CCabelSupportMarkingDialog(CWnd* pParent)
    : CElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {}

void CCabelSupportMarkingDialog::MakeCabelSupportPropRows() {
  const struct {
    int number;
    const wchar_t* name;
  } rows[] = {{2, L"Вид"},          {1, L"Позиция"},      {3, L"Класс"},
              {4, L"Серия"},        {5, L"Марка"},        {6, L"Описание"},
              {7, L"Габариты"},     {8, L"Производитель"}, {9, L"Количество"},
              {10, L"Длина"},       {11, L"Степень защиты оболочки (IP)"},
              {14, L"Назначение"},  {15, L"Размещение"},  {16, L"Помещение"}};
  for (const auto& r : rows) m_PropNames[r.number] = r.name;
  MakePropRows();
}

BOOL CCabelSupportMarkingDialog::OnInitDialog() {
  MakeCabelSupportPropRows();
  return CElemMarkingCompDialog::OnInitDialog();
}
