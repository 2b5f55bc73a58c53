#include "organisation/layers/ElemLGroupManagerDialog.h"

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerCommands.h"
#include "organisation/layers/LayerGroups.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

const ElemCategoryRow kElemCategoryRows[6] = {
    {L"Элементы", L"Элементы", 2022, 1346, 1344, 1395, 301, 12, 30},
    {L"Маркировка", L"Маркировка", 659, 1349, 1343, 1401, 302, 14, 13},
    {L"Справочные записи", L"Справочные записи", 660, 1354, 1345, 1402, 303, 16, 13},
    {L"Габариты", L"Габариты", 661, 1365, 1347, 1403, 304, 18, 13},
    {L"Расстояния", L"Расстояния", 662, 1366, 1348, 1404, 305, 20, 13},
    {L"Ярлыки", L"Ярлык", 663, 1367, 1350, 1405, 306, 140, 30},
};

namespace {

// Whether the working drawing has a layer of that name.
bool DrawingHasLayer(const CString& name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbLayerTable> table(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  return table && table->has(name);
}

const wchar_t* const kSchemePref = L"KV_SCHEME_PREF";

CString SchemeText(int code) {
  CString text;
  GetStringFromRootDic(kSchemePref, code, text);
  return text;
}

// A copy of the element-group record's chain; null when it is missing or empty.
resbuf* GroupChain() {
  NcDbXrecord* rec = GetXRecFromDict(kElemGroupLayersRec);
  if (!rec) return nullptr;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  rec->close();
  return chain;
}

// The chain into the record (empty: the record keeps no entries); false when the record is missing.
bool WriteGroupChain(const resbuf* chain) {
  NcDbXrecord* rec = GetXRecFromDict(kElemGroupLayersRec);
  if (!rec) return false;
  const bool ok = (chain ? rec->setFromRbChain(*chain) : rec->clearData()) == Nc::eOk;
  rec->close();
  return ok;
}

class Chain {
 public:
  void add(int code, const wchar_t* text) {
    resbuf* rb = ncutNewRb(code);
    nrx::setRbString(rb, text);
    *m_tail = rb;
    m_tail = &rb->rbnext;
  }
  void addCopy(const resbuf* rb) {
    *m_tail = nrx::copyRb(rb);
    m_tail = &(*m_tail)->rbnext;
  }
  resbuf* head = nullptr;
  ~Chain() { FreeRb(head); }

 private:
  resbuf** m_tail = &head;
};

bool HasLayer(const wchar_t* name) {
  if (!name || !*name) return false;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbLayerTable> table(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  NcDbObjectId id;
  return table.openStatus() == Nc::eOk && table->getAt(name, id) == Nc::eOk;
}

bool IsText(const resbuf* rb, int code) { return rb->restype == code && rb->resval.rstring; }

int CategoryOf(const wchar_t* word) {
  for (int c = 0; c < 6; ++c)
    if (CString(word) == kElemCategoryRows[c].word) return c;
  return -1;
}

// The list's exact-match search ignores letter case, as the list box's does.
bool ListHolds(const CListBox& list, const CString& name) { return list.FindStringExact(-1, name) >= 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CElemLGroupManagerDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_ELG_GROUPS, &CElemLGroupManagerDialog::OnSelchangeGroupList)
  ON_BN_CLICKED(IDC_ELG_ADD, &CElemLGroupManagerDialog::OnAddGroup)
  ON_BN_CLICKED(IDC_ELG_DELETE, &CElemLGroupManagerDialog::OnDeleteGroup)
  ON_BN_CLICKED(IDC_ELG_RENAME, &CElemLGroupManagerDialog::OnRenameGroup)
  ON_BN_CLICKED(IDC_ELG_CURRENT, &CElemLGroupManagerDialog::OnSetCurrentGroup)
  ON_BN_CLICKED(IDC_ELG_CHOOSE_FILE, &CElemLGroupManagerDialog::OnChooseFile)
  ON_BN_CLICKED(IDC_ELG_COPY_NAME, &CElemLGroupManagerDialog::OnCopyGroupName)
  ON_BN_CLICKED(IDC_ELG_COPY_ALL, &CElemLGroupManagerDialog::OnCopyGroupAll)
  ON_CONTROL_RANGE(BN_CLICKED, 659, 663, &CElemLGroupManagerDialog::OnFormLayer)
  ON_CONTROL_RANGE(BN_CLICKED, 2022, 2022, &CElemLGroupManagerDialog::OnFormLayer)
  ON_BN_CLICKED(IDC_ELG_FORM_ALL, &CElemLGroupManagerDialog::OnFormAllLayers)
  ON_CONTROL_RANGE(BN_CLICKED, 1395, 1395, &CElemLGroupManagerDialog::OnPickCategoryColor)
  ON_CONTROL_RANGE(BN_CLICKED, 1401, 1405, &CElemLGroupManagerDialog::OnPickCategoryColor)
  ON_BN_CLICKED(IDC_ELG_SAVE_SUFFIXES, &CElemLGroupManagerDialog::OnSaveSuffixes)
  ON_BN_CLICKED(IDC_ELG_SAVE_SETTINGS, &CElemLGroupManagerDialog::OnSaveSettings)
  ON_BN_CLICKED(IDC_ELG_APPLY, &CElemLGroupManagerDialog::OnApplyGroupLayers)
END_MESSAGE_MAP()

CElemLGroupManagerDialog::CElemLGroupManagerDialog(CWnd* pParent) : CDialog(IDD_ELEM_LGROUP_MANAGER, pParent) {
  m_sPrefix = SchemeText(4);
  m_sSeparator = SchemeText(6);
  m_sOpenMark = SchemeText(8);
  m_sCloseMark = SchemeText(9);
  for (int c = 0; c < 6; ++c) m_sSuffixes[c] = SchemeText(kElemCategoryRows[c].suffixCode);
}

void CElemLGroupManagerDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ELG_GROUPS, m_Groups);
  DDX_Control(pDX, IDC_ELG_FILE_GROUPS, m_FileGroups);
  for (int c = 0; c < 6; ++c) {
    DDX_Control(pDX, kElemCategoryRows[c].color, m_Colors[c]);
    DDX_Text(pDX, kElemCategoryRows[c].suffix, m_sSuffixes[c]);
  }
  DDX_Text(pDX, IDC_ELG_PREFIX, m_sPrefix);
  DDX_Text(pDX, IDC_ELG_SEPARATOR, m_sSeparator);
  DDX_Text(pDX, IDC_ELG_OPEN_MARK, m_sOpenMark);
  DDX_Text(pDX, IDC_ELG_CLOSE_MARK, m_sCloseMark);
}

BOOL CElemLGroupManagerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sCurrentGroup = SchemeText(7);
  RefillGroups();
  FillCategoryFields();
  m_Groups.SelectString(0, m_sCurrentGroup);
  return TRUE;
}

void CElemLGroupManagerDialog::OnOK() { EndDialog(IDOK); }

void CElemLGroupManagerDialog::RefillGroups() {
  m_Groups.ResetContent();
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  for (const ElemGroupLayerNode* g = list; g; g = g->next) m_Groups.AddString(g->name);
  FreeElemGroupLayerList(list);
}

bool CElemLGroupManagerDialog::SelectedGroup(CString& name) const {
  const int at = m_Groups.GetCurSel();
  if (at < 0) return false;
  m_Groups.GetText(at, name);
  return true;
}

void CElemLGroupManagerDialog::FillCategoryFields() {
  for (int c = 0; c < 6; ++c) {
    SetDlgItemText(kElemCategoryRows[c].layer, L"");
    m_Colors[c].SetWindowText(L"");
  }
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  for (const ElemGroupLayerNode* g = list; g; g = g->next) {
    if (g->name != m_sCurrentGroup) continue;
    for (const resbuf *cat = g->categories, *lay = g->layers; cat && lay; cat = cat->rbnext, lay = lay->rbnext) {
      const int c = CategoryOf(cat->resval.rstring);
      if (c < 0) continue;
      SetDlgItemText(kElemCategoryRows[c].layer, lay->resval.rstring);
      m_Colors[c].SetWindowText(GetLayerColorName(lay->resval.rstring));
    }
    break;
  }
  FreeElemGroupLayerList(list);
}

void CElemLGroupManagerDialog::OnSelchangeGroupList() {
  CString name;
  if (!SelectedGroup(name)) return;
  m_sCurrentGroup = name;
  SetDlgItemText(IDC_ELG_NAME, name);
  FillCategoryFields();
}

void CElemLGroupManagerDialog::AddGroupToRecord(const CString& name) {
  NcDbXrecord* rec = GetXRecFromDict(kElemGroupLayersRec);
  if (rec) {
    resbuf* chain = nullptr;
    rec->rbChain(&chain);
    resbuf* entry = ncutNewRb(300);
    nrx::setRbString(entry, name);
    resbuf** tail = &chain;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = entry;
    rec->setFromRbChain(*chain);
    rec->close();
    FreeRb(chain);
  }
  m_Groups.AddString(name);
}

void CElemLGroupManagerDialog::OnAddGroup() {
  CString name;
  GetDlgItemText(IDC_ELG_NAME, name);
  if (name.IsEmpty() || !CheckLayerName(L"группы", name)) return;
  if (ListHolds(m_Groups, name)) {
    AfxMessageBox(L"Такая группа уже имеется");
    return;
  }
  AddGroupToRecord(name);
}

void CElemLGroupManagerDialog::OnDeleteGroup() {
  CString name;
  if (!SelectedGroup(name)) {
    AfxMessageBox(L"Не выбрана группа");
    return;
  }
  resbuf* old = GroupChain();
  Chain kept;
  bool inDeleted = false;
  for (const resbuf* rb = old; rb; rb = rb->rbnext) {
    if (rb->restype == 300) inDeleted = IsText(rb, 300) && name == rb->resval.rstring;
    if (!inDeleted) kept.addCopy(rb);
  }
  FreeRb(old);
  WriteGroupChain(kept.head);
  // The drawing's current element group does not go on naming a group that is gone.
  if (SchemeText(7) == name) ModStringInRootDic(kSchemePref, 7, L"");
  SetDlgItemText(IDC_ELG_NAME, L"");
  RefillGroups();
}

void CElemLGroupManagerDialog::OnRenameGroup() {
  CString oldName, newName;
  if (!SelectedGroup(oldName)) {
    AfxMessageBox(L"Не выбрана группа, подлежащая замене");
    return;
  }
  GetDlgItemText(IDC_ELG_NAME, newName);
  if (newName.IsEmpty()) {
    AfxMessageBox(L"Не задано имя группы для замены");
    return;
  }
  if (newName == oldName) {
    AfxMessageBox(L"Старая и новая группы совпадают");
    return;
  }
  if (!CheckLayerName(L"группы", newName)) return;
  if (ListHolds(m_Groups, newName) && newName.CompareNoCase(oldName) != 0) {
    AfxMessageBox(L"Такая группа уже имеется");
    return;
  }
  std::vector<std::pair<CString, CString>> renamed;
  resbuf* chain = GroupChain();
  bool inGroup = false, done = false;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 300) {
      inGroup = !done && IsText(rb, 300) && oldName == rb->resval.rstring;
      if (inGroup) {
        nrx::setRbString(rb, newName);
        done = true;
      }
    } else if (inGroup && IsText(rb, 302)) {
      CString layer = rb->resval.rstring;
      const int at = layer.Find(oldName);
      if (at < 0) continue;
      const CString renamedLayer = layer.Left(at) + newName + layer.Mid(at + oldName.GetLength());
      renamed.push_back({layer, renamedLayer});
      nrx::setRbString(rb, renamedLayer);
    }
  }
  // All or nothing: a group whose record names layers the drawing does not call so is split. A layer of the
  // new name that exists already, or a rename the drawing refuses, leaves everything as it was.
  for (const auto& [from, to] : renamed) {
    // A rename that changes only the letters' case finds its own layer.
    if (!DrawingHasLayer(to) || to.CompareNoCase(from) == 0) continue;
    FreeRb(chain);
    AfxMessageBox(L"Слой \"" + to + L"\" уже имеется в чертеже. Группа не переименована");
    return;
  }
  std::vector<std::pair<CString, CString>> layersDone;
  for (const auto& [from, to] : renamed) {
    if (!DrawingHasLayer(from)) continue;
    if (!RenameLayer(from, to)) {
      for (const auto& [undoFrom, undoTo] : layersDone) RenameLayer(undoTo, undoFrom);
      FreeRb(chain);
      AfxMessageBox(L"Слой \"" + from + L"\" не удалось переименовать в \"" + to + L"\". Группа не переименована");
      return;
    }
    layersDone.push_back({from, to});
  }
  if (chain) WriteGroupChain(chain);
  FreeRb(chain);
  for (const auto& [from, to] : renamed) RenameLayerInLayerGroups(from, to);
  // The drawing's current element group follows its rename.
  if (SchemeText(7) == oldName) ModStringInRootDic(kSchemePref, 7, newName);
  if (m_sCurrentGroup == oldName) m_sCurrentGroup = newName;
  RefillGroups();
}

void CElemLGroupManagerDialog::OnSetCurrentGroup() {
  CString name;
  if (!SelectedGroup(name)) {
    AfxMessageBox(L"Не выбрана группа");
    return;
  }
  ModStringInRootDic(kSchemePref, 7, name);
}

void CElemLGroupManagerDialog::OnChooseFile() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_NOCHANGEDIR, L"Файл dwg|*.dwg|",
                  this);
  if (dlg.DoModal() != IDOK) return;
  m_sFile = dlg.GetPathName();
  m_FileGroups.ResetContent();
  ElemGroupLayerNode* list = GetElemGroupLayerListFromFile(m_sFile);
  for (const ElemGroupLayerNode* g = list; g; g = g->next) m_FileGroups.AddString(g->name);
  FreeElemGroupLayerList(list);
}

void CElemLGroupManagerDialog::OnCopyGroupName() {
  if (m_FileGroups.GetCount() == 0) {
    AfxMessageBox(L"Не сформирован список групп или в выбранном файле группы отсутствуют");
    return;
  }
  const int at = m_FileGroups.GetCaretIndex();
  if (at < 0 || at >= m_FileGroups.GetCount()) {
    AfxMessageBox(L"Не выбрана группа из списка");
    return;
  }
  CString name;
  m_FileGroups.GetText(at, name);
  if (ListHolds(m_Groups, name)) {
    AfxMessageBox(L"Такая группа уже имеется");
    return;
  }
  AddGroupToRecord(name);
}

void CElemLGroupManagerDialog::OnCopyGroupAll() {
  if (m_FileGroups.GetCount() == 0) {
    AfxMessageBox(L"Не сформирован список групп или в выбранном файле группы отсутствуют");
    return;
  }
  if (m_FileGroups.GetSelCount() <= 0) {
    AfxMessageBox(L"Не выбраны группы");
    return;
  }
  ElemGroupLayerNode* list = GetElemGroupLayerListFromFile(m_sFile);
  for (int i = 0; i < m_FileGroups.GetCount(); ++i) {
    if (m_FileGroups.GetSel(i) <= 0) continue;
    CString name;
    m_FileGroups.GetText(i, name);
    if (ListHolds(m_Groups, name)) continue;
    const ElemGroupLayerNode* group = nullptr;
    for (const ElemGroupLayerNode* g = list; g && !group; g = g->next)
      if (g->name == name) group = g;
    if (!group) continue;
    resbuf* chain = GroupChain();
    Chain added;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) added.addCopy(rb);
    FreeRb(chain);
    added.add(300, name);
    for (const resbuf *cat = group->categories, *lay = group->layers; cat && lay; cat = cat->rbnext, lay = lay->rbnext) {
      LayerProps props;
      OpenSideDrawing(m_sFile, lay->resval.rstring, props);
      if (!HasLayer(lay->resval.rstring))
        CreateLayer(lay->resval.rstring, props.color.colorIndex(), props.lineWeight, false, false, false);
      added.add(301, cat->resval.rstring);
      added.add(302, lay->resval.rstring);
    }
    WriteGroupChain(added.head);
    m_Groups.AddString(name);
  }
  FreeElemGroupLayerList(list);
}

void CElemLGroupManagerDialog::FormCategoryLayerName(int category) {
  CString prefix, separator, open, close, suffix, group;
  GetDlgItemText(IDC_ELG_PREFIX, prefix);
  GetDlgItemText(IDC_ELG_SEPARATOR, separator);
  GetDlgItemText(IDC_ELG_OPEN_MARK, open);
  GetDlgItemText(IDC_ELG_CLOSE_MARK, close);
  GetDlgItemText(kElemCategoryRows[category].suffix, suffix);
  SelectedGroup(group);
  SetDlgItemText(kElemCategoryRows[category].layer, prefix + separator + open + group + close + separator + suffix);
  m_Colors[category].SetWindowText(FormatInt(kElemCategoryRows[category].defaultColor));
}

void CElemLGroupManagerDialog::OnFormLayer(UINT nID) {
  for (int c = 0; c < 6; ++c)
    if (kElemCategoryRows[c].form == static_cast<int>(nID)) FormCategoryLayerName(c);
}

void CElemLGroupManagerDialog::OnFormAllLayers() {
  for (int c = 0; c < 6; ++c) FormCategoryLayerName(c);
}

void CElemLGroupManagerDialog::OnPickCategoryColor(UINT nID) {
  for (int c = 0; c < 6; ++c) {
    if (kElemCategoryRows[c].color != static_cast<int>(nID)) continue;
    CString caption;
    m_Colors[c].GetWindowText(caption);
    int color = ColorIndexFromName(caption);
    if (ncedSetColorDialog(color, false, 256)) m_Colors[c].SetWindowText(ColorNameFromIndex(color));
  }
}

void CElemLGroupManagerDialog::OnSaveSuffixes() {
  for (int c = 0; c < 6; ++c) {
    GetDlgItemText(kElemCategoryRows[c].suffix, m_sSuffixes[c]);
    ModStringInRootDic(kSchemePref, kElemCategoryRows[c].suffixCode, m_sSuffixes[c]);
  }
}

void CElemLGroupManagerDialog::OnSaveSettings() {
  const std::pair<int, int> fields[] = {{IDC_ELG_PREFIX, 4}, {IDC_ELG_SEPARATOR, 6}, {IDC_ELG_OPEN_MARK, 8},
                                        {IDC_ELG_CLOSE_MARK, 9}};
  for (const auto& [id, code] : fields) {
    CString text;
    GetDlgItemText(id, text);
    ModStringInRootDic(kSchemePref, code, text);
  }
}

void CElemLGroupManagerDialog::OnApplyGroupLayers() {
  CString layers[6], present[6];
  for (int c = 0; c < 6; ++c) {
    GetDlgItemText(kElemCategoryRows[c].layer, layers[c]);
    present[c] = GetElemGroupLayerName(m_sCurrentGroup, kElemCategoryRows[c].word);
  }
  // Nothing is applied while one of the names could not be a layer's.
  for (const CString& layer : layers)
    if (!layer.IsEmpty() && !CheckLayerName(L"слоя", layer)) return;
  bool frozen = false, off = false, locked = false;
  GetLayerState(present[0], frozen, off, locked);
  resbuf* old = GroupChain();
  Chain rebuilt;
  bool inCurrent = false;
  for (const resbuf* rb = old; rb; rb = rb->rbnext) {
    if (IsText(rb, 300)) {
      inCurrent = m_sCurrentGroup == rb->resval.rstring;
      rebuilt.addCopy(rb);
      if (!inCurrent) continue;
      for (int c = 0; c < 6; ++c) {
        if (layers[c].IsEmpty()) continue;
        rebuilt.add(301, kElemCategoryRows[c].word);
        rebuilt.add(302, layers[c]);
      }
    } else if (!inCurrent && (rb->restype == 301 || rb->restype == 302)) {
      rebuilt.addCopy(rb);
    }
  }
  FreeRb(old);
  if (rebuilt.head) WriteGroupChain(rebuilt.head);
  for (int c = 0; c < 6; ++c) {
    if (layers[c].IsEmpty()) continue;
    const int caption = [&] {
      CString text;
      m_Colors[c].GetWindowText(text);
      return ColorIndexFromName(text);
    }();
    // A caption that names no colour leaves the colour as it is, or gives a new layer its default.
    const int color = caption > 0 ? caption : kElemCategoryRows[c].defaultColor;
    const bool changed = !present[c].IsEmpty() && present[c] != layers[c];
    // The present layer takes the new name when it can, so that its entities go with it.
    if (changed && HasLayer(present[c]) && !HasLayer(layers[c])) RenameLayer(present[c], layers[c]);
    if (!HasLayer(layers[c]))
      CreateLayer(layers[c], color, static_cast<NcDb::LineWeight>(kElemCategoryRows[c].lineWeight), frozen, off,
                  locked);
    if (caption > 0) SetLayerColor(layers[c], caption);
  }
  for (int c = 0; c < 6; ++c) RenameLayerInLayerGroups(present[c], layers[c]);
}

void DocElemGroupLayersManager() {
  CTemporaryResourceOverride resources;
  CElemLGroupManagerDialog dlg;
  dlg.DoModal();
}
