#pragma once
// The property dialogs of the frame parts of a chart built of elements: the origin (220), the current axis
// (216) and the time axis (217), and the curve properties (103) with the save of the curve into the
// time-current table of a catalogue database.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

enum { IDD_CURVE_ORIGIN = 220, IDD_CURVE_CURRENT_AXIS = 216, IDD_CURVE_TIME_AXIS = 217, IDD_CURVE_PARAM = 103 };

class COriginPropDialog : public CDialog {
 public:
  explicit COriginPropDialog(CWnd* pParent = nullptr) : CDialog(IDD_CURVE_ORIGIN, pParent) {}
  double m_dMinCurrent = 0, m_dMinTime = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The axis dialogs share their data: the maximal value, the step of a linear scale, the scale (0
// logarithmic, 1 linear) and the explicit values.
class CAxisPropDialog : public CDialog {
 public:
  double m_dMax = 0, m_dStep = 0;
  int m_nScale = 0;
  CString m_strValues;

  // KVE_CONSTRUCTION 1, 39, 40 and 60 of the axis point.
  void ReadElemData(const ads_name ent);
  void WriteElemData(const ads_name ent) const;

 protected:
  CAxisPropDialog(UINT id, int maxId, int stepId, int valuesId, CWnd* pParent)
      : CDialog(id, pParent), m_nMaxId(maxId), m_nStepId(stepId), m_nValuesId(valuesId) {}
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  int m_nMaxId, m_nStepId, m_nValuesId;
};

class CCAxisPropDialog : public CAxisPropDialog {
 public:
  explicit CCAxisPropDialog(CWnd* pParent = nullptr)
      : CAxisPropDialog(IDD_CURVE_CURRENT_AXIS, 501, 502, 1033, pParent) {}
};

class CTAxisPropDialog : public CAxisPropDialog {
 public:
  explicit CTAxisPropDialog(CWnd* pParent = nullptr)
      : CAxisPropDialog(IDD_CURVE_TIME_AXIS, 2019, 1313, 1036, pParent) {}
};

class CCurveParamDialog : public CDialog {
 public:
  explicit CCurveParamDialog(CWnd* pParent = nullptr);

  CString m_strDatabase, m_strCurveName, m_strLevel, m_strHotCond;
  int m_nPhaseCnt = 1;
  double m_dMediaT = 20.0;
  CString m_strXFrom, m_strSerias, m_strIbns;
  double m_dT1f = 0.0;
  ads_name m_curve = {0, 0};  // the curve element being edited; empty when none
  CComboBox m_Database;

  void ReadElemData(const ads_name curve);
  void WriteElemData(const ads_name curve) const;
  // The controls into the members; false when an edit holds no valid number (nothing taken then).
  bool GetControlsData();
  void OnSaveCurve();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

// The values AddCommutCurve offers, kept while the module is loaded.
struct CommutCurveDefaults {
  CString level = L"нижняя", hotCond = L"холодное", xFrom = L"Нет", serias, ibns;
  int phaseCnt = 1;
  double mediaT = 20.0, t1f = 0.0;
};
CommutCurveDefaults& RememberedCommutCurve();

// The dialog templates join the module's resources.
void AddChartFrameResources(HINSTANCE module);
