#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"

#include "drawingdata/Layers.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/PlaceElemBlocks.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <set>

#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemKindsSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/SelectCondImageDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Recordset.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"
#include "elements/insertion/ElemListItems.h"

namespace {

const wchar_t* const kDraw = L"KVE_DRAW";

void AddOnce(CComboBox* combo, const CString& text) {
  if (combo->FindStringExact(-1, text) < 0) combo->AddString(text);
}

CComboBox* Combo(CWnd* dlg, int id) {
  CWnd* w = dlg->GetDlgItem(id);
  return w && w->GetClassName().CompareNoCase(L"ComboBox") == 0 ? static_cast<CComboBox*>(w) : nullptr;
}

CListBox* ListBox(CWnd* dlg, int id) {
  CWnd* w = dlg->GetDlgItem(id);
  return w && w->GetClassName().CompareNoCase(L"ListBox") == 0 ? static_cast<CListBox*>(w) : nullptr;
}

void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on);
}

void Show(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

bool ReadText(CWnd* dlg, int id, CString& value) {
  if (!dlg->GetDlgItem(id)) return false;
  dlg->GetDlgItemText(id, value);
  return true;
}

void ShowText(CWnd* dlg, int id, const CString& value) {
  if (dlg->GetDlgItem(id)) dlg->SetDlgItemText(id, value);
}

// Luminaires described by photometric files, whose "database" is a folder of them.
bool IsPhotometricCode(const CString& code) { return code == L"КИ.СВЕТИЛЬНИК.LDT" || code == L"КИ.СВЕТИЛЬНИК.IES"; }

// A row of a catalogue's "Классы" table as the dialog keeps it.
struct ClassRow {
  CString name, tables, interfaceCode, images, blocks, prefix;
};

// The class rows of a catalogue database that serve the kind in the group: a named class whose kind is empty
// or the kind and whose groups are empty or hold the group; a row without an interface code takes the default.
std::vector<ClassRow> KindClassRows(CDatabaseEx& db, const CString& format, const CString& kind, const CString& group,
                                    const CString& defInterfaceCode) {
  std::vector<ClassRow> rows;
  CElemClassSet classes(format, &db);
  if (classes.OpenSQL(L"SELECT * FROM \"Классы\"") != 1) return rows;
  for (; !classes.IsEOF(); classes.MoveNext()) {
    if (classes.m_ClassName.IsEmpty()) continue;
    if (!classes.m_KindName.IsEmpty() && classes.m_KindName != kind) continue;
    if (!classes.m_ElemGroups.IsEmpty() && classes.m_ElemGroups.Find(group) < 0) continue;
    rows.push_back({classes.m_ClassName, classes.m_TableName,
                    classes.m_InterfaceCode.IsEmpty() ? defInterfaceCode : classes.m_InterfaceCode,
                    classes.m_ImageList, classes.m_BlockList, classes.m_Prefix});
  }
  classes.Close();
  return rows;
}

}  // namespace

CString& ExtractBetween(CString& out, const CString& text, const wchar_t delimiters[2]) {
  int first = text.Find(delimiters[0]);
  if (first < 0) {
    out = text;
    return out;
  }
  int second = text.Find(delimiters[1], first + 1);
  out = second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1);
  return out;
}

CElemInsertDialog::CElemInsertDialog(UINT nIDTemplate, CWnd* pParent) : CCommonInsertDialog(nIDTemplate, pParent) {
  for (int i = 0; i < 19; ++i) m_nOrder[i] = i + 1;
}

CElemInsertDialog::~CElemInsertDialog() { CloseElemDatabase(); }

BEGIN_MESSAGE_MAP(CElemInsertDialog, CCommonInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_SERIA, &CElemInsertDialog::OnSelchangeSeria)
  ON_LBN_SELCHANGE(IDC_ELEM_SERIA, &CElemInsertDialog::OnSelchangeSeria)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CElemInsertDialog::OnSelchangeBase)
  ON_BN_CLICKED(IDC_ELEM_NEXT_DESIGNATION, &CElemInsertDialog::OnNextDesignation)
  ON_BN_CLICKED(IDC_ELEM_BY_COUNT, &CElemInsertDialog::OnByCount)
  ON_BN_CLICKED(IDC_ELEM_BY_LENGTH, &CElemInsertDialog::OnByLength)
  ON_BN_CLICKED(IDC_ELEM_DESIGNED, &CElemInsertDialog::OnDesigned)
  ON_BN_CLICKED(IDC_ELEM_GROUP_COUNT_HELP, &CElemInsertDialog::OnGroupCountHelp)
  ON_BN_CLICKED(IDC_ELEM_CLASS_PREFIX, &CElemInsertDialog::SetPrefixFromClass)
  ON_BN_CLICKED(IDC_INSERT_CHOOSE_SYMBOL, &CElemInsertDialog::OnChooseElemSymbol)
  ON_BN_CLICKED(IDC_INSERT_SPECIFICATION, &CElemInsertDialog::OnSpecMarking)
  ON_BN_CLICKED(IDC_ELEM_EMBEDDED, &CElemInsertDialog::OnEmbeddedElems)
END_MESSAGE_MAP()

void CElemInsertDialog::OnEmbeddedElems() {
  if (m_idFirstElem.isNull()) return;
  NcDbObjectIdArray listed;
  if (GetInsertionServices().ShowEmbeddedElems(this, m_idFirstElem, CString(), -1, listed)) m_aEmbeddedElems = listed;
}

void CElemInsertDialog::GetGroupKinds(CStringArray& kinds) const {
  for (INT_PTR i = 0; i < m_aKindNames.GetSize(); ++i)
    for (const CString& kind : ElemListItems(m_aKindNames[i])) kinds.Add(kind);
}

void CElemInsertDialog::OnSpecMarking() {
  CTemporaryResourceOverride resources;
  CElemSpecMarkingDialog dlg(IDD_ELEM_SPEC_MARKING, this);
  dlg.m_pSpecData = this;
  dlg.DoModal();
}

void CElemInsertDialog::OnChooseElemSymbol() {
  CSelectElemCondImageDialog dlg(this);
  dlg.CatalogDatabase = &m_db;
  dlg.ClassName = ClassName;
  dlg.InterfaceCode = m_sInterfaceCode;
  dlg.ClassFormat = m_sClassTableFormat;
  // The choice starts in the folder of the present symbol.
  CString file = m_sBlockFile;
  file.Replace(L'/', L'\\');
  CString root = g_strElementsPath;
  root.Replace(L'/', L'\\');
  if (!root.IsEmpty() && file.Left(root.GetLength() + 1).CompareNoCase(root + L"\\") == 0) {
    CString rest = file.Mid(root.GetLength() + 1);
    int slash = rest.ReverseFind(L'\\');
    if (slash > 0) dlg.SubFolder = rest.Left(slash);
  }
  if (dlg.DoModal() != IDOK || dlg.SymbolName.IsEmpty()) return;
  m_sBlockName = dlg.SymbolName;
  m_sBlockFile = dlg.SymbolPath;
  Invalidate();  // the preview is painted with the dialog
}

void CElemInsertDialog::DoDataExchange(CDataExchange* pDX) {
  CCommonInsertDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_ELEM_DESIGNED)) DDX_Check(pDX, IDC_ELEM_DESIGNED, m_bDesigned);
  const struct {
    int id;
    CString CElemInsertDialog::*member;
  } texts[] = {{IDC_ELEM_DESIGNATION, &CElemInsertDialog::m_sDesignation},
               {IDC_ELEM_POSITION, &CElemInsertDialog::m_sPosition},
               {IDC_ELEM_PREFIX, &CElemInsertDialog::m_sDesigPrefix},
               {IDC_ELEM_SUFFIX, &CElemInsertDialog::m_sDesigSuffix},
               {IDC_ELEM_ASSIGNMENT, &CElemInsertDialog::m_sAssignment},
               {IDC_ELEM_ROOMS, &CElemInsertDialog::m_sRooms},
               {IDC_ELEM_PLACEMENT, &CElemInsertDialog::m_sPlacement}};
  for (const auto& t : texts)
    if (GetDlgItem(t.id)) DDX_Text(pDX, t.id, this->*t.member);
  if (GetDlgItem(IDC_ELEM_HEIGHT)) DDX_Number(pDX, IDC_ELEM_HEIGHT, m_dInstallHeight, KvDomain::NonNegative);
  if (GetDlgItem(IDC_ELEM_GROUP_COUNT)) DDX_Number(pDX, IDC_ELEM_GROUP_COUNT, m_nGroupCount, KvDomain::Count);
}

bool CElemInsertDialog::IsPhotometricKind() const { return IsPhotometricCode(m_sDefInterfaceCode); }

BOOL CElemInsertDialog::OnInitDialog() {
  CCommonInsertDialog::OnInitDialog();
  if (!m_bEdit) {
    m_bConfirmed = 0;
    Enable(this, IDC_ELEM_EMBEDDED, false);
  } else {
    ShowText(this, IDC_ELEM_DESIGNATION, m_sDesignation);
    ShowText(this, IDC_ELEM_POSITION, m_sPosition);
  }
  LoadKindRows();
  FillKindCombo();
  FillBaseCombo();
  FindKindRow();
  if (IsPhotometricKind() || OpenElemDatabase()) {
    LoadClasses();
    FillClassCombo();
    FillBaseAccessCombo();
    if (!IsPhotometricKind() && !m_bEdit && !m_bTemplateFromElem) SetPrefixFromClass();
  }
  if (m_sBlockName.IsEmpty() && m_aClassBlockLists.GetSize() > 0) ChooseClassSymbol();
  ShowText(this, IDC_ELEM_MARK, Mark);
  ShowText(this, IDC_ELEM_LENGTH, FormatDouble(m_dLength, 2));
  ShowText(this, IDC_ELEM_ALLOWANCE_ABS, FormatDouble(m_dAllowanceAbs, 2));
  ShowText(this, IDC_ELEM_ALLOWANCE_REL, FormatDouble(m_dAllowanceRel, 2));
  ShowText(this, IDC_ELEM_PLACEMENT, m_sPlacement);
  ShowText(this, IDC_ELEM_ASSIGNMENT, m_sAssignment);
  ShowText(this, IDC_ELEM_ROOMS, m_sRooms);
  ShowText(this, IDC_ELEM_GROUP_COUNT, FormatInt(m_nGroupCount));
  if (GetDlgItem(IDC_ELEM_LENGTH_FROM_DRAWING)) CheckDlgButton(IDC_ELEM_LENGTH_FROM_DRAWING, m_bLengthFromDrawing);
  if (GetDlgItem(IDC_ELEM_BY_COUNT)) CheckDlgButton(IDC_ELEM_BY_COUNT, m_nAccounting == 0);
  if (GetDlgItem(IDC_ELEM_BY_LENGTH)) CheckDlgButton(IDC_ELEM_BY_LENGTH, m_nAccounting == 1);
  if (GetDlgItem(IDC_ELEM_DESIGNED)) CheckDlgButton(IDC_ELEM_DESIGNED, m_bDesigned);
  EnableLengthControls();
  Enable(this, IDC_ELEM_GROUP_EDIT, m_bEdit && m_aElemIds.size() != 1);
  if (m_sTable == kNoCatalogAccess)
    Enable(this, IDC_ELEM_BASE_BUTTON, false);
  else
    Enable(this, IDC_ELEM_MARK, false);
  return TRUE;
}

void CElemInsertDialog::OnOK() {
  CloseElemDatabase();
  m_bConfirmed = 1;
  CCommonInsertDialog::OnOK();
}

void CElemInsertDialog::OnCancel() {
  CloseElemDatabase();
  CCommonInsertDialog::OnCancel();
}

bool CElemInsertDialog::OpenDatabase(const CString& name, CDatabaseEx& db) {
  return OpenCatalogDatabase(name, &db) != FALSE;
}

bool CElemInsertDialog::OpenElemDatabase() { return OpenDatabase(m_sDatabase, m_db); }

bool CElemInsertDialog::OpenElemDatabase(const CString& name) { return OpenDatabase(name, m_db); }

void CElemInsertDialog::CloseElemDatabase() {
  if (m_db.IsOpen()) m_db.Close();
}

void CElemInsertDialog::LoadKindRows() {
  for (CStringArray* a : {&m_aKindGroups, &m_aKindNames, &m_aKindBases, &m_aKindClassFormats,
                          &m_aKindDefRGroupCodes, &m_aKindDefInterfaceCodes})
    a->RemoveAll();
  CElemKindsSet kinds(L"Ф0", &g_db);
  CString query;
  query.Format(L"SELECT * FROM \"%s\" WHERE [Purpose]='%s' AND [Group]='%s'", L"Базы элементов",
               SqlText(m_sPurpose).GetString(), SqlText(m_sGroup).GetString());
  if (kinds.OpenSQL(query) != 1) return;
  for (; !kinds.IsEOF(); kinds.MoveNext()) {
    m_aKindGroups.Add(kinds.m_Group);
    m_aKindNames.Add(kinds.m_Kind);
    m_aKindBases.Add(kinds.m_BaseRelPath);
    m_aKindClassFormats.Add(kinds.m_ClassTableFormat);
    m_aKindDefRGroupCodes.Add(kinds.m_DefRGroupInterfaceCode);
    m_aKindDefInterfaceCodes.Add(kinds.m_DefInterfaceCode);
  }
  kinds.Close();
}

void CElemInsertDialog::FillKindCombo() {
  CComboBox* combo = Combo(this, IDC_ELEM_KIND);
  if (!combo) {
    if (m_aKindNames.GetSize() > 0) m_sKind = m_aKindNames[0];
    return;
  }
  combo->ResetContent();
  for (int i = 0; i < m_aKindNames.GetSize(); ++i)
    for (const CString& kind : ElemListItems(m_aKindNames[i])) AddOnce(combo, kind);
  SelectComboItemByText(combo, m_sKind);
}

void CElemInsertDialog::FillBaseCombo() {
  CComboBox* combo = Combo(this, IDC_ELEM_BASE);
  if (!combo) {
    if (m_aKindBases.GetSize() > 0) m_sDatabase = m_aKindBases[0];
    return;
  }
  combo->ResetContent();
  for (int i = 0; i < m_aKindNames.GetSize(); ++i) {
    if (m_aKindNames[i].Find(m_sKind) < 0) continue;
    for (const CString& base : ElemListItems(m_aKindBases[i])) AddOnce(combo, base);
  }
  SelectComboItemByText(combo, m_sDatabase);
}

void CElemInsertDialog::FindKindRow() {
  // Several kinds may share a database: the row of the current kind first, else the first of the database.
  for (const bool sameKind : {true, false}) {
    for (int i = 0; i < m_aKindBases.GetSize(); ++i) {
      const CString& bases = m_aKindBases[i];
      if (m_sDatabase.IsEmpty() || bases.Find(m_sDatabase) < 0 || bases.Find(m_sDatabase + L"\\") >= 0) continue;
      if (sameKind && m_aKindNames[i] != m_sKind) continue;
      m_sClassTableFormat = m_aKindClassFormats[i];
      m_sDefInterfaceCode = m_aKindDefInterfaceCodes[i];
      m_sDefRGroupInterfaceCode = m_aKindDefRGroupCodes[i];
      return;
    }
  }
}

void CElemInsertDialog::LoadClasses() {
  for (CStringArray* a : {&m_aClassNames, &m_aClassTables, &m_aClassInterfaceCodes, &m_aClassImageLists,
                          &m_aClassBlockLists, &m_aClassPrefixes})
    a->RemoveAll();
  if (IsPhotometricKind()) {
    // Each folder of the kind's photometric files is a class of luminaires.
    std::error_code ec;
    std::filesystem::path folder = nrx::toUtf8((g_strBasePath + L"/" + m_sDatabase).GetString());
    std::string text = folder.string();
    for (char& c : text)
      if (c == '\\') c = '/';
    for (const auto& entry : std::filesystem::directory_iterator(text, ec)) {
      if (!entry.is_directory(ec)) continue;
      m_aClassNames.Add(L"Светильник");
      m_aClassTables.Add(CString(nrx::fromUtf8(entry.path().filename().string()).c_str()));
      m_aClassInterfaceCodes.Add(m_sDefInterfaceCode);
      m_aClassImageLists.Add(CString());
      m_aClassBlockLists.Add(CString());
      m_aClassPrefixes.Add(L"HL");
    }
    return;
  }
  for (const ClassRow& c : KindClassRows(m_db, m_sClassTableFormat, m_sKind, m_sGroup, m_sDefInterfaceCode)) {
    m_aClassNames.Add(c.name);
    m_aClassTables.Add(c.tables);
    m_aClassInterfaceCodes.Add(c.interfaceCode);
    m_aClassImageLists.Add(c.images);
    m_aClassBlockLists.Add(c.blocks);
    m_aClassPrefixes.Add(c.prefix);
  }
}

void CElemInsertDialog::FillClassCombo() {
  if (CComboBox* combo = Combo(this, IDC_ELEM_CLASS)) {
    combo->ResetContent();
    for (int i = 0; i < m_aClassNames.GetSize(); ++i) AddOnce(combo, m_aClassNames[i]);
    SelectComboItemByText(combo, ClassName);
  }
  m_sInterfaceCode.Empty();
  for (int i = 0; i < m_aClassNames.GetSize(); ++i) {
    if (m_aClassNames[i] != ClassName) continue;
    m_sInterfaceCode = m_aClassInterfaceCodes[i];
    m_sClassImageList = m_aClassImageLists[i];
    break;
  }
}

void CElemInsertDialog::FillBaseAccessCombo() {
  CComboBox* combo = Combo(this, IDC_ELEM_TABLE);
  if (combo) combo->ResetContent();
  for (int i = 0; i < m_aClassNames.GetSize(); ++i) {
    if (m_aClassNames[i] != ClassName) continue;
    for (const CString& table : ElemListItems(m_aClassTables[i])) {
      if (combo) {
        AddOnce(combo, table);
      } else if (m_sTable.IsEmpty()) {
        m_sTable = table;  // without the combo the class's first table serves
      }
    }
  }
  if (combo) SelectComboItemByText(combo, m_sTable);
  const bool free = m_sTable == kNoCatalogAccess;
  Enable(this, IDC_ELEM_BASE_BUTTON, !free);
  Enable(this, IDC_ELEM_MARK, free);
}

void CElemInsertDialog::InitCatalogLists(const CString& query, CRecordset& rs) {
  if (m_sTable == kNoCatalogAccess) return;
  CComboBox* combo = Combo(this, IDC_ELEM_SERIA);
  CListBox* list = ListBox(this, IDC_ELEM_SERIA);
  if (combo) combo->ResetContent();
  if (list) list->ResetContent();
  auto add = [&](const CString& seria) {
    if (combo && combo->FindStringExact(-1, seria) < 0) combo->AddString(seria);
    if (list && list->FindStringExact(-1, seria) < 0) list->AddString(seria);
  };
  if (m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES") {
    CString folder = g_strBasePath + L"/";
    if (m_sDatabase.Find(L"IES") >= 0 || m_sDatabase.Find(L"LDT") >= 0) folder += m_sDatabase + L"/";
    folder += m_sTable;
    folder.Replace(L'\\', L'/');
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(nrx::toUtf8(folder.GetString()), ec))
      if (entry.is_directory(ec)) add(CString(nrx::fromUtf8(entry.path().filename().string()).c_str()));
  } else {
    CKVRecordset* kv = dynamic_cast<CKVRecordset*>(&rs);
    int opened = 0;
    if (kv) {
      opened = kv->OpenSQL(KVQuery{query, m_CatalogListParams});
    } else {
      try {
        opened = rs.Open(CRecordset::snapshot, query) && !rs.IsEOF() ? 1 : 0;
      } catch (CDBException* e) {
        e->Delete();
      }
    }
    if (opened == 1) {
      for (; !rs.IsEOF(); rs.MoveNext()) {
        CString seria;
        rs.GetFieldValue(L"Seria", seria);
        if (!seria.IsEmpty()) add(seria);
      }
    }
    if (rs.IsOpen()) rs.Close();
    if (combo && combo->GetCount() > 1) combo->AddString(kAllSeries);
    if (list && list->GetCount() > 1) list->AddString(kAllSeries);
  }
  if (GetDlgItem(IDC_ELEM_NO_ROWS_TEXT)) {
    if (combo) {
      Show(this, IDC_ELEM_SERIA, combo->GetCount() > 0);
      Show(this, IDC_ELEM_NO_ROWS_TEXT, combo->GetCount() == 0);
    } else if (list) {
      Enable(this, IDC_ELEM_SERIA, list->GetCount() > 0);
      Show(this, IDC_ELEM_NO_ROWS_TEXT, list->GetCount() == 0);
    }
  }
  if (combo) combo->SetCurSel(combo->FindStringExact(-1, Seria));
  if (list) list->SetCurSel(list->FindStringExact(-1, Seria));
}

void CElemInsertDialog::InitCatalogLists(const KVQuery& query, CKVRecordset& rs) {
  m_CatalogListParams = query.params;
  InitCatalogLists(query.strSQL, static_cast<CRecordset&>(rs));
  m_CatalogListParams.clear();
}

void CElemInsertDialog::ChooseClassSymbol() {
  bool chosen =
      FillUgoChoice(ClassName, m_aClassNames, m_aClassBlockLists, m_sBlockName, m_sBlockFile, g_strElementsPath);
  if (!chosen && IsPhotometricKind()) chosen = ChooseKindCatalogueSymbol();
  if (chosen) Invalidate();  // the preview is painted with the dialog
}

bool CElemInsertDialog::ChooseKindCatalogueSymbol() {
  for (int i = 0; i < m_aKindNames.GetSize(); ++i) {
    if (IsPhotometricCode(m_aKindDefInterfaceCodes[i])) continue;
    const std::vector<CString> kinds = ElemListItems(m_aKindNames[i]);
    if (std::find(kinds.begin(), kinds.end(), m_sKind) == kinds.end()) continue;
    for (const CString& base : ElemListItems(m_aKindBases[i])) {
      CDatabaseEx db;
      if (!OpenDatabase(base, db)) continue;
      CStringArray names, blocks;
      const CString& format = m_aKindClassFormats[i];
      for (const ClassRow& c : KindClassRows(db, format, m_sKind, m_sGroup, m_aKindDefInterfaceCodes[i])) {
        names.Add(c.name);
        blocks.Add(c.blocks);
      }
      db.Close();
      for (int k = 0; k < names.GetSize(); ++k)
        if (FillUgoChoice(names[k], names, blocks, m_sBlockName, m_sBlockFile, g_strElementsPath)) return true;
    }
  }
  return false;
}

void CElemInsertDialog::SetPrefixFromClass() {
  for (int i = 0; i < m_aClassNames.GetSize(); ++i) {
    if (m_aClassNames[i] != ClassName) continue;
    ShowText(this, IDC_ELEM_PREFIX, m_aClassPrefixes[i]);
    return;
  }
}

void CElemInsertDialog::OnSelchangeKind() {
  CComboBox* combo = Combo(this, IDC_ELEM_KIND);
  if (!combo || combo->GetCurSel() < 0) return;
  const CString oldKind = m_sKind;
  combo->GetLBText(combo->GetCurSel(), m_sKind);
  FillBaseCombo();
  FindKindRow();
  if (!IsPhotometricKind() && !OpenElemDatabase()) {
    m_sKind = oldKind;
    FillBaseCombo();
    FindKindRow();
    combo->SetCurSel(combo->FindStringExact(-1, oldKind));
    return;
  }
  LoadClasses();
  FillClassCombo();
  ChooseClassSymbol();
  if (!m_bEdit && !m_bTemplateFromElem) SetPrefixFromClass();
  FillBaseAccessCombo();
}

void CElemInsertDialog::OnSelchangeBase() {
  const CString oldBase = m_sDatabase;
  CComboBox* combo = Combo(this, IDC_ELEM_BASE);
  if (combo && combo->GetCount() > 0 && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_sDatabase);
  FindKindRow();
  if (IsPhotometricKind()) {
    CloseElemDatabase();
  } else if (!OpenElemDatabase()) {
    m_sDatabase = oldBase;
    FindKindRow();
    if (combo) combo->SetCurSel(combo->FindStringExact(-1, oldBase));
    return;
  }
  LoadClasses();
  FillClassCombo();
  FillBaseAccessCombo();
}

void CElemInsertDialog::OnSelchangeClass() {
  CComboBox* combo = Combo(this, IDC_ELEM_CLASS);
  if (!combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), ClassName);
  for (int i = 0; i < m_aClassNames.GetSize(); ++i) {
    if (m_aClassNames[i] != ClassName) continue;
    m_sInterfaceCode = m_aClassInterfaceCodes[i];
    m_sClassImageList = m_aClassImageLists[i];
    break;
  }
  FillBaseAccessCombo();
  SetPrefixFromClass();
  m_sBlockName.Empty();
  ChooseClassSymbol();
}

void CElemInsertDialog::OnSelchangeBaseAccess() {
  CComboBox* combo = Combo(this, IDC_ELEM_TABLE);
  if (!combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), m_sTable);
  const bool free = m_sTable == kNoCatalogAccess;
  Enable(this, IDC_ELEM_BASE_BUTTON, !free);
  Enable(this, IDC_ELEM_MARK, free);
}

void CElemInsertDialog::OnSelchangeSeria() {
  if (CListBox* list = ListBox(this, IDC_ELEM_SERIA); list && list->GetCurSel() >= 0) {
    list->GetText(list->GetCurSel(), ListSeria);
  } else if (CComboBox* combo = Combo(this, IDC_ELEM_SERIA); combo && combo->GetCurSel() >= 0) {
    combo->GetLBText(combo->GetCurSel(), ListSeria);
  } else {
    return;
  }
  if (ListSeria != kAllSeries) Seria = ListSeria;
}

void CElemInsertDialog::OnNextDesignation() {
  ReadText(this, IDC_ELEM_PREFIX, m_sDesigPrefix);
  ReadText(this, IDC_ELEM_SUFFIX, m_sDesigSuffix);
  std::set<std::wstring> used;
  ElemFilterTexts filter;
  filter.group = m_sGroup.GetString();
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    CString designation;
    if (rb->restype == RTENAME && GetElemString(rb->resval.rlname, kDraw, 2, designation)) used.insert(designation.GetString());
  }
  FreeRb(list);
  for (int n = 1;; ++n) {
    CString text;
    text.Format(L"%s%d%s", m_sDesigPrefix.GetString(), n, m_sDesigSuffix.GetString());
    if (used.count(text.GetString())) continue;
    ShowText(this, IDC_ELEM_DESIGNATION, text);
    return;
  }
}

void CElemInsertDialog::EnableLengthControls() {
  for (int id : {IDC_ELEM_ALLOWANCE_ABS, IDC_ELEM_ALLOWANCE_REL, IDC_ELEM_LENGTH, IDC_ELEM_LENGTH_FROM_DRAWING})
    Enable(this, id, m_nAccounting == 1);
}

void CElemInsertDialog::OnByCount() {
  m_nAccounting = 0;
  EnableLengthControls();
}

void CElemInsertDialog::OnByLength() {
  m_nAccounting = 1;
  EnableLengthControls();
}

void CElemInsertDialog::OnDesigned() { m_bDesigned = IsDlgButtonChecked(IDC_ELEM_DESIGNED) ? 1 : 0; }

void CElemInsertDialog::OnGroupCountHelp() {
  AfxMessageBox(L"Количество групп одинаковых элементов, связанных с одним УГО. Каждая группа может состоять из "
                L"одного или нескольких элементов\nНесколько элементов образуется при включении признака "
                L"однополюсности для схемных элементов.\nОбщее количество одинаковых элементов в отчетных "
                L"документах равно произведению количества групп на количество элементов в группе");
}

int CElemInsertDialog::CheckData() {
  int result = CCommonInsertDialog::CheckData();
  if (ReadText(this, IDC_ELEM_DESIGNATION, m_sDesignation) && m_sDesignation.IsEmpty()) {
    AfxMessageBox(L"Не назначено обозначение элемента");
    result = 0;
  }
  ReadText(this, IDC_ELEM_POSITION, m_sPosition);
  if (ReadText(this, IDC_ELEM_MARK, Mark) && GetDlgItem(IDC_ELEM_MARK)->IsWindowEnabled() && Mark.IsEmpty()) {
    AfxMessageBox(L"Не установлена марка элемента");
    result = 0;
  }
  ReadText(this, IDC_ELEM_PLACEMENT, m_sPlacement);
  ReadText(this, IDC_ELEM_ASSIGNMENT, m_sAssignment);
  ReadText(this, IDC_ELEM_ROOMS, m_sRooms);
  CString text;
  if (ReadText(this, IDC_ELEM_GROUP_COUNT, text)) {
    if (text.Trim().IsEmpty()) {
      AfxMessageBox(L"Не задано количество элементов в группе");
      result = 0;
    } else if (!KvReadDlgNumber(this, IDC_ELEM_GROUP_COUNT, KvDomain::Count, m_nGroupCount)) {
      result = 0;
    }
  }
  if (GetDlgItem(IDC_ELEM_BY_COUNT) && IsDlgButtonChecked(IDC_ELEM_BY_COUNT)) m_nAccounting = 0;
  if (GetDlgItem(IDC_ELEM_BY_LENGTH) && IsDlgButtonChecked(IDC_ELEM_BY_LENGTH)) m_nAccounting = 1;
  // An empty length or allowance counts as 0; any other text must be a number ("12,5" is refused, not cut).
  // Lengths and allowances are quantities: none below 0.
  auto readReal = [&](int id, double& value) {
    if (!ReadText(this, id, text)) return true;
    if (text.Trim().IsEmpty()) {
      value = 0;
      return true;
    }
    if (KvReadDlgNumber(this, id, KvDomain::NonNegative, value)) return true;
    result = 0;
    return false;
  };
  // A length refused keeps the one the dialog had.
  double length = m_dLength;
  if (readReal(IDC_ELEM_LENGTH, length)) {
    if (m_nAccounting == 1 && length < 0.001) {
      AfxMessageBox(L"Не задана длина");
      result = 0;
    } else {
      m_dLength = length;
    }
  }
  readReal(IDC_ELEM_ALLOWANCE_ABS, m_dAllowanceAbs);
  readReal(IDC_ELEM_ALLOWANCE_REL, m_dAllowanceRel);
  if (GetDlgItem(IDC_ELEM_LENGTH_FROM_DRAWING))
    m_bLengthFromDrawing = IsDlgButtonChecked(IDC_ELEM_LENGTH_FROM_DRAWING) ? 1 : 0;
  return result;
}

