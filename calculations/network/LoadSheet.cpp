#include "calculations/network/LoadSheet.h"

#include <algorithm>

#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/NodeBoard.h"
#include "drawingdata/EntityChecks.h"
#include "elements/insertion/SchemeElemAux.h"
#include "shell/NumberTexts.h"

namespace {

// How far the pages move to the right to free the strip of the two lists.
constexpr int kListStrip = 370;

int SizingSheetCallback(HWND hwnd, UINT message, LPARAM lParam) {
  const int result = AfxPropSheetCallback(hwnd, message, lParam);
  if (message == PSCB_PRECREATE)
    reinterpret_cast<LPDLGTEMPLATE>(lParam)->style |=
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_3DLOOK | DS_SETFONT;
  return result;
}

// The rectangle of a child in the client coordinates of its parent.
CRect ChildRect(const CWnd& parent, const CWnd& child) {
  CRect rect;
  child.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewPowerCalcPrSheet, CPropertySheet)
  ON_NOTIFY(NM_CLICK, IDC_LOADS_NODE_LIST, &CViewPowerCalcPrSheet::OnClickNodeList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_LOADS_NODE_LIST, &CViewPowerCalcPrSheet::OnKeydownNodeList)
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

void CViewPowerCalcPrSheet::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  lpMMI->ptMinTrackSize.x = 0;
  lpMMI->ptMinTrackSize.y = 0;
}

CViewPowerCalcPrSheet::CViewPowerCalcPrSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage),
      m_pNodeList(std::make_unique<CListCtrl>()),
      m_pLoadList(std::make_unique<CListBox>()),
      m_pNodesTitle(std::make_unique<CStatic>()),
      m_pLoadsTitle(std::make_unique<CStatic>()) {
  // No Apply on the sheet, no Help on the pages.
  m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  for (CLoadSheetPage* page : {static_cast<CLoadSheetPage*>(&m_KnotPage), static_cast<CLoadSheetPage*>(&m_GroupPage),
                               static_cast<CLoadSheetPage*>(&m_BuildPage)}) {
    page->m_psp.dwFlags = PSP_USECALLBACK;
    AddPage(page);
  }
}

CViewPowerCalcPrSheet::~CViewPowerCalcPrSheet() = default;

INT_PTR CViewPowerCalcPrSheet::DoModal() {
  m_psh.dwFlags |= PSH_USECALLBACK;
  m_psh.pfnCallback = SizingSheetCallback;
  return CPropertySheet::DoModal();
}

BOOL CViewPowerCalcPrSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(L"Выйти");

  CRect window;
  GetWindowRect(&window);
  MoveWindow(window.left, window.top, window.Width() + kListStrip, window.Height());
  CRect tab;
  if (CTabCtrl* tabCtrl = GetTabControl()) {
    tab = ChildRect(*this, *tabCtrl);
    tabCtrl->MoveWindow(tab.left + kListStrip, tab.top, tab.Width(), tab.Height());
  }
  if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd) {
    const CRect rect = ChildRect(*this, *page);
    page->MoveWindow(rect.left + kListStrip, rect.top, rect.Width(), rect.Height());
  }

  void* font = GetFont();
  const int x = tab.left;
  // Each title made just before its list, so that it names the list.
  m_pNodesTitle->Create(L"Узлы", WS_CHILD | WS_VISIBLE, CRect(x, tab.top, x + 220, tab.top + 20), this);
  m_pNodeList->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_THICKFRAME | LVS_REPORT |
                          LVS_SHOWSELALWAYS,
                      CRect(x, tab.top + 20, x + 220, tab.bottom), this, IDC_LOADS_NODE_LIST);
  m_pLoadsTitle->Create(L"Нагрузки", WS_CHILD | WS_VISIBLE, CRect(x + 230, tab.top, x + 350, tab.top + 20), this);
  m_pLoadList->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_THICKFRAME,
                      CRect(x + 230, tab.top + 20, x + 350, tab.top + 20 + tab.Height()), this, IDC_LOADS_LOAD_LIST);
  for (CWnd* control : {static_cast<CWnd*>(m_pNodesTitle.get()), static_cast<CWnd*>(m_pLoadsTitle.get()),
                        static_cast<CWnd*>(m_pNodeList.get()), static_cast<CWnd*>(m_pLoadList.get())})
    control->SetFont(font);

  m_pNodeList->SetExtendedStyle(m_pNodeList->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect client;
  m_pNodeList->GetClientRect(&client);
  const int w = client.Width();
  m_pNodeList->InsertColumn(0, L"Узел", LVCFMT_CENTER, w / 3);
  m_pNodeList->InsertColumn(1, L"РУ", LVCFMT_CENTER, w / 3 - 5);
  m_pNodeList->InsertColumn(2, L"Уровень", LVCFMT_LEFT, w / 3);
  m_pNodeList->InsertColumn(3, L"E0", LVCFMT_LEFT, w / 100);
  m_pNodeList->InsertColumn(4, L"E1", LVCFMT_LEFT, w / 100);
  m_KnotPage.m_pNodeList = m_pNodeList.get();
  FillNodeList();
  return result;
}

void CViewPowerCalcPrSheet::FillNodeList() {
  int top = 0;
  for (const LoadNode* n = m_pLoadNodes; n; n = n->next) top = std::max(top, n->nLevel);
  int row = 0;
  for (int level = 1; level <= top; ++level)
    for (const LoadNode* n = m_pLoadNodes; n; n = n->next) {
      if (n->nLevel != level) continue;
      m_pNodeList->InsertItem(row, n->pszDesignation ? n->pszDesignation : L"");
      m_pNodeList->SetItemText(row, 1, NodeBoardDesignation(m_pBoards, n->elem));
      m_pNodeList->SetItemText(row, 2, FormatInt(level));
      SetENameToListCtrl(m_pNodeList.get(), row, 3, n->elem);
      ++row;
    }
}

void CViewPowerCalcPrSheet::SelectNode(const ads_name elem) {
  LoadNode* node = m_pLoadNodes;
  while (node && !IsEqualEName(node->elem, elem)) node = node->next;
  const PowerCalcKnot* knot = m_pNetResult ? FindKnotOfElem(m_pNetResult->phaseKnots, elem) : nullptr;
  m_KnotPage.m_pNetNode = knot;
  m_KnotPage.m_pBoards = m_pBoards;
  for (CLoadSheetPage* page : {static_cast<CLoadSheetPage*>(&m_KnotPage), static_cast<CLoadSheetPage*>(&m_GroupPage),
                               static_cast<CLoadSheetPage*>(&m_BuildPage)})
    page->SetNode(node);
  m_pLoadList->ResetContent();
  for (const LoadItemRec* load = node ? node->branches : nullptr; load; load = load->next)
    m_pLoadList->AddString(load->pszDesignation ? load->pszDesignation : L"");
}

void CViewPowerCalcPrSheet::SelectRow(int row) {
  ads_name elem = {0, 0};
  GetENameFromListCtrl(m_pNodeList.get(), row, 3, elem);
  SelectNode(elem);
}

void CViewPowerCalcPrSheet::OnClickNodeList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int row = m_pNodeList->GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) SelectRow(row);
}

void CViewPowerCalcPrSheet::OnKeydownNodeList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const int row = m_pNodeList->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  const int count = m_pNodeList->GetItemCount();
  int next = -1;
  switch (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey) {
    case VK_UP: next = row - 1; break;
    case VK_DOWN: next = row + 1; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return;
  }
  if (next < 0 || next == count) return;
  m_pNodeList->SetItemState(next, LVIS_SELECTED, LVIS_SELECTED);
  m_pNodeList->EnsureVisible(next, TRUE);
  SelectRow(next);
}
