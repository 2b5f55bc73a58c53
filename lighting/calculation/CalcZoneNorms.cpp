// The norm half of the calculation zone dialog: the norm list and its row, the room and subgroup lists, the
// standard series in the requirement combos, and the requirements, planes and medium taken from the norm.
#include <algorithm>
#include <cwchar>

#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/ZonePickSets.h"
#include "platform/mfc/Database.h"
#include "platform/mfc/MessageBox.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

namespace {

// Zero-based positions that have to agree with both kNormHeaders and the texts array in
// FillNormList. The record column carries the row's index in the recordset, and ChooseNormRow
// reads it back from there to find the record.
constexpr int kSubgroupColumn = 2, kRoomColumn = 4, kRecordColumn = 17;

// Columns 5 to 10 describe the horizontal plane and 11 to 16 repeat the same six values for the
// vertical one, which is why several captions occur twice.
const wchar_t* const kNormHeaders[18] = {
    L"Документ",        L"Группа",        L"Подгруппа",        L"Профиль",         L"Помещение",
    L"Зоны гор.пл-ти",  L"Н гор.пл-ти",   L"Разряд",           L"Подразряд",       L"Общая в комбинированной",
    L"Общая освещ-ть",  L"Зоны верт.пл-ти", L"Н на верт.пл-ти", L"Разряд",          L"Подразряд",
    L"Общая в комбинированной", L"Общая освещ-ть", L"Номер записи"};

const wchar_t kMediaFailure[] = L"Невозможно открыть таблицу  \"Среды помещений по ПУЭ\" :%s";

// A norm number as the list shows it: empty when the norm sets none.
CString NormNumber(double value) { return IsUnsetValue(value) ? CString() : FormatDouble(value, 2); }

// The pieces of a comma list into a list box.
void FillListBox(CListBox& list, const CString& items) {
  // The box is refilled for each newly chosen norm row, so the pieces of the previous row go
  // first. The chain from SplitString belongs to this function and is freed once the box has taken
  // its strings.
  list.ResetContent();
  resbuf* pieces = SplitString(items.GetString(), L',');
  for (const resbuf* rb = pieces; rb; rb = rb->rbnext) list.AddString(rb->resval.rstring);
  FreeRb(pieces);
}

// The format needs exactly one %s, for the database's error text. The exception is deleted here,
// after its text has been copied into the message, so a caller must not touch it afterwards.
void ShowDbFailure(const wchar_t* format, CDBException* e) {
  CString text;
  text.Format(format, e->m_strError.GetString());
  e->Delete();
  AfxMessageBox(text, MB_OK);
}

}  // namespace

// One pass over the whole recordset builds the rows and looks for the zone's own row on the way.
// List row i therefore stands for record i, counted from 0, and the recordset is finally put back
// on the chosen row.
void CCalcZoneDialog::FillNormList() {
  m_NormList.SetExtendedStyle(m_NormList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rc;
  m_NormList.GetWindowRect(&rc);
  const int width = (rc.right - rc.left) / 10;
  // Every column starts at a tenth of the list's width. The integer division hides the record
  // column: a list 800 pixels wide gives 80, and 80 / 1000 is 0.
  for (int col = 0; col < 18; ++col)
    m_NormList.InsertColumn(col, kNormHeaders[col], LVCFMT_LEFT, col == kRecordColumn ? width / 1000 : width);
  const CLightmentNormSet& s = m_NormSet;
  // Row 0 stays chosen when no record matches the zone; of several matching records the last one
  // wins.
  int chosen = 0;
  int i = 0;
  for (m_NormSet.MoveFirst(); !m_NormSet.IsEOF(); m_NormSet.MoveNext(), ++i) {
    const CString texts[18] = {s.m_NormDocName,
                               s.m_BuildGroup,
                               s.m_BuildSubgroup,
                               s.m_Buildprofil,
                               s.m_RoomName,
                               s.m_HorPlaneZone,
                               NormNumber(s.m_HorPlainH),
                               s.m_HorEyeWorkMode,
                               s.m_HorEyeWorkSubmode,
                               NormNumber(s.m_HorCommonInCombinLight),
                               NormNumber(s.m_HorCommonLight),
                               s.m_VertPlaneZone,
                               NormNumber(s.m_VertPlainH),
                               s.m_VertEyeWorkMode,
                               s.m_VertEyeWorkSubmode,
                               NormNumber(s.m_VertCommonInCombinLight),
                               NormNumber(s.m_VertCommonLight),
                               FormatInt(i)};
    m_NormList.InsertItem(i, texts[0]);
    m_NormList.SetItemData(i, static_cast<DWORD_PTR>(i));
    for (int col = 1; col < 18; ++col) m_NormList.SetItemText(i, col, texts[col]);
    // The subgroup and room cells are comma lists, while the zone holds one piece of each, so
    // these two are searched for the piece and the other values are compared whole. A zone room
    // "B" is found in a cell "A,B".
    if (s.m_NormDocName == m_zone.normDoc && s.m_BuildGroup == m_zone.buildGroup &&
        s.m_BuildSubgroup.Find(m_zone.subgroup) >= 0 && s.m_Buildprofil == m_zone.profile &&
        s.m_RoomName.Find(m_zone.room) >= 0 && s.m_HorEyeWorkMode == m_zone.horMode &&
        s.m_HorEyeWorkSubmode == m_zone.horSubmode)
      chosen = i;
  }
  // Selected and focused, so that the list's own key moves start from the chosen row.
  m_NormList.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_NormList.EnsureVisible(chosen, FALSE);
  // Absolute positions count from 1, so row 0 is record 1. The loop above left the recordset at
  // its end, where NormSetReady is false; without this move the room list below would come out
  // empty.
  m_NormSet.SetAbsolutePosition(chosen + 1);
  FillRoomList();
  // Widths are fitted only now that the rows are in. The subgroup and room columns keep their
  // tenth because they hold whole comma lists, and the record column is left out because fitting
  // it to its header would make it visible.
  for (int col = 0; col < 18; ++col)
    if (col != kSubgroupColumn && col != kRoomColumn && col != kRecordColumn)
      m_NormList.SetColumnWidth(col, LVSCW_AUTOSIZE_USEHEADER);
}

// With no current record the box is only emptied. The selection follows m_zone.room, which this
// method reads but does not change.
void CCalcZoneDialog::FillRoomList() {
  FillListBox(m_RoomList, NormSetReady() ? m_NormSet.m_RoomName : CString());
  SelectListBoxItemByText(&m_RoomList, m_zone.room);
}

void CCalcZoneDialog::FillSubgroupList() {
  FillListBox(m_SubgroupList, NormSetReady() ? m_NormSet.m_BuildSubgroup : CString());
  SelectListBoxItemByText(&m_SubgroupList, m_zone.subgroup);
}

// The combos are cleared only after the table has opened, so a failed query leaves them as they
// were. The items are written with two-digit FormatDouble, and ApplyNormLightment searches them by
// the same format; changing one without the other would break that match.
void CCalcZoneDialog::FillStdLightmentCombos() {
  CStdLightment set;
  g_strSQL = L"SELECT * FROM \"Стандартный ряд освещённостей\"";
  try {
    set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
  } catch (CDBException* e) {
    ShowDbFailure(L"Невозможно открыть таблицу \"Стандартный ряд освещённостей\" :%s", e);
    return;
  }
  for (const Requirement& r : kRequirements) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(r.id));
    combo->ResetContent();
    combo->EnableWindow(TRUE);
  }
  for (; !set.IsEOF(); set.MoveNext())
    for (const Requirement& r : kRequirements)
      static_cast<CComboBox*>(GetDlgItem(r.id))->AddString(FormatDouble(set.m_Lightment, 2));
  set.Close();
}

// Runs when the box is clicked and again for each newly chosen norm row, so it takes the mode from
// the check box each time. With the box set the combos are locked and filled from the norm; with
// it clear they are only unlocked and keep their present texts.
void CCalcZoneDialog::ApplyNormLightment() {
  m_zone.normLightment = IsDlgButtonChecked(IDC_ZONE_NORM_LIGHTMENT) ? 1 : 0;
  for (const Requirement& r : kRequirements) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(r.id));
    combo->EnableWindow(m_zone.normLightment ? FALSE : TRUE);
    if (!m_zone.normLightment || !NormSetReady()) continue;
    const double value = m_NormSet.*r.norm;
    // The exact search compares whole items, so "20" does not stop at "200".
    const int at = IsUnsetValue(value) ? -1 : combo->FindStringExact(-1, FormatDouble(value, 2));
    // Selecting -1 clears the edit field, so the "not normalised" text has to be written after
    // this call.
    combo->SetCurSel(at);
    if (at < 0) combo->SetWindowText(kNotNormalised);
  }
  if (!m_zone.normLightment || !NormSetReady()) return;
  // Pulsation and discomfort are not among the seven requirement combos; their numbers go in as
  // plain text, with no search in the standard series.
  const struct {
    int id;
    double value;
  } hidden[] = {{IDC_ZONE_PULS, m_NormSet.m_PulsRate}, {IDC_ZONE_DISKOMF, m_NormSet.m_DiskomfRate}};
  for (const auto& h : hidden)
    SetDlgItemText(h.id, IsUnsetValue(h.value) ? CString(kNotNormalised) : FormatDouble(h.value, 2));
}

void CCalcZoneDialog::ApplyNormPlanes() {
  const int planeIds[2][2] = {{IDC_ZONE_HOR_PLANE, IDC_ZONE_HOR_HEIGHT}, {IDC_ZONE_VERT_PLANE, IDC_ZONE_VERT_HEIGHT}};
  if (!IsDlgButtonChecked(IDC_ZONE_NORM_PLANES)) {
    m_zone.normPlanes = 0;
    for (const auto& p : planeIds)
      for (int id : p) GetDlgItem(id)->EnableWindow(TRUE);
    return;
  }
  m_zone.normPlanes = 1;
  // Only the two plane check boxes are locked here. A height field is locked further down, at the
  // moment the norm row supplies its number.
  for (const auto& p : planeIds) GetDlgItem(p[0])->EnableWindow(FALSE);
  if (!NormSetReady()) return;
  const struct {
    const CString& zone;
    double height;
    int check, edit;
  } planes[] = {{m_NormSet.m_HorPlaneZone, m_NormSet.m_HorPlainH, IDC_ZONE_HOR_PLANE, IDC_ZONE_HOR_HEIGHT},
                {m_NormSet.m_VertPlaneZone, m_NormSet.m_VertPlainH, IDC_ZONE_VERT_PLANE, IDC_ZONE_VERT_HEIGHT}};
  for (const auto& p : planes) {
    // The norm table marks a plane it does not normalise with this exact word; any other text,
    // even an empty one, ticks the plane.
    const bool normalised = p.zone != L"Нет";
    if (!normalised) {
      SetDlgItemText(p.edit, L"");
      CheckDlgButton(p.check, BST_UNCHECKED);
      continue;
    }
    CheckDlgButton(p.check, BST_CHECKED);
    if (IsUnsetValue(p.height)) continue;
    GetDlgItem(p.edit)->EnableWindow(FALSE);
    SetDlgItemText(p.edit, FormatDouble(p.height, 2));
  }
}

// The departmental document's prototype table carries the document's name (the zone's KVE_CONDITION 2);
// the prototype is the zone's room.
void CCalcZoneDialog::ApplyNormMedia() {
  // The mode is settled first, then one of two fills follows: the media the norm allows for the
  // room's prototype, to choose from in the combo, or the zone's single medium in a locked combo
  // beside the pick button.
  CWnd* pick = GetDlgItem(IDC_ZONE_MEDIA_PICK);
  m_zone.normMedia = IsDlgButtonChecked(IDC_ZONE_NORM_MEDIA) ? 1 : 0;
  if (m_zone.normMedia) {
    pick->EnableWindow(FALSE);
    m_MediaCombo.EnableWindow(TRUE);
    if (m_zone.docKind == L"основной") {
      AfxMessageBox(L"Не установлен ведомственный нормативный документ! \nПОЯСНЕНИЕ: Для задания сред помещений по "
                    L"нормативным документам необходимо установить нормативный документ, в котором указаны прототипы "
                    L"помещений, и соответствующие этим прототипам характеристики среды.",
                    MB_OK);
      // The box is cleared again, and the medium is then the zone's own as without it (the first of the
      // table when the zone has none).
      CheckDlgButton(IDC_ZONE_NORM_MEDIA, BST_UNCHECKED);
      m_zone.normMedia = 0;
    }
  }
  // Tested a second time because the block above may have just withdrawn the mode.
  if (m_zone.normMedia) {
    CDepartDocSet prototype;
    bool found = false;
    try {
      // The end of the set is asked for only after a successful open. A database error and a
      // missing prototype both leave found false and give the same message.
      found = prototype.OpenPrototype(m_zone.normDoc, m_zone.room) && !prototype.IsEOF();
    } catch (CDBException* e) {
      e->Delete();
    }
    if (!found) {
      AfxMessageBox(L"Ошибка в базе: В таблице отсутствует установленный прототип помещения", MB_OK);
      return;
    }
    // The codes are copied before the set they belong to is closed.
    const CString codes = prototype.m_Media;
    prototype.Close();
    m_MediaCombo.ResetContent();
    resbuf* pieces = SplitString(codes.GetString(), L',');
    for (const resbuf* rb = pieces; rb; rb = rb->rbnext) {
      // Each code is looked up by a query of its own, its value bound to the question mark before
      // the set opens. Codes "1,2" give two queries and up to two names; a code without a row adds
      // nothing.
      CMediaSet media;
      g_strSQL = L"SELECT * FROM \"Среды помещений по ПУЭ\" WHERE Code=?";
      media.m_kvParams = {rb->resval.rstring};
      try {
        media.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
      } catch (CDBException* e) {
        ShowDbFailure(kMediaFailure, e);
        FreeRb(pieces);
        return;
      }
      if (!media.IsEOF()) m_MediaCombo.AddString(media.m_Name);
      media.Close();
    }
    FreeRb(pieces);
    m_MediaCombo.SetCurSel(0);
    return;
  }
  m_MediaCombo.ResetContent();
  pick->EnableWindow(TRUE);
  m_MediaCombo.EnableWindow(FALSE);
  // A medium the zone already has is kept. The default takes name and code from the same row, so
  // that the two stay a pair.
  if (m_zone.media.IsEmpty()) {
    CMediaSet media;
    g_strSQL = L"SELECT * FROM \"Среды помещений по ПУЭ\"";
    try {
      media.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
    } catch (CDBException* e) {
      ShowDbFailure(kMediaFailure, e);
      return;
    }
    if (!media.IsEOF()) {
      m_zone.media = media.m_Name;
      m_sMediaCode = media.m_Code;
    }
    media.Close();
  }
  // AddString returns the index where the item landed, so the right item is selected even if the
  // combo sorts.
  m_MediaCombo.SetCurSel(m_MediaCombo.AddString(m_zone.media));
}

// A row of -1, when nothing is selected, changes nothing. The recordset must move first, because
// the four calls after it read its current record: cell text "4" leads to position 5.
void CCalcZoneDialog::ChooseNormRow(int row) {
  if (row < 0 || !m_NormSet.IsOpen()) return;
  const int record = static_cast<int>(std::wcstol(m_NormList.GetItemText(row, kRecordColumn).GetString(), nullptr, 10));
  m_NormSet.SetAbsolutePosition(record + 1);
  FillSubgroupList();
  FillRoomList();
  ApplyNormLightment();
  ApplyNormPlanes();
}

void CCalcZoneDialog::OnClickNormList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  ChooseNormRow(m_NormList.GetNextItem(-1, LVNI_SELECTED));
}

void CCalcZoneDialog::OnKeydownNormList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  const int count = m_NormList.GetItemCount();
  int row = m_NormList.GetNextItem(-1, LVNI_SELECTED);
  switch (key->wVKey) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_HOME: row = 0; break;
    case VK_END: row = count - 1; break;
    default: return;
  }
  // Also needed by the clamp below, whose upper bound would be -1 for an empty list.
  if (count == 0) return;
  // In a list of 10 rows, Down on row 9 gives 10 and is held at 9; Up with nothing selected gives
  // -2 and becomes 0.
  row = std::clamp(row, 0, count - 1);
  // The key notification comes before the list moves by itself. Only the selection is set here,
  // not the focus, so the list's own step from the focused row ends on this same row instead of
  // one further.
  m_NormList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  m_NormList.EnsureVisible(row, FALSE);
  ChooseNormRow(row);
}

// Without a selection the index is -1 and the zone keeps the room it had.
void CCalcZoneDialog::OnSelchangeRooms() {
  if (m_RoomList.GetCurSel() >= 0) m_RoomList.GetText(m_RoomList.GetCurSel(), m_zone.room);
}

void CCalcZoneDialog::OnSelchangeSubgroups() {
  if (m_SubgroupList.GetCurSel() >= 0) m_SubgroupList.GetText(m_SubgroupList.GetCurSel(), m_zone.subgroup);
}

// The work sits in separate methods because ChooseNormRow repeats the first two for a newly chosen
// row.
void CCalcZoneDialog::OnNormLightment() { ApplyNormLightment(); }
void CCalcZoneDialog::OnNormPlanes() { ApplyNormPlanes(); }
void CCalcZoneDialog::OnNormMedia() { ApplyNormMedia(); }
