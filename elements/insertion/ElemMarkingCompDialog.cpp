#include "elements/insertion/ElemMarkingCompDialog.h"

#include <algorithm>
#include <stdexcept>

#include "drawingdata/ShowCode.h"
#include "elements/insertion/MarkingValueDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {
enum {
  IDC_SET_PROFIL = 405,
  IDC_SAVE_PROFIL = 584,
  IDC_NEW_PROFIL = 586,
  IDC_DELETE_PROFIL = 682,
  IDC_SWITCH_OFF_ALL = 1640,
  IDC_BLOCK_NUMBER = 585,
  IDC_FIRST_BLOCK = 1474,
};

CString YesNo(bool on) { return on ? L"Да" : L"Нет"; }

// A flag row is shown when its first '1' stands before the units digit and the caption/unit code.
bool IsFlagRowShown(const CString& flags) {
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
int IntOf(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

// The radio groups a template may carry for a catalogue property.
const struct {
  int control, number;
} kPropertyRadios[] = {{43003, 0},  {43001, 1},  {43007, 3},  {43011, 4},  {43013, 5},  {43015, 6},
                       {43017, 8},  {43024, 10}, {43026, 12}, {43028, 13}, {43031, 14}, {43022, 18}};
}  // namespace

void SplitShowCodeText(int& code, CString& caption, CString& unit) {
  bool withCaption = false, withUnit = false;
  SplitShowCode(code, withCaption, withUnit);
  caption = YesNo(withCaption);
  unit = YesNo(withUnit);
}

void SplitShowCharText(const CString& flags, CString& caption, CString& unit) {
  if (flags.IsEmpty()) return;
  const wchar_t last = flags[flags.GetLength() - 1];
  if (last < L'0' || last > L'3') return;
  caption = YesNo(last == L'1' || last == L'3');
  unit = YesNo(last == L'2' || last == L'3');
}

// ---- The variant chooser ----

BEGIN_MESSAGE_MAP(CElemMarkingCompPropvarDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_MARKING_PROP_LIST, &CElemMarkingCompPropvarDialog::OnSelchangeList)
END_MESSAGE_MAP()

CElemMarkingCompPropvarDialog::CElemMarkingCompPropvarDialog(CWnd* pParent) : CDialog(IDD_MARKING_PROPVAR, pParent) {}

BOOL CElemMarkingCompPropvarDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SubclassDlgItem(IDC_MARKING_PROP_LIST, this);
  for (INT_PTR i = 0; i < m_Variants.GetSize(); ++i) m_List.AddString(m_Variants[i]);
  m_List.SetCurSel(m_nChosen);
  return TRUE;
}

void CElemMarkingCompPropvarDialog::OnSelchangeList() {
  const int chosen = m_List.GetCurSel();
  if (chosen < 0) return;
  m_nChosen = chosen;
  m_List.GetText(chosen, m_strChosen);
  EndDialog(IDOK);
}

// ---- The composition dialog ----

BEGIN_MESSAGE_MAP(CElemMarkingCompDialog, CDialog)
  ON_BN_CLICKED(IDC_SET_PROFIL, &CElemMarkingCompDialog::OnSetProfil)
  ON_BN_CLICKED(IDC_NEW_PROFIL, &CElemMarkingCompDialog::OnNewProfil)
  ON_BN_CLICKED(IDC_SAVE_PROFIL, &CElemMarkingCompDialog::OnSaveProfil)
  ON_BN_CLICKED(IDC_DELETE_PROFIL, &CElemMarkingCompDialog::OnDeleteProfil)
  ON_CBN_SELCHANGE(IDC_PROFIL_COMBO, &CElemMarkingCompDialog::OnSelchangeProfilCombo)
  ON_BN_CLICKED(IDC_SWITCH_OFF_ALL, &CElemMarkingCompDialog::OnSwitchOffAll)
  ON_BN_CLICKED(36000, &CElemMarkingCompDialog::EditSizeInfo)
  ON_BN_CLICKED(1617, &CElemMarkingCompDialog::OnMoveUp)
  ON_BN_CLICKED(1618, &CElemMarkingCompDialog::OnMoveDown)
  ON_BN_CLICKED(1620, &CElemMarkingCompDialog::OnMoveToStart)
  ON_BN_CLICKED(1621, &CElemMarkingCompDialog::OnMoveToEnd)
  ON_BN_CLICKED(1619, &CElemMarkingCompDialog::OnSetBlockNumber)
  ON_BN_CLICKED(1477, &CElemMarkingCompDialog::OnNumberBlocks)
  ON_BN_CLICKED(65002, &CElemMarkingCompDialog::OnCaptionsOn)
  ON_BN_CLICKED(65003, &CElemMarkingCompDialog::OnCaptionsOff)
  ON_BN_CLICKED(65004, &CElemMarkingCompDialog::OnUnitsOn)
  ON_BN_CLICKED(65005, &CElemMarkingCompDialog::OnUnitsOff)
  ON_NOTIFY(NM_DBLCLK, IDC_MARKING_PROP_LIST, &CElemMarkingCompDialog::OnDblclkPropList)
  ON_NOTIFY(NM_RCLICK, IDC_MARKING_PROP_LIST, &CElemMarkingCompDialog::OnRclickPropList)
  ON_NOTIFY(NM_RDBLCLK, IDC_MARKING_PROP_LIST, &CElemMarkingCompDialog::OnRdblclkPropList)
  ON_MESSAGE(WM_KVLIST_EDITED, &CElemMarkingCompDialog::OnCellEdited)
END_MESSAGE_MAP()

CElemMarkingCompDialog::CElemMarkingCompDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_ProfilSet(&g_db) {
  m_strTableName = kMarkingCompTable;
  m_YesNo.Add(L"Нет");
  m_YesNo.Add(L"Да");
  m_SeriesChoices.Add(L"Нет");
  m_SeriesChoices.Add(L"Да.Серия");
  m_SeriesChoices.Add(L"Да.Расширенная серия");
  for (int number = 0; number < 19; ++number) {
    if (MarkingIntItem* item = IntItem(number))
      AddSlot(&item->m_nVariant, &item->m_nBlock, number, nullptr);
    else if (MarkingFlagItem* flags = FlagItem(number))
      AddFlagSlot(*flags);
  }
  SetVariants(4, &m_SeriesChoices);
  m_PropNames[0] = L"Обозначение";
}

void CElemMarkingCompDialog::SetVariants(int number, const CStringArray* variants) {
  for (PropSlot& s : m_Slots)
    if (s.number == number) s.variants = variants;
}

void CElemMarkingCompDialog::SetData(const CElemMarkingData& elem) { static_cast<CElemMarkingData&>(*this) = elem; }

void CElemMarkingCompDialog::GetData(CElemMarkingData& elem) const {
  elem = *this;
  for (int& p : elem.m_nOrder) p = std::min(p, kMarkingOrderSize - 1);
}

CElemMarkingCompDialog::PropRow& CElemMarkingCompDialog::Row(int position) {
  if (position < 0 || position >= static_cast<int>(m_Rows.size()))
    throw std::invalid_argument("marking row out of range");
  return m_Rows[position];
}

const CStringArray& CElemMarkingCompDialog::VariantsOf(const PropSlot& s, const CStringArray& yesNo) {
  return s.variants ? *s.variants : yesNo;
}

void CElemMarkingCompDialog::MakePropRows() {
  int largest = 0;
  for (int p : m_nOrder) largest = std::max(largest, p);
  m_Rows.assign(largest + 1, PropRow{});
  for (const PropSlot& s : m_Slots) {
    const int number = s.number;
    if (number < 0 || number >= kMarkingOrderSize || m_nOrder[number] <= 0) continue;
    PropRow& row = Row(m_nOrder[number]);
    const CStringArray& variants = VariantsOf(s, m_YesNo);
    row.Name = m_PropNames[number];
    row.Block = BlockNumberText(*s.block + 1);
    row.Number = FormatInt(m_nOrder[number]);
    if (!s.code) {
      SplitShowCharText(*s.flags, row.Caption, row.Unit);
      row.Variant = YesNo(IsFlagRowShown(*s.flags));
      row.Code = *s.flags;
      continue;
    }
    SplitShowCodeText(*s.code, row.Caption, row.Unit);
    const int stored = *s.code;
    if (*s.code < 0 || *s.code >= variants.GetSize()) {
      // A code a drawing or profile brings from elsewhere: the row takes its first variant, the dialog goes on.
      *s.code = 0;
      if (!row.Name.IsEmpty()) {
        CString message;
        message.Format(L"Свойство маркировки \"%s\" (номер %d): признак отображения %d вне списка вариантов, "
                       L"принят вариант \"%s\"",
                       row.Name.GetString(), number, stored, variants.GetSize() ? variants[0].GetString() : L"");
        AfxMessageBox(message);
      }
    }
    if (variants.GetSize()) row.Variant = variants[*s.code];
    row.Code = FormatInt(*s.code);
  }
}

void CElemMarkingCompDialog::FillPropList() {
  m_PropList.DeleteAllItems();
  int item = 0;
  for (const PropRow& row : m_Rows) {
    if (row.Name.IsEmpty()) continue;
    m_PropList.InsertItem(item, BlockNumberText(item));
    const CString* cells[kColCount] = {nullptr,      &row.Name, &row.Block,   &row.Number,
                                       &row.Variant, &row.Code, &row.Caption, &row.Unit};
    for (int c = kColName; c < kColCount; ++c) m_PropList.SetItemText(item, c, *cells[c]);
    m_PropList.SetItemData(item, item);
    ++item;
  }
}

void CElemMarkingCompDialog::GetPropRowData(const CString& name, int& code, int& block, int& position) {
  position = 0;
  block = 0;
  const int count = m_PropList.GetSafeHwnd() ? m_PropList.GetItemCount() : 0;
  for (int r = 0; r < count && !name.IsEmpty(); ++r) {
    if (m_PropList.GetItemText(r, kColName) != name) continue;
    block = IntOf(m_PropList.GetItemText(r, kColBlock)) - 1;
    code = IntOf(m_PropList.GetItemText(r, kColCode)) + (m_PropList.GetItemText(r, kColCaption) == L"Да" ? 10 : 0) +
           (m_PropList.GetItemText(r, kColUnit) == L"Да" ? 20 : 0);
    position = r + 1;
    return;
  }
}

void CElemMarkingCompDialog::GetPropRowDataEx(const CString& name, CString& flags, int& block, int& position) {
  position = 0;
  block = 0;
  const int count = m_PropList.GetSafeHwnd() ? m_PropList.GetItemCount() : 0;
  for (int r = 0; r < count && !name.IsEmpty(); ++r) {
    if (m_PropList.GetItemText(r, kColName) != name) continue;
    block = IntOf(m_PropList.GetItemText(r, kColBlock)) - 1;
    flags = m_PropList.GetItemText(r, kColCode);
    const int code = (m_PropList.GetItemText(r, kColCaption) == L"Да" ? 1 : 0) +
                     (m_PropList.GetItemText(r, kColUnit) == L"Да" ? 2 : 0);
    if (!flags.IsEmpty()) flags.SetAt(flags.GetLength() - 1, static_cast<wchar_t>(L'0' + code));
    position = r + 1;
    return;
  }
}

void CElemMarkingCompDialog::GetPropListData() {
  for (int& p : m_nOrder) p = 0;
  for (const PropSlot& s : m_Slots) {
    if (s.number < 0 || s.number >= kMarkingOrderSize) continue;
    if (s.code)
      GetPropRowData(m_PropNames[s.number], *s.code, *s.block, m_nOrder[s.number]);
    else
      GetPropRowDataEx(m_PropNames[s.number], *s.flags, *s.block, m_nOrder[s.number]);
  }
}

void CElemMarkingCompDialog::SetDataFromProfil() {
  CFullMarkingCompSet& set = m_ProfilSet;
  for (const PropSlot& s : m_Slots) {
    const CFullMarkingCompSet::Field f = set.FieldOf(s.number);
    if (!f.block) continue;
    if (s.code && f.variant) *s.code = *f.variant;
    if (s.flags && f.flags) *s.flags = *f.flags;
    *s.block = *f.block;
    m_nOrder[s.number] = *f.position;
  }
  m_nShowCaptions = set.m_nShowCaptions;
  m_nShowUnits = set.m_nShowUnits;
  m_nJoinBlocks = set.m_nJoinBlocks;
  m_strExtraText = set.m_strReserveText;
}

void CElemMarkingCompDialog::SetProfilFromData() {
  CFullMarkingCompSet& set = m_ProfilSet;
  for (const PropSlot& s : m_Slots) {
    const CFullMarkingCompSet::Field f = set.FieldOf(s.number);
    if (!f.block) continue;
    if (s.code && f.variant) *f.variant = *s.code;
    if (s.flags && f.flags) *f.flags = *s.flags;
    *f.block = *s.block;
    *f.position = m_nOrder[s.number];
    // Written even when unchanged since the new record began: a NULL position would read back as the
    // property number, and an unlisted property would come back listed.
    for (void* field : {static_cast<void*>(f.variant), static_cast<void*>(f.flags), static_cast<void*>(f.block),
                        static_cast<void*>(f.position)})
      if (field) set.SetFieldNull(field, FALSE);
  }
  set.m_nShowCaptions = m_nShowCaptions;
  set.m_nShowUnits = m_nShowUnits;
  set.m_nJoinBlocks = m_nJoinBlocks;
  set.m_strReserveText = m_strExtraText;
}

void CElemMarkingCompDialog::LoadProfilList() { LoadProfils(m_ProfilSet, ProfilRecord(), m_strElemGroup); }

void CElemMarkingCompDialog::OnSelchangeProfilCombo() {
  OnSelchangeProfil();
  MoveToSelectedProfil(m_ProfilSet);
}

void CElemMarkingCompDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const struct {
    int id;
    int* flag;
  } checks[] = {{36007, &m_nShowCaptions}, {36008, &m_nShowUnits}, {36009, &m_nJoinBlocks}};
  for (const auto& c : checks)
    if (GetDlgItem(c.id)) DDX_Check(pDX, c.id, *c.flag);
  for (const auto& r : kPropertyRadios)
    if (GetDlgItem(r.control)) DDX_Radio(pDX, r.control, IntItem(r.number)->m_nVariant);
}

BOOL CElemMarkingCompDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!GetDlgItem(IDC_MARKING_PROP_LIST)) return TRUE;
  m_PropList.SubclassDlgItem(IDC_MARKING_PROP_LIST, this);
  if (GetDlgItem(IDC_PROFIL_COMBO)) m_ProfilCombo.SubclassDlgItem(IDC_PROFIL_COMBO, this);
  m_pProfilOwner = this;
  if (CWnd* first = GetDlgItem(IDC_FIRST_BLOCK)) first->SetWindowText(L"1");
  CRect rect;
  m_PropList.GetClientRect(&rect);
  const int w = rect.Width() / 10;
  const struct {
    const wchar_t* title;
    int width;
  } columns[kColCount] = {{L"Поз.", w / 2},
                          {L"Наименование свойства", w * 3},
                          {L"Номер блока", w},
                          {L"Номер свойства (служ.)", w / 1000},
                          {L"Отображение", w * 2},
                          {L"Признак отображения (служ.)", w / 1000},
                          {L"Заголовок", static_cast<int>(w * 1.5)},
                          {L"Размерность", static_cast<int>(w * 1.5)}};
  for (int c = 0; c < kColCount; ++c) m_PropList.InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
  m_PropList.SetExtendedStyle(m_PropList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_PropList.SetBlockColumn(kColBlock);
  m_strKindList = m_strCurrentKind;
  FillPropList();
  LoadProfilList();
  return TRUE;
}

void CElemMarkingCompDialog::OnOK() {
  GetPropListData();
  CDialog::OnOK();
}

const CElemMarkingCompDialog::PropSlot* CElemMarkingCompDialog::SlotOfName(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const PropSlot& s : m_Slots)
    if (s.number >= 0 && s.number < kMarkingOrderSize && m_PropNames[s.number] == name) return &s;
  return nullptr;
}

void CElemMarkingCompDialog::OnDblclkPropList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  const int r = m_PropList.GetNextItem(-1, LVNI_SELECTED);
  if (r < 0) return;
  if (item->iSubItem == kColCaption || item->iSubItem == kColUnit) {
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
  code = IntOf(m_PropList.GetItemText(r, kColCode)) + 1;
  if (code >= variants.GetSize()) code = 0;
  m_PropList.SetItemText(r, kColVariant, variants[code]);
  m_PropList.SetItemText(r, kColCode, FormatInt(code));
}

void CElemMarkingCompDialog::EditFlagRow(const PropSlot& s, int row) {
  // The row's service column holds the string the list works on; it may differ from the item's.
  *s.flags = m_PropList.GetItemText(row, kColCode);
  EditFlags(s.number, *s.flags);
  m_PropList.SetItemText(row, kColVariant, YesNo(IsFlagRowShown(*s.flags)));
  m_PropList.SetItemText(row, kColCode, *s.flags);
}

void CElemMarkingCompDialog::EditSizeInfo() { EditFlags(7, m_DimensionsItem.m_strFlags); }

void CElemMarkingCompDialog::OnRclickPropList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int r = m_PropList.GetNextItem(-1, LVNI_SELECTED);
  if (r < 0) return;
  CElemMarkingCompPropvarDialog choice;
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

void CElemMarkingCompDialog::OnSwitchOffAll() {
  CElemMarkingData::SetDefault();
  MakePropRows();
  FillPropList();
}

void CElemMarkingCompDialog::SetBlockNumberText(int row, int number) {
  m_PropList.SetItemText(row, kColBlock, BlockNumberText(number));
}

void CElemMarkingCompDialog::OnSetBlockNumber() {
  CString text;
  if (CWnd* edit = GetDlgItem(IDC_BLOCK_NUMBER)) edit->GetWindowText(text);
  text.Trim();
  if (text.IsEmpty()) {
    AfxMessageBox(L"Не установлен номер текстового блока");
    return;
  }
  int block = 0;
  if (!ParseWholeInt(text, block) || block < 1 || block > 20) {
    AfxMessageBox(L"Номер текстового блока должен быть в интервале 1..20");
    return;
  }
  if (m_PropList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны строки для установки номера блока");
    return;
  }
  for (POSITION pos = m_PropList.GetFirstSelectedItemPosition(); pos;)
    SetBlockNumberText(m_PropList.GetNextSelectedItem(pos), block);
}

void CElemMarkingCompDialog::OnNumberBlocks() {
  if (m_PropList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны строки для установки номеров блока");
    return;
  }
  CString text;
  if (CWnd* edit = GetDlgItem(IDC_FIRST_BLOCK)) edit->GetWindowText(text);
  int block = 0;
  if (!ParseWholeInt(text, block) || block < 1) {
    AfxMessageBox(L"Номер текстового блока должен быть в интервале 1..20");
    return;
  }
  for (POSITION pos = m_PropList.GetFirstSelectedItemPosition(); pos; ++block) {
    block = std::min(block, 20);
    SetBlockNumberText(m_PropList.GetNextSelectedItem(pos), block);
  }
}

void CElemMarkingCompDialog::SetFlagColumn(int column, bool on) {
  for (int r = 0; r < m_PropList.GetItemCount(); ++r)
    m_PropList.SetItemText(r, column, YesNo(on && m_PropList.GetItemText(r, kColVariant).Find(L"Да") >= 0));
}

// ---- Profiles ----

bool CElemMarkingCompDialog::NewProfil() { return BeginNewProfil(m_ProfilSet, ProfilRecord(), m_strElemGroup); }

bool CElemMarkingCompDialog::ChangeProfil() { return BeginChangeProfil(m_ProfilSet, ProfilRecord(), m_strElemGroup); }

void CElemMarkingCompDialog::UpdateProfil() {
  EndProfilUpdate(m_ProfilSet);
  LoadProfilList();
}

void CElemMarkingCompDialog::OnSetProfil() {
  if (!IsProfilSelected()) return;
  SetDataFromProfil();
  MakePropRows();
  FillPropList();
  UpdateData(FALSE);
}

// The list is the working copy: it goes into the marking data before they go into the record.
void CElemMarkingCompDialog::WriteProfil(bool started) {
  if (!started) return;
  UpdateData(TRUE);
  GetPropListData();
  SetProfilFromData();
  UpdateProfil();
}

void CElemMarkingCompDialog::OnNewProfil() { WriteProfil(NewProfil()); }

void CElemMarkingCompDialog::OnSaveProfil() { WriteProfil(ChangeProfil()); }

void CElemMarkingCompDialog::OnDeleteProfil() {
  if (DeleteSelectedProfil(m_ProfilSet)) LoadProfilList();
}
