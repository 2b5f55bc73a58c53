// The luminaire choice of the receiver dialog (template 323): its set-up, the events of its list and the
// editing of the catalogue's rows.
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectLists.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Path.h"

BEGIN_MESSAGE_MAP(CLumSelectDialog, CReceiverSelectDialog)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CLumSelectDialog::OnClickList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CLumSelectDialog::OnKeydownList)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_ELEM_LIST, &CLumSelectDialog::OnItemChanged)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CLumSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CLumSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CLumSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CLumSelectDialog::CLumSelectDialog(CWnd* pParent) : CReceiverSelectDialog(IDD_LUM_SELECT, pParent) {}

bool CLumSelectDialog::Photometric() const {
  return m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES";
}

BOOL CLumSelectDialog::OnInitDialog() {
  if (!Start(m_Set)) return FALSE;
  CInsertReceiverDialog& r = *m_pReceiver;
  if (Photometric()) {
    // The receiver's names make the folder: each must be one plain folder name inside the catalogue.
    GetCatalogBasePath(m_strFolder, r.m_sDatabase, r.m_sTable, r.Seria);
    const bool plain = IsCatalogPathPart(r.m_sDatabase) && (r.m_sTable.IsEmpty() || IsCatalogPathPart(r.m_sTable)) &&
                       (r.Seria.IsEmpty() || IsCatalogPathPart(r.Seria));
    std::string native;
    DWORD error = 0;
    std::error_code failed;
    if (!plain || !kv::win::NativePath(m_strFolder, native, error) || !std::filesystem::is_directory(native, failed)) {
      AfxMessageBox(L"Каталог " + m_strFolder + L" отсутствует в составе баз данных", MB_OK);
      EndDialog(IDCANCEL);
      return FALSE;
    }
    const bool ies = r.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES";
    SelectColumn columns[FileColumnCount];
    std::copy(std::begin(kFileColumns), std::end(kFileColumns), columns);
    columns[FileL].header = ies ? L"Размер по прод.оси 0-180" : L"Длина";
    columns[FileB].header = ies ? L"Размер по попер.оси 90-270" : L"Ширина";
    InsertSelectColumns(*this, m_List, columns, 7);
    // The files are no catalogue rows: nothing to change, add or delete.
    for (int id : {IDC_ADD_RECORD, IDC_CHANGE_RECORD, IDC_DELETE_RECORD}) GetDlgItem(id)->EnableWindow(FALSE);
  } else {
    InsertSelectColumns(*this, m_List, kLumColumns, 7);
    KVQuery query;
    query.strSQL.Format(L"SELECT  * FROM \"%s\" WHERE PolusCnt=%d AND (Seria=? OR ?=?) ORDER BY Seria",
                        SqlName(r.m_sTable).GetString(), r.CurrentPoleCount());
    // A receiver without a series, or with "Все серии" chosen, lists every series.
    query.params = {r.Seria, r.Seria.IsEmpty() ? CString(kAllSeries) : r.ListSeria, kAllSeries};
    m_Set.m_strTableName = r.m_sTable;
    if (!OpenReceiverRows(*this, m_Set, m_owner->m_ElemDb, r.m_sTable, query)) return FALSE;
  }
  // The lamp sets and the intensities of the main planes.
  CListCtrl* lamps = LumList(this, IDC_LUM_LAMPS);
  CListCtrl* curves = LumList(this, IDC_LUM_CURVES);
  for (CListCtrl* list : {lamps, curves}) list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  const wchar_t* lampHeaders[] = {L"Марка", L"Pном", L"Поток", L"Кол.", L"Опис."};
  for (int i = 0; i < LampColumnCount; ++i) lamps->InsertColumn(i, lampHeaders[i], LVCFMT_CENTER, 60, i);
  const wchar_t* curveHeaders[] = {L"al", L"0", L"90", L"180", L"270"};
  for (int i = 0; i < 5; ++i) curves->InsertColumn(i, curveHeaders[i], LVCFMT_CENTER, i == 0 ? 40 : 60, i);
  FillList();
  return TRUE;
}

void CLumSelectDialog::OnClickList(NMHDR* pNMHDR, LRESULT* pResult) {
  CElemSelectDialog::OnClickList(pNMHDR, pResult);
  ShowCurrentLumData();
}

void CLumSelectDialog::OnKeydownList(NMHDR* pNMHDR, LRESULT* pResult) {
  CElemSelectDialog::OnKeydownList(pNMHDR, pResult);
  ShowCurrentLumData();
}

// A selection made otherwise than by a click or a key shows its row too.
void CLumSelectDialog::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  if (!m_bFilling && (change->uNewState & LVIS_SELECTED) != 0) ShowCurrentLumData();
  *pResult = 0;
}

bool CLumSelectDialog::FillRowCatalogColumns(int row) {
  double pnom = 0;
  if (!LumCellNumber(m_List, row, LumPnom, kLumColumns[LumPnom].header, pnom)) return false;
  CElemSelectDialog::FillRowCatalogColumns(&m_Set, row);
  m_Set.CurveNameAlongForw = m_List.GetItemText(row, LumCurveAlongForw);
  m_Set.CurveNameAlongBakw = m_List.GetItemText(row, LumCurveAlongBakw);
  m_Set.CurveNameReprLeft = m_List.GetItemText(row, LumCurveReprLeft);
  m_Set.CurveNameReprRight = m_List.GetItemText(row, LumCurveReprRight);
  m_Set.Pnom = pnom;
  m_Set.LampMarkList = m_List.GetItemText(row, LumLamps);
  return true;
}

void CLumSelectDialog::OnAddRecord() {
  AddSelectedRow(m_Set, [this](int row) { return FillRowCatalogColumns(row); });
}

void CLumSelectDialog::OnEditRecord() {
  ChangeSelectedRow(m_Set, [this](int row) { return FillRowCatalogColumns(row); });
}

void CLumSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}
