#pragma once
// The insertion modes of an element kind: start from an element already in the drawing, and
// insert without showing the insert dialog. The caller sets both and takes them back on OK.

#include "platform/mfc/Dialog.h"

enum { IDD_ELEM_INSERT_REJIME = 8 };

class CElemInsertRejimeDialog : public CDialog {
 public:
  explicit CElemInsertRejimeDialog(CWnd* pParent = nullptr);

  int m_bTemplateFromElem = 0;  // check 1613
  int m_bNoDialog = 0;          // check 1605

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnTemplateHelp();
  void OnNoDialogHelp();
  DECLARE_MESSAGE_MAP()
};

// The modes dialog's template joins the module's resources.
void AddInsertionResources(HINSTANCE module);
