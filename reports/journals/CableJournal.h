#pragma once
// The cable journal "Кабельный журнал": the command DrawTrassKabJur, its conditions dialog (one row per
// connection or per group, what the start and end columns list, the capture zone) and the output of the rows
// into a workbook from a template or into a drawing table. The added drawing files and the first data row of
// a placed table are kept in the drawing's KV_CAB_JUR_CONDITION.

#include "platform/mfc/Controls.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/journals/CableJournalRows.h"

enum {
  IDD_CAB_JUR_CONDITION = 135,
  IDC_CAB_JUR_BY_GROUPS = 1817,  // radio group: 0 per connection, 1 per group
  IDC_CAB_JUR_DISTRIB_DEVS = 588,
  IDC_CAB_JUR_RECEIVERS = 589,
  IDC_CAB_JUR_COMMUTS = 590,
  IDC_CAB_JUR_OTHERS = 591,
  IDC_CAB_JUR_ROOMS = 421,
  IDC_CAB_JUR_CLASSES = 1879,
  IDC_CAB_JUR_LAYING_NAMES = 1880,
  IDC_CAB_JUR_ZONE = 1829,
  IDC_CAB_JUR_ZONE_HELP = 1830,
};

inline constexpr const wchar_t* kCableJournalClass = L"Кабельный журнал";
inline constexpr const wchar_t* kCabJurCondition = L"KV_CAB_JUR_CONDITION";

class CCabJurCondition : public CInsertReportDialog {
 public:
  explicit CCabJurCondition(CWnd* pParent = nullptr);
  ~CCabJurCondition() override;

  int m_nGroupMode = 1;
  int m_bDistribDevs = 1, m_bReceivers = 1, m_bCommuts = 0, m_bOthers = 0;
  int m_bShowRooms = 0, m_bShowClasses = 0, m_bLayingNames = 0;
  double m_dZoneSize = 1.0;
  CButton m_btnRooms;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRooms();
  void OnZoneHelp();
  DECLARE_MESSAGE_MAP()
};

// Collects the connections the dialog's source gives, builds the rows and writes them into its output.
void BuildCableJournal(CCabJurCondition& dlg);
// The rows into the output of the accepted dialog (nothing for a template of neither kind, or without its
// class row).
void WriteCableJournal(CCabJurCondition& dlg, const CableJournalRows& rows);

void DrawTrassKabJur();

void AddCableJournalResources(HINSTANCE module);
