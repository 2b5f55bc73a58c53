#include "annotation/LabelControl.h"

#include <memory>

#include "annotation/CommandHolders.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/commands/UtilityCommands.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";

// The chosen set of one drawing, released with it.
struct CLabelControlSet {
  resbuf* set = nullptr;
  CLabelControlSet() = default;
  CLabelControlSet(const CLabelControlSet&) = delete;
  CLabelControlSet& operator=(const CLabelControlSet&) = delete;
  ~CLabelControlSet() { FreeRb(set); }
};

NcApDataManager<CLabelControlSet>& ChosenSets() {
  static NcApDataManager<CLabelControlSet> sets;
  return sets;
}

int LabelKind(const ads_name ent) {
  int kind = 0;
  GetIntFromExtDic(ent, kWhat, 60, kind);
  return kind;
}

// The entity at a code, when it names a live one.
bool ValidRef(const ads_name ent, const wchar_t* rec, int code, ads_name ref) {
  ref[0] = ref[1] = 0;
  return GetENameFromExtDic(ent, rec, code, ref) && !ads_name_nil(ref) && IsValidEName(ref);
}

// Whether one of the element's records names the label (a valid entity other than the element).
bool ElemListsLabel(const ads_name elem, const ads_name label) {
  bool found = false;
  LabelRecNode* recs = GetElemLabelRecList(elem, false);
  for (const LabelRecNode* r = recs; r && !found; r = r->next)
    found = !IsEqualEName(r->ent, elem) && IsEqualEName(r->ent, label);
  FreeLabelRecList(recs);
  return found;
}

// The label's marking texts go and its slots name the label itself; then its KVE_WHAT.
void UnmakeLabel(const ads_name label) {
  for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"})
    for (int code = 330; code <= 339; ++code) {
      ads_name text;
      if (!GetElemMarkingEntity(label, rec, code, text)) continue;
      EraseEnt(text);
      ModENameInExtDic(label, rec, code, label);
    }
  RemoveExtDicRec(label, kWhat);
}

std::vector<NcDbObjectId> SpaceEntities() {
  std::vector<NcDbObjectId> ids;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForRead);
  if (space.openStatus() != Nc::eOk) return ids;
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw) != Nc::eOk || !raw) return ids;
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk) ids.push_back(id);
  }
  return ids;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLabelControlDialog, CDialog)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_REPAIR, &CLabelControlDialog::OnRepair)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_MODELESS, &CLabelControlDialog::OnModeless)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_OBJECT, &CLabelControlDialog::OnZoomObject)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_LINK, &CLabelControlDialog::OnZoomLink)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_OBJECT, &CLabelControlDialog::OnSelectObject)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_LINK, &CLabelControlDialog::OnSelectLink)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_BACK, &CLabelControlDialog::OnZoomBack)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_BACK, &CLabelControlDialog::OnSelectBack)
END_MESSAGE_MAP()

CLabelControlDialog::CLabelControlDialog(CWnd* pParent) : CDialog(IDD_LABEL_CONTROL, pParent) {}

void CLabelControlDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LABEL_CONTROL_LIST, m_List);
}

BOOL CLabelControlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  m_List.GetWindowRect(&rc);
  const int w = rc.right - rc.left;
  struct Column {
    const wchar_t* header;
    int width;
  };
  const Column columns[] = {{L"Объект", w / 7 / 2},           {L"Обозначение", w / 7},
                            {L"ID0", w / 7 / 1000},            {L"ID1", w / 7 / 1000},
                            {L"Ссылка", w / 7 / 2},            {L"ID0", w / 7 / 2 / 1000},
                            {L"ID1", w / 7 / 2 / 1000},        {L"Существование", w / 7},
                            {L"Обратная ссылка", w / 7 / 2},   {L"ID0", w / 7 / 1000},
                            {L"ID1", w / 7 / 1000},            {L"Существование", w / 7},
                            {L"Отчёт", w / 7 * 3}};
  int index = 0;
  for (const Column& c : columns) {
    m_List.InsertColumn(index, c.header, LVCFMT_CENTER, c.width);
    ++index;
  }
  FillReport();
  return TRUE;
}

void CLabelControlDialog::FillReport() {
  int row = 0;
  for (const resbuf* rb = m_pSet; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME || !IsValidEName(rb->resval.rlname)) continue;
    const ads_name& ent = rb->resval.rlname;
    if (LabelKind(ent) == 0) {
      // Every record, those naming nothing valid too.
      resbuf* names = GetExtDicRecNames(ent, L"KVE_LABEL");
      if (!names) continue;
      CString designation;
      GetStringFromExtDic(ent, L"KVE_DRAW", 2, designation);
      bool first = true;
      for (const resbuf* n = names; n; n = n->rbnext, ++row) {
        m_List.InsertItem(row, first ? L"элемент" : L"");
        if (first) m_List.SetItemText(row, m_nDesignation, designation);
        first = false;
        SetENameToListCtrl(&m_List, row, m_nObjId, ent);
        m_List.SetItemText(row, m_nLink, L"ярлык");
        ads_name label;
        if (!ValidRef(ent, n->resval.rstring, 330, label)) {
          m_List.SetItemText(row, m_nLinkExists, L"не существует");
          continue;
        }
        SetENameToListCtrl(&m_List, row, m_nLinkId, label);
        m_List.SetItemText(row, m_nLinkExists, L"существует");
        m_List.SetItemText(row, m_nBack, L"элемент");
        ads_name back;
        if (!ValidRef(label, kWhat, 330, back) || IsEqualEName(back, label)) {
          m_List.SetItemText(row, m_nBackExists, L"не существует");
          continue;
        }
        SetENameToListCtrl(&m_List, row, m_nBackId, back);
        m_List.SetItemText(row, m_nBackExists, L"существует");
        m_List.SetItemText(row, m_nReport, IsEqualEName(back, ent) ? L"ярлык ссылается на указанный элемент"
                                                                   : L"ярлык ссылается на другой элемент");
      }
      FreeRb(names);
      continue;
    }
    m_List.InsertItem(row, L"ярлык");
    SetENameToListCtrl(&m_List, row, m_nObjId, ent);
    m_List.SetItemText(row, m_nLink, L"элемент");
    ads_name elem;
    if (!ValidRef(ent, kWhat, 330, elem) || IsEqualEName(elem, ent)) {
      m_List.SetItemText(row, m_nLinkExists, L"не существует");
      ++row;
      continue;
    }
    SetENameToListCtrl(&m_List, row, m_nLinkId, elem);
    m_List.SetItemText(row, m_nLinkExists, L"существует");
    CString designation;
    GetStringFromExtDic(elem, L"KVE_DRAW", 2, designation);
    m_List.SetItemText(row, m_nDesignation, designation);
    m_List.SetItemText(row, m_nBack, L"ярлык");
    if (ElemListsLabel(elem, ent)) {
      m_List.SetItemText(row, m_nBackExists, L"существует");
      SetENameToListCtrl(&m_List, row, m_nBackId, elem);
      m_List.SetItemText(row, m_nReport, L"элемент ссылается на указанный ярлык");
    } else {
      resbuf* names = GetExtDicRecNames(elem, L"KVE_LABEL");
      m_List.SetItemText(row, m_nReport, names ? L"элемент ссылается на другие ярлыки" : L"у элемента нет ярлыков");
      FreeRb(names);
    }
    ++row;
  }
}

bool CLabelControlDialog::GetSelectedEName(int column, ads_name ename) {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(L"Не выбран элемент");
    return false;
  }
  if (m_List.GetItemText(row, column).IsEmpty()) {
    AfxMessageBox(L"Такой объект не существует");
    return false;
  }
  GetENameFromListCtrl(&m_List, row, column, ename);
  return true;
}

void CLabelControlDialog::EndWithTarget(int column, int action) {
  if (!GetSelectedEName(column, m_Target)) return;
  m_nAction = action;
  EndDialog(IDOK);
}

void CLabelControlDialog::OnRepair() { RemoveWrongLabelLinks(); }

void CLabelControlDialog::OnModeless() { EnableWindow(TRUE); }

void RemoveWrongLabelLinks() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NameChain elems{GetElemList(db, false, 0, ElemFilterTexts{}, false)};
  for (const resbuf* e = elems.rb; e; e = e->rbnext) {
    const ads_name& elem = e->resval.rlname;
    NameChain names{GetExtDicRecNames(elem, L"KVE_LABEL")};
    for (const resbuf* n = names.rb; n; n = n->rbnext) {
      ads_name label, back;
      const bool kept = ValidRef(elem, n->resval.rstring, 330, label) && !IsEqualEName(label, elem) &&
                        GetENameFromExtDic(label, kWhat, 330, back) && IsEqualEName(back, elem);
      if (!kept) RemoveExtDicRec(elem, n->resval.rstring);
    }
  }
  for (NcDbObjectId id : SpaceEntities()) {
    ads_name label;
    if (ncdbGetAdsName(label, id) != Nc::eOk || LabelKind(label) != 1) continue;
    ads_name elem;
    if (!ValidRef(label, kWhat, 330, elem) || IsEqualEName(elem, label)) {
      UnmakeLabel(label);
    } else if (!ElemListsLabel(elem, label)) {
      ModENameInExtDic(label, kWhat, 330, label);
      UnmakeLabel(label);
    }
  }
}

void LabelControl() {
  CTemporaryResourceOverride resources;
  CLabelControlSet& chosen = ChosenSets().docData();
  if (chosen.set && AfxMessageBox(L"Обновить набор элементов?", MB_YESNO) == IDYES) FreeRb(chosen.set);
  if (!chosen.set) {
    ncutPrintf(L"\nУКАЖИТЕ НАБОР ЭЛЕМЕНТОВ");
    SelectionSet picked;
    picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
    if (!picked.ok) {
      AfxMessageBox(L"Не указаны графические примитивы");
      return;
    }
    resbuf** tail = &chosen.set;
    for (NcDbObjectId id : picked.Ids()) {
      ads_name ent;
      if (ncdbGetAdsName(ent, id) != Nc::eOk || !HasExtDicRec(ent, kWhat)) continue;
      *tail = ncutNewRb(RTENAME);
      ads_name_set(ent, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
  }
  CLabelControlDialog dlg;
  dlg.m_pSet = chosen.set;
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_nAction == 0 || dlg.m_nAction == 1) {
    ZoomToEnt(dlg.m_Target);
  } else if (dlg.m_nAction == 2 || dlg.m_nAction == 3) {
    ads_name ss;
    if (ncedSSAdd(dlg.m_Target, nullptr, ss) != RTNORM) return;
    ncedSSSetFirst(ss, nullptr);
    ncedSSFree(ss);
  }
}
