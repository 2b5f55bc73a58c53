#pragma once
// The load table "Таблица нагрузок" of the nodes chosen on the load calculation's result sheet: its settings
// dialog (the two phase-inequality thresholds, the structure applicability switch and the report template)
// and the output of one block of rows per node into a workbook from a template or into a drawing table.

#include <vector>

#include "calculations/loads/LoadNodes.h"
#include "reports/common/InsertReportDialog.h"

enum {
  IDD_LOAD_TABLE_CONDITION = 176,
  IDC_LOAD_TABLE_GROUP_IMBALANCE = 916,
  IDC_LOAD_TABLE_NODE_IMBALANCE = 917,
  IDC_LOAD_TABLE_APPLICABILITY = 1258,
};

inline constexpr const wchar_t* kLoadTableClass = L"Таблица нагрузок";

class CLoadTableConditionDialog : public CInsertReportDialog {
 public:
  explicit CLoadTableConditionDialog(CWnd* pParent = nullptr);
  ~CLoadTableConditionDialog() override;

  double m_dGroupImbalancePercent = 10.0;
  double m_dNodeImbalancePercent = 10.0;
  int m_bShowStructureApplicability = 1;
  const std::vector<LoadNode*>* m_pNodes = nullptr;  // not owned

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

// Writes the table of the accepted dialog's nodes (nothing for a template of neither kind or without its
// class row).
void DrawLoadTable(CLoadTableConditionDialog& dlg);
// Shows the dialog over the nodes; on OK the settings become the confirmed ones and the table is written
// (1); 0 when cancelled, the settings unchanged.
int MakeLoadTable(const std::vector<LoadNode*>& nodes);

void AddLoadTableResources(HINSTANCE module);
