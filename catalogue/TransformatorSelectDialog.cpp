#include "catalogue/TransformatorSelectDialog.h"

#include <cwchar>

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/ListSelection.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {
constexpr double kNoImpedance = 1e-10;
}  // namespace

CTransformatorSet::CTransformatorSet(CDatabase* pDatabase) : CSchemeElemSet(pDatabase) {
  PhaseCnt = 3;
  m_nFields = 48;
  m_nDefaultType = dynaset;
}

CTransformatorSet& CTransformatorSet::operator=(const CTransformatorSet& other) {
  CSchemeElemSet::operator=(other);
  CTransformatorDopCatalogdata::operator=(other);
  // A copy made by "Добавить" keeps the pictures of the record it copies.
  ImageList = other.ImageList;
  return *this;
}

CString CTransformatorSet::GetDefaultSQL() { return g_strSQL; }

void CTransformatorSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[Seria]", Seria);
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[CoolingMethod]", CoolingMethod);
  RFX_Text(pFX, L"[ProtectRate]", ProtRate);
  RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
  RFX_Int(pFX, L"[WireCnt]", WireCnt);
  RFX_Bool(pFX, L"[SplitWire]", SplitWire);
  if (pFX->m_nOperation == CFieldExchange::Fetch && IsFieldNull(&SplitWire)) SplitWire = FALSE;
  RFX_Int(pFX, L"[PhaseCnt]", PhaseCnt);
  RFX_DoubleOr(pFX, L"[SnomH]", Snom, 0.0);
  RFX_DoubleOr(pFX, L"[SnomM]", SnomM, 0.0);
  RFX_DoubleOr(pFX, L"[SnomL1]", SnomL1, 0.0);
  RFX_DoubleOr(pFX, L"[SnomL2]", SnomL2, 0.0);
  RFX_DoubleOr(pFX, L"[UnomH]", UnomH, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UnomM]", UnomM, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UnomL1]", UnomL1, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UnomL2]", UnomL2, kCatalogUnset);
  RFX_Text(pFX, L"[Scheme]", Scheme);
  RFX_DoubleOr(pFX, L"[DPfree]", DPfree, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[DPshortH-L]", DPshortHL, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[DPshortH-M]", DPshortHM, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[DPshortM-L]", DPshortML, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-M]", UshortHM, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-L]", UshortHL, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-Ln]", UshortHLn, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortL-L]", UshortLL, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortM-L]", UshortML, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-M_Low]", UshortHM_Low, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-M_Max]", UshortHM_Max, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-L_Low]", UshortHL_Low, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-L_Max]", UshortHL_Max, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-LL_Low]", UshortHLL_Low, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[UshortH-LL_Max]", UshortHLL_Max, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[Ifree]", Ifree, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[R0L]", R0L, kNoImpedance);
  RFX_DoubleOr(pFX, L"[R0M]", R0M, kNoImpedance);
  RFX_DoubleOr(pFX, L"[X0L]", X0L, kNoImpedance);
  RFX_DoubleOr(pFX, L"[X0M]", X0M, kNoImpedance);
  RFX_Text(pFX, L"[VoltageRegMethod]", VoltageRegMethod);
  RFX_Text(pFX, L"[VoltageRegSteps]", VoltageRegSteps);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ImageList]", ImageList);
}

KVQuery CTransformatorSelectOwner::GetCatalogSQL() const {
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE UnomH=? AND UnomL1=? AND PhaseCnt=?",
                      SqlName(m_strCatalogTable).GetString());
  query.params = {FormatDouble(UnomH, 6), FormatDouble(UnomL1, 6), FormatInt(PhaseCnt)};
  return query;
}

bool CTransformatorSelectOwner::IsCatalogEqual(const CTransformatorSet& set) const {
  return set.Seria == m_ElemData.Seria && set.Mark == m_ElemData.Mark;
}

CTransformatorSelectDialog::CTransformatorSelectDialog(CTransformatorSelectOwner* pOwner, CWnd* pParent)
    : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent), m_pTransfOwner(pOwner) {
  for (int& slot : m_nOwnSlots) slot = -1;
}

BEGIN_MESSAGE_MAP(CTransformatorSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CTransformatorSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CTransformatorSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CTransformatorSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

namespace {
constexpr int kEditedColumns[9] = {21, 22, 23, 24, 25, 27, 28, 29, 30};
}

BOOL CTransformatorSelectDialog::OnInitDialog() {
  m_pSchemeOwner = m_pTransfOwner;
  m_pSchemeSet = &m_Set;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;

  struct Column {
    LPCTSTR title;
    bool centred;
  };
  static constexpr Column kColumns[40] = {
      {L"Серия", true}, {L"Марка", true}, {L"Описание", true}, {L"IP", false}, {L"Климат.условия", false},
      {L"Кол-во обмоток", false}, {L"Расщепл.обм-ки НН", false}, {L"Кол.фаз", false}, {L"Sн ВН", true},
      {L"Sн СН", true}, {L"Sн НН(НН1)", true}, {L"Sн НН2", true}, {L"Uн ВН", true}, {L"Uн СН", true},
      {L"Uн НН(НН1)", true}, {L"Uн НН2", true}, {L"Схема и группа соединений", true}, {L"dPхх", true},
      {L"dPкз ВН-НН", true}, {L"dPкз ВН-СН", true}, {L"dPкз СН-НН", true}, {L"Uкз ВН-СН", true},
      {L"Uкз ВН-НН", true}, {L"Uкз ВН-НН1(НН2)", true}, {L"Uкз НН1-НН2", true}, {L"Uкз СН-НН", true},
      {L"Iхх", true}, {L"R0-СН", true}, {L"R0-НН", true}, {L"X0-СН", true}, {L"X0-НН", true},
      {L"Регулирование напряжения", true}, {L"Ступени регулирования", true}, {L"Производитель", true},
      {L"Страна", true}, {L"Каталог", true}, {L"Номер", true}, {L"Стандарт", true}, {L"УГО", true},
      {L"Номер записи", true}};
  int* baseSlots[40] = {};
  const int firstSlots[5] = {SlotSeria, SlotMark, SlotDescription, SlotProtRate, SlotClimaExecution};
  for (int i = 0; i < 5; ++i) baseSlots[i] = &m_nSlots[firstSlots[i]];
  const int lastSlots[7] = {SlotFactory, SlotCountry, SlotCatalog, SlotCatalogNumber, SlotStandard, SlotUgo, SlotRecordNumber};
  for (int i = 0; i < 7; ++i) baseSlots[33 + i] = &m_nSlots[lastSlots[i]];
  for (int i = 17; i <= 30; ++i) baseSlots[i] = &m_nOwnSlots[i - 17];
  for (int i = 0; i < 40; ++i) {
    int unused = -1;
    m_List.InsertColumnByShare(i, kColumns[i].title, baseSlots[i] ? *baseSlots[i] : unused,
                               kColumns[i].centred ? LVCFMT_CENTER : LVCFMT_LEFT, 10, i);
    m_List.m_Hints.Add(i <= 2 || i >= 33 ? kColumns[i].title : L"");
  }

  CTransformatorSelectOwner& owner = *m_pTransfOwner;
  m_Set.m_pDatabase = &owner.m_ElemDb;
  const KVQuery query = owner.GetCatalogSQL();
  g_strSQL = query.strSQL + L" AND (Seria=? OR ?='Все серии') ORDER BY SnomH";
  m_SQLParams = query.params;
  m_SQLParams.push_back(owner.m_ElemData.Seria);
  m_SQLParams.push_back(owner.m_strSeriaSelection);
  if (!OpenPropertyTable()) return TRUE;
  FillList();
  FinishListFill();
  for (int column : kEditedColumns) m_List.m_EditColumns.Add(m_nOwnSlots[column - 17]);
  return TRUE;
}

namespace {
CString Positive(double value) { return value > 0 ? FormatDouble(value, 3) : CString(); }
CString Set3(double value) { return IsSet(value) ? FormatDouble(value, 3) : CString(); }
CString Impedance(double value) { return value != kNoImpedance ? FormatDouble(value, 5) : CString(); }
}  // namespace

void CTransformatorSelectDialog::FillList() {
  m_List.DeleteAllItems();
  if (!m_Set.IsOpen()) return;
  int row = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
    const CTransformatorSet& s = m_Set;
    if (m_pTransfOwner->IsCatalogEqual(s)) m_nCurrentRow = row;
    const CString cells[40] = {
        s.Seria, s.Mark, s.Description, s.ProtRate, s.ClimaExecution, FormatInt(s.WireCnt),
        s.SplitWire ? L"+" : L"-", FormatInt(s.PhaseCnt), Positive(s.Snom), Positive(s.SnomM), Positive(s.SnomL1),
        Positive(s.SnomL2), Set3(s.UnomH), Set3(s.UnomM), Set3(s.UnomL1), Set3(s.UnomL2), s.Scheme, Set3(s.DPfree),
        Set3(s.DPshortHL), Set3(s.DPshortHM), Set3(s.DPshortML), Set3(s.UshortHM), Set3(s.UshortHL),
        Set3(s.UshortHLn), Set3(s.UshortLL), Set3(s.UshortML), Set3(s.Ifree), Impedance(s.R0M), Impedance(s.R0L),
        Impedance(s.X0M), Impedance(s.X0L), s.VoltageRegMethod, s.VoltageRegSteps, s.Factory, s.Country, s.Catalog,
        s.CatalogNumber, s.Standard, s.BaseCondImageFile, FormatInt(row)};
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < 40; ++i) m_List.SetItemText(row, i, cells[i]);
  }
}

void CTransformatorSelectDialog::ReadEditedCells(int nRow) {
  double* fields[9] = {&m_Set.UshortHM, &m_Set.UshortHL, &m_Set.UshortHLn, &m_Set.UshortLL, &m_Set.UshortML,
                       &m_Set.R0M,      &m_Set.R0L,      &m_Set.X0M,       &m_Set.X0L};
  for (int i = 0; i < 9; ++i) {
    const CString text = m_List.GetItemText(nRow, m_nOwnSlots[kEditedColumns[i] - 17]);
    *fields[i] = text.IsEmpty() ? (i < 5 ? kCatalogUnset : kNoImpedance) : std::wcstod(text.GetString(), nullptr);
  }
}

void CTransformatorSelectDialog::OnAddRecord() {
  CTransformatorSet added(&m_pTransfOwner->m_ElemDb);
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  ReadEditedCells(row);
  added = m_Set;
  UpdateRecord(&added, TRUE, m_strEditTable);
  added.Close();
}

void CTransformatorSelectDialog::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  if (!EditRecord(&m_Set)) return;
  ReadEditedCells(row);
  UpdateRecord(&m_Set, FALSE, m_pTransfOwner->m_strCatalogTable);
}

void CTransformatorSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}

void CTransformatorSelectDialog::OnOK() {
  if (MoveToChosenRecord(m_List, m_nSlots[SlotRecordNumber], m_Set) < 0) return;
  CTransformatorSelectOwner& owner = *m_pTransfOwner;
  const CTransformatorSet& s = m_Set;
  owner.m_ElemData.SetDefault();
  owner.m_ElemData.Seria = s.Seria;
  owner.m_ElemData.Mark = s.Mark;
  owner.WireCnt = s.WireCnt;
  owner.SplitWire = s.SplitWire;
  owner.PhaseCnt = s.PhaseCnt;
  owner.Snom = s.Snom;
  owner.SnomM = s.SnomM;
  owner.SnomL1 = s.SnomL1;
  owner.SnomL2 = s.SnomL2;
  owner.UnomH = s.UnomH;
  owner.VarUnom = s.UnomH;
  owner.ConstUnom = kCatalogUnset;
  owner.UnomM = s.UnomM;
  owner.UnomL1 = s.UnomL1;
  owner.UnomL2 = s.UnomL2;
  owner.Scheme = s.Scheme;
  owner.DPfree = s.DPfree;
  owner.DPshortHL = s.DPshortHL;
  owner.DPshortHM = s.DPshortHM;
  owner.DPshortML = s.DPshortML;
  owner.UshortHL = s.UshortHL;
  owner.UshortHLn = s.UshortHLn;
  owner.UshortHM = s.UshortHM;
  owner.UshortML = s.UshortML;
  owner.m_ElemData.Factory = s.Factory;
  owner.m_ElemData.Country = s.Country;
  owner.m_ElemData.Catalog = s.Catalog;
  owner.m_ElemData.CatalogNumber = s.CatalogNumber;
  owner.m_ElemData.Standard = s.Standard;
  owner.R0L = s.R0L;
  owner.R0M = s.R0M;
  owner.X0L = s.X0L;
  owner.X0M = s.X0M;
  owner.m_nFromCatalog = 1;
  owner.CalcImpedances();
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}
