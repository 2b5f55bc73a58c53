#pragma once
// The base of every report's conditions dialog: the templates of the report's document class from the
// catalogue table "Классы документов" (list 1785), where the elements come from (radios 1786, 1421, 1424,
// 1422), the additional drawing files (list box 1258 with "Добавить" 613 and "Удалить" 614), the project
// codes (check box 1428, list box 1429) and the first row of a table already in the drawing (edit 1799).
// Each control is used only where the derived dialog's template has it. Its OK check decides the output:
// a workbook, a drawing table from a template, or a table picked in the drawing.

#include "elements/insertion/CommonInsertDialog.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/String.h"
#include "reports/common/KVControls.h"

class NcDbTable;

// The controls of the base dialog, for the templates of derived dialogs.
enum {
  IDC_REPORT_TEMPLATE_SCALE = IDC_INSERT_BLOCK_SCALE,  // 690 "М шаблона"
  IDC_REPORT_DOC_SCALE = IDC_INSERT_DOC_SCALE,          // 43052
  IDC_REPORT_LAYER_GROUPS = IDC_INSERT_LAYER_GROUP,     // 37550
  IDC_REPORT_ADD_FILES = 613,
  IDC_REPORT_REMOVE_FILES = 614,
  IDC_REPORT_FILES = 1258,
  IDC_REPORT_SOURCE_FRAGMENT = 1786,  // the first radio of the source group
  IDC_REPORT_SOURCE_DRAWING = 1421,
  IDC_REPORT_SOURCE_FILES = 1424,
  IDC_REPORT_SOURCE_BOTH = 1422,
  IDC_REPORT_WITH_CODES = 1428,
  IDC_REPORT_CODES = 1429,
  IDC_REPORT_TEMPLATES = 1785,
  IDC_REPORT_START_ROW = 1799,
};

// The text that marks a template standing for a table already placed in the drawing.
inline constexpr const wchar_t* kInstalledTableName = L"Установленная таблица";

// The first controls of a report dialog's template: the template scale and the document scale, the template
// list from the top to listBottom as wide as right allows, and the four source radios below it.
std::vector<KvDialogItem> ReportDialogHeadItems(int right, int listBottom);

class CInsertReportDialog : public CCommonInsertDialog {
 public:
  CInsertReportDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CInsertReportDialog() override;

  CString m_strDocClass;      // the document class whose templates are listed
  CString m_strDocName;       // the chosen template, set by the OK check
  int m_nDocKind = -1;        // -1 undecided, 0 workbook, 1 drawing table
  int m_nSource = 0;          // 0 a fragment, 1 the working drawing, 2 the added files, 3 both
  int m_bInstalledTable = 0;  // 1 once a table of the drawing was picked as the output
  int m_nStartRow = 4;        // first row to fill in a table of the drawing, counted from 1
  CStringArray m_astrAddFiles;
  CStringArray m_astrProjectCodes;
  CKVButton m_btnProjectCodes;
  CKVEdit m_editStartRow;
  CListCtrl m_listDocs;
  CListBox m_listAddFiles;
  CListBox m_listProjectCodes;
  NcDbTable* m_pTable = nullptr;  // the output table when kept in the dialog (GetReportTableForDialog)

  // True when the chosen template stands for a table already placed in the drawing.
  bool IsInstalledTable() const;
  // The OK check: 1 when the dialog may close, 0 after showing each problem found.
  int CheckReportData();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddFiles();
  void OnRemoveFiles();
  DECLARE_MESSAGE_MAP()

 private:
  void FillTemplateList();
  void FillFileList();
};
