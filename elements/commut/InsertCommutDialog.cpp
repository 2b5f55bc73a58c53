#include "elements/commut/InsertCommutDialog.h"

#include <cwchar>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CalcCommutConditionDialog.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutLabelTexts.h"
#include "elements/commut/CommutMarkingCompDialog.h"
#include "elements/commut/CommutSpecMarkingDialog.h"
#include "elements/commut/CommutRematch.h"
#include "elements/commut/CommutSelectDialogs.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/ElemEditServices.h"
#include "shell/FieldValidation.h"
#include "platform/mfc/NumberDomain.h"

const wchar_t* const kCommutUseCategories[11] = {L"нет",   L"FL",    L"AC-1",  L"AC-2",  L"AC-3", L"AC-20",
                                                 L"AC-21", L"AC-22", L"AC-23", L"AC-7a", L"AC-7b"};

namespace {

constexpr const wchar_t* kCommutInformation = L"KV_COMMUT_INFORMATION";

// The series of the class's table: the least of the catalogue query the dialog needs.
void DefaultQueryCatalog(CInsertCommutDialog& dlg) {
  if (dlg.m_sTable.IsEmpty() || dlg.m_sTable == kNoCatalogAccess || !dlg.m_db.IsOpen()) return;
  CString query;
  query.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s'", SqlName(dlg.m_sTable).GetString(),
               SqlText(dlg.ElemCatalog().ClassName).GetString());
  CElemSet rows(&dlg.m_db);
  dlg.InitCatalogLists(query, static_cast<CRecordset&>(rows));
}

}  // namespace

// The properties the breaker marks leave to the catalogue row: those of a row at П.
CommutCatalogStates BreakerCatalogStates(const CCircuitBreakersChangeDialog& change) {
  using M = CommutMark;
  CommutCatalogStates states;
  auto freeWhen = [&](int row, std::initializer_list<M> marks) {
    if (change.m_nMark[row] != 2) return;
    for (M m : marks) states.SetFree(m);
  };
  freeWhen(kMarkTripMark, {M::TripMark});
  freeWhen(kMarkBreakCapacity, {M::Ipks, M::Icn, M::Icu, M::Ics});
  freeWhen(kMarkTripRating, {M::Ibn, M::I0});
  freeWhen(kMarkLTDZone, {M::LTDBreaker, M::KbLTDLow, M::KbLTDUpp, M::I1, M::I1r, M::I1f, M::T1f, M::DT1Low, M::DT1Upp});
  freeWhen(kMarkSTDZone, {M::STDBreaker, M::I2, M::DI2, M::I2f, M::T2fOn, M::DT2On, M::T2fOff, M::DT2Off,
                          M::STDGBreaker, M::I2G, M::DI2G, M::I2fG, M::T2fGOn, M::DT2GOn, M::T2fGOff, M::DT2GOff});
  freeWhen(kMarkINSTZone, {M::INSTMainBreaker, M::I3, M::DI3Main, M::T3Main, M::DT3Main, M::INSTGMainBreaker,
                           M::I3G, M::DI3GMain, M::T3GMain, M::DT3GMain, M::INSTRezBreaker, M::I3Rez, M::DI3Rez,
                           M::T3Rez, M::DT3Rez});
  freeWhen(kMarkDifZone, {M::IDn, M::IDn0});
  if (change.m_nState[kChangeOther] == 2) {
    states.SetFree(M::PolusCount);
    states.SetFree(M::Kv);
  }
  return states;
}

namespace {

// The breaker re-match of the device data over the element database, with the properties the breaker
// group marks leave to the catalogue (П) free; the other kinds pass until their re-match exists, unless the
// element names a table the catalogue lacks.
BOOL DefaultReloadCatalogRecord(CInsertCommutDialog& dlg, NcDbObjectId elem, bool group) {
  // In a group each element keeps its own values of the properties its family's marks fix.
  if (group && !elem.isNull()) dlg.ReadElemCatalogData(elem, elem, dlg.FamilyChange());
  dlg.SyncDeviceCatalog();
  if (dlg.Family() != CommutFamily::Breaker) return !dlg.m_db.IsOpen() || CatalogTableExists(dlg.m_db, dlg.m_sTable);
  if (dlg.m_sTable == kNoCatalogAccess) return TRUE;
  // The dialog closes its database when it accepts and the elements of an edit are matched after that: the
  // match opens it for itself and closes it again.
  const bool wasOpen = dlg.m_db.IsOpen() != FALSE;
  if (!wasOpen && !dlg.OpenElemDatabase()) return FALSE;
  const BOOL found = ReloadCatalogRecord(dlg.Device(), dlg.m_db, BreakerCatalogStates(dlg.m_BreakerChange));
  if (!wasOpen) dlg.CloseElemDatabase();
  if (found) dlg.SyncFromDevice();
  return found;
}

// No labels until the marking installs its refresh.
void NoUpdateMarking(NcDbObjectId, NcDbObjectId, const CString&) {}

// The device's marking composition with the dialog's own marking parts; unless cancelled the device entries
// and the marking parts come back.
void DefaultEditMarkingComposition(CInsertCommutDialog& dlg) {
  CCommutMarkingCompDialog comp(&dlg);
  comp.SetData(dlg.Device(), dlg, dlg);
  comp.m_strCurrentKind = dlg.m_sKind;
  for (INT_PTR i = 0; i < dlg.m_aKindNames.GetSize(); ++i) comp.AddGroupKind(dlg.m_aKindNames[i]);
  if (comp.DoModal() != IDOK) return;
  comp.GetData(dlg.Device(), dlg, dlg);
}

void DefaultEditSpecMarking(CInsertCommutDialog& dlg) {
  CCommutSpecMarkingDialog spec(&dlg);
  spec.m_pSpecData = &dlg;
  spec.m_pSchemeSpecData = &dlg;
  spec.m_pDataOwner = &dlg.Device();
  spec.DoModal();
}

CommutDialogServices Defaults() {
  CommutDialogServices s;
  s.QueryCatalog = DefaultQueryCatalog;
  s.ReloadCatalogRecord = DefaultReloadCatalogRecord;
  s.EditMarkingComposition = DefaultEditMarkingComposition;
  s.EditSpecMarking = DefaultEditSpecMarking;
  s.UpdateMarking = NoUpdateMarking;
  s.CalcDesignCurrent = [](NcDbObjectId, double&) { return false; };
  s.RefreshCharts = [] {};
  return s;
}

// Made on first use: the module is wired from its load hook, which may run before this file's
// initialisers, and a plain global would then overwrite the services installed there.
CommutDialogServices& Services() {
  static CommutDialogServices services = Defaults();
  return services;
}

bool Checked(CWnd* dlg, int id) { return dlg->GetDlgItem(id) && dlg->IsDlgButtonChecked(id) == BST_CHECKED; }

}  // namespace

CommutFamily GetCommutFamily(const CString& kind) {
  static const struct {
    const wchar_t* text;
    CommutFamily family;
  } kFamilies[] = {
      {kCommutKindBreaker, CommutFamily::Breaker},
      {kCommutKindVDT, CommutFamily::VDT},
      {kCommutKindSwitch, CommutFamily::Switch},
      {kCommutKindInstallSwitch, CommutFamily::InstallSwitch},
      {kCommutKindContactor, CommutFamily::Contactor},
      {kCommutKindStarter, CommutFamily::Starter},
      {kCommutKindFuse, CommutFamily::Fuse},
      {kCommutKindFuselink, CommutFamily::Fuselink},
      {kCommutKindRelay, CommutFamily::Relay},
      {kCommutKindTrip, CommutFamily::Trip},
      {L"КИ.КОММУТАТОР", CommutFamily::Commutator},
  };
  for (const auto& f : kFamilies)
    if (kind == f.text) return f.family;
  return CommutFamily::Other;
}

const CommutDialogServices& GetCommutDialogServices() { return Services(); }

CommutDialogServices SetCommutDialogServices(const CommutDialogServices& services) {
  CommutDialogServices old = Services();
  if (services.QueryCatalog) Services().QueryCatalog = services.QueryCatalog;
  if (services.ReloadCatalogRecord) Services().ReloadCatalogRecord = services.ReloadCatalogRecord;
  if (services.EditMarkingComposition) Services().EditMarkingComposition = services.EditMarkingComposition;
  if (services.EditSpecMarking) Services().EditSpecMarking = services.EditSpecMarking;
  if (services.UpdateMarking) Services().UpdateMarking = services.UpdateMarking;
  if (services.CalcDesignCurrent) Services().CalcDesignCurrent = services.CalcDesignCurrent;
  if (services.RefreshCharts) Services().RefreshCharts = services.RefreshCharts;
  return old;
}

void ResetCommutDialogServices() { Services() = Defaults(); }

BEGIN_MESSAGE_MAP(CInsertCommutDialog, CSchemeElemInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertCommutDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertCommutDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertCommutDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertCommutDialog::OnBaseAccess)
  ON_CBN_SELCHANGE(IDC_SCHEME_COMPOSITION, &CInsertCommutDialog::OnCommutComposition)
  ON_BN_CLICKED(IDC_SCHEME_SINGLE_POLUS, &CInsertCommutDialog::OnCommutSinglePolus)
  ON_BN_CLICKED(IDC_SCHEME_N, &CInsertCommutDialog::OnCommutN)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_N, &CInsertCommutDialog::OnCommutVirtualN)
  ON_BN_CLICKED(IDC_SCHEME_NETWORK, &CInsertCommutDialog::OnCommutNetwork)
  ON_BN_CLICKED(IDC_SCHEME_POLUS_BY_SUPPLY, &CInsertCommutDialog::OnPolusBySupply)
  ON_BN_CLICKED(IDC_COMMUT_FILTER_BY_CURRENT, &CInsertCommutDialog::OnFilterByCurrent)
  ON_BN_CLICKED(IDC_COMMUT_DESIGN_CURRENT_BUTTON, &CInsertCommutDialog::OnDesignCurrent)
  ON_CBN_SELCHANGE(IDC_COMMUT_USE_CATEGORY, &CInsertCommutDialog::OnUseCategory)
  ON_BN_CLICKED(IDC_COMMUT_CONTACTS_OPEN, &CInsertCommutDialog::OnContactsOpen)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertCommutDialog::OnCatalogSelect)
  ON_BN_CLICKED(IDC_COMMUT_CONDITIONS, &CInsertCommutDialog::OnConditions)
  ON_BN_CLICKED(IDC_COMMUT_COMPOSITION, &CInsertCommutDialog::OnComposition384)
  ON_BN_CLICKED(IDC_COMMUT_SPECIFICATION, &CInsertCommutDialog::OnSpecification)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertCommutDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CInsertCommutDialog::OnSaveAsDefault)
END_MESSAGE_MAP()

CInsertCommutDialog::CInsertCommutDialog(CWnd* pParent) : CSchemeElemInsertDialog(IDD_INSERT_COMMUT, pParent) {
  m_sPurpose = m_strElemPurpose;
  m_sGroup = m_strElemGroup;
  m_sWhatText = m_strElemRole;
  m_bTemplateFromElem = m_bUseAsTemplate;
  m_bNoDialog = m_bNoInsertDialog;
  // The device's own label properties join the order the element stores.
  for (int n = 0; n < 50; ++n)
    if (m_nMarkingOrder[n] != 0) m_nOrder[n] = m_nMarkingOrder[n];
}

CInsertCommutDialog::~CInsertCommutDialog() = default;

void CInsertCommutDialog::SyncDeviceCatalog() {
  CCommutElemData& d = Device();
  static_cast<CElemCatalogData&>(d) = ElemCatalog();
  static_cast<CSchemeElemCatalogData&>(d) = SchemeCatalog();
  d.m_strKind = m_sInterfaceCode;
  d.m_strCatalogTable = m_sTable;
  d.Inputs = m_aInputs;
  d.Outputs = m_aOutputs;
  d.CurInput = m_nCurInput;
  d.CurOutput = m_nCurOutput;
}

void CInsertCommutDialog::SyncFromDevice() {
  CCommutElemData& d = Device();
  ElemCatalog() = static_cast<CElemCatalogData&>(d);
  SchemeCatalog() = static_cast<CSchemeElemCatalogData&>(d);
}

void CInsertCommutDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool bFlag) {
  CSchemeElemInsertDialog::ReadElemData(elem, source.isNull() ? elem : source, false);
  CCommutElemData::ReadElemData(elem, source.isNull() ? elem : source, bFlag);
  SyncDeviceCatalog();
}

void CInsertCommutDialog::WriteElemData(NcDbObjectId elem, NcDbObjectId target, bool bFlag1, bool bFlag2) {
  if (elem.isNull()) return;
  if (target.isNull()) target = elem;
  SyncDeviceCatalog();
  m_bWriteCatalog = m_bWriteCatalogue;
  NcDbObjectId e = elem, t = target;
  CSchemeElemInsertDialog::WriteElemData(e, t, bFlag1, false);
  CCommutElemData::WriteElemData(e, t, bFlag1, bFlag2);
}

const CSchemeElemsChangeDialog& CInsertCommutDialog::FamilyChange() const {
  switch (Family()) {
    case CommutFamily::Fuse:
    case CommutFamily::Fuselink: return m_FuzeChange;
    case CommutFamily::Switch:
    case CommutFamily::InstallSwitch:
    case CommutFamily::Contactor:
    case CommutFamily::Starter: return m_SwitchChange;
    case CommutFamily::Relay:
    case CommutFamily::Trip: return m_RelayChange;
    default: return m_BreakerChange;
  }
}

void CInsertCommutDialog::QueryCatalog() {
  Services().QueryCatalog(*this);
  SyncDeviceCatalog();
}

void CInsertCommutDialog::UpdateElemCount() {
  const ElemSupply* input = m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size())
                                ? &m_aInputs[static_cast<std::size_t>(m_nCurInput)]
                                : nullptr;
  m_nElemCount = m_bSinglePolus && input ? GetSupplyPolusCnt(*input) : 1;
}

void CInsertCommutDialog::UpdateChangeoverControls() {
  SyncDeviceCatalog();
  CCommutElemData::UpdateChangeoverControls();
}

void CInsertCommutDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemInsertDialog::DoDataExchange(pDX);
  auto text = [&](int id, auto& value) {
    if (GetDlgItem(id)) DDX_Text(pDX, id, value);
  };
  auto check = [&](int id, int& value) {
    if (GetDlgItem(id)) DDX_Check(pDX, id, value);
  };
  text(IDC_COMMUT_INSTALLED, m_sInstalledText);
  // A transformation ratio above 0; the ambient temperature in degrees Celsius.
  if (GetDlgItem(IDC_COMMUT_TRANSFORM_RATIO))
    DDX_Number(pDX, IDC_COMMUT_TRANSFORM_RATIO, TransformRatio, KvDomain::Positive);
  if (GetDlgItem(IDC_COMMUT_MEDIA_T)) DDX_Number(pDX, IDC_COMMUT_MEDIA_T, m_dMediaT, KvDomain::Temperature);
  // The settings of a trip unit are kept per count of poles in series: one at least.
  if (GetDlgItem(IDC_COMMUT_SERIES_POLUS)) DDX_Number(pDX, IDC_COMMUT_SERIES_POLUS, SeriesPolusCount, KvDomain::Count);
  check(IDC_COMMUT_STD_ON, STDOn);
  check(IDC_COMMUT_STD_I2T_ON, STDI2tOn);
  check(IDC_COMMUT_INST_REZ_ON, INSTRezOn);
  check(IDC_COMMUT_INST_MAIN_ON, INSTMainOn);
  check(IDC_COMMUT_LTD_ON, LTDOn);
  if (GetDlgItem(IDC_COMMUT_RESERVE_FIRST)) DDX_Radio(pDX, IDC_COMMUT_RESERVE_FIRST, ReserveRole);
}

BOOL CInsertCommutDialog::OnInitDialog() {
  // A new device has one input and one output of the scheme's default network (a template brings its own).
  if (!m_bEdit && m_aInputs.empty() && m_aOutputs.empty()) {
    m_aInputs.push_back(NewElemSupply());
    m_aOutputs.push_back(NewElemSupply());
    m_nCurInput = m_nCurOutput = 0;
  }
  CSchemeElemInsertDialog::OnInitDialog();
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMMUT_USE_CATEGORY))) {
    combo->ResetContent();
    for (const wchar_t* c : kCommutUseCategories) combo->AddString(c);
    // An unknown category (an older drawing) becomes the first, "нет".
    SelectComboItemByText(combo, UseCategory);
  }
  if (m_bEdit) SetWindowText(L"Редактировать свойства коммутатора");
  if (!m_bEdit) {
    if (GetDlgItem(IDC_SCHEME_VIRTUAL_N)) CheckDlgButton(IDC_SCHEME_VIRTUAL_N, BST_UNCHECKED);
    if (GetDlgItem(IDC_SCHEME_VIRTUAL_PE)) CheckDlgButton(IDC_SCHEME_VIRTUAL_PE, BST_UNCHECKED);
    OnCommutVirtualN();
    if (GetDlgItem(IDC_SCHEME_VIRTUAL_PE)) OnVirtualPE();
  }
  auto setCheck = [&](int id, int value) {
    if (GetDlgItem(id)) CheckDlgButton(id, value ? BST_CHECKED : BST_UNCHECKED);
  };
  setCheck(IDC_SCHEME_SINGLE_POLUS, m_bSinglePolus);
  setCheck(IDC_COMMUT_CONTACTS_OPEN, ContactsOpen);
  setCheck(IDC_ELEM_DESIGNED, m_bDesigned);
  setCheck(IDC_COMMUT_CALC_CHOICE, m_bChoiceByCalc);
  CString series;
  series.Format(L"%d", SeriesPolusCount);
  if (GetDlgItem(IDC_COMMUT_SERIES_POLUS)) SetDlgItemText(IDC_COMMUT_SERIES_POLUS, series);
  QueryCatalog();
  UpdateElemCount();
  UpdateChangeoverControls();
  return TRUE;
}

void CInsertCommutDialog::OnKind() {
  OnSelchangeKind();
  QueryCatalog();
}

void CInsertCommutDialog::OnBase() {
  OnSelchangeBase();
  QueryCatalog();
}

void CInsertCommutDialog::OnClass() {
  OnSelchangeClass();
  FillBaseAccessCombo();
  QueryCatalog();
  UpdateChangeoverControls();
}

void CInsertCommutDialog::OnBaseAccess() {
  OnSelchangeBaseAccess();
  QueryCatalog();
  UpdateChangeoverControls();
}

void CInsertCommutDialog::OnCommutSinglePolus() {
  if (GetDlgItem(IDC_SCHEME_SINGLE_POLUS)) OnSinglePolus();
  // The device's poles from a copy of the current input.
  if (m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size())) {
    const ElemSupply input = m_aInputs[static_cast<std::size_t>(m_nCurInput)];
    SchemeCatalog().PolusCount = Device().PolusCount = GetSupplyPolusCnt(input);
  }
  QueryCatalog();
  UpdateElemCount();
}

void CInsertCommutDialog::OnCommutN() {
  if (GetDlgItem(IDC_SCHEME_N)) OnN();
  QueryCatalog();
}

void CInsertCommutDialog::OnCommutVirtualN() {
  if (GetDlgItem(IDC_SCHEME_VIRTUAL_N)) OnVirtualN();
  OnCommutN();
}

void CInsertCommutDialog::OnCommutNetwork() {
  OnNetwork();
  Recount();
  QueryCatalog();
}

void CInsertCommutDialog::OnCommutComposition() {
  OnComposition();
  QueryCatalog();
  UpdateElemCount();
}

void CInsertCommutDialog::OnPolusBySupply() {
  m_bPolusBySupply = Checked(this, IDC_SCHEME_POLUS_BY_SUPPLY) ? 1 : 0;
  QueryCatalog();
}

void CInsertCommutDialog::OnDesignCurrent() {
  if (!m_bEdit || m_aElemIds.empty()) return;
  double current = 0.0;
  if (!Services().CalcDesignCurrent(m_aElemIds.front(), current)) return;
  m_dDesignCurrent = current;
  CString text;
  text.Format(L"%.f", current);
  SetDlgItemText(IDC_COMMUT_DESIGN_CURRENT, text);
}

void CInsertCommutDialog::OnUseCategory() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMMUT_USE_CATEGORY));
  const int sel = combo ? combo->GetCurSel() : -1;
  if (sel >= 0) combo->GetLBText(sel, UseCategory);
}

void CInsertCommutDialog::OnContactsOpen() { ContactsOpen = Checked(this, IDC_COMMUT_CONTACTS_OPEN) ? 1 : 0; }

void CInsertCommutDialog::OnCatalogSelect() {
  if (GetDlgItem(IDC_COMMUT_SERIES_POLUS) &&
      !KvReadDlgNumber(this, IDC_COMMUT_SERIES_POLUS, KvDomain::Count, SeriesPolusCount))
    return;
  SyncDeviceCatalog();
  const CommutFamily f = Family();
  auto run = [&](CommutSelectKind kind) { return GetCommutSelectionServices().RunSelection(kind, *this) != IDCANCEL; };
  bool taken = false;
  bool cancelled = false;
  auto step = [&](bool applies, CommutSelectKind kind) {
    if (!applies || cancelled) return;
    if (run(kind))
      taken = true;
    else
      cancelled = true;
  };
  step(f == CommutFamily::InstallSwitch, CommutSelectKind::InstallSwitch);
  step(f == CommutFamily::Switch, CommutSelectKind::Switch);
  step(f == CommutFamily::Contactor, CommutSelectKind::Contactor);
  step(f == CommutFamily::Starter, CommutSelectKind::Contactor);
  step(f == CommutFamily::Fuselink || f == CommutFamily::Fuse, CommutSelectKind::Fuse);
  step(f == CommutFamily::VDT, CommutSelectKind::VDT);
  step(f == CommutFamily::Relay, CommutSelectKind::Relay);
  step(f == CommutFamily::Trip, CommutSelectKind::Trip);
  step(f == CommutFamily::Breaker || f == CommutFamily::Commutator, CommutSelectKind::Breaker);
  if (cancelled || !taken) return;
  // The selection filled the device level; the insertion levels and their controls follow.
  SyncFromDevice();
  if (auto* series = static_cast<CComboBox*>(GetDlgItem(IDC_ELEM_SERIA))) SelectComboItemByText(series, ElemCatalog().Seria);
  SetDlgItemText(IDC_ELEM_MARK, ElemCatalog().Mark);
}

void CInsertCommutDialog::OnConditions() {
  CCalcCommutConditionDialog dlg(this);
  static_cast<CommutCtrlProperty&>(dlg) = static_cast<const CommutCtrlProperty&>(*this);
  for (int i = 0; i < 3; ++i) dlg.m_nDetuneFlags[i] = DetuneFlags[i];
  if (ContactHeatState == L"нагретое") dlg.m_bContactHeat = 1;
  if (ContactHeatState == L"холодное") dlg.m_bContactHeat = 0;
  if (dlg.DoModal() != IDOK) return;
  static_cast<CommutCtrlProperty&>(*this) = static_cast<const CommutCtrlProperty&>(dlg);
  for (int i = 0; i < 3; ++i) DetuneFlags[i] = dlg.m_nDetuneFlags[i];
  ContactHeatState = dlg.m_bContactHeat ? L"нагретое" : L"холодное";
}

void CInsertCommutDialog::OnComposition384() { Services().EditMarkingComposition(*this); }

void CInsertCommutDialog::OnSpecification() { Services().EditSpecMarking(*this); }

void CInsertCommutDialog::OnGroupEdit() {
  const CommutFamily f = Family();
  if (f == CommutFamily::Breaker || f == CommutFamily::VDT) {
    if (m_BreakerChange.DoModal() != IDOK) return;
    m_BreakerChange.UpdateStates();
  }
  if (f == CommutFamily::Fuse || f == CommutFamily::Fuselink) {
    if (m_FuzeChange.DoModal() == IDOK) m_FuzeChange.UpdateStates();
  } else if (f == CommutFamily::Switch || f == CommutFamily::InstallSwitch || f == CommutFamily::Contactor ||
             f == CommutFamily::Starter) {
    if (m_SwitchChange.DoModal() == IDOK) m_SwitchChange.UpdateStates();
  }
}

void CInsertCommutDialog::OnSaveAsDefault() {
  m_bSaveAsDefault = 1;
  OnOK();
}

void CInsertCommutDialog::OnOK() {
  if (!ReadElemOk(*this, [this] {
        return m_BreakerChange.HasChanges() || m_SwitchChange.HasChanges() || m_FuzeChange.HasChanges();
      }))
    return;
  const int completeness = CheckData();
  m_bChoiceByCalc = Checked(this, IDC_COMMUT_CALC_CHOICE) ? 1 : 0;
  STDOn = Checked(this, IDC_COMMUT_STD_ON) ? 1 : 0;
  STDI2tOn = Checked(this, IDC_COMMUT_STD_I2T_ON) ? 1 : 0;
  INSTRezOn = Checked(this, IDC_COMMUT_INST_REZ_ON) ? 1 : 0;
  INSTMainOn = Checked(this, IDC_COMMUT_INST_MAIN_ON) ? 1 : 0;
  LTDOn = Checked(this, IDC_COMMUT_LTD_ON) ? 1 : 0;

  bool closed = false;
  if (!m_bEdit) {
    NcDbObjectId info, saved;
    FindElemSettings(kCommutInformation, info, saved);
    const bool noAccess = m_sTable == kNoCatalogAccess;
    if (!noAccess && !Services().ReloadCatalogRecord(*this, NcDbObjectId(), false)) {
      CheckCatalogConflict();
    } else {
      closed = completeness != 0;
    }
    if (closed) AcceptNewElem(*this, info, GroupSteps());
  } else {
    closed = EditElems(completeness);
  }
  Services().RefreshCharts();
  if (!closed) m_bSaveAsDefault = 0;
}

bool CInsertCommutDialog::EditElems(int completeness) {
  NcDbObjectId info, saved;
  FindElemSettings(kCommutInformation, info, saved);
  return WriteElemGroup(*this, info, saved, completeness, GroupSteps());
}

ElemGroupWrite CInsertCommutDialog::GroupSteps() {
  ElemGroupWrite steps;
  steps.match = [this](NcDbObjectId elem, NcDbObjectId, bool several) {
    return Services().ReloadCatalogRecord(*this, elem, several) != FALSE;
  };
  steps.store = [this](NcDbObjectId record) { WriteElemData(record, record, false, false); };
  steps.load = [this](NcDbObjectId record) { CInsertCommutDialog::ReadElemData(record, record, false); };
  steps.accept = [this] { CSchemeElemInsertDialog::OnOK(); };
  steps.write = [this](std::size_t, NcDbObjectId elem, NcDbObjectId picked) {
    WriteElemData(elem, picked, false, true);
    Services().UpdateMarking(elem, picked, m_sLayerGroup);
  };
  return steps;
}
