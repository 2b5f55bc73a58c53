#include "elements/supply/InsertVarSchemeElemDialog.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/supply/MeasureTransfSelectDialog.h"
#include "elements/supply/VarSchemeMarking.h"
#include "elements/supply/VarSchemeSelectDialogs.h"
#include "platform/win/WinUser.h"

namespace {

constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr int kNormCodes[kNormCount] = {1, 2, 8, 9};
// The marking order of a new element: the properties in this sequence get the positions 1, 2, ...
constexpr int kDefaultOrder[] = {0,  1,  2,  3,  4,  5,  11, 13, 9,  7,  14, 16, 15,
                                 18, 24, 23, 22, 20, 31, 28, 21, 25, 26, 29, 35, 36};

CString WindingRecord(bool measure, int i) {
  CString name;
  name.Format(measure ? L"KVE_MEASURE_WIRE%d" : L"KVE_PROTECT_WIRE%d", i + 1);
  return name;
}

void ReadWinding(NcDbObjectId elem, const CString& rec, MeasureWindingData& w) {
  GetElemString(elem, rec, 1, w.Pres);
  GetElemReal(elem, rec, 39, w.Snom);
  GetElemReal(elem, rec, 40, w.First);
  GetElemReal(elem, rec, 44, w.Inom);
  GetElemReal(elem, rec, 45, w.Last);
}

void WriteWinding(NcDbObjectId elem, const CString& rec, const MeasureWindingData& w) {
  if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  SetElemString(elem, rec, 1, w.Pres);
  SetElemReal(elem, rec, 39, w.Snom);
  SetElemReal(elem, rec, 40, w.First);
  SetElemReal(elem, rec, 44, w.Inom);
  SetElemReal(elem, rec, 45, w.Last);
}

// A stored count outside the winding arrays is taken as their size.
int CappedCount(int count, int max) { return std::clamp(count, 0, max); }

}  // namespace

void CMeasureTransfMarkingSpecData::ReadFromElem(NcDbObjectId elem) {
  CString code;
  GetElemString(elem, L"KVE_DRAW", 302, code);
  while (code.GetLength() < 4) code += L'0';
  m_sSpecCode = code;
  for (int i = 0; i < 4; ++i) {
    const wchar_t c = code[i];
    m_bSpecShow[i] = c == L'2' || c == L'3' ? 1 : 0;
    m_bSpecCaption[i] = c == L'1' || c == L'3' ? 1 : 0;
  }
}

void CMeasureTransfMarkingSpecData::WriteToElem(NcDbObjectId elem) {
  while (m_sSpecCode.GetLength() < 4) m_sSpecCode += L'0';
  for (int i = 0; i < 4; ++i)
    m_sSpecCode.SetAt(i, static_cast<wchar_t>(L'0' + 2 * (m_bSpecShow[i] ? 1 : 0) + (m_bSpecCaption[i] ? 1 : 0)));
  SetElemString(elem, L"KVE_DRAW", 302, m_sSpecCode);
}

BEGIN_MESSAGE_MAP(CInsertVarSchemeElemDialog, CSupplyInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CInsertVarSchemeElemDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_BASE, &CInsertVarSchemeElemDialog::OnBase)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CInsertVarSchemeElemDialog::OnClassChange)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CInsertVarSchemeElemDialog::OnTableChange)
  ON_CBN_SELCHANGE(IDC_SCHEME_COMPOSITION, &CInsertVarSchemeElemDialog::OnPolus)
  ON_BN_CLICKED(IDC_SCHEME_SINGLE_POLUS, &CInsertVarSchemeElemDialog::OnSingle)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SCHEME_PEN, IDC_SCHEME_VIRTUAL_PE, &CInsertVarSchemeElemDialog::OnPoleBox)
  ON_BN_CLICKED(IDC_SCHEME_NETWORK, &CInsertVarSchemeElemDialog::OnNet)
  ON_BN_CLICKED(IDC_ELEM_BASE_BUTTON, &CInsertVarSchemeElemDialog::OnCatalogSelect)
  ON_BN_CLICKED(IDC_ELEM_GROUP_EDIT, &CInsertVarSchemeElemDialog::OnGroupEdit)
  ON_BN_CLICKED(IDC_SUPPLY_COMPOSITION, &CInsertVarSchemeElemDialog::OnComposition)
  ON_BN_CLICKED(IDC_SUPPLY_SPECIFICATION, &CInsertVarSchemeElemDialog::OnSpecMarking)
END_MESSAGE_MAP()

CInsertVarSchemeElemDialog::CInsertVarSchemeElemDialog(CWnd* pParent)
    : CSupplyInsertDialog(IDD_INSERT_VARSCHEME, kVarSchemeInformation, pParent) {
  m_sGroup = kSupplyPurpose;
  m_sWhatText = kIntermediateRole;
  // An element inside a supply line is an ordinary node.
  m_nKnotMode = 0;
  m_nKnotLevel = 0;
  m_sKnotLevelText.Empty();
  m_aInputs.push_back(NewElemSupply());
  m_aOutputs.push_back(NewElemSupply());
  m_nCurInput = m_nCurOutput = 0;
  int position = 1;
  for (int prop : kDefaultOrder) m_nOrder[prop] = position++;
}

int CInsertVarSchemeElemDialog::GetProtPolus() {
  const auto flag = [](const ElemSupply& s) { return s.Has(ElemSupply::kPolePE) || s.Has(ElemSupply::kPolePEN) ? 1 : 0; };
  int protect = 0;
  if (m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size())) protect = flag(m_aInputs[m_nCurInput]);
  if (!protect && m_nCurOutput >= 0 && m_nCurOutput < static_cast<int>(m_aOutputs.size()))
    protect = flag(m_aOutputs[m_nCurOutput]);
  return m_nProtPolus = protect;
}

const CSchemeElemsChangeDialog& CInsertVarSchemeElemDialog::KindChange() const {
  if (IsMeasureTransf()) return m_TransfChange;
  return m_VarChange;
}

KVQuery CInsertVarSchemeElemDialog::BuildListQuery() {
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=?", SqlName(m_sTable).GetString());
  query.params = {ClassName};
  const auto number = [&](const wchar_t* column, int value) {
    query.strSQL.AppendFormat(L" AND %s=?", column);
    query.params.push_back(QueryNumber(value));
  };
  switch (Kind()) {
    case VarSchemeKind::Other:
    case VarSchemeKind::Roset:
      number(L"SupplyPolusCnt", GetElemPhaseCnt());
      number(L"ProtPolus", GetProtPolus());
      break;
    case VarSchemeKind::Klem:
      // The pole count last computed by the base, not recounted here.
      number(L"PolusCnt", m_nPolusCnt);
      break;
    case VarSchemeKind::MeasureTransf:
      number(L"PolusCnt", GetElemPhaseCnt());
      break;
    case VarSchemeKind::Meter:
      number(L"SupplyPolusCnt", GetElemPhaseCnt());
      break;
  }
  return query;
}

void CInsertVarSchemeElemDialog::FillCatalogList() {
  if (m_sTable.IsEmpty() || m_sTable == kNoCatalogAccess) return;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return;
  if (CatalogTableExists(m_db, m_sTable)) {
    const KVQuery query = BuildListQuery();
    const auto fill = [&](auto rows) { InitCatalogLists(query, rows); };
    switch (Kind()) {
      case VarSchemeKind::Other: fill(CVarSchemeElemSet(&m_db)); break;
      case VarSchemeKind::Klem: fill(CKlemSet(&m_db)); break;
      case VarSchemeKind::Meter: fill(CAmpereHourMeterSet(&m_db)); break;
      case VarSchemeKind::MeasureTransf: fill(CMeasureTransfSet(&m_db)); break;
      case VarSchemeKind::Roset: fill(CRosetSet(&m_db)); break;
    }
  }
  if (!wasOpen) CloseElemDatabase();
}

bool CInsertVarSchemeElemDialog::IsKindCatalogEqual(const CSchemeElemSet& row, const CSchemeElemsChangeDialog& change) {
  return CSchemeElemInsertDialog::IsCatalogEqual(row, &change);
}

bool CInsertVarSchemeElemDialog::IsKindCatalogEqual(const CVarSchemeElemSet& row, const CSchemeElemsChangeDialog& change) {
  if (!CSchemeElemInsertDialog::IsCatalogEqual(row, &change)) return false;
  if (GetElemPhaseCnt() != row.SupplyPolusCnt || GetProtPolus() != (row.ProtPolus ? 1 : 0)) return false;
  const CString CElemCatalogData::*params[] = {&CElemCatalogData::Parameter1, &CElemCatalogData::Parameter2,
                                               &CElemCatalogData::Parameter3, &CElemCatalogData::Parameter4};
  for (int i = 0; i < 4; ++i)
    if (change.m_nFreeState[kFreeParameter1 + i] != 2 && this->*params[i] != row.*params[i]) return false;
  return true;
}

bool CInsertVarSchemeElemDialog::IsKindCatalogEqual(const CMeasureTransfSet& row, const CChangeMeasureTransfDialog& change) {
  if (!CSchemeElemInsertDialog::IsCatalogEqual(row, &change)) return false;
  if (GetPolusCnt() != row.PolusCount) return false;
  const CString* lists[kNormCount] = {&row.I1MaxWorkNormDocList, &row.IOverloadNormDocList, &row.MaxRMSIDopNormDocList,
                                      &row.MaxPickIDopNormDocList};
  for (int i = 0; i < kNormCount; ++i) {
    CString norm = m_sNorm[i];
    if (change.m_nNormState[i] != 2 && !CElemSelectDialog::CheckStringInList(*lists[i], norm, FALSE)) return false;
  }
  // A row's count beyond the winding records is compared as the records the element can hold; a power entered
  // freely is no catalogue choice, so any value fits it.
  const auto windings = [](const MeasureWindingData* w, int own, int max, int state, const CMeasureWindingLists& l) {
    if (state == 2) return true;
    if (own != CappedCount(l.Count, max)) return false;
    const bool freePower = IsFreePowerList(l.SnomList);
    for (int i = 0; i < own; ++i) {
      CString pres = w[i].Pres;
      double snom = w[i].Snom, inom = w[i].Inom;
      if (!CElemSelectDialog::CheckStringInList(l.PresList, pres, FALSE) ||
          (!freePower && !CElemSelectDialog::CheckValueInList(l.SnomList, snom, FALSE)) ||
          !CElemSelectDialog::CheckValueInList(l.InomList, inom, FALSE))
        return false;
    }
    return true;
  };
  return windings(m_Measure, CappedCount(m_nMeasureCnt, kMeasureWindingMax), kMeasureWindingMax, change.m_Measure.state,
                  row.Measure) &&
         windings(m_Protect, CappedCount(m_nProtectCnt, kProtectWindingMax), kProtectWindingMax, change.m_Protect.state,
                  row.Protect);
}

bool CInsertVarSchemeElemDialog::FindCatalogRecord(NcDbObjectId elem, bool several) {
  if (several && !elem.isNull()) CSchemeElemInsertDialog::ReadElemCatalogData(elem, elem, KindChange());
  if (m_sTable == kNoCatalogAccess) return true;
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen && !OpenElemDatabase()) return false;
  bool found = false;
  if (CatalogTableExists(m_db, m_sTable)) {
    CString query;
    query.Format(L"SELECT * FROM \"%s\"", SqlName(m_sTable).GetString());
    const auto walk = [&](auto rows, const auto& change) {
      if (rows.OpenSQL(query) == 1) {
        for (; !rows.IsEOF(); rows.MoveNext()) {
          if (!IsKindCatalogEqual(rows, change)) continue;
          // The windings of a transformer come from the selection dialog only.
          CSchemeElemInsertDialog::CopyCatalogData(rows, &change);
          found = true;
          break;
        }
      }
      if (rows.IsOpen()) rows.Close();
    };
    switch (Kind()) {
      case VarSchemeKind::Other: walk(CVarSchemeElemSet(&m_db), m_VarChange); break;
      case VarSchemeKind::Klem: walk(CKlemSet(&m_db), m_VarChange); break;
      case VarSchemeKind::Meter: walk(CAmpereHourMeterSet(&m_db), m_VarChange); break;
      case VarSchemeKind::MeasureTransf: walk(CMeasureTransfSet(&m_db), m_TransfChange); break;
      case VarSchemeKind::Roset: walk(CRosetSet(&m_db), m_VarChange); break;
    }
  }
  if (!wasOpen) CloseElemDatabase();
  return found;
}

void CInsertVarSchemeElemDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId label, bool keepDrawData) {
  if (label.isNull()) label = elem;
  CSchemeElemInsertDialog::ReadElemData(elem, label, keepDrawData);
  GetElemReal(elem, kConstruction, 45, WireSMin);
  GetElemReal(elem, kConstruction, 46, AuxReal6);
  GetElemReal(elem, kConstruction, 47, AuxReal7);
  if (!IsMeasureTransf()) return;
  for (int i = 0; i < kNormCount; ++i) GetElemString(elem, kCondition, kNormCodes[i], m_sNorm[i]);
  GetElemInt(elem, kConstruction, 62, m_nProtectCnt);
  GetElemInt(elem, kConstruction, 61, m_nMeasureCnt);
  m_nProtectCnt = CappedCount(m_nProtectCnt, kProtectWindingMax);
  m_nMeasureCnt = CappedCount(m_nMeasureCnt, kMeasureWindingMax);
  for (int i = 0; i < kMeasureWindingMax; ++i) ReadWinding(elem, WindingRecord(true, i), m_Measure[i]);
  for (int i = 0; i < kProtectWindingMax; ++i) ReadWinding(elem, WindingRecord(false, i), m_Protect[i]);
  int code = 0;
  GetRecBlockAndNum(label, L"KVE_DRAW2", 176, Block35, code);
  Number35 = code;
  GetRecBlockAndNum(label, L"KVE_DRAW2", 175, Block36, code);
  Number36 = code;
  CMeasureTransfMarkingSpecData::ReadFromElem(elem);
}

void CInsertVarSchemeElemDialog::WriteElemData(NcDbObjectId elem, NcDbObjectId label, bool isElem) {
  if (elem.isNull()) return;
  if (label.isNull()) label = elem;
  NcDbObjectId e = elem, l = label;
  CSchemeElemInsertDialog::WriteElemData(e, l, false, false);
  (void)isElem;
  SetElemReal(elem, kConstruction, 45, WireSMin);
  SetElemReal(elem, kConstruction, 46, AuxReal6);
  SetElemReal(elem, kConstruction, 47, AuxReal7);
  if (!IsMeasureTransf()) return;
  for (int i = 0; i < kNormCount; ++i) SetElemString(elem, kCondition, kNormCodes[i], m_sNorm[i]);
  SetElemInt(elem, kConstruction, 62, CappedCount(m_nProtectCnt, kProtectWindingMax));
  SetElemInt(elem, kConstruction, 61, CappedCount(m_nMeasureCnt, kMeasureWindingMax));
  for (int i = 0; i < kMeasureWindingMax; ++i) WriteWinding(elem, WindingRecord(true, i), m_Measure[i]);
  for (int i = 0; i < kProtectWindingMax; ++i) WriteWinding(elem, WindingRecord(false, i), m_Protect[i]);
  SetElemInt(label, L"KVE_DRAW2", 176, EncodeTextBlockPlace(Block35, Number35));
  SetElemInt(label, L"KVE_DRAW2", 175, EncodeTextBlockPlace(Block36, Number36));
  CMeasureTransfMarkingSpecData::WriteToElem(elem);
}

BOOL CInsertVarSchemeElemDialog::OnInitDialog() {
  m_sPurpose = kSupplyPurpose;
  m_sGroup = kSupplyPurpose;
  CSupplyInsertDialog::OnInitDialog();
  FillCatalogList();
  return TRUE;
}

void CInsertVarSchemeElemDialog::OnKind() {
  OnSelchangeKind();
  FillCatalogList();
}
void CInsertVarSchemeElemDialog::OnBase() {
  OnSelchangeBase();
  FillCatalogList();
}
void CInsertVarSchemeElemDialog::OnClassChange() {
  OnSelchangeClass();
  FillCatalogList();
}
void CInsertVarSchemeElemDialog::OnTableChange() {
  OnSelchangeBaseAccess();
  FillCatalogList();
}

void CInsertVarSchemeElemDialog::OnSingle() {
  OnSinglePolus();
  GetPolusCnt();
  FillCatalogList();
}

void CInsertVarSchemeElemDialog::OnPolus() {
  CSchemeElemInsertDialog::OnComposition();
  GetPolusCnt();
  FillCatalogList();
}

void CInsertVarSchemeElemDialog::OnPoleBox(UINT nID) {
  switch (nID) {
    case IDC_SCHEME_VIRTUAL_PEN: OnVirtualPEN(); [[fallthrough]];
    case IDC_SCHEME_PEN: OnPEN(); break;
    case IDC_SCHEME_VIRTUAL_N: OnVirtualN(); [[fallthrough]];
    case IDC_SCHEME_N: OnN(); break;
    case IDC_SCHEME_VIRTUAL_PE: OnVirtualPE(); [[fallthrough]];
    case IDC_SCHEME_PE: OnPE(); break;
    default: return;
  }
  GetPolusCnt();
  FillCatalogList();
}

void CInsertVarSchemeElemDialog::OnNet() {
  OnNetwork();
  FillCatalogList();
}

void CInsertVarSchemeElemDialog::OnGroupEdit() {
  if (IsMeasureTransf()) {
    if (m_TransfChange.DoModal() == IDOK) m_TransfChange.UpdateStates();
  } else if (m_VarChange.DoModal() == IDOK) {
    m_VarChange.UpdateStates();
  }
}

void CInsertVarSchemeElemDialog::OnComposition() {
  if (IsMeasureTransf()) {
    CMeasureTransformerMarkingCompDialog dlg;
    dlg.SetTriples(*this);
    RunComposition(dlg);
    dlg.GetTriples(*this);
  } else {
    CVarSchemeMarkingCompDialog dlg;
    dlg.m_sInterfaceCode = m_sInterfaceCode;
    RunComposition(dlg);
  }
}

void CInsertVarSchemeElemDialog::OnSpecMarking() {
  if (!IsMeasureTransf()) {
    OnSpecification();
    return;
  }
  CMeasureTransfSpecMarkingDialog dlg(this);
  dlg.m_pOwner = this;
  dlg.DoModal();
}

void CInsertVarSchemeElemDialog::OnCatalogSelect() {
  FillSelectOwner(m_SelectOwner);
  // The selection dialogs read the phases, the protective pole and the poles as last computed.
  GetElemPhaseCnt();
  GetProtPolus();
  GetPolusCnt();
  const auto run = [&](auto& dlg) {
    dlg.m_pVar = this;
    if (dlg.DoModal() == IDOK) TakeSelectOwner(m_SelectOwner);
  };
  switch (Kind()) {
    case VarSchemeKind::Other: { CVarSchemeElemSelectDialog dlg(this); run(dlg); break; }
    case VarSchemeKind::Klem: { CKlemSelectDialog dlg(this); run(dlg); break; }
    case VarSchemeKind::Meter: { CAmpereHourMeterSelectDialog dlg(this); run(dlg); break; }
    case VarSchemeKind::Roset: { CRosetSelectDialog dlg(this); run(dlg); break; }
    case VarSchemeKind::MeasureTransf: { CMeasureTransfSelectDialog dlg(this); run(dlg); break; }
  }
  if (m_SelectOwner.m_ElemDb.IsOpen()) m_SelectOwner.m_ElemDb.Close();
}
