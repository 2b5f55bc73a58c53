#include "elements/insertion/ChangeKnotConditionsDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

CChangeKnotConditionsDialog::CChangeKnotConditionsDialog(CWnd* pParent)
    : CDialog(IDD_CHANGE_KNOT_CONDITIONS, pParent) {}

CChangeKnotConditionsDialog::~CChangeKnotConditionsDialog() = default;

void CChangeKnotConditionsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, 1879, m_bFormingType);
  DDX_Check(pDX, 588, m_bSupplyLevel);
  DDX_Check(pDX, 421, m_bDemandFactors);
  DDX_Check(pDX, 622, m_bBuildProfile);
  DDX_Check(pDX, 495, m_bKeepCalcValues);
}

void AddChangeKnotConditionsResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_CHANGE_KNOT_CONDITIONS)) return;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_CHANGE_KNOT_CONDITIONS, L"IDD_CHANGE_KNOT_CONDITIONS", L"Dialog",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 460, 170},
       {{1879, L"Button", kCheck, L"тип формирования (автоматически, принудительно)", {10, 10, 450, 26}},
        {588, L"Button", kCheck, L"уровень электроснабжения(групповой, распределительный, вводной...)",
         {10, 32, 450, 48}},
        {421, L"Button", kCheck, L"коэффициенты спроса по активной и реактивной мощности", {10, 54, 450, 70}},
        {622, L"Button", kCheck, L"группа, подгруппа, профиль сооружения ", {10, 76, 450, 92}},
        {495, L"Button", kCheck, L"сохранять расчётные свойства узла", {10, 98, 450, 114}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {260, 136, 350, 158}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {360, 136, 450, 158}}}});
}
