// The luminaire choice of the receiver dialog (template 323).
#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <memory>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/SelectColumns.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "platform/win/Files.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/Path.h"
#include "platform/win/WinUser.h"
#include "shell/DialogNumbers.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"

namespace {

using E = CElemSelectDialog;
using D = CLumSelectDialog;
constexpr int C = LVCFMT_CENTER;

// The catalogue list, in the order of D::LumColumn.
const SelectColumn kLumColumns[] = {
    {L"Серия", C, E::SlotSeria, L"Серия"},
    {L"Марка", C, E::SlotMark, L"Марка"},
    {L"Описание", C, E::SlotDescription, L"Описание"},
    {L"Климат.условия", C, E::SlotClimaExecution, L"Климатические условия и категория применения по ГОСТ 15150"},
    {L"IP", C, E::SlotProtRate, nullptr},
    {L"Маркировка взрывозащиты", C, -1, L"Маркировка взрывозащиты"},
    {L"Список ИС", C, -1, nullptr},
    {L"КСС прод.вперед", C, -1, nullptr},
    {L"КСС прод.назад", C, -1, nullptr},
    {L"КСС попер.влево", C, -1, nullptr},
    {L"КСС попер.вправо", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},
    {L"Cos", C, -1, nullptr},
    {L"Длина", C, -1, nullptr},
    {L"Ширина", C, -1, nullptr},
    {L"Высота", C, -1, nullptr},
    {L"Производитель", C, E::SlotFactory, L"Производитель"},
    {L"Страна", C, E::SlotCountry, L"Страна"},
    {L"Каталог", C, E::SlotCatalog, L"Каталог"},
    {L"Номер", C, E::SlotCatalogNumber, L"Номер"},
    {L"Стандарт", LVCFMT_LEFT, E::SlotStandard, L"Стандарт"},
    {L"Номер записи", C, E::SlotRecordNumber, nullptr},
};
static_assert(std::size(kLumColumns) == D::LumColumnCount);

// The file list (D::FileColumn); the two widths are named along the axes for IES files.
const SelectColumn kFileColumns[] = {
    {L"Файл", C, -1, nullptr},          {L"Марка", C, E::SlotMark, nullptr},
    {L"Описание", C, E::SlotDescription, nullptr}, {L"Список ИС", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},          {L"Длина", C, -1, nullptr},
    {L"Ширина", C, -1, nullptr},        {L"Высота", C, -1, nullptr},
    {L"Производитель", C, E::SlotFactory, nullptr}, {L"Номер записи", C, E::SlotRecordNumber, nullptr},
};
static_assert(std::size(kFileColumns) == D::FileColumnCount);

CString IfSet(double value, int decimals) { return IsSet(value) ? FormatDouble(value, decimals) : CString(); }

// A number cell of a list, a quantity or empty (unset); catalogue rows hold 0 for a quantity they do not give.
bool CellNumber(CListCtrl& list, int row, int column, const wchar_t* header, double& value) {
  return ReadCellNumber(list.GetItemText(row, column), KvDomain::NonNegative, header, value, kUnsetValue);
}

CListCtrl* List(CWnd* dlg, int id) { return static_cast<CListCtrl*>(dlg->GetDlgItem(id)); }

void InsertRow(CListCtrl& list, int row, const CString* cells, int count) {
  list.InsertItem(row, cells[0]);
  for (int i = 1; i < count; ++i) list.SetItemText(row, i, cells[i]);
}

}  // namespace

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
  CListCtrl* lamps = List(this, IDC_LUM_LAMPS);
  CListCtrl* curves = List(this, IDC_LUM_CURVES);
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

void CLumSelectDialog::FillList() {
  CInsertReceiverDialog& r = *m_pReceiver;
  m_bFilling = true;
  m_List.DeleteAllItems();
  m_nCurrentRow = 0;
  int row = 0;
  if (Photometric()) {
    const bool ldt = r.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT";
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    resbuf* names = SetCurrentDirectoryW(m_strFolder.GetString()) ? GetFileNamesInFolder(ldt ? L"*.LDT" : L"*.IES")
                                                                  : nullptr;
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      const CString name = rb->resval.rstring;
      auto data = std::make_unique<LumDataStruct>();
      const CString path = m_strFolder + L"\\" + name;
      // Whatever the reader could not read stays empty in the row.
      if (ldt) GetCurvesFromLdtFile(path, *data, false);
      else GetCurvesFromIesFile(path, *data, false);
      CString cells[FileColumnCount];
      cells[FileName] = name;
      cells[FileMark] = data->Mark;
      cells[FileDescription] = data->Description;
      for (int i = 0; i < data->LampSetCount; ++i)
        cells[FileLamps] += (i ? L"," : L"") + CString(data->LampSets[i].LampType);
      cells[FilePnom] = FormatDouble(data->Power, 4);
      cells[FileL] = IfSet(data->SizeL1, 2);
      cells[FileB] = IfSet(data->SizeB1, 2);
      cells[FileH] = IfSet(data->SizeH1, 2);
      cells[FileFactory] = data->Factory;
      cells[FileRecordNumber] = FormatInt(row);
      if (name == r.m_sIdentity9) m_nCurrentRow = row;
      InsertRow(m_List, row++, cells, FileColumnCount);
    }
    FreeRb(names);
    SetCurrentDirectoryW(saved);
  } else if (m_Set.IsOpen()) {
    for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext()) {
      if (m_Set.Seria == r.Seria && m_Set.Mark == r.Mark) m_nCurrentRow = row;
      const CString cells[LumColumnCount] = {
          m_Set.Seria, m_Set.Mark, m_Set.Description, m_Set.ClimaExecution, m_Set.ProtRate, m_Set.BreakProtMark,
          m_Set.LampMarkList, m_Set.CurveNameAlongForw, m_Set.CurveNameAlongBakw, m_Set.CurveNameReprLeft,
          m_Set.CurveNameReprRight, IfSet(m_Set.Pnom, 4), IfSet(m_Set.CosFi, 4), IfSet(m_Set.SizeL1, 2),
          IfSet(m_Set.SizeB1, 2), IfSet(m_Set.SizeH1, 2), m_Set.Factory, m_Set.Country, m_Set.Catalog,
          m_Set.CatalogNumber, m_Set.Standard, FormatInt(row)};
      InsertRow(m_List, row++, cells, LumColumnCount);
    }
  }
  FinishListFill();
  // Every cell of the catalogue list can be edited in place; none of the file list.
  if (Photometric()) m_List.m_EditColumns.RemoveAll();
  else
    for (int c : {LumLamps, LumPnom, LumCos, LumL, LumH, LumB, LumCurveAlongForw, LumCurveAlongBakw,
                  LumCurveReprLeft, LumCurveReprRight})
      m_List.m_EditColumns.Add(c);
  m_bFilling = false;
  ShowCurrentLumData();
}

int CLumSelectDialog::ReadRow(int row, LumDataStruct& data, bool showBoxes) {
  if (Photometric()) {
    const CString name = m_List.GetItemText(row, FileName);
    if (!IsCatalogPathPart(name)) return -1;  // nothing outside the folder
    const CString path = m_strFolder + L"\\" + name;
    return m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" ? GetCurvesFromLdtFile(path, data, true)
                                                                 : GetCurvesFromIesFile(path, data, true);
  }
  int selected = 0;
  if (!m_Set.IsOpen() || !MoveToSelectedRecord(&m_Set, selected)) return -1;
  return ReadLumRecord(m_Set, data, showBoxes);
}

void CLumSelectDialog::ShowCurrentLumData() {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  // No row: nothing to show.
  if (row < 0) {
    ClearShownData();
    return;
  }
  auto data = std::make_unique<LumDataStruct>();
  const int result = ReadRow(row, *data, false);
  if (result == 1) ShowPanel(*data);
  if (result == 0 || result == 1) ShowLampSets(*data);
  SetDlgItemText(IDC_LUM_LAMP_COUNT, FormatInt(data->LampSets[0].LampCount));
}

void CLumSelectDialog::ClearShownData() {
  for (int id : {IDC_LUM_PHOT_TYPE, IDC_LUM_MULTIPLIER, IDC_LUM_BALLAST, IDC_LUM_BALLAST_LAMP, IDC_LUM_PLANES,
                 IDC_LUM_GAMMAS, IDC_LUM_SYMMETRY, IDC_LUM_FORMAT, IDC_LUM_PLANE_ANGLES, IDC_LUM_GAMMA_ANGLES,
                 IDC_LUM_SUM_C0, IDC_LUM_SUM_C90, IDC_LUM_SUM_C180, IDC_LUM_SUM_C270, IDC_LUM_LAMP_COUNT})
    SetDlgItemText(id, L"");
  List(this, IDC_LUM_CURVES)->DeleteAllItems();
  List(this, IDC_LUM_LAMPS)->DeleteAllItems();
}

void CLumSelectDialog::ShowPanel(const LumDataStruct& d) {
  SetDlgItemText(IDC_LUM_PHOT_TYPE, FormatInt(d.PhotometricType));
  SetDlgItemText(IDC_LUM_MULTIPLIER, FormatDouble(d.CandelaMultiplier, 2));
  SetDlgItemText(IDC_LUM_BALLAST, FormatDouble(d.BallastFactor, 2));
  SetDlgItemText(IDC_LUM_BALLAST_LAMP, FormatInt(d.BallastLampFactor));
  SetDlgItemText(IDC_LUM_PLANES, FormatInt(d.PlaneCount));
  SetDlgItemText(IDC_LUM_GAMMAS, FormatInt(d.GammaCount));
  SetDlgItemText(IDC_LUM_SYMMETRY, FormatInt(d.SymmetryIndicator));
  SetDlgItemText(IDC_LUM_FORMAT, d.FormatLine);
  CString planes, gammas;
  for (int i = 1; i <= d.PlaneCount; ++i) planes += L" " + FormatDouble(d.PlaneTable[i][0], 1);
  for (int k = 1; k <= d.GammaCount; ++k) gammas += L" " + FormatDouble(d.PlaneTable[0][k], 1);
  SetDlgItemText(IDC_LUM_PLANE_ANGLES, planes);
  SetDlgItemText(IDC_LUM_GAMMA_ANGLES, gammas);
  // One row a gamma angle, up to the first angle after the first that is 0.
  CListCtrl* curves = List(this, IDC_LUM_CURVES);
  curves->DeleteAllItems();
  for (int i = 0; i < LumCurveData::kAngles && (i == 0 || d.MainCurves[0][i] != 0.0f); ++i) {
    CString cells[5] = {FormatDouble(d.MainCurves[0][i], 1)};
    for (int p = 0; p < 4; ++p) cells[p + 1] = FormatDouble(d.MainCurves[p + 1][i], 2);
    InsertRow(*curves, i, cells, 5);
  }
  const int sums[] = {IDC_LUM_SUM_C0, IDC_LUM_SUM_C90, IDC_LUM_SUM_C180, IDC_LUM_SUM_C270};
  for (int p = 0; p < 4; ++p) {
    double sum = 0.0;
    for (int k = 0; k < d.GammaCount; ++k) sum += d.MainCurves[p + 1][k];
    SetDlgItemText(sums[p], FormatDouble(sum, 2));
  }
}

void CLumSelectDialog::ShowLampSets(const LumDataStruct& d) {
  CListCtrl* lamps = List(this, IDC_LUM_LAMPS);
  lamps->DeleteAllItems();
  int selected = -1;
  for (int i = 0; i < d.LampSetCount; ++i) {
    const LampSetRecord& set = d.LampSets[i];
    const CString cells[LampColumnCount] = {set.LampType, FormatDouble(set.PowerPerLamp, 1), FormatDouble(set.FluxPerLamp, 0),
                                            FormatInt(set.LampCount), set.LampText};
    InsertRow(*lamps, i, cells, LampColumnCount);
    if (selected < 0 && m_pReceiver->m_Lamp.Mark == set.LampType) selected = i;
  }
  // The receiver's own lamp, else the first set.
  if (d.LampSetCount > 0)
    lamps->SetItemState(std::max(selected, 0), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CLumSelectDialog::FillRowCatalogColumns(int row) {
  double pnom = 0;
  if (!CellNumber(m_List, row, LumPnom, kLumColumns[LumPnom].header, pnom)) return false;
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

void CLumSelectDialog::OnOK() {
  if (!SelectCurrentRecord(m_Set.IsOpen() ? &m_Set : nullptr)) return;
  CListCtrl* lamps = List(this, IDC_LUM_LAMPS);
  const int lamp = lamps->GetNextItem(-1, LVNI_SELECTED);
  if (lamps->GetItemCount() > 0 && lamp < 0) {
    AfxMessageBox(L"Не выбрана марка лампы", MB_OK);
    return;
  }
  const bool files = Photometric();
  const int row = m_nCurrentRow;
  // The photometric data of the row; what the reader or the catalogue read reported keeps the dialog open.
  auto data = std::make_unique<LumDataStruct>();
  if ((files ? ReadRow(row, *data, true) : ReadLumRecord(m_Set, *data, true)) != 1) return;
  CInsertReceiverDialog& r = *m_pReceiver;
  // The lamp set chosen: its power and flux as the record holds them (the list shows them rounded, and the
  // receiver compares them with the file's at confirmation); none when the luminaire has no lamp sets.
  const LampSetRecord* set = lamp >= 0 && lamp < data->LampSetCount ? &data->LampSets[lamp] : nullptr;
  // The row's sizes and power (W) as the user may have edited them, and, without a lamp set of the data, the
  // lamp list's cells: each held to its quantity before anything is taken.
  const SelectColumn* headers = files ? kFileColumns : kLumColumns;
  const int sizeColumns[4] = {files ? int{FileL} : int{LumL}, files ? int{FileB} : int{LumB},
                              files ? int{FileH} : int{LumH}, files ? int{FilePnom} : int{LumPnom}};
  double sizes[4] = {};
  for (int i = 0; i < 4; ++i)
    if (!CellNumber(m_List, row, sizeColumns[i], headers[sizeColumns[i]].header, sizes[i])) return;
  double lampPower = 0.0, lampFlux = 0.0;
  int lampCount = 0;
  if (lamp >= 0 && (!ReadCellNumber(lamps->GetItemText(lamp, LampCount), KvNumberDomain{0, 32767}, L"Кол.", lampCount, 0) ||
                    (!set && (!CellNumber(*lamps, lamp, LampPnom, L"Pном", lampPower) ||
                              !CellNumber(*lamps, lamp, LampFlux, L"Поток", lampFlux)))))
    return;
  r.m_Lamp.Mark = lamp >= 0 ? lamps->GetItemText(lamp, LampMark) : CString();
  r.LampPower = set ? set->PowerPerLamp : lampPower;
  r.m_Lamp.LightStream = set ? set->FluxPerLamp : lampFlux;
  r.LampCount = lampCount;
  if (files) {
    r.m_sIdentity9 = m_List.GetItemText(row, FileName);
    r.Mark = m_List.GetItemText(row, FileMark);
    r.Description = m_List.GetItemText(row, FileDescription);
    // The maker too: the receiver finds its file again at confirmation by name, mark, maker and lamp.
    r.Factory = m_List.GetItemText(row, FileFactory);
  } else {
    r.Seria = m_Set.Seria;
    r.Mark = m_Set.Mark;
    r.Description = m_Set.Description;
    r.BreakProtMark = m_Set.BreakProtMark;
    r.CosFi = m_Set.CosFi;
    r.CurveNameAlongForw = m_Set.CurveNameAlongForw;
    r.CurveNameAlongBakw = m_Set.CurveNameAlongBakw;
    r.CurveNameReprLeft = m_Set.CurveNameReprLeft;
    r.CurveNameReprRight = m_Set.CurveNameReprRight;
    r.Factory = m_Set.Factory;
    r.Country = m_Set.Country;
    r.Catalog = m_Set.Catalog;
    r.CatalogNumber = m_Set.CatalogNumber;
    r.Standard = m_Set.Standard;
  }
  r.SizeL1 = sizes[0];
  r.SizeB1 = sizes[1];
  r.SizeH1 = sizes[2];
  // The files give watts, the catalogue kilowatts.
  const double pnom = sizes[3];
  r.Pnom = files || !IsSet(pnom) ? pnom : pnom * 1000.0;
  // The intensity under the luminaire, kept by the receiver as its first C0 intensity.
  r.NadirIntensity = r.m_dFirstIntensity = data->MainCurves[1][0];
  r.Unom = data->RatedVoltage;
  if (m_Set.IsOpen()) m_Set.Close();
  // The owner takes the mark, the four condition texts and the chosen flag; the dialog ends.
  m_owner->m_ElemData.Mark = r.Mark;
  CSchemeElemSelectDialog::OnOK();
}

void AddLumSelectTemplate(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
  constexpr DWORD kShown = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
  constexpr DWORD kLines = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_MULTILINE | WS_VSCROLL;
  KvAddDialogTemplate(
      module, {IDD_LUM_SELECT, L"IDD_LUM_SELECT", L"Выбор светильника", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
               {0, 0, 1000, 640},
               {{IDC_ELEM_LIST, L"SysListView32", kList | LVS_EDITLABELS, L"", {10, 34, 990, 300}},
                {-1, L"Static", WS_VISIBLE, L"Список ИС", {10, 310, 100, 324}},
                {-1, L"Static", WS_VISIBLE, L"Кол-во ИС", {110, 310, 190, 324}},
                {IDC_LUM_LAMP_COUNT, L"Static", WS_VISIBLE, L"Static", {190, 310, 240, 324}},
                {IDC_LUM_LAMPS, L"SysListView32", kList, L"", {10, 328, 400, 540}},
                {-1, L"Static", WS_VISIBLE, L"КСС", {410, 310, 500, 324}},
                {IDC_LUM_CURVES, L"SysListView32", kList, L"", {410, 328, 700, 630}},
                {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Контроль светотехнического файла", {710, 306, 990, 630}},
                {-1, L"Static", WS_VISIBLE, L"Формат файла", {720, 324, 850, 338}},
                {IDC_LUM_FORMAT, L"Edit", kShown, L"", {850, 322, 985, 338}},
                {-1, L"Static", WS_VISIBLE, L"Тип фотометрии(IES)", {720, 344, 850, 358}},
                {IDC_LUM_PHOT_TYPE, L"Edit", kShown, L"", {850, 342, 985, 358}},
                {-1, L"Static", WS_VISIBLE, L"Множитель(IES)", {720, 364, 850, 378}},
                {IDC_LUM_MULTIPLIER, L"Edit", kShown, L"", {850, 362, 985, 378}},
                {-1, L"Static", WS_VISIBLE, L"Кбалласта(IES)", {720, 384, 850, 398}},
                {IDC_LUM_BALLAST, L"Edit", kShown, L"", {850, 382, 985, 398}},
                {-1, L"Static", WS_VISIBLE, L"Версия(IES)", {720, 404, 850, 418}},
                {IDC_LUM_BALLAST_LAMP, L"Edit", kShown, L"", {850, 402, 985, 418}},
                {-1, L"Static", WS_VISIBLE, L"Симметрия(LDT)", {720, 424, 850, 438}},
                {IDC_LUM_SYMMETRY, L"Edit", kShown, L"", {850, 422, 985, 438}},
                {-1, L"Static", WS_VISIBLE, L"Количество углов", {720, 444, 850, 458}},
                {-1, L"Static", WS_VISIBLE, L"азимутальных", {720, 462, 800, 476}},
                {IDC_LUM_PLANES, L"Edit", kShown, L"", {800, 460, 850, 476}},
                {-1, L"Static", WS_VISIBLE, L"полярных", {860, 462, 930, 476}},
                {IDC_LUM_GAMMAS, L"Edit", kShown, L"", {930, 460, 985, 476}},
                {-1, L"Static", WS_VISIBLE, L"Азимутальные углы", {720, 482, 850, 496}},
                {IDC_LUM_PLANE_ANGLES, L"Edit", kLines, L"", {720, 498, 985, 530}},
                {-1, L"Static", WS_VISIBLE, L"Полярные углы", {720, 534, 850, 548}},
                {IDC_LUM_GAMMA_ANGLES, L"Edit", kLines, L"", {720, 550, 985, 582}},
                {IDC_LUM_SUM_C0, L"Edit", kShown, L"", {720, 588, 785, 604}},
                {IDC_LUM_SUM_C90, L"Edit", kShown, L"", {790, 588, 855, 604}},
                {IDC_LUM_SUM_C180, L"Edit", kShown, L"", {860, 588, 925, 604}},
                {IDC_LUM_SUM_C270, L"Edit", kShown, L"", {930, 588, 985, 604}},
                {-1, L"Static", WS_VISIBLE, L"Редактирование записей в таблице редактируемых базовых свойств",
                 {10, 546, 400, 560}},
                {IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", {10, 562, 100, 586}},
                {IDC_ADD_RECORD, L"Button", kPush, L"Добавить", {110, 562, 200, 586}},
                {IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", {210, 562, 300, 586}},
                // The base's symbol list stays hidden; the preview frame beside the record buttons shows the symbol.
                {IDC_UGO_LIST, L"ListBox", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, L"", {310, 562, 400, 630}},
                {IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", {310, 562, 400, 630}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {10, 600, 100, 624}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {110, 600, 200, 624}}}});
}
