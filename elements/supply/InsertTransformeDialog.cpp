/*
 * Runs the dialog that places or edits a transformer and finds the catalogue row that fits it. The
 * windings are the outputs, told apart by their Text label, and the first input stands for the
 * high side. Both shape the catalogue query, so handlers that change a winding or a network refill
 * the catalogue lists afterwards. FindCatalogEntry runs the query, checks the rows with
 * IsCatalogEqual and copies the first match, which also recalculates the winding impedances.
 * ReadElemData and WriteElemData move the values between the members and the element's records,
 * and in a group edit the states of the change dialog decide what comes from the element and what
 * from the catalogue.
 */
#include "elements/supply/InsertTransformeDialog.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/supply/ResistDialogs.h"
#include "elements/supply/SupplyMarking.h"
#include "elements/supply/WindingImpedances.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
using T = CTransformatorDopCatalogdata;

// The winding values and their codes in KVE_ELECTRICAL_CHAR.
const struct {
  // The pairs are spelled out because the codes do not follow a regular order: 49 is R1L while 48
  // is X1L, and R1L1 and R1L2 are 55 and 57. Reading and writing share this table, so changing a
  // pair would make values already stored in drawings load into the wrong member.
  int code;
  double T::*member;
} kWindingCodes[] = {{49, &T::R1L}, {48, &T::X1L}, {51, &T::R1M}, {50, &T::X1M}, {55, &T::R1L1},
                     {57, &T::R1L2}, {54, &T::X1L1}, {56, &T::X1L2}, {53, &T::R0L}, {52, &T::X0L}};

}  // namespace

BEGIN_MESSAGE_MAP(CInsertTransformeDialog, CSupplyInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertTransformeDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertTransformeDialog::OnClassChange)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertTransformeDialog::OnTableChange)
  ON_BN_CLICKED(IDC_TRANSFORME_ADD_MEDIUM, &CInsertTransformeDialog::OnAddMedium)
  ON_BN_CLICKED(IDC_TRANSFORME_ADD_LOW, &CInsertTransformeDialog::OnAddLow)
  ON_BN_CLICKED(IDC_TRANSFORME_ADD_SPLIT, &CInsertTransformeDialog::OnAddSplit)
  ON_BN_CLICKED(IDC_SCHEME_INPUT_NETWORK, &CInsertTransformeDialog::OnInNet)
  ON_BN_CLICKED(IDC_SCHEME_OUTPUT_NETWORK, &CInsertTransformeDialog::OnOutNet)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertTransformeDialog::OnCatalogSelect)
  ON_BN_CLICKED(IDC_SUPPLY_COMPOSITION, &CInsertTransformeDialog::OnComposition)
  ON_BN_CLICKED(IDC_TRANSFORME_RESIST, &CInsertTransformeDialog::OnResist)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertTransformeDialog::OnGroupEdit)
END_MESSAGE_MAP()

CInsertTransformeDialog::CInsertTransformeDialog(CWnd* pParent)
    : CSupplyInsertDialog(IDD_INSERT_TRANSFORME, kConverterInformation, pParent) {
  m_sGroup = kConverterGroup;
  m_sWhatText = kIntermediateRole;
}

void CInsertTransformeDialog::DoDataExchange(CDataExchange* pDX) { CSupplyInsertDialog::DoDataExchange(pDX); }

// Returns the index of the first output with this label, or -1. The add handlers check for a label
// before adding it, which keeps the labels from repeating.
int CInsertTransformeDialog::FindWinding(const wchar_t* name) const {
  for (int i = 0; i < static_cast<int>(m_aOutputs.size()); ++i)
    if (m_aOutputs[i].Text == name) return i;
  return -1;
}

// A missing winding gives kCatalogUnset. IsCatalogEqual relies on this: a transformer with no
// medium winding matches only rows whose UnomM holds that same value.
double CInsertTransformeDialog::GetWindingUnom(const wchar_t* name) const {
  const int i = FindWinding(name);
  return i >= 0 ? m_aOutputs[i].UnomSource : kCatalogUnset;
}

// A supply with fewer than two phases has its voltage in Unom1, the others in UnomPhase. For an
// input with UnomSource 10500 and UnomPhase 10000 the result is 10000 when it has two phases or
// more.
double CInsertTransformeDialog::GetHighUnom() const {
  if (m_aInputs.empty()) return kCatalogUnset;
  const ElemSupply& in = m_aInputs.front();
  return GetSupplyPhaseCnt(in) < 2 ? in.Unom1 : in.UnomPhase;
}

BOOL CInsertTransformeDialog::OnInitDialog() {
  m_sPurpose = kSupplyPurpose;
  m_sGroup = kConverterGroup;
  if (!m_bEdit) {
    // Each side is filled only when empty, so ports that are already there, such as a template's,
    // are kept.
    if (m_aInputs.empty()) m_aInputs.push_back(NewElemSupply());
    if (m_aOutputs.empty()) {
      m_aOutputs.push_back(NewElemSupply());
      m_aOutputs.back().Text = kWindingLow;
    }
    m_nCurInput = m_nCurOutput = 0;
    // A 400 V three-phase output makes a 10/0.4 kV transformer by default.
    const ElemSupply& out = m_aOutputs.front();
    if (out.UnomSource == 400.0 && (out.NetMode == 0 || out.NetMode == 1)) {
      ElemSupply& in = m_aInputs.front();
      in.NetMode = 1;
      // UnomSource is also the upper limit for UnomH in the catalogue query, so this default lets
      // in rows up to 10500 V.
      in.UnomSource = 10500.0;
      in.UnomPhase = 10000.0;
      // The single-phase voltage of the default network would not belong to a 10 kV input, so it
      // is unset.
      in.Unom1 = kCatalogUnset;
    }
  }
  CSupplyInsertDialog::OnInitDialog();
  // Comes after the base initialisation and does nothing if the database is not open by then.
  RefillCatalogLists();
  if (GetDlgItem(IDC_TRANSFORME_SOURCE_MARK))
    CheckDlgButton(IDC_TRANSFORME_SOURCE_MARK, m_bSourceMode ? BST_CHECKED : BST_UNCHECKED);
  if (GetDlgItem(IDC_TRANSFORME_ACTIVE)) CheckDlgButton(IDC_TRANSFORME_ACTIVE, m_bActiveSource ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool CInsertTransformeDialog::TakeChecks() {
  // If the template lacks one of these check boxes, its member keeps its value; the rule for the
  // active input below applies either way.
  if (GetDlgItem(IDC_TRANSFORME_SOURCE_MARK)) m_bSourceMode = IsDlgButtonChecked(IDC_TRANSFORME_SOURCE_MARK) != 0;
  // A transformer that feeds the scheme has no current input.
  if (m_bSourceMode) m_nActiveInput = -1;
  if (GetDlgItem(IDC_TRANSFORME_ACTIVE)) m_bActiveSource = IsDlgButtonChecked(IDC_TRANSFORME_ACTIVE) ? 1 : 0;
  return true;
}

void CInsertTransformeDialog::RefillCatalogLists() {
  // With no catalogue chosen or the database closed, the lists stay as they are.
  if (m_sTable == kNoCatalogAccess || !m_db.IsOpen()) return;
  CTransformatorSet rows(&m_db);
  // The query is built anew on each call because it depends on the table, the inputs and the
  // outputs, which the calling handlers may just have changed.
  InitCatalogLists(BuildCatalogSQL(), rows);
}

void CInsertTransformeDialog::OnKind() {
  // The base handler goes first, so that the refill works with the new selection. The class and
  // table handlers keep the same order.
  OnSelchangeKind();
  RefillCatalogLists();
}
void CInsertTransformeDialog::OnClassChange() {
  OnSelchangeClass();
  RefillCatalogLists();
}
void CInsertTransformeDialog::OnTableChange() {
  OnSelchangeBaseAccess();
  RefillCatalogLists();
}

void CInsertTransformeDialog::AddWinding(const wchar_t* name) {
  // The code relies on AddPort appending the output at the end: the label goes to the last output
  // and to the list row with the same index, so a second output is labelled in row 1.
  AddPort(true);
  m_aOutputs.back().Text = name;
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_SCHEME_OUTPUTS)))
    list->SetItemText(static_cast<int>(m_aOutputs.size()) - 1, 0, name);
}

void CInsertTransformeDialog::RemoveWindings(const wchar_t* name) {
  // The search is repeated after each removal because the indexes shift. The last remaining output
  // is never removed, so a replacement winding has to be added before the old one is taken away.
  for (int i = FindWinding(name); i >= 0 && m_aOutputs.size() > 1; i = FindWinding(name)) RemovePort(true, i);
}

void CInsertTransformeDialog::OnAddMedium() {
  if (FindWinding(kWindingMedium) >= 0) return;
  AddWinding(kWindingMedium);
  RefillCatalogLists();
}

void CInsertTransformeDialog::OnAddLow() {
  if (FindWinding(kWindingLow) >= 0) return;
  // The single low winding and its two halves exclude each other. It is added before they go: two
  // halves become three outputs and then one, whereas removing first would leave one half behind.
  AddWinding(kWindingLow);
  RemoveWindings(kWindingLow1);
  RemoveWindings(kWindingLow2);
  RefillCatalogLists();
}

void CInsertTransformeDialog::OnAddSplit() {
  // The halves come first, so that the single low winding can go even when it is the only output.
  const bool added = FindWinding(kWindingLow1) < 0;
  // The halves are added as a pair, so looking for the first one is enough. Starting from a single
  // low winding, the outputs go from one to three and end as the two halves.
  if (added) {
    AddWinding(kWindingLow1);
    AddWinding(kWindingLow2);
  }
  RemoveWindings(kWindingLow);
  if (added) RefillCatalogLists();
}

void CInsertTransformeDialog::OnInNet() {
  OnInputNetwork();
  RefillCatalogLists();
}

void CInsertTransformeDialog::OnOutNet() {
  OnOutputNetwork();
  RefillCatalogLists();
}

// Builds the search for the chosen table and needs an open database and at least one input;
// otherwise strSQL stays empty, which FindCatalogEntry tests for. The string argument is not used.
KVQuery CInsertTransformeDialog::BuildCatalogSQL(const CString&) {
  KVQuery query;
  if (m_aInputs.empty() || m_sTable.IsEmpty() || !m_db.IsOpen() || !CatalogTableExists(m_db, m_sTable)) return query;
  const ElemSupply& in0 = m_aInputs.front();
  // An index out of range falls back to the first input.
  const ElemSupply& current = m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size()) ? m_aInputs[m_nCurInput] : in0;
  const CString table = SqlName(m_sTable);
  const CString phases = QueryNumber(GetSupplyPhaseCnt(in0));
  if (m_aOutputs.size() == 1) {
    // The high side is matched as a range, from the rated voltage of the current input to the
    // source voltage of the first one. The low side must equal the source voltage of the output,
    // 400 for a 0.4 kV winding.
    query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE UnomH>=? AND UnomH<=? AND UnomL1=? AND PhaseCnt=?", table.GetString());
    query.params = {QueryNumber(SupplyUnom(current)), QueryNumber(in0.UnomSource),
                    QueryNumber(m_aOutputs.front().UnomSource), phases};
  } else if (m_aOutputs.size() == 2) {
    query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE UnomH>=? AND UnomH<=?", table.GetString());
    // From here the text and the parameters grow together, one value for each question mark added.
    // Medium and low windings end with five values, two halves with four; adding to one without
    // the other would shift the bindings.
    query.params = {QueryNumber(SupplyUnom(current)), QueryNumber(in0.UnomSource)};
    for (const ElemSupply& out : m_aOutputs) {
      if (out.Text != kWindingMedium) continue;
      query.strSQL += L" AND UnomM=?";
      query.params.push_back(QueryNumber(out.UnomSource));
    }
    for (const ElemSupply& out : m_aOutputs) {
      if (out.Text != kWindingLow && out.Text != kWindingLow1) continue;
      query.strSQL += L" AND UnomL1=?";
      query.params.push_back(QueryNumber(out.UnomSource));
      // One low-side condition is enough. For a split winding the query filters on the first half,
      // and IsCatalogEqual then checks the second against UnomL2.
      break;
    }
    query.strSQL += L" AND PhaseCnt=?";
    query.params.push_back(phases);
  }
  return query;
}

// Building the query needs an open database though the interface is const, hence the cast. The
// database is closed again only if this call opened it.
KVQuery CInsertTransformeDialog::GetCatalogSQL() const {
  auto* self = const_cast<CInsertTransformeDialog*>(this);
  const bool wasOpen = self->m_db.IsOpen();
  if (!wasOpen) self->OpenElemDatabase();
  KVQuery query = self->BuildCatalogSQL();
  if (!wasOpen) self->CloseElemDatabase();
  return query;
}

bool CInsertTransformeDialog::IsCatalogEqual(const CTransformatorSet& row, const CChangeTransformeDialog& change) {
  if (!CSchemeElemInsertDialog::IsCatalogEqual(row, &change)) return false;
  // The split mark is compared as yes or no, so different non-zero values count as equal.
  if (WireCnt != row.WireCnt || (SplitWire != 0) != (row.SplitWire != 0)) return false;
  if (SchemeData().Snom != row.Snom && change.m_nGroupState[kGroupPower] != 2) return false;
  // The row's high voltage may exceed the input's rated voltage but not fall below it; the upper
  // limit has already been applied by the query.
  if (m_aInputs.empty() || row.UnomH < SupplyUnom(m_aInputs.front())) return false;
  // An absent winding compares as kCatalogUnset, so a row with a medium winding does not fit a
  // transformer without one.
  if (GetWindingUnom(kWindingMedium) != row.UnomM) return false;
  if (SplitWire) {
    if (GetWindingUnom(kWindingLow1) != row.UnomL1 || GetWindingUnom(kWindingLow2) != row.UnomL2) return false;
  } else if (GetWindingUnom(kWindingLow) != row.UnomL1) {
    return false;
  }
  // State 2 marks a value that CopyCatalogData will take from the row, so a difference there does
  // not rule the row out.
  if (Scheme != row.Scheme && change.m_Rows[CChangeTransformeDialog::kScheme].state != 2) return false;
  if (UshortHL != row.UshortHL && change.m_nUshortState != 2) return false;
  if (DPfree != row.DPfree) return false;
  if (DPshortHL != row.DPshortHL && change.m_nDPshortState != 2) return false;
  return true;
}

bool CInsertTransformeDialog::IsCatalogEqual(const CTransformatorSet& set) const {
  // The pending group edit in m_Change is left out by comparing with a newly built change dialog.
  CChangeTransformeDialog fresh;
  return const_cast<CInsertTransformeDialog*>(this)->IsCatalogEqual(set, fresh);
}

// Takes from the row the values whose state is 2. The others copied here, UshortHLn and the HM and
// ML short-circuit values, have no state and follow the row in every case.
void CInsertTransformeDialog::CopyCatalogData(const CTransformatorSet& row, const CChangeTransformeDialog& change) {
  CSchemeElemInsertDialog::CopyCatalogData(row, &change);
  if (change.m_nSnomMState == 2) SnomM = row.SnomM;
  if (change.m_nSnomLState == 2) SnomL1 = row.SnomL1;
  if (change.m_Rows[CChangeTransformeDialog::kScheme].state == 2) Scheme = row.Scheme;
  if (change.m_nUshortState == 2) UshortHL = row.UshortHL;
  UshortHLn = row.UshortHLn;
  UshortHM = row.UshortHM;
  UshortML = row.UshortML;
  if (change.m_nDPshortState == 2) DPshortHL = row.DPshortHL;
  DPshortHM = row.DPshortHM;
  DPshortML = row.DPshortML;
  if (change.m_Rows[CChangeTransformeDialog::kDPfree].state == 2) DPfree = row.DPfree;
  // Runs last, so that the impedances are worked out from the values just copied and not from
  // those of the previous transformer.
  CalcWindingImpedances();
}

// The leading :: is needed: without it the name would find this member, which takes no arguments,
// instead of the free function.
void CInsertTransformeDialog::CalcWindingImpedances() { ::CalcWindingImpedances(*this, SchemeData().Snom); }

void CInsertTransformeDialog::CalcImpedances() {
  // The cast picks the catalogue data reached through CTransformatorSelectOwner, so the power used
  // is that base's Snom, where CalcWindingImpedances takes the one from SchemeData().
  const CSchemeElemCatalogData& owner = static_cast<CTransformatorSelectOwner&>(*this);
  ::CalcWindingImpedances(*this, owner.Snom);
}

bool CInsertTransformeDialog::FindCatalogEntry(NcDbObjectId elem, bool several) {
  // In a group edit the element's own values are loaded first, so the search compares this element
  // and not what the dialog held before.
  if (several && !elem.isNull() && m_sInterfaceCode == kTransformerKind) ReadElemCatalogData(elem, m_Change);
  // Without a catalogue table there is nothing to match, and the values are accepted as they
  // stand.
  if (m_sTable == kNoCatalogAccess) return true;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  if (m_sInterfaceCode == kTransformerKind) {
    CTransformatorSet rows(&m_db);
    const KVQuery query = BuildCatalogSQL();
    if (!query.strSQL.IsEmpty() && rows.OpenSQL(query) == 1) {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!IsCatalogEqual(rows, m_Change)) continue;
        CopyCatalogData(rows, m_Change);
        // The first matching row wins. If none fits, the result stays false and nothing is copied.
        found = true;
        break;
      }
    }
    if (rows.IsOpen()) rows.Close();
  }
  if (!wasOpen) CloseElemDatabase();
  return found;
}

void CInsertTransformeDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) {
  if (source.isNull()) source = elem;
  CSchemeElemInsertDialog::ReadElemData(elem, source, keepDrawData);
  UnomH = GetHighUnom();
  UnomM = GetWindingUnom(kWindingMedium);
  // The split mark has to be read before the low side, because it decides whether the voltages
  // come from the two halves or from the single winding.
  GetElemInt(elem, kConstruction, 62, SplitWire);
  if (SplitWire) {
    UnomL1 = GetWindingUnom(kWindingLow1);
    UnomL2 = GetWindingUnom(kWindingLow2);
  } else {
    UnomL1 = GetWindingUnom(kWindingLow);
  }
  // Read after GetHighUnom, so that a stored high voltage takes precedence over the one derived
  // from the input network.
  GetElemReal(elem, kElectrical, 40, UnomH);
  GetElemInt(elem, kConstruction, 61, WireCnt);
  GetElemReal(elem, kElectrical, 145, SnomM);
  GetElemReal(elem, kElectrical, 146, SnomL1);
  GetElemReal(elem, kElectrical, 147, SnomL2);
  GetElemString(elem, kConstruction, 6, Scheme);
  for (const auto& w : kWindingCodes) GetElemReal(elem, kElectrical, w.code, this->*w.member);
  GetElemReal(elem, kElectrical, 142, UshortHL);
  GetElemReal(elem, kElectrical, 143, DPshortHL);
  GetElemReal(elem, kElectrical, 144, DPfree);
  ReadConditions(elem);
  GetElemReal(elem, kCondition, 50, m_dNetX);
  GetElemReal(elem, kCondition, 51, m_dNetR);
  m_bActiveSource = IsActiveSource(elem) ? 1 : 0;
  CString role;
  // The source mark follows the stored role and changes only when the role could be read.
  if (GetElemString(elem, L"KVE_WHAT", 3, role)) m_bSourceMode = role == kSourceRole;
}

void CInsertTransformeDialog::ReadElemCatalogData(NcDbObjectId elem, const CChangeTransformeDialog& change) {
  CSchemeElemInsertDialog::ReadElemCatalogData(elem, elem, change);
  // State 0 means the group edit leaves the value alone, so the element's own is loaded. In any
  // other state the dialog's value is kept for the comparison or, with state 2, replaced by the
  // row's.
  if (change.m_Rows[CChangeTransformeDialog::kScheme].state == 0) GetElemString(elem, kConstruction, 6, Scheme);
  // The winding values have no state. They are the element's own until a row matches, when
  // CopyCatalogData recalculates them.
  for (const auto& w : kWindingCodes) GetElemReal(elem, kElectrical, w.code, this->*w.member);
  if (change.m_nUshortState == 0) GetElemReal(elem, kElectrical, 142, UshortHL);
  if (change.m_nDPshortState == 0) GetElemReal(elem, kElectrical, 143, DPshortHL);
  if (change.m_Rows[CChangeTransformeDialog::kDPfree].state == 0) GetElemReal(elem, kElectrical, 144, DPfree);
  if (!change.m_bShort3) GetElemReal(elem, kCondition, 57, m_dShort3);
  // This condition and the network's reactance and resistance below have no flag in the group
  // edit, so each element keeps its own.
  GetElemReal(elem, kCondition, 58, m_dShort1);
  GetElemReal(elem, kCondition, 50, m_dNetX);
  GetElemReal(elem, kCondition, 51, m_dNetR);
  if (!change.m_bRX) GetElemReal(elem, kCondition, 59, m_dRX);
  m_bActiveSource = IsActiveSource(elem) ? 1 : 0;
  CString role;
  // With the source mark set to change, the role is not even read, and the dialog's choice stands
  // for the whole group.
  if (!change.m_bSourceMark && GetElemString(elem, L"KVE_WHAT", 3, role)) m_bSourceMode = role == kSourceRole;
  if (!change.m_bAddedVoltage) GetElemReal(elem, kElectrical, 59, m_dAdded);
}

void CInsertTransformeDialog::WriteElemData(NcDbObjectId elem, NcDbObjectId source, bool groupChange, bool isElem) {
  if (elem.isNull()) return;
  if (source.isNull()) source = elem;
  // The element's rated voltage is the high-side network's.
  if (!m_aInputs.empty()) SchemeData().VarUnom = SupplyUnom(m_aInputs.front());
  // The role text is brought in line with the source mark before the base write, and the same text
  // is stored in KVE_WHAT 3 below.
  m_sWhatText = m_bSourceMode ? kSourceRole : kIntermediateRole;
  NcDbObjectId e = elem, s = source;
  CSchemeElemInsertDialog::WriteElemData(e, s, groupChange, false);
  // The catalogue values are written only on request. The conditions, the network impedance and
  // the role after this block are stored in either case.
  if (m_bWriteCatalogue) {
    SetElemReal(e, kElectrical, 40, UnomH);
    SetElemInt(e, kConstruction, 61, WireCnt);
    // Stored as exactly 0 or 1, whatever non-zero value the member holds.
    SetElemInt(e, kConstruction, 62, SplitWire ? 1 : 0);
    SetElemReal(e, kElectrical, 145, SnomM);
    SetElemReal(e, kElectrical, 146, SnomL1);
    SetElemString(e, kConstruction, 6, Scheme);
    for (const auto& w : kWindingCodes) SetElemReal(e, kElectrical, w.code, this->*w.member);
    SetElemReal(e, kElectrical, 142, UshortHL);
    SetElemReal(e, kElectrical, 143, DPshortHL);
    SetElemReal(e, kElectrical, 144, DPfree);
  }
  WriteConditions(e);
  SetElemReal(e, kCondition, 50, m_dNetX);
  SetElemReal(e, kCondition, 51, m_dNetR);
  SetElemString(e, L"KVE_WHAT", 3, m_sWhatText);
  WriteActiveSource(e, isElem);
}

void CInsertTransformeDialog::OnCatalogSelect() {
  FillSelectOwner(*this);
  // With no series chosen the selection starts from the entry for all series instead of an empty
  // name.
  m_strSeriaSelection = ListSeria.IsEmpty() ? CString(kAllSeries) : ListSeria;
  CTransformatorSelectDialog dlg(this, this);
  // The selection is taken over on OK alone; Cancel skips this step.
  if (dlg.DoModal() == IDOK) TakeSelectOwner(*this);
  if (m_ElemDb.IsOpen()) m_ElemDb.Close();
}

void CInsertTransformeDialog::OnComposition() {
  CTransformeMarkingCompDialog dlg(this);
  RunComposition(dlg);
}

void CInsertTransformeDialog::OnResist() {
  CTransNetResistDialog dlg(this);
  // The network is referred between the average voltages of the two stages (10.5 kV of a 10 kV network,
  // 400 V of a 380 V one), the source voltages of the input and the output.
  dlg.m_dUnomH = m_aInputs.empty() ? 0.0 : m_aInputs.front().UnomSource;
  const ElemSupply* out =
      m_nCurOutput >= 0 && m_nCurOutput < static_cast<int>(m_aOutputs.size()) ? &m_aOutputs[m_nCurOutput] : nullptr;
  // With no valid current output the low-side voltage is passed as 0.
  dlg.m_dUnomL = out ? out->UnomSource : 0.0;
  dlg.m_dNetR = m_dNetR;
  dlg.m_dNetX = m_dNetX;
  dlg.m_dRX = m_dRX;
  dlg.m_dShort3 = m_dShort3;
  // The order is that of m_dWindings and differs from kWindingCodes: R and X alternate for the
  // medium and low windings, then come both resistances of the halves, then both reactances.
  const double windings[10] = {R1M, X1M, R1L, X1L, R1L1, R1L2, X1L1, X1L2, R0L, X0L};
  std::copy(windings, windings + 10, dlg.m_dWindings);
  if (dlg.DoModal() != IDOK) return;
  // Only the network's impedance, the ratio and the short-circuit value come back. The windings
  // were passed for the dialog's use and keep their values.
  m_dNetR = dlg.m_dNetR;
  m_dNetX = dlg.m_dNetX;
  m_dRX = dlg.m_dRX;
  m_dShort3 = dlg.m_dShort3;
}

void CInsertTransformeDialog::OnGroupEdit() {
  if (m_Change.DoModal() != IDOK) return;
  // The two calls depend on order: SyncStates works on the states that UpdateStates has just
  // refreshed. After Cancel neither runs, and the earlier states stay in force for
  // FindCatalogEntry.
  m_Change.UpdateStates();
  m_Change.SyncStates();
}
