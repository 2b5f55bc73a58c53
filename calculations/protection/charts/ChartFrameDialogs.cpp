/*
 * Carries chart properties between dialog controls, dialog members and the KVE_CONSTRUCTION record
 * of a drawing element. ReadElemData fills the members before a dialog opens, and WriteElemData
 * stores them afterwards. The origin and axis dialogs exchange all their controls in
 * DoDataExchange. The curve dialog does so only for its edits: its radio groups and database list
 * are filled in OnInitDialog and read back in GetControlsData, so a change to one of these two
 * needs the same change in the other.
 */
#include "calculations/protection/charts/ChartFrameDialogs.h"

#include "catalogue/ElemKindsSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/win/Crt.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"

namespace {

const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kTccTable = L"Время-токовые характеристики";

// These ids must equal those in the dialog template. An id has to be unique only within its own
// dialog: 2019 is also the end value edit of the time axis dialog.
enum { kSave = 1653, kName = 1655, kMediaT = 1864, kSerias = 1852, kIbns = 2019, kT1f = 1025, kDatabase = 37530 };

// A radio group: its buttons and the member text each one stands for.
struct RadioChoice {
  // The text is the value kept in the record, not the caption: button 1819 reads "1 фаза" but
  // stands for "1". Changing a text would stop records already saved from ticking their button.
  int id;
  const wchar_t* text;
};
const RadioChoice kLevels[] = {{1686, L"нижняя"}, {1687, L"верхняя"}, {1816, L"средняя"}};
const RadioChoice kHotConds[] = {{1817, L"холодное"}, {1818, L"нагретое"}};
const RadioChoice kPhases[] = {{1819, L"1"}, {1865, L"2"}, {1866, L"3"}};
const RadioChoice kFormats[] = {{545, L"Нет"}, {546, L"Ibn"}, {547, L"I0"}, {548, L"I1"}, {549, L"I1r"}};

// Sets every button of the group, so a value that matches none leaves the whole group clear.
template <std::size_t N>
void TickRadio(CWnd& dlg, const RadioChoice (&group)[N], const CString& value) {
  for (const RadioChoice& r : group) dlg.CheckDlgButton(r.id, value == r.text ? BST_CHECKED : BST_UNCHECKED);
}

// The ticked button's text; the value stays when none is ticked.
template <std::size_t N>
void TakeRadio(const CWnd& dlg, const RadioChoice (&group)[N], CString& value) {
  for (const RadioChoice& r : group)
    if (dlg.IsDlgButtonChecked(r.id) == BST_CHECKED) value = r.text;
}

}  // namespace

void COriginPropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The frame's check at drawing answers a start too low for its axis with its own word.
  DDX_Number(pDX, 500, m_dMinCurrent, KvDomain::Finite);
  DDX_Number(pDX, 502, m_dMinTime, KvDomain::Finite);
}

// The derived classes pass the edit ids to the constructor, so one exchange serves both axes. The
// radio id 1034 is common to both templates.
void CAxisPropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The frame's check at drawing answers an end below the start and a step of 0 or below with its own word.
  DDX_Number(pDX, m_nMaxId, m_dMax, KvDomain::Finite);
  DDX_Number(pDX, m_nStepId, m_dStep, KvDomain::Finite);
  // DDX_Radio counts from the first button of the group: 1034 gives 0, logarithmic, and 1035 gives
  // 1, linear.
  DDX_Radio(pDX, 1034, m_nScale);
  DDX_Text(pDX, m_nValuesId, m_strValues);
}

void CAxisPropDialog::ReadElemData(const ads_name ent) {
  GetStringFromExtDic(ent, kConstruction, 1, m_strValues);
  GetRealFromExtDic(ent, kConstruction, 39, m_dMax);
  GetRealFromExtDic(ent, kConstruction, 40, m_dStep);
  GetIntFromExtDic(ent, kConstruction, 60, m_nScale);
}

void CAxisPropDialog::WriteElemData(const ads_name ent) const {
  ModStringInExtDic(ent, kConstruction, 1, m_strValues);
  ModRealInExtDic(ent, kConstruction, 39, m_dMax);
  ModRealInExtDic(ent, kConstruction, 40, m_dStep);
  ModIntInExtDic(IdFromEName(ent), kConstruction, 60, m_nScale);
}

// Returns a reference to the one static object, so what a caller changes is offered again the next
// time.
CommutCurveDefaults& RememberedCommutCurve() {
  static CommutCurveDefaults defaults;
  return defaults;
}

BEGIN_MESSAGE_MAP(CCurveParamDialog, CDialog)
  ON_BN_CLICKED(kSave, &CCurveParamDialog::OnSaveCurve)
END_MESSAGE_MAP()

CCurveParamDialog::CCurveParamDialog(CWnd* pParent) : CDialog(IDD_CURVE_PARAM, pParent) {}

void CCurveParamDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Attaches the list to its member. The base OnInitDialog triggers this exchange, which is why it
  // must run before m_Database is filled.
  DDX_Control(pDX, kDatabase, m_Database);
  DDX_Text(pDX, kName, m_strCurveName);
  DDX_Number(pDX, kMediaT, m_dMediaT, KvDomain::Temperature);
  DDX_Text(pDX, kSerias, m_strSerias);
  DDX_Text(pDX, kIbns, m_strIbns);
  DDX_Number(pDX, kT1f, m_dT1f, KvDomain::NonNegative);
}

// Must match WriteElemData code by code. On a curve 39 is the ambient temperature, not a current
// as on the frame's origin.
void CCurveParamDialog::ReadElemData(const ads_name curve) {
  GetStringFromExtDic(curve, kConstruction, 1, m_strCurveName);
  GetStringFromExtDic(curve, kConstruction, 2, m_strLevel);
  GetStringFromExtDic(curve, kConstruction, 3, m_strXFrom);
  GetStringFromExtDic(curve, kConstruction, 4, m_strHotCond);
  GetStringFromExtDic(curve, kConstruction, 6, m_strSerias);
  GetStringFromExtDic(curve, kConstruction, 7, m_strIbns);
  GetStringFromExtDic(curve, kConstruction, 8, m_strDatabase);
  GetRealFromExtDic(curve, kConstruction, 39, m_dMediaT);
  GetRealFromExtDic(curve, kConstruction, 40, m_dT1f);
  GetIntFromExtDic(curve, kConstruction, 60, m_nPhaseCnt);
}

void CCurveParamDialog::WriteElemData(const ads_name curve) const {
  ModStringInExtDic(curve, kConstruction, 1, m_strCurveName);
  ModStringInExtDic(curve, kConstruction, 2, m_strLevel);
  ModStringInExtDic(curve, kConstruction, 3, m_strXFrom);
  ModStringInExtDic(curve, kConstruction, 4, m_strHotCond);
  ModStringInExtDic(curve, kConstruction, 6, m_strSerias);
  ModStringInExtDic(curve, kConstruction, 7, m_strIbns);
  ModStringInExtDic(curve, kConstruction, 8, m_strDatabase);
  ModRealInExtDic(curve, kConstruction, 39, m_dMediaT);
  ModRealInExtDic(curve, kConstruction, 40, m_dT1f);
  ModIntInExtDic(IdFromEName(curve), kConstruction, 60, m_nPhaseCnt);
}

BOOL CCurveParamDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Saving needs a curve element; an entity name of two zeros means there is none.
  if (CWnd* save = GetDlgItem(kSave)) save->EnableWindow(m_curve[0] != 0 || m_curve[1] != 0);
  TickRadio(*this, kLevels, m_strLevel);
  TickRadio(*this, kHotConds, m_strHotCond);
  CString phases;
  // The count becomes text so that it can go through the same table as the other groups: 2 gives
  // "2" and ticks button 1865.
  phases.Format(L"%d", m_nPhaseCnt);
  TickRadio(*this, kPhases, phases);
  TickRadio(*this, kFormats, m_strXFrom);
  // The databases of the protective devices that hold the time-current table.
  KVQuery query{L"SELECT * FROM \"Базы элементов\" WHERE [Purpose]=? AND [Group]=?",
                {L"Схемный элемент", L"Аппарат защиты и управления"}};
  CElemKindsSet kinds(L"Ф0", &g_db);
  if (kinds.OpenSQL(query) == 1) {
    for (; !kinds.IsEOF(); kinds.MoveNext()) {
      if (kinds.m_BaseRelPath.IsEmpty()) continue;
      // One record can name several databases separated by commas; each is tried on its own.
      resbuf* names = SplitString(kinds.m_BaseRelPath, L',');
      for (const resbuf* rb = names; rb; rb = rb->rbnext) {
        CString name = rb->resval.rstring ? rb->resval.rstring : L"";
        name.Trim();
        CDatabaseEx db;
        // A database that does not open is passed over without a message, so the list still fills
        // with the others.
        if (!OpenCatalogDatabase(name, &db)) continue;
        // Different records may name the same database, so a name already listed is not added
        // again.
        if (CatalogTableExists(db, kTccTable) && m_Database.FindStringExact(-1, name) == CB_ERR)
          m_Database.AddString(name);
        CloseDatabase(&db);
      }
      // The list from SplitString is freed here, after the loop, because rb walks through it.
      FreeRb(names);
    }
    kinds.Close();
  }
  // Comes last, since the saved name can be selected only once it is in the list.
  SelectComboItemByText(&m_Database, m_strDatabase);
  return TRUE;
}

bool CCurveParamDialog::GetControlsData() {
  if (!UpdateData(TRUE)) return false;
  const int sel = m_Database.GetCurSel();
  if (sel < 0) {
    AfxMessageBox(L"Не выбрана база данных");
    return true;
  }
  m_Database.GetLBText(sel, m_strDatabase);
  TakeRadio(*this, kLevels, m_strLevel);
  TakeRadio(*this, kHotConds, m_strHotCond);
  CString phases;
  // Starts from the present count, so that with no button ticked the conversion below gives the
  // same number back.
  phases.Format(L"%d", m_nPhaseCnt);
  TakeRadio(*this, kPhases, phases);
  m_nPhaseCnt = _wtoi(phases);
  TakeRadio(*this, kFormats, m_strXFrom);
  return true;
}

// The base OnOK is not called, because GetControlsData has already done the exchange. A number
// that fails its check keeps the dialog open.
void CCurveParamDialog::OnOK() {
  if (!GetControlsData()) return;
  EndDialog(IDOK);
}
