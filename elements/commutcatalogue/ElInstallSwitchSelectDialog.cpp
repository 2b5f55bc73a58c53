#include "elements/commutcatalogue/ElInstallSwitchSelectDialog.h"

#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CElInstallSwitchSelectDialog, CCommutCommonSelectDialog)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CElInstallSwitchSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CElInstallSwitchSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CElInstallSwitchSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CElInstallSwitchSelectDialog::CElInstallSwitchSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_EL_INSTALL_SWITCH_SELECT, pParent), m_Set(nullptr) {}

BOOL CElInstallSwitchSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  int* s = m_nSlots;
  InsertCommutColumns(*this, {
      {L"Класс", false, 10, nullptr, nullptr},
      {L"Серия", false, 10, L"Серия", &s[SlotSeria]},
      {L"Марка", false, 10, L"Марка", &s[SlotMark]},
      {L"Описание", false, 10, L"Описание", &s[SlotDescription]},
      {L"Материал", false, 10, nullptr, nullptr},
      {L"Наружн.констр.", false, 10, nullptr, nullptr},
      {L"Наружн.покрытие", false, 10, nullptr, nullptr},
      {L"Цвет", false, 10, nullptr, nullptr},
      {L"IP", false, 10, nullptr, &s[SlotProtRate]},
      {L"Климат.условия", false, 10, L"Климатические условия и категория применения по ГОСТ 15150",
       &s[SlotClimaExecution]},
      {L"УФ-стойкость", false, 10, nullptr, nullptr},
      {L"Марк-ка взрывозащ.", false, 10, nullptr, nullptr},
      {L"Мех-м опер-ния", false, 10, nullptr, nullptr},
      {L"Кол-во мех-мов", false, 10, nullptr, nullptr},
      {L"Сигнальн.устр-во", false, 10, nullptr, nullptr},
      {L"Место установки", true, 10, kInstPlaceHint, &s[SlotInstPlace]},
      {L"Сопряжение", false, 10, L"Сопряжение с конкретным устройством/прибором, их серии, марки", nullptr},
      {L"Блочный состав", false, 10,
       L"Блочный состав: наименование сблокированных в одном устройстве составляющих и их количество", nullptr},
      {L"~Uном", false, 10, nullptr, nullptr},
      {L"=Uном", false, 10, nullptr, nullptr},
      {L"Iном", false, 10, nullptr, &m_nInomColumn},
      {L"1-сек КЗ", false, 10, nullptr, nullptr},
      {L"Класс защ.", false, 10, nullptr, nullptr},
      {L"Пит.полюса", false, 10, nullptr, nullptr},
      {L"Полюса устр-ва", false, 10, nullptr, nullptr},
      {L"РЕ", false, 10, nullptr, nullptr},
      {L"Схема", false, 10, nullptr, nullptr},
      {L"Sмин", false, 10, nullptr, nullptr},
      {L"Sмакс", false, 10, nullptr, nullptr},
      {L"L", false, 10, nullptr, nullptr},
      {L"B", false, 10, nullptr, nullptr},
      {L"H", false, 10, nullptr, nullptr},
      {L"Усл.габарит", false, 10, nullptr, nullptr},
  });
  if (!OpenCommutCatalog()) return FALSE;
  FillList();
  FinishListFill();
  return TRUE;
}

void CElInstallSwitchSelectDialog::FillList() {
  m_List.DeleteAllItems();
  if (!m_Set.IsOpen()) return;
  CSwitchsChangeDialog states;
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(*m_pInsertDialog, &states);
  const CCommutElemData& d = Device();
  int n = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++n) {
    CElInstallSvitchSet& r = m_Set;
    if (IsEqualWithComposedMark(d, r, d.SwitchMechanismDrive,
                                [&](CElInstallSvitchSet& row) { return IsInstallSwitchCatalogEqual(d, row, scheme); }))
      m_nCurrentRow = n;
    const CString cells[] = {
        r.ClassName, r.Seria, r.Mark, r.Description, r.ConstructNat, r.ExtConstruct, r.ExtCoveringNat, r.Color,
        r.ProtRate, r.ClimaExecution, r.UVProtect, r.BreakProtMark, r.SwitchMechanismDrive,
        FormatInt(r.SwitchMechanismDriveCnt), r.SignalDevice, r.InstPlace, r.InstDevice, r.BlockComposition,
        CommutCellNumber(r.VarUnom), CommutCellNumber(r.ConstUnom), CommutCellNumber(r.Inom),
        CommutCellNumber(r.Icw), r.ElectrProtRate, FormatInt(r.SupplyPolusCnt), FormatInt(r.ElemPolusCnt),
        r.ProtPolus ? L"Да" : L"", r.ConnectScheme, r.WireSMinText, r.WireSMaxText, CommutCellNumber(r.SizeL1),
        CommutCellNumber(r.SizeB1), CommutCellNumber(r.SizeH1), CommutCellNumber(r.SizeC1), r.Factory, r.Country,
        r.Catalog, r.CatalogNumber, r.Standard, r.BaseCondImageFile, FormatInt(n)};
    InsertCommutRow(m_List, n, cells, static_cast<int>(std::size(cells)));
  }
}

void CElInstallSwitchSelectDialog::OnOK() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  CCommutElemData& d = Device();
  d.ClearCatalogData();
  CCommutCommonSelectDialog::OnOK();
  d.Inom = m_Set.Inom;
  // The device keeps the mark its record comparison composes, so that it matches its own row again.
  ExpandCommutMarkTemplate(d, d.Mark, m_Set.Mark, d.SwitchMechanismDrive, d.ClimaExecution);
  m_Set.Close();
}

void CElInstallSwitchSelectDialog::OnAddRecord() {
  CElInstallSvitchSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] { CopyCommutRecord(added, m_Set); });
}

void CElInstallSwitchSelectDialog::OnDeleteRecord() {
  if (DeleteRecord()) FillList();
}
