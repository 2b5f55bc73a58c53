// The lamp choice of the receiver dialog (the common selection template).
#include "lighting/photometry/luminairecatalogue/LampSelectDialog.h"

#include <iterator>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/SelectColumns.h"
#include "shell/DialogNumbers.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"

namespace {

using E = CElemSelectDialog;
using D = CLampSelectDialog;
constexpr int C = LVCFMT_CENTER;
constexpr int L = LVCFMT_LEFT;

// The lamp list, in the order of D::Column.
const SelectColumn kLampColumns[] = {
    {L"Класс", C, -1, L"Класс"},
    {L"Серия", C, E::SlotSeria, L"Серия"},
    {L"Марка", C, E::SlotMark, L"Марка"},
    {L"Описание", C, E::SlotDescription, L"Описание"},
    {L"Климат.условия", C, E::SlotClimaExecution, L"Климатические условия и категория применения по ГОСТ 15150"},
    {L"Световой поток", L, -1, nullptr},
    {L"Цветовая тмпература", C, -1, nullptr},
    {L"Индекс цветопередачи", C, -1, nullptr},
    {L"Uном", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},
    {L"Iном", C, -1, nullptr},
    {L"L", C, -1, nullptr},
    {L"D", C, -1, nullptr},
    {L"Производитель", C, E::SlotFactory, L"Производитель"},
    {L"Страна", C, E::SlotCountry, L"Страна"},
    {L"Каталог", C, E::SlotCatalog, L"Каталог"},
    {L"Номер", C, E::SlotCatalogNumber, L"Номер"},
    {L"Стандарт", L, E::SlotStandard, L"Стандарт"},
    {L"Номер записи", C, E::SlotRecordNumber, L"Номер записи"},
};
static_assert(std::size(kLampColumns) == D::ColCount);

CString IfSet(double value) { return IsSet(value) ? FormatDouble(value, 4) : CString(); }

}  // namespace

BEGIN_MESSAGE_MAP(CLampSelectDialog, CReceiverSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CLampSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CLampSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CLampSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CLampSelectDialog::CLampSelectDialog(CWnd* pParent) : CReceiverSelectDialog(IDD_ELEM_SELECT, pParent) {}

BOOL CLampSelectDialog::OnInitDialog() {
  if (!Start(m_Set)) return FALSE;
  CInsertReceiverDialog& r = *m_pReceiver;
  InsertSelectColumns(*this, m_List, kLampColumns, 10);
  KVQuery query;
  query.strSQL.Format(L"SELECT  * FROM \"%s\" WHERE PolusCnt=%d AND (Seria=? OR ?=?) ORDER BY Seria",
                      SqlName(r.m_sTable).GetString(), r.CurrentPoleCount());
  // A receiver without a series, or with "Все серии" chosen, lists every series.
  query.params = {r.Seria, r.Seria.IsEmpty() ? CString(kAllSeries) : r.ListSeria, kAllSeries};
  if (!OpenReceiverRows(*this, m_Set, m_owner->m_ElemDb, r.m_sTable, query)) return FALSE;
  FillList();
  return TRUE;
}

void CLampSelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_nCurrentRow = 0;
  int row = 0;
  for (m_Set.MoveFirst(); m_Set.IsOpen() && !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
    if (m_Set.Mark == m_pReceiver->Mark) m_nCurrentRow = row;
    const CString cells[ColCount] = {
        m_Set.ClassName,  m_Set.Seria,          m_Set.Mark,          m_Set.Description,   m_Set.ClimaExecution,
        IfSet(m_Set.LightStream), IfSet(m_Set.ColorT), IfSet(m_Set.ColorInd), IfSet(m_Set.Unom), IfSet(m_Set.Pnom),
        IfSet(m_Set.Inom), IfSet(m_Set.SizeL1), IfSet(m_Set.SizeB1), m_Set.Factory,   m_Set.Country,
        m_Set.Catalog,    m_Set.CatalogNumber,  m_Set.Standard,      FormatInt(row)};
    m_List.InsertItem(row, cells[0]);
    for (int c = 1; c < ColCount; ++c) m_List.SetItemText(row, c, cells[c]);
  }
  FinishListFill();
  for (int c : {ColUnom, ColPnom, ColInom}) m_List.m_EditColumns.Add(c);
}

bool CLampSelectDialog::FillRowCatalogColumns(int row) {
  // The three numbers are read before the record changes: a refused cell leaves it as it was. Catalogue rows
  // hold 0 for a quantity they do not give.
  double values[3] = {};
  const int columns[3] = {ColUnom, ColPnom, ColInom};
  for (int i = 0; i < 3; ++i)
    if (!ReadCellNumber(m_List.GetItemText(row, columns[i]), KvDomain::NonNegative, kLampColumns[columns[i]].header,
                        values[i], kCatalogUnset))
      return false;
  CElemSelectDialog::FillRowCatalogColumns(&m_Set, row);
  m_Set.Unom = values[0];
  m_Set.Pnom = values[1];
  m_Set.CosFi = 0.92;  // the list has no "Cos" column
  m_Set.Inom = values[2];
  return true;
}

void CLampSelectDialog::OnAddRecord() {
  AddSelectedRow(m_Set, [this](int row) { return FillRowCatalogColumns(row); });
}

void CLampSelectDialog::OnEditRecord() {
  ChangeSelectedRow(m_Set, [this](int row) { return FillRowCatalogColumns(row); });
}

void CLampSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}

void CLampSelectDialog::OnOK() {
  if (!SelectCurrentRecord(&m_Set)) return;
  CReceiverSelectOwner& o = *m_owner;
  CElemCatalogData& e = o.m_ElemData;
  e.SetDefault();
  e.Seria = m_Set.Seria;
  e.Mark = m_Set.Mark;
  e.Factory = m_Set.Factory;
  e.Country = m_Set.Country;
  e.Catalog = m_Set.Catalog;
  e.CatalogNumber = m_Set.CatalogNumber;
  e.Standard = m_Set.Standard;
  e.SizeL1 = m_Set.SizeL1;
  e.SizeB1 = m_Set.SizeB1;
  e.BlockComposition.Empty();
  o.Unom = o.VarUnom = o.ConstUnom = m_Set.Unom;
  o.Pnom = m_Set.Pnom;
  // The lamp table keeps no power factor: a row not read back has the list's 0.92 too.
  o.CosFi = m_Set.CosFi > 0.0 && m_Set.CosFi <= 1.0 ? m_Set.CosFi : 0.92;
  o.Inom = m_Set.Inom;
  o.WireSMin = o.WireSMax = kCatalogUnset;
  // The lamp receiver's own lamp record and power.
  CInsertReceiverDialog& r = *m_pReceiver;
  static_cast<CElemCatalogData&>(r.m_Lamp) = static_cast<const CElemCatalogData&>(m_Set);
  static_cast<CLampDopBaseData&>(r.m_Lamp) = static_cast<const CLampDopBaseData&>(m_Set);
  r.LampPower = m_Set.Pnom;
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}
