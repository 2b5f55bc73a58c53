#include "connections/data/ConnectionMarkingCompDialog.h"

#include <initializer_list>

namespace {
void MakeVariants(CStringArray& list, std::initializer_list<const wchar_t*> names) {
  list.Add(L"Нет");
  for (const wchar_t* name : names) list.Add(CString(L"Да: ") + name);
}
}  // namespace

CConnectionMarkingCompDialog::CConnectionMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  m_strElemGroup = L"Соединение";
  MakeVariants(m_aIDopVariants, {L"без поправочного коэффициента", L"с поправочным коэффициентом"});
  MakeVariants(m_aMomentVariants, {L"активный", L"полный"});
  MakeVariants(m_aLayingVariants, {L"для всех фрагментов", L"для указанного фрагмента"});
  MakeVariants(m_aHeightVariants, {L"для всех фрагментов", L"для указанного фрагмента"});
  const struct {
    int number;
    const wchar_t* name;
  } names[] = {{1, L"Позиция"},
               {2, L"Вид"},
               {3, L"Класс"},
               {4, L"Серия"},
               {5, L"Марка"},
               {8, L"Длина"},
               {7, L"Габариты"},
               {15, L"Способ прокладки"},
               {18, L"Высота установки"},
               {22, L"Полюса"},
               {23, L"Длительно допустимый ток"},
               {20, L"Установленная мощность"},
               {31, L"Расчётная мощность"},
               {21, L"Расчётный коэффициент мощности"},
               {28, L"Расчётный ток"},
               {24, L"Номинальное напряжение"},
               {26, L"Потери напряжения"},
               {27, L"Потери напряжения до ИП"},
               {25, L"Отклонения от Uном"},
               {29, L"Токи КЗ"}};
  for (const auto& n : names) m_PropNames[n.number] = n.name;
  m_PropNames[35] = m_strMomentName;
  m_PropNames[36] = m_strCompositionName;
  m_PropNames[37] = m_strConstructionName;
  SetVariants(15, &m_aLayingVariants);
  SetVariants(18, &m_aHeightVariants);
  SetVariants(23, &m_aIDopVariants);
  const CStringArray* variants[3] = {&m_aMomentVariants, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) AddSlot(&Items[i].DisplayCode, &Items[i].Block, Items[i].Property, variants[i]);
}

void CConnectionMarkingCompDialog::SetData(const CConnectionElemData& line, const CElemMarkingData& elem,
                                           const CSchemeElemMarkingData& scheme) {
  CSchemeElemMarkingCompDialog::SetData(elem, scheme);
  for (int i = 0; i < 3; ++i) {
    Items[i].DisplayCode = line.Items[i].DisplayCode;
    Items[i].Block = line.Items[i].Block;
  }
}

void CConnectionMarkingCompDialog::GetData(CConnectionElemData& line, CElemMarkingData& elem,
                                           CSchemeElemMarkingData& scheme) const {
  CSchemeElemMarkingCompDialog::GetData(elem, scheme);
  for (int i = 0; i < 3; ++i) {
    line.Items[i].DisplayCode = Items[i].DisplayCode;
    line.Items[i].Block = Items[i].Block;
  }
}

BOOL CConnectionMarkingCompDialog::OnInitDialog() {
  MakePropRows();
  return CSchemeElemMarkingCompDialog::OnInitDialog();
}
