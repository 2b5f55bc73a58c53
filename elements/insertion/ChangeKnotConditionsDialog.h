#pragma once
// Which node conditions a group change of scheme elements takes over: five check boxes, all clear at
// first. The group-change dialog copies them into its change states after "Принять".

#include "platform/mfc/Dialog.h"

enum { IDD_CHANGE_KNOT_CONDITIONS = 512 };

class CChangeKnotConditionsDialog : public CDialog {
 public:
  explicit CChangeKnotConditionsDialog(CWnd* pParent = nullptr);
  ~CChangeKnotConditionsDialog() override;

  int m_bFormingType = 0;     // 1879: automatic or forced forming
  int m_bSupplyLevel = 0;     // 588: group, distribution, incoming ...
  int m_bDemandFactors = 0;   // 421: demand coefficients of active and reactive power
  int m_bBuildProfile = 0;    // 622: group, subgroup, building profile
  int m_bKeepCalcValues = 0;  // 495: keep the node's calculated properties

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The dialog's template joins the module's resources.
void AddChangeKnotConditionsResources(HINSTANCE module);
