#pragma once
// "Параметры кривых ": the label and line settings of a chart's chosen devices, edited on the first of them
// (the pattern record) and handed to the others setting by setting through the group switches.

#include <vector>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

enum { IDD_CURVE_NET_CURVE_PROP = 214 };

class CCurveNetCurvePropDialog : public CDialog {
 public:
  explicit CCurveNetCurvePropDialog(CommutCurveRec& pattern, CWnd* pParent = nullptr);

  // Copies the settings into every record (the pattern first among them): each whose group switch is on,
  // or all of them when there is one record.
  void ApplyTo(const std::vector<CommutCurveRec*>& records) const;

  int ShowDesignation = 0, ShowMark = 0, ShowLTDCurrent = 0, LeaderAtEnd = 0, LabelCount = 1, MiddleCurve = 0;
  CString UpperAttribute, LowerAttribute;
  double LineWidth = 0;
  // The colour index chosen in the list (256 by layer).
  int Color = 256;
  // The group switches, in the order designation, mark, LTD current, upper attribute, lower attribute,
  // leader anchor, label count, line width, colour.
  int Group[9] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CommutCurveRec& m_pattern;
  CComboBox m_Colors;
};
