// Changing the listed elements from the element list: cells edited in place, rows deleted, the group edit of
// the selected rows, the selection rows chosen by kind and class, embedded elements shown, rows moved.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameChain.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/SchemeElemAux.h"
#include "marking/LabelEntities.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "organisation/elementlists/GroupProcessingHelp.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/ElemEditDispatch.h"

namespace {

const wchar_t* const kDeleted = L"Удалено";
const wchar_t* const kAnyType = L"любого типа";
// The columns of the selection rows the kind dialog reads and gives back.
constexpr int kKindColumns[] = {1, 2, 3, 4, 6, 7, 8};

// Where an edited cell's text goes: the column, the record and the code.
struct EditedCell {
  int column;
  const wchar_t* record;
  int code;
};
const EditedCell kEditedCells[] = {
    {kColPosition, L"KVE_DRAW", 1},       {kColDesignation, L"KVE_DRAW", 2}, {kColPlacing, L"KVE_CONDITION", 301},
    {kColPurpose, L"KVE_CONDITION", 302}, {kColRooms, L"KVE_CONDITION", 303},
};

std::vector<int> SelectedRows(const CListCtrl& list) {
  std::vector<int> rows;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) rows.push_back(list.GetNextSelectedItem(pos));
  return rows;
}

}  // namespace

void CElementsInfoDialog::RowObject(int row, ads_name name) const {
  GetENameFromListCtrl(&m_List, row, m_aColumnPos[kColId0], name);
}

LRESULT CElementsInfoDialog::OnCellEdited(WPARAM, LPARAM) {
  const int row = m_List.m_nEditedRow, column = m_List.m_nEditedColumn;
  ads_name listed;
  RowObject(row, listed);
  if (!IsValidEName(listed)) return 0;
  const EditedCell* cell = nullptr;
  for (const EditedCell& c : kEditedCells)
    if (m_aColumnPos[c.column] >= 0 && m_aColumnPos[c.column] == column) cell = &c;
  if (!cell) return 0;
  const CString text = m_List.GetItemText(row, column);
  ads_name elem;
  const int role = GetLabelElem(listed, elem);
  if (role == -1) return 0;
  if (role != 1) ads_name_set(listed, elem);
  ModStringInExtDic(elem, cell->record, cell->code, text.GetString());
  RefreshElemMarking(elem, kKeepLayers);
  return 0;
}

void CElementsInfoDialog::OnDeleteRows() {
  const std::vector<int> rows = SelectedRows(m_List);
  if (rows.empty()) {
    AfxMessageBox(L"Не выбраны элементы", MB_OK);
    return;
  }
  for (int row : rows) {
    ads_name obj;
    RowObject(row, obj);
    if (IsValidEName(obj)) {
      const int kind = GetObjKind(obj);
      if (kind == 1) {
        EraseElemMarkingEntities(obj);
        EraseEnt(obj);
      } else if (kind == 0) {
        ads_name host;
        const bool hosted = GetEmbedHostElem(obj, host);
        EraseEnt(obj);
        if (hosted) RefreshElemMarking(host, kKeepLayers);
      }
    }
    for (int c = 0; c < m_List.GetHeaderCtrl().GetItemCount(); ++c) m_List.SetItemText(row, c, kDeleted);
  }
}

void CElementsInfoDialog::OnGroupEdit() {
  const std::vector<int> rows = SelectedRows(m_List);
  if (rows.empty()) {
    AfxMessageBox(L"Не выбраны элементы для редактирования", MB_OK);
    return;
  }
  std::vector<NcDbObjectId> picked;
  for (int row : rows) {
    ads_name obj;
    RowObject(row, obj);
    picked.push_back(IdFromEName(obj));
  }
  ElemGroupChecks checks{};
  ElemGroupFlags flags;
  flags.fill(true);
  flags[14] = false;
  ElemFilterTable table;
  resbuf* chosen = SelectElemsByClass(picked, m_nShowEmbedded ? 0 : 1, 4, checks, flags, table);
  if (!chosen) return;
  int active = 0, scheme = 0, last = 0;
  for (int row = 1; row < 30; ++row) {
    if (table[row][1] == L"-") continue;
    ++active;
    if (table[row][1] == L"Схемный элемент") ++scheme;
    last = row;
  }
  if (scheme != 0 && scheme != active) {
    FreeRb(chosen);
    AfxMessageBox(L"Недопустимое сочетание элементов для редактирования. Выбраны схемные и несхемные элементы", MB_OK);
    return;
  }
  CString purpose = table[last][1], group = table[last][2], kind = table[last][4], cls = table[last][6];
  if (scheme > 1) group.Empty(), kind.Empty();
  ElemIds elems, labels;
  for (const resbuf* rb = chosen; rb; rb = rb->rbnext)
    (GetLabelState(rb->resval.rlname) == 0 ? elems : labels).push_back(IdFromEName(rb->resval.rlname));
  // The editors get working copies, and leave a replaced object's new id in its place.
  ElemIds elemsAfter = elems, labelsAfter = labels.empty() ? elems : labels;
  EditElemGroup(elemsAfter, labelsAfter, purpose, group, kind, cls);
  if (labels.empty()) labelsAfter.clear();
  UpdateRowsAfterGroupEdit(rows, elems, elemsAfter, labels, labelsAfter);
  FreeRb(chosen);
}

void CElementsInfoDialog::UpdateRowsAfterGroupEdit(const std::vector<int>& rows, const ElemIds& elems,
                                                   const ElemIds& elemsAfter, const ElemIds& labels,
                                                   const ElemIds& labelsAfter) {
  UpdateEditedRows(rows, elems, elemsAfter, labels, labelsAfter);
  AddEmbeddedRows(rows);
}

void CElementsInfoDialog::UpdateEditedRows(const std::vector<int>& rows, const ElemIds& elems,
                                           const ElemIds& elemsAfter, const ElemIds& labels,
                                           const ElemIds& labelsAfter) {
  bool replaced = false;
  auto rewrite = [&](int row, NcDbObjectId before, NcDbObjectId after, bool label) {
    ads_name listed;
    ncdbGetAdsName(listed, after);
    if (after != before) {
      SetENameToListCtrl(&m_List, row, m_aColumnPos[kColId0], listed);
      replaced = true;
    }
    ads_name elem;
    ads_name_set(listed, elem);
    if (label && GetLabelElem(listed, elem) == -1) ads_name_set(listed, elem);
    FillElemInfoRow(elem, listed, row, false);
  };
  // Where each object stands in the arrays the editors got, so each row finds its places at once.
  auto places = [](const ElemIds& ids) {
    std::unordered_map<NcDbObjectId, std::vector<std::size_t>> at;
    at.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) at[ids[i]].push_back(i);
    return at;
  };
  const auto elemPlaces = places(elems), labelPlaces = places(labels);
  for (int row : rows) {
    ads_name obj;
    RowObject(row, obj);
    const NcDbObjectId id = IdFromEName(obj);
    if (const auto e = elemPlaces.find(id); e != elemPlaces.end())
      for (std::size_t i : e->second) rewrite(row, id, i < elemsAfter.size() ? elemsAfter[i] : id, false);
    if (const auto l = labelPlaces.find(id); l != labelPlaces.end())
      for (std::size_t i : l->second) rewrite(row, id, i < labelsAfter.size() ? labelsAfter[i] : id, true);
  }
  if (!replaced) return;
  FreeRb(m_pElemList);
  resbuf* tail = nullptr;
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    ads_name obj;
    RowObject(row, obj);
    AppendEName(m_pElemList, tail, obj);
  }
}

void CElementsInfoDialog::AddEmbeddedRows(const std::vector<int>& rows) {
  // The listed objects by id, with the list entry of each: a host is found, and an embedded element known
  // to be listed, without a walk of the list.
  std::unordered_map<NcDbObjectId, resbuf*> listed;
  for (resbuf* rb = m_pElemList; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) listed.emplace(IdFromEName(rb->resval.rlname), rb);
  bool inserted = false;
  for (int row : rows) {
    ads_name obj;
    RowObject(row, obj);
    NcDbObjectIdArray embedded;
    GetEmbedElemList(obj, embedded, false);
    if (embedded.empty()) continue;
    const auto host = listed.find(IdFromEName(obj));
    if (host == listed.end()) continue;
    resbuf* at = host->second;
    for (NcDbObjectId id : embedded) {
      if (listed.count(id)) continue;
      ads_name name;
      ncdbGetAdsName(name, id);
      resbuf* added = ncutNewRb(RTENAME);
      ads_name_set(name, added->resval.rlname);
      added->rbnext = at->rbnext;
      at->rbnext = added;
      at = added;
      listed.emplace(id, added);
      inserted = true;
    }
  }
  if (inserted) FillElemInfoList();
}

void CElementsInfoDialog::OnChooseKinds() {
  CRedactElemGroupDialog dlg(this);
  dlg.m_aGroupFlags.fill(true);
  dlg.m_aGroupFlags[39] = false;
  for (std::size_t i = 0; i < m_aGroupTicks.size(); ++i) dlg.m_aGroupChecks[i] = m_aGroupTicks[i] ? 1 : 0;
  for (const resbuf* rb = m_pElemList; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) dlg.m_aPicked.push_back(IdFromEName(rb->resval.rlname));
  for (int row = 1; row < 30; ++row)
    for (int c : kKindColumns) {
      dlg.m_Table[row][c] = m_Table[row][c];
      if ((c == 4 || c == 6) && dlg.m_Table[row][c].IsEmpty()) dlg.m_Table[row][c] = kAnyType;
    }
  if (dlg.DoModal() != IDOK) return;
  m_aSetTexts = dlg.m_aSchemeFilter;
  for (int row = 1; row < 30; ++row)
    for (int c : kKindColumns) m_Table[row][c] = dlg.m_Table[row][c];
  for (std::size_t i = 0; i < m_aGroupTicks.size(); ++i) m_aGroupTicks[i] = dlg.m_aGroupChecks[i] != 0;
  FillElemInfoList();
}

void CElementsInfoDialog::OnShowEmbedded() {
  m_nShowEmbedded = IsDlgButtonChecked(IDC_ELEM_INFO_EMBEDDED) == BST_CHECKED ? 1 : 0;
  FillElemInfoList();
}

void CElementsInfoDialog::OnMoveRows(UINT nID) {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(KV_NO_ROWS_TO_MOVE, MB_OK);
    return;
  }
  const int step = static_cast<int>(nID) - IDC_ELEM_INFO_UP;
  m_List.MoveSelectedRows(step == 0 || step == 2, step < 2, true);
}

void CElementsInfoDialog::OnHelp() { ShowGroupProcessingHelp(); }
