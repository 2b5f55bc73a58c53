#include "supports/wiringaccessories/WiringAccessoreMarkingDialogs.h"

#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

CWiringAccessoreMarkingDialog::CWiringAccessoreMarkingDialog(CWnd* pParent)
    : CElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {}

void CWiringAccessoreMarkingDialog::MakeWiringAccessorePropRows() {
  const struct {
    int number;
    const wchar_t* name;
  } rows[] = {{1, L"Позиция"},  {2, L"Вид"},         {3, L"Класс"},
              {4, L"Серия"},    {5, L"Марка"},       {7, L"Габариты"},
              {11, L"Степень защиты оболочки (IP)"}, {9, L"Количество"},
              {14, L"Назначение"}, {18, L"Высота установки"}};
  for (const auto& r : rows) m_PropNames[r.number] = r.name;
  MakePropRows();
}

BOOL CWiringAccessoreMarkingDialog::OnInitDialog() {
  MakeWiringAccessorePropRows();
  return CElemMarkingCompDialog::OnInitDialog();
}

CWiringAccessoreSpecMarkingDialog::CWiringAccessoreSpecMarkingDialog(CWnd* pParent)
    : CElemSpecMarkingDialog(IDD_ELEM_SPEC_MARKING, pParent) {}

CWiringAccessoreSpecMarkingDialog::~CWiringAccessoreSpecMarkingDialog() = default;

BOOL CWiringAccessoreSpecMarkingDialog::OnInitDialog() {
  m_pSpecData = m_pInsertDialog;
  CElemSpecMarkingDialog::OnInitDialog();
  return TRUE;
}
