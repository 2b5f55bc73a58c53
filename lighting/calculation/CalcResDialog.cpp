/*
 * Shows one finished luminaire count from values the caller sets on the public members before
 * DoModal. The base exchange puts up the two ready texts, and OnInitDialog formats the plain
 * numbers itself.
 */
#include "lighting/calculation/CalcResDialog.h"

#include "platform/mfc/DataExchange.h"
#include "shell/NumberTexts.h"

CCalcResDialog::CCalcResDialog(CWnd* pParent) : CDialog(IDD_CALC_RES, pParent) {}

BEGIN_MESSAGE_MAP(CCalcResDialog, CDialog)
END_MESSAGE_MAP()

void CCalcResDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RES_WALLS, m_sWalls);
  DDX_Text(pDX, IDC_RES_CEILING, m_sCeiling);
}

BOOL CCalcResDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The edge distances across and along the rows are not computed by the count: their lines stay blank.
  const struct {
    int id;
    // Counts are widened to double so that one table and one formatting call serve both them and
    // the measured values.
    double value;
  } shown[] = {{IDC_RES_REQUIRED, m_dRequired},
               {IDC_RES_HOR, m_dHorizontal},
               {IDC_RES_COUNT, static_cast<double>(m_nCount)},
               {IDC_RES_ROWS, static_cast<double>(m_nRows)},
               {IDC_RES_ROW_DIST, m_dRowDist},
               {IDC_RES_STEP, m_dStep},
               {IDC_RES_ROW_MARGIN, m_dRowMargin},
               {IDC_RES_STEP_MARGIN, m_dStepMargin},
               {IDC_RES_INDEX, m_dIndex},
               {IDC_RES_LH, m_dLh},
               {IDC_RES_ETA, m_dEta}};
  // These lines are only written, never read back, so the caller's members keep their full
  // precision.
  for (const auto& s : shown) SetDlgItemText(s.id, FormatDouble(s.value, 2));
  return TRUE;
}
