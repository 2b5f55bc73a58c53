#pragma once
// LabelControl: the state of the element-label links of a chosen set in dialog 1039 "Управление ярлыками",
// one report row per link, with zooms and selections of the row's objects and the repair of the current
// space's wrong links. The chosen set is kept with its drawing from one run to the next.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

#define IDD_LABEL_CONTROL 1039
#define IDC_LABEL_CONTROL_LIST 567
#define IDC_LABEL_CONTROL_SELECT 2069
#define IDC_LABEL_CONTROL_UNSELECT 288
#define IDC_LABEL_CONTROL_UNSELECT_ALL 2075
#define IDC_LABEL_CONTROL_REPAIR 659
#define IDC_LABEL_CONTROL_ZOOM_OBJECT 2070
#define IDC_LABEL_CONTROL_ZOOM_LINK 2071
#define IDC_LABEL_CONTROL_SELECT_OBJECT 2072
#define IDC_LABEL_CONTROL_SELECT_LINK 2073
#define IDC_LABEL_CONTROL_ZOOM_BACK 2074
#define IDC_LABEL_CONTROL_SELECT_BACK 2076
#define IDC_LABEL_CONTROL_MODELESS 1653

class CLabelControlDialog : public CDialog {
 public:
  explicit CLabelControlDialog(CWnd* pParent = nullptr);

  CListCtrl m_List;
  const resbuf* m_pSet = nullptr;  // the chosen set, not owned
  int m_nAction = -1;  // 0 zoom to the object, 1 zoom to a (back-)link target, 2 select the object, 3 select a target
  ads_name m_Target = {0, 0};
  int m_nObject = 0, m_nDesignation = 1, m_nObjId = 2, m_nLink = 4, m_nLinkId = 5, m_nLinkExists = 7,
      m_nBack = 8, m_nBackId = 9, m_nBackExists = 11, m_nReport = 12;

  void FillReport();
  // The entity of the selected row from the ID0 column given and the ID1 column after it.
  bool GetSelectedEName(int column, ads_name ename);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnRepair();
  void OnModeless();
  void OnZoomObject() { EndWithTarget(m_nObjId, 0); }
  void OnZoomLink() { EndWithTarget(m_nLinkId, 1); }
  void OnSelectObject() { EndWithTarget(m_nObjId, 2); }
  void OnSelectLink() { EndWithTarget(m_nLinkId, 3); }
  void OnZoomBack() { EndWithTarget(m_nBackId, 1); }
  void OnSelectBack() { EndWithTarget(m_nBackId, 3); }
  DECLARE_MESSAGE_MAP()

 private:
  void EndWithTarget(int column, int action);
};

void LabelControl();
// Removes the element records that name no label pointing back, and unmakes the labels of the current space
// whose element does not list them (their marking texts erased, their KVE_WHAT removed).
void RemoveWrongLabelLinks();
