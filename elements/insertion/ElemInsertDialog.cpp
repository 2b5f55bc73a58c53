#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/InsertionServices.h"

#include "drawingdata/Layers.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/PlaceElemBlocks.h"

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
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Recordset.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

using C = CElemCatalogData;

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kConstruction2 = L"KVE_CONSTRUCTION2";
const wchar_t* const kCondition = L"KVE_CONDITION";
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kDocument = L"KVE_DOCUMENT";

// The catalogue members kept in the element's records.
struct TextField {
  const wchar_t* rec;
  int code;
  CString C::*member;
};
struct RealField {
  const wchar_t* rec;
  int code;
  double C::*member;
};
const TextField kTexts[] = {
    {kWhat, 7, &C::ExtSeria},
    {kWhat, 300, &C::Standard},
    {kWhat, 301, &C::Factory},
    {kWhat, 302, &C::Seria},
    {kWhat, 303, &C::Mark},
    {kWhat, 304, &C::CatalogNumber},
    {kWhat, 305, &C::Country},
    {kWhat, 306, &C::Catalog},
    {kWhat, 309, &C::Description},
    {kConstruction, 6, &C::CoveringNat},
    {kConstruction, 9, &C::Weight},
    {kConstruction, 300, &C::ConstructNat},
    {kConstruction, 301, &C::InstPlace},
    {kConstruction, 302, &C::InstDevice},
    {kConstruction, 303, &C::ProtRate},
    {kConstruction, 304, &C::BreakProtMark},
    {kConstruction, 305, &C::ClimaExecution},
    {kConstruction, 306, &C::FireProtRate},
    {kConstruction, 307, &C::BlockComposition},
    {kConstruction, 308, &C::Color},
    {kConstruction, 309, &C::SizeC1Text},
    {kConstruction2, 1, &C::TWorkRange},
    {kConstruction2, 2, &C::InstallationEnvironment},
    {kConstruction2, 3, &C::InstEnvment},
    {kConstruction2, 4, &C::FireData4},
    {kConstruction2, 6, &C::FireData6},
    {kConstruction2, 7, &C::FireData7},
    {kConstruction2, 8, &C::FireData8},
    {kConstruction2, 9, &C::FirePropagation},
    {kConstruction2, 300, &C::SolidityRate},
    {kConstruction2, 301, &C::SolidityMeasureMethod},
    {kConstruction2, 302, &C::Solidity},
    {kConstruction2, 303, &C::BreakSolidityRate},
};
const RealField kReals[] = {
    {kConstruction, 39, &C::SizeL1},       {kConstruction, 40, &C::SizeH1},  {kConstruction, 41, &C::SizeB1},
    {kConstruction, 42, &C::SizeH2},       {kConstruction, 43, &C::SizeB2},  {kConstruction, 44, &C::SizeC1},
    {kConstruction, 45, &C::SizeC2},       {kConstruction2, 39, &C::WeightValue},
    {kConstruction2, 40, &C::SolidityEnergy},
};

// Which state governs a catalogue member in group editing.
enum class Gov { Prop, Sub, Free };
struct Governed {
  Gov kind;
  int index;
  std::initializer_list<CString C::*> texts;
  std::initializer_list<double C::*> reals;
};
const Governed kGoverned[] = {
    {Gov::Prop, kChangeClass, {&C::ClassName}, {}},
    {Gov::Prop, kChangeSeria, {&C::Seria}, {}},
    {Gov::Prop, kChangeMark, {&C::Mark}, {}},
    {Gov::Prop, kChangeClima, {&C::ClimaExecution}, {}},
    {Gov::Prop, kChangeConstruct, {&C::Construct}, {}},
    {Gov::Sub, kSubExtConstruct, {&C::ExtConstruct}, {}},
    {Gov::Sub, kSubInsConstruct, {&C::InsConstruct}, {}},
    {Gov::Sub, kSubConstructNat, {&C::ConstructNat}, {}},
    {Gov::Sub, kSubCoveringNat, {&C::CoveringNat}, {}},
    {Gov::Prop, kChangeTWork, {&C::TWorkRange}, {}},
    {Gov::Prop, kChangeBreakProt, {&C::BreakProtMark}, {}},
    {Gov::Prop, kChangeProtRate, {&C::ProtRate}, {}},
    {Gov::Prop, kChangeFireProt,
     {&C::FireProtRate, &C::FirePropagation, &C::FireData4, &C::FireData6, &C::FireData7, &C::FireData8}, {}},
    {Gov::Prop, kChangeInstPlace, {&C::InstPlace}, {}},
    {Gov::Prop, kChangeInstDevice, {&C::InstDevice}, {}},
    {Gov::Prop, kChangeInstEnvironment, {&C::InstallationEnvironment, &C::InstEnvment}, {}},
    {Gov::Sub, kSubSizeL1, {}, {&C::SizeL1}},
    {Gov::Sub, kSubSizeL2, {}, {&C::SizeL2}},
    {Gov::Sub, kSubSizeB1, {}, {&C::SizeB1}},
    {Gov::Sub, kSubSizeH1, {}, {&C::SizeH1}},
    {Gov::Sub, kSubSizeB2, {}, {&C::SizeB2}},
    {Gov::Sub, kSubSizeH2, {}, {&C::SizeH2}},
    {Gov::Sub, kSubSizeC1, {&C::SizeC1Text}, {&C::SizeC1}},
    {Gov::Sub, kSubSizeC2, {}, {&C::SizeC2}},
    {Gov::Prop, kChangeFactory, {&C::Factory}, {}},
    {Gov::Sub, kSubCountry, {&C::Country}, {}},
    {Gov::Prop, kChangeStandard, {&C::Standard}, {}},
    {Gov::Prop, kChangeCatalog, {&C::Catalog}, {}},
    {Gov::Free, kFreeExtSeria, {&C::ExtSeria}, {}},
    {Gov::Free, kFreeDescription, {&C::Description}, {}},
    {Gov::Free, kFreeBlockComposition, {&C::BlockComposition}, {}},
    {Gov::Free, kFreeWeight, {&C::Weight}, {&C::WeightValue}},
    {Gov::Free, kFreeCatalogNumber, {&C::CatalogNumber}, {}},
    {Gov::Free, kFreeSizeS, {}, {&C::SizeS}},
    {Gov::Free, kFreeSolidity, {&C::SolidityRate, &C::SolidityMeasureMethod, &C::Solidity}, {&C::SolidityEnergy}},
    {Gov::Free, kFreeBreakSolidity, {&C::BreakSolidityRate}, {}},
    {Gov::Free, kFreeParameter1, {&C::Parameter1}, {}},
    {Gov::Free, kFreeParameter2, {&C::Parameter2}, {}},
    {Gov::Free, kFreeParameter3, {&C::Parameter3}, {}},
    {Gov::Free, kFreeParameter4, {&C::Parameter4}, {}},
};

// The state of a governed group; without a change dialog every property is compared (1) or copied (2).
int StateOf(const Governed& g, const CElemsChangeData* change, int without) {
  if (!change) return without;
  switch (g.kind) {
    case Gov::Prop: return change->m_nState[g.index];
    case Gov::Sub: return change->m_nSubState[g.index];
    case Gov::Free: return change->m_nFreeState[g.index];
  }
  return without;
}

// The members compared with the row: equal texts, texts the row may list with others, sizes the row may leave
// unset.
enum class Test { Equal, Listed, SizeOrUnset, RealEqual };
struct Compared {
  Gov kind;
  int index;
  Test test;
  CString C::*text;
  double C::*real;
};
const Compared kCompared[] = {
    {Gov::Prop, kChangeSeria, Test::Equal, &C::Seria, nullptr},
    {Gov::Prop, kChangeMark, Test::Equal, &C::Mark, nullptr},
    {Gov::Free, kFreeDescription, Test::Equal, &C::Description, nullptr},
    {Gov::Prop, kChangeBreakProt, Test::Equal, &C::BreakProtMark, nullptr},
    {Gov::Prop, kChangeFireProt, Test::Equal, &C::FireProtRate, nullptr},
    {Gov::Prop, kChangeInstDevice, Test::Equal, &C::InstDevice, nullptr},
    {Gov::Free, kFreeBlockComposition, Test::Equal, &C::BlockComposition, nullptr},
    {Gov::Sub, kSubSizeC1, Test::Equal, &C::SizeC1Text, nullptr},
    {Gov::Prop, kChangeStandard, Test::Equal, &C::Standard, nullptr},
    {Gov::Prop, kChangeFactory, Test::Equal, &C::Factory, nullptr},
    {Gov::Sub, kSubCountry, Test::Equal, &C::Country, nullptr},
    {Gov::Prop, kChangeCatalog, Test::Equal, &C::Catalog, nullptr},
    {Gov::Free, kFreeCatalogNumber, Test::Equal, &C::CatalogNumber, nullptr},
    {Gov::Prop, kChangeClima, Test::Listed, &C::ClimaExecution, nullptr},
    {Gov::Prop, kChangeProtRate, Test::Listed, &C::ProtRate, nullptr},
    {Gov::Prop, kChangeInstPlace, Test::Listed, &C::InstPlace, nullptr},
    {Gov::Sub, kSubSizeL1, Test::SizeOrUnset, nullptr, &C::SizeL1},
    {Gov::Sub, kSubSizeL2, Test::SizeOrUnset, nullptr, &C::SizeL2},
    {Gov::Sub, kSubSizeB1, Test::SizeOrUnset, nullptr, &C::SizeB1},
    {Gov::Sub, kSubSizeB2, Test::SizeOrUnset, nullptr, &C::SizeB2},
    {Gov::Sub, kSubSizeH1, Test::SizeOrUnset, nullptr, &C::SizeH1},
    {Gov::Sub, kSubSizeH2, Test::SizeOrUnset, nullptr, &C::SizeH2},
    {Gov::Sub, kSubSizeC1, Test::SizeOrUnset, nullptr, &C::SizeC1},
    {Gov::Sub, kSubSizeC2, Test::SizeOrUnset, nullptr, &C::SizeC2},
    {Gov::Free, kFreeSizeS, Test::RealEqual, nullptr, &C::SizeS},
    {Gov::Free, kFreeWeight, Test::Equal, &C::Weight, nullptr},
    {Gov::Free, kFreeWeight, Test::RealEqual, nullptr, &C::WeightValue},
};

// The items of a comma list, trimmed.
std::vector<CString> ListItems(const CString& list) {
  std::vector<CString> items;
  int start = 0;
  while (start <= list.GetLength()) {
    int comma = list.Find(L',', start);
    if (comma < 0) comma = list.GetLength();
    CString item = list.Mid(start, comma - start);
    item.Trim();
    if (!item.IsEmpty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

bool Listed(const CString& list, const CString& value) {
  for (const CString& item : ListItems(list))
    if (item == value) return true;
  return value.IsEmpty() && list.IsEmpty();
}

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
    for (const CString& kind : ListItems(m_aKindNames[i])) kinds.Add(kind);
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
  if (GetDlgItem(IDC_ELEM_HEIGHT)) DDX_Text(pDX, IDC_ELEM_HEIGHT, m_dInstallHeight);
  if (GetDlgItem(IDC_ELEM_GROUP_COUNT)) DDX_Text(pDX, IDC_ELEM_GROUP_COUNT, m_nGroupCount);
}

bool CElemInsertDialog::IsPhotometricKind() const {
  return m_sDefInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || m_sDefInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES";
}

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
    for (const CString& kind : ListItems(m_aKindNames[i])) AddOnce(combo, kind);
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
    for (const CString& base : ListItems(m_aKindBases[i])) AddOnce(combo, base);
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
  CElemClassSet classes(m_sClassTableFormat, &m_db);
  if (classes.OpenSQL(L"SELECT * FROM \"Классы\"") != 1) return;
  for (; !classes.IsEOF(); classes.MoveNext()) {
    if (classes.m_ClassName.IsEmpty()) continue;
    if (!classes.m_KindName.IsEmpty() && classes.m_KindName != m_sKind) continue;
    if (!classes.m_ElemGroups.IsEmpty() && classes.m_ElemGroups.Find(m_sGroup) < 0) continue;
    m_aClassNames.Add(classes.m_ClassName);
    m_aClassTables.Add(classes.m_TableName);
    m_aClassInterfaceCodes.Add(classes.m_InterfaceCode.IsEmpty() ? m_sDefInterfaceCode : classes.m_InterfaceCode);
    m_aClassImageLists.Add(classes.m_ImageList);
    m_aClassBlockLists.Add(classes.m_BlockList);
    m_aClassPrefixes.Add(classes.m_Prefix);
  }
  classes.Close();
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
    for (const CString& table : ListItems(m_aClassTables[i])) {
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
  InitCatalogLists(query.strSQL, rs);
  m_CatalogListParams.clear();
}

void CElemInsertDialog::ChooseClassSymbol() {
  if (FillUgoChoice(ClassName, m_aClassNames, m_aClassBlockLists, m_sBlockName, m_sBlockFile, g_strElementsPath))
    Invalidate();  // the preview is painted with the dialog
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
    } else if (!KvReadDlgNumber(this, IDC_ELEM_GROUP_COUNT, m_nGroupCount)) {
      result = 0;
    }
  }
  if (GetDlgItem(IDC_ELEM_BY_COUNT) && IsDlgButtonChecked(IDC_ELEM_BY_COUNT)) m_nAccounting = 0;
  if (GetDlgItem(IDC_ELEM_BY_LENGTH) && IsDlgButtonChecked(IDC_ELEM_BY_LENGTH)) m_nAccounting = 1;
  // An empty length or allowance counts as 0; any other text must be a number ("12,5" is refused, not cut).
  auto readReal = [&](int id, double& value) {
    if (!ReadText(this, id, text)) return true;
    if (text.Trim().IsEmpty()) {
      value = 0;
      return true;
    }
    if (KvReadDlgNumber(this, id, value)) return true;
    result = 0;
    return false;
  };
  if (readReal(IDC_ELEM_LENGTH, m_dLength) && m_nAccounting == 1 && m_dLength < 0.001) {
    AfxMessageBox(L"Не задана длина");
    result = 0;
  }
  readReal(IDC_ELEM_ALLOWANCE_ABS, m_dAllowanceAbs);
  readReal(IDC_ELEM_ALLOWANCE_REL, m_dAllowanceRel);
  if (GetDlgItem(IDC_ELEM_LENGTH_FROM_DRAWING))
    m_bLengthFromDrawing = IsDlgButtonChecked(IDC_ELEM_LENGTH_FROM_DRAWING) ? 1 : 0;
  return result;
}

void CElemInsertDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData) {
  CCommonInsertDialog::ReadElemData(elem, primitive, keepDrawData);
  GetElemString(elem, kWhat, 4, m_sKind);
  GetElemString(elem, kWhat, 6, ClassName);
  GetElemString(elem, kWhat, 8, m_sInterfaceCode);
  GetElemString(elem, kWhat, 9, m_sIdentity9);
  GetElemString(elem, kWhat, 307, m_sTable);
  GetElemString(elem, kWhat, 308, m_sDatabase);
  for (const TextField& f : kTexts) GetElemString(elem, f.rec, f.code, this->*f.member);
  for (const RealField& f : kReals) GetElemReal(elem, f.rec, f.code, this->*f.member);
  GetElemReal(elem, kConstruction, 50, m_dLength);
  GetElemInt(elem, kConstruction, 66, m_nGroupCount);
  GetElemReal(elem, kCondition, 52, m_dAllowanceAbs);
  GetElemReal(elem, kCondition, 53, m_dAllowanceRel);
  GetElemReal(elem, kCondition, 39, m_dInstallHeight);
  GetElemInt(elem, kCondition, 70, m_bLengthFromDrawing);
  GetElemInt(elem, kCondition, 62, m_nCondition62);
  int confirmed = 0;
  if (GetElemInt(elem, kCondition, 173, confirmed)) m_bConfirmed = confirmed >= 1 ? 1 : 0;
  GetElemInt(elem, kCondition, 68, m_bDesigned);
  GetElemString(elem, kCondition, 2, m_sCondition2);
  GetElemString(elem, kCondition, 301, m_sPlacement);
  GetElemString(elem, kCondition, 302, m_sAssignment);
  GetElemString(elem, kCondition, 303, m_sRooms);
  GetElemString(elem, kDraw, 1, m_sPosition);
  GetElemString(elem, kDraw, 2, m_sDesignation);
  GetElemString(elem, kDraw, 8, m_sDesigPrefix);
  GetElemString(elem, kDraw, 9, m_sDesigSuffix);
  GetElemInt(elem, kDocument, 60, m_nAccounting);
  GetElemInt(primitive, kDraw, 170, m_nDraw170);
  for (int i = 0; i < 5; ++i) GetElemReal(primitive, kDraw, 47 + i, m_dDraw47[i]);
  GetMarkingOrder(primitive, m_nOrder);
  CElemMarkingData::ReadFromElem(primitive);
  CElemSpecMarkingData::ReadFromElem(elem);
}

void CElemInsertDialog::ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId primitive,
                                            const CElemsChangeDialog& change) {
  // The element's own values, read aside, replace the dialog's where the state is Ф.
  CElemInsertDialog own(0);
  own.ReadElemData(elem, primitive, true);
  ReadUnchangedElemData(elem, primitive, change);
  for (const Governed& g : kGoverned) {
    if (StateOf(g, &change, 0) != 0) continue;
    for (CString C::*m : g.texts) this->*m = own.*m;
    for (double C::*m : g.reals) this->*m = own.*m;
    if (g.kind == Gov::Prop && g.index == kChangeClass) m_sInterfaceCode = own.m_sInterfaceCode;
  }
  const struct {
    int check;
    CString CElemInsertDialog::*text;
    double CElemInsertDialog::*real;
    int CElemInsertDialog::*number;
  } others[] = {
      {kCheckDesignation, &CElemInsertDialog::m_sDesignation, nullptr, nullptr},
      {kCheckPosition, &CElemInsertDialog::m_sPosition, nullptr, nullptr},
      {kCheckDesigPrefix, &CElemInsertDialog::m_sDesigPrefix, nullptr, nullptr},
      {kCheckDesigSuffix, &CElemInsertDialog::m_sDesigSuffix, nullptr, nullptr},
      {kCheckRooms, &CElemInsertDialog::m_sRooms, nullptr, nullptr},
      {kCheckPlacement, &CElemInsertDialog::m_sPlacement, nullptr, nullptr},
      {kCheckAssignment, &CElemInsertDialog::m_sAssignment, nullptr, nullptr},
      {kCheckInstallHeight, nullptr, &CElemInsertDialog::m_dInstallHeight, nullptr},
      {kCheckGroupCount, nullptr, nullptr, &CElemInsertDialog::m_nGroupCount},
      {kCheckDesigned, nullptr, nullptr, &CElemInsertDialog::m_bDesigned},
      {kCheckLength, nullptr, &CElemInsertDialog::m_dLength, nullptr},
      {kCheckLengthFromDrawing, nullptr, nullptr, &CElemInsertDialog::m_bLengthFromDrawing},
      {kCheckAllowanceAbs, nullptr, &CElemInsertDialog::m_dAllowanceAbs, nullptr},
      {kCheckAllowanceRel, nullptr, &CElemInsertDialog::m_dAllowanceRel, nullptr},
  };
  for (const auto& o : others) {
    if (change.m_bCheck[o.check]) continue;
    if (o.text) this->*o.text = own.*o.text;
    if (o.real) this->*o.real = own.*o.real;
    if (o.number) this->*o.number = own.*o.number;
  }
  if (!change.m_bCheck[kCheckMarkingOrder]) std::copy(std::begin(own.m_nOrder), std::end(own.m_nOrder), m_nOrder);
  if (!change.m_bCheck[kCheckMarking]) {
    // The order array has its own check box.
    int order[kMarkingPropertyCount];
    std::copy(std::begin(m_nOrder), std::end(m_nOrder), order);
    static_cast<CElemMarkingData&>(*this) = own;
    std::copy(std::begin(order), std::end(order), m_nOrder);
  }
  if (!change.m_bCheck[kCheckSpecMarking]) static_cast<CElemSpecMarkingData&>(*this) = own;
  if (!change.m_bKind) m_sKind = own.m_sKind;
  if (!change.m_bDatabase) m_sDatabase = own.m_sDatabase;
  if (!change.m_bTable) m_sTable = own.m_sTable;
  ExtSeria = own.ExtSeria;
}

void CElemInsertDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange,
                                      bool skipDrawCodes) {
  CCommonInsertDialog::WriteElemData(elem, primitive, groupChange, skipDrawCodes);
  for (const wchar_t* rec : {kConstruction, kConstruction2, kCondition, kDocument, L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  // The primitive carries the marking records.
  for (const wchar_t* rec : {L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    if (primitive != elem && !HasExtDicRec(primitive, rec)) CreateDefaultElemRec(primitive, rec);
  if (m_bWriteCatalogue) {
    for (NcDbObjectId owner : {elem, primitive}) {
      SetElemString(owner, kWhat, 4, m_sKind);
      SetElemString(owner, kWhat, 6, ClassName);
      if (elem == primitive) break;
    }
    SetElemString(elem, kWhat, 8, m_sInterfaceCode);
    SetElemString(elem, kWhat, 9, m_sIdentity9);
    SetElemString(elem, kWhat, 307, m_sTable);
    SetElemString(elem, kWhat, 308, m_sDatabase);
    for (const TextField& f : kTexts) SetElemString(elem, f.rec, f.code, this->*f.member);
    for (const RealField& f : kReals) SetElemReal(elem, f.rec, f.code, this->*f.member);
    // The labels carry the element's kind and class too.
    for (const wchar_t* rec : {kDraw, L"KVE_DRAW1", L"KVE_DRAW2"}) {
      for (int code = 330; code <= 339; ++code) {
        NcDbObjectId label;
        if (!GetElemObjectId(elem, rec, code, label) || label.isNull() || label == elem || label.isErased()) continue;
        SetElemString(label, kWhat, 4, m_sKind);
        SetElemString(label, kWhat, 6, ClassName);
      }
    }
  }
  SetElemReal(elem, kConstruction, 50, m_dLength);
  SetElemInt(elem, kConstruction, 66, m_nGroupCount);
  SetElemReal(elem, kCondition, 52, m_dAllowanceAbs);
  SetElemReal(elem, kCondition, 53, m_dAllowanceRel);
  SetElemReal(elem, kCondition, 39, m_dInstallHeight);
  SetElemInt(elem, kCondition, 70, m_bLengthFromDrawing);
  SetElemInt(elem, kCondition, 62, m_nCondition62);
  SetElemInt(elem, kCondition, 173, m_bConfirmed);
  SetElemInt(elem, kCondition, 68, m_bDesigned);
  SetElemString(elem, kCondition, 2, m_sCondition2);
  SetElemString(elem, kCondition, 301, m_sPlacement);
  SetElemString(elem, kCondition, 302, m_sAssignment);
  SetElemString(elem, kCondition, 303, m_sRooms);
  SetElemString(elem, kDraw, 1, m_sPosition);
  SetElemString(elem, kDraw, 2, m_sDesignation);
  SetElemString(elem, kDraw, 8, m_sDesigPrefix);
  SetElemString(elem, kDraw, 9, m_sDesigSuffix);
  SetElemInt(elem, kDocument, 60, m_nAccounting);
  SetMarkingOrder(primitive, m_nOrder);
  CElemMarkingData::WriteToElem(primitive);
  SetElemInt(primitive, kDraw, 170, m_nDraw170);
  for (int i = 0; i < 5; ++i) SetElemReal(primitive, kDraw, 47 + i, m_dDraw47[i]);
  CElemSpecMarkingData::WriteToElem(elem);
}

bool CElemInsertDialog::IsCatalogEqual(const CElemCatalogData& row, const CElemsChangeData* change) {
  for (const Compared& c : kCompared) {
    Governed g{c.kind, c.index, {}, {}};
    if (StateOf(g, change, 1) == 2) continue;
    switch (c.test) {
      case Test::Equal:
        if (row.*c.text != this->*c.text) return false;
        break;
      case Test::Listed:
        if (!Listed(row.*c.text, this->*c.text)) return false;
        break;
      case Test::SizeOrUnset:
        if (IsSet(row.*c.real) && row.*c.real != this->*c.real) return false;
        break;
      case Test::RealEqual:
        if (row.*c.real != this->*c.real) return false;
        break;
    }
  }
  return true;
}

void CElemInsertDialog::CopyCatalogData(const CElemCatalogData& row, const CElemsChangeData* change) {
  for (const Governed& g : kGoverned) {
    if (StateOf(g, change, 2) != 2) continue;
    for (CString C::*m : g.texts) {
      if (m == &C::ClimaExecution || m == &C::ProtRate || m == &C::InstPlace)
        CElemSet::GetFirstOfList(row.*m, this->*m);
      else
        this->*m = row.*m;
    }
    for (double C::*m : g.reals) this->*m = row.*m;
  }
}

int CElemInsertDialog::CheckCatalogConflict() {
  if (m_bEdit) {
    if (AfxMessageBox(L"Установленные в диалоге каталожные свойства противоречат каталожным свойствам элемента.\n"
                      L"Вероятно после обращения к базе были введены изменения либо в выбранной таблице нет "
                      L"соответствеющих записей.\nНеобходимо ещё раз обратиться к базе либо отредактировать таблицу "
                      L"базы.\nВыйти из диалога без изменения каталожных свойств?",
                      MB_YESNO) != IDYES)
      return 0;
    m_bWriteCatalogue = 0;
    return 1;
  }
  AfxMessageBox(L"Установленные в диалоге каталожные свойства противоречат каталожным свойствам элемента.\n"
                L"Вероятно после обращения к базе в диалоге были введены изменения. Необходимо ещё раз обратиться к "
                L"базе");
  return 0;
}

bool PlaceAndWriteElems(CElemInsertDialog& dlg, NcDbObjectIdArray& elems, std::vector<NcGePoint3d> points) {
  NcDbObjectIdArray placed;
  const bool ok = PlaceElemBlocks(dlg, placed, std::move(points));
  for (NcDbObjectId id : placed) {
    if (!dlg.m_sLayer.IsEmpty()) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId elem = id, primitive = id;
    dlg.WriteElemData(elem, primitive, false, true);
    elems.push_back(elem);
  }
  return ok;
}
