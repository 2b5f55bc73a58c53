// The structure page of the load result sheet: the buildings and built-in premises below the current node
// with their installed and calculated active power and their participation in the node's maximum.
#include "calculations/network/LoadSheetPages.h"
#include "calculations/network/LoadSheetResources.h"
#include "platform/mfc/DataExchange.h"
#include "platform/nrx/NcDbRealText.h"

namespace {

CString RealText(double v) {
  wchar_t text[kNcdbRealTextMax];
  ncdbRToS(v, 2, 1, text);
  return text;
}

const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }

}  // namespace

CViewPowerCalcBuildPrPage::CViewPowerCalcBuildPrPage() : CLoadSheetPage(IDD_LOAD_BUILD_PAGE) {}

void CViewPowerCalcBuildPrPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BUILD_LIST, m_List);
}

BOOL CViewPowerCalcBuildPrPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_bCreated = true;
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect rect;
  m_List.GetClientRect(&rect);
  const int w = rect.Width() / 6;
  m_List.InsertColumn(0, L"Обозначение", LVCFMT_LEFT, w);
  int c = 1;
  for (const wchar_t* title : {L"Наименование", L"Профиль", L"Руст", L"Ррасч", L"Куч"})
    m_List.InsertColumn(c++, title, LVCFMT_CENTER, w);
  ShowNode();
  return TRUE;
}

void CViewPowerCalcBuildPrPage::ShowNode() {
  if (!m_pLoadNode || !m_hWnd) return;
  m_List.DeleteAllItems();
  int row = 0;
  for (const LoadItemRec* b = m_pLoadNode->buildings; b; b = b->next, ++row) {
    m_List.InsertItem(row, Or(b->pszDesignation));
    // The structure's class names it.
    m_List.SetItemText(row, 1, Or(b->pszKind));
    m_List.SetItemText(row, 2, Or(b->pszBuildProfil));
    m_List.SetItemText(row, 3, RealText(b->dPInst[0]));
    m_List.SetItemText(row, 4, RealText(b->dPCalc[0]));
    m_List.SetItemText(row, 5, RealText(b->dK51));
  }
}
