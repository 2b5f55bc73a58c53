/*
 * Runs the dialog that places or edits a power source, in two variants told apart by
 * m_sInterfaceCode: a generator matched against catalogue rows, or a power-system node described
 * by its own impedances and short-circuit conditions. The values live in the dialog's members;
 * ReadElemData loads them from the element's records and WriteElemData stores them back. In a
 * group edit FindCatalogEntry first reloads from the element what the change dialogs leave alone,
 * then searches for a row and copies it in. The search depends on the chosen table and on output
 * 0, so both must be set before it runs.
 */
#include "elements/supply/InsertSourceDialog.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/supply/ResistDialogs.h"
#include "elements/supply/SupplyMarking.h"
#include "platform/mfc/DataExchange.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeNavigation.h"

namespace {
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kGener = L"KVE_GENER_ELECTRICAL_CHAR";
constexpr const wchar_t* kMechanical = L"KVE_MECHANICAL_CHAR";
using G = CGeneratorDopCatalogData;
// The reactances and the stator resistance kept in KVE_GENER_ELECTRICAL_CHAR 39 to 43.
constexpr int kStoredParams[5] = {G::kXd11, G::kXd1, G::kXd, G::kXstw2, G::kRst};
}  // namespace

BEGIN_MESSAGE_MAP(CInsertSourceDialog, CSupplyInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertSourceDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertSourceDialog::OnClassChange)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertSourceDialog::OnTableChange)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertSourceDialog::OnCatalogSelect)
  ON_BN_CLICKED(IDC_SUPPLY_COMPOSITION, &CInsertSourceDialog::OnComposition)
  ON_BN_CLICKED(IDC_SOURCE_RESIST, &CInsertSourceDialog::OnResist)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertSourceDialog::OnGroupEdit)
END_MESSAGE_MAP()

CInsertSourceDialog::CInsertSourceDialog(CWnd* pParent)
    : CSupplyInsertDialog(IDD_INSERT_SOURCE, kSourceInformation, pParent) {
  m_sGroup = kSourceRole;
  m_sWhatText = kSourceRole;
}

void CInsertSourceDialog::DoDataExchange(CDataExchange* pDX) {
  CSupplyInsertDialog::DoDataExchange(pDX);
  // The control is looked up first because DDX_Check fails the exchange when the control is
  // missing. With a template that lacks this check box, m_bSteadyShort keeps its value.
  if (GetDlgItem(IDC_SOURCE_STEADY_SHORT)) DDX_Check(pDX, IDC_SOURCE_STEADY_SHORT, m_bSteadyShort);
}

BOOL CInsertSourceDialog::OnInitDialog() {
  m_sPurpose = kSupplyPurpose;
  m_sGroup = kSourceRole;
  // A new source has one output of the scheme's default network (a template brings its own).
  if (!m_bEdit && m_aOutputs.empty()) {
    m_aOutputs.push_back(NewElemSupply());
    m_nCurOutput = 0;
  }
  CSupplyInsertDialog::OnInitDialog();
  // The active-source mark bypasses DoDataExchange: it is shown here by hand and read back in
  // TakeChecks.
  if (GetDlgItem(IDC_SOURCE_ACTIVE)) CheckDlgButton(IDC_SOURCE_ACTIVE, m_bActiveSource ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool CInsertSourceDialog::TakeChecks() {
  if (GetDlgItem(IDC_SOURCE_ACTIVE)) m_bActiveSource = IsDlgButtonChecked(IDC_SOURCE_ACTIVE) ? 1 : 0;
  return true;
}

void CInsertSourceDialog::OnKind() { OnSelchangeKind(); }
void CInsertSourceDialog::OnClassChange() { OnSelchangeClass(); }
void CInsertSourceDialog::OnTableChange() { OnSelchangeBaseAccess(); }

void CInsertSourceDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) {
  // A null source stands for the element itself. The source goes to the base class read, while the
  // records read below come from elem.
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::ReadElemData(elem, source, keepDrawData);
  GetElemString(elem, L"KVE_WHAT", 300, GenerMark);
  // Code 52 carries a generator's negative-sequence reactance; a node keeps its zero-sequence one there.
  if (IsGenerator()) GetElemReal(elem, kElectrical, 52, X2);
  // The index is also the offset from code 39: i = 0 reads 39 into kXd11 and i = 4 reads 43 into
  // kRst. WriteElemData goes through the same table, so reordering it would attach values already
  // stored in drawings to the wrong parameters.
  for (int i = 0; i < 5; ++i) GetElemReal(elem, kGener, 39 + i, Params[kStoredParams[i]]);
  GetElemReal(elem, kMechanical, 40, Fnom);
  m_bActiveSource = IsActiveSource(elem) ? 1 : 0;
  GetElemInt(elem, kCondition, 171, m_bSteadyShort);
  ReadConditions(elem);
}

void CInsertSourceDialog::WriteElemData(NcDbObjectId elem, NcDbObjectId source, bool groupChange, bool isElem) {
  if (elem.isNull()) return;
  if (source.isNull()) source = elem;
  NcDbObjectId e = elem, s = source;
  // A power-system node's rated voltage is its output network's: the short-circuit calculation takes it, with
  // the added EMF, as the node's EMF.
  if (!IsGenerator() && !m_aOutputs.empty()) SchemeData().VarUnom = SupplyUnom(m_aOutputs.front());
  // The base class gets false in place of isElem; the real value is passed on to WriteActiveSource
  // at the end.
  CSchemeElemInsertDialog::WriteElemData(e, s, groupChange, false);
  // An element may lack these two records, so they are created with defaults before the writes to
  // their codes below.
  for (const wchar_t* rec : {kMechanical, kGener})
    if (!HasExtDicRec(e, rec)) CreateDefaultElemRec(e, rec);
  SetElemString(e, L"KVE_WHAT", 300, GenerMark);
  // The kind is checked because code 52 of a node holds its zero-sequence reactance, which X2
  // would overwrite.
  if (IsGenerator() && m_bWriteCatalogue) SetElemReal(e, kElectrical, 52, X2);
  // The calculations read a node's positive- and zero-sequence reactances at 50 and 54, beside the scheme
  // data's 48 and 52 that the dialogs read back.
  if (!IsGenerator()) {
    SetElemReal(e, kElectrical, 50, SchemeData().X);
    SetElemReal(e, kElectrical, 54, SchemeData().X0);
  }
  for (int i = 0; i < 5; ++i) SetElemReal(e, kGener, 39 + i, Params[kStoredParams[i]]);
  SetElemReal(e, kMechanical, 40, Fnom);
  SetElemInt(e, kCondition, 171, m_bSteadyShort);
  WriteConditions(e);
  WriteActiveSource(e, isElem);
}

// Prepares one element of a group edit for matching. State 0 loads the element's own value. State
// 2 leaves the value out of the comparison and lets CopyCatalogData take it from the row. With any
// other state the dialog's value stays and the row must equal it.
void CInsertSourceDialog::ReadElemCatalogData(NcDbObjectId elem, const CChangeGenerDialog& change) {
  CSchemeElemInsertDialog::ReadElemCatalogData(elem, elem, change);
  if (change.m_Rows[CChangeGenerDialog::kGenerMark].state == 0) GetElemString(elem, L"KVE_WHAT", 300, GenerMark);
  if (change.m_Rows[CChangeGenerDialog::kFnom].state == 0) GetElemReal(elem, kMechanical, 40, Fnom);
  // The conditions have a yes/no flag instead of a state: while the flag is off, the element's own
  // value is reloaded over the dialog's.
  const CSourceConditionFlags& f = change;
  if (!f.m_bAddedEmf) GetElemReal(elem, kElectrical, 59, m_dAdded);
  if (!f.m_bShortMode) GetElemInt(elem, kCondition, 171, m_bSteadyShort);
  if (!f.m_bShort3) GetElemReal(elem, kCondition, 57, m_dShort3);
  if (!f.m_bShort1) GetElemReal(elem, kCondition, 58, m_dShort1);
  if (!f.m_bRX) GetElemReal(elem, kCondition, 59, m_dRX);
  m_bActiveSource = IsActiveSource(elem) ? 1 : 0;
}

// The database must already be open. An empty strSQL means that there is nothing to search, and
// FindCatalogEntry tests for it before opening the rows. The string argument is not used.
KVQuery CInsertSourceDialog::BuildCatalogSQL(const CString&) {
  KVQuery query;
  if (m_sTable.IsEmpty() || !m_db.IsOpen() || !CatalogTableExists(m_db, m_sTable)) return query;
  const ElemSupply port = m_aOutputs.empty() ? ElemSupply() : m_aOutputs.front();
  // A placeholder cannot stand for a table name, so the name is put into the text through SqlName,
  // while the two values are bound in the order of the question marks. Sorting by Pnom matters to
  // FindCatalogEntry, which stops at the first match and so takes the matching row with the lowest
  // Pnom.
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE Unom=? AND PhaseCnt=? ORDER BY Pnom", SqlName(m_sTable).GetString());
  query.params = {QueryNumber(port.UnomSource), QueryNumber(GetSupplyPhaseCnt(port))};
  return query;
}

// The interface is const but building the query needs an open database, hence the cast. The
// database is closed again only if it was opened here, so a caller's open connection survives the
// call.
KVQuery CInsertSourceDialog::GetCatalogSQL() const {
  auto* self = const_cast<CInsertSourceDialog*>(this);
  const bool wasOpen = self->m_db.IsOpen();
  if (!wasOpen) self->OpenElemDatabase();
  KVQuery query = self->BuildCatalogSQL();
  if (!wasOpen) self->CloseElemDatabase();
  return query;
}

// Numbers are compared exactly, with no tolerance. A field in state 2 may differ, since
// CopyCatalogData will replace it from the row.
bool CInsertSourceDialog::IsCatalogEqual(const CGeneratorSet& row, const CChangeGenerDialog& change) {
  if (!CSchemeElemInsertDialog::IsCatalogEqual(row, &change)) return false;
  const auto state = [&](int r) { return change.m_Rows[r].state; };
  if (GenerMark != row.GenerMark && state(CChangeGenerDialog::kGenerMark) != 2) return false;
  // Nothing but a catalogue row fills the winding scheme, so a dialog without one takes any row's.
  if (!WireScheme.IsEmpty() && WireScheme != row.WireScheme && state(CChangeGenerDialog::kWireScheme) != 2)
    return false;
  if (Fnom != row.Fnom && state(CChangeGenerDialog::kFnom) != 2) return false;
  return true;
}

bool CInsertSourceDialog::IsCatalogEqual(const CGeneratorSet& set) const {
  // A newly built change dialog is used, so the marks set in m_GenerChange play no part when the
  // selection dialog compares rows.
  CChangeGenerDialog fresh;
  return const_cast<CInsertSourceDialog*>(this)->IsCatalogEqual(set, fresh);
}

void CInsertSourceDialog::CopyCatalogData(const CGeneratorSet& row, const CChangeGenerDialog& change) {
  CSchemeElemInsertDialog::CopyCatalogData(row, &change);
  if (change.m_Rows[CChangeGenerDialog::kGenerMark].state == 2) GenerMark = row.GenerMark;
  if (change.m_Rows[CChangeGenerDialog::kFnom].state == 2) Fnom = row.Fnom;
  // From here on the values follow the row whatever the states say, so the winding scheme, the
  // reactances and Tm come from one and the same machine.
  WireScheme = row.WireScheme;
  for (int i = 0; i < G::kParamCount; ++i) Params[i] = row.Params[i];
  X2 = row.X2;
  Tm = row.Tm;
}

bool CInsertSourceDialog::FindCatalogEntry(NcDbObjectId elem, bool several) {
  // In a group edit the members may still hold other values than this element's, so its own are
  // loaded before anything is compared.
  if (several && !elem.isNull()) {
    if (IsGenerator()) {
      ReadElemCatalogData(elem, m_GenerChange);
    } else if (m_sInterfaceCode == kPowerSystemKind) {
      // A node keeps its own conditions unless its group dialog marks them to change.
      const CSourceConditionFlags& f = m_SourceChange;
      if (!f.m_bAddedEmf) GetElemReal(elem, kElectrical, 59, m_dAdded);
      if (!f.m_bShortMode) GetElemInt(elem, kCondition, 171, m_bSteadyShort);
      if (!f.m_bShort3) GetElemReal(elem, kCondition, 57, m_dShort3);
      if (!f.m_bShort1) GetElemReal(elem, kCondition, 58, m_dShort1);
      if (!f.m_bRX) GetElemReal(elem, kCondition, 59, m_dRX);
      m_bActiveSource = IsActiveSource(elem) ? 1 : 0;
    }
  }
  // Without a catalogue table there is nothing to match, and the values are accepted as they
  // stand.
  if (m_sTable == kNoCatalogAccess) return true;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  if (IsGenerator()) {
    CGeneratorSet rows(&m_db);
    const KVQuery query = BuildCatalogSQL();
    if (!query.strSQL.IsEmpty() && rows.OpenSQL(query) == 1) {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        // The first row that fits is copied and ends the search.
        if (!IsCatalogEqual(rows, m_GenerChange)) continue;
        CopyCatalogData(rows, m_GenerChange);
        found = true;
        break;
      }
    }
    if (rows.IsOpen()) rows.Close();
  } else {
    // A power-system node has no catalogue row to look for, so it counts as found; any other kind
    // that is not a generator does not.
    found = m_sInterfaceCode == kPowerSystemKind;
  }
  if (!wasOpen) CloseElemDatabase();
  return found;
}

void CInsertSourceDialog::OnCatalogSelect() {
  if (!IsGenerator()) return;
  FillSelectOwner(*this);
  CGenerSelectDialog dlg(this);
  dlg.m_pGenerOwner = this;
  // The selection is taken over on OK alone, so Cancel skips this step.
  if (dlg.DoModal() == IDOK) TakeSelectOwner(*this);
  if (m_ElemDb.IsOpen()) m_ElemDb.Close();
}

void CInsertSourceDialog::OnComposition() {
  CSourceMarkingCompDialog dlg(this);
  RunComposition(dlg);
}

void CInsertSourceDialog::OnResist() {
  CSchemeElemCatalogData& s = SchemeData();
  if (IsGenerator()) {
    CResistAGenerDialog dlg(this);
    // The order is fixed by the positions in m_dValues: five stored parameters, then kRsv, kXsv,
    // X2 and the scheme data's X0. Nothing is read back from this dialog, unlike the node's below.
    const double values[9] = {Params[G::kXd11], Params[G::kXd1], Params[G::kXd], Params[G::kXstw2], Params[G::kRst],
                              Params[G::kRsv],  Params[G::kXsv], X2,             s.X0};
    std::copy(values, values + 9, dlg.m_dValues);
    dlg.DoModal();
    return;
  }
  CResistSourceDialog dlg(this);
  dlg.m_dR1 = s.R;
  dlg.m_dX1 = s.X;
  dlg.m_dR0 = s.R0;
  dlg.m_dX0 = s.X0;
  dlg.m_dShort3 = m_dShort3;
  dlg.m_dRX = m_dRX;
  dlg.m_bPowerSystem = ClassName == kPowerSystemClass;
  const ElemSupply* out =
      m_nCurOutput >= 0 && m_nCurOutput < static_cast<int>(m_aOutputs.size()) ? &m_aOutputs[m_nCurOutput] : nullptr;
  // With no valid current output the dialog gets a voltage of 0 and a network mode of -1. Both are
  // input for it and are not copied back after OK.
  dlg.m_dUnom = out ? out->UnomPhase : 0.0;
  dlg.m_nNetMode = out ? out->NetMode : -1;
  if (dlg.DoModal() != IDOK) return;
  s.R = dlg.m_dR1;
  s.X = dlg.m_dX1;
  s.R0 = dlg.m_dR0;
  s.X0 = dlg.m_dX0;
  m_dShort3 = dlg.m_dShort3;
  m_dRX = dlg.m_dRX;
}

void CInsertSourceDialog::OnGroupEdit() {
  if (IsGenerator()) {
    // The states are refreshed after OK alone; FindCatalogEntry later reads them to decide what
    // each element keeps.
    if (m_GenerChange.DoModal() == IDOK) m_GenerChange.UpdateStates();
  } else if (m_sInterfaceCode == kPowerSystemKind) {
    if (m_SourceChange.DoModal() == IDOK) m_SourceChange.UpdateStates();
  }
}
