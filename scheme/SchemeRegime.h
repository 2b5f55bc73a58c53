#pragma once
// The scheme modes (normal, first and second emergency: input and section switches on or off by their
// role, KVE_CONDITION 171) and the choice of poles by which the element chains are formed again.

#include "platform/mfc/Dialog.h"

// Dialog templates and controls of these commands.
#define IDD_SCHEME_REGIME 279
#define IDD_TRUE_DERECT 270
#define IDC_REGIME_NORMAL 725
#define IDC_REGIME_FIRST 726
#define IDC_REGIME_SECOND 727
#define IDC_DERECT_ANY_PHASE 598
#define IDC_DERECT_L1 1879
#define IDC_DERECT_L2 622
#define IDC_DERECT_L3 495
#define IDC_DERECT_N 588
#define IDC_DERECT_PE 421

// Adds the two templates to a module's resources.
void AddSchemeRegimeResources(HINSTANCE module);

class CShemeRegimeDialog : public CDialog {
 public:
  explicit CShemeRegimeDialog(CWnd* pParent = nullptr);
  int m_nRegime = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CTrueDerectDialog : public CDialog {
 public:
  explicit CTrueDerectDialog(CWnd* pParent = nullptr);
  int m_nAnyPhase = 0, m_nL1 = 0, m_nL2 = 0, m_nL3 = 0, m_nN = 0, m_nPE = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnAnyPhase();
  DECLARE_MESSAGE_MAP()
};

// The value code 63 takes on a switching device of the role in the mode; -1 leaves the device as it is.
int SwitchedOffInRegime(int role, int regime);
// Writes the mode into every switching device of the working drawing.
void ApplySchemeRegime(int regime);

// Command handlers.
void SchemeRegime();
void SetTrueDerect();
