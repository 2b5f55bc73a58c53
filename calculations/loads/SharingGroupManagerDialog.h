#pragma once
// The editor of the drawing's receiver-group pairs (KV_RECEIVER_GROUPS): the calculation groups of the
// drawing's receivers in two lists, the pairs with their four participation coefficients and priority in an
// editable list; "Принять" writes the list back whole.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

class CSharingGroupManagerDialog : public CDialog {
 public:
  explicit CSharingGroupManagerDialog(CWnd* pParent = nullptr);
  ~CSharingGroupManagerDialog() override = default;

  // Replaces the rows of the pair list by the pairs of the record.
  void FillPairList();

  CListBox m_LeftGroups;
  CListBox m_RightGroups;
  CKVListCtrl m_PairList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddPair();
  void OnRemovePair();
  DECLARE_MESSAGE_MAP()

 private:
  void FillGroupLists();
};

// The dialog run modally, as the receiver dialog opens it.
void RunSharingGroupManager();
