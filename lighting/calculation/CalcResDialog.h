#pragma once
// The results of one luminaire count (257 "Результаты расчётов"): the required and calculated illuminance,
// the number and arrangement of the luminaires, and the room index, L:h and utilisation factor the count
// used. It computes nothing: OK accepts the result for placing, Cancel leaves without placing.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

enum : int {
  IDD_CALC_RES = 257,
  IDC_RES_REQUIRED = 1187,
  IDC_RES_HOR = 1188,
  IDC_RES_WALLS = 1197,
  IDC_RES_CEILING = 1199,
  IDC_RES_COUNT = 1189,
  IDC_RES_ROWS = 1190,
  IDC_RES_ROW_DIST = 1191,
  IDC_RES_ROW_MARGIN = 1192,
  IDC_RES_STEP = 1193,
  IDC_RES_STEP_MARGIN = 1194,
  IDC_RES_EDGE_ACROSS = 1195,
  IDC_RES_EDGE_ALONG = 1196,
  IDC_RES_INDEX = 1198,
  IDC_RES_LH = 1209,
  IDC_RES_ETA = 1210,
};

class CCalcResDialog : public CDialog {
 public:
  explicit CCalcResDialog(CWnd* pParent = nullptr);

  double m_dRequired = 0.0, m_dHorizontal = 0.0;
  CString m_sWalls, m_sCeiling;  // ready texts
  short m_nCount = 0, m_nRows = 0;
  double m_dRowDist = 0.0, m_dStep = 0.0, m_dRowMargin = 0.0, m_dStepMargin = 0.0;
  double m_dIndex = 0.0, m_dLh = 0.0, m_dEta = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};
