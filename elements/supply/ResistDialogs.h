#pragma once
// The resistance dialogs of the supply elements: a power-system node's impedances with their estimate from
// the short-circuit current at its output ("Сопротивление источника"), a generator's relative reactances
// (shown only), and a transformer's winding impedances with the high-voltage network referred to its
// low-voltage winding ("Сопротивление трансформатора"). Each holds its own copies of the values; the owner
// takes back what the dialog edits only when it ends with OK.

#include "platform/mfc/Dialog.h"

enum : int {
  IDD_RESIST_SOURCE = 169,
  IDD_RESIST_GENER = 20018,
  IDD_TRANS_NET_RESIST = 190,
  IDC_RESIST_R1 = 1655,
  IDC_RESIST_X1 = 1864,
  IDC_RESIST_R0 = 1656,
  IDC_RESIST_X0 = 1865,
  IDC_RESIST_SHORT3 = 1894,
  IDC_RESIST_RX = 1259,
  IDC_RESIST_CALCULATE = 918,
  IDC_TRANS_CALCULATE = 1653,
  IDC_TRANS_NET_R = 1893,
  IDC_TRANS_NET_X = 1420,
};

// "Сопротивление источника" of a power-system node (mOhm, kA).
class CResistSourceDialog : public CDialog {
 public:
  explicit CResistSourceDialog(CWnd* pParent = nullptr);

  double m_dR1 = 1e-10, m_dX1 = 1e-10, m_dR0 = 1e-10, m_dX0 = 1e-10;
  double m_dShort3 = 0.0, m_dRX = 1.0;
  bool m_bPowerSystem = false;  // the class is "Узел энергосистемы": the estimate is offered
  double m_dUnom = 0.0;         // phase-to-phase voltage of the current output, V
  int m_nNetMode = 0;           // its network mode

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCalculate();
  DECLARE_MESSAGE_MAP()
};

// The relative reactances and resistances of a generator (per unit), shown with 4 decimals.
class CResistAGenerDialog : public CDialog {
 public:
  explicit CResistAGenerDialog(CWnd* pParent = nullptr);
  // Xd'', Xd', Xd, Xq, Rst, Rsv, Xsv, X2, X0.
  double m_dValues[9] = {};
  static const int kIds[9];

 protected:
  BOOL OnInitDialog() override;
};

// "Сопротивление трансформатора": the winding values (mOhm) and the high-voltage network.
class CTransNetResistDialog : public CDialog {
 public:
  explicit CTransNetResistDialog(CWnd* pParent = nullptr);

  // R1сн, X1сн, R1нн, X1нн, R1нн1, R1нн2, X1нн1, X1нн2, R0, X0.
  double m_dWindings[10] = {};
  static const int kWindingIds[10];
  double m_dNetR = 1e-10, m_dNetX = 1e-10;  // RПнн, XПнн, mOhm
  double m_dShort3 = 0.0, m_dRX = 1.0;
  double m_dUnomH = 0.0, m_dUnomL = 0.0;  // V

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCalculate();
  DECLARE_MESSAGE_MAP()
};

// The node's impedance from the three-phase short-circuit current i (kA) at voltage u (V) and the ratio
// k = R/X; r and x in mOhm (both 0 for a current of 0).
void CalcSourceResistance(double u, double i, double k, double& r, double& x);
// The high-voltage network of current i (kA) at uH referred to the winding of voltage uL, mOhm.
void CalcTransNetResistance(double uH, double uL, double i, double k, double& r, double& x);
