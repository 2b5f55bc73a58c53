/*
 * Edits what a scheme element's label shows as a list with one row per property. The constructor
 * gathers pointers to the object's own marking members in m_Slots, and the row, list and profile
 * steps run over them. Data goes from SetData through MakePropRows to FillPropList; the cells then
 * carry position, block and display code until GetPropListData reads them back, on OK or before a
 * profile is saved, for GetData to hand on. An applied profile replaces the data and the rows are
 * made again. MakePropRows has to run before the dialog opens, because OnInitDialog lists the rows
 * that already exist.
 */
#include "connections/data/MarkingCompDialog.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/CatalogFieldExchange.h"
#include "drawingdata/ShowCode.h"
#include "elements/insertion/MarkingValueDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {
enum {
  IDC_PROFIL_COMBO = 582,
  IDC_PROFIL_DESCRIPTION = 583,
  IDC_SET_PROFIL = 405,
  IDC_SAVE_PROFIL = 584,
  IDC_NEW_PROFIL = 586,
  IDC_SWITCH_OFF_ALL = 1640,
};
// List columns.
enum { kColPos, kColName, kColBlock, kColNumber, kColVariant, kColCode, kColCaption, kColUnit, kColCount };

// These texts are data as well as display: GetPropRowData and OnDblclkPropList compare cells with
// "Да", so a new wording here has to be repeated there.
CString YesNo(bool on) { return on ? L"Да" : L"Нет"; }

// A flag row is shown when its first '1' stands before the units digit and the caption/unit code.
bool IsFlagRowShown(const CString& flags) {
  // In "0100" the first '1' is at 1, below 4 - 2, so the row counts as shown; in "0010" it is at 2
  // and does not. An empty string gives -1, not shown.
  const int first = flags.Find(L'1');
  return first >= 0 && first < flags.GetLength() - 2;
}

template <class Dialog>
void RunValueDialog(CString& flags) {
  Dialog dlg;
  dlg.m_strFlags = flags;
  if (dlg.DoModal() == IDOK) flags = dlg.m_strFlags;
}

// The value-choice dialog of a flag property; the string changes only on OK.
void EditFlags(int number, CString& flags) {
  // Properties 26 and 27 share one dialog. A number without a case leaves the string as it is, so
  // a new flag property needs a case to be editable.
  switch (number) {
    case 7: return RunValueDialog<CElementSizeInfoDialog>(flags);
    case 20: return RunValueDialog<CElementPowerInfoDialog>(flags);
    case 31: return RunValueDialog<CElementCalcPowerInfoDialog>(flags);
    case 25: return RunValueDialog<CElementVoltageFluctuationInfoDialog>(flags);
    case 26:
    case 27: return RunValueDialog<CElemVoltageLossInfoDialog>(flags);
    case 28: return RunValueDialog<CElementCurrentInfoDialog>(flags);
    case 29: return RunValueDialog<CElementShortInfoDialog>(flags);
    default: return;
  }
}
// Reads the leading number: "07" gives 7, while empty or non-numeric text gives 0, which the block
// handlers rely on to refuse bad input.
int IntOf(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }
}  // namespace

// The code is changed in place: 12 leaves 2 with caption "Да" and unit "Нет", 31 leaves 1 with
// both "Да".
void SplitShowCodeText(int& code, CString& caption, CString& unit) {
  bool withCaption = false, withUnit = false;
  SplitShowCode(code, withCaption, withUnit);
  caption = YesNo(withCaption);
  unit = YesNo(withUnit);
}

// ---- The profile record ----

CFullMarkingCompSet::CFullMarkingCompSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  m_nDefaultType = dynaset;
  // Six texts and three integers for each of the 46 triples make 144, which must equal the number
  // of RFX calls in DoFieldExchange.
  m_nFields = 6 + 3 * kTripleCount;
}

CString CFullMarkingCompSet::GetDefaultSQL() { return g_strSQL; }

// Closes the gap in the numbering: 18 stays 18, 20 becomes 19 and 31 becomes 30. Number 19 and
// those from 32 on give -1, and the profile steps skip such a slot unless its furtherTriple names
// the triple.
int CFullMarkingCompSet::TripleOfNumber(int number) {
  if (number >= 0 && number < kElemMarkingCount) return number;
  if (number >= 20 && number < 20 + kSchemeMarkingCount) return kElemMarkingCount + number - 20;
  return -1;
}

void CFullMarkingCompSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ProfilName]", ProfilName);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[ElemGroup]", ElemGroup);
  RFX_Text(pFX, L"[ElemKind]", ElemKind);
  RFX_Text(pFX, L"[ElemFlags]", ElemFlags);
  RFX_Text(pFX, L"[SchemeFlags]", SchemeFlags);
  for (int t = 0; t < kTripleCount; ++t) {
    // The inverse of TripleOfNumber, carried on over the further triples: t = 19 gives column C20,
    // t = 30 gives C31, t = 31 gives C35 and t = 45 gives C49.
    const int number = t < kElemMarkingCount ? t : t < kFirstFurtherTriple ? 20 + t - kElemMarkingCount
                                                                                    : 35 + t - kFirstFurtherTriple;
    CString name;
    name.Format(L"[C%d]", number);
    RFX_IntOr(pFX, name, Code[t], 0);
    name.Format(L"[B%d]", number);
    RFX_IntOr(pFX, name, Block[t], 0);
    name.Format(L"[P%d]", number);
    RFX_IntOr(pFX, name, Position[t], t < kFirstFurtherTriple ? 0 : number);
  }
}

// ---- The variant chooser ----

BEGIN_MESSAGE_MAP(CElemMarkingCompPropvarDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_MARKING_PROP_LIST, &CElemMarkingCompPropvarDialog::OnSelchangeList)
END_MESSAGE_MAP()

CElemMarkingCompPropvarDialog::CElemMarkingCompPropvarDialog(CWnd* pParent) : CDialog(IDD_MARKING_PROPVAR, pParent) {}

BOOL CElemMarkingCompPropvarDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SubclassDlgItem(IDC_MARKING_PROP_LIST, this);
  // The list index is used as the variant code, so the entries must keep the order of m_Variants.
  for (INT_PTR i = 0; i < m_Variants.GetSize(); ++i) m_List.AddString(m_Variants[i]);
  m_List.SetCurSel(m_nChosen);
  return TRUE;
}

// SetCurSel sends no LBN_SELCHANGE, so the preselection in OnInitDialog does not end the dialog;
// the user's choice does.
void CElemMarkingCompPropvarDialog::OnSelchangeList() {
  const int chosen = m_List.GetCurSel();
  if (chosen < 0) return;
  m_nChosen = chosen;
  m_List.GetText(chosen, m_strChosen);
  EndDialog(IDOK);
}

// ---- The composition dialog ----

BEGIN_MESSAGE_MAP(CSchemeElemMarkingCompDialog, CDialog)
  ON_BN_CLICKED(IDC_SET_PROFIL, &CSchemeElemMarkingCompDialog::OnSetProfil)
  ON_BN_CLICKED(IDC_NEW_PROFIL, &CSchemeElemMarkingCompDialog::OnNewProfil)
  ON_BN_CLICKED(IDC_SAVE_PROFIL, &CSchemeElemMarkingCompDialog::OnSaveProfil)
  ON_BN_CLICKED(IDC_SWITCH_OFF_ALL, &CSchemeElemMarkingCompDialog::OnSwitchOffAll)
  ON_BN_CLICKED(1617, &CSchemeElemMarkingCompDialog::OnRowsUp)
  ON_BN_CLICKED(1618, &CSchemeElemMarkingCompDialog::OnRowsDown)
  ON_BN_CLICKED(1620, &CSchemeElemMarkingCompDialog::OnRowsFirst)
  ON_BN_CLICKED(1621, &CSchemeElemMarkingCompDialog::OnRowsLast)
  ON_BN_CLICKED(1619, &CSchemeElemMarkingCompDialog::OnSetBlock)
  ON_BN_CLICKED(1477, &CSchemeElemMarkingCompDialog::OnNumberBlocks)
  ON_BN_CLICKED(65002, &CSchemeElemMarkingCompDialog::OnCaptionsOn)
  ON_BN_CLICKED(65003, &CSchemeElemMarkingCompDialog::OnCaptionsOff)
  ON_BN_CLICKED(65004, &CSchemeElemMarkingCompDialog::OnUnitsOn)
  ON_BN_CLICKED(65005, &CSchemeElemMarkingCompDialog::OnUnitsOff)
  ON_NOTIFY(NM_DBLCLK, IDC_MARKING_PROP_LIST, &CSchemeElemMarkingCompDialog::OnDblclkPropList)
  ON_NOTIFY(NM_RCLICK, IDC_MARKING_PROP_LIST, &CSchemeElemMarkingCompDialog::OnRclickPropList)
END_MESSAGE_MAP()

CSchemeElemMarkingCompDialog::CSchemeElemMarkingCompDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  m_YesNo.Add(L"Нет");
  m_YesNo.Add(L"Да");
  // The first lookup that knows a number makes its slot, and a number none of them knows gets no
  // slot. Slots keep addresses inside this object, so values assigned to the marking data later
  // are seen through them.
  for (int number = 0; number < 20 + kSchemeMarkingCount; ++number) {
    if (MarkingIntItem* item = CElemMarkingData::IntItem(number); item)
      AddSlot(&item->m_nVariant, &item->m_nBlock, number, nullptr);
    else if (MarkingIntItem* item = CSchemeElemMarkingData::IntItem(number); item)
      AddSlot(&item->m_nVariant, &item->m_nBlock, number, nullptr);
    else if (MarkingFlagItem* flags = CElemMarkingData::FlagItem(number); flags)
      AddFlagSlot(*flags);
    else if (MarkingFlagItem* flags = CSchemeElemMarkingData::FlagItem(number); flags)
      AddFlagSlot(*flags);
  }
  // This is the one name set at this level. FillPropList passes over rows without a name, so other
  // properties stay unlisted until a derived dialog names them.
  m_PropNames[0] = L"Обозначение";
  m_arrPolesChoices.Add(L"Нет");
  m_arrPolesChoices.Add(L"Да: фазы");
  m_arrPolesChoices.Add(L"Да: фазы, N и PE");
  m_arrPowerFactorChoices.Add(L"Нет");
  m_arrPowerFactorChoices.Add(L"Да: расч.средний");
  m_arrPowerFactorChoices.Add(L"Да: расч.по макс.загружен.фазе");
  SetVariants(22, &m_arrPolesChoices);
  SetVariants(21, &m_arrPowerFactorChoices);
}

// Keeps the pointer, not a copy, so the array must live as long as the dialog. The slot must exist
// already; a number without one is ignored.
void CSchemeElemMarkingCompDialog::SetVariants(int number, const CStringArray* variants) {
  for (PropSlot& s : m_Slots)
    if (s.number == number) s.variants = variants;
}

void CSchemeElemMarkingCompDialog::SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme,
                                           const int* order) {
  // Assigning elem also overwrites m_nOrder with the order stored in it, so the caller's order has
  // to be copied last.
  static_cast<CElemMarkingData&>(*this) = elem;
  static_cast<CSchemeElemMarkingData&>(*this) = scheme;
  std::copy(order, order + kMarkingOrderSize, m_nOrder);
}

void CSchemeElemMarkingCompDialog::GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme, int* order) const {
  // Assigning the whole base below would replace elem's own order, so it is saved first and put
  // back afterwards.
  int elemOrder[kMarkingOrderSize];
  std::copy(std::begin(elem.m_nOrder), std::end(elem.m_nOrder), elemOrder);
  elem = *this;
  std::copy(std::begin(elemOrder), std::end(elemOrder), elem.m_nOrder);
  scheme = *this;
  for (int i = 0; i < kMarkingOrderSize; ++i) order[i] = std::min(m_nOrder[i], kMarkingOrderSize - 1);
}

CSchemeElemMarkingCompDialog::PropRow& CSchemeElemMarkingCompDialog::Row(int position) {
  if (position < 0 || position >= static_cast<int>(m_Rows.size()))
    throw std::invalid_argument("marking row out of range");
  return m_Rows[position];
}

const CStringArray& CSchemeElemMarkingCompDialog::VariantsOf(const PropSlot& s, const CStringArray& yesNo) {
  return s.variants ? *s.variants : yesNo;
}

void CSchemeElemMarkingCompDialog::MakePropRows() {
  // Positions count from 1, and 0 or less means not listed, so row 0 stays empty. Positions 2 and
  // 5 give six rows, of which FillPropList shows two, numbered "01" and "02". If two properties
  // hold the same position, the later slot overwrites the row of the earlier one.
  int largest = 0;
  for (int p : m_nOrder) largest = std::max(largest, p);
  m_Rows.assign(largest + 1, PropRow{});
  for (const PropSlot& s : m_Slots) {
    const int number = s.number;
    if (number < 0 || number >= kMarkingOrderSize || m_nOrder[number] <= 0) continue;
    PropRow& row = Row(m_nOrder[number]);
    const CStringArray& variants = VariantsOf(s, m_YesNo);
    row.Name = m_PropNames[number];
    // Blocks are stored from 0 and listed from 1; GetPropRowData takes the 1 off again.
    row.Block = FormatInt(*s.block + 1);
    row.Number = FormatInt(number);
    if (!s.code) {
      // Shown when its string selects a value; the string's last character holds caption and unit.
      bool caption = false, unit = false;
      SplitShowChar(*s.flags, caption, unit);
      row.Variant = m_YesNo[IsFlagRowShown(*s.flags) ? 1 : 0];
      row.Code = L"0";
      row.Caption = YesNo(caption);
      row.Unit = YesNo(unit);
      continue;
    }
    const int stored = *s.code;
    // From here on the member holds the bare variant, and caption and unit live in the cells until
    // GetPropListData adds them back: 12 becomes 2 now and 12 again on reading.
    SplitShowCodeText(*s.code, row.Caption, row.Unit);
    if (*s.code < 0 || *s.code >= variants.GetSize()) {
      // A code a drawing or profile brings from elsewhere: the row takes its first variant, the dialog goes on.
      *s.code = 0;
      CString message;
      message.Format(L"Свойство маркировки \"%s\" (номер %d): признак отображения %d вне списка вариантов, "
                     L"принят вариант \"%s\"",
                     row.Name.GetString(), number, stored, variants.GetSize() ? variants[0].GetString() : L"");
      AfxMessageBox(message);
    }
    if (variants.GetSize()) row.Variant = variants[*s.code];
    row.Code = FormatInt(*s.code);
  }
}

void CSchemeElemMarkingCompDialog::FillPropList() {
  m_PropList.DeleteAllItems();
  int item = 0;
  for (const PropRow& row : m_Rows) {
    if (row.Name.IsEmpty()) continue;
    CString number;
    number.Format(L"%02d", item + 1);
    m_PropList.InsertItem(item, number);
    const CString* cells[kColCount] = {nullptr,   &row.Name, &row.Block,   &row.Number,
                                       &row.Variant, &row.Code, &row.Caption, &row.Unit};
    for (int c = kColName; c < kColCount; ++c) m_PropList.SetItemText(item, c, *cells[c]);
    ++item;
  }
}

// The first row with the name wins, so names must be unique among listed properties. A second row
// with block 3, code 1 and "Да" for caption and unit gives block 2, code 31 and position 2.
// Without a list window no row is found.
void CSchemeElemMarkingCompDialog::GetPropRowData(const CString& name, int& code, int& block, int& position) {
  position = 0;
  block = 1;
  const int count = m_PropList.GetSafeHwnd() ? m_PropList.GetItemCount() : 0;
  for (int r = 0; r < count; ++r) {
    if (m_PropList.GetItemText(r, kColName) != name) continue;
    block = IntOf(m_PropList.GetItemText(r, kColBlock)) - 1;
    code = IntOf(m_PropList.GetItemText(r, kColCode)) + (m_PropList.GetItemText(r, kColCaption) == L"Да" ? 10 : 0) +
           (m_PropList.GetItemText(r, kColUnit) == L"Да" ? 20 : 0);
    position = r + 1;
    return;
  }
  block = 0;
}

// Positions come back without gaps: properties once at 2 and 5 return as 1 and 2, in the order the
// user left the rows. Codes are rebuilt from the cells, so repeated calls do not add the 10 or 20
// twice.
void CSchemeElemMarkingCompDialog::GetPropListData() {
  for (const PropSlot& s : m_Slots) {
    if (s.number < 0 || s.number >= kMarkingOrderSize) continue;
    if (s.code) {
      GetPropRowData(m_PropNames[s.number], *s.code, *s.block, m_nOrder[s.number]);
      continue;
    }
    // A flag row's code is 0, so what comes back is 10 for the caption and 20 for the unit.
    int code = -1;
    // The -1 survives when the property has no row, and its string is then left alone. With
    // caption and unit both on, 30 / 10 writes '3' as the last character.
    GetPropRowData(m_PropNames[s.number], code, *s.block, m_nOrder[s.number]);
    if (code >= 0 && !s.flags->IsEmpty()) s.flags->SetAt(s.flags->GetLength() - 1, static_cast<wchar_t>(L'0' + code / 10));
  }
}

// Needs GetPropListData first, or the codes lack their caption and unit parts and the positions
// are those from before the user's moves. A flag property stores code 0 with its block and
// position.
void CSchemeElemMarkingCompDialog::SetProfilFromData(CFullMarkingCompSet& profil) {
  profil.ElemFlags = m_DimensionsItem.m_strFlags;
  for (const PropSlot& s : m_Slots) {
    const int t = s.furtherTriple >= 0 ? CFullMarkingCompSet::kFirstFurtherTriple + s.furtherTriple
                                       : CFullMarkingCompSet::TripleOfNumber(s.number);
    if (t < 0) continue;
    profil.Code[t] = s.code ? *s.code : 0;
    profil.Block[t] = *s.block;
    profil.Position[t] = m_nOrder[s.number];
  }
}

// The codes arrive with caption and unit still in them, so MakePropRows must follow to split them
// before the list is filled.
void CSchemeElemMarkingCompDialog::SetDataFromProfil(const CFullMarkingCompSet& profil) {
  m_DimensionsItem.m_strFlags = profil.ElemFlags;
  for (const PropSlot& s : m_Slots) {
    const int t = s.furtherTriple >= 0 ? CFullMarkingCompSet::kFirstFurtherTriple + s.furtherTriple
                                       : CFullMarkingCompSet::TripleOfNumber(s.number);
    if (t < 0) continue;
    if (s.code) *s.code = profil.Code[t];
    *s.block = profil.Block[t];
    m_nOrder[s.number] = profil.Position[t];
  }
}

BOOL CSchemeElemMarkingCompDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_PropList.SubclassDlgItem(IDC_MARKING_PROP_LIST, this);
  m_ProfilCombo.SubclassDlgItem(IDC_PROFIL_COMBO, this);
  const wchar_t* const titles[kColCount] = {L"Поз.",
                                            L"Наименование свойства",
                                            L"Номер блока",
                                            L"Номер свойства (служ.)",
                                            L"Отображение",
                                            L"Признак отображения (служ.)",
                                            L"Заголовок",
                                            L"Размерность"};
  for (int c = 0; c < kColCount; ++c) m_PropList.InsertColumn(c, titles[c], LVCFMT_LEFT, 80);
  LoadProfiles();
  FillPropList();
  return 1;
}

void CSchemeElemMarkingCompDialog::OnOK() {
  // The cells hold the edits, so they are read before closing. Cancel skips this and leaves bare
  // variants in the members, so GetData belongs after an OK.
  GetPropListData();
  CDialog::OnOK();
}

const CSchemeElemMarkingCompDialog::PropSlot* CSchemeElemMarkingCompDialog::SlotOfName(const CString& name) const {
  // Unnamed properties have an empty name too, so without this test an empty text would match the
  // first of them.
  if (name.IsEmpty()) return nullptr;
  for (const PropSlot& s : m_Slots)
    if (s.number >= 0 && s.number < kMarkingOrderSize && m_PropNames[s.number] == name) return &s;
  return nullptr;
}

void CSchemeElemMarkingCompDialog::OnDblclkPropList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  const int r = m_PropList.GetNextItem(-1, LVNI_SELECTED);
  if (r < 0) return;
  if (item->iSubItem == kColCaption || item->iSubItem == kColUnit) {
    // The toggle changes the cell alone; GetPropListData later carries it into the code or the
    // flag string.
    const bool on = m_PropList.GetItemText(r, item->iSubItem) == L"Да";
    m_PropList.SetItemText(r, item->iSubItem, YesNo(!on));
    *pResult = 1;
    return;
  }
  const PropSlot* s = SlotOfName(m_PropList.GetItemText(r, kColName));
  if (!s) return;
  if (!s->code) {
    EditFlagRow(*s, r);
    return;
  }
  const CStringArray& variants = VariantsOf(*s, m_YesNo);
  int& code = *s->code;
  // Starts from the cell, because after a profile was saved the member can carry the extra 10 or
  // 20. With three variants, repeated double clicks go 0, 1, 2 and back to 0.
  code = IntOf(m_PropList.GetItemText(r, kColCode)) + 1;
  if (code >= variants.GetSize()) code = 0;
  m_PropList.SetItemText(r, kColVariant, variants[code]);
  m_PropList.SetItemText(r, kColCode, FormatInt(code));
}

void CSchemeElemMarkingCompDialog::EditFlagRow(const PropSlot& s, int row) {
  EditFlags(s.number, *s.flags);
  // The caption and unit cells are not refreshed here, and GetPropListData later rewrites the
  // string's last character from them.
  m_PropList.SetItemText(row, kColVariant, m_YesNo[IsFlagRowShown(*s.flags) ? 1 : 0]);
}

void CSchemeElemMarkingCompDialog::OnRclickPropList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int r = m_PropList.GetNextItem(-1, LVNI_SELECTED);
  if (r < 0) return;
  CElemMarkingCompPropvarDialog choice;
  // Filling in the current variant and code makes Cancel harmless: the writes below then put the
  // same values back.
  choice.m_strChosen = m_PropList.GetItemText(r, kColVariant);
  choice.m_nChosen = IntOf(m_PropList.GetItemText(r, kColCode));
  const PropSlot* s = SlotOfName(m_PropList.GetItemText(r, kColName));
  if (s && !s->code) {
    EditFlagRow(*s, r);
    return;
  }
  if (s) {
    choice.m_Variants.Copy(VariantsOf(*s, m_YesNo));
    choice.DoModal();
    *s->code = choice.m_nChosen;
  }
  m_PropList.SetItemText(r, kColVariant, choice.m_strChosen);
  m_PropList.SetItemText(r, kColCode, FormatInt(choice.m_nChosen));
}

void CSchemeElemMarkingCompDialog::OnSwitchOffAll() {
  // The rows are rebuilt from the data, so cell edits not yet read back are dropped.
  CElemMarkingData::SetDefault();
  CSchemeElemMarkingData::SetDefault();
  MakePropRows();
  FillPropList();
}

namespace {
// The block numbers the list shows run from 1 to 20.
int BlockFromEdit(CWnd* edit) {
  CString text;
  if (edit) edit->GetWindowText(text);
  return IntOf(text);
}
}  // namespace

void CSchemeElemMarkingCompDialog::OnSetBlock() {
  const int block = BlockFromEdit(GetDlgItem(585));
  if (block < 1 || block > 20) return;
  for (POSITION pos = m_PropList.GetFirstSelectedItemPosition(); pos;)
    m_PropList.SetItemText(m_PropList.GetNextSelectedItem(pos), kColBlock, FormatInt(block));
}

void CSchemeElemMarkingCompDialog::OnNumberBlocks() {
  int block = BlockFromEdit(GetDlgItem(1474));
  if (block < 1) return;
  // The number rises with each selected row and stops at 20: starting from 19, three rows get 19,
  // 20 and 20.
  for (POSITION pos = m_PropList.GetFirstSelectedItemPosition(); pos; ++block)
    m_PropList.SetItemText(m_PropList.GetNextSelectedItem(pos), kColBlock, FormatInt(std::min(block, 20)));
}

void CSchemeElemMarkingCompDialog::SetSelectedFlags(int column, bool on) {
  for (POSITION pos = m_PropList.GetFirstSelectedItemPosition(); pos;)
    m_PropList.SetItemText(m_PropList.GetNextSelectedItem(pos), column, YesNo(on));
}

bool CSchemeElemMarkingCompDialog::IsProfilSelected() {
  // A name typed into the combo box is not a selection. LoadProfiles also clears the selection, so
  // after a save the profile has to be picked again.
  if (m_ProfilCombo.GetCurSel() >= 0) return true;
  AfxMessageBox(L"Не выбран профиль из списка");
  return false;
}

void CSchemeElemMarkingCompDialog::LoadProfiles() {
  m_ProfilCombo.ResetContent();
  CFullMarkingCompSet set(&g_db);
  // Lists the profiles of exactly this group whose kind contains the element's kind, or which are
  // marked for all kinds. m_strElemGroup and m_strElemKind must therefore be set before the dialog
  // opens.
  KVQuery query{L"SELECT * FROM \"" + SqlName(kMarkingProfilesTable) +
                    L"\" WHERE ElemGroup = ? AND (ElemKind LIKE ? OR ElemKind = 'Для всех видов')",
                {m_strElemGroup, L"*" + SqlLikeText(m_strElemKind) + L"*"}};
  if (set.OpenSQL(query) != 1) return;
  for (; !set.IsEOF(); set.MoveNext()) m_ProfilCombo.AddString(set.ProfilName);
  set.Close();
}

void CSchemeElemMarkingCompDialog::OnSetProfil() {
  if (!IsProfilSelected()) return;
  CString name;
  m_ProfilCombo.GetLBText(m_ProfilCombo.GetCurSel(), name);
  CFullMarkingCompSet set(&g_db);
  if (set.OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(kMarkingProfilesTable) + L"\" WHERE ProfilName = ?", {name}}) != 1)
    return;
  SetDataFromProfil(set);
  set.Close();
  MakePropRows();
  FillPropList();
}

bool CSchemeElemMarkingCompDialog::NewProfil(CFullMarkingCompSet& set) {
  CString name, description;
  m_ProfilCombo.GetWindowText(name);
  if (CWnd* edit = GetDlgItem(IDC_PROFIL_DESCRIPTION)) edit->GetWindowText(description);
  name.Trim();
  if (name.IsEmpty()) return false;
  if (AfxMessageBox(L"Будет сформирован новый профиль. Продолжить?", MB_YESNO) != IDYES) return false;
  const int opened = set.OpenSQL(L"SELECT * FROM \"" + SqlName(kMarkingProfilesTable) + L"\"", FALSE, FALSE);
  // Result 0 is accepted as well as 1, unlike in the reading queries: adding a record needs no
  // current row.
  if (opened != 1 && opened != 0) {
    AfxMessageBox(L"Ошибки при доступе к таблице \"Маркировка Состав\". Обратитесь к разработчику программы");
    return false;
  }
  // AddNew comes before the fields are set, since it starts the record they belong to. On true the
  // caller must still fill in the marking values and call Update.
  set.AddNew();
  set.ProfilName = name;
  set.Description = description;
  set.ElemGroup = m_strElemGroup;
  set.ElemKind = m_strElemKind;
  return true;
}

bool CSchemeElemMarkingCompDialog::ChangeProfil(CFullMarkingCompSet& set) {
  // With no profile to choose from, saving turns into creating one, and the name then comes from
  // the combo box's text.
  if (m_ProfilCombo.GetCount() == 0) return NewProfil(set);
  if (!IsProfilSelected()) return false;
  CString name, description;
  m_ProfilCombo.GetLBText(m_ProfilCombo.GetCurSel(), name);
  if (CWnd* edit = GetDlgItem(IDC_PROFIL_DESCRIPTION)) edit->GetWindowText(description);
  CString question;
  question.Format(L"Свойства существующего профиля c именем \"%s\" будут изменены. Продолжить?", name.GetString());
  if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
  if (set.OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(kMarkingProfilesTable) + L"\" WHERE ProfilName = ?", {name}}) != 1) {
    AfxMessageBox(L"Ошибки при доступе к таблице \"Маркировка Состав\". Обратитесь к разработчику программы");
    return false;
  }
  set.Edit();
  if (!description.IsEmpty()) set.Description = description;
  return true;
}

void CSchemeElemMarkingCompDialog::UpdateProfil(CFullMarkingCompSet& set, bool added) {
  // Success is reported on a true result alone, but the set is closed and the combo box refilled
  // either way.
  if (set.Update())
    AfxMessageBox(added ? L"Параметры отображения сохранены в новом профиле"
                        : L"Параметры отображения сохранены в существующем профиле");
  set.Close();
  LoadProfiles();
}

void CSchemeElemMarkingCompDialog::OnNewProfil() {
  CFullMarkingCompSet set(&g_db);
  if (!NewProfil(set)) return;
  // The order matters: the record is opened for adding first, then the cells go into the members,
  // and from there into the record that UpdateProfil writes.
  GetPropListData();
  SetProfilFromData(set);
  UpdateProfil(set, true);
}

void CSchemeElemMarkingCompDialog::OnSaveProfil() {
  CFullMarkingCompSet set(&g_db);
  // The same test as in ChangeProfil, so the final message matches what was done.
  const bool added = m_ProfilCombo.GetCount() == 0;
  if (!ChangeProfil(set)) return;
  GetPropListData();
  SetProfilFromData(set);
  UpdateProfil(set, added);
}
