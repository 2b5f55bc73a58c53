#pragma once
// The report dialogs' common part: the templates of one document class from the catalogue table
// "Классы документов" in list 1785, the template scale in edit 690 and the first data row of an installed
// table in edit 1799 (counted from 1); its OK check names the chosen template. The report subsystem derives
// its dialogs from it; so do the calculations whose results print into drawing tables.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/String.h"

// The controls of the base dialog, for the templates of derived dialogs.
enum {
  IDC_REPORT_TEMPLATE_SCALE = 690,
  IDC_REPORT_TEMPLATES = 1785,
  IDC_REPORT_START_ROW = 1799,
  IDC_REPORT_DOC_SCALE = 43052,
  IDC_REPORT_LAYER_GROUPS = 37550
};

class CInsertReportDialog : public CDialog {
 public:
  CInsertReportDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CInsertReportDialog() override;

  CString m_strDocClass;        // document class whose templates are listed
  CString m_strDocName;         // the chosen template, set by the OK check
  int m_nDocKind = -1;          // -1 undecided, 0 workbook, 1 drawing table
  int m_nStartRow = 4;          // first row to fill in an installed table, counted from 1
  double m_dTemplateScale = 1.0;
  CString m_strLayer;           // layer of an inserted template; empty for the current one
  int m_bInstalledTable = 0;    // set once an installed table was picked as the output

  // True when the chosen template stands for a table already placed in the drawing.
  bool IsInstalledTable() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The OK check: 1 when the dialog may close, 0 after showing each problem found.
  int CheckReportData();

  CListCtrl m_listDocs;
};
