#pragma once
// The load and fill of a cable tray (template 261 "Нагрузка и заполняемость лотков"): the chosen
// connections with their weight, diameter and length; the sums of the selected ones; a tray from the
// catalogue and the distance between its supports; the load against the permissible load of
// "Допустимые нагрузки" and the fill of the tray's cross-section. The drawing is never changed.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"
#include "shell/KVListCtrl.h"

inline constexpr UINT IDD_CABELSUPPORT_CALC = 261;
enum : int {
  IDC_TRAYLOAD_LEPS = 1261,
  IDC_TRAYLOAD_WEIGHT = 927,
  IDC_TRAYLOAD_SUMS = 925,
  IDC_TRAYLOAD_CIRCLES = 928,
  IDC_TRAYLOAD_SQUARES = 930,
  IDC_TRAYLOAD_QMAX = 1240,
  IDC_TRAYLOAD_AREA = 1864,
  IDC_TRAYLOAD_SPANS = 431,
  IDC_TRAYLOAD_BASE = 1653,
  IDC_TRAYLOAD_LOAD = 2018,
  IDC_TRAYLOAD_FILL_CIRCLES = 2019,
  IDC_TRAYLOAD_FILL_SQUARES = 2020,
};

class CCabelSupportCalcDialog : public CDialog {
 public:
  explicit CCabelSupportCalcDialog(CWnd* pParent = nullptr);

  // The connections to list (entity names); owned by the command.
  resbuf* m_pLepList = nullptr;

  void FillLepList();
  void FillLepListRow(const ads_name lep, int row);
  void RecalcTrayLoad();

  CString m_sSpan;
  double m_dQMax = 0;
  // The chosen tray, mm; 0 until one is chosen (or when the catalogue leaves a size unset).
  double m_dTrayWidth = 0;
  double m_dTrayHeight = 0;
  CString m_sLoadCurveName;
  // The catalogue database the tray came from; its "Допустимые нагрузки" give the permissible load.
  CString m_sTrayDatabase;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void CalcLepSums();
  void SelectTrayFromBase();
  void OnSpanSelChange();
  DECLARE_MESSAGE_MAP()

  // The permissible load of the chosen span for the tray's curve; 0 when none is found.
  double LookUpQMax();
  // A number the report is made from, as the field shows it: empty or without data counts as 0, and
  // what the dialog writes itself reads back; any other text that is no quantity of 0 or more is
  // refused with the range named, and the report stays without data.
  bool ShownNumber(int nIDC, double& value);

  CKVListCtrl m_List;
  CListBox m_Spans;
  int m_nE0Column = -1;
};

void CabelSupportCalc();
