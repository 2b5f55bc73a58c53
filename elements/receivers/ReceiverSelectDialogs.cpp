#include "elements/receivers/ReceiverSelectDialogs.h"

#include <cwchar>
#include <iterator>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/SelectColumns.h"
#include "platform/mfc/MessageBox.h"
#include "shell/DialogNumbers.h"
#include "shell/CellNumbers.h"
#include "shell/NumberTexts.h"

namespace {

using E = CElemSelectDialog;
using A = CArbitraryReceiverSelectDialog;

using Column = SelectColumn;

constexpr const wchar_t* kPlaceHint =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n"
    L" -на поверхность(в т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n"
    L" -в землю,\n -другое";

constexpr int C = LVCFMT_CENTER;
constexpr int L = LVCFMT_LEFT;

// The 29 columns of the arbitrary receivers, in the order of A::Column.
const Column kReceiverColumns[] = {
    {L"Класс", C, -1, L"Серия"},
    {L"Серия", C, E::SlotSeria, L"Серия"},
    {L"Марка", C, E::SlotMark, L"Марка"},
    {L"Описание", C, E::SlotDescription, L"Описание"},
    {L"IP", C, E::SlotProtRate, nullptr},
    {L"Климат.условия", C, E::SlotClimaExecution, L"Климатические условия и категория применения по ГОСТ 15150"},
    {L"Маркировка взрывозащиты", C, -1, L"Маркировка взрывозащиты"},
    {L"Место установки", L, E::SlotInstPlace, kPlaceHint},
    {L"Сопряжение", C, -1, L"Сопряжение с конкретным устройством/прибором, их серии, марки"},
    {L"Производитель", C, E::SlotFactory, L"Производитель"},
    {L"Страна", C, E::SlotCountry, L"Страна"},
    {L"Каталог", C, E::SlotCatalog, L"Каталог"},
    {L"Номер", C, E::SlotCatalogNumber, L"Номер"},
    {L"Стандарт", L, E::SlotStandard, L"Стандарт"},
    {L"Полюса", C, -1, nullptr},
    {L"PE", C, -1, nullptr},
    {L"Uном", C, -1, nullptr},
    {L"Pном", C, -1, nullptr},
    {L"Cos", C, -1, nullptr},
    {L"Iном", C, -1, nullptr},
    {L"Кл.защиты", C, -1, nullptr},
    {L"Блочный состав", C, -1,
     L"Блочный состав: наименование сблокированных в одном устройстве составляющих и их количество"},
    {L"L", C, -1, nullptr},
    {L"B", C, -1, nullptr},
    {L"H", C, -1, nullptr},
    {L"Smin провода", C, -1, nullptr},
    {L"Smax провода", C, -1, nullptr},
    {L"УГО", C, E::SlotUgo, L"УГО"},
    {L"Номер записи", C, E::SlotRecordNumber, L"Номер записи"},
};
static_assert(std::size(kReceiverColumns) == A::ColCount);

CString IfSet(double value, int decimals) { return IsSet(value) ? FormatDouble(value, decimals) : CString(); }

void InsertRow(CSelectListCtrl& list, int row, const CString* cells, int count) {
  list.InsertItem(row, cells[0]);
  for (int i = 1; i < count; ++i) list.SetItemText(row, i, cells[i]);
}

}  // namespace

BOOL OpenReceiverRows(CElemSelectDialog& dlg, CKVRecordset& set, CDatabase& db, const CString& table, const KVQuery& query) {
  g_strSQL = query.strSQL;
  const int opened = CatalogTableExists(db, table) ? set.OpenSQL(query) : 2;
  if (opened == 1) return TRUE;
  if (opened != 0) {
    CString message;
    message.Format(L"Таблица базовых свойств \"%s\" отсутствует", table.GetString());
    AfxMessageBox(message, MB_OK);
    dlg.EndDialog(IDCANCEL);
    return FALSE;
  }
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE 0=1", SqlName(table).GetString());
  return dlg.OpenPropertyTable();
}

// ---- The owner ----

CReceiverSelectOwner::CReceiverSelectOwner(CInsertReceiverDialog& dlg) : m_Receiver(dlg) {
  m_ElemData = static_cast<const CElemCatalogData&>(dlg);
  static_cast<CSchemeElemCatalogData&>(*this) = static_cast<const CSchemeElemCatalogData&>(dlg);
  m_strCatalogTable = dlg.m_sTable;
  m_ClassNames.Copy(dlg.m_aClassNames);
  m_ClassTables.Copy(dlg.m_aClassTables);
  m_InSupplies = dlg.m_aInputs;
  m_OutSupplies = dlg.m_aOutputs;
  m_nCurrentIn = dlg.m_nCurInput;
  m_nCurrentOut = dlg.m_nCurOutput;
  m_bSinglePole = dlg.m_bSinglePolus;
  m_strUgoName = dlg.m_sBlockName;
  m_strUgoPath = dlg.m_sBlockFile;
  // A folder of photometric files is no database.
  const bool photometric = dlg.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || dlg.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES";
  if (!photometric && !dlg.m_sDatabase.IsEmpty()) OpenCatalogDatabase(dlg.m_sDatabase, &m_ElemDb);
}

CReceiverSelectOwner::~CReceiverSelectOwner() {
  if (m_ElemDb.IsOpen()) m_ElemDb.Close();
}

void CReceiverSelectOwner::RepaintUgo() { m_Receiver.Invalidate(); }

void CReceiverSelectOwner::TakeInto(CInsertReceiverDialog& dlg) const {
  static_cast<CElemCatalogData&>(dlg) = m_ElemData;
  static_cast<CSchemeElemCatalogData&>(dlg) = static_cast<const CSchemeElemCatalogData&>(*this);
  if (!m_strUgoName.IsEmpty()) {
    dlg.m_sBlockName = m_strUgoName;
    dlg.m_sBlockFile = m_strUgoPath;
  }
}

bool CReceiverSelectDialog::Start(CSchemeElemSet& set) {
  if (!m_pReceiver) {
    EndDialog(IDCANCEL);
    return false;
  }
  m_owner = std::make_unique<CReceiverSelectOwner>(*m_pReceiver);
  m_pSchemeOwner = m_owner.get();
  m_pSchemeSet = &set;
  set.m_pDatabase = &m_owner->m_ElemDb;
  return CSchemeElemSelectDialog::OnInitDialog() != FALSE;
}

CString CReceiverSelectDialog::ReceiverTable() const { return m_pReceiver->m_sTable; }

void CReceiverSelectDialog::ReopenReceiverCatalog() { m_pReceiver->OpenLumCatalogSet(); }

// ---- Arbitrary receivers ----

BEGIN_MESSAGE_MAP(CArbitraryReceiverSelectDialog, CReceiverSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CArbitraryReceiverSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CArbitraryReceiverSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CArbitraryReceiverSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CArbitraryReceiverSelectDialog::CArbitraryReceiverSelectDialog(CWnd* pParent)
    : CReceiverSelectDialog(IDD_ELEM_SELECT, pParent) {}

BOOL CArbitraryReceiverSelectDialog::OnInitDialog() {
  if (!Start(m_Set)) return FALSE;
  CInsertReceiverDialog& r = *m_pReceiver;
  InsertSelectColumns(*this, m_List, kReceiverColumns, 10);
  m_nValueSlots[ValueSlotPower] = ColPnom;
  m_nValueSlots[ValueSlotUnom] = ColUnom;
  const ElemSupply supply = r.m_nCurInput >= 0 && r.m_nCurInput < static_cast<int>(r.m_aInputs.size())
                                ? r.m_aInputs[r.m_nCurInput]
                                : ElemSupply();
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND PolusCnt=%d AND ProtPolus=%d AND Unom>=%f",
                      SqlName(r.m_sTable).GetString(), r.GetSupplyPhaseCnt(supply),
                      supply.Has(ElemSupply::kPolePE) ? 1 : 0, IsSet(m_dSupplyUnom) ? m_dSupplyUnom : 0.0);
  query.params = {r.ClassName};
  if (!OpenReceiverRows(*this, m_Set, m_owner->m_ElemDb, r.m_sTable, query)) return FALSE;
  FillList();
  return TRUE;
}

void CArbitraryReceiverSelectDialog::FillList() {
  m_List.DeleteAllItems();
  // The window is open: the receiver's powers are in the unit it shows.
  const double p = CInsertReceiverDialog::StoredPower(m_pReceiver->Snom * m_pReceiver->CosFi, m_pReceiver->m_nPowerUnit);
  int row = 0;
  if (m_Set.IsOpen()) {
    for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
      if (m_pReceiver->IsReceiverRowEqual(m_Set, p, nullptr)) m_nCurrentRow = row;
      const CString cells[ColCount] = {
          m_Set.ClassName,       m_Set.Seria,           m_Set.Mark,          m_Set.Description,
          m_Set.ProtRate,        m_Set.ClimaExecution,  m_Set.BreakProtMark, m_Set.InstPlace,
          CString(),             m_Set.Factory,         m_Set.Country,       m_Set.Catalog,
          m_Set.CatalogNumber,   m_Set.Standard,        FormatInt(m_Set.PolusCount),
          m_Set.ProtPolus ? L"+" : L"-",                IfSet(m_Set.Unom, 4), IfSet(m_Set.Pnom, 4),
          IfSet(m_Set.CosFi, 4), IfSet(m_Set.Inom, 4),  m_Set.ElectrProtRate, m_Set.BlockComposition,
          IfSet(m_Set.SizeL1, 4), IfSet(m_Set.SizeB1, 4), IfSet(m_Set.SizeH1, 4), IfSet(m_Set.WireSMin, 1),
          IfSet(m_Set.WireSMax, 1), m_Set.BaseCondImageFile, FormatInt(row)};
      InsertRow(m_List, row, cells, ColCount);
    }
  }
  FinishListFill();
  for (int column : {ColPoles, ColPE, ColUnom, ColPnom, ColCos, ColInom}) m_List.m_EditColumns.Add(column);
}

bool CArbitraryReceiverSelectDialog::ReadRowRecord(int row) {
  // Every number is read before the record changes: a refused cell leaves it as it was.
  auto cell = [&](int column, const KvNumberDomain& domain, double unset, double& value) {
    return ReadCellNumber(m_List.GetItemText(row, column), domain, kReceiverColumns[column].header, value, unset);
  };
  int poles = 0;
  double unom = 0, pnom = 0, cosFi = 0, inom = 0;
  if (!ReadCellNumber(m_List.GetItemText(row, ColPoles), KvDomain::Count, kReceiverColumns[ColPoles].header, poles, 0)
      || !cell(ColUnom, KvDomain::Positive, kCatalogUnset, unom) || !cell(ColPnom, KvDomain::Positive, kCatalogUnset, pnom)
      || !cell(ColCos, KvDomain::Fraction, 0.92, cosFi) || !cell(ColInom, KvDomain::Positive, kCatalogUnset, inom))
    return false;
  FillRowCatalogColumns(&m_Set, row);
  m_Set.BreakProtMark = m_List.GetItemText(row, ColBreakProt);
  m_Set.PolusCount = poles;
  m_Set.ProtPolus = m_List.GetItemText(row, ColPE).Trim() == L"+" ? TRUE : FALSE;
  m_Set.Unom = unom;
  m_Set.Pnom = pnom;
  m_Set.CosFi = cosFi;
  m_Set.Inom = inom;
  return true;
}

void CArbitraryReceiverSelectDialog::OnOK() {
  if (!SelectCurrentRecord(&m_Set)) return;
  CReceiverSelectOwner& o = *m_owner;
  CElemCatalogData& e = o.m_ElemData;
  e.SetDefault();
  e.Seria = m_Set.Seria;
  e.Mark = m_Set.Mark;
  // The description too: the catalogue match at confirmation compares it.
  e.Description = m_Set.Description;
  e.ProtRate = m_Set.ProtRate;
  e.ClimaExecution = m_Set.ClimaExecution;
  e.BreakProtMark = m_Set.BreakProtMark;
  e.InstPlace = m_Set.InstPlace;
  e.InstDevice = m_Set.InstDevice;
  e.Factory = m_Set.Factory;
  e.Country = m_Set.Country;
  e.Catalog = m_Set.Catalog;
  e.CatalogNumber = m_Set.CatalogNumber;
  e.Standard = m_Set.Standard;
  o.Unom = o.VarUnom = o.ConstUnom = m_Set.Unom;
  o.Pnom = m_Set.Pnom;
  o.CosFi = m_Set.CosFi;
  o.Inom = m_Set.Inom;
  o.ElectrProtRate = m_Set.ElectrProtRate;
  e.BlockComposition = m_Set.BlockComposition;
  e.SizeL1 = m_Set.SizeL1;
  e.SizeB1 = m_Set.SizeB1;
  e.SizeH1 = m_Set.SizeH1;
  o.WireSMin = m_Set.WireSMin;
  o.WireSMax = m_Set.WireSMax;
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}

void CArbitraryReceiverSelectDialog::OnAddRecord() {
  CArbitraryReceiverSet added(m_Set.m_pDatabase);
  int row = 0;
  if (!BeginAddRecord(&added, row) || !ReadRowRecord(row)) return;
  static_cast<CSchemeElemSet&>(added) = m_Set;
  added.Type = m_Set.Type;
  UpdateRecord(&added, TRUE, m_strEditTable);
  added.Close();
}

void CArbitraryReceiverSelectDialog::OnEditRecord() {
  ChangeSelectedRow(m_Set, [this](int row) { return ReadRowRecord(row); });
}

void CArbitraryReceiverSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}
