/*
 * Narrows a set of drawing elements to the kinds and classes the user wants. SelectElemsByClass
 * compares the KVE_WHAT texts of the picked elements: if they agree it builds a single filter row
 * itself, otherwise it runs the dialog. The dialog gathers the groups it finds into m_aGroups,
 * offers their kinds and classes in combos, and OnOK turns the ticked rows into m_Table. That
 * table is then passed to GetElemList to get the resulting chain. The flags, ticks, picked ids and
 * modes must be set before DoModal, because OnInitDialog reads them.
 */
#include "organisation/elementlists/RedactElemGroupDialog.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "organisation/elementlists/ElemGroupRows.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Serves both as the visible first entry of each combo and as the value the code tests for, so a
// change of wording has to go through this constant.
const wchar_t kAnyKind[] = L"любого типа";

// The filter cell gets an empty text in place of the visible phrase; a real kind or class passes
// through unchanged.
CString Chosen(const CString& text) { return text == kAnyKind ? CString() : text; }

// Empties the combo: disabled for a group not found, else enabled with "любого типа" first.
bool StartCombo(CComboBox& combo, const ElementGroupEntry& entry) {
  combo.ResetContent();
  combo.EnableWindow(entry.word.IsEmpty() ? FALSE : TRUE);
  if (entry.word.IsEmpty()) return false;
  combo.AddString(kAnyKind);
  return true;
}

// The ids of the valid entities of the set, in its order.
void AppendSetIds(const ads_name ss, std::vector<NcDbObjectId>& ids) {
  std::int32_t len = 0;
  // On failure ids stays as it was; the function appends and does not clear.
  if (ncedSSLength(ss, &len) != RTNORM) return;
  for (std::int32_t i = 0; i < len; ++i) {
    ads_name ent;
    NcDbObjectId id;
    // A name that cannot be turned into an id is skipped, so fewer ids than set members may be
    // added.
    if (ncedSSName(ss, i, ent) == RTNORM && ENameToId(ent, id)) ids.push_back(id);
  }
}

// Marks the rows with "-" in column 1 and leaves the other columns alone, so the kinds and classes
// in columns 4 and 6 survive. A row chosen afterwards replaces the mark with its family.
void MakeInactive(ElemFilterTable& table) {
  for (auto& row : table.cells) row[1] = L"-";
}

}  // namespace

BEGIN_MESSAGE_MAP(CRedactElemGroupDialog, CDialog)
    ON_BN_CLICKED(IDC_GROUPS_ALL_ON, &CRedactElemGroupDialog::OnAllGroupsOn)
    ON_BN_CLICKED(IDC_GROUPS_ALL_OFF, &CRedactElemGroupDialog::OnAllGroupsOff)
    ON_CBN_SELCHANGE(654, &CRedactElemGroupDialog::OnKindChange1)
    ON_CBN_SELCHANGE(661, &CRedactElemGroupDialog::OnKindChange2)
    ON_CBN_SELCHANGE(662, &CRedactElemGroupDialog::OnKindChange3)
    ON_CBN_SELCHANGE(660, &CRedactElemGroupDialog::OnKindChange4)
    ON_CBN_SELCHANGE(663, &CRedactElemGroupDialog::OnKindChange5)
    ON_CBN_SELCHANGE(664, &CRedactElemGroupDialog::OnKindChange6)
    ON_CBN_SELCHANGE(658, &CRedactElemGroupDialog::OnKindChange7)
    ON_CBN_SELCHANGE(659, &CRedactElemGroupDialog::OnKindChange8)
    ON_CBN_SELCHANGE(656, &CRedactElemGroupDialog::OnKindChange9)
END_MESSAGE_MAP()

CRedactElemGroupDialog::CRedactElemGroupDialog(CWnd* pParent) : CDialog(IDD_REDACT_ELEM_GROUP, pParent) {
  // Every row is shown unless the caller replaces the flags.
  m_aGroupFlags.fill(true);
}

// Builds a two-level list without duplicates. Elements (A, x), (A, y), (A, x), (B, x) of the group
// give the records A {x, y} and B {x}. The entry is not cleared first, so it should start empty.
void CRedactElemGroupDialog::CollectKindClasses(ElementGroupEntry& entry, const wchar_t* word, const resbuf* elems) {
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    CString group, kind, cls;
    GetElemString(rb->resval.rlname, L"KVE_WHAT", 2, group);
    if (group != word) continue;
    // The word doubles as the mark that the group was found; StartCombo and OnInitDialog test it
    // for being empty.
    entry.word = word;
    GetElemString(rb->resval.rlname, L"KVE_WHAT", 4, kind);
    GetElemString(rb->resval.rlname, L"KVE_WHAT", 6, cls);
    ClassListStruct* record = nullptr;
    for (auto& r : entry.records)
      if (r->kind == kind) record = r.get();
    if (!record) {
      // A new kind starts with this class already in its list, so the duplicate check below is not
      // needed for it.
      entry.records.push_back(std::make_unique<ClassListStruct>(ClassListStruct{kind, {cls}}));
      continue;
    }
    bool known = false;
    for (const CString& c : record->classes) known = known || c == cls;
    if (!known) record->classes.push_back(cls);
  }
}

// A kind that is not among the records falls back to entry 0, and the text written back replaces
// the old one. For a group that was not found, kind keeps its value.
void CRedactElemGroupDialog::FillKindCombo(CComboBox& combo, const ElementGroupEntry& entry, CString& kind) {
  if (!StartCombo(combo, entry)) return;
  int selected = 0;
  for (const auto& r : entry.records) {
    const int at = combo.AddString(r->kind);
    // Index 0 belongs to the "any" entry, so 0 also means "nothing matched yet". The indexes stay
    // valid because the combos are created without sorting, and each AddString appends at the end.
    if (r->kind == kind && selected == 0) selected = at;
  }
  combo.SetCurSel(selected);
  combo.GetLBText(selected, kind);
}

// Relies on kind being the text that FillKindCombo or OnKindChange has just stored, so the kind
// has to be settled first.
void CRedactElemGroupDialog::FillClassCombo(CComboBox& combo, const ElementGroupEntry& entry, const CString& kind,
                                            CString& cls) {
  if (!StartCombo(combo, entry)) return;
  int selected = 0;
  // With any kind allowed, no classes are listed and cls becomes "любого типа" as well.
  if (kind != kAnyKind)
    for (const auto& r : entry.records) {
      if (r->kind != kind) continue;
      for (const CString& c : r->classes) {
        const int at = combo.AddString(c);
        if (c == cls && selected == 0) selected = at;
      }
    }
  combo.SetCurSel(selected);
  combo.GetLBText(selected, cls);
}

void CRedactElemGroupDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The value is the position in the radio group that starts at this button: 0 for none, 1 for
  // also, 2 for only. It depends on the order of the buttons and on WS_GROUP in the template.
  DDX_Radio(pDX, IDC_EMBEDDED_NONE, m_nEmbedded);
}

BOOL CRedactElemGroupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : {IDC_GROUP_PROPERTY_TEXTS, IDC_GROUP_ALL})
    if (CWnd* box = GetDlgItem(id)) box->ShowWindow(SW_HIDE);
  for (const ElemGroupRow& row : kElemGroupRows) {
    if (m_aGroupFlags[row.row]) continue;
    // A row without combos has id 0 in these fields, which the lookup below skips.
    for (int id : {row.box, row.kindCombo, row.classCombo})
      if (CWnd* control = id ? GetDlgItem(id) : nullptr) control->ShowWindow(SW_HIDE);
  }
  // Slot 39 of the flags does not belong to a filter row; it governs the whole set of controls for
  // embedded elements.
  if (!m_aGroupFlags[39])
    for (int id : {IDC_EMBEDDED_FRAME, IDC_EMBEDDED_NONE, IDC_EMBEDDED_ALSO, IDC_EMBEDDED_ONLY})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  // All boxes start disabled, and the passes below enable those whose group occurs among the
  // elements.
  for (const ElemGroupRow& row : kElemGroupRows)
    if (CWnd* box = GetDlgItem(row.box)) box->EnableWindow(FALSE);

  const ElemFilterTable all = MakeElemFilterTable({});
  // The chain is walked once per group and once more for the rows without combos, so it is
  // released only at the end.
  resbuf* elems = GetElemList({}, m_aPicked, m_nEmbedded != 0, m_nLabelMode, all, false, {});
  for (const ElemGroupRow& row : kElemGroupRows) {
    if (row.entry < 0) continue;
    ElementGroupEntry& entry = m_aGroups[row.entry];
    CollectKindClasses(entry, row.cells[1], elems);
    if (entry.word.IsEmpty()) continue;
    GetDlgItem(row.box)->EnableWindow(TRUE);
    // A tick handed in by the caller is restored only when the group is present.
    if (m_aGroupChecks[row.row]) CheckDlgButton(row.box, BST_CHECKED);
  }
  for (const ElemGroupRow& row : kElemGroupRows) {
    if (row.entry < 0) continue;
    CComboBox* kinds = Combo(row.kindCombo);
    CComboBox* classes = Combo(row.classCombo);
    if (!kinds || !classes) continue;
    // Kind before class: this call may replace the text in column 4, and the class list is built
    // from that text.
    FillKindCombo(*kinds, m_aGroups[row.entry], m_Table[row.row][4]);
    FillClassCombo(*classes, m_aGroups[row.entry], m_Table[row.row][4], m_Table[row.row][6]);
  }
  // Groups without kind combos are found by family and group.
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    CString family, group;
    GetElemString(rb->resval.rlname, L"KVE_WHAT", 1, family);
    GetElemString(rb->resval.rlname, L"KVE_WHAT", 2, group);
    for (const ElemGroupRow& row : kElemGroupRows) {
      // Row 29 matches any element at all. Other rows without an entry need the same family, and
      // an empty group cell accepts every group of that family.
      const bool found = row.row == 29 || (row.entry < 0 && family == row.cells[0] &&
                                           (*row.cells[1] == L'\0' || group == row.cells[1]));
      if (!found) continue;
      GetDlgItem(row.box)->EnableWindow(TRUE);
      if (m_aGroupChecks[row.row]) CheckDlgButton(row.box, BST_CHECKED);
    }
  }
  FreeRb(elems);
  return TRUE;
}

// Takes the row number of the filter table, not a control id. The class to reselect is the text in
// column 6; if the new kind lacks it, the class falls back to "любого типа".
void CRedactElemGroupDialog::OnKindChange(int row) {
  for (const ElemGroupRow& r : kElemGroupRows) {
    if (r.row != row || r.entry < 0) continue;
    CComboBox* kinds = Combo(r.kindCombo);
    CComboBox* classes = Combo(r.classCombo);
    // GetLBText needs a valid index, so nothing happens while no kind is selected.
    if (!kinds || !classes || kinds->GetCurSel() < 0) return;
    kinds->GetLBText(kinds->GetCurSel(), m_Table[row][4]);
    FillClassCombo(*classes, m_aGroups[r.entry], m_Table[row][4], m_Table[row][6]);
  }
}
void CRedactElemGroupDialog::OnKindChange1() { OnKindChange(1); }
void CRedactElemGroupDialog::OnKindChange2() { OnKindChange(2); }
void CRedactElemGroupDialog::OnKindChange3() { OnKindChange(3); }
void CRedactElemGroupDialog::OnKindChange4() { OnKindChange(4); }
void CRedactElemGroupDialog::OnKindChange5() { OnKindChange(5); }
void CRedactElemGroupDialog::OnKindChange6() { OnKindChange(6); }
void CRedactElemGroupDialog::OnKindChange7() { OnKindChange(7); }
void CRedactElemGroupDialog::OnKindChange8() { OnKindChange(8); }
void CRedactElemGroupDialog::OnKindChange9() { OnKindChange(9); }

// Rows the caller has switched off through the flags are left unticked.
void CRedactElemGroupDialog::OnAllGroupsOn() {
  for (int row : kAllGroupsRows)
    if (m_aGroupFlags[row]) CheckDlgButton(ElemGroupRowOf(row).box, BST_CHECKED);
}

void CRedactElemGroupDialog::OnAllGroupsOff() {
  for (int row : kAllGroupsRows) CheckDlgButton(ElemGroupRowOf(row).box, BST_UNCHECKED);
}

// Rebuilds m_Table from the ticks. If nothing is ticked the dialog still closes with IDOK, and
// m_nChosenGroup stays -1 for SelectElemsByClass to report.
void CRedactElemGroupDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // All rows are switched off first, so that only the rows ticked now carry a family.
  MakeInactive(m_Table);
  for (int row : {5, 4, 7, 6, 8, 1, 9}) {
    const ElemGroupRow& r = ElemGroupRowOf(row);
    for (const auto& [id, column] : {std::pair{r.kindCombo, 4}, std::pair{r.classCombo, 6}}) {
      CComboBox* combo = Combo(id);
      if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_Table[row][column]);
    }
  }
  m_nChosenGroup = -1;
  if (IsDlgButtonChecked(IDC_GROUP_SCHEME) == BST_CHECKED) {
    for (CString& s : m_aSchemeFilter) s.Empty();
    m_aSchemeFilter[0] = L"Схемный элемент";
    // Code 0 is a valid choice, distinct from -1, and is replaced if a row below is ticked too.
    m_nChosenGroup = 0;
  }
  for (int row : kOkOrderRows) {
    const ElemGroupRow& r = ElemGroupRowOf(row);
    if (IsDlgButtonChecked(r.box) != BST_CHECKED) continue;
    // Copied before the loop below, which overwrites column 4 with the fixed text of the row.
    const CString kind = Chosen(m_Table[row][4]), cls = Chosen(m_Table[row][6]);
    CString* cells = m_Table[row];
    for (int c = 0; c < 4; ++c) cells[c + 1] = r.cells[c];
    // Only rows marked as chosen take the kind and class from the combos; the others keep their
    // fixed kind and an empty class.
    cells[4] = r.chosen ? kind : CString(r.cells[3]);
    cells[5].Empty();
    cells[6] = r.chosen ? cls : CString();
    cells[7].Empty();
    cells[8].Empty();
    // With several rows ticked, the last one in kOkOrderRows decides the code, while all of them
    // stay in the table.
    m_nChosenGroup = r.code;
  }
  for (const ElemGroupRow& r : kElemGroupRows) m_aGroupChecks[r.row] = IsDlgButtonChecked(r.box) == BST_CHECKED;
  // The data exchange was already done at the top, so the dialog is closed directly.
  EndDialog(IDOK);
}

resbuf* SelectElemsByClass(std::vector<NcDbObjectId>& picked, int embedded, int labelMode, const ElemGroupChecks& checks,
                           const ElemGroupFlags& flags, ElemFilterTable& table) {
  CTemporaryResourceOverride resources;
  CRedactElemGroupDialog dlg;
  if (picked.empty()) {
    ads_name ss;
    if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
      AfxMessageBox(L"Не выбраны примитивы", MB_OK);
      return nullptr;
    }
    // The ids go into the caller's vector, so the caller sees what the user selected, and the set
    // can be freed at once.
    AppendSetIds(ss, picked);
    ncedSSFree(ss);
  }

  // The first element gives the reference; the later ones (with their embedded elements when asked) are
  // compared with it.
  constexpr int kCodes[] = {1, 2, 3, 4, 6, 7};
  CString reference[6];
  bool haveReference = false, otherKinds = false, otherClasses = false;
  std::size_t count = picked.size();
  // Differences in codes 1, 2 or 4 count as another kind, and in code 6 as another class. Codes 3
  // and 7 are read but change nothing.
  const auto compare = [&](NcDbObjectId elem) {
    CString value;
    for (int i = 0; i < 6; ++i) {
      GetElemString(elem, L"KVE_WHAT", kCodes[i], value);
      if (value == reference[i]) continue;
      if (kCodes[i] == 1 || kCodes[i] == 2 || kCodes[i] == 4) otherKinds = true;
      if (kCodes[i] == 6) otherClasses = true;
    }
  };
  for (NcDbObjectId id : picked) {
    CString family;
    // Objects without the record and personal property-display elements neither become the
    // reference nor get compared.
    if (!HasExtDicRec(id, L"KVE_WHAT")) continue;
    GetElemString(id, L"KVE_WHAT", 1, family);
    if (family == L"Персональный элемент отображения свойств") continue;
    if (!haveReference) {
      for (int i = 0; i < 6; ++i) GetElemString(id, L"KVE_WHAT", kCodes[i], reference[i]);
      haveReference = true;
      continue;
    }
    if (embedded > 0) {
      NcDbObjectIdArray inner;
      GetEmbedElemList(id, inner, false);
      count += inner.size();
      for (NcDbObjectId e : inner) compare(e);
    }
    compare(id);
  }
  // Asked only when the kinds agree and the classes differ. Yes leads to the dialog; No keeps all
  // classes of the one kind.
  if (!otherKinds && otherClasses &&
      AfxMessageBox(L"В наборе разные классы. Уточнить?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    otherKinds = true;
  if (!otherKinds) {
    MakeInactive(dlg.m_Table);
    MakeInactive(table);
    // Columns 1 to 4 take codes 1 to 4 from reference[0] to reference[3]. Code 5 is not read, so
    // column 6 takes code 6 from reference[4].
    for (int c = 1; c <= 4; ++c) dlg.m_Table[1][c] = reference[c - 1];
    dlg.m_Table[1][6] = otherClasses ? CString() : reference[4];
    // Anything but -1 passes the check for a missing choice below.
    dlg.m_nChosenGroup = 0;
  }
  dlg.m_aGroupFlags = flags;
  dlg.m_aGroupChecks = checks;
  dlg.m_nEmbedded = embedded;
  dlg.m_aPicked = picked;
  if (count > 1 && otherKinds) {
    dlg.m_nLabelMode = labelMode;
    // Cancel leaves table untouched, though picked may already hold a new selection.
    if (dlg.DoModal() != IDOK) return nullptr;
  }
  if (dlg.m_nChosenGroup == -1) {
    AfxMessageBox(L"Не выбран вид элемента", MB_OK);
    return nullptr;
  }
  resbuf* result = GetElemList({}, picked, dlg.m_nEmbedded != 0, labelMode, dlg.m_Table, false, {});
  // The rows are copied even when no element matched, so the caller gets the choice along with the
  // null result.
  for (int row = 1; row < 30; ++row)
    for (int c = 1; c < 9; ++c) table[row][c] = dlg.m_Table[row][c];
  if (!result) AfxMessageBox(L"Не выбраны необходимые элементы", MB_OK);
  return result;
}

resbuf* SelectElemsByClass(const ads_name ss, int embedded, int labelMode, const ElemGroupFlags& checks,
                           const ElemGroupFlags& flags, std::array<CString, 270>& texts) {
  std::vector<NcDbObjectId> picked;
  // With a null set, or one without valid entities, picked stays empty and the call below asks the
  // user to select.
  if (ss) AppendSetIds(ss, picked);
  ElemGroupChecks ticks;
  for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i] = checks[i] ? 1 : 0;
  ElemFilterTable table;
  resbuf* result = SelectElemsByClass(picked, embedded, labelMode, ticks, flags, table);
  for (int row = 0; row < 30; ++row) {
    // Column 4 of row 2 lands at 2 * 9 + 3 = 21. The last index is 29 * 9 + 8 = 269, which exactly
    // fills the 270 texts.
    for (int c = 1; c < 9; ++c) texts[row * 9 + c - 1] = table[row][c];
    texts[row * 9 + 8].Empty();
  }
  return result;
}
