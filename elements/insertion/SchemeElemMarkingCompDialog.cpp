#include "elements/insertion/SchemeElemMarkingCompDialog.h"

#include "platform/mfc/DataExchange.h"

CSchemeElemMarkingCompDialog::CSchemeElemMarkingCompDialog(UINT nIDTemplate, CWnd* pParent)
    : CElemMarkingCompDialog(nIDTemplate, pParent) {
  for (int number = 20; number < 32; ++number) {
    if (MarkingIntItem* item = CSchemeElemMarkingData::IntItem(number))
      AddSlot(&item->m_nVariant, &item->m_nBlock, number, nullptr);
    else if (MarkingFlagItem* flags = CSchemeElemMarkingData::FlagItem(number))
      AddFlagSlot(*flags);
  }
  m_arrPolesChoices.Add(L"Нет");
  m_arrPolesChoices.Add(L"Да: фазы");
  m_arrPolesChoices.Add(L"Да: фазы, N и PE");
  m_arrPowerFactorChoices.Add(L"Нет");
  m_arrPowerFactorChoices.Add(L"Да: расч.средний");
  m_arrPowerFactorChoices.Add(L"Да: расч.по макс.загружен.фазе");
  SetVariants(22, &m_arrPolesChoices);
  SetVariants(21, &m_arrPowerFactorChoices);
}

void CSchemeElemMarkingCompDialog::SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme) {
  CElemMarkingCompDialog::SetData(elem);
  static_cast<CSchemeElemMarkingData&>(*this) = scheme;
}

void CSchemeElemMarkingCompDialog::GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme) const {
  CElemMarkingCompDialog::GetData(elem);
  scheme = *this;
}

void CSchemeElemMarkingCompDialog::DoDataExchange(CDataExchange* pDX) {
  CElemMarkingCompDialog::DoDataExchange(pDX);
  const struct {
    int control;
    MarkingIntItem& item;
  } radios[] = {{43039, m_PowerFactorItem},
                {43037, m_PolesItem},
                {2020, m_ProtectionClassItem},
                {43044, m_RatedCurrentItem},
                {43048, m_RatedVoltageItem}};
  for (const auto& r : radios)
    if (GetDlgItem(r.control)) DDX_Radio(pDX, r.control, r.item.m_nVariant);
}

void CSchemeElemMarkingCompDialog::OnSwitchOffAll() {
  CSchemeElemMarkingData::SetDefault();
  CElemMarkingCompDialog::OnSwitchOffAll();
}
