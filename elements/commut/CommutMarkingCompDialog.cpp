#include "elements/commut/CommutMarkingCompDialog.h"

#include <initializer_list>

namespace {
struct DeviceProperty {
  const wchar_t* caption;
  std::initializer_list<const wchar_t*> variants;  // empty: "Да" only
};
const DeviceProperty kDeviceProperties[CCommutDopMarkingData::kCount] = {
    {L"Марка расцепителя", {}},
    {L"Icu/Ics", {L"предельныя (Icu)", L"рабочая (Ics)", L"предельныя и рабочая"}},
    {L"Icn", {}},
    {L"Iном. расцепителя", {L"как Iном расцепителя Iрн", L"как Iном аппрата"}},
    {L"Базовый ток I0", {L"током", L"кратностью к Iрн"}},
    {L"Ток настройки I1", {L"током", L"кратностью к Iрн", L"кратностью к I0"}},
    {L"Ток настройки I1r", {L"током", L"кратностью к Iрн", L"кратностью к I0", L"кратностью к I1"}},
    {L"Время в зоне LTD T1", {}},
    {L"Ток в зоне STD I2",
     {L"током", L"кратностью к Iрн", L"кратностью к I0", L"кратностью к I1", L"кратностью к I1r"}},
    {L"Время в зоне STD T2", {}},
    {L"Ток в зоне INST",
     {L"током", L"кратностью к Iрн", L"кратностью к I0", L"кратностью к I1", L"кратностью к I1r",
      L"кратностью к I2"}},
    {L"Дифференциальный ток", {}},
};
}  // namespace

CCommutMarkingCompDialog::CCommutMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  const struct {
    int number;
    const wchar_t* name;
  } baseRows[] = {{1, L"Позиция"},          {2, L"Вид"},    {4, L"Серия"},           {5, L"Марка"},
                  {18, L"Высота установки"}, {22, L"Полюса"}, {23, L"Номинальный ток"}, {29, L"Токи КЗ"}};
  for (const auto& r : baseRows) m_PropNames[r.number] = r.name;
  for (int i = 0; i < kEntryCount; ++i) {
    const DeviceProperty& p = kDeviceProperties[i];
    m_Captions[i] = p.caption;
    if (p.variants.size() > 0) {
      m_Variants[i].Add(L"Нет");
      for (const wchar_t* v : p.variants) m_Variants[i].Add(CString(L"Да: ") + v);
    }
    const int number = CommutMarking[i][kNumber];
    m_PropNames[number] = m_Captions[i];
    AddSlot(&CommutMarking[i][kCode], &CommutMarking[i][kBlock], number,
            m_Variants[i].GetSize() > 0 ? &m_Variants[i] : nullptr);
  }
}

void CCommutMarkingCompDialog::SetData(const CCommutElemData& device, const CElemMarkingData& elem,
                                       const CSchemeElemMarkingData& scheme) {
  CSchemeElemMarkingCompDialog::SetData(elem, scheme);
  m_strElemGroup = device.m_strElemGroup;
  for (int i = 0; i < kEntryCount; ++i) {
    CommutMarking[i][kCode] = device.CommutMarking[i][kCode];
    CommutMarking[i][kBlock] = device.CommutMarking[i][kBlock];
  }
}

void CCommutMarkingCompDialog::GetData(CCommutElemData& device, CElemMarkingData& elem,
                                       CSchemeElemMarkingData& scheme) const {
  CSchemeElemMarkingCompDialog::GetData(elem, scheme);
  for (int i = 0; i < kEntryCount; ++i) {
    device.CommutMarking[i][kCode] = CommutMarking[i][kCode];
    device.CommutMarking[i][kBlock] = CommutMarking[i][kBlock];
  }
}

BOOL CCommutMarkingCompDialog::OnInitDialog() {
  MakePropRows();
  CSchemeElemMarkingCompDialog::OnInitDialog();
  return 1;
}

void CCommutMarkingCompDialog::OnSwitchOffAll() {
  for (auto& entry : CommutMarking) entry[kCode] = 0;
  CSchemeElemMarkingCompDialog::OnSwitchOffAll();
}
