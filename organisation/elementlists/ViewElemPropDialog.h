#pragma once
// The column options of the element list (dialog 210): a check box per optional column, the currents copied
// into "I контрольный", and three attribute tags and three dynamic-block parameters shown as columns. The
// caller fills the options from the list's switches and takes them back on acceptance; the comparison boxes
// and "контрольный ток" go straight to the owning list.

#include <array>

#include "organisation/elementlists/ViewElemPropBoxes.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

#define IDD_VIEW_ELEM_PROP 210
#define IDC_VEP_RECORD 1137
#define IDC_VEP_CODE 1583
#define IDC_VEP_SERVICE_FRAME 1585
#define IDC_VEP_FIRST_TAG 1611
#define IDC_VEP_FIRST_PARAM 1614

class CElementsInfoDialog;

class CViewElemPropDialog : public CDialog {
 public:
  explicit CViewElemPropDialog(CWnd* pParent = nullptr);

  CElementsInfoDialog* m_pOwner = nullptr;
  // One option per box of kViewElemPropBoxes (the owner-bound entries unused).
  std::array<int, kViewElemPropBoxCount> m_aOptions{};
  CComboBox m_RecordCombo;
  CString m_strRecord;
  CEdit m_CodeEdit;
  int m_nCode = 0;
  std::array<CEdit, 3> m_TagEdits;
  std::array<CString, 3> m_aTags;
  std::array<CEdit, 3> m_ParamEdits;
  std::array<CString, 3> m_aParams;

  // The options, names and code from the list's switches, and back (the owner-bound ones untouched).
  void OptionsFromSwitches(const ElemInfoSwitches& sw);
  void OptionsToSwitches(ElemInfoSwitches& sw) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnHelpControlCurrentChoice();
  void OnHelpControlCurrent();
  void OnHelpIsAverage();
  void OnHelpIsMax();
  void OnHelpIsMaxActual();
  void OnHelpInstalledPower();
  void OnHelpCalculatedPower();
  DECLARE_MESSAGE_MAP()
};

void AddViewElemPropResources(HINSTANCE module);
