#pragma once
// The load result sheet "Результаты расчёта нагрузок": to the left of its three pages, the calculation's
// nodes ordered by level with their boards, and the loads of the chosen node; a click or Up, Down, Home,
// End in the node list shows that node on every page. The sheet is sizable, has no Apply and no Help, and
// ends with 10 when the node page asks for a load table of the chosen nodes.

#include <memory>

#include "calculations/network/LoadSheetPages.h"
#include "platform/mfc/MinMaxInfo.h"

class CViewPowerCalcPrSheet : public CPropertySheet {
 public:
  CViewPowerCalcPrSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CViewPowerCalcPrSheet() override;

  // Given by the command; not owned.
  LoadNode* m_pLoadNodes = nullptr;
  PowerCalcResult* m_pNetResult = nullptr;
  const resbuf* m_pBoards = nullptr;

  CViewPowerCalcKnotPrPage m_KnotPage;
  CViewPowerCalcGroupPrPage m_GroupPage;
  CViewPowerCalcBuildPrPage m_BuildPage;

  INT_PTR DoModal() override;
  // Makes the node of the element the current one of every page and lists its loads.
  void SelectNode(const ads_name elem);

  CListCtrl* NodeList() const { return m_pNodeList.get(); }
  CListBox* LoadList() const { return m_pLoadList.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnClickNodeList(NMHDR* pNMHDR, LRESULT* pResult);
  // The sheet may be made as small as the user likes: its least tracking size is (0, 0).
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  void OnKeydownNodeList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void FillNodeList();
  void SelectRow(int row);

  std::unique_ptr<CListCtrl> m_pNodeList;
  std::unique_ptr<CListBox> m_pLoadList;
  std::unique_ptr<CStatic> m_pNodesTitle, m_pLoadsTitle;
};
