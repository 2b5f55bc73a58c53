#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/SupplyRecLists.h"

#include "catalogue/KVRecordset.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/supply/BuildProfilDialog.h"
#include "elements/supply/DistribDevSelectDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"

namespace {

constexpr const wchar_t* kLevelWords[4] = {L"", L"групповой", L"распределительный", L"вводной"};
constexpr int kLevelRadios[4] = {0, IDC_DISTRIB_GROUP_LEVEL, IDC_DISTRIB_DISTRIB_LEVEL, IDC_DISTRIB_INPUT_LEVEL};

// A coefficient edit: empty (or a blank) is "not given", -1.0; anything else must be a number from 0 to 1,
// since the load calculation would take a negative one for "not given" and a larger one is no demand ratio.
void ExchangeCoefficient(CDataExchange* pDX, CWnd* dlg, int id, double& value) {
  CString text;
  dlg->GetDlgItemText(id, text);
  if (text.IsEmpty() || text == L" ") {
    value = -1.0;
    return;
  }
  DDX_Number(pDX, id, value, KvDomain::Fraction);
}

CString CoefficientText(double value) {
  CString text;
  if (value > 0.0) text.Format(L"%.3f", value);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInsertDistribDevDialog, CSupplyInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertDistribDevDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertDistribDevDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertDistribDevDialog::OnClassChange)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertDistribDevDialog::OnTableChange)
  ON_BN_CLICKED(IDC_DISTRIB_GROUP_LEVEL, &CInsertDistribDevDialog::OnGroupLevel)
  ON_BN_CLICKED(IDC_DISTRIB_DISTRIB_LEVEL, &CInsertDistribDevDialog::OnDistribLevel)
  ON_BN_CLICKED(IDC_DISTRIB_INPUT_LEVEL, &CInsertDistribDevDialog::OnInputLevel)
  ON_BN_CLICKED(IDC_DISTRIB_PROFILE_TABLE, &CInsertDistribDevDialog::OnProfileTable)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertDistribDevDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_SUPPLY_COMPOSITION, &CInsertDistribDevDialog::OnComposition)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertDistribDevDialog::OnCatalogSelect)
END_MESSAGE_MAP()

CInsertDistribDevDialog::CInsertDistribDevDialog(CWnd* pParent)
    : CSupplyInsertDialog(IDD_INSERT_DISTRIBDEV, kDistribDevInformation, pParent) {
  m_sGroup = kDistribDevGroup;
  m_sWhatText = kIntermediateRole;
  m_nKnotLevel = 2;
  m_sKnotLevelText = kLevelWords[2];
  m_dKnotKsP = m_dKnotKsQ = -1.0;
  // The calculated power shows in the label like the other scheme elements'.
  m_nOrder[31] = 32;
}

void CInsertDistribDevDialog::SetLevel(int level) {
  if (level < 1 || level > 3) return;
  m_nKnotLevel = level;
  m_sKnotLevelText = kLevelWords[level];
  if (level != 3) {
    m_sKnotGroup.Empty();
    m_sKnotSubgroup.Empty();
    m_sKnotProfile.Empty();
    m_sKnotRoom.Empty();
    for (int id : {IDC_DISTRIB_GROUP, IDC_DISTRIB_SUBGROUP, IDC_DISTRIB_PROFILE, IDC_DISTRIB_ROOM})
      if (GetDlgItem(id)) SetDlgItemText(id, L"");
  }
  EnableBuilding(level == 3);
}

void CInsertDistribDevDialog::EnableBuilding(bool on) {
  for (int id : {IDC_DISTRIB_PROFILE_TABLE, IDC_DISTRIB_GROUP, IDC_DISTRIB_SUBGROUP, IDC_DISTRIB_PROFILE})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CInsertDistribDevDialog::ShowBuilding(bool show) {
  const struct {
    int id;
    CString* text;
  } building[] = {{IDC_DISTRIB_GROUP, &m_sKnotGroup},
                  {IDC_DISTRIB_SUBGROUP, &m_sKnotSubgroup},
                  {IDC_DISTRIB_PROFILE, &m_sKnotProfile},
                  {IDC_DISTRIB_ROOM, &m_sKnotRoom}};
  for (const auto& b : building) {
    if (!GetDlgItem(b.id)) continue;
    if (show)
      SetDlgItemText(b.id, *b.text);
    else
      GetDlgItemText(b.id, *b.text);
  }
}

void CInsertDistribDevDialog::DoDataExchange(CDataExchange* pDX) {
  CSupplyInsertDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) return;
  if (GetDlgItem(IDC_DISTRIB_KS_P)) ExchangeCoefficient(pDX, this, IDC_DISTRIB_KS_P, m_dKnotKsP);
  if (GetDlgItem(IDC_DISTRIB_KS_Q)) ExchangeCoefficient(pDX, this, IDC_DISTRIB_KS_Q, m_dKnotKsQ);
}

BOOL CInsertDistribDevDialog::OnInitDialog() {
  m_sPurpose = kSupplyPurpose;
  m_sGroup = kDistribDevGroup;
  // A new device has one input and one output of the scheme's default network.
  if (!m_bEdit) {
    if (m_aInputs.empty()) m_aInputs.push_back(NewElemSupply());
    if (m_aOutputs.empty()) m_aOutputs.push_back(NewElemSupply());
    m_nCurInput = m_nCurOutput = 0;
  }
  CSupplyInsertDialog::OnInitDialog();
  if (GetDlgItem(IDC_DISTRIB_KS_P)) SetDlgItemText(IDC_DISTRIB_KS_P, CoefficientText(m_dKnotKsP));
  if (GetDlgItem(IDC_DISTRIB_KS_Q)) SetDlgItemText(IDC_DISTRIB_KS_Q, CoefficientText(m_dKnotKsQ));
  for (int level = 1; level <= 3; ++level)
    if (GetDlgItem(kLevelRadios[level]))
      CheckDlgButton(kLevelRadios[level], level == m_nKnotLevel ? BST_CHECKED : BST_UNCHECKED);
  EnableBuilding(m_nKnotLevel == 3);
  ShowBuilding(true);
  FillSeriaList();
  return TRUE;
}

bool CInsertDistribDevDialog::TakeChecks() {
  for (int level = 1; level <= 3; ++level) {
    if (!GetDlgItem(kLevelRadios[level]) || !IsDlgButtonChecked(kLevelRadios[level])) continue;
    m_nKnotLevel = level;
    m_sKnotLevelText = kLevelWords[level];
  }
  if (m_nKnotLevel != 3) return true;
  ShowBuilding(false);
  if (m_sKnotGroup.IsEmpty() || m_sKnotSubgroup.IsEmpty() || m_sKnotProfile.IsEmpty()) {
    ncedAlert(L"Не назначены расчётные параметры сооружения");
    return false;
  }
  return true;
}

void CInsertDistribDevDialog::OnKind() {
  OnSelchangeKind();
  FillSeriaList();
}
void CInsertDistribDevDialog::OnBase() {
  OnSelchangeBase();
  FillSeriaList();
}
void CInsertDistribDevDialog::OnClassChange() {
  OnSelchangeClass();
  FillSeriaList();
}
void CInsertDistribDevDialog::OnTableChange() {
  OnSelchangeBaseAccess();
  FillSeriaList();
}

void CInsertDistribDevDialog::FillSeriaList() {
  if (m_sTable.IsEmpty() || m_sTable == kNoCatalogAccess || (!IsBox() && !IsDevice())) return;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return;
  if (CatalogTableExists(m_db, m_sTable)) {
    KVQuery query;
    query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=?", SqlName(m_sTable).GetString());
    query.params = {ClassName};
    if (IsBox()) {
      CSplitBoxSet rows(&m_db);
      InitCatalogLists(query, rows);
    } else {
      CDistribDevSet rows(&m_db);
      InitCatalogLists(query, rows);
    }
  }
  if (!wasOpen) CloseElemDatabase();
}

void CInsertDistribDevDialog::ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) {
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::ReadElemData(elem, source, keepDrawData);
}

void CInsertDistribDevDialog::WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) {
  if (elem.isNull()) return;
  if (source.isNull()) source = elem;
  (void)isElem;
  NcDbObjectId e = elem, s = source;
  CSchemeElemInsertDialog::WriteElemData(e, s, false, false);
}

bool CInsertDistribDevDialog::IsCatalogEqual(const CSchemeElemSet& row, const CDistribDevsChangeDialog& change) {
  return CSchemeElemInsertDialog::IsCatalogEqual(row, &change);
}

void CInsertDistribDevDialog::CopyCatalogData(const CDistribDevSet& row, const CDistribDevsChangeDialog& change) {
  const auto taken = [&](int prop) { return change.m_nState[prop] == 2; };
  if (taken(kChangeClass)) ClassName = row.ClassName;
  if (taken(kChangeSeria)) Seria = row.Seria;
  if (taken(kChangeMark)) {
    Mark = row.Mark;
    Description = row.Description;
  }
  if (taken(kChangeInstPlace)) InstPlace = row.InstPlace;
  if (taken(kChangeInstDevice)) InstDevice = row.InstDevice;
  if (taken(kChangeProtRate)) ProtRate = row.ProtRate;
  if (taken(kChangeClima)) ClimaExecution = row.ClimaExecution;
  if (taken(kChangeBreakProt)) BreakProtMark = row.BreakProtMark;
  if (taken(kChangeOther)) {
    Current = row.Current;
    ElectricalProtect = row.ElectricalProtect;
  }
  if (change.m_nGroupState[kGroupUnom] == 2) Unom = VarUnom = ConstUnom = row.Unom;
  if (change.m_nGroupState[kGroupInom] == 2) Inom = row.Inom;
  if (taken(kChangeSizes)) {
    SizeL1 = row.SizeL1;
    SizeB1 = row.SizeB1;
    SizeH1 = row.SizeH1;
  }
  if (taken(kChangeFactory)) {
    Factory = row.Factory;
    Country = row.Country;
  }
  if (taken(kChangeCatalog)) {
    Catalog = row.Catalog;
    CatalogNumber = row.CatalogNumber;
  }
  if (taken(kChangeStandard)) Standard = row.Standard;
}

void CInsertDistribDevDialog::CopyCatalogData(const CSplitBoxSet& row, const CDistribDevsChangeDialog& change) {
  CElemInsertDialog::CopyCatalogData(row, &change);
  m_Box = row;
}

bool CInsertDistribDevDialog::FindCatalogEntry(NcDbObjectId elem, bool several) {
  if (several && !elem.isNull()) {
    const double ksP = m_dKnotKsP, ksQ = m_dKnotKsQ;
    CSchemeElemInsertDialog::ReadElemCatalogData(elem, elem, m_DevChange);
    // A group edit changes a device's demand coefficients only where the group dialog says so.
    if (m_DevChange.m_bKsP) m_dKnotKsP = ksP;
    else GetElemReal(elem, L"KVE_CONDITION", 148, m_dKnotKsP);
    if (m_DevChange.m_bKsQ) m_dKnotKsQ = ksQ;
    else GetElemReal(elem, L"KVE_CONDITION", 149, m_dKnotKsQ);
  }
  if (m_sTable == kNoCatalogAccess) return true;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  if ((IsBox() || IsDevice()) && CatalogTableExists(m_db, m_sTable)) {
    CString query;
    query.Format(L"SELECT * FROM \"%s\"", SqlName(m_sTable).GetString());
    const auto walk = [&](auto& rows) {
      if (rows.OpenSQL(query) == 1) {
        for (; !rows.IsEOF(); rows.MoveNext()) {
          if (!IsCatalogEqual(rows, m_DevChange)) continue;
          CopyCatalogData(rows, m_DevChange);
          found = true;
          break;
        }
      }
      if (rows.IsOpen()) rows.Close();
    };
    if (IsBox()) {
      CSplitBoxSet rows(&m_db);
      walk(rows);
    } else {
      CDistribDevSet rows(&m_db);
      walk(rows);
    }
  }
  if (!wasOpen) CloseElemDatabase();
  return found;
}

void CInsertDistribDevDialog::OnGroupEdit() {
  if (m_DevChange.DoModal() == IDOK) m_DevChange.UpdateStates();
}

void CInsertDistribDevDialog::OnComposition() {
  CDistribDevMarkingCompDialog dlg;
  RunComposition(dlg);
}

void CInsertDistribDevDialog::OnCatalogSelect() {
  if (!IsBox() && !IsDevice()) return;
  FillSelectOwner(m_SelectOwner);
  const auto run = [&](auto& dlg) {
    dlg.m_pDistrib = this;
    if (dlg.DoModal() == IDOK) TakeSelectOwner(m_SelectOwner);
  };
  if (IsBox()) {
    CSplitBoxSelectDialog dlg(this);
    run(dlg);
  } else {
    CDistribDevSelectDialog dlg(this);
    run(dlg);
  }
  if (m_SelectOwner.m_ElemDb.IsOpen()) m_SelectOwner.m_ElemDb.Close();
}

void CInsertDistribDevDialog::OnProfileTable() {
  ShowBuilding(false);
  if (!RunSetBuildProfil(m_sKnotGroup, m_sKnotSubgroup, m_sKnotProfile, m_sKnotRoom)) return;
  ShowBuilding(true);
}
