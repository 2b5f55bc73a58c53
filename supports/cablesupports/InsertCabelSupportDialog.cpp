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

constexpr const wchar_t* kSavedElem = L"KV_SAVEDELEM";
using C = CElemCatalogData;

void ShowText(CWnd* dlg, int id, const CString& value) {
  if (dlg->GetDlgItem(id)) dlg->SetDlgItemText(id, value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CInsertCabelSupportDialog, CElemInsertDialog)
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
  ON_BN_CLICKED(IDC_ELEM_LENGTH_FROM_DRAWING, &CInsertCabelSupportDialog::OnLengthFromScreen)
END_MESSAGE_MAP()

CInsertCabelSupportDialog::CInsertCabelSupportDialog(CWnd* pParent)
    : CElemInsertDialog(IDD_INSERT_CABELSUPPORT, pParent) {
  m_sPurpose = kCabelSupportPurpose;
  m_sGroup = kCabelSupportGroup;
  GetIntFromRootDic(kCabelSupportInformation, 60, m_bTemplateFromElem);
  GetIntFromRootDic(kCabelSupportInformation, 61, m_bNoDialog);
}

CInsertCabelSupportDialog::~CInsertCabelSupportDialog() {
  ModIntInRootDic(kCabelSupportInformation, 60, m_bTemplateFromElem);
  ModIntInRootDic(kCabelSupportInformation, 61, m_bNoDialog);
}

void CInsertCabelSupportDialog::DoDataExchange(CDataExchange* pDX) { CElemInsertDialog::DoDataExchange(pDX); }

bool CInsertCabelSupportDialog::IsStripKind() const { return m_sInterfaceCode == kMetalwareKindFlats; }

CElemsChangeDialog& CInsertCabelSupportDialog::KindStates() {
  if (IsStripKind()) return m_MetalwareChange;
  return m_CabelSupportChange;
}

std::unique_ptr<CElemSet> CInsertCabelSupportDialog::MakeKindSet() {
  if (IsStripKind()) return std::make_unique<CMetalwareFlatsSet>(&m_db);
  return MakeCabelSupportSet(m_sInterfaceCode, &m_db);
}

void CInsertCabelSupportDialog::ShowLengths() {
  ShowText(this, IDC_ELEM_ALLOWANCE_ABS, FormatDouble(m_dAllowanceAbs, 2));
  ShowText(this, IDC_ELEM_ALLOWANCE_REL, FormatDouble(m_dAllowanceRel, 2));
  ShowText(this, IDC_ELEM_LENGTH, m_dLength > 7777777777.0 ? CString() : FormatDouble(m_dLength, 2));
  if (GetDlgItem(IDC_ELEM_LENGTH_FROM_DRAWING)) CheckDlgButton(IDC_ELEM_LENGTH_FROM_DRAWING, m_bLengthFromDrawing);
  EnableLengthControls();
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

void CInsertCabelSupportDialog::FindSettingsIds(NcDbObjectId& info, NcDbObjectId& saved) const {
  info = saved = NcDbObjectId();
  if (!GetRootDicEntryId(kCabelSupportInformation, info)) info = NcDbObjectId();
  if (!info.isNull() && !GetExtDicRecId(info, kSavedElem, saved)) saved = NcDbObjectId();
}

void CInsertCabelSupportDialog::OnOK() {
  if (!UpdateData(TRUE)) {
    m_bSaveAsDefault = 0;
    return;
  }
  if (m_bEdit && m_aElemIds.size() > 1 && !HasGroupChanges() &&
      AfxMessageBox(L"Проверьте, назначены ли признаки группового редактирования.\n\n\nПродолжить?", MB_YESNO) != IDYES) {
    m_bSaveAsDefault = 0;
    return;
  }
  const int complete = CheckData();
  bool closed = false;
  if (m_bEdit) {
    closed = EditElems(complete);
  } else if (!FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false)) {
    CheckCatalogConflict();
  } else if (complete) {
    closed = true;
    if (!m_bSaveAsDefault) {
      CElemInsertDialog::OnOK();
    } else {
      NcDbObjectId info, saved;
      FindSettingsIds(info, saved);
      if (!info.isNull()) WriteElemData(info, info, false, false);
      // The defaults are written; nothing is placed.
      CloseElemDatabase();
      EndDialog(IDCANCEL);
    }
  }
  if (!closed) m_bSaveAsDefault = 0;
}

bool CInsertCabelSupportDialog::EditElems(int complete) {
  NcDbObjectId info, saved;
  FindSettingsIds(info, saved);
  if (!saved.isNull()) WriteElemData(saved, saved, false, false);
  const bool several = m_aElemIds.size() > 1;
  int failed = 0;
  for (NcDbObjectId elem : m_aElemIds)
    if (!FindCatalogRecord(elem, elem, several)) ++failed;
  bool catalogueToo = true;
  if (failed == 0) {
    m_bWriteCatalogue = 1;
  } else {
    CElementsRedactMessageDialog ask(this);
    ask.m_nElemCount = static_cast<int>(m_aElemIds.size());
    ask.m_nFailedCount = failed;
    const INT_PTR choice = ask.DoModal();
    if (choice == IDCANCEL) {
      if (!saved.isNull()) ReadElemData(saved, saved, false);
      return false;
    }
    // "Сохранить только некаталожные": no product gets catalogue properties.
    catalogueToo = choice != 7;
  }
  if (!complete) return false;
  // The searches above changed the dialog data.
  if (!saved.isNull()) ReadElemData(saved, saved, false);
  CElemInsertDialog::OnOK();
  for (size_t i = 0; i < m_aElemIds.size(); ++i) {
    NcDbObjectId elem = m_aElemIds[i];
    NcDbObjectId picked = PickedSourceOf(elem);
    const bool matched = FindCatalogRecord(elem, picked, several);
    m_bWriteCatalogue = matched && catalogueToo ? 1 : 0;
    if (m_bSaveAsDefault) {
      ncutPrintf(L"\nСохранение в шаблоне чертежа\n");
      if (!info.isNull()) WriteElemData(info, info, false, false);
      continue;
    }
    ncutPrintf(L"\nРедактирование элемента %s\n", m_sDesignation.GetString());
    WriteElemData(elem, picked, false, true);
    m_aElemIds[i] = elem;
    if (i < m_aPrimitiveIds.size()) m_aPrimitiveIds[i] = picked;
    UpdateElemMarking(elem, m_sLayerGroup);
  }
  return true;
}

void CInsertCabelSupportDialog::OnCancel() {
  CloseElemDatabase();
  EndDialog(IDCANCEL);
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

void CInsertCabelSupportDialog::OnSaveAsDefault() {
  m_bSaveAsDefault = 1;
  OnOK();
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

void CInsertCabelSupportDialog::OnLengthFromScreen() {
  m_bLengthFromDrawing = IsDlgButtonChecked(IDC_ELEM_LENGTH_FROM_DRAWING) ? 1 : 0;
}
