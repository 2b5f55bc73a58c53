#pragma once
// The property list of the marking composition dialogs: only the block-number column is edited in place,
// and a typed number outside 1..20 is refused with a message and the cell's old text put back.

#include "shell/KVListCtrl.h"

class CMarkingListCtrl : public CKVListCtrl {
 public:
  ~CMarkingListCtrl() override = default;
  // The block column; the owner dialog sets it when it builds its columns.
  void SetBlockColumn(int column);

  CString m_strBlockBeforeEdit;
  int m_nBlockColumn = -1;

 protected:
  void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

// A block number as the list shows it: two digits.
CString BlockNumberText(int number);
// The whole text as a decimal integer (spaces around allowed); false when it is none.
bool ParseWholeInt(const CString& text, int& value);
