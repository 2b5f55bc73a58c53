#include "elements/commutcatalogue/FuzeFamilySelectDialog.h"

#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "platform/mfc/DataExchange.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CFuzeFamilySelectDialog, CCommutCommonSelectDialog)
  ON_CBN_SELCHANGE(IDC_CLIMA_EXECUTION, &CFuzeFamilySelectDialog::OnSelchangeClima)
  ON_CBN_SELCHANGE(IDC_COMMUT_SIGNAL_DEVICE, &CFuzeFamilySelectDialog::OnSelchangeSignal)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CFuzeFamilySelectDialog::OnClickFamilyList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CFuzeFamilySelectDialog::OnKeydownFamilyList)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CFuzeFamilySelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CFuzeFamilySelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CFuzeFamilySelectDialog::OnDeleteRecord)
  ON_CBN_SELCHANGE(IDC_COMMUT_SETTINGS, &CFuzeFamilySelectDialog::OnSelchangeSettings)
END_MESSAGE_MAP()

CFuzeFamilySelectDialog::CFuzeFamilySelectDialog(UINT nIDTemplate, CWnd* pParent)
    : CCommutCommonSelectDialog(nIDTemplate, pParent) {}

std::vector<CommutListColumn> CFuzeFamilySelectDialog::LeadColumns(int divisor, bool signalColumn) {
  int* s = m_nSlots;
  return {
      {L"Класс", false, divisor, nullptr, nullptr},
      {L"Серия", false, divisor, L"Серия", &s[SlotSeria]},
      {L"Марка", false, divisor, L"Марка", &s[SlotMark]},
      {L"Описание", false, divisor, L"Описание", &s[SlotDescription]},
      {L"IP", false, divisor, nullptr, &s[SlotProtRate]},
      {L"Климат.условия", false, divisor, L"Климатические условия и категория применения по ГОСТ 15150",
       &s[SlotClimaExecution]},
      {L"Сигнальн.устр-во", false, divisor, nullptr, signalColumn ? &m_nSignalDeviceColumn : nullptr},
      {L"Место установки", true, divisor, kInstPlaceHint, &s[SlotInstPlace]},
      {L"Сопряжение", false, divisor, L"Сопряжение с конкретным устройством/прибором, их серии, марки", nullptr},
  };
}

BOOL CFuzeFamilySelectDialog::StartSelection(std::vector<CommutListColumn> columns) {
  InsertCommutColumns(*this, std::move(columns));
  if (!OpenCommutCatalog()) return FALSE;
  FillList();
  FinishListFill();
  RefreshRowCombos();
  RefreshFamilyRow(true);
  RefreshMarkCell();
  return TRUE;
}

void CFuzeFamilySelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_ComposedMarks.clear();
  CCommutCommonSet& r = *m_pCommutSet;
  if (!r.IsOpen()) return;
  int n = 0;
  for (r.MoveFirst(); !r.IsEOF(); r.MoveNext(), ++n) {
    if (IsDeviceRecord()) m_nCurrentRow = n;
    std::vector<CString> cells = {r.ClassName,      r.Seria,        r.Mark,      r.Description, r.ProtRate,
                                  r.ClimaExecution, r.SignalDevice, r.InstPlace, r.InstDevice};
    const std::vector<CString> own = FamilyCells();
    cells.insert(cells.end(), own.begin(), own.end());
    cells.insert(cells.end(),
                 {r.Factory, r.Country, r.Catalog, r.CatalogNumber, r.Standard, r.BaseCondImageFile, FormatInt(n)});
    InsertCommutRow(m_List, n, cells.data(), static_cast<int>(cells.size()));
  }
}

void CFuzeFamilySelectDialog::RefreshMarkCell() {
  const int row = m_nCurrentRow;
  const CCommutCommonSet& r = *m_pCommutSet;
  if (row < 0 || row >= m_List.GetItemCount() || !r.IsOpen() || r.IsEOF()) return;
  CString mark;
  ExpandCommutMarkTemplate(Device(), mark, r.Mark, m_strSignalDevice, m_strClimaExecution);
  m_List.SetItemText(row, m_nSlots[SlotMark], mark);
  m_ComposedMarks[RowRecord(row)] = mark;
}

void CFuzeFamilySelectDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutCommonSelectDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_COMMUT_SETTINGS)) DDX_Control(pDX, IDC_COMMUT_SETTINGS, m_Settings);
}

void CFuzeFamilySelectDialog::OnSelchangeSettings() {
  if (m_Settings.GetCurSel() >= 0) m_Settings.GetLBText(m_Settings.GetCurSel(), m_strSettingsText);
}

void CFuzeFamilySelectDialog::FillSettingCombo(const CString& strList, bool stripAmpere) {
  CComboBox& combo = m_Settings;
  if (!combo.GetSafeHwnd()) return;
  combo.ResetContent();
  CStringArray items;
  CElemSet::ParseStringList(strList, items, L',');
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    CString item = items[i];
    if (stripAmpere) {
      int at = -1;
      for (wchar_t letter : {L'A', L'a', L'А', L'а'}) {
        at = item.Find(letter);
        if (at >= 0) break;
      }
      if (at > 0) item.Delete(at, 1);
    }
    combo.AddString(item);
  }
  SelectComboItemByText(&combo, m_strSettingsText);
}

void CFuzeFamilySelectDialog::RefreshRow() {
  const CCommutCommonSet& r = *m_pCommutSet;
  if (r.IsOpen() && !r.IsEOF()) {
    FillSignalDeviceCombo(r.SignalDevice);
    RefreshFamilyRow(false);
  }
  RefreshMarkCell();
}

void CFuzeFamilySelectDialog::OnSelchangeClima() {
  OnSelchangeCondCombo();
  RefreshMarkCell();
}

void CFuzeFamilySelectDialog::OnSelchangeSignal() {
  OnSelchangeSignalDevice();
  RefreshMarkCell();
}

void CFuzeFamilySelectDialog::OnClickFamilyList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnClickList(pNMHDR, pResult);
  RefreshRow();
}

void CFuzeFamilySelectDialog::OnKeydownFamilyList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnKeydownList(pNMHDR, pResult);
  RefreshRow();
}

void CFuzeFamilySelectDialog::OnOK() {
  // Keys the list handler does not follow (PageDown and the like) move the selection alone: the record,
  // the mark and the values shown for it are all taken from the selected row.
  if (FollowSelectedRow()) RefreshRow();
  int row = 0;
  if (!MoveToSelectedRecord(m_pCommutSet, row)) return;
  CCommutElemData& d = Device();
  d.ClearCatalogData();
  CCommutCommonSelectDialog::OnOK();
  AcceptRow(row);
  TakeRowMark(row);
  m_pCommutSet->Close();
}

void CFuzeFamilySelectDialog::OnDeleteRecord() {
  if (DeleteRecord()) FillList();
}
