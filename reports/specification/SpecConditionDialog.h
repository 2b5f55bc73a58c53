#pragma once
// The equipment specification command DrawSpecification and its conditions dialog (250): the report
// dialog's template, source and first data row, the composition mode (always starting at "единый список "),
// the separator between property values and the position numbering. Source, first row and separator are
// kept in the drawing's KV_SPEC_CONDITION, written after an accepted dialog into the codes it has.

#include "reports/common/InsertReportDialog.h"

enum {
  IDD_SPEC_CONDITION = 250,
  IDC_SPEC_DEVICES_ONLY = 1686,  // radio group: 0 "только состав РУ", 1 "единый список ", 2 devices and the rest
  IDC_SPEC_ONE_LIST = 1687,
  IDC_SPEC_DEVICES_AND_REST = 1816,
  IDC_SPEC_SEPARATOR = 1888,
  IDC_SPEC_SHOW_POSITION = 588,
};

inline constexpr const wchar_t* kSpecificationClass = L"Спецификация оборудования";
inline constexpr const wchar_t* kSpecCondition = L"KV_SPEC_CONDITION";

class CSpecConditionDialog : public CInsertReportDialog {
 public:
  explicit CSpecConditionDialog(CWnd* pParent = nullptr);
  ~CSpecConditionDialog() override;

  int m_nComposeMode = 0;
  CString m_strSeparator;
  int m_bShowPosition = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Gathers the designed equipment of the drawings the accepted dialog names and writes the specification into
// the output of its template: 1 when the document was written to its end (or the template names no output), 0
// when the run stopped early (no fragment selected, no template row, the output could not be opened).
int MakeSpecification(CSpecConditionDialog& dlg);

void DrawSpecification();

void AddSpecConditionResources(HINSTANCE module);
