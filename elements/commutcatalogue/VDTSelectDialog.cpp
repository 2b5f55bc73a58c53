#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/FuzeKindSelectDialogs.h"

CVDTSelectDialog::CVDTSelectDialog(CWnd* pParent)
    : CFuzeFamilySelectDialog(IDD_VDT_SELECT, pParent), m_Set(nullptr) {}

BOOL CVDTSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  m_strSettingsText = CommutCellNumber(Device().IDnVal);
  std::vector<CommutListColumn> columns = LeadColumns(13, true);
  columns.insert(columns.end(), {
      {L"~Uном, В", false, 13, nullptr, nullptr},
      {L"=Uном, В", false, 13, nullptr, nullptr},
      {L"Iном, А", false, 13, nullptr, &m_nInomColumn},
      {L"Iдиф", false, 13, nullptr, nullptr},
      {L"Sмин", false, 13, nullptr, nullptr},
      {L"Sмакс", false, 13, nullptr, nullptr},
      {L"L", false, 13, nullptr, nullptr},
      {L"B", false, 13, nullptr, nullptr},
      {L"H", false, 13, nullptr, nullptr},
      {L"Усл.габарит", false, 13, nullptr, nullptr},
  });
  return StartSelection(std::move(columns));
}

void CVDTSelectDialog::FillResidualCurrentList(const CString& strList) {
  FillSettingCombo(strList, false);
}

bool CVDTSelectDialog::IsDeviceRecord() {
  const CCommutElemData& d = Device();
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(*m_pInsertDialog, &m_States);
  const CommutCatalogStates states;
  return IsEqualWithComposedMark(d, m_Set, d.SignalDevice,
                                 [&](CVDTSet& row) { return IsVDTCatalogEqual(d, row, states, scheme) != FALSE; });
}

std::vector<CString> CVDTSelectDialog::FamilyCells() {
  const CVDTSet& r = m_Set;
  // The residual-current table keeps its conditional size as a number.
  return {CommutCellNumber(r.VarUnom),  CommutCellNumber(r.ConstUnom), CommutCellNumber(r.Inom),
          r.IDnList,                    CommutCellNumber(r.WireSMin),  CommutCellNumber(r.WireSMax),
          CommutCellNumber(r.SizeL1),   CommutCellNumber(r.SizeB1),    CommutCellNumber(r.SizeH1),
          CommutCellNumber(r.SizeC1)};
}

void CVDTSelectDialog::RefreshFamilyRow(bool) { FillResidualCurrentList(m_Set.IDnList); }

void CVDTSelectDialog::AcceptRow(int) {
  CCommutElemData& d = Device();
  d.IDnVal = SettingTextValue(m_strSettingsText);
  d.Inom = m_Set.Inom;
}

void CVDTSelectDialog::AddFamilyRecord() {
  CVDTSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] { CopyVDTRecord(added, m_Set); });
}
