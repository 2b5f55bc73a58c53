// The connection insert and edit dialog: its initialisation, the catalogue refresh, the handlers of its
// controls and its OK.
#include "connections/data/InsertConnectionDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/LepIDopCorrection.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionMarkingCompDialog.h"
#include "connections/data/InsertConnectionControls.h"
#include "connections/data/LepResistViewDialog.h"
#include "connections/data/LineCatalogLists.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/NewElemSupply.h"
#include "platform/mfc/MessageBox.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

// Runs the connection dialog: it sets up a new connection, fills the controls, answers each change
// and takes the result in on OK. The data live twice, in the base's fields and in m_Lep, so most
// handlers let the base react first, call ToLep to bring m_Lep up to date, and then rerun the
// refresh steps that the change touches. Code that changes the catalogue part in m_Lep must call
// FromLep before the next ToLep, or the change is overwritten. OnOK reads the controls, checks
// poles, conductors and catalogue data, and passes the outcome to EditElements or Insert.
CInsertConnectionDialog::CInsertConnectionDialog(CWnd* pParent)
    : CSchemeElemInsertDialog(IDD_INSERT_CONNECTION, pParent) {
  m_sPurpose = L"Схемный элемент";
  m_sGroup = L"Соединение";
  m_Lep.Purpose = m_sPurpose;
  m_sWhatText = m_Lep.SchemeRole;  // a connection is an intermediate element of the chains it lies in
  m_nAccounting = 1;
  m_nPrimitiveType = 8;
  m_nPlacementMode = 8;  // drawn as a 2D polyline unless the dialog says otherwise
  m_bTemplateFromElem = m_Lep.TemplateFlag;
  m_bNoDialog = m_Lep.SkipDialogFlag;
  // A connection orders its label by its own default, which the element stores.
  std::copy(std::begin(m_Lep.MarkingOrder), std::end(m_Lep.MarkingOrder), std::begin(m_nOrder));
  // A new connection has one input and one output of the drawing's default network.
  m_aInputs = {NewElemSupply()};
  m_aOutputs = {NewElemSupply()};
  for (ElemSupply* port : {&m_aInputs[0], &m_aOutputs[0]}) SetNewElemPoles(*port);
  // The ports set just above belong to the base; RecountCores works on m_Lep, so they have to be
  // copied first.
  ToLep();
  m_Lep.RecountCores();
}

// The control ranges rely on consecutive ids: 1207 to 1210 for the laying combos and 950 to 952
// for the condition buttons. The add and replace buttons need three ranges because 1655 and 1660
// to 1662 are not among them. A new laying button needs both a range here and a row in
// kLayingButtons.
BEGIN_MESSAGE_MAP(CInsertConnectionDialog, CSchemeElemInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertConnectionDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertConnectionDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertConnectionDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertConnectionDialog::OnBaseAccess)
  ON_LBN_SELCHANGE(IDC_ELEM_SERIA, &CInsertConnectionDialog::OnSeria)
  ON_BN_CLICKED(IDC_LEP_SINGLE_CORE, &CInsertConnectionDialog::OnSingleCore)
  ON_CBN_SELCHANGE(IDC_SCHEME_COMPOSITION, &CInsertConnectionDialog::OnPoleComposition)
  ON_BN_CLICKED(IDC_SCHEME_PHASES, &CInsertConnectionDialog::OnPhasesBox)
  ON_BN_CLICKED(IDC_SCHEME_PEN, &CInsertConnectionDialog::OnPenBox)
  ON_BN_CLICKED(IDC_SCHEME_N, &CInsertConnectionDialog::OnNBox)
  ON_BN_CLICKED(IDC_SCHEME_PE, &CInsertConnectionDialog::OnPeBox)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_PEN, &CInsertConnectionDialog::OnVirtualPenBox)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_N, &CInsertConnectionDialog::OnVirtualNBox)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_PE, &CInsertConnectionDialog::OnVirtualPeBox)
  ON_BN_CLICKED(IDC_SCHEME_NETWORK, &CInsertConnectionDialog::OnNetworkButton)
  ON_NOTIFY(NM_CLICK, IDC_LEP_MEDIA, &CInsertConnectionDialog::OnMediaClick)
  ON_LBN_SELCHANGE(IDC_LEP_ALLOCATION, &CInsertConnectionDialog::OnAllocation)
  ON_CBN_SELCHANGE(IDC_LEP_DOC_IDOP, &CInsertConnectionDialog::OnDocIDop)
  ON_CBN_SELCHANGE(IDC_LEP_DOC_ISHORT, &CInsertConnectionDialog::OnDocIShort)
  ON_EN_CHANGE(IDC_ELEM_GROUP_COUNT, &CInsertConnectionDialog::OnCountChange)
  ON_BN_CLICKED(IDC_LEP_CORES_BY_POLES, &CInsertConnectionDialog::OnCoresByPoles)
  ON_BN_CLICKED(IDC_ELEM_DESIGNED, &CInsertConnectionDialog::OnDesignedClick)
  ON_BN_CLICKED(IDC_LEP_GROUP_CALCULATED, &CInsertConnectionDialog::OnGroupCalculated)
  ON_BN_CLICKED(IDC_LEP_BY_CALCULATION, &CInsertConnectionDialog::OnByCalculation)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertConnectionDialog::OnCatalogButton)
  ON_BN_CLICKED(IDC_LEP_RESISTANCES, &CInsertConnectionDialog::OnResistances)
  ON_BN_CLICKED(IDC_LEP_PE, &CInsertConnectionDialog::OnPeConductor)
  ON_BN_CLICKED(IDC_LEP_N, &CInsertConnectionDialog::OnNConductor)
  ON_BN_CLICKED(IDC_LEP_PEN, &CInsertConnectionDialog::OnPenConductor)
  ON_BN_CLICKED(IDC_LEP_CORRECTION_DIALOG, &CInsertConnectionDialog::OnCorrection)
  ON_BN_CLICKED(IDC_LEP_BY_CURRENT, &CInsertConnectionDialog::OnByCurrent)
  ON_BN_CLICKED(IDC_LEP_COMPOSITION, &CInsertConnectionDialog::OnMarkingComposition)
  ON_BN_CLICKED(IDC_LEP_PROPERTIES, &CInsertConnectionDialog::OnProperties)
  ON_BN_CLICKED(IDC_LEP_EMBEDDED, &CInsertConnectionDialog::OnEmbedded)
  ON_CONTROL_RANGE(BN_CLICKED, 950, 952, &CInsertConnectionDialog::OnLayingCondition)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertConnectionDialog::OnGroupEditMarks)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CInsertConnectionDialog::OnSaveAsDefault)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_LEP_INDIVIDUAL, IDC_LEP_HEIGHTS, &CInsertConnectionDialog::OnLayingSelchange)
  ON_CONTROL_RANGE(BN_CLICKED, 1653, 1654, &CInsertConnectionDialog::OnLayingAdd)
  ON_CONTROL_RANGE(BN_CLICKED, 1656, 1659, &CInsertConnectionDialog::OnLayingAdd)
  ON_CONTROL_RANGE(BN_CLICKED, 1663, 1664, &CInsertConnectionDialog::OnLayingAdd)
END_MESSAGE_MAP()

bool CInsertConnectionDialog::IsBusbar() const { return m_Lep.Kind == kLepKindBusbar; }

// ---- Data exchange and initialisation ---------------------------------------------------------------------

void CInsertConnectionDialog::DoDataExchange(CDataExchange* pDX) {
  // Each exchange is guarded by GetDlgItem because the MFC DDX routines fail when the control is
  // not in the template. A field without a control keeps its value.
  CSchemeElemInsertDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_LEP_ROUTE_START)) DDX_Text(pDX, IDC_LEP_ROUTE_START, m_Lep.RouteStart);
  if (GetDlgItem(IDC_LEP_ROUTE_END)) DDX_Text(pDX, IDC_LEP_ROUTE_END, m_Lep.RouteEnd);
  if (GetDlgItem(IDC_LEP_WORK_TEMPERATURE))
    DDX_Number(pDX, IDC_LEP_WORK_TEMPERATURE, m_Lep.WorkTemperature, KvDomain::Temperature);
  if (GetDlgItem(IDC_LEP_GROUP_CALCULATED)) DDX_Check(pDX, IDC_LEP_GROUP_CALCULATED, m_Lep.GroupCalculated);
  // DDX_Radio is given the first button of the group and exchanges a zero-based index, so the
  // buttons 1252, 1253 and 1254 stand for 0, 1 and 2, and -1 means that none is checked.
  if (GetDlgItem(IDC_LEP_LABEL_FORMAT)) DDX_Radio(pDX, IDC_LEP_LABEL_FORMAT, m_Lep.LabelFormat);
}

BOOL CInsertConnectionDialog::OnInitDialog() {
  // These repeat the constructor's values, so data read into the dialog between construction and
  // opening cannot leave another purpose, group or accounting value for the base's initialisation.
  m_sPurpose = L"Схемный элемент";
  m_sGroup = L"Соединение";
  m_nAccounting = 1;
  CSchemeElemInsertDialog::OnInitDialog();
  // Copies the fields again after the base has initialised, because everything below shows values
  // from m_Lep.
  ToLep();
  if (CWnd* w = GetDlgItem(IDC_INSERT_MODE_LAST)) w->ShowWindow(SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_LEP_LAYING_CONDITIONS)) w->ShowWindow(SW_HIDE);
  if (GetDlgItem(IDC_LEP_SINGLE_CORE)) CheckDlgButton(IDC_LEP_SINGLE_CORE, m_Lep.SingleCore ? BST_CHECKED : 0);
  if (GetDlgItem(IDC_LEP_CORES_BY_POLES)) CheckDlgButton(IDC_LEP_CORES_BY_POLES, m_Lep.CoresByPoles ? BST_CHECKED : 0);
  // The result says whether a mean distance between cores applies. If not, the edit is blank and
  // disabled, and OnResistances, which tests the enabled state, leaves the stored distance alone.
  const bool meanDistance = m_Lep.RecountCores();
  Enable(this, IDC_LEP_MEAN_DISTANCE, meanDistance);
  Show(this, IDC_LEP_MEAN_DISTANCE, meanDistance ? FormatDouble(m_Lep.MeanDistance, 3) : CString());
  EnableConductorButtons();
  FillLayingCombos();
  if (GetDlgItem(IDC_LEP_BY_CALCULATION)) CheckDlgButton(IDC_LEP_BY_CALCULATION, m_nCondition62 ? BST_CHECKED : 0);
  if (GetDlgItem(IDC_LEP_OVERLOAD)) CheckDlgButton(IDC_LEP_OVERLOAD, m_Lep.OverloadProtection ? BST_CHECKED : 0);
  Show(this, IDC_LEP_WORK_TEMPERATURE, FormatDouble(m_Lep.WorkTemperature, 2));
  Show(this, IDC_LEP_CORRECTION, FormatDouble(m_Lep.IDopCorrection, 3));
  if (auto* media = static_cast<CListCtrl*>(GetDlgItem(IDC_LEP_MEDIA)); media) {
    media->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect r;
    media->GetClientRect(&r);
    // OnMediaClick reads these columns by index: 0 is the medium's name, 1 its temperature. A list
    // 200 pixels wide gets columns of 100 and 90.
    media->InsertColumn(0, L"Среда", LVCFMT_CENTER, r.Width() / 2);
    media->InsertColumn(1, L"Трасч", LVCFMT_LEFT, r.Width() / 2 - 10);
  }
  ShowSummary();
  Refresh();
  return TRUE;
}

// Flags 3, 4 and 5 of the supply are PEN, N and PE. For PEN and N the check box decides when the
// template has one, and the supply otherwise; PE goes by the supply alone. Callers therefore run
// ToLep first, so that the supply in m_Lep is current.
void CInsertConnectionDialog::EnableConductorButtons() {
  const ElemSupply& s = m_Lep.CurInputSupply();
  Enable(this, IDC_LEP_PEN, GetDlgItem(IDC_SCHEME_PEN) ? Checked(this, IDC_SCHEME_PEN) : s.PolusFlags[3] != 0);
  Enable(this, IDC_LEP_N, GetDlgItem(IDC_SCHEME_N) ? Checked(this, IDC_SCHEME_N) : s.PolusFlags[4] != 0);
  Enable(this, IDC_LEP_PE, s.PolusFlags[5] != 0);
}

// Joins the core counts with plus signs and leaves out additional groups that are zero: counts 3,
// 1 and 0 give "3+1", counts 3, 1 and 1 give "3+1+1".
void CInsertConnectionDialog::ShowSummary() {
  CString composition;
  composition.Format(L"%d", m_Lep.Count);
  if (m_Lep.Count1 > 0) composition += L"+" + FormatInt(m_Lep.Count1);
  if (m_Lep.Count2 > 0) composition += L"+" + FormatInt(m_Lep.Count2);
  CString summary;
  summary.Format(L"%s, %s, %s", m_Lep.ClassName.GetString(), m_Lep.ConductNat.GetString(), composition.GetString());
  Show(this, IDC_LEP_SUMMARY, summary);
}

// ---- Catalogue refresh ------------------------------------------------------------------------------------

void CInsertConnectionDialog::Refresh() { RefreshSteps({1, 2, 3, 4, 5, 6, 7, 8}); }

// Runs the steps in the order given, after a single ToLep. Step 1 makes the filter that step 2
// queries with, so a change that affects the filter needs both, in that order. Steps 3, 4, 6 and 7
// have no case here and go to the service's FillCatalogLists.
void CInsertConnectionDialog::RefreshSteps(std::initializer_list<int> steps) {
  ToLep();
  const ConnectionDialogServices& s = GetConnectionDialogServices();
  for (int step : steps) {
    switch (step) {
      case 1:
        s.MakeCatalogFilter(*this);
        break;
      case 2: {
        // Without a usable table there is nothing to list. The break leaves only the switch, so
        // the steps after 2 still run.
        if (m_sTable == kNoCatalogAccess || m_sTable.IsEmpty()) break;
        // Strips, rods and busbars list every row of their table.
        if (std::unique_ptr<CElemSet> metal = MakeMetalwareSet(m_Lep.Kind, &m_db)) {
          if (CatalogTableExists(m_db, m_sTable))
            InitCatalogLists(KVQuery{L"SELECT * FROM \"" + SqlName(m_sTable) + L"\"", {}}, *metal);
          // A metal product or busbar ends here even when its table is missing, so it never
          // reaches the filter query below.
          break;
        }
        // The filter is the query of the class's rows.
        if (m_Lep.CatalogFilter.IsEmpty()) break;
        CBaseLepSet rows(&m_db, m_Lep.Kind);
        InitCatalogLists(m_Lep.CatalogFilter, static_cast<CRecordset&>(rows));
        break;
      }
      case 5:
        m_Lep.CalcLoadedCores();
        break;
      // The lists of steps in this file put 8 last, after step 5 has recounted the loaded cores.
      case 8:
        m_Lep.ShowIDop(this);
        break;
      default:
        s.FillCatalogLists(*this, step);
        break;
    }
  }
}

bool CInsertConnectionDialog::RefreshCatalogData(NcDbObjectId elem, NcDbObjectId source, bool groupMode) {
  if (!elem.isNull()) ReadElemData(elem, source, true);
  // The service matches on m_Lep, so the base's fields go in first. FromLep runs whether or not a
  // row was found, which keeps the two sides equal for the code that follows.
  ToLep();
  const bool found = GetConnectionDialogServices().RefreshCatalogData(*this, groupMode);
  FromLep();
  return found;
}

// ---- Handlers ---------------------------------------------------------------------------------------------

void CInsertConnectionDialog::OnKind() {
  OnSelchangeKind();
  ToLep();
  // Metal products and busbars are always one single core, so the box is checked and locked and
  // the counts become 1, 0 and 0. CheckDlgButton sends no click, so OnSingleCore does not run and
  // the fields are set here by hand.
  if (m_Lep.Kind.Find(L"КИ.МЕТАЛЛОПРОКАТ") >= 0 || IsBusbar()) {
    CheckDlgButton(IDC_LEP_SINGLE_CORE, BST_CHECKED);
    Enable(this, IDC_LEP_SINGLE_CORE, false);
    m_Lep.SingleCore = TRUE;
    m_Lep.Count = 1;
    m_Lep.Count1 = m_Lep.Count2 = 0;
    // Step 2 lists every row of the table for these kinds and uses no filter, so step 1 is not
    // needed. Only a busbar goes on to the further lists and the current.
    RefreshSteps({2});
    if (IsBusbar()) RefreshSteps({3, 4, 8});
    return;
  }
  // Undoes the lock left by an earlier choice of metal product or busbar; the check itself stays
  // as it was.
  Enable(this, IDC_LEP_SINGLE_CORE, true);
  Refresh();
}

void CInsertConnectionDialog::OnBase() {
  OnSelchangeBase();
  RefreshSteps({1, 2});
}

void CInsertConnectionDialog::OnClass() {
  OnSelchangeClass();
  ToLep();
  if (IsMetalProduct())
    RefreshSteps({2});
  else
    Refresh();
}

void CInsertConnectionDialog::OnBaseAccess() {
  OnSelchangeBaseAccess();
  Refresh();
}

void CInsertConnectionDialog::OnSeria() {
  OnSelchangeSeria();
  ToLep();
  // A series of a metal product changes nothing further. A busbar stops once its materials are
  // taken, while lines and cables go on to the steps after the catalogue query.
  if (IsMetalProduct()) return;
  if (m_Lep.Kind == kLepKindLine || m_Lep.Kind == kLepKindCable || IsBusbar()) {
    GetConnectionDialogServices().TakeSeriesMaterials(*this);
    if (IsBusbar()) return;
  }
  RefreshSteps({3, 4, 5, 6, 7, 8});
}

void CInsertConnectionDialog::OnSingleCore() {
  OnSinglePolus();
  // The box is read into the base's field before ToLep, so that m_Lep and the recount below see
  // the new state.
  m_bSinglePolus = Checked(this, IDC_LEP_SINGLE_CORE) ? 1 : 0;
  ToLep();
  const bool meanDistance = m_Lep.RecountCores();
  Enable(this, IDC_LEP_MEAN_DISTANCE, meanDistance);
  if (meanDistance) Show(this, IDC_LEP_MEAN_DISTANCE, FormatDouble(m_Lep.MeanDistance, 3));
  if (!IsMetalProduct()) Refresh();
}

// The pole handlers call their base handler first and then come here. The order matters: ToLep
// brings the changed poles into m_Lep, RecountCores derives the counts from them, and only then
// does the refresh build its filter.
void CInsertConnectionDialog::AfterPoles() {
  ToLep();
  if (IsMetalProduct()) return;
  m_Lep.RecountCores();
  EnableConductorButtons();
  Refresh();
}

void CInsertConnectionDialog::OnPoleComposition() {
  OnComposition();
  AfterPoles();
}

void CInsertConnectionDialog::OnPhasesBox() {
  OnPhases();
  AfterPoles();
}

void CInsertConnectionDialog::OnPenBox() {
  OnPEN();
  AfterPoles();
}

void CInsertConnectionDialog::OnNBox() {
  OnN();
  AfterPoles();
}

void CInsertConnectionDialog::OnPeBox() {
  OnPE();
  // Placement 40 is not kept once the PE box is checked: it falls back to 0, while other
  // placements stay. Since 0 is not -1, OnOK takes it as assigned.
  if (Checked(this, IDC_SCHEME_PE) && m_Lep.PePlacement == 40) m_Lep.PePlacement = 0;
  AfterPoles();
}

void CInsertConnectionDialog::OnVirtualPenBox() {
  OnVirtualPEN();
  AfterPoles();
}

void CInsertConnectionDialog::OnVirtualNBox() {
  OnVirtualN();
  AfterPoles();
}

void CInsertConnectionDialog::OnVirtualPeBox() {
  OnVirtualPE();
  if (Checked(this, IDC_SCHEME_PE) && m_Lep.PePlacement == 40) m_Lep.PePlacement = 0;
  AfterPoles();
}

void CInsertConnectionDialog::OnNetworkButton() {
  OnNetwork();
  ToLep();
  EnableConductorButtons();
  Refresh();
}

void CInsertConnectionDialog::OnMediaClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  auto* media = static_cast<CListCtrl*>(GetDlgItem(IDC_LEP_MEDIA));
  // The search starts before the first row and gives -1 when nothing is selected, as after a click
  // on the empty part of the list.
  const int row = media ? media->GetNextItem(-1, LVNI_SELECTED) : -1;
  if (row < 0) return;
  m_sMedia = media->GetItemText(row, 0);
  m_Lep.Media = m_sMedia;
  // A text that does not begin with a number gives a temperature of 0.
  m_dMediaTemperature = _wtof(media->GetItemText(row, 1).GetString());
  RefreshSteps({5, 7, 8});
}

void CInsertConnectionDialog::OnAllocation() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LEP_ALLOCATION));
  if (!list || list->GetCurSel() < 0) return;
  list->GetText(list->GetCurSel(), m_Lep.Allocation);
  RefreshSteps({5, 8});
}

void CInsertConnectionDialog::OnDocIDop() {
  CComboBox* combo = Combo(this, IDC_LEP_DOC_IDOP);
  if (!combo || combo->GetCurSel() < 0) return;
  // When CBN_SELCHANGE arrives, the combo's edit may still show the old text, so the new one is
  // taken from the list by its index.
  combo->GetLBText(combo->GetCurSel(), m_Lep.DocIDop);
  RefreshSteps({5, 6, 7, 8});
}

void CInsertConnectionDialog::OnDocIShort() {
  CComboBox* combo = Combo(this, IDC_LEP_DOC_ISHORT);
  // Only stored: unlike the document for the permissible current, this choice starts no refresh.
  if (combo && combo->GetCount() > 0 && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_Lep.DocIShort);
}

void CInsertConnectionDialog::OnCountChange() {
  // No count or 0 is one per pole; a text that is no count of cables leaves the count for OK to refuse.
  CString text = Text(this, IDC_ELEM_GROUP_COUNT);
  const std::optional<double> typed = KvParseNumberText(text);
  int n = 1;
  if (typed && *typed != 0.0) {
    // An empty text or "0" gives 1 and "3" gives 3, but "2.5" or a number outside the count's
    // domain returns here with the earlier count kept.
    if (!KvDomain::Count.Holds(*typed) || *typed != std::floor(*typed)) return;
    n = static_cast<int>(*typed);
  } else if (!typed && !text.Trim().IsEmpty()) {
    return;
  }
  m_nGroupCount = m_Lep.CablesPerPole = n;
  if (IsBusbar()) RefreshSteps({8});
}

void CInsertConnectionDialog::OnCoresByPoles() {
  m_bPolusBySupply = Checked(this, IDC_LEP_CORES_BY_POLES) ? 1 : 0;
  ToLep();
  if (!IsMetalProduct()) {
    m_Lep.RecountCores();
    RefreshSteps({1, 2});
  }
}

// Designed and group-calculated exclude each other: checking one clears the other, here and in
// OnGroupCalculated. Clearing one does not check the other, so both may be off. CheckDlgButton
// sends no click, so the two handlers do not set each other off.
void CInsertConnectionDialog::OnDesignedClick() {
  OnDesigned();
  if (Checked(this, IDC_ELEM_DESIGNED) && GetDlgItem(IDC_LEP_GROUP_CALCULATED))
    CheckDlgButton(IDC_LEP_GROUP_CALCULATED, BST_UNCHECKED);
}

void CInsertConnectionDialog::OnGroupCalculated() {
  if (Checked(this, IDC_LEP_GROUP_CALCULATED) && GetDlgItem(IDC_ELEM_DESIGNED))
    CheckDlgButton(IDC_ELEM_DESIGNED, BST_UNCHECKED);
}

// OnOK tests this field before it reads the box again, so the handler must keep the two in step.
void CInsertConnectionDialog::OnByCalculation() { m_nCondition62 = Checked(this, IDC_LEP_BY_CALCULATION) ? 1 : 0; }

void CInsertConnectionDialog::OnCatalogButton() {
  ToLep();
  if (!GetConnectionDialogServices().SelectCatalogRow(*this)) return;
  m_Lep.CalcResistances();
  // RefreshSteps begins with ToLep, which copies the base's fields over m_Lep. Without this call
  // the row just chosen would be replaced by the old catalogue values.
  FromLep();
  if (m_Lep.Kind == kLepKindLine) ShowSummary();
  RefreshSteps({8});
}

void CInsertConnectionDialog::OnResistances() {
  // Takes the leading whole number and raises it to at least 1: an empty text gives 1, "3" gives 3
  // and "-2" gives 1. The edits are read directly, without the exchange and checks of UpdateData.
  const int n = std::max(1, static_cast<int>(std::wcstol(Text(this, IDC_ELEM_GROUP_COUNT).GetString(), nullptr, 10)));
  m_nGroupCount = n;
  m_Lep.WorkTemperature = _wtof(Text(this, IDC_LEP_WORK_TEMPERATURE).GetString());
  if (GetDlgItem(IDC_LEP_MEAN_DISTANCE) && GetDlgItem(IDC_LEP_MEAN_DISTANCE)->IsWindowEnabled())
    m_Lep.MeanDistance = _wtof(Text(this, IDC_LEP_MEAN_DISTANCE).GetString());
  // Two null ids mean the row is matched to the dialog's own data. If no row fits, there are no
  // resistances to show and the view does not open.
  if (!RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false)) return;
  m_Lep.CalcResistances();
  CLepResistViewDialog view(this);
  FillResistanceView(m_Lep, n, ConductorTemperatureFactor(m_Lep.ConductNat, m_Lep.WorkTemperature), view.m_Values);
  view.DoModal();
}

void CInsertConnectionDialog::OnPeConductor() {
  if (!EditConductor(2)) return;
  // With the PE conductor at placement 40 the PEN button is disabled, even if the PEN box is
  // checked.
  Enable(this, IDC_LEP_PEN, m_Lep.PePlacement != 40 && Checked(this, IDC_SCHEME_PEN));
  Refresh();
}

void CInsertConnectionDialog::OnNConductor() {
  if (EditConductor(1)) Refresh();
}

void CInsertConnectionDialog::OnPenConductor() {
  if (EditConductor(3)) Refresh();
}

void CInsertConnectionDialog::OnCorrection() {
  CLepIDopCorrectionDialog dlg(this);
  dlg.m_strNormDoc = m_Lep.DocIDop;
  dlg.m_dMediaT = m_dMediaTemperature;
  dlg.m_dConductT = m_Lep.LongTDop;
  // The order of the pointers ties the factors to the stored coefficients: 0 temperature, 1
  // trench, 2 trays, 3 box, 4 pipe. Both loops use it, so reordering it would misread coefficients
  // already stored.
  double* k[5] = {&dlg.m_dTemperatureK, &dlg.m_dTrenchK, &dlg.m_dTraysK, &dlg.m_dBoxK, &dlg.m_dPipeK};
  for (int i = 0; i < 5; ++i) *k[i] = m_Lep.LineCoefficients[i];
  if (dlg.DoModal() != IDOK) return;
  for (int i = 0; i < 5; ++i) m_Lep.LineCoefficients[i] = *k[i];
  // The total factor goes only into the edit; OnOK reads it back from there into IDopCorrection.
  Show(this, IDC_LEP_CORRECTION, FormatDouble(dlg.m_dK, 3));
}

void CInsertConnectionDialog::OnByCurrent() {
  ToLep();
  double t = 0;
  const auto byCurrent = GetConnectionDialogServices().WorkTemperatureByCurrent;
  // This service function may be unset, hence the test before the call. The temperature goes only
  // into the edit and reaches m_Lep when the edit is next read.
  if (byCurrent && byCurrent(*this, t)) Show(this, IDC_LEP_WORK_TEMPERATURE, FormatDouble(t, 2));
}

void CInsertConnectionDialog::OnMarkingComposition() {
  ToLep();
  CConnectionMarkingCompDialog composition(this);
  composition.SetData(m_Lep, *this, *this);
  composition.m_strCurrentKind = m_sKind;
  for (INT_PTR i = 0; i < m_aKindNames.GetSize(); ++i) composition.AddGroupKind(m_aKindNames[i]);
  if (composition.DoModal() == IDOK) composition.GetData(m_Lep, *this, *this);
}

void CInsertConnectionDialog::OnProperties() {
  double scale = 1.0;
  if (!GetConnectionDialogServices().EditObjectProperties(*this, scale)) return;
  // The circle diameter, base length and width, arrow length and width of the object (KVE_DRAW 47-51).
  for (double& size : m_dDraw47) size *= scale;
}

void CInsertConnectionDialog::OnEmbedded() {
  GetConnectionDialogServices().ShowEmbeddedElems(*this, Text(this, IDC_LEP_INDIVIDUAL));
}

void CInsertConnectionDialog::OnLayingCondition(UINT nID) {
  const struct {
    int button, combo, kind;
  } conditions[] = {{950, IDC_LEP_INDIVIDUAL, 4}, {951, IDC_LEP_GROUP, 6}, {952, IDC_LEP_ROUTE, 7}};
  for (const auto& c : conditions) {
    if (static_cast<int>(nID) != c.button) continue;
    CString text;
    // The chosen text goes into the combo's edit only. It enters the list through the add or
    // replace button, or through ReadLayingCombos on OK if an item is current.
    if (GetConnectionDialogServices().ChooseLayingCondition(*this, c.kind, text)) Show(this, c.combo, text);
  }
}

void CInsertConnectionDialog::OnGroupEditMarks() {
  ToLep();
  // Metal products and busbars have their own dialog of marks; all other kinds use the connections
  // one. OnOK looks at both when it decides whether to ask for confirmation.
  if (IsMetalProduct() || IsBusbar()) {
    if (m_MetalwareChange.DoModal() == IDOK) m_MetalwareChange.UpdateStates();
    return;
  }
  m_ConnectionsChange.DoModal();
  m_ConnectionsChange.NormaliseMarks();
}

void CInsertConnectionDialog::OnSaveAsDefault() {
  // Set before the call because OnOK does the checking and writing.
  m_bSaveAsDefault = 1;
  OnOK();
}

// ---- OK ---------------------------------------------------------------------------------------------------

void CInsertConnectionDialog::OnOK() {
  // No count or 0 cables per pole is one, as at every change of the edit; the count's own domain starts at 1.
  if (CString count = Text(this, IDC_ELEM_GROUP_COUNT);
      GetDlgItem(IDC_ELEM_GROUP_COUNT) && (count.Trim().IsEmpty() || KvParseNumberText(count) == 0.0))
    SetDlgItemText(IDC_ELEM_GROUP_COUNT, L"1");
  // A field refused by the data exchange ends OK here, with the dialog still open.
  if (!UpdateData(TRUE)) return;
  // Confirmation is asked only when several elements are being edited and neither dialog of marks
  // holds a change.
  if (m_aElemIds.size() > 1 && !m_ConnectionsChange.HasConnectionChanges() && !m_MetalwareChange.HasChanges() &&
      !ConfirmGroupEdit())
    return;
  // From here on, most failed checks only clear ok and go on, so one press of OK can report
  // several problems. The result is handed to EditElements or Insert at the end; the plain
  // returns, by contrast, stop at once.
  bool ok = CheckData() == 1;
  // No count, or 0, is one cable per pole, as at every change of the edit.
  if (m_nGroupCount < 1) m_nGroupCount = 1;
  ToLep();
  const ElemSupply& supply = m_Lep.CurInputSupply();
  // Counts the phases plus one each for PEN, N and PE: three phases with N and PE make 5. A single
  // pole has no neighbour to be distant from, so the check below needs at least 2.
  const int poles = supply.PhaseCount() + (supply.PolusFlags[3] != 0) + (supply.PolusFlags[4] != 0) +
                    (supply.PolusFlags[5] != 0);
  if (m_Lep.SingleCore && poles >= 2) {
    // A distance in metres above 0; a single cable per pole may leave it empty or 0.
    const CString text = Text(this, IDC_LEP_MEAN_DISTANCE);
    // Only an empty text and exactly "0" count as no distance given; any other text goes through
    // the range check below.
    if (text.IsEmpty() || text == L"0") {
      if (m_Lep.Count == 1) {
        m_Lep.MeanDistance = 0.0;
      } else {
        AfxMessageBox(L"Для одножильных кабелей(проводов) не задано среднее расстояние между ними");
        ok = false;
      }
    } else if (!KvReadDlgNumber(this, IDC_LEP_MEAN_DISTANCE, KvDomain::Positive, m_Lep.MeanDistance)) {
      return;
    }
  }
  ReadLayingCombos();
  m_bChangeReference = Checked(this, IDC_LEP_CHANGE_REFERENCE) ? 1 : 0;
  // A core group with no cores must not keep a value from an earlier catalogue row. With counts 3,
  // 1 and 0, Q1 stays and Q2 is unset.
  if (m_Lep.Count1 == 0) m_Lep.Q1 = kCatalogUnset;
  if (m_Lep.Count2 == 0) m_Lep.Q2 = kCatalogUnset;
  // A line that is not to be chosen by calculation needs its characteristics from the catalogue;
  // an unset Q shows that no row was taken.
  if (!m_nCondition62 && IsUnset(m_Lep.Q)) {
    AfxMessageBox(L"Для линии установлена опция НЕВЫБИРАЕМАЯ РАСЧЁТОМ \nПри этом характеристики её из БД выбраны не были");
    ok = false;
  }
  if (GetDlgItem(IDC_LEP_BY_CALCULATION)) m_nCondition62 = Checked(this, IDC_LEP_BY_CALCULATION) ? 1 : 0;
  if (GetDlgItem(IDC_ELEM_DESIGNED)) m_bDesigned = Checked(this, IDC_ELEM_DESIGNED) ? 1 : 0;
  if (GetDlgItem(IDC_LEP_OVERLOAD)) m_Lep.OverloadProtection = Checked(this, IDC_LEP_OVERLOAD);
  // A placement of -1 means not assigned. A PEN pole serves as both PE and N, so it is tested here
  // and again for N: with PePlacement 0 and NPlacement -1 only the second message appears.
  if ((supply.PolusFlags[5] || supply.PolusFlags[3]) && m_Lep.PePlacement == -1) {
    AfxMessageBox(L"Не назначен защитный нулевой проводник");
    ok = false;
  }
  if ((supply.PolusFlags[4] || supply.PolusFlags[3]) && m_Lep.NPlacement == -1) {
    AfxMessageBox(L"Не назначен рабочей нулевой проводник");
    ok = false;
  }
  // The correction multiplies the permissible current: a factor above 0.
  if (GetDlgItem(IDC_LEP_CORRECTION) &&
      !CheckEditNumber(GetDlgItem(IDC_LEP_CORRECTION), L"Поправочный коэффициент", KvDomain::Positive,
                       m_Lep.IDopCorrection))
    return;
  // Copies the checked data back to the base before either way of writing starts.
  FromLep();
  if (m_bGroupEdit)
    EditElements(ok);
  else
    Insert(ok);
}
