// The group page of the load result sheet: the totals of the current node's receiver groups and one row
// per subgroup with its demand coefficients and its installed, calculated and apparent powers.
#include <cmath>
#include <cwchar>

#include "calculations/network/LoadSheetPages.h"
#include "calculations/network/LoadSheetResources.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/DataExchange.h"
#include "platform/nrx/NcDbRealText.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kKsError = L"ошибка формирования Кс";

CString RealText(double v, int decimals) {
  wchar_t text[kNcdbRealTextMax];
  ncdbRToS(v, 2, decimals, text);
  return text;
}

const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }

// "sum(L1/L2/L3)", each with two decimals.
CString PhaseForm(const double v[4]) {
  CString text;
  text.Format(L"%s(%s/%s/%s)", FormatDouble(v[0], 2).GetString(), FormatDouble(v[1], 2).GetString(),
              FormatDouble(v[2], 2).GetString(), FormatDouble(v[3], 2).GetString());
  return text;
}

enum Column {
  kDoc, kGroup, kSubgroup, kBuildProps, kBuildGroup, kBuildSubgroup, kProfile, kCount, kCos, kKr, kKsCalc, kKsG,
  kKsR, kKsV, kPInst, kQInst, kPCalc, kQCalc, kSInst, kSCalc, kColumnCount
};
const wchar_t* const kTitles[kColumnCount] = {
    L"Документ", L"Группа", L"Подгруппа", L"Свойства сооружения", L"Гр.соор", L"П/гр.соор", L"Профиль", L"Кол.",
    L"cos", L"Кр", L"Кс расч.", L"КсГ - на групп.уровне", L"КсР - на распр.уровне", L"КсВ - на вводн.уровне",
    L"Pу", L"Qу", L"Pр", L"Qр", L"Sу", L"Sр"};

struct TotalFields {
  int ids[4];
};
constexpr TotalFields kTotals[4] = {
    {{IDC_GROUP_PINST_SUM, IDC_GROUP_PINST_A, IDC_GROUP_PINST_B, IDC_GROUP_PINST_C}},
    {{IDC_GROUP_QINST_SUM, IDC_GROUP_QINST_A, IDC_GROUP_QINST_B, IDC_GROUP_QINST_C}},
    {{IDC_GROUP_PCALC_SUM, IDC_GROUP_PCALC_A, IDC_GROUP_PCALC_B, IDC_GROUP_PCALC_C}},
    {{IDC_GROUP_QCALC_SUM, IDC_GROUP_QCALC_A, IDC_GROUP_QCALC_B, IDC_GROUP_QCALC_C}}};

}  // namespace

BEGIN_MESSAGE_MAP(CViewPowerCalcGroupPrPage, CLoadSheetPage)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_GROUP_LIST, &CViewPowerCalcGroupPrPage::OnItemChangedList)
END_MESSAGE_MAP()

CViewPowerCalcGroupPrPage::CViewPowerCalcGroupPrPage() : CLoadSheetPage(IDD_LOAD_GROUP_PAGE) {}

void CViewPowerCalcGroupPrPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GROUP_LIST, m_List);
}

BOOL CViewPowerCalcGroupPrPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_bCreated = true;
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect rect;
  m_List.GetClientRect(&rect);
  const int w = rect.Width();
  for (int c = 0; c < kColumnCount; ++c) m_List.InsertColumn(c, kTitles[c], LVCFMT_LEFT, c == kSInst ? w / 80000 : w / 8);
  ShowNode();
  return FALSE;
}

void CViewPowerCalcGroupPrPage::ShowNode() {
  const LoadNode* node = m_pLoadNode;
  if (!node || !m_hWnd) return;
  const double* totals[4] = {node->dPGroupInst, node->dQGroupInst, node->dPGroup, node->dQGroup};
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 4; ++i) SetDlgItemText(kTotals[t].ids[i], RealText(totals[t][i], 3));
  SetDlgItemText(IDC_GROUP_PROFILE, Or(node->pszProfil));
  SetDlgItemText(IDC_GROUP_PARTICIPATION, RealText(node->dParticipationK, 3));

  m_List.DeleteAllItems();
  int row = 0;
  for (const LoadGroupRec* g = node->groups; g; g = g->next)
    for (const LoadGroupRec* s = g->subgroups; s; s = s->next, ++row) {
      CString cells[kColumnCount];
      cells[kDoc] = Or(g->pszNormDoc);
      cells[kGroup] = Or(g->pszKey);
      cells[kSubgroup] = Or(s->pszKey);
      cells[kBuildProps] = g->bOwnBuildData ? L"применительно" : L"по св-ствам узла";
      cells[kBuildGroup] = Or(g->pszBuildGroup);
      cells[kBuildSubgroup] = Or(g->pszBuildSubgroup);
      cells[kProfile] = Or(g->pszBuildProfil);
      cells[kCount] = FormatDouble(s->nCount, 0);
      cells[kCos] = FormatDouble(s->dCosInst, 3);
      if (g->nCalcMethod == 1 && IsSet(g->dKDesign)) cells[kKr] = FormatDouble(g->dKDesign, 3);
      cells[kKsCalc] = s->pszNote && std::wcscmp(s->pszNote, kKsError) == 0 ? CString(kKsError)
                                                                             : FormatDouble(s->dKEffective, 3);
      for (int k = 0; k < 3; ++k)
        if (IsSet(s->dKGiven[k])) cells[kKsG + k] = FormatDouble(s->dKGiven[k], 3);
      const double pInst[4] = {s->dPInst[kTotal], s->dPInst[kPhaseA], s->dPInst[kPhaseB], s->dPInst[kPhaseC]};
      const double qInst[4] = {s->dQInst[kTotal], s->dQInst[kPhaseA], s->dQInst[kPhaseB], s->dQInst[kPhaseC]};
      const double pCalc[4] = {s->dPCalc[0], s->dPCalc[2], s->dPCalc[3], s->dPCalc[4]};
      const double qCalc[4] = {s->dQCalc[0], s->dQCalc[2], s->dQCalc[3], s->dQCalc[4]};
      double sInst[4], sCalc[4];
      for (int i = 0; i < 4; ++i) sInst[i] = std::hypot(pInst[i], qInst[i]), sCalc[i] = std::hypot(pCalc[i], qCalc[i]);
      cells[kPInst] = PhaseForm(pInst);
      cells[kQInst] = PhaseForm(qInst);
      cells[kPCalc] = PhaseForm(pCalc);
      cells[kQCalc] = PhaseForm(qCalc);
      cells[kSInst] = PhaseForm(sInst);
      cells[kSCalc] = PhaseForm(sCalc);
      m_List.InsertItem(row, cells[0]);
      for (int c = 1; c < kColumnCount; ++c) m_List.SetItemText(row, c, cells[c]);
    }
  for (int c = 0; c < kColumnCount; ++c) m_List.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}
