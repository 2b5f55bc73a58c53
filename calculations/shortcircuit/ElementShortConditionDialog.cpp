#include "calculations/shortcircuit/ElementShortConditionDialog.h"

#include <cwchar>
#include <cwctype>

#include "drawingdata/UnsetValue.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

namespace {

constexpr int kArcNone = 552, kArcFactor = 553, kArcSpacing = 557, kArcFixed = 558;
constexpr int kSpacingEdit = 578, kArcREdit = 579, kDistanceEdit = 1655, kDistanceLabel = 891;
constexpr int kHeatingCheck = 919, kDurationEdit = 1090, kIterationsEdit = 1789, kAccuracyEdit = 1790;

}  // namespace

bool ReadShortDistance(const CString& text, double& value, bool& metres) {
  // A unit letter may close the number: metres, otherwise a share of the cable's length.
  CString number = text;
  number.Trim();
  metres = false;
  if (!number.IsEmpty()) {
    const wchar_t last = number[number.GetLength() - 1];
    if (last == L'м' || last == L'М' || last == L'M') {
      metres = true;
      number = number.Left(number.GetLength() - 1);
    }
  }
  return CheckNumberText(number, kShortDistanceCaption, metres ? KvDomain::NonNegative : KvDomain::Fraction, value);
}

CElementShortConditionDialog::CElementShortConditionDialog(CWnd* pParent)
    : CDialog(IDD_ELEMENT_SHORT_CONDITION, pParent) {}

CElementShortConditionDialog::~CElementShortConditionDialog() = default;

void CElementShortConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, kArcNone, m_nArcMode);
  DDX_Number(pDX, kArcREdit, m_dArcResistance, KvDomain::NonNegative);
  DDX_Number(pDX, kSpacingEdit, m_dConductorSpacing, KvDomain::NonNegative);
  DDX_Check(pDX, kHeatingCheck, m_nHeating);
  // 0 is "not given": the checks at OK ask for each of these three by name.
  DDX_Number(pDX, kDurationEdit, m_dDuration, KvNumberDomain{0.0, 1e12});
  DDX_Number(pDX, kIterationsEdit, m_nIterations, KvNumberDomain{0.0, 32767.0});
  DDX_Number(pDX, kAccuracyEdit, m_dAccuracy, KvDomain::NonNegative);
}

BOOL CElementShortConditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CString distance = FormatDouble(m_dShortDistance, 2);
  if (m_bDistanceInMetres) distance += L" м";
  SetDlgItemText(kDistanceEdit, distance);
  if (!m_bShowDistance)
    for (int id : {kDistanceEdit, kDistanceLabel})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  if (IsSet(m_dDuration)) SetDlgItemText(kDurationEdit, FormatDouble(m_dDuration, 3));
  return TRUE;
}

void CElementShortConditionDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  bool failed = false;
  if (m_bShowDistance) {
    CString text;
    GetDlgItemText(kDistanceEdit, text);
    bool metres = false;
    double distance = m_dShortDistance;
    if (ReadShortDistance(text, distance, metres)) {
      m_dShortDistance = distance;
      m_bDistanceInMetres = metres ? 1 : 0;
    } else {
      failed = true;
    }
  }
  if (m_nHeating) {
    if (m_dDuration == 0.0) {
      AfxMessageBox(L"Не задано время воздействия тока КЗ");
      failed = true;
    }
    if (m_nIterations == 0) {
      AfxMessageBox(L"Не задано ограничивающее количество итераций расчета");
      failed = true;
    }
    if (m_dAccuracy == 0.0) {
      AfxMessageBox(L"Не задана точность расчета токов КЗ");
      failed = true;
    }
  }
  // A negative time, limit, accuracy or arc resistance would turn a later calculation's numbers to nothing.
  if (m_dDuration < 0 || m_nIterations < 0 || m_dAccuracy < 0 || m_dArcResistance < 0 || m_dConductorSpacing < 0) {
    AfxMessageBox(L"Условия КЗ не могут быть отрицательными");
    failed = true;
  }
  if (!failed) EndDialog(IDOK);
}

bool EditSchemeElemShortConditions(CSchemeElemInsertDialog& owner) {
  CElementShortConditionDialog dlg(&owner);
  const bool connection = owner.m_sGroup == L"Соединение";
  dlg.m_nArcMode = owner.m_nArcMode;
  dlg.m_dArcResistance = owner.m_dArcResistance;
  dlg.m_dConductorSpacing = owner.m_dConductorDistance;
  dlg.m_nHeating = owner.m_nShortHeating;
  dlg.m_dDuration = owner.m_dShortTime;
  dlg.m_dAccuracy = owner.m_dShortAccuracy;
  dlg.m_nIterations = owner.m_nShortIterations;
  if (connection) {
    dlg.m_bShowDistance = 1;
    dlg.m_dShortDistance = owner.m_dShortDistance;
    dlg.m_bDistanceInMetres = owner.m_bShortDistanceInMetres;
  }
  if (dlg.DoModal() == IDCANCEL) return false;
  owner.m_nArcMode = dlg.m_nArcMode;
  owner.m_dArcResistance = dlg.m_dArcResistance;
  owner.m_dConductorDistance = dlg.m_dConductorSpacing;
  owner.m_nShortHeating = dlg.m_nHeating;
  owner.m_dShortTime = dlg.m_dDuration;
  owner.m_dShortAccuracy = dlg.m_dAccuracy;
  owner.m_nShortIterations = dlg.m_nIterations;
  owner.m_dShortDistance = connection ? dlg.m_dShortDistance : 0.0;
  owner.m_bShortDistanceInMetres = connection ? dlg.m_bDistanceInMetres : 0;
  return true;
}

void AddShortConditionResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEMENT_SHORT_CONDITION)) return;
  constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kBox = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
  KvAddDialogTemplate(
      module,
      {IDD_ELEMENT_SHORT_CONDITION, L"IDD_ELEMENT_SHORT_CONDITION", L"Условия КЗ",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 560, 330},
       {{-1, L"Static", kText, L"Сопротивление дуги", {10, 8, 300, 22}},
        {kArcNone, L"Button", kRadio | WS_GROUP, L"не учитывать", {15, 26, 400, 42}},
        {kArcFactor, L"Button", kRadio | WS_DISABLED, L"по РД.153.34.0-.527-98", {15, 46, 400, 62}},
        {kArcSpacing, L"Button", kRadio | WS_DISABLED, L"по ГОСТ 28249 при расстоянмм между проводниками, мм",
         {15, 66, 400, 82}},
        {kArcFixed, L"Button", kRadio, L"фиксированно сопротивлением, мОм", {15, 86, 400, 102}},
        {kSpacingEdit, L"Edit", kEdit | WS_GROUP | WS_DISABLED, L"", {410, 66, 550, 82}},
        {kArcREdit, L"Edit", kEdit, L"", {410, 86, 550, 102}},
        {kDistanceLabel, L"Static", kText, L"Расстояние до точки КЗ от начала кабелей, о.е. (м)", {10, 114, 400, 128}},
        {kDistanceEdit, L"Edit", kEdit, L"", {410, 112, 550, 128}},
        {-1, L"Button", kBox, L"Учет нагрева проводников при КЗ", {5, 140, 555, 280}},
        {kHeatingCheck, L"Button", kCheck, L"Учитывать", {15, 158, 300, 174}},
        {-1, L"Static", kText, L"Время воздействия тока КЗ, сек", {15, 182, 400, 196}},
        {kDurationEdit, L"Edit", kEdit, L"", {410, 180, 545, 196}},
        {1086, L"Static", kText, L"Ограничение на количество итераций", {15, 206, 400, 220}},
        {kIterationsEdit, L"Edit", kEdit, L"", {410, 204, 545, 220}},
        {1087, L"Static", kText, L"Точность выполнения расчёта по току, А", {15, 230, 400, 244}},
        {kAccuracyEdit, L"Edit", kEdit, L"", {410, 228, 545, 244}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {360, 296, 450, 318}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {460, 296, 550, 318}}}});
}
