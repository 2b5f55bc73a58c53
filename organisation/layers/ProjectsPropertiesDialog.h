#pragma once
// "Проекты" (313): the drawing's project codes ("KV_PROJECT_CODE_LIST"), one row each, edited in place;
// OK writes them in row order, rows still showing "<введите код>" left out.

#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

#define IDD_PROJECTS_PROPERTIES 313
#define IDC_PROJECT_CODE_LIST 567
#define IDC_PROJECT_CODE_ADD 1653
#define IDC_PROJECT_CODE_DELETE 1654

class CProjectsPropertiesDialog : public CDialog {
 public:
  explicit CProjectsPropertiesDialog(CWnd* pParent = nullptr);

  CKVListCtrl m_List;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // A record that cannot be written keeps the dialog open with the edits (said by the record access).
  void OnOK() override;
  void OnAdd();
  void OnDelete();
  DECLARE_MESSAGE_MAP()
};

// The dialog over the working drawing; true when OK wrote the codes (the editor of the insert dialogs).
bool EditProjectCodes(CWnd* parent);

void AddLayersResources(HINSTANCE module);
