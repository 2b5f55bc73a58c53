#pragma once
// The cable and wire schedule "Ведомость кабелей и проводов": the designed cable connections among the
// selected objects, summed into rows of equal cables (one per conductor composition and voltage, in the
// order of their main and second conductor groups), each row's length in the column of its series; written
// into a workbook from a template (a worksheet row per label) or a drawing table (a table row per summed
// row). The lengths may be restricted to chosen laying methods.

#include <list>
#include <memory>
#include <vector>

#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/common/SumRec.h"

class CInsertConnectionDialog;

enum { IDD_CAB_VED_CONDITION = 291, IDC_CAB_VED_METHODS = 1319 };

inline constexpr const wchar_t* kCableScheduleClass = L"Ведомость кабелей и проводов";
inline constexpr const wchar_t* kAllLayingMethods = L"Все";

// The report dialog with the laying methods to sum (list 1319, several entries chosen, kept in the order
// they were offered).
class CCabVedConditionDialog : public CInsertReportDialog {
 public:
  explicit CCabVedConditionDialog(CWnd* pParent = nullptr);
  ~CCabVedConditionDialog() override;

  CListBox m_listLayingMethods;
  CStringArray m_astrLayingMethods;  // offered, filled before the dialog opens
  CStringArray m_astrChosenMethods;  // chosen at OK, in list order
  CString m_strAllMethods;           // "Все" when it was chosen, else empty

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The summed rows, each owning its connection holder.
using CableScheduleRows = std::list<std::unique_ptr<SumRecNode>>;

// "Все", then the laying-condition texts of the designed connections of the chain, each once, in order.
std::vector<CString> CableScheduleLayingMethods(const resbuf* elems);
// The designed connections of the chain summed into rows: the length by conductors (all runs with "Все",
// else the runs of the chosen methods) added to the first equal row, a new row put before the first row
// whose main and second conductor groups are no smaller in count and section.
void SumCableScheduleRows(const resbuf* elems, const CString& allMethods, const CStringArray& chosenMethods,
                          CableScheduleRows& rows);
// The series of the rows, each once, in row order.
std::vector<CString> CableScheduleSeries(const CableScheduleRows& rows);
// A row's label: its conductor composition (beginning with a blank) " - " its rated voltage.
CString CableScheduleLabel(const CInsertConnectionDialog& lep);
// A quantity with 3, 2, 1 or 0 decimals as it is below 0.1, 1, 10 or not, trailing zeros dropped.
CString CableScheduleQuantity(double quantity);
// The holder of a row.
const CInsertConnectionDialog& RowConnection(const SumRecNode& row);

// The schedule of the rows into the output the dialog chose: the layout of its class row, then a workbook
// or a drawing table (nothing for a template of neither kind).
void WriteCableSchedule(CCabVedConditionDialog& dlg, const CableScheduleRows& rows);

void DrawCabelVed();

void AddCableScheduleResources(HINSTANCE module);
