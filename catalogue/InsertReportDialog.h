#pragma once
// The report dialogs' common part: the templates of one document class from the catalogue table
// "Классы документов" in list 1785, the chosen template's name and the first data row of the table in edit
// 1799 (counted from 1). The report subsystem derives its own dialogs from it; so do the calculations whose
// results print into drawing tables.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

class CInsertReportDialog : public CDialog {
 public:
  CInsertReportDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CInsertReportDialog() override;

  CString m_strDocClass;     // document class whose templates are listed
  CString m_strTemplate;     // the chosen template's name
  CString m_strTemplateFile; // its drawing file in the document templates folder
  int m_nFirstRow = 1;       // first data row, counted from 1

  // True when the chosen template stands for a table already placed in the drawing.
  bool IsInstalledTable() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The controls of the base dialog, for the templates of derived dialogs.
enum { IDC_REPORT_TEMPLATES = 1785, IDC_REPORT_FIRST_ROW = 1799 };
