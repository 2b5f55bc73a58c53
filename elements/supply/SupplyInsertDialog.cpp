/*
 * Gives the supply insert dialogs their common behaviour: placement modes kept in the root
 * dictionary, supply values moved between members and element records, and one OK sequence. The
 * kind supplies its own reading, writing and matching through virtual methods, which GroupSteps
 * wraps as callbacks for FinishElemOk. A catalogue choice is bracketed by FillSelectOwner, which
 * copies the dialog's state into the selection owner, and TakeSelectOwner, which copies the
 * outcome back.
 */
#include "elements/supply/SupplyInsertDialog.h"

#include <algorithm>

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemGroupWrite.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeNavigation.h"

namespace {
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
}  // namespace

// The text has exactly six decimals, so 0.4 becomes "0.400000".
CString QueryNumber(double value) {
  CString text;
  text.Format(L"%.6f", value);
  return text;
}

BEGIN_MESSAGE_MAP(CSupplyInsertDialog, CSchemeElemInsertDialog)
  ON_BN_CLICKED(IDC_INSERT_SAVE_AS_DEFAULT, &CSupplyInsertDialog::OnSaveAsDefault)
  ON_BN_CLICKED(IDC_SUPPLY_SPECIFICATION, &CSupplyInsertDialog::OnSpecification)
END_MESSAGE_MAP()

CSupplyInsertDialog::CSupplyInsertDialog(UINT nIDTemplate, const wchar_t* information, CWnd* pParent)
    : CSchemeElemInsertDialog(nIDTemplate, pParent), m_sInformation(information) {
  m_sPurpose = kSupplyPurpose;
  // The node of a supply element is set forcibly, at the distribution level.
  m_nKnotMode = 1;
  m_sKnotLevelText = L"распределительный";
  m_nKnotLevel = 2;
  GetIntFromRootDic(m_sInformation, 60, m_bTemplateFromElem);
  GetIntFromRootDic(m_sInformation, 61, m_bNoDialog);
}

// Runs however the dialog ended, so the modes are stored after a cancel too, with the values the
// members hold at that moment.
CSupplyInsertDialog::~CSupplyInsertDialog() {
  // The placement modes chosen in the dialog stay with the drawing.
  ModIntInRootDic(m_sInformation, 60, m_bTemplateFromElem);
  ModIntInRootDic(m_sInformation, 61, m_bNoDialog);
}

void CSupplyInsertDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemInsertDialog::DoDataExchange(pDX);
  // An added voltage may lower the network's as well as raise it.
  if (GetDlgItem(IDC_SUPPLY_ADDED_VOLTAGE)) DDX_Number(pDX, IDC_SUPPLY_ADDED_VOLTAGE, m_dAdded, KvDomain::Finite);
}

void CSupplyInsertDialog::ReadConditions(NcDbObjectId elem) {
  GetElemReal(elem, kCondition, 57, m_dShort3);
  GetElemReal(elem, kCondition, 58, m_dShort1);
  GetElemReal(elem, kCondition, 59, m_dRX);
  // Code 59 occurs in both records: R/X under the conditions, the added voltage under the
  // electrical characteristics.
  GetElemReal(elem, kElectrical, 59, m_dAdded);
}

void CSupplyInsertDialog::WriteConditions(NcDbObjectId elem) {
  SetElemReal(elem, kCondition, 57, m_dShort3);
  SetElemReal(elem, kCondition, 58, m_dShort1);
  SetElemReal(elem, kCondition, 59, m_dRX);
  SetElemReal(elem, kElectrical, 59, m_dAdded);
}

// A cleared mark is passed on as well as a set one, so the element follows the check in both
// directions.
void CSupplyInsertDialog::WriteActiveSource(NcDbObjectId elem, bool isElem) {
  if (isElem) SetActiveSource(elem, m_bActiveSource != 0);
}

void CSupplyInsertDialog::FillSelectOwner(CSchemeElemSelectOwner& owner) {
  owner.m_ElemData = static_cast<const CElemCatalogData&>(*this);
  // Only the catalogue base part of the owner is replaced here; its remaining fields are set one
  // by one below.
  static_cast<CSchemeElemCatalogData&>(owner) = SchemeData();
  owner.m_strCatalogTable = m_sTable;
  owner.m_ClassNames.Copy(m_aClassNames);
  owner.m_ClassTables.Copy(m_aClassTables);
  owner.m_InSupplies = m_aInputs;
  owner.m_OutSupplies = m_aOutputs;
  owner.m_nCurrentIn = m_nCurInput;
  owner.m_nCurrentOut = m_nCurOutput;
  owner.m_bSinglePole = m_bSinglePolus;
  owner.m_strUgoName = m_sBlockName;
  owner.m_strUgoPath = m_sBlockFile;
  owner.m_nFromCatalog = 0;
  // An owner used before may still hold an open database, which has to be closed before the
  // dialog's own catalogue is opened in it.
  if (owner.m_ElemDb.IsOpen()) owner.m_ElemDb.Close();
  OpenCatalogDatabase(m_sDatabase, &owner.m_ElemDb);
}

void CSupplyInsertDialog::TakeSelectOwner(const CSchemeElemSelectOwner& owner) {
  static_cast<CElemCatalogData&>(*this) = owner.m_ElemData;
  SchemeData() = static_cast<const CSchemeElemCatalogData&>(owner);
  // Without a symbol name in the owner the dialog keeps its block. Name and file are taken
  // together so that they stay a pair.
  if (!owner.m_strUgoName.IsEmpty()) {
    m_sBlockName = owner.m_strUgoName;
    m_sBlockFile = owner.m_strUgoPath;
  }
  if (GetDlgItem(IDC_ELEM_MARK)) SetDlgItemText(IDC_ELEM_MARK, Mark);
  // A series missing from the list gives -1, and SetCurSel(-1) clears the selection instead of
  // leaving the old series shown.
  if (auto* series = static_cast<CComboBox*>(GetDlgItem(IDC_ELEM_SERIA))) series->SetCurSel(series->FindStringExact(-1, Seria));
}

void CSupplyInsertDialog::OnSaveAsDefault() {
  m_bSaveAsDefault = 1;
  OnOK();
}

void CSupplyInsertDialog::OnSpecification() { CSchemeElemInsertDialog::OnSpecMarking(); }

void CSupplyInsertDialog::RunComposition(CSchemeElemMarkingCompDialog& dlg) {
  // The composition works on the dialog's own marking parts and their stored order.
  dlg.m_strElemGroup = m_sGroup;
  dlg.m_strCurrentKind = m_sKind;
  dlg.AddGroupKind(m_sKind);
  // The dialog is passed twice because it is both the element marking and the scheme marking data;
  // each argument binds to a different base.
  dlg.SetData(*this, *this);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetData(*this, *this);
}

// A failed ReadElemOk ends the sequence with the dialog still open. TakeChecks runs even if
// CheckData has already returned 0, so the kind's controls are read in either case, and one
// failure of the two is enough to pass the data on as incomplete.
void CSupplyInsertDialog::OnOK() {
  if (!ReadElemOk(*this, [this] { return HasGroupChanges(); })) return;
  int complete = CheckData();
  if (!TakeChecks()) complete = 0;
  FinishElemOk(*this, m_sInformation, complete, GroupSteps());
}

// The callbacks capture this, so the returned steps must not outlive the dialog.
ElemGroupWrite CSupplyInsertDialog::GroupSteps() {
  ElemGroupWrite steps;
  steps.match = [this](NcDbObjectId elem, NcDbObjectId, bool several) { return FindCatalogEntry(elem, several); };
  // Storing and loading use the record as both element and source; false tells the kind that it is
  // a settings object and not a drawing element.
  steps.store = [this](NcDbObjectId record) { WriteSupplyData(record, record, false); };
  steps.load = [this](NcDbObjectId record) { ReadSupplyData(record, record, false); };
  // The qualified call closes the dialog through the base; a plain OnOK() would enter this same
  // sequence again.
  steps.accept = [this] { CSchemeElemInsertDialog::OnOK(); };
  steps.write = [this](std::size_t, NcDbObjectId elem, NcDbObjectId picked) {
    WriteSupplyData(elem, picked, true);
    // The marking is updated after the write, when the element already holds its new data. An id
    // that yields no ads_name keeps the written data but gets no update.
    ads_name name;
    if (ncdbGetAdsName(name, elem) == Nc::eOk) UpdateElemMarking(name, m_sLayerGroup);
  };
  return steps;
}
