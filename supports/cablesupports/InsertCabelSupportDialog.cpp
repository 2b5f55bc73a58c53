#include "supports/cablesupports/InsertCabelSupportDialog.h"

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/MetalwareSets.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"
#include "supports/cablesupports/CabelSupportMarkingDialog.h"
#include "supports/cablesupports/CabelSupportSelectDialogs.h"
#include "supports/cablesupports/CableSupportSets.h"

namespace {
using C = CElemCatalogData;
}  // namespace

BEGIN_MESSAGE_MAP(CInsertCabelSupportDialog, CSupportInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertCabelSupportDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertCabelSupportDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertCabelSupportDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertCabelSupportDialog::OnBaseAccess)
  ON_CBN_SELCHANGE(IDC_ELEM_SERIA, &CInsertCabelSupportDialog::OnSeria)
  ON_LBN_SELCHANGE(IDC_ELEM_SERIA, &CInsertCabelSupportDialog::OnSeria)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertCabelSupportDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CInsertCabelSupportDialog::OnSaveAsDefault)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertCabelSupportDialog::OnCatalogBase)
  ON_BN_CLICKED(IDC_CABELSUPPORT_COMPOSITION, &CInsertCabelSupportDialog::OnComposition)
END_MESSAGE_MAP()

CInsertCabelSupportDialog::CInsertCabelSupportDialog(CWnd* pParent)
    : CSupportInsertDialog(IDD_INSERT_CABELSUPPORT, kCabelSupportInformation, kCabelSupportPurpose,
                           kCabelSupportGroup, pParent) {}

void CInsertCabelSupportDialog::DoDataExchange(CDataExchange* pDX) { CSupportInsertDialog::DoDataExchange(pDX); }

bool CInsertCabelSupportDialog::IsStripKind() const { return m_sInterfaceCode == kMetalwareKindFlats; }

CElemsChangeDialog& CInsertCabelSupportDialog::KindStates() {
  if (IsStripKind()) return m_MetalwareChange;
  return m_CabelSupportChange;
}

std::unique_ptr<CElemSet> CInsertCabelSupportDialog::MakeKindSet() {
  if (IsStripKind()) return std::make_unique<CMetalwareFlatsSet>(&m_db);
  return MakeCabelSupportSet(m_sInterfaceCode, &m_db);
}

BOOL CInsertCabelSupportDialog::OnInitDialog() {
  m_sPurpose = kCabelSupportPurpose;
  m_sGroup = kCabelSupportGroup;
  CElemInsertDialog::OnInitDialog();
  ShowLengths();
  if (m_db.IsOpen()) FillCatalogLists();
  Invalidate();
  return TRUE;
}

void CInsertCabelSupportDialog::FillCatalogLists() {
  if (m_sTable.IsEmpty() || m_sTable == kNoCatalogAccess || !m_db.IsOpen()) return;
  std::unique_ptr<CElemSet> rs = MakeKindSet();
  if (!rs || !CatalogTableExists(m_db, m_sTable)) return;
  KVQuery query{L"SELECT * FROM \"" + SqlName(m_sTable) + L"\"", {}};
  if (!IsStripKind()) {
    query.strSQL += L" WHERE ClassName=?";
    query.params.push_back(ClassName);
  }
  InitCatalogLists(query, *rs);
}

void CInsertCabelSupportDialog::CopyKindRecord(const CElemSet& row) {
  CCabelSupportChangeDialog& s = m_CabelSupportChange;
  auto text = [this, &row](CString C::*field, int state) {
    if (state == 2) this->*field = row.*field;
  };
  auto real = [this, &row](double C::*field, int state) {
    if (state == 2) this->*field = row.*field;
  };
  // Each property taken when its state is П.
  auto names = [&] {
    text(&C::ClassName, s.m_nState[kChangeClass]);
    text(&C::Seria, s.m_nState[kChangeSeria]);
    text(&C::Mark, s.m_nState[kChangeMark]);
    text(&C::Description, s.m_nFreeState[kFreeDescription]);
  };
  auto makers = [&] {
    text(&C::Weight, s.m_nFreeState[kFreeWeight]);
    text(&C::Factory, s.m_nState[kChangeFactory]);
    text(&C::Country, s.m_nSubState[kSubCountry]);
    text(&C::Catalog, s.m_nState[kChangeCatalog]);
    text(&C::CatalogNumber, s.m_nFreeState[kFreeCatalogNumber]);
    text(&C::Standard, s.m_nState[kChangeStandard]);
  };
  const int solidity = s.m_nFreeState[kFreeSolidity], breakSolidity = s.m_nFreeState[kFreeBreakSolidity];
  const CString& kind = m_sInterfaceCode;
  if (kind == kCabelSupportKindWatergasPipe) {
    names();
    text(&C::Precision, s.m_nPrecisionState);
    text(&C::ConstructNat, s.m_nSubState[kSubConstructNat]);
    text(&C::CoveringNat, s.m_nSubState[kSubCoveringNat]);
    text(&C::BendingRadius, s.m_nBendingRadiusState);
    text(&C::SolidityRate, solidity);
    real(&C::SolidityEnergy, solidity);
    text(&C::ClimaExecution, s.m_nState[kChangeClima]);
    real(&C::SizeL1, s.m_nSubState[kSubSizeL1]);
    real(&C::SizeB1, s.m_nSubState[kSubSizeB1]);
    real(&C::SizeS, s.m_nFreeState[kFreeSizeS]);
    real(&C::SizeB2, s.m_nSubState[kSubSizeB2]);
    real(&C::SizeC2, s.m_nSubState[kSubSizeC2]);
    makers();
    return;
  }
  if (kind == kCabelSupportKindForcingPipe) {
    names();
    text(&C::ConstructNat, s.m_nSubState[kSubConstructNat]);
    real(&C::SolidityEnergy, solidity);
    text(&C::ClimaExecution, s.m_nState[kChangeClima]);
    text(&C::FireProtRate, s.m_nState[kChangeFireProt]);
    real(&C::SizeL1, s.m_nSubState[kSubSizeL1]);
    real(&C::SizeB1, s.m_nSubState[kSubSizeB1]);
    real(&C::SizeS, s.m_nFreeState[kFreeSizeS]);
    real(&C::SizeB2, s.m_nSubState[kSubSizeB2]);
    text(&C::BendingRadius, s.m_nBendingRadiusState);
    makers();
    return;
  }
  CopyCatalogData(row, &s);
  if (kind == kCabelSupportKindRoll) {
    if (s.m_nTrayTextState == 2) TrayText = static_cast<const CWiringAccessorieRollSet&>(row).RollText;
  } else if (kind == kCabelSupportKindTray) {
    if (s.m_nTrayTextState == 2) TrayText = static_cast<const CCabelTraySet&>(row).TrayText;
  } else if (kind == kCabelSupportKindPlasticPipe || kind == kCabelSupportKindTechnicalPipe) {
    const bool conduit = kind == kCabelSupportKindTechnicalPipe;
    names();
    text(&C::ConstructNat, s.m_nSubState[kSubConstructNat]);
    text(&C::ExtConstruct, s.m_nSubState[kSubExtConstruct]);
    text(&C::InsConstruct, s.m_nSubState[kSubInsConstruct]);
    text(&C::BendingRadius, s.m_nBendingRadiusState);
    text(&C::SolidityRate, solidity);
    real(&C::SolidityEnergy, solidity);
    if (!conduit) {
      text(&C::SolidityMeasureMethod, solidity);
      text(&C::Solidity, solidity);
    }
    text(&C::BreakSolidityRate, breakSolidity);
    real(&C::BreakSolidity, breakSolidity);
    text(&C::ClimaExecution, s.m_nState[kChangeClima]);
    text(&C::FireProtRate, s.m_nState[kChangeFireProt]);
    text(&C::InstPlace, s.m_nState[kChangeInstPlace]);
    text(&C::InstDevice, s.m_nState[kChangeInstDevice]);
    for (auto [field, sub] : {std::pair{&C::SizeL1, kSubSizeL1}, {&C::SizeB1, kSubSizeB1}, {&C::SizeB2, kSubSizeB2},
                              {&C::SizeC2, kSubSizeC2}, {&C::SizeH1, kSubSizeH1}, {&C::SizeH2, kSubSizeH2}})
      real(field, s.m_nSubState[sub]);
    makers();
    if (conduit && s.m_nCurveRateState == 2) CurveRate = static_cast<const CElTechnicalPipeSet&>(row).CurveRate;
  }
}

bool CInsertCabelSupportDialog::FindCatalogRecord(NcDbObjectId elem, NcDbObjectId picked, bool read) {
  CElemsChangeDialog& states = KindStates();
  if (read && !elem.isNull()) ReadElemCatalogData(elem, picked.isNull() ? elem : picked, states);
  if (m_sTable == kNoCatalogAccess) return true;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  std::unique_ptr<CElemSet> rs = MakeKindSet();
  // A table the catalogue does not have holds no matching record.
  if (rs && CatalogTableExists(m_db, m_sTable) &&
      rs->OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(m_sTable) + L"\"", {}}) == 1) {
    for (; !rs->IsEOF() && !found; rs->MoveNext()) {
      if (!IsCatalogEqual(*rs, &states)) continue;
      if (IsStripKind())
        m_bWriteCatalogue = 1;
      else
        CopyKindRecord(*rs);
      found = true;
    }
  }
  if (rs && rs->IsOpen()) rs->Close();
  if (!wasOpen) CloseElemDatabase();
  return found;
}

bool CInsertCabelSupportDialog::HasGroupChanges() const {
  return m_CabelSupportChange.HasChanges() || m_MetalwareChange.HasChanges();
}

void CInsertCabelSupportDialog::OnKind() {
  OnSelchangeKind();
  FillCatalogLists();
}

void CInsertCabelSupportDialog::OnBase() {
  OnSelchangeBase();
  FillCatalogLists();
}

void CInsertCabelSupportDialog::OnClass() {
  OnSelchangeClass();
  FillCatalogLists();
}

void CInsertCabelSupportDialog::OnBaseAccess() {
  OnSelchangeBaseAccess();
  FillCatalogLists();
}

void CInsertCabelSupportDialog::OnSeria() { OnSelchangeSeria(); }

void CInsertCabelSupportDialog::OnGroupEdit() {
  CTemporaryResourceOverride resources;
  if (IsStripKind()) {
    if (m_MetalwareChange.DoModal() == IDOK) m_MetalwareChange.UpdateStates();
    return;
  }
  m_CabelSupportChange.DoModal();
  m_CabelSupportChange.ApplyFixedStates();
}

void CInsertCabelSupportDialog::OnCatalogBase() {
  CTemporaryResourceOverride resources;
  if (RunCabelSupportSelection(*this)) Invalidate();
}

void CInsertCabelSupportDialog::OnComposition() {
  CTemporaryResourceOverride resources;
  CCabelSupportMarkingDialog dlg(this);
  dlg.m_strElemGroup = m_sGroup;
  dlg.SetData(*this);
  if (dlg.DoModal() == IDCANCEL) return;
  dlg.GetData(*this);
}
