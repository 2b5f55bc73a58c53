#pragma once
// The base of the group change dialogs: one check box per placement property that every element
// has; a set flag means the property is given the dialog's value, a clear one keeps each element's own.
// Button 1564 "формат" chooses in dialog 164 which placement settings of the reference records change.

#include "platform/mfc/Dialog.h"

// The change flags of group editing, all clear at first.
class CCommonsChangeData : public CObject {
 public:
  int m_bPrimitiveType = 0;
  int m_bBlock = 0;
  int m_bBlockScale = 0;
  int m_bCommonExtra = 0;  // a further common flag (check box 395) for the derived dialogs
  int m_bLayerGroup = 0;
  int m_bExtra = 0;
  int m_bReplacePrimitive = 0;
  int m_bMarkingPlacement = 0;
  int m_bMarkingFields[50] = {};
  int m_bProjectCode = 0;
};

class CCommonsChangeDialog : public CDialog, public CCommonsChangeData {
 public:
  explicit CCommonsChangeDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CCommonsChangeDialog() override;

  // 1 once the dialog was accepted and at least one flag asks for a change.
  int HasChanges() const;

  int m_bAccepted = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnMarkingFormat();
  DECLARE_DYNAMIC(CCommonsChangeDialog)
  DECLARE_MESSAGE_MAP()
};
