#pragma once
// The marking settings: the separator of group-connection labels and the size of room marker circles.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

constexpr UINT IDD_PREFERENCE_MARKING = 234;
constexpr int IDC_MARK_SEPARATOR = 586;
constexpr int IDC_MARK_AUTO = 588;
constexpr int IDC_MARK_RATIO = 1664;
constexpr int IDC_MARK_DIAMETER = 2020;

class CPreferenceMarkingDialog : public CDialog {
 public:
  explicit CPreferenceMarkingDialog(CWnd* pParent = nullptr);

  CString m_strSeparator;
  double m_dDiameter = 0.0;
  int m_nAuto = 0;
  double m_dRatio = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Adds the dialog's template to a resource module (once).
void AddPreferenceMarkingResources(HINSTANCE module);

void SetPreferenceMarking();
