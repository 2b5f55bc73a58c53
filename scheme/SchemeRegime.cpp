#include "scheme/SchemeRegime.h"

#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "scheme/CircuitFileList.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The resources live in the module's resource set; added there once.
void EnsureResources() {
  static const bool added = [] {
    AddSchemeRegimeResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}

bool SpansSeveralDrawings() {
  bool several = false;
  return GetBoolFromRootDic(L"KV_SCHEME_PREF", 178, several) && several;
}

}  // namespace

void AddSchemeRegimeResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_SCHEME_REGIME)) return;
  KvAddDialogTemplate(
      module,
      {IDD_SCHEME_REGIME, L"IDD_SCHEME_REGIME", L"Режимы схемы", kDialog, {0, 0, 420, 110},
       {{IDC_REGIME_NORMAL, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
         L"нормальный режим - вводные выключатели включены секционные выключены", {10, 10, 410, 24}},
        {IDC_REGIME_FIRST, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON,
         L"аварийный режим - первые вводные и секционные выключатели включены", {10, 30, 410, 44}},
        {IDC_REGIME_SECOND, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON,
         L"аварийный режим - вторые вводные и секционные выключатели включены", {10, 50, 410, 64}},
        {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, L"OK", {130, 80, 200, 100}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {220, 80, 290, 100}}}});
  KvAddDialogTemplate(
      module, {IDD_TRUE_DERECT, L"IDD_TRUE_DERECT", L"Формирование цепей", kDialog, {0, 0, 220, 170},
               {{IDC_DERECT_ANY_PHASE, L"Button", kCheck, L"по одной из фаз", {10, 10, 210, 24}},
                {IDC_DERECT_L1, L"Button", kCheck, L"по L1(L+)", {10, 28, 210, 42}},
                {IDC_DERECT_L2, L"Button", kCheck, L"по L2(L-)", {10, 46, 210, 60}},
                {IDC_DERECT_L3, L"Button", kCheck, L"по L3", {10, 64, 210, 78}},
                {IDC_DERECT_N, L"Button", kCheck, L"по N(PEN)", {10, 82, 210, 96}},
                {IDC_DERECT_PE, L"Button", kCheck, L"по PE(PEN)", {10, 100, 210, 114}},
                {IDOK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Выполнить", {20, 130, 100, 150}},
                {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {120, 130, 200, 150}}}});
}

CShemeRegimeDialog::CShemeRegimeDialog(CWnd* pParent) : CDialog(IDD_SCHEME_REGIME, pParent) {}

void CShemeRegimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_REGIME_NORMAL, m_nRegime);
}

BEGIN_MESSAGE_MAP(CTrueDerectDialog, CDialog)
  ON_BN_CLICKED(IDC_DERECT_ANY_PHASE, &CTrueDerectDialog::OnAnyPhase)
END_MESSAGE_MAP()

CTrueDerectDialog::CTrueDerectDialog(CWnd* pParent) : CDialog(IDD_TRUE_DERECT, pParent) {}

void CTrueDerectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DERECT_ANY_PHASE, m_nAnyPhase);
  DDX_Check(pDX, IDC_DERECT_L1, m_nL1);
  DDX_Check(pDX, IDC_DERECT_L2, m_nL2);
  DDX_Check(pDX, IDC_DERECT_L3, m_nL3);
  DDX_Check(pDX, IDC_DERECT_N, m_nN);
  DDX_Check(pDX, IDC_DERECT_PE, m_nPE);
}

BOOL CTrueDerectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  OnAnyPhase();
  return TRUE;
}

// Any one phase stands for all three: the single phases are then neither ticked nor open to ticking.
void CTrueDerectDialog::OnAnyPhase() {
  const bool any = IsDlgButtonChecked(IDC_DERECT_ANY_PHASE) != 0;
  for (int id : {IDC_DERECT_L1, IDC_DERECT_L2, IDC_DERECT_L3}) {
    if (any) CheckDlgButton(id, 0);
    if (CWnd* box = GetDlgItem(id)) box->EnableWindow(any ? FALSE : TRUE);
  }
}

int SwitchedOffInRegime(int role, int regime) {
  static constexpr int kTable[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  if (role < 1 || role > 3 || regime < 0 || regime > 2) return -1;
  return kTable[role - 1][regime];
}

void ApplySchemeRegime(int regime) {
  for (NcDbObjectId id : GetSchemeElemList({ncdbHostApplicationServices()->workingDatabase()})) {
    // Switching devices are told by their group (KVE_WHAT 2).
    CString group;
    if (!GetElemString(id, L"KVE_WHAT", 2, group) || group != L"Аппарат защиты и управления") continue;
    int role = 0;
    if (!GetIntFromExtDic(id, L"KVE_CONDITION", 171, role)) continue;
    const int off = SwitchedOffInRegime(role, regime);
    if (off >= 0) SetElemInt(id, L"KVE_CONDITION", 63, off);
  }
}

void SchemeRegime() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  CShemeRegimeDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  ApplySchemeRegime(dlg.m_nRegime);
  for (const wchar_t* pole : {L"F", L"N", L"G"}) CheckSchemeSources(pole, true, true, 1);
}

void SetTrueDerect() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  const bool network = SpansSeveralDrawings();
  if (network && !GetCircuitFileList(false)) return;
  CTrueDerectDialog dlg;
  dlg.m_nAnyPhase = 1;
  dlg.m_nN = 1;
  dlg.m_nPE = 1;
  if (dlg.DoModal() != IDOK) {
    if (network) CloseCircuitFiles(true);
    return;
  }
  const struct {
    int ticked;
    const wchar_t* pole;
  } runs[] = {{dlg.m_nAnyPhase, L"F"}, {dlg.m_nL1, L"A"}, {dlg.m_nL2, L"B"},
              {dlg.m_nL3, L"C"},       {dlg.m_nN, L"N"},  {dlg.m_nPE, L"G"}};
  int mode = 2;
  for (const auto& run : runs) {
    if (!run.ticked) continue;
    if (!CheckSchemeSources(run.pole, true, true, mode)) {
      // A failed run leaves half-formed chains: the side drawings are closed without keeping them.
      if (network) CloseCircuitFiles(false);
      return;
    }
    mode = 1;
  }
  if (network) CloseCircuitFiles(true);
}
