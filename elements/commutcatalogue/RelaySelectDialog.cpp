#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/FuzeKindSelectDialogs.h"

CRelaySelectDialog::CRelaySelectDialog(CWnd* pParent)
    : CFuzeFamilySelectDialog(IDD_RELAY_SELECT, pParent), m_Set(nullptr) {}

BOOL CRelaySelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  m_strSettingsText = CommutCellNumber(Device().I0Val);
  // The signalling-device column is not the base's: that combo is filled by the first row refresh.
  std::vector<CommutListColumn> columns = LeadColumns(10, false);
  columns.insert(columns.end(), {
      {L"~Uном, В", false, 10, nullptr, nullptr},
      {L"=Uном, В", false, 10, nullptr, nullptr},
      {L"Iном, А", false, 10, nullptr, &m_nInomColumn},
      {L"Настройка", false, 10, nullptr, nullptr},
      {L"Sмин", false, 10, nullptr, nullptr},
      {L"Sмакс", false, 10, nullptr, nullptr},
      {L"Доп.контакты", false, 10, nullptr, &m_nAddContactsColumn},
      {L"L", false, 10, nullptr, nullptr},
      {L"B", false, 10, nullptr, nullptr},
      {L"H", false, 10, nullptr, nullptr},
      {L"Усл.габарит", false, 10, nullptr, nullptr},
  });
  return StartSelection(std::move(columns));
}

void CRelaySelectDialog::FillSettingCurrentList(const CString& strList) {
  FillSettingCombo(strList, true);
}

bool CRelaySelectDialog::IsDeviceRecord() {
  const CCommutElemData& d = Device();
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(*m_pInsertDialog, &m_States);
  const CommutCatalogStates states;
  return IsEqualWithComposedMark(d, m_Set, d.SignalDevice, [&](CRelaySet& row) {
    return IsRelayCatalogEqual(d, row, states, scheme) != FALSE;
  });
}

std::vector<CString> CRelaySelectDialog::FamilyCells() {
  const CRelaySet& r = m_Set;
  return {CommutCellNumber(r.VarUnom),  CommutCellNumber(r.ConstUnom), CommutCellNumber(r.Inom),
          r.I0List,                     CommutCellNumber(r.WireSMin),  CommutCellNumber(r.WireSMax),
          r.AddContacts,                CommutCellNumber(r.SizeL1),    CommutCellNumber(r.SizeB1),
          CommutCellNumber(r.SizeH1),   r.SizeC1Text};
}

void CRelaySelectDialog::RefreshFamilyRow(bool atStart) {
  // The overload characteristics are shown from the first row refresh on.
  if (!atStart) FillTCCList(m_Set.LTDName);
  FillSettingCurrentList(m_Set.I0List);
}

void CRelaySelectDialog::AcceptRow(int) {
  CCommutElemData& d = Device();
  const CRelaySet& r = m_Set;
  d.I0Val = SettingTextValue(m_strSettingsText);
  // The rated current is the row's, the lesser of the free-air and enclosed thermal currents: the
  // device's row admits it again only so.
  d.Inom = r.Inom;
  d.IbnVal = r.Ith;
  d.KbLTDLow = r.KbLTDLow;
  d.KbLTDUpp = r.KbLTDUpp;
  d.I1Val = r.Ith;
  d.I1rVal = r.Ith;
  d.DT1LowVal = 0.0;
  d.DT1UppVal = 0.0;
  d.INSTMainBreaker = L"Нет";
  d.INSTRezBreaker = L"Нет";
}

void CRelaySelectDialog::AddFamilyRecord() {
  CRelaySet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] { CopyRelayRecord(added, m_Set); });
}
