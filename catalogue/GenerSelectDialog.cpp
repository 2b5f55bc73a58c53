#include "catalogue/GenerSelectDialog.h"

#include <cwchar>

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/ListSelection.h"
#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

CGeneratorSet::CGeneratorSet(CDatabase* pDatabase) : CSchemeElemSet(pDatabase) { m_nFields = 35; }

CString CGeneratorSet::GetDefaultSQL() { return g_strSQL; }

void CGeneratorSet::DoFieldExchange(CFieldExchange* pFX) {
  static constexpr LPCTSTR kParams[16] = {L"[Xd11]",  L"[Xd1]",   L"[Xd]",     L"[Xstw2]", L"[Rst]", L"[Rsv]",
                                          L"[Xsv]",   L"[Trtw]",  L"[DfMax]",  L"[Dshort]", L"[Ivmax]", L"[Uvv]",
                                          L"[Ksh]",   L"[Kiuv]",  L"[Dtreg]",  L"[Tu]"};
  const bool fetch = pFX->m_nOperation == CFieldExchange::Fetch;
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[GenerMark]", GenerMark);
  RFX_Text(pFX, L"[Mark]", Mark);
  RFX_Int(pFX, L"[PhaseCnt]", PhaseCnt);
  RFX_DoubleOr(pFX, L"[Unom]", VarUnom, kCatalogUnset);
  if (fetch) ConstUnom = kCatalogUnset;
  RFX_DoubleOr(pFX, L"[Pnom]", Pnom, 0.0);
  RFX_DoubleOr(pFX, L"[cos]", CosFi, 1.0);
  // A stored power factor of 0 gives no apparent power to divide by: the active power stands in.
  if (fetch) Snom = CosFi != 0.0 ? Pnom / CosFi : Pnom;
  RFX_Text(pFX, L"[WireScheme]", WireScheme);
  RFX_DoubleOr(pFX, L"[Fnom]", Fnom, kCatalogUnset);
  for (int i = 0; i < 16; ++i) RFX_DoubleOr(pFX, kParams[i], Params[i], i < 7 ? 1e-10 : kCatalogUnset);
  RFX_DoubleOr(pFX, L"[X2]", X2, 1e-10);
  RFX_DoubleOr(pFX, L"[X0]", X0, 1e-10);
  RFX_DoubleOr(pFX, L"[Tm]", Tm, kCatalogUnset);
  RFX_MakerColumns(pFX, *this);
  RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  RFX_Text(pFX, L"[ImageList]", ImageList);
}

KVQuery CGenerSelectOwner::GetCatalogSQL() const {
  const ElemSupply supply = m_OutSupplies.empty() ? ElemSupply() : m_OutSupplies.front();
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE Unom=? AND PhaseCnt=? ORDER BY Pnom",
                      SqlName(m_strCatalogTable).GetString());
  query.params = {FormatDouble(supply.UnomSource, 6), FormatInt(supply.PhaseCount())};
  return query;
}

bool CGenerSelectOwner::IsCatalogEqual(const CGeneratorSet& set) const {
  return set.Mark == m_ElemData.Mark && set.GenerMark == GenerMark;
}

CGenerSelectDialog::CGenerSelectDialog(CWnd* pParent) : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent) {}

BOOL CGenerSelectDialog::OnInitDialog() {
  m_pSchemeOwner = m_pGenerOwner;
  m_pSchemeSet = &m_Set;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  int unused = -1;
  m_List.InsertColumnByShare(0, L"Марка установки", unused, LVCFMT_CENTER, 6, 0);
  m_List.InsertColumnByShare(1, L"Марка эл.генератора", unused, LVCFMT_LEFT, 6, 1);
  m_List.InsertColumnByShare(2, L"Uном", unused, LVCFMT_CENTER, 6, 2);
  m_List.InsertColumnByShare(3, L"Рном", unused, LVCFMT_CENTER, 6, 3);
  m_List.InsertColumnByShare(4, L"cos", unused, LVCFMT_CENTER, 3, 4);
  m_List.InsertColumnByShare(5, L"Обороты", unused, LVCFMT_CENTER, 6, 5);
  m_List.InsertColumnByShare(6, L"УГО", m_nSlots[SlotUgo], LVCFMT_CENTER, 1000, 6);
  m_List.InsertColumnByShare(7, L"Номер записи", m_nSlots[SlotRecordNumber], LVCFMT_CENTER, 1000, 7);
  m_Set.m_pDatabase = &m_pGenerOwner->m_ElemDb;
  const KVQuery query = m_pGenerOwner->GetCatalogSQL();
  g_strSQL = query.strSQL;
  m_SQLParams = query.params;
  if (OpenPropertyTable()) FillList();
  return TRUE;
}

namespace {
CString IfSet(double value, int decimals) { return IsSet(value) ? FormatDouble(value, decimals) : CString(); }
}  // namespace

void CGenerSelectDialog::FillList() {
  m_List.DeleteAllItems();
  int row = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
    if (m_pGenerOwner->IsCatalogEqual(m_Set)) m_nCurrentRow = row;
    m_List.InsertItem(row, m_Set.Mark);
    m_List.SetItemText(row, 1, m_Set.GenerMark);
    m_List.SetItemText(row, 2, IfSet(m_Set.VarUnom, 2));
    m_List.SetItemText(row, 3, IfSet(m_Set.Pnom, 2));
    m_List.SetItemText(row, 4, IfSet(m_Set.CosFi, 3));
    m_List.SetItemText(row, 5, IfSet(m_Set.Fnom, 2));
    m_List.SetItemText(row, 6, m_Set.BaseCondImageFile);
    m_List.SetItemText(row, 7, FormatInt(row));
  }
  FinishListFill();
}

void CGenerSelectDialog::OnOK() {
  if (MoveToChosenRecord(m_List, m_nSlots[SlotRecordNumber], m_Set) < 0) return;
  CGenerSelectOwner& owner = *m_pGenerOwner;
  owner.m_ElemData.SetDefault();
  owner.m_ElemData.Seria = m_Set.Seria;
  owner.m_ElemData.Mark = m_Set.Mark;
  owner.GenerMark = m_Set.GenerMark;
  owner.PhaseCnt = m_Set.PhaseCnt;
  owner.VarUnom = m_Set.VarUnom;
  owner.ConstUnom = m_Set.ConstUnom;
  owner.Pnom = m_Set.Pnom;
  owner.CosFi = m_Set.CosFi;
  owner.Snom = m_Set.Snom;
  owner.Fnom = m_Set.Fnom;
  owner.WireScheme = m_Set.WireScheme;
  for (int i = 0; i < 16; ++i) owner.Params[i] = m_Set.Params[i];
  owner.X = m_Set.X;
  owner.X2 = m_Set.X2;
  owner.X0 = m_Set.X0;
  owner.Tm = m_Set.Tm;
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}
