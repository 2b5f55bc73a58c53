#pragma once
// The motor parameters of a receiver that is a motor (108 "Параметры ЭД"): the synchronous and nominal
// speeds and the starting torque ratio, typed or taken with the other motor values from the motor catalogue.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Recordset.h"

enum : int {
  IDD_ED_PARAM = 108,
  IDC_ED_SYNC_SPEED = 1655,
  IDC_ED_NOMINAL_SPEED = 1864,
  IDC_ED_TORQUE_RATIO = 2018,
  IDC_ED_CATALOG = 1653,
};

class CEDParamDialog : public CDialog {
 public:
  explicit CEDParamDialog(CWnd* pParent = nullptr);

  CDatabase* m_pDatabase = nullptr;
  CString m_strMotorMark;
  double m_dMotorUnom = 0.0;  // V
  double m_dPnom = 0.0;       // active power, kW
  double m_dMotorInom = 0.0;  // A
  double m_dCosFi = 0.0;
  double m_dNst = 0.0;  // synchronous speed, rpm
  double m_dNnt = 0.0;  // nominal speed, rpm
  double m_dEkpd = 0.0;  // efficiency, %
  double m_dCmp = 0.0;   // starting torque ratio
  int m_nKpu = 0;        // starting current multiple
  double m_dSupplyU = 0.0;  // V, of the receiver's current supply
  // The catalogue is asked for the supply voltage divided by √3 only when the second is 1 and the first 0;
  // the first starts at 1, so a line voltage is passed unless the opener says the supply gives a phase one.
  int m_nPhaseValue1 = 1;
  int m_nPhaseValue2 = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnMotorCatalog();
  DECLARE_MESSAGE_MAP()
};
