#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

#include "catalogue/KVRecordset.h"
#include "elements/supply/SupplyCommands.h"
#include "shell/TemporaryResourceOverride.h"
#include "supports/wiringaccessories/WiringAccessoreMarkingDialogs.h"
#include "supports/wiringaccessories/WiringAccessoreSelectDialogs.h"
#include "supports/wiringaccessories/WiringAccessoreSets.h"

BEGIN_MESSAGE_MAP(CInsertWiringAccessoreDialog, CSupportInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertWiringAccessoreDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertWiringAccessoreDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertWiringAccessoreDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertWiringAccessoreDialog::OnBaseAccess)
  ON_CBN_SELCHANGE(IDC_ELEM_SERIA, &CInsertWiringAccessoreDialog::OnSeria)
  ON_LBN_SELCHANGE(IDC_ELEM_SERIA, &CInsertWiringAccessoreDialog::OnSeria)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertWiringAccessoreDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CInsertWiringAccessoreDialog::OnSaveAsDefault)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertWiringAccessoreDialog::OnCatalogBase)
  ON_BN_CLICKED(IDC_WIRINGACCESSORE_COMPOSITION, &CInsertWiringAccessoreDialog::OnComposition)
END_MESSAGE_MAP()

CInsertWiringAccessoreDialog::CInsertWiringAccessoreDialog(CWnd* pParent)
    : CSupportInsertDialog(IDD_INSERT_WIRINGACCESSORE, kWiringAccessoreInformation, kWiringAccessorePurpose,
                           kWiringAccessoreGroup, pParent) {}

CInsertWiringAccessoreDialog::~CInsertWiringAccessoreDialog() = default;

INT_PTR CInsertWiringAccessoreDialog::DoModal() {
  m_bDistribDevNext = false;
  const INT_PTR result = CSupportInsertDialog::DoModal();
  if (m_bDistribDevNext) InsertDistribDev();
  return result;
}

void CInsertWiringAccessoreDialog::DoDataExchange(CDataExchange* pDX) { CSupportInsertDialog::DoDataExchange(pDX); }

std::unique_ptr<CElemSet> CInsertWiringAccessoreDialog::MakeKindSet() {
  return MakeWiringAccessoreSet(m_sInterfaceCode, &m_db);
}

BOOL CInsertWiringAccessoreDialog::OnInitDialog() {
  m_sPurpose = kWiringAccessorePurpose;
  m_sGroup = kWiringAccessoreGroup;
  CSupportInsertDialog::OnInitDialog();
  ShowLengths();
  FillCatalogLists();
  return TRUE;
}

void CInsertWiringAccessoreDialog::FillCatalogLists() {
  if (!GetSafeHwnd()) return;
  std::unique_ptr<CElemSet> rs = MakeKindSet();
  if (!rs || m_sTable.IsEmpty() || m_sTable == kNoCatalogAccess || !m_db.IsOpen() ||
      !CatalogTableExists(m_db, m_sTable))
    return;
  InitCatalogLists(KVQuery{L"SELECT * FROM \"" + SqlName(m_sTable) + L"\" WHERE ClassName=?", {ClassName}}, *rs);
}

bool CInsertWiringAccessoreDialog::IsCatalogEqualWithParams(const CElemCatalogData& row,
                                                            const CElemsChangeData* states) {
  if (!IsCatalogEqual(row, states)) return false;
  const std::pair<CString CElemCatalogData::*, int> params[] = {{&CElemCatalogData::Parameter1, kFreeParameter1},
                                                                {&CElemCatalogData::Parameter2, kFreeParameter2},
                                                                {&CElemCatalogData::Parameter3, kFreeParameter3},
                                                                {&CElemCatalogData::Parameter4, kFreeParameter4}};
  for (const auto& [field, state] : params)
    if (!(states && states->m_nFreeState[state] == 2) && row.*field != this->*field) return false;
  return true;
}

bool CInsertWiringAccessoreDialog::IsKindCatalogEqual(const CElemCatalogData& row, const CElemsChangeData* states) {
  if (m_sInterfaceCode == kWiringKindAccessore) return IsCatalogEqualWithParams(row, states);
  return IsCatalogEqual(row, states);
}

bool CInsertWiringAccessoreDialog::FindCatalogRecord(NcDbObjectId elem, NcDbObjectId picked, bool read) {
  CWiringAccessoresChangeDialog& states = m_WiringAccessoresChange;
  if (read && !elem.isNull()) ReadElemCatalogData(elem, picked.isNull() ? elem : picked, states);
  if (m_sTable == kNoCatalogAccess) return true;
  std::unique_ptr<CElemSet> rs = MakeKindSet();
  if (!rs) return false;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  // A table the catalogue does not have, or an empty one, holds no matching record.
  if (CatalogTableExists(m_db, m_sTable) &&
      rs->OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(m_sTable) + L"\"", {}}) == 1) {
    for (; !rs->IsEOF() && !found; rs->MoveNext()) {
      if (!IsKindCatalogEqual(*rs, &states)) continue;
      CopyCatalogData(*rs, &states);
      found = true;
    }
  }
  if (rs->IsOpen()) rs->Close();
  if (!wasOpen) CloseElemDatabase();
  return found;
}

bool CInsertWiringAccessoreDialog::HasGroupChanges() const { return m_WiringAccessoresChange.HasChanges(); }

void CInsertWiringAccessoreDialog::OnKind() {
  OnSelchangeKind();
  FillCatalogLists();
}

void CInsertWiringAccessoreDialog::OnBase() {
  OnSelchangeBase();
  FillCatalogLists();
}

void CInsertWiringAccessoreDialog::OnClass() {
  OnSelchangeClass();
  if (ClassName == kDistribBoxClass) {
    // The box is a distribution device: its own insertion follows this dialog.
    m_bDistribDevNext = true;
    OnCancel();
    return;
  }
  FillCatalogLists();
}

void CInsertWiringAccessoreDialog::OnBaseAccess() {
  OnSelchangeBaseAccess();
  FillCatalogLists();
}

void CInsertWiringAccessoreDialog::OnSeria() { OnSelchangeSeria(); }

void CInsertWiringAccessoreDialog::OnGroupEdit() {
  CTemporaryResourceOverride resources;
  m_WiringAccessoresChange.DoModal();
  m_WiringAccessoresChange.UpdateStates();
}

void CInsertWiringAccessoreDialog::OnCatalogBase() {
  CTemporaryResourceOverride resources;
  if (RunWiringAccessoreSelection(*this)) Invalidate();
}

void CInsertWiringAccessoreDialog::OnComposition() {
  CTemporaryResourceOverride resources;
  CWiringAccessoreMarkingDialog dlg(this);
  dlg.m_strElemGroup = m_sGroup;
  dlg.SetData(*this);
  if (dlg.DoModal() == IDCANCEL) return;
  dlg.GetData(*this);
}

void CInsertWiringAccessoreDialog::OnSpecMarking() {
  CTemporaryResourceOverride resources;
  CWiringAccessoreSpecMarkingDialog dlg(this);
  dlg.m_pInsertDialog = this;
  dlg.DoModal();
}
